/*
 * Checks the note name helpers: conversion between names, octaves and MIDI numbers, enharmonic
 * spellings, letter steps, play tokens, parsing and the displayed words. Names are passed as plain
 * ints, so the tables can also hold values that are no name at all. Display settings reach the
 * code under test through a reader function that returns the shared testSettings, which is reset
 * before each test row. The octave test swaps the global log filter and message handler for one
 * call, and the last test installs a translator for a few comparisons.
 */
#include "content/music/note_desc.h"
#include "content/music/note_name.h"
#include "core/random/random.h"
#include "core/text/note_text_settings.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QSet>
#include <QtCore/QTranslator>
#include <QtTest/QtTest>

using namespace TNoteNameNS;

namespace {

// Stands in for the application's settings. A test changes the display by assigning to these
// fields, and init puts the defaults back, so a row need not clean up after itself.
TNoteTextSettings testSettings;

TNoteTextSettings readTestSettings()
{
    return testSettings;
}

// A catalogue that answers only for note names and accidental words.
class TNoteTranslator : public QTranslator
{
public:
    // The base class calls itself empty when no catalogue file is loaded. This one answers from
    // code, so it reports that it has content.
    bool isEmpty() const override { return false; }
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        // The context must match as well as the source text, since the same word can appear in
        // several contexts with different translations.
        if (qstrcmp(context, "TNoteDesc") == 0 && qstrcmp(sourceText, "C#") == 0)
            return QStringLiteral("Cis");
        if (qstrcmp(context, "TNoteDesc") == 0 && qstrcmp(sourceText, "H") == 0)
            return QStringLiteral("h");
        if (qstrcmp(context, "AccName") == 0 && qstrcmp(sourceText, "Sharp") == 0)
            return QStringLiteral("Kreuz");
        // A null string means "no translation here", so Qt falls back to the source text. That is
        // why "F" stays "F" in the tests below.
        return QString();
    }
};

// Shared because a message handler is a plain function and can't carry state of its own. The
// octave test clears it before each call.
QStringList debugMessages;
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// The tests run with debug output off; this category's is wanted here.
void showNoteNameDebug(QLoggingCategory *category)
{
    // Qt runs a new filter over the registered categories before installFilter returns, so on the
    // first installation previousFilter is still null here. Once it is set, the earlier filter
    // runs first and the line below overrides it for one category.
    if (previousFilter)
        previousFilter(category);
    if (qstrcmp(category->categoryName(), "kd.content.music.note_name") == 0)
        category->setEnabled(QtDebugMsg, true);
}

void collectDebug(QtMsgType type, const QMessageLogContext &, const QString &message)
{
    // Messages of other types are dropped while this handler is installed, so it should stay in
    // place only around the call being tested.
    if (type == QtDebugMsg)
        debugMessages.append(message);
}

} // namespace

class tst_NoteName : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void midiOfNoteName_data();
    void midiOfNoteName();
    void noteNameOfMidi_data();
    void noteNameOfMidi();
    void octaveOfSpelling_data();
    void octaveOfSpelling();
    void accidentalAndNatural_data();
    void accidentalAndNatural();
    void soundAlike_data();
    void soundAlike();
    void enharmonicSpellingsOfEveryName();
    void enharmonicSpellingRows_data();
    void enharmonicSpellingRows();
    void pitchClassLists_data();
    void pitchClassLists();
    void randomEnharmonic_data();
    void randomEnharmonic();
    void swapSharpAndFlat_data();
    void swapSharpAndFlat();
    void letterStep_data();
    void letterStep();
    void playTokens_data();
    void playTokens();
    void parseText_data();
    void parseText();
    void takeRandom();
    void words_data();
    void words();
    void translatedTexts();
};

// Runs once before all tests. Without the reader the helpers would not see testSettings, and the
// German rows would have no effect.
void tst_NoteName::initTestCase()
{
    TNoteTextSettings::setReader(&readTestSettings);
}

// Qt Test calls this before every data row, not just before each function, so the German flags set
// by one row do not reach the next.
void tst_NoteName::init()
{
    testSettings = TNoteTextSettings();
}

void tst_NoteName::cleanupTestCase()
{
    TNoteTextSettings::setReader(nullptr);
}

