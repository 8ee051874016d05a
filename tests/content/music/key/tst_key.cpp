/*
 * Checks musical keys against written-out expectations: their scales, packed codes, names, degree
 * searches, spelling, transposition, random choice and the lists of texts built from them. The
 * tonality tables are loaded once from a database copy before the first test, into a shared
 * TTonalityData instance that the later tests rely on. Many tests come as a pair: a _data slot
 * fills a table of named rows, and the slot of the same base name runs once for each row. Where
 * chance plays a part, the test reseeds TRandom with fixed seeds in a loop, so a failure can be
 * repeated.
 */
#include "../packaged_tonalities.h"

#include "content/music/interval.h"
#include "content/music/key.h"
#include "core/task_result.h"
#include "content/music/key_list.h"
#include "content/music/key_lists.h"
#include "content/music/note_desc.h"
#include "core/random/random.h"
#include "test_database.h"

#include <QtCore/QSet>
#include <QtTest/QtTest>

using namespace TTonalityNS;
using namespace TNoteNameNS;
using namespace TIntervalNameNS;

namespace {

// Joins the note names of a row with single spaces. Empty slots are skipped, so a pentatonic row
// gives five names with nothing trailing, and a row without notes gives an empty string.
QString rowText(const TScaleRow &row)
{
    QStringList texts;
    for (TNoteName note : row) {
        if (note != nnNone)
            texts.append(TNoteDesc::rawName(note, false));
    }
    return texts.join(QLatin1Char(' '));
}

// Semitones from each note of the scale to the next, the last to the octave above the tonic.
QList<int> steps(const TScaleRow &row, int noteCount)
{
    QList<int> sizes;
    for (int i = 0; i < noteCount; ++i) {
        const int from = noteNameToMidi(row[i], 5);
        const int to = noteNameToMidi(row[(i + 1) % noteCount], 5);
        // Both notes are taken in the same octave, so the difference can be negative, and % keeps
        // the sign in C++. From B to C it is 60 - 71 = -11; adding 12 gives 1, and the second %
        // brings sums of 12 or more back into 0..11.
        sizes.append(((to - from) % 12 + 12) % 12);
    }
    return sizes;
}

// Note names are numbered in groups of five spellings to a letter, so integer division drops the
// accidental: Cb, C and C# share one result. everyScaleRow calls it only for seven-note scales,
// whose slots are filled.
int letterOf(TNoteName note)
{
    return note / 5;
}

} // namespace

// Qt Test runs the private slots in the order of their declaration, with initTestCase first and
// cleanupTestCase last. A slot ending in _data is no test itself but supplies rows to its
// namesake, so renaming one of a pair means renaming both.
class tst_Key : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void everyScaleRow_data();
    void everyScaleRow();
    void exactScaleRows_data();
    void exactScaleRows();
    void keyCodes_data();
    void keyCodes();
    void everyKeyCodeRoundTrips();
    void ordering();
    void fromTonic_data();
    void fromTonic();
    void names_data();
    void names();
    void relativeKeys_data();
    void relativeKeys();
    void degreeSearches_data();
    void degreeSearches();
    void scaleDegreesOfNotes_data();
    void scaleDegreesOfNotes();
    void spellInKey_data();
    void spellInKey();
    void stepsThroughTheScale_data();
    void stepsThroughTheScale();
    void degreePitches();
    void intervalsFromTheTonic_data();
    void intervalsFromTheTonic();
    void keysOnDegrees();
    void setForDegreeNote_data();
    void setForDegreeNote();
    void transpose_data();
    void transpose();
    void randomKeys();
    void spellingPreference_data();
    void spellingPreference();
    void signatureLists();
    void keyNameLists_data();
    void keyNameLists();
    void dictionary();
    void noteNameChoices();
    void keyList();

private:
    QTemporaryDir mTemp;
    QSqlDatabase mDatabase;
};

// Loads the tables that the scales are read from. A failed check here makes Qt Test skip the
// remaining tests, so a database that cannot be read shows up as one failure rather than many
// wrong scales.
void tst_Key::initTestCase()
{
    QVERIFY(mTemp.isValid());
    TTestDatabase::temporaryRoot();
    QString error;
    mDatabase = openPackagedCopy(mTemp, QStringLiteral("keys"), error);
    QVERIFY2(mDatabase.isOpen(), qPrintable(error));
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, mDatabase), qPrintable(result.fullMessage()));
}

void tst_Key::cleanupTestCase()
{
    mDatabase.close();
    // removeDatabase expects that no QSqlDatabase object still uses the connection, and this
    // member is one, so it is overwritten with an empty handle first. The name must match the one
    // given to openPackagedCopy.
    mDatabase = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("keys"));
}

void tst_Key::everyScaleRow_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("sharps");
    // Five tonalities, eight counts and two flags make 80 rows. Count 0 appears with both flags
    // and must give the same scale each time, as the sharp and flat lists in everyScaleRow start
    // with the same tonic.
    for (int tonality = tonMajor; tonality <= KeyTonalityMax; ++tonality) {
        for (int count = 0; count <= 7; ++count) {
            for (bool sharps : {true, false})
                QTest::addRow("%d %d %s", tonality, count, sharps ? "sharps" : "flats") << tonality << count << sharps;
        }
    }
}

