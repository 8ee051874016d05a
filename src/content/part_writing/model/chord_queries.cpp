/*
 * Answers small questions about chord records, keys and analysed harmonies. The record queries
 * accept null and replace it with a neutral answer. chordMemberDegrees and bassDegree give nothing
 * for an applied record, so callers resolve it with effectiveChord first; noteNameOfDegree and
 * degreeInterval then turn degrees into names and intervals within a key.
 */
#include "content/part_writing/model/chord_queries.h"

#include "content/harmony/har_data.h"
#include "content/harmony/har_db_chord.h"
#include "content/music/pitch.h"
#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/key_value.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"

namespace TPartWriting {

namespace {

TScaDeg constructionMember(const THar_DBChord *chord, int n)
{
    // Members are indexed from the root: 0 root, 1 third, 2 fifth, 3 seventh; n must lie within
    // notes.
    return chord ? chord->pureConstruction.notes.at(size_t(n)) : TScaDeg(0, 0);
}

} // namespace

THar_DBChord *chordByNumber(int chordNum)
{
    return THarData::instance().chord(chordNum);
}

bool isChord(const THar_DBChord *chord)
{
    return chord != nullptr;
}

bool isAppliedChord(const THar_DBChord *chord)
{
    return chord && chord->appliedChord;
}

bool hasSeventh(const THar_DBChord *chord)
{
    return chord && chord->seventh;
}

int chordInversion(const THar_DBChord *chord)
{
    return chord ? chord->inversion : 0;
}

const THar_DBChord *effectiveChord(const THar_DBChord *chord)
{
    // Follows a single link; the linked record is not resolved again.
    return isAppliedChord(chord) ? chord->appliedChord : chord;
}

const THar_DBChord *keyChord(const THar_DBChord *chord)
{
    // The record's baseChord field is the target here, unlike ChordLabel::baseChord, which comes
    // from effectiveChord. An unapplied chord, and null too, gets chord number 1.
    return isAppliedChord(chord) ? chord->baseChord : chordByNumber(1);
}

const THar_DBChord *rootPositionChord(const THar_DBChord *chord)
{
    return chord ? chordByNumber(chord->rootChordNum) : nullptr;
}

TScaDeg bassDegree(const THar_DBChord *chord)
{
    return chord && !isAppliedChord(chord) ? chord->bass : TScaDeg(0, 0);
}

TScaDeg chordRootDegree(const THar_DBChord *chord)
{
    return isAppliedChord(chord) ? TScaDeg(0, 0) : constructionMember(chord, 0);
}

TScaDeg chordThirdDegree(const THar_DBChord *chord)
{
    return isAppliedChord(chord) ? TScaDeg(0, 0) : constructionMember(chord, 1);
}

TScaDeg chordFifthDegree(const THar_DBChord *chord)
{
    return isAppliedChord(chord) ? TScaDeg(0, 0) : constructionMember(chord, 2);
}

TScaDeg chordSeventhDegree(const THar_DBChord *chord)
{
    return constructionMember(chord, 3);
}

QList<TScaDeg> chordMemberDegrees(const THar_DBChord *chord)
{
    if (!chord || isAppliedChord(chord))
        return {};
    // Every slot is copied, invalid ones included, so that an index still tells root, third, fifth
    // and seventh apart.
    return QList<TScaDeg>(chord->pureConstruction.notes.begin(), chord->pureConstruction.notes.end());
}

QList<TScaDeg> validDegrees(const QList<TScaDeg> &degrees)
{
    // Dropping entries shifts the later ones, so an index in the result no longer identifies the
    // member.
    QList<TScaDeg> valid;
    for (const TScaDeg &degree : degrees) {
        if (degree.isValid())
            valid.append(degree);
    }
    return valid;
}

QList<TScaDeg> validChordDegrees(const THar_DBChord *chord)
{
    return validDegrees(chordMemberDegrees(chord));
}

int noteNameOfDegree(const TKey &key, const TScaDeg &degree)
{
    return degree.isValid() ? int(key.noteNameOf(degree)) : int(TNoteNameNS::nnNone);
}

QList<int> noteNamesOfDegrees(const TKey &key, const QList<TScaDeg> &degrees)
{
    QList<int> names;
    names.reserve(degrees.size());
    // One name per degree keeps both lists aligned; an invalid degree leaves nnNone in its place.
    for (const TScaDeg &degree : degrees)
        names.append(noteNameOfDegree(key, degree));
    return names;
}

TIntervalName degreeInterval(const TKey &key, const TScaDeg &a, const TScaDeg &b)
{
    if (!a.isValid() || !b.isValid())
        return TIntervalNameNS::intNone;
    const TPitch lower(TNoteName(noteNameOfDegree(key, a)), 5);
    const int upperName = noteNameOfDegree(key, b);
    // To read b as the upper note, its pitch moves to octave 6 when its name value is smaller than
    // the lower one's; otherwise, equal names included, both stay in octave 5.
    const TPitch upper(TNoteName(upperName), upperName < int(lower.noteName) ? 6 : 5);
    return lower.intervalTo(upper, false);
}

TKey keyForChord(const TKey &key, bool applied, const TScaDeg &keyDegree)
{
    // For an unapplied chord keyDegree is ignored.
    if (!applied)
        return key;
    // The tonicised keys of Key answer C major where the key has no key on the degree.
    return Key(key).keyOnDegree(ScaleDegree::fromScaDeg(keyDegree)).key;
}

int triadQuality(int lowerThird, int upperThird)
{
    using namespace TIntervalNameNS;
    // The order of the thirds decides: major below minor is 1, minor below major is 2. A pair not
    // listed here, such as one with intNone, falls through to 0.
    if (lowerThird == intMaj3 && upperThird == intMin3)
        return 1;
    if (lowerThird == intMin3 && upperThird == intMaj3)
        return 2;
    if (lowerThird == intMin3 && upperThird == intMin3)
        return 3;
    if (lowerThird == intMaj3 && upperThird == intMaj3)
        return 4;
    return 0;
}

const QMap<int, QString> triadQualityNames{{0, QStringLiteral("unknown")},
                                           {1, QStringLiteral("major")},
                                           {2, QStringLiteral("minor")},
                                           {3, QStringLiteral("diminished")},
                                           {4, QStringLiteral("augmented")}};

// Repeats the pairs of triadQualityNames for the reverse lookup, so the two tables have to be
// changed together.
const QMap<QString, int> triadQualityNumbers = textToNumberMap(
    {{0, QStringLiteral("unknown")}, {1, QStringLiteral("major")}, {2, QStringLiteral("minor")},
     {3, QStringLiteral("diminished")}, {4, QStringLiteral("augmented")}});

QMap<QString, int> textToNumberMap(const QList<QPair<int, QString>> &entries)
{
    QMap<QString, int> map;
    // insert replaces an existing entry, so a text listed twice keeps its last number.
    for (const auto &[number, text] : entries)
        map.insert(text, number);
    return map;
}

bool voiceHasNotes(const TNotationVoice *voice)
{
    if (!voice)
        return false;
    for (int n = 0; n < voice->Count(); ++n) {
        const auto *event = dynamic_cast<const TNotationEvent *>(voice->At(n));
        // Events without notes are passed over, so a voice filled with nothing else counts as
        // empty.
        if (event && event->NoteCount() > 0)
            return true;
    }
    return false;
}

bool isOneOf(int value, const QList<int> &values)
{
    return values.contains(value);
}

bool isMajorKey(const ChordHarmony &harmony)
{
    return harmony.key.keyTonality == TTonalityNS::tonMajor;
}

bool listedInMajor(const ChordHarmony &harmony, const QList<int> &chordNums)
{
    return isMajorKey(harmony) && isOneOf(harmony.chordNumber, chordNums);
}

bool listedInOtherMode(const ChordHarmony &harmony, const QList<int> &chordNums)
{
    return !isMajorKey(harmony) && isOneOf(harmony.chordNumber, chordNums);
}

bool chordHasNoteName(const ChordHarmony &harmony, int noteName)
{
    // nnNone is excluded first because a list of names may carry it as a filler, as the result of
    // noteNamesOfDegrees does, and a missing note would then count as a chord note.
    return noteName != TNoteNameNS::nnNone && harmony.memberNames.contains(noteName);
}

bool appliedChordListed(const ChordHarmony &harmony, const QList<int> &chordNums)
{
    // Tests the number of the linked base chord, not harmony.chordNumber, so lists of unapplied
    // chord numbers can be used for applied chords.
    return harmony.info.isApplied && isOneOf(harmony.info.baseChordNumber, chordNums);
}

QString chordContextLabel(const ChordHarmony &harmony)
{
    return harmonyText(harmony);
}

} // namespace TPartWriting