// The MIDI number is 12 * octave plus the name's semitone. Octave 5 holds middle C, 12 * 5 + 0 =
// 60. The octave belongs to the letter, so semitones run from -2 for C double flat (58) to 13 for
// B double sharp (73).
void tst_NoteName::midiOfNoteName_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("octave");
    QTest::addColumn<int>("midi");

    QTest::newRow("middle C") << int(nnC) << 5 << 60;
    QTest::newRow("concert A") << int(nnA) << 5 << 69;
    QTest::newRow("B sharp below middle C") << int(nnBsh) << 4 << 60;
    QTest::newRow("C flat") << int(nnCfl) << 5 << 59;
    QTest::newRow("C double flat") << int(nnCflfl) << 5 << 58;
    QTest::newRow("B double sharp") << int(nnBshsh) << 5 << 73;
    QTest::newRow("F sharp low") << int(nnFsh) << 2 << 30;
    QTest::newRow("lowest C") << int(nnC) << 0 << 0;
    // A value that is no name gives 0, the same number as the lowest C. Callers who must tell them
    // apart need noteNameSemitone, which returns no value in this case.
    QTest::newRow("no note") << int(nnNone) << 5 << 0;
    QTest::newRow("beyond the names") << 40 << 5 << 0;
}

void tst_NoteName::midiOfNoteName()
{
    QFETCH(int, noteName);
    QFETCH(int, octave);
    QFETCH(int, midi);
    QCOMPARE(noteNameToMidi(noteName, octave), midi);
    // The valid names are the 35 values 0 to 34. The semitone is checked by taking the octave off
    // the expected number: B sharp in octave 4 gives 60 - 48 = 12, not 0.
    if (noteName >= 0 && noteName <= 34)
        QCOMPARE(*noteNameSemitone(noteName), midi - 12 * octave);
    else
        QVERIFY(!noteNameSemitone(noteName).has_value());
}

void tst_NoteName::noteNameOfMidi_data()
{
    QTest::addColumn<int>("midi");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("octave");

    QTest::newRow("C# sharps") << 61 << true << int(nnCsh) << 5;
    QTest::newRow("Db flats") << 61 << false << int(nnDfl) << 5;
    QTest::newRow("Bb flats") << 70 << false << int(nnBfl) << 5;
    QTest::newRow("A# sharps") << 70 << true << int(nnAsh) << 5;
    // The sharps flag matters only where a pitch has no natural name; 71 is B either way.
    QTest::newRow("naturals do not change") << 71 << false << int(nnB) << 5;
    QTest::newRow("zero") << 0 << true << int(nnC) << 0;
    QTest::newRow("top of MIDI") << 127 << true << int(nnG) << 10;
    // A negative number yields no note and sets the octave to 0.
    QTest::newRow("negative") << -1 << true << int(nnNone) << 0;
}

void tst_NoteName::noteNameOfMidi()
{
    QFETCH(int, midi);
    QFETCH(bool, sharps);
    QFETCH(int, noteName);
    QFETCH(int, octave);
    // -99 is no expected octave, so the comparison fails if the helper leaves the output
    // untouched, including for negative input.
    int gotOctave = -99;
    QCOMPARE(int(midiToNoteName(midi, sharps, gotOctave)), noteName);
    QCOMPARE(gotOctave, octave);
    // Converting back must give the same number, for example 70 to B flat in octave 5 and then 60
    // + 10 = 70. Negative input has no name to convert back.
    if (midi >= 0)
        QCOMPARE(noteNameToMidi(noteName, gotOctave), midi);
}

// The octave follows the spelling, not just the pitch. 60 spelled as B sharp lies in octave 4,
// since 48 + 12 = 60, and 71 spelled as C flat lies in octave 6, since 72 - 1 = 71.
void tst_NoteName::octaveOfSpelling_data()
{
    QTest::addColumn<int>("midi");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("octave");
    QTest::addColumn<bool>("complains");

    QTest::newRow("B# at middle C") << 60 << int(nnBsh) << 4 << false;
    QTest::newRow("Cb at B5") << 71 << int(nnCfl) << 6 << false;
    QTest::newRow("B## above middle C") << 61 << int(nnBshsh) << 4 << false;
    QTest::newRow("high C") << 96 << int(nnC) << 8 << false;
    QTest::newRow("low A") << 21 << int(nnA) << 1 << false;
    // D can't sound as 60 in any octave, so the helper falls back to 5 and logs a debug message.
    QTest::newRow("spelling that does not fit") << 60 << int(nnD) << 5 << true;
    // MIDI 0 also returns 5, although C in octave 0 is 0, and it does so without a message. The
    // result for 0 can't be fed back to noteNameToMidi.
    QTest::newRow("MIDI 0") << 0 << int(nnC) << 5 << false;
    QTest::newRow("no note") << 60 << int(nnNone) << 5 << false;
}