void tst_Key::everyScaleRow()
{
    QFETCH(int, tonality);
    QFETCH(int, count);
    QFETCH(bool, sharps);

    // Keys on the circle of fifths: each sharp a fifth up, each flat a fifth down.
    static const QStringList majorSharps = {"C", "G", "D", "A", "E", "B", "F#", "C#"};
    static const QStringList majorFlats = {"C", "F", "Bb", "Eb", "Ab", "Db", "Gb", "Cb"};
    static const QStringList minorSharps = {"A", "E", "B", "F#", "C#", "G#", "D#", "A#"};
    static const QStringList minorFlats = {"A", "D", "G", "C", "F", "Bb", "Eb", "Ab"};
    const bool minor = tonality == tonHarmonicMinor || tonality == tonMelodicMinor || tonality == tonMinorPentatonic;
    const QString tonic = (minor ? (sharps ? minorSharps : minorFlats) : (sharps ? majorSharps : majorFlats)).at(count);

    const TKey key(TTonality(tonality), count, sharps);
    QVERIFY(key.isValid());
    const TScaleRow &row = key.scaleRow();
    QCOMPARE(TNoteDesc::rawName(key.tonicNoteName(), false), tonic);

    // Semitone steps in the form steps() returns them, each list adding up to 12. The one for
    // tonMelodicMinor has no raised 6th or 7th, so it is the natural minor scale.
    static const QMap<int, QList<int>> patterns = {
        {tonMajor, {2, 2, 1, 2, 2, 2, 1}},
        {tonHarmonicMinor, {2, 1, 2, 2, 1, 3, 1}},
        {tonMelodicMinor, {2, 1, 2, 2, 1, 2, 2}},
        {tonMinorPentatonic, {3, 2, 2, 3, 2}},
        {tonMajorPentatonic, {2, 2, 3, 2, 3}},
    };
    // A tonality absent from the map yields an empty pattern. The loop below would then demand
    // nnNone in all seven slots, so a newly added tonality fails here until its pattern is
    // entered.
    const QList<int> pattern = patterns.value(tonality);
    QCOMPARE(steps(row, int(pattern.size())), pattern);
    for (int degree = int(pattern.size()); degree < 7; ++degree)
        QCOMPARE(row[degree], nnNone);

    if (pattern.size() == 7) {
        // A heptatonic scale uses each letter once, in order.
        for (int degree = 0; degree < 7; ++degree)
            QCOMPARE(letterOf(row[degree]), (letterOf(row[0]) + degree) % 7);
    }
    // Harmonic minor is left out because its raised 7th is not in the signature: A harmonic minor
    // has a G# with a count of 0. The pentatonic scales omit notes, so their accidentals can fall
    // short of the count.
    if (tonality == tonMajor || tonality == tonMelodicMinor) {
        // The signature's accidentals and no others.
        int marked = 0;
        for (TNoteName note : row) {
            const int accidental = noteNameAccidental(note);
            QVERIFY(accidental == 2 || accidental == (sharps ? 3 : 1));
            marked += accidental != 2 ? 1 : 0;
        }
        QCOMPARE(marked, count);
    }
}

void tst_Key::exactScaleRows_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<QString>("notes");

    QTest::newRow("C major") << TKey(tonMajor, 0, true) << "C D E F G A B";
    QTest::newRow("C# major") << TKey(tonMajor, 7, true) << "C# D# E# F# G# A# B#";
    QTest::newRow("Cb major") << TKey(tonMajor, 7, false) << "Cb Db Eb Fb Gb Ab Bb";
    QTest::newRow("A natural minor") << TKey(tonMelodicMinor, 0, true) << "A B C D E F G";
    QTest::newRow("Ab natural minor") << TKey(tonMelodicMinor, 7, false) << "Ab Bb Cb Db Eb Fb Gb";
    QTest::newRow("A harmonic minor") << TKey(tonHarmonicMinor, 0, false) << "A B C D E F G#";
    // The 7th of this key is F# before it is raised, so it becomes F## and not G; otherwise the
    // letter F would be missing and G used twice.
    QTest::newRow("G# harmonic minor") << TKey(tonHarmonicMinor, 5, true) << "G# A# B C# D# E F##";
    QTest::newRow("Ab harmonic minor") << TKey(tonHarmonicMinor, 7, false) << "Ab Bb Cb Db Eb Fb G";
    QTest::newRow("A minor pentatonic") << TKey(tonMinorPentatonic, 0, true) << "A C D E G";
    QTest::newRow("Ab minor pentatonic") << TKey(tonMinorPentatonic, 7, false) << "Ab Cb Db Eb Gb";
    QTest::newRow("C major pentatonic") << TKey(tonMajorPentatonic, 0, true) << "C D E G A";
    QTest::newRow("a mode uses the major table") << TKey(tonDorian, 2, true) << "D E F# G A B C#";
    QTest::newRow("count beyond the table") << TKey(tonMajor, 8, true) << "";
}

