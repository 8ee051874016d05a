/*
 * Does arithmetic on spelled note names by splitting a value into a letter (value / 5) and an
 * accidental (value % 5). semitoneOf joins the two into a semitone offset and pitchClassOf folds
 * that into 0..11, the key for finding other spellings and comparing sounds. Neither checks its
 * argument before indexing, so the public functions that use them test isNoteName first. The
 * spelling lists and play tokens are built on first use and only read afterwards.
 */
#include "content/music/note_name.h"

#include "content/music/note_desc.h"
#include "core/random/random.h"
#include "core/text/note_text_settings.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>

#include <array>

Q_LOGGING_CATEGORY(lcNoteName, "kd.content.music.note_name")

namespace {

using namespace TNoteNameNS;

// Index of the natural among the five accidentals; subtracting it turns an accidental index into a
// shift of -2 to 2 semitones.
constexpr int natural = 2;
constexpr int noteLettersPerOctave = 7;
constexpr int noteSpellingsPerLetter = 5;
// Semitones of the natural letters above C.
constexpr std::array<int, noteLettersPerOctave> noteLetterSemitones = {0, 2, 4, 5, 7, 9, 11};

bool isNoteName(int noteName)
{
    return noteName >= 0 && noteName <= 34;
}

// Needs a value in 0..34. The result can leave 0..11: Cb (1) gives 0 + 1 - 2 = -1, and B# (33)
// gives 11 + 3 - 2 = 12.
int semitoneOf(int noteName)
{
    return noteLetterSemitones[noteName / noteSpellingsPerLetter] + noteName % noteSpellingsPerLetter - natural;
}

// The offset is never below -2, so adding 12 keeps the remainder from going negative: Cb gives (-1
// + 12) % 12 = 11, the class of B.
int pitchClassOf(int noteName)
{
    return (semitoneOf(noteName) + 12) % 12;
}

// Sorts the 35 names into lists by pitch class. Walking the values upwards leaves each list in
// value order, which the callers pass on; class 0 holds C, Dbb and B#.
const std::array<QList<TNoteName>, 12> &spellingLists()
{
    static const std::array<QList<TNoteName>, 12> lists = [] {
        std::array<QList<TNoteName>, 12> built;
        for (int value = 0; value <= 34; ++value)
            built[pitchClassOf(value)].append(TNoteName(value));
        return built;
    }();
    return lists;
}

constexpr std::array<TNoteName, 12> sharpSpellings = {
    nnC, nnCsh, nnD, nnDsh, nnE, nnF, nnFsh, nnG, nnGsh, nnA, nnAsh, nnB,
};
constexpr std::array<TNoteName, 12> flatSpellings = {
    nnC, nnDfl, nnD, nnEfl, nnE, nnF, nnGfl, nnG, nnAfl, nnA, nnBfl, nnB,
};

// Builds 35 tokens and leaves the last element empty, so nnNone can be looked up like a name and
// gives an empty text.
const std::array<QString, 36> &playTokens()
{
    static const std::array<QString, 36> tokens = [] {
        static constexpr const char *letters = "CDEFGAB";
        static constexpr const char *marks[noteSpellingsPerLetter] = {"=", "-", "", "#", "*"};
        std::array<QString, 36> built;
        for (int value = 0; value <= 34; ++value)
            built[value] = QLatin1Char(letters[value / noteSpellingsPerLetter])
                + QLatin1String(marks[value % noteSpellingsPerLetter]);
        return built;
    }();
    return tokens;
}

const char *const accidentalWords[noteSpellingsPerLetter] = {
    QT_TRANSLATE_NOOP("AccName", "Double Flat"), QT_TRANSLATE_NOOP("AccName", "Flat"),
    QT_TRANSLATE_NOOP("AccName", "Natural"),     QT_TRANSLATE_NOOP("AccName", "Sharp"),
    QT_TRANSLATE_NOOP("AccName", "Double Sharp"),
};

bool isDoubleFlat(int noteName)
{
    return isNoteName(noteName) && noteName % noteSpellingsPerLetter == 0;
}

bool isDoubleSharp(int noteName)
{
    return isNoteName(noteName) && noteName % noteSpellingsPerLetter == 4;
}

} // namespace