void tst_NoteName::octaveOfSpelling()
{
    QFETCH(int, midi);
    QFETCH(int, noteName);
    QFETCH(int, octave);
    QFETCH(bool, complains);

    // The filter has to be in place before the call, because a disabled category never passes its
    // message to the handler.
    previousFilter = QLoggingCategory::installFilter(showNoteNameDebug);
    debugMessages.clear();
    const QtMessageHandler previous = qInstallMessageHandler(collectDebug);
    const int got = NotenumOctave2(midi, noteName);
    // Both globals are restored before the comparisons. A failing QCOMPARE returns at once and
    // would otherwise leave them installed for the remaining tests.
    qInstallMessageHandler(previous);
    QLoggingCategory::installFilter(previousFilter);

    QCOMPARE(got, octave);
    QCOMPARE(debugMessages.contains(QStringLiteral("*** NotenumOctave2 would have gone loopy")), complains);
}

// Accidentals are coded 0 to 4 from double flat to double sharp, with 2 for natural. A value that
// is no name also reports 2, so 2 alone does not prove that there is a note.
void tst_NoteName::accidentalAndNatural_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<int>("natural");
    QTest::addColumn<bool>("isDouble");
    QTest::addColumn<bool>("onlyDoubleEnharmonics");

    QTest::newRow("Cbb") << int(nnCflfl) << 0 << int(nnC) << true << false;
    QTest::newRow("Eb") << int(nnEfl) << 1 << int(nnE) << false << false;
    // D, G and A have no other spelling with fewer than two accidentals: D is also C## or Ebb. C
    // differs because B# is one of its spellings.
    QTest::newRow("D") << int(nnD) << 2 << int(nnD) << false << true;
    QTest::newRow("G") << int(nnG) << 2 << int(nnG) << false << true;
    QTest::newRow("A") << int(nnA) << 2 << int(nnA) << false << true;
    QTest::newRow("C") << int(nnC) << 2 << int(nnC) << false << false;
    QTest::newRow("F#") << int(nnFsh) << 3 << int(nnF) << false << false;
    QTest::newRow("B##") << int(nnBshsh) << 4 << int(nnB) << true << false;
    QTest::newRow("no note") << int(nnNone) << 2 << int(nnNone) << false << false;
    QTest::newRow("negative") << -3 << 2 << int(nnNone) << false << false;
}

void tst_NoteName::accidentalAndNatural()
{
    QFETCH(int, noteName);
    QFETCH(int, accidental);
    QFETCH(int, natural);
    QFETCH(bool, isDouble);
    QFETCH(bool, onlyDoubleEnharmonics);
    QCOMPARE(noteNameAccidental(noteName), accidental);
    QCOMPARE(int(noteNameNatural(noteName)), natural);
    QCOMPARE(noteNameIsDoubleAccidental(noteName), isDouble);
    QCOMPARE(noteNameHasOnlyDoubleEnharmonics(noteName), onlyDoubleEnharmonics);
}

// Names are compared by pitch class, ignoring the octave. B sharp has semitone 12 and C has 0, yet
// they are alike; so are B flat at 10 and C double flat at -2.
void tst_NoteName::soundAlike_data()
{
    QTest::addColumn<int>("a");
    QTest::addColumn<int>("b");
    QTest::addColumn<bool>("alike");

    QTest::newRow("C and B#") << int(nnC) << int(nnBsh) << true;
    QTest::newRow("C and Dbb") << int(nnC) << int(nnDflfl) << true;
    QTest::newRow("Bb and Cbb") << int(nnBfl) << int(nnCflfl) << true;
    QTest::newRow("C and C#") << int(nnC) << int(nnCsh) << false;
    QTest::newRow("E and Fb") << int(nnE) << int(nnFfl) << true;
    QTest::newRow("no note twice") << int(nnNone) << int(nnNone) << true;
    QTest::newRow("no note and C") << int(nnNone) << int(nnC) << false;
    // Values that are no name count as alike even when the numbers differ, so a true result does
    // not prove that either argument is a real note.
    QTest::newRow("two values beyond the names") << 40 << 50 << true;
    QTest::newRow("a value beyond the names and C") << 40 << int(nnC) << false;
}