void tst_Key::exactScaleRows()
{
    QFETCH(TKey, key);
    QFETCH(QString, notes);
    QCOMPARE(rowText(key.scaleRow()), notes);
}

void tst_Key::keyCodes_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<int>("code");

    // A code is 256 times the number of the tonality, plus 7, plus the signed accidentals, with
    // flats negative. C major is 256 + 7 + 0 = 263, Eb major 256 + 7 - 3 = 260 and F# minor 2 *
    // 256 + 7 + 3 = 522. The 7 keeps the low part within 0..14.
    QTest::newRow("C major") << TKey(tonMajor, 0, true) << 263;
    QTest::newRow("A minor") << TKey(tonHarmonicMinor, 0, true) << 519;
    QTest::newRow("Eb major") << TKey(tonMajor, 3, false) << 260;
    QTest::newRow("F# minor") << TKey(tonHarmonicMinor, 3, true) << 522;
    QTest::newRow("C minor") << TKey(tonHarmonicMinor, 3, false) << 516;
    QTest::newRow("Cb major") << TKey(tonMajor, 7, false) << 256;
    QTest::newRow("G# minor pentatonic") << TKey(tonMinorPentatonic, 5, true) << 1036;
}

void tst_Key::keyCodes()
{
    QFETCH(TKey, key);
    QFETCH(int, code);
    QCOMPARE(key.toCode(), code);
    QCOMPARE(TKey::fromCode(code), key);
}

void tst_Key::everyKeyCodeRoundTrips()
{
    QSet<int> codes;
    for (int tonality = tonMajor; tonality <= KeyTonalityMax; ++tonality) {
        // Negative counts are flats. Signed counts have a single zero, which leaves out a key
        // without accidentals but with the flats flag; the code has no room for that difference.
        for (int signedCount = -7; signedCount <= 7; ++signedCount) {
            const TKey key = TKey::fromSignedAccidentals(signedCount, TTonality(tonality));
            QCOMPARE(key.signedAccidentals(), signedCount);
            QCOMPARE(TKey::fromCode(key.toCode()), key);
            codes.insert(key.toCode());
        }
    }
    QCOMPARE(codes.size(), 75);
    // C major without accidentals is written with the sharps flag.
    QCOMPARE(TKey::fromCode(263), TKey());
    QVERIFY(TKey::fromCode(263).keySignature.sharps);
}

void tst_Key::ordering()
{
    TKeyList keys;
    keys.appendKey(tonHarmonicMinor, 0, true);
    keys.appendKey(tonMajor, 2, true);
    keys.appendKey(tonMajor, 2, false);
    keys.appendKey(tonMajor, 0, true);
    // Sorts by tonality, then by number of accidentals, then flats before sharps. The count is
    // compared without its sign: by signed value Bb major, at -2, would come before C major.
    keys.sort();
    QCOMPARE(keys, TKeyList({TKey(tonMajor, 0, true), TKey(tonMajor, 2, false), TKey(tonMajor, 2, true),
                             TKey(tonHarmonicMinor, 0, true)}));
}

void tst_Key::fromTonic_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("tonic");
    QTest::addColumn<TKey>("key");

    QTest::newRow("F# major") << int(tonMajor) << int(nnFsh) << TKey(tonMajor, 6, true);
    QTest::newRow("Gb major") << int(tonMajor) << int(nnGfl) << TKey(tonMajor, 6, false);
    QTest::newRow("C major") << int(tonMajor) << int(nnC) << TKey(tonMajor, 0, true);
    QTest::newRow("Bb minor") << int(tonHarmonicMinor) << int(nnBfl) << TKey(tonHarmonicMinor, 5, false);
    // Db minor would need eight flats, so there is no such key. The answer is tonNone with no
    // accidentals and the sharps flag, and the same answer stands for a tonality the search does
    // not cover.
    QTest::newRow("no Db minor") << int(tonHarmonicMinor) << int(nnDfl) << TKey(tonNone, 0, true);
    QTest::newRow("only major and minor") << int(tonMinorPentatonic) << int(nnA) << TKey(tonNone, 0, true);
}

void tst_Key::fromTonic()
{
    QFETCH(int, tonality);
    QFETCH(int, tonic);
    QFETCH(TKey, key);
    QCOMPARE(TKey::fromTonic(TTonality(tonality), tonic), key);
}

void tst_Key::names_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("tonicText");
    QTest::addColumn<int>("pitchClass");
    QTest::addColumn<bool>("minor");

    QTest::newRow("F# harmonic minor") << TKey(tonHarmonicMinor, 3, true) << "F# Minor" << "F#" << 6 << true;
    QTest::newRow("F# natural minor") << TKey(tonMelodicMinor, 3, true) << "F# Minor" << "F#" << 6 << true;
    QTest::newRow("Eb major") << TKey(tonMajor, 3, false) << "Eb Major" << "Eb" << 3 << false;
    // The pitch class is not wrapped into 0..11: Cb lies one below C and gives -1 rather than 11.
    // Bring it into range before comparing it with other pitch classes.
    QTest::newRow("Cb major") << TKey(tonMajor, 7, false) << "Cb Major" << "Cb" << -1 << false;
    QTest::newRow("A minor pentatonic") << TKey(tonMinorPentatonic, 0, true) << "A Minor Pentatonic" << "A" << 9
                                        << true;
}