QString accidentalWord(int accidentalIndex)
{
    if (accidentalIndex < 0 || accidentalIndex >= noteSpellingsPerLetter)
        return QString();
    return QCoreApplication::translate("AccName", accidentalWords[accidentalIndex]);
}

TNoteName enharmonicNoteName(int noteName)
{
    if (!isNoteName(noteName))
        return TNoteName(noteName);
    // Between B and C and between E and F there is only one semitone, so these four become
    // naturals. The arithmetic below would fail for them: Cb would give 1 - 5 + 2 = -2, and E#
    // would give Fb.
    switch (noteName) {
    case nnCfl:
        return nnB;
    case nnFfl:
        return nnE;
    case nnBsh:
        return nnC;
    case nnEsh:
        return nnF;
    default:
        break;
    }
    // Db (6) becomes 6 - 5 + 2 = 3, C#, and C# becomes 3 + 5 - 2 = 6, Db. Naturals and double
    // accidentals come back unchanged.
    const int accidental = noteName % noteSpellingsPerLetter;
    if (accidental == 1) // the sharp of the letter below
        return TNoteName(noteName - noteSpellingsPerLetter + 2);
    if (accidental == 3) // the flat of the letter above
        return TNoteName(noteName + noteSpellingsPerLetter - 2);
    return TNoteName(noteName);
}

std::pair<TNoteName, TNoteName> enharmonicSpellings(int noteName)
{
    if (!isNoteName(noteName))
        return {nnNone, nnNone};
    std::pair<TNoteName, TNoteName> others{nnNone, nnNone};
    bool first = true;
    // A pitch class has at most three spellings, so two places are enough for the others. G# and
    // Ab share a class of two, which leaves second as nnNone.
    for (TNoteName spelling : spellingLists()[pitchClassOf(noteName)]) {
        if (spelling == noteName)
            continue;
        (first ? others.first : others.second) = spelling;
        first = false;
    }
    return others;
}

TNoteName midiToNoteName(int midiNote, bool sharps, int &octave)
{
    if (midiNote < 0) {
        octave = 0;
        return nnNone;
    }
    // Neither table holds Cb or B#, so the octave is a plain division: 61 gives octave 5 and index
    // 1, C# or Db.
    octave = midiNote / 12;
    return (sharps ? sharpSpellings : flatSpellings)[midiNote % 12];
}

int noteNameAccidental(int noteName)
{
    return isNoteName(noteName) ? noteName % noteSpellingsPerLetter : natural;
}

// Compares with the untranslated English names, so neither the language nor the German setting
// changes what is accepted.
bool noteNameFromText(const QString &text, TNoteName &noteName)
{
    for (int value = 0; value <= 34; ++value) {
        if (text == TNoteDesc::rawName(value, false)) {
            noteName = TNoteName(value);
            return true;
        }
    }
    if (text.isEmpty()) {
        noteName = nnNone;
        return true;
    }
    return false;
}

bool noteNameHasOnlyDoubleEnharmonics(int noteName)
{
    return noteName == nnD || noteName == nnG || noteName == nnA;
}

bool noteNameIsDoubleAccidental(int noteName)
{
    return isDoubleFlat(noteName) || isDoubleSharp(noteName);
}

TNoteName noteNameLetterStep(int noteName, int direction)
{
    if (!isNoteName(noteName) || (direction != 0 && direction != 1))
        return TNoteName(noteName);
    const int letter = noteName / noteSpellingsPerLetter;
    // Adding 6 modulo 7 steps down a letter without going negative. The letters wrap: C# (3)
    // stepped down gives letter 6 and value 33, B#.
    const int stepped = (letter + (direction == 0 ? 1 : noteLettersPerOctave - 1)) % noteLettersPerOctave;
    return TNoteName(stepped * noteSpellingsPerLetter + noteName % noteSpellingsPerLetter);
}

TNoteName noteNameNatural(int noteName)
{
    if (!isNoteName(noteName))
        return nnNone;
    return TNoteName(noteName - noteName % noteSpellingsPerLetter + natural);
}

QString noteNameQString(int noteName)
{
    if (noteName < 0 || noteName > nnNone)
        return QString();
    return playTokens()[noteName];
}