void tst_NoteName::soundAlike()
{
    QFETCH(int, a);
    QFETCH(int, b);
    QFETCH(bool, alike);
    QCOMPARE(noteNamesSoundAlike(a, b), alike);
    // The order of the arguments must not matter, so each row is checked both ways.
    QCOMPARE(noteNamesSoundAlike(b, a), alike);
}

void tst_NoteName::enharmonicSpellingsOfEveryName()
{
    // Each name's other spellings sound alike, differ from it and from each other, and
    // together the twelve classes hold all 35 names once.
    QSet<int> seen;
    for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
        const QList<TNoteName> spellings = pitchClassSpellings(pitchClass);
        // 35 names over twelve classes means eleven classes of three and one of two. The small one
        // is G# and Ab.
        QVERIFY(spellings.size() == 2 || spellings.size() == 3);
        for (TNoteName name : spellings) {
            QVERIFY(!seen.contains(name));
            seen.insert(name);
            // C double flat in octave 5 is 58, and 58 % 12 = 10, the class of B flat.
            QCOMPARE(((noteNameToMidi(name, 5) % 12) + 12) % 12, pitchClass);
        }
    }
    QCOMPARE(seen.size(), 35);

    for (int name = 0; name <= 34; ++name) {
        const auto [first, second] = enharmonicSpellings(name);
        QVERIFY(first != name && second != name);
        QVERIFY(noteNamesSoundAlike(first, name));
        if (second != nnNone) {
            // The pair is in ascending name order, so callers can rely on which spelling comes
            // first. When there is just one other spelling it stands first and nnNone second.
            QVERIFY(first < second);
            QVERIFY(noteNamesSoundAlike(second, name));
        }
    }
}

void tst_NoteName::enharmonicSpellingRows_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");

    QTest::newRow("G#") << int(nnGsh) << int(nnAfl) << int(nnNone);
    QTest::newRow("C") << int(nnC) << int(nnDflfl) << int(nnBsh);
    QTest::newRow("D") << int(nnD) << int(nnCshsh) << int(nnEflfl);
    // Ascending order puts Cbb before A#, because the names run from C to B and the order does not
    // follow the accidentals.
    QTest::newRow("Bb") << int(nnBfl) << int(nnCflfl) << int(nnAsh);
    QTest::newRow("no note") << int(nnNone) << int(nnNone) << int(nnNone);
}

void tst_NoteName::enharmonicSpellingRows()
{
    QFETCH(int, noteName);
    QFETCH(int, first);
    QFETCH(int, second);
    const auto spellings = enharmonicSpellings(noteName);
    QCOMPARE(int(spellings.first), first);
    QCOMPARE(int(spellings.second), second);
}

void tst_NoteName::pitchClassLists_data()
{
    QTest::addColumn<int>("pitchClass");
    QTest::addColumn<QList<TNoteName>>("spellings");

    QTest::newRow("C") << 0 << QList<TNoteName>{nnC, nnDflfl, nnBsh};
    QTest::newRow("C#") << 1 << QList<TNoteName>{nnCsh, nnDfl, nnBshsh};
    QTest::newRow("G#") << 8 << QList<TNoteName>{nnGsh, nnAfl};
    QTest::newRow("Bb") << 10 << QList<TNoteName>{nnCflfl, nnAsh, nnBfl};
    QTest::newRow("B") << 11 << QList<TNoteName>{nnCfl, nnAshsh, nnB};
    // The class is taken modulo 12: 23 % 12 = 11, so this is the list for B.
    QTest::newRow("class above 11") << 23 << QList<TNoteName>{nnCfl, nnAshsh, nnB};
}