void tst_Key::names()
{
    QFETCH(TKey, key);
    QFETCH(QString, name);
    QFETCH(QString, tonicText);
    QFETCH(int, pitchClass);
    QFETCH(bool, minor);
    QCOMPARE(key.name(), name);
    QCOMPARE(key.tonicText(), tonicText);
    QCOMPARE(key.tonicPitchClass(), pitchClass);
    QCOMPARE(key.isMinor(), minor);
}

void tst_Key::relativeKeys_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<TKey>("relative");

    QTest::newRow("A minor") << TKey(tonHarmonicMinor, 0, true) << TKey(tonMajor, 0, true);
    QTest::newRow("Eb major") << TKey(tonMajor, 3, false) << TKey(tonHarmonicMinor, 3, false);
    QTest::newRow("major pentatonic stays") << TKey(tonMajorPentatonic, 2, true) << TKey(tonMajorPentatonic, 2, true);
}

void tst_Key::relativeKeys()
{
    QFETCH(TKey, key);
    QFETCH(TKey, relative);
    QCOMPARE(key.relative(), relative);
    TKey cMinor(tonMajorPentatonic, 5, true);
    cMinor.setCMinor();
    QCOMPARE(cMinor, TKey(tonHarmonicMinor, 3, false));
}

void tst_Key::degreeSearches_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("exactDegree");

    QTest::newRow("E in A minor pentatonic") << TKey(tonMinorPentatonic, 0, true) << int(nnE) << 4 << 4;
    QTest::newRow("B not in A minor pentatonic") << TKey(tonMinorPentatonic, 0, true) << int(nnB) << -1 << -1;
    // degreeOf accepts the F of C major for F#, while degreeOfExact wants the accidental to match
    // as well and gives -1.
    QTest::newRow("F# in C major") << TKey(tonMajor, 0, true) << int(nnFsh) << 4 << -1;
    QTest::newRow("G# in A harmonic minor") << TKey(tonHarmonicMinor, 0, true) << int(nnGsh) << 7 << 7;
    QTest::newRow("no note") << TKey() << int(nnNone) << -1 << -1;
}

void tst_Key::degreeSearches()
{
    QFETCH(TKey, key);
    QFETCH(int, noteName);
    QFETCH(int, degree);
    QFETCH(int, exactDegree);
    QCOMPARE(key.degreeOf(noteName), degree);
    QCOMPARE(key.degreeOfExact(noteName), exactDegree);
    // A note the scale really holds must also be found by its sound, from a MIDI number in another
    // octave. The last check goes the other way: from the note and its degree it works out a
    // signature, which must have the key's own count.
    if (exactDegree > 0) {
        QCOMPARE(key.degreeOfPitchClass(noteNameToMidi(noteName, 3)), exactDegree);
        QCOMPARE(key.accidentalCountForDegreeNote(noteName, exactDegree), key.keySignature.accidentals);
    }
}

void tst_Key::scaleDegreesOfNotes_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<bool>("allowDouble");
    QTest::addColumn<TScaDeg>("degree");

    const TKey cMajor;
    QTest::newRow("F# raised 4th") << cMajor << int(nnFsh) << false << TScaDeg(4, 1);
    QTest::newRow("Bb lowered 7th") << cMajor << int(nnBfl) << false << TScaDeg(7, -1);
    // With allowDouble off the accidental is cut to one semitone, so C## reads as a raised 1st,
    // just as C# would.
    QTest::newRow("C## without doubles") << cMajor << int(nnCshsh) << false << TScaDeg(1, 1);
    QTest::newRow("C## with doubles") << cMajor << int(nnCshsh) << true << TScaDeg(1, 2);
    // The accidental is relative to the scale, not to the written note: the 7th of A harmonic
    // minor is G#, so a plain G counts as lowered.
    QTest::newRow("G natural in A harmonic minor") << TKey(tonHarmonicMinor, 0, true) << int(nnG) << false
                                                   << TScaDeg(7, -1);
    QTest::newRow("no note") << cMajor << int(nnNone) << true << TScaDeg(0, 0);
}

void tst_Key::scaleDegreesOfNotes()
{
    QFETCH(TKey, key);
    QFETCH(int, noteName);
    QFETCH(bool, allowDouble);
    QFETCH(TScaDeg, degree);
    const TScaDeg got = key.scaDegOfNote(noteName, allowDouble);
    QCOMPARE(got, degree);
    // The way back to the note works only if nothing was cut off. Spellings of one letter have
    // consecutive numbers, so the difference of two names is their distance in semitones: C## lies
    // 2 from C, but without doubles the degree carries 1, and the check is passed over.
    if (degree.scaleDegree > 0 && qAbs(noteName - key.degreeNoteName(degree.scaleDegree)) == qAbs(degree.accidental))
        QCOMPARE(int(key.noteNameOf(got)), noteName);
}