bool noteNamesSoundAlike(int a, int b)
{
    if (a == nnNone || b == nnNone)
        return a == b;
    // Two values outside the names count as alike, but nnNone was settled above and matches only
    // itself.
    if (!isNoteName(a) || !isNoteName(b))
        return !isNoteName(a) && !isNoteName(b);
    return pitchClassOf(a) == pitchClassOf(b);
}

std::optional<int> noteNameSemitone(int noteName)
{
    if (!isNoteName(noteName))
        return std::nullopt;
    return semitoneOf(noteName);
}

int noteNameToMidi(int noteName, int octave)
{
    if (!isNoteName(noteName))
        return 0;
    return semitoneOf(noteName) + 12 * octave;
}

QString noteNameWords(int noteName, bool showNatural)
{
    if (!isNoteName(noteName))
        return QString();
    const TNoteTextSettings settings = TNoteTextSettings::current();
    // This path returns the name as it stands, so showNatural has no effect on it.
    if (settings.germanLanguage)
        return TNoteDesc::name(noteName);

    const int accidental = noteName % noteSpellingsPerLetter;
    const auto withAccidental = [accidental, showNatural](const QString &letterText) -> QString {
        if (accidental == natural && !showNatural)
            return letterText;
        return letterText + QLatin1Char(' ') + accidentalWord(accidental);
    };
    if (settings.germanNotation && noteName >= nnBflfl) {
        // German names: the double flat reads as a flattened B, B flat is just B, and
        // the others are spelled from H.
        if (noteName == nnBflfl)
            return TNoteDesc::name(nnBfl) + QLatin1Char(' ') + accidentalWord(1);
        if (noteName == nnBfl)
            return TNoteDesc::name(nnBfl);
        // Only B, B# and B## get here, so the letter text comes from nnB.
        return withAccidental(TNoteDesc::name(nnB));
    }
    return withAccidental(TNoteDesc::name(noteNameNatural(noteName)));
}

int NotenumOctave2(int midiNote, int noteName)
{
    if (!isNoteName(noteName) || midiNote <= 0)
        return 5;
    const int semitone = semitoneOf(noteName);
    if ((semitone + 12) % 12 != midiNote % 12) {
        qCDebug(lcNoteName) << "*** NotenumOctave2 would have gone loopy";
        return 5;
    }
    // The classes match here, so the division is exact. Taking the semitone off first gives the
    // octave of the spelled letter: 60 as B# is (60 - 12) / 12 = 4, and 59 as Cb is (59 + 1) / 12
    // = 5.
    return (midiNote - semitone) / 12;
}

QList<TNoteName> pitchClassSpellings(int pitchClass)
{
    // The second modulo brings negative input into range: -1 gives 11.
    return spellingLists()[((pitchClass % 12) + 12) % 12];
}

TNoteName randomEnharmonicSpelling(int noteName, bool allowDoubleFlats, bool allowDoubleSharps)
{
    const auto [first, second] = enharmonicSpellings(noteName);
    const bool anyDouble = noteNameHasOnlyDoubleEnharmonics(noteName);
    const auto acceptable = [&](TNoteName candidate) {
        if (candidate == nnNone)
            return false;
        // For D, G and A both alternatives are double accidentals, so the two flags are ignored
        // for them.
        if (anyDouble)
            return true;
        return !(isDoubleSharp(candidate) && !allowDoubleSharps) && !(isDoubleFlat(candidate) && !allowDoubleFlats);
    };
    // Drawing until a pick is acceptable is the same as a coin flip between the acceptable
    // ones; deciding first keeps the draw from running for ever when none is.
    const bool firstOk = acceptable(first);
    const bool secondOk = acceptable(second);
    if (firstOk && secondOk)
        return TRandom::randomBool() ? first : second;
    if (firstOk)
        return first;
    if (secondOk)
        return second;
    return nnNone;
}

// Shortens the caller's list, so repeated calls hand out each entry once and then answer nnNone.
TNoteName takeRandomNoteName(QList<TNoteName> &noteNames)
{
    if (noteNames.isEmpty())
        return nnNone;
    return noteNames.takeAt(TRandom::randomInt(int(noteNames.size())));
}