void tst_NoteName::pitchClassLists()
{
    QFETCH(int, pitchClass);
    QFETCH(QList<TNoteName>, spellings);
    QCOMPARE(pitchClassSpellings(pitchClass), spellings);
}

// The flags say whether double flats and double sharps may be picked. The possible column holds
// every answer allowed for the row, and the test demands that each of them turns up.
void tst_NoteName::randomEnharmonic_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<bool>("doubleFlats");
    QTest::addColumn<bool>("doubleSharps");
    QTest::addColumn<QList<TNoteName>>("possible");

    QTest::newRow("G# has one other spelling") << int(nnGsh) << true << true << QList<TNoteName>{nnAfl};
    // D has only double spellings. Obeying both flags would leave nothing to choose from, so they
    // are ignored here and both spellings stay possible.
    QTest::newRow("D keeps its double spellings") << int(nnD) << false << false << QList<TNoteName>{nnCshsh, nnEflfl};
    QTest::newRow("E without double sharps") << int(nnE) << true << false << QList<TNoteName>{nnFfl};
    QTest::newRow("E with both") << int(nnE) << true << true << QList<TNoteName>{nnDshsh, nnFfl};
    // Dbb is ruled out, which leaves B# as the only answer whatever the seed.
    QTest::newRow("C without double flats") << int(nnC) << false << true << QList<TNoteName>{nnBsh};
    QTest::newRow("Bb without doubles") << int(nnBfl) << false << false << QList<TNoteName>{nnAsh};
}

void tst_NoteName::randomEnharmonic()
{
    QFETCH(int, noteName);
    QFETCH(bool, doubleFlats);
    QFETCH(bool, doubleSharps);
    QFETCH(QList<TNoteName>, possible);

    QSet<int> answered;
    // Each seed gives one repeatable draw. 64 draws must stay within the list and together reach
    // all of it, so a helper that always picked the first spelling would fail the size check
    // below.
    for (unsigned seed = 1; seed <= 64; ++seed) {
        TRandom::seed(seed);
        const TNoteName got = randomEnharmonicSpelling(noteName, doubleFlats, doubleSharps);
        // rawName takes its notation as an argument, so the failure text does not depend on
        // testSettings.
        QVERIFY2(possible.contains(got), qPrintable(TNoteDesc::rawName(got, false)));
        answered.insert(got);
    }
    QCOMPARE(answered.size(), possible.size());
}

// Swaps a single sharp or flat for its neighbour's spelling, which may be a natural: Cb becomes B
// and E# becomes F. Only the name is returned, so a caller crossing between B and C must work out
// the octave again.
void tst_NoteName::swapSharpAndFlat_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("swapped");

    QTest::newRow("Db") << int(nnDfl) << int(nnCsh);
    QTest::newRow("C#") << int(nnCsh) << int(nnDfl);
    QTest::newRow("Ab") << int(nnAfl) << int(nnGsh);
    QTest::newRow("A#") << int(nnAsh) << int(nnBfl);
    QTest::newRow("Cb") << int(nnCfl) << int(nnB);
    QTest::newRow("Fb") << int(nnFfl) << int(nnE);
    QTest::newRow("B#") << int(nnBsh) << int(nnC);
    QTest::newRow("E#") << int(nnEsh) << int(nnF);
    QTest::newRow("natural stays") << int(nnG) << int(nnG);
    // Double accidentals, naturals and no note come back unchanged, so the result can equal the
    // input.
    QTest::newRow("double sharp stays") << int(nnCshsh) << int(nnCshsh);
    QTest::newRow("no note stays") << int(nnNone) << int(nnNone);
}

void tst_NoteName::swapSharpAndFlat()
{
    QFETCH(int, noteName);
    QFETCH(int, swapped);
    QCOMPARE(int(enharmonicNoteName(noteName)), swapped);
}