void tst_Key::spellInKey_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("spelled");

    // A scale note with the same sound comes first: B# turns into C, although the scale has a B.
    // When nothing in the scale sounds alike the letter decides, so Db becomes D.
    QTest::newRow("B# in C major") << TKey() << int(nnBsh) << int(nnC);
    QTest::newRow("Db in C major keeps the letter") << TKey() << int(nnDfl) << int(nnD);
    QTest::newRow("F# in C major keeps the letter") << TKey() << int(nnFsh) << int(nnF);
    QTest::newRow("Gb in D major") << TKey(tonMajor, 2, true) << int(nnGfl) << int(nnFsh);
    QTest::newRow("B in A minor pentatonic has no letter") << TKey(tonMinorPentatonic, 0, true) << int(nnB)
                                                           << int(nnNone);
}

void tst_Key::spellInKey()
{
    QFETCH(TKey, key);
    QFETCH(int, noteName);
    QFETCH(int, spelled);
    QCOMPARE(int(key.spellInKey(noteName)), spelled);
}

void tst_Key::stepsThroughTheScale_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("steps");
    QTest::addColumn<bool>("down");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("octaves");

    QTest::newRow("E up a 4th") << TKey() << int(nnE) << 3 << false << int(nnA) << 0;
    QTest::newRow("B up to C") << TKey() << int(nnB) << 1 << false << int(nnC) << 1;
    // Steps are moves between scale notes, and a note outside the scale keeps its distance from
    // it. F# is F raised by one; one step leads from F to G, and the raise makes it G#.
    QTest::newRow("F# keeps its raise") << TKey() << int(nnFsh) << 1 << false << int(nnGsh) << 0;
    QTest::newRow("C down to B") << TKey() << int(nnC) << 1 << true << int(nnB) << -1;
    QTest::newRow("two octaves down") << TKey(tonMajor, 2, true) << int(nnD) << 14 << true << int(nnD) << -2;
    QTest::newRow("no note") << TKey() << int(nnNone) << 1 << false << int(nnNone) << 0;
}

void tst_Key::stepsThroughTheScale()
{
    QFETCH(TKey, key);
    QFETCH(int, noteName);
    QFETCH(int, steps);
    QFETCH(bool, down);
    QFETCH(int, result);
    QFETCH(int, octaves);
    int counter = 0;
    QCOMPARE(int(key.noteNameAfterSteps(noteName, steps, down, &counter)), result);
    QCOMPARE(counter, octaves);
}

void tst_Key::degreePitches()
{
    const TKey cMajor;
    // The degree settles the spelling and the MIDI number the octave: 67 is the G of octave 5,
    // whose C is 60, and 55 is the G an octave lower. With 70 the lowered 7th makes the note Bb
    // and not A#.
    QCOMPARE(cMajor.pitchOfDegree(67, TScaDeg(5, 0)), TPitch(nnG, 5));
    QCOMPARE(cMajor.pitchOfDegree(55, TScaDeg(5, 0)), TPitch(nnG, 4));
    QCOMPARE(cMajor.pitchOfDegree(70, TScaDeg(7, -1)), TPitch(nnBfl, 5));
    // Below the reference degree stays below, above goes above.
    QCOMPARE(cMajor.degreePitchNear(TPitch(nnE, 5), TScaDeg(3, 0), TScaDeg(2, 0)), TPitch(nnD, 5));
    // The result is not the nearest pitch: B5 is 11 semitones above C5 and B4 would be only 1
    // below, but the higher degree number puts the result above.
    QCOMPARE(cMajor.degreePitchNear(TPitch(nnC, 5), TScaDeg(1, 0), TScaDeg(7, 0)), TPitch(nnB, 5));
    QCOMPARE(cMajor.degreePitchNear(TPitch(nnB, 5), TScaDeg(7, 0), TScaDeg(1, 0)), TPitch(nnC, 5));
    QCOMPARE(cMajor.degreePitchNear(TPitch(nnC, 9), TScaDeg(1, 0), TScaDeg(7, 0)), TPitch(nnB, 9));
    QVERIFY(cMajor.degreesSoundAlike(TScaDeg(4, 1), TScaDeg(5, -1)));
    QVERIFY(!cMajor.degreesSoundAlike(TScaDeg(4, 1), TScaDeg(5, 0)));
}

void tst_Key::intervalsFromTheTonic_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<TScaDeg>("degree");
    QTest::addColumn<int>("interval");

    QTest::newRow("major 3rd") << TKey() << TScaDeg(3, 0) << int(intMaj3);
    QTest::newRow("lowered 3rd") << TKey() << TScaDeg(3, -1) << int(intMin3);
    QTest::newRow("leading note of A minor") << TKey(tonHarmonicMinor, 0, true) << TScaDeg(7, 0) << int(intMaj7);
    QTest::newRow("subdominant of G major") << TKey(tonMajor, 1, true) << TScaDeg(4, 0) << int(intPer4);
    QTest::newRow("tonic") << TKey(tonMajor, 4, false) << TScaDeg(1, 0) << int(intUnison);
}

void tst_Key::intervalsFromTheTonic()
{
    QFETCH(TKey, key);
    QFETCH(TScaDeg, degree);
    QFETCH(int, interval);
    QCOMPARE(int(key.intervalFromTonic(degree)), interval);
}

void tst_Key::keysOnDegrees()
{
    const QMap<TScaDeg, TKey> keys = TKey().degreeKeys();
    // Every degree 2..7 natural and lowered, except the lowered 4th (no Fb major).
    QCOMPARE(keys.size(), 11);
    // Fb major would need eight flats, so the map has no entry, which leaves 6 * 2 - 1 = 11. Ask
    // with contains(), because value() on a missing degree returns a default TKey, and that is C
    // major.
    QVERIFY(!keys.contains(TScaDeg(4, -1)));
    QCOMPARE(keys.value(TScaDeg(2, 0)), TKey(tonMajor, 2, true));
    QCOMPARE(keys.value(TScaDeg(3, -1)), TKey(tonMajor, 3, false));
    QCOMPARE(keys.value(TScaDeg(7, 0)), TKey(tonMajor, 5, true));
    QCOMPARE(keys.firstKey(), TScaDeg(2, -1));

    const QMap<TScaDeg, TKey> minorKeys = TKey(tonHarmonicMinor, 0, true).degreeKeys();
    QCOMPARE(minorKeys.value(TScaDeg(5, 0)), TKey(tonHarmonicMinor, 1, true));
    QVERIFY(TKey(tonMelodicMinor, 0, true).degreeKeys().isEmpty());
    QVERIFY(TKey(tonMajorPentatonic, 0, true).degreeKeys().isEmpty());
}

void tst_Key::setForDegreeNote_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("noteName");
    QTest::addColumn<int>("degree");
    QTest::addColumn<TKey>("key");
    QTest::addColumn<int>("spelled");

    QTest::newRow("C# tonic") << int(tonMajor) << int(nnCsh) << 1 << TKey(tonMajor, 7, true) << int(nnCsh);
    QTest::newRow("Db tonic") << int(tonMajor) << int(nnDfl) << 1 << TKey(tonMajor, 5, false) << int(nnDfl);
    QTest::newRow("D as dominant") << int(tonMajor) << int(nnD) << 5 << TKey(tonMajor, 1, true) << int(nnD);
    // There is no Db minor, so the same pitch is taken as C# minor with four sharps. The return
    // value is the note as that key spells it; a caller that went on using nnDfl would no longer
    // agree with the signature.
    QTest::newRow("Db minor respelled") << int(tonHarmonicMinor) << int(nnDfl) << 1
                                        << TKey(tonHarmonicMinor, 4, true) << int(nnCsh);
    // Failure shows in two places, nnNone as the result and an accidental count of -1 in the key.
    // The key starts out with 0 accidentals in the test, so a failed call does change it.
    QTest::newRow("no key") << int(tonMajor) << int(nnBshsh) << 1 << TKey(tonMajor, -1, true) << int(nnNone);
    QTest::newRow("no degree 8") << int(tonMajor) << int(nnC) << 8 << TKey(tonMajor, -1, true) << int(nnNone);
}

void tst_Key::setForDegreeNote()
{
    QFETCH(int, tonality);
    QFETCH(int, noteName);
    QFETCH(int, degree);
    QFETCH(TKey, key);
    QFETCH(int, spelled);
    // None of these answers may depend on chance, so a row has to give the same one under eight
    // different seeds.
    for (unsigned seed = 1; seed <= 8; ++seed) {
        TRandom::seed(seed);
        TKey got(TTonality(tonality), 0, true);
        QCOMPARE(int(got.setForDegreeNote(noteName, degree)), spelled);
        QCOMPARE(got.keyTonality, key.keyTonality);
        QCOMPARE(got.keySignature.accidentals, key.keySignature.accidentals);
        // Without a key the flag has no meaning, so it is left open in that case.
        if (spelled != nnNone)
            QCOMPARE(got.keySignature.sharps, key.keySignature.sharps);
    }
}

void tst_Key::transpose_data()
{
    QTest::addColumn<TKey>("key");
    QTest::addColumn<int>("interval");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<TKey>("result");

    // Direction 0 is up and 1 is down. A tonality of 0 keeps the mode, as the last row shows: A
    // minor up a 4th is D minor, with one flat.
    QTest::newRow("up a major 2nd") << TKey() << int(intMaj2) << 0 << 0 << TKey(tonMajor, 2, true);
    QTest::newRow("up an augmented unison") << TKey() << int(intAug1) << 0 << 0 << TKey(tonMajor, 7, true);
    QTest::newRow("down a minor 2nd") << TKey() << int(intMin2) << 1 << 0 << TKey(tonMajor, 5, true);
    QTest::newRow("C## respelled as D") << TKey() << int(intDblAug1) << 0 << 0 << TKey(tonMajor, 2, true);
    QTest::newRow("to the minor a 3rd down") << TKey() << int(intMin3) << 1 << int(tonHarmonicMinor)
                                             << TKey(tonHarmonicMinor, 0, true);
    QTest::newRow("A minor up a 4th") << TKey(tonHarmonicMinor, 0, true) << int(intPer4) << 0 << 0
                                      << TKey(tonHarmonicMinor, 1, false);
}