// Direction 0 goes up one letter and 1 goes down, keeping the accidental and wrapping between B
// and C. This is a step in spelling, not a fixed interval: E to F is one semitone, while B# to C#
// is two.
void tst_NoteName::letterStep_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("stepped");

    QTest::newRow("B# up") << int(nnBsh) << 0 << int(nnCsh);
    QTest::newRow("Cb down") << int(nnCfl) << 1 << int(nnBfl);
    QTest::newRow("E up") << int(nnE) << 0 << int(nnF);
    QTest::newRow("Gbb down") << int(nnGflfl) << 1 << int(nnFflfl);
    // A direction other than 0 or 1 leaves the name as it is.
    QTest::newRow("other direction") << int(nnE) << 2 << int(nnE);
    QTest::newRow("no note") << int(nnNone) << 0 << int(nnNone);
}

void tst_NoteName::letterStep()
{
    QFETCH(int, noteName);
    QFETCH(int, direction);
    QFETCH(int, stepped);
    QCOMPARE(int(noteNameLetterStep(noteName, direction)), stepped);
}

// Play tokens have their own signs: = for double flat, - for flat, # for sharp and * for double
// sharp. They are not the display names, and parseText below shows that "E-" is not read back as a
// name.
void tst_NoteName::playTokens_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<QString>("token");

    QTest::newRow("double flat") << int(nnCflfl) << QStringLiteral("C=");
    QTest::newRow("flat") << int(nnEfl) << QStringLiteral("E-");
    QTest::newRow("natural") << int(nnG) << QStringLiteral("G");
    QTest::newRow("sharp") << int(nnFsh) << QStringLiteral("F#");
    QTest::newRow("double sharp") << int(nnBshsh) << QStringLiteral("B*");
    QTest::newRow("no note") << int(nnNone) << QString();
    QTest::newRow("beyond") << 36 << QString();
    QTest::newRow("negative") << -1 << QString();
}

void tst_NoteName::playTokens()
{
    QFETCH(int, noteName);
    QFETCH(QString, token);
    QCOMPARE(noteNameQString(noteName), token);
}

void tst_NoteName::parseText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("noteName");

    QTest::newRow("C#") << QStringLiteral("C#") << true << int(nnCsh);
    QTest::newRow("Cbb") << QStringLiteral("Cbb") << true << int(nnCflfl);
    QTest::newRow("B##") << QStringLiteral("B##") << true << int(nnBshsh);
    // Empty text succeeds and gives no note, so a true result does not guarantee a real name.
    QTest::newRow("empty is no note") << QString() << true << int(nnNone);
    QTest::newRow("lower case") << QStringLiteral("c#") << false << int(nnG);
    // Parsing knows only the English letters, so a German display name such as "H" can't be read
    // back.
    QTest::newRow("German H") << QStringLiteral("H") << false << int(nnG);
    QTest::newRow("play token") << QStringLiteral("E-") << false << int(nnG);
}

void tst_NoteName::parseText()
{
    QFETCH(QString, text);
    QFETCH(bool, ok);
    QFETCH(int, noteName);
    // Failing rows expect this G to survive, which shows that the output is written only on
    // success.
    TNoteName parsed = nnG;
    QCOMPARE(noteNameFromText(text, parsed), ok);
    QCOMPARE(int(parsed), noteName);
}

void tst_NoteName::takeRandom()
{
    QList<TNoteName> empty;
    // An empty list must give nnNone instead of an index out of range.
    QCOMPARE(takeRandomNoteName(empty), nnNone);

    const QList<TNoteName> all = {nnC, nnE, nnG};
    QList<TNoteName> left = all;
    QSet<int> taken;
    // The loop ends because each call must remove the name it returns. If one did not, the second
    // check would fail and leave the test.
    while (!left.isEmpty()) {
        const TNoteName name = takeRandomNoteName(left);
        QVERIFY(all.contains(name));
        QVERIFY(!left.contains(name));
        taken.insert(name);
    }
    QCOMPARE(taken.size(), 3);
}