void tst_Key::transpose()
{
    QFETCH(TKey, key);
    QFETCH(int, interval);
    QFETCH(int, direction);
    QFETCH(int, tonality);
    QFETCH(TKey, result);
    // Compared by code: a key without accidentals may come with either flag.
    const TKey got = key.transpose(interval, direction, TTonality(tonality));
    QCOMPARE(got.toCode(), result.toCode());
    QCOMPARE(got.keySignature.accidentals, result.keySignature.accidentals);
}

void tst_Key::spellingPreference_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("accidentals");
    QTest::addColumn<bool>("sharps");
    // -1: either side, each of them over the seeds.
    QTest::addColumn<int>("expected");
    QTest::newRow("D major") << int(tonMajor) << 2 << true << 1;
    QTest::newRow("Bb major") << int(tonMajor) << 2 << false << 0;
    QTest::newRow("F minor") << int(tonHarmonicMinor) << 4 << false << 0;
    QTest::newRow("E minor pentatonic") << int(tonMinorPentatonic) << 1 << true << 1;
    // A major key without accidentals leans to neither side, whichever flag it stores. A minor key
    // without accidentals prefers sharps even when the flats flag is stored.
    QTest::newRow("C major") << int(tonMajor) << 0 << true << -1;
    QTest::newRow("C major, flat side stored") << int(tonMajor) << 0 << false << -1;
    QTest::newRow("C major pentatonic") << int(tonMajorPentatonic) << 0 << true << -1;
    QTest::newRow("A minor") << int(tonHarmonicMinor) << 0 << false << 1;
    QTest::newRow("A natural minor") << int(tonMelodicMinor) << 0 << true << 1;
    QTest::newRow("A minor pentatonic") << int(tonMinorPentatonic) << 0 << false << 1;
}

void tst_Key::spellingPreference()
{
    QFETCH(int, tonality);
    QFETCH(int, accidentals);
    QFETCH(bool, sharps);
    QFETCH(int, expected);
    const TKey key(TTonality(tonality), accidentals, sharps);
    QSet<bool> seen;
    // A single seed could not tell an open choice from a fixed one. Over 64 seeds both values must
    // turn up where -1 is expected, and one value otherwise.
    for (unsigned seed = 1; seed <= 64; ++seed) {
        TRandom::seed(seed);
        const bool prefers = key.prefersSharps();
        if (expected >= 0)
            QCOMPARE(prefers, expected == 1);
        seen.insert(prefers);
    }
    QCOMPARE(seen.size(), expected >= 0 ? 1 : 2);
}

void tst_Key::randomKeys()
{
    QSet<int> tonalities;
    QSet<int> counts;
    // The seeds are fixed, so the coverage demanded after the loop, both tonalities and all
    // fifteen signatures, does not vary from run to run. A change in how randomise() draws its
    // numbers can upset it.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TRandom::seed(seed);
        TKey key;
        key.randomise();
        QVERIFY(key.isValid());
        QVERIFY(key.keyTonality == tonMajor || key.keyTonality == tonHarmonicMinor);
        tonalities.insert(key.keyTonality);
        counts.insert(key.signedAccidentals());
        if (key.keySignature.accidentals == 0)
            QVERIFY(key.keySignature.sharps);

        key.randomiseWithin(false, 2);
        QCOMPARE(key.keyTonality, tonHarmonicMinor);
        QVERIFY(qAbs(key.signedAccidentals()) <= 2);
    }
    QCOMPARE(tonalities.size(), 2);
    QCOMPARE(counts.size(), 15);
}

void tst_Key::signatureLists()
{
    const TIntTextList list = keySignatureList();
    QCOMPARE(list.size(), 15);
    QCOMPARE(list.first(), TIntText(7, QStringLiteral("7 sharps")));
    // Entries run from 7 down to -7, so a value sits at index 7 - value, and 0 falls in the middle
    // at index 7.
    QCOMPARE(list.at(7), TIntText(0, QStringLiteral("none")));
    QCOMPARE(list.last(), TIntText(-7, QStringLiteral("7 flats")));
    QCOMPARE(list.textOf(1), QStringLiteral("1 sharp"));
    QCOMPARE(list.textOf(-1), QStringLiteral("1 flat"));
    QCOMPARE(list.textOf(-2), QStringLiteral("2 flats"));
    // The result follows the order of the full list and not that of the request, and 9, which is
    // no signature, is dropped without notice.
    QCOMPARE(keySignatureListFiltered({-3, 0, 9, 2}).values(), QList<int>({2, 0, -3}));
}

void tst_Key::keyNameLists_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("texts");

    QTest::newRow("major") << 0
                           << "Ab major,A major,Bb major,B major,Cb major,C major,C# major,Db major,D major,"
                              "Eb major,E major,F major,F# major,Gb major,G major";
    QTest::newRow("harmonic minor") << 1
                                    << "Ab minor,A minor,A# minor,Bb minor,B minor,C minor,C# minor,D minor,"
                                       "D# minor,Eb minor,E minor,F minor,F# minor,G minor,G# minor";
    QTest::newRow("minor pentatonic") << 3
                                      << "Ab minor,A minor,A# minor,Bb minor,B minor,C minor,C# minor,D minor,"
                                         "D# minor,Eb minor,E minor,F minor,F# minor,G minor,G# minor";
    QTest::newRow("major pentatonic is named as major")
        << 4
        << "Ab major,A major,Bb major,B major,Cb major,C major,C# major,Db major,D major,"
           "Eb major,E major,F major,F# major,Gb major,G major";
    QTest::newRow("no tonality") << 5 << "";
}

void tst_Key::keyNameLists()
{
    QFETCH(int, index);
    QFETCH(QString, texts);
    const TIntTextList list = keyNameList(index);
    QCOMPARE(list.texts().join(QLatin1Char(',')), texts);
    for (const TIntText &entry : list) {
        const TKey key = TKey::fromSignedAccidentals(entry.value, TTonality(index + 1));
        // The added space matters: without it "C# major" would pass as a text for C.
        QVERIFY(entry.text.startsWith(key.tonicText() + QLatin1Char(' ')));
    }
}

void tst_Key::dictionary()
{
    const TIntTextList list = keyDictionaryList();
    // Fifteen signatures, major and minor, each written with and without a space: 15 * 2 * 2 = 60.
    QCOMPARE(list.size(), 60);
    QCOMPARE(list.mid(0, 4), QList<TIntText>({{263, "Cmajor"}, {263, "C major"}, {519, "Aminor"}, {519, "A minor"}}));
    // Both ways of writing a key carry the same code, so values are not unique in this list. After
    // C major and A minor comes one sharp, 264 = 263 + 1, then one flat, 262 = 263 - 1, each major
    // followed by its relative minor.
    QCOMPARE(list.mid(4, 8), QList<TIntText>({{264, "Gmajor"},
                                               {264, "G major"},
                                               {520, "Eminor"},
                                               {520, "E minor"},
                                               {262, "Fmajor"},
                                               {262, "F major"},
                                               {518, "Dminor"},
                                               {518, "D minor"}}));
    // Each text names the tonic of the key its code packs.
    for (const TIntText &entry : list) {
        const TKey key = TKey::fromCode(entry.value);
        QVERIFY(entry.text.startsWith(key.tonicText()));
        QVERIFY(entry.text.endsWith(key.keyTonality == tonMajor ? QStringLiteral("major") : QStringLiteral("minor")));
    }
}

void tst_Key::noteNameChoices()
{
    const TIntTextList list = noteNameChoiceList();
    QCOMPARE(list.size(), 21);
    QCOMPARE(list.first(), TIntText(nnCfl, QStringLiteral("Cb")));
    QCOMPARE(list.at(1), TIntText(nnC, QStringLiteral("C")));
    QCOMPARE(list.last(), TIntText(nnBsh, QStringLiteral("B#")));
    for (const TIntText &entry : list)
        QVERIFY(!noteNameIsDoubleAccidental(entry.value));
}

void tst_Key::keyList()
{
    TKeyList keys;
    // With nothing to draw from, the result is a key with tonNone and the flats flag. The same
    // comes back further down when the list has keys but none of the tonality asked for.
    QCOMPARE(keys.randomKey(tonNone), TKey(tonNone, 0, false));
    keys.appendKey(tonMajor, 0, true);
    keys.appendKey(tonHarmonicMinor, 2, false);
    keys.appendKey(tonMajor, 3, true);
    keys.appendKey(tonMajorPentatonic, 1, true);
    QCOMPARE(keys.countKeysWithTonality(tonMajor), 2);
    QCOMPARE(keys.randomKey(tonMinorPentatonic), TKey(tonNone, 0, false));

    TKeyList majors({TKey(tonDorian, 1, true)});
    keys.filterByTonality(majors, tonMajor);
    QCOMPARE(majors, TKeyList({TKey(tonMajor, 0, true), TKey(tonMajor, 3, true)}));

    QSet<int> drawn;
    QSet<int> drawnAll;
    // The second draw in the loop follows the first without reseeding. tonNone means no
    // restriction there, so all four keys must turn up in drawnAll, while the first draw may give
    // only the two major ones.
    for (unsigned seed = 1; seed <= 60; ++seed) {
        TRandom::seed(seed);
        const TKey key = keys.randomKey(tonMajor);
        QCOMPARE(key.keyTonality, tonMajor);
        drawn.insert(key.toCode());
        drawnAll.insert(keys.randomKey(tonNone).toCode());
    }
    QCOMPARE(drawn.size(), 2);
    QCOMPARE(drawnAll.size(), 4);

    keys.removeTonality(tonMajor);
    QCOMPARE(keys, TKeyList({TKey(tonHarmonicMinor, 2, false), TKey(tonMajorPentatonic, 1, true)}));
}

// Builds main() around a QCoreApplication, so the test runs without a display. The .moc file is
// included because a Q_OBJECT class defined in a .cpp file needs its generated code compiled in
// the same place, after the class.
QTEST_GUILESS_MAIN(tst_Key)
#include "tst_key.moc"