void tst_NoteName::words_data()
{
    QTest::addColumn<int>("noteName");
    QTest::addColumn<bool>("showNatural");
    QTest::addColumn<bool>("germanNotation");
    QTest::addColumn<bool>("germanLanguage");
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("name");

    QTest::newRow("C#") << int(nnCsh) << false << false << false << QStringLiteral("C Sharp") << QStringLiteral("C#");
    QTest::newRow("Ebb") << int(nnEflfl) << false << false << false << QStringLiteral("E Double Flat")
                         << QStringLiteral("Ebb");
    QTest::newRow("G") << int(nnG) << false << false << false << QStringLiteral("G") << QStringLiteral("G");
    QTest::newRow("G showing natural") << int(nnG) << true << false << false << QStringLiteral("G Natural")
                                       << QStringLiteral("G");
    QTest::newRow("Bb in English") << int(nnBfl) << false << false << false << QStringLiteral("B Flat")
                                   << QStringLiteral("Bb");
    // In German notation B flat is written B and B natural is written H. B double flat therefore
    // drops one flat and becomes Bb, while B# becomes H#. Other letters keep their names.
    QTest::newRow("German Bbb") << int(nnBflfl) << false << true << false << QStringLiteral("B Flat")
                                << QStringLiteral("Bb");
    // The German B is really a flat, so it gets no "Natural" even though showNatural is on.
    QTest::newRow("German Bb") << int(nnBfl) << true << true << false << QStringLiteral("B") << QStringLiteral("B");
    QTest::newRow("German B") << int(nnB) << false << true << false << QStringLiteral("H") << QStringLiteral("H");
    QTest::newRow("German B showing natural") << int(nnB) << true << true << false << QStringLiteral("H Natural")
                                              << QStringLiteral("H");
    QTest::newRow("German B#") << int(nnBsh) << false << true << false << QStringLiteral("H Sharp")
                               << QStringLiteral("H#");
    QTest::newRow("German names leave other letters") << int(nnAfl) << false << true << false
                                                      << QStringLiteral("A Flat") << QStringLiteral("Ab");
    // With the German language set, the words are the short name itself, without "Sharp" or
    // "Flat". The language and notation flags are independent, and this row leaves the English
    // letters in place.
    QTest::newRow("German language") << int(nnCsh) << true << false << true << QStringLiteral("C#")
                                     << QStringLiteral("C#");
    QTest::newRow("German language and names") << int(nnBfl) << false << true << true << QStringLiteral("B")
                                               << QStringLiteral("B");
    QTest::newRow("no note") << int(nnNone) << true << false << false << QString() << QString();
}

void tst_NoteName::words()
{
    QFETCH(int, noteName);
    QFETCH(bool, showNatural);
    QFETCH(bool, germanNotation);
    QFETCH(bool, germanLanguage);
    QFETCH(QString, words);
    QFETCH(QString, name);

    testSettings.germanNotation = germanNotation;
    testSettings.germanLanguage = germanLanguage;
    QCOMPARE(noteNameWords(noteName, showNatural), words);
    // name reads the notation from testSettings and rawName takes it as an argument. With no
    // translator installed, both must give the same text.
    QCOMPARE(TNoteDesc::name(noteName), name);
    QCOMPARE(TNoteDesc::rawName(noteName, germanNotation), name);
}

void tst_NoteName::translatedTexts()
{
    TNoteTranslator translator;
    // The translator lives on the stack. If a comparison below fails and returns early, the
    // QTranslator destructor takes it out of the application.
    QCoreApplication::installTranslator(&translator);
    QCOMPARE(TNoteDesc::name(nnCsh), QStringLiteral("Cis"));
    // rawName skips the catalogue, so it stays the same in every language.
    QCOMPARE(TNoteDesc::rawName(nnCsh, false), QStringLiteral("C#"));
    QCOMPARE(accidentalWord(3), QStringLiteral("Kreuz"));
    // Letter and accidental are looked up separately. "F" has no entry and stays, while "Sharp"
    // becomes "Kreuz".
    QCOMPARE(noteNameWords(nnFsh, false), QStringLiteral("F Kreuz"));
    testSettings.germanNotation = true;
    // The notation is applied before the lookup: B# first becomes the letter "H", and the
    // catalogue then turns that into "h".
    QCOMPARE(noteNameWords(nnBsh, false), QStringLiteral("h Kreuz"));
    QCoreApplication::removeTranslator(&translator);

    // Codes outside 0 to 4 give empty text.
    QCOMPARE(accidentalWord(5), QString());
    QCOMPARE(accidentalWord(-1), QString());
}

// The application object made by this macro is what installTranslator works on. The moc include
// must stay in this .cpp because the Q_OBJECT class is defined here.
QTEST_GUILESS_MAIN(tst_NoteName)
#include "tst_note_name.moc"
