/*
 * Checks the chord queries, the harmony spelling and the chord labels against chord records loaded
 * from the test databases. The first slot fills the shared THarData and TTonalityData instances,
 * and the later slots read from them, mostly by looking a record up with chordByNumber. The
 * expected values belong to fixed record numbers, such as 1 for I, 30 for V7 and 618 for V7/V, so
 * renumbered data breaks the tests even when the queries are right. Applied chords get the closest
 * look, because their degrees count in the key of another chord.
 */
#include "../../../harmony/supplied_harmony.h"

#include "content/harmony/har_db_chord.h"
#include "content/music/tonality_data.h"
#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_queries.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"

#include <QtTest/QtTest>

using namespace TPartWriting;

class tst_ChordQueries : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this slot by its name before the others, and a failure here keeps them from
    // running. A slot whose name ends in _data supplies the rows for the slot without that ending.
    void initTestCase();
    void nullRecord();
    void appliedRecord();
    void plainRecords();
    void degreeIntervals_data();
    void degreeIntervals();
    void keysForChords();
    void triadQualities_data();
    void triadQualities();
    void voicesWithNotes();
    void harmonyInfoOfAppliedSeventh();
    void symbolKeys_data();
    void symbolKeys();
    void labels_data();
    void labels();

private:
    // Built together with the test object, so it is ready for initTestCase and outlives the last
    // slot.
    TPackagedTestDatabase databases{QStringLiteral("chord_queries")};
};

namespace {

// The arguments are the tonality, the number of accidentals and whether they are sharps. With no
// accidentals the flag is true, as in the "no accidentals" row of symbolKeys_data.
const TKey cMajor(TTonalityNS::tonMajor, 0, true);

} // namespace

void tst_ChordQueries::initTestCase()
{
    // Loading problems come back as a list and are joined, so one failure message shows them all.
    const QStringList errors = loadSuppliedHarmony(databases, THarData::instance());
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, databases.open()), qPrintable(result.fullMessage()));
}

// A null record is a valid argument for these queries and gives a neutral answer: false, inversion
// 0, degree 0, an empty list or null. Callers may rely on this and pass on a failed lookup.
void tst_ChordQueries::nullRecord()
{
    QVERIFY(!isChord(nullptr));
    QCOMPARE(chordInversion(nullptr), 0);
    QVERIFY(!hasSeventh(nullptr));
    QVERIFY(!isAppliedChord(nullptr));
    QCOMPARE(bassDegree(nullptr), TScaDeg(0, 0));
    QCOMPARE(chordRootDegree(nullptr), TScaDeg(0, 0));
    QCOMPARE(chordSeventhDegree(nullptr), TScaDeg(0, 0));
    QVERIFY(validChordDegrees(nullptr).isEmpty());
    // The exception among the null answers: keyChord falls back to record 1, the tonic chord, so
    // its caller still gets a record.
    QCOMPARE(keyChord(nullptr), chordByNumber(1));
    QCOMPARE(rootPositionChord(nullptr), nullptr);
    QCOMPARE(effectiveChord(nullptr), nullptr);
    const HarmonyChordInfo info(nullptr);
    // The number of an absent chord is -1, not 0.
    QCOMPARE(info.chordNumber, -1);
    QCOMPARE(info.baseChordNumber, -1);
    QVERIFY(info.memberDegrees.isEmpty());
}

void tst_ChordQueries::appliedRecord()
{
    // V7/V: its own degrees are those of V7 in the key of V.
    const THar_DBChord *applied = chordByNumber(618);
    // QVERIFY leaves the function on failure, so the member accesses through applied further down
    // never see a null pointer.
    QVERIFY(applied);
    QVERIFY(isAppliedChord(applied));
    QCOMPARE(bassDegree(applied), TScaDeg(0, 0));
    QCOMPARE(chordRootDegree(applied), TScaDeg(0, 0));
    QCOMPARE(chordFifthDegree(applied), TScaDeg(0, 0));
    QVERIFY(validChordDegrees(applied).isEmpty());
    // Unlike root, fifth and bass, the seventh is reported for an applied chord too. It is the
    // fourth construction entry, index 3, and still counts in the key of V.
    QCOMPARE(chordSeventhDegree(applied), applied->pureConstruction.notes.at(3));
    // An applied record points to two others: appliedChord gives the tones (V7), baseChord the
    // chord whose key they are counted in (V).
    QCOMPARE(effectiveChord(applied), applied->appliedChord);
    QCOMPARE(keyChord(applied), applied->baseChord);
    // The base chord is brought to root position before its root is read. For V7/V this gives
    // degree 5, the degree on which the temporary key is built.
    QCOMPARE(chordRootDegree(rootPositionChord(keyChord(applied))), TScaDeg(5, 0));
}

void tst_ChordQueries::plainRecords()
{
    const THar_DBChord *firstInversion = chordByNumber(2);
    QCOMPARE(chordInversion(firstInversion), 1);
    // I6 has the third of the chord in the bass, hence degree 3 while its root position is record
    // 1.
    QCOMPARE(bassDegree(firstInversion), TScaDeg(3, 0));
    QCOMPARE(rootPositionChord(firstInversion), chordByNumber(1));
    // A triad's fourth construction entry is unset.
    QCOMPARE(validChordDegrees(chordByNumber(1)), (QList<TScaDeg>{TScaDeg(1, 0), TScaDeg(3, 0), TScaDeg(5, 0)}));
    // A seventh chord has its fourth construction entry set, so nothing is filtered out.
    QCOMPARE(validChordDegrees(chordByNumber(30)).size(), 4);
    QVERIFY(hasSeventh(chordByNumber(30)));
    QCOMPARE(keyChord(chordByNumber(13)), chordByNumber(1));
    // An unset degree yields nnNone instead of being skipped, which keeps names and degrees
    // aligned by index. Degree 7 lowered by one in C major turns B into B flat.
    QCOMPARE(noteNamesOfDegrees(cMajor, {TScaDeg(5, 0), TScaDeg(7, -1), TScaDeg(0, 0)}),
             (QList<int>{TNoteNameNS::nnG, TNoteNameNS::nnBfl, TNoteNameNS::nnNone}));
    QVERIFY(isOneOf(3, {1, 2, 3}));
    QVERIFY(!isOneOf(4, {}));
    // The numbers are the ones triadQuality returns: 1 major, 2 minor, 3 diminished, 4 augmented.
    QCOMPARE(triadQualityNames.value(3), QStringLiteral("diminished"));
    QCOMPARE(triadQualityNumbers.value(QStringLiteral("augmented")), 4);
    // Two numbers share one text here. The reversed map has room for one of them, and the later
    // entry, 2, replaces 1.
    QCOMPARE(textToNumberMap({{1, QStringLiteral("a")}, {2, QStringLiteral("a")}}).value(QStringLiteral("a")), 2);
}

void tst_ChordQueries::degreeIntervals_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("interval");
    // The interval is always taken upwards from the first degree. From 7 to 2 it passes the tonic,
    // so B to D is a minor third and not a sixth down.
    QTest::newRow("7 up to 2: B to D") << 7 << 2 << int(TIntervalNameNS::intMin3);
    QTest::newRow("5 to 5: unison") << 5 << 5 << int(TIntervalNameNS::intUnison);
    QTest::newRow("1 to 3") << 1 << 3 << int(TIntervalNameNS::intMaj3);
    QTest::newRow("no degree") << 0 << 3 << int(TIntervalNameNS::intNone);
    // Degrees outside 1 to 7 have no interval; 8 is not folded back to 1.
    QTest::newRow("degree 8") << 1 << 8 << int(TIntervalNameNS::intNone);
}

void tst_ChordQueries::degreeIntervals()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, interval);
    // Both sides are compared as int because the table stores the enumerators as int and QCOMPARE
    // wants matching types.
    QCOMPARE(int(degreeInterval(cMajor, TScaDeg(from, 0), TScaDeg(to, 0))), interval);
}

// The flag says whether the chord is applied. When false, the key comes back unchanged and the
// degree plays no part; when true, the key on that degree is returned, such as G major for degree
// 5 of C major.
void tst_ChordQueries::keysForChords()
{
    const TKey aMinor(TTonalityNS::tonHarmonicMinor, 0, true);
    QCOMPARE(keyForChord(aMinor, false, TScaDeg(5, 0)), aMinor);
    QCOMPARE(keyForChord(cMajor, true, TScaDeg(5, 0)), TKey(TTonalityNS::tonMajor, 1, true));
    // No key on degree 1: C major whatever the key.
    QCOMPARE(keyForChord(aMinor, true, TScaDeg(1, 0)), cMajor);
    // The fallback is C major and not the key passed in: three flats, E flat major, do not survive
    // a degree of 0.
    QCOMPARE(keyForChord(TKey(TTonalityNS::tonMajor, 3, false), true, TScaDeg(0, 0)), cMajor);
}

void tst_ChordQueries::triadQualities_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("quality");
    using namespace TIntervalNameNS;
    // The lower third comes first, so swapping the two turns major into minor. C-E-G is a major
    // third with a minor third above it.
    QTest::newRow("major") << int(intMaj3) << int(intMin3) << 1;
    QTest::newRow("minor") << int(intMin3) << int(intMaj3) << 2;
    QTest::newRow("diminished") << int(intMin3) << int(intMin3) << 3;
    QTest::newRow("augmented") << int(intMaj3) << int(intMaj3) << 4;
    // Zero means no triad quality, both for intervals that are not two thirds and for missing
    // ones.
    QTest::newRow("a fifth") << int(intPer5) << int(intMin3) << 0;
    QTest::newRow("none") << int(intNone) << int(intNone) << 0;
}

void tst_ChordQueries::triadQualities()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, quality);
    QCOMPARE(triadQuality(lower, upper), quality);
}

void tst_ChordQueries::voicesWithNotes()
{
    TNotationVoice rests;
    auto *rest = new TNotationEvent;
    rest->rest = true;
    rests.Append(rest);
    QVERIFY(!voiceHasNotes(&rests));
    QVERIFY(!voiceHasNotes(nullptr));
    TNotationVoice notes;
    // The first event holds no note, so the voice counts as having notes only when the search goes
    // on to the second event.
    notes.Append(new TNotationEvent);
    auto *sounding = new TNotationEvent;
    sounding->notes.NoteAdd(TNoteNameNS::nnC, 5, false, false);
    notes.Append(sounding);
    QVERIFY(voiceHasNotes(&notes));
}

void tst_ChordQueries::harmonyInfoOfAppliedSeventh()
{
    const HarmonyChordInfo info(chordByNumber(618));
    QVERIFY(info.isApplied);
    QVERIFY(info.isSeventh);
    QCOMPARE(info.chordNumber, 618);
    QCOMPARE(info.baseChordNumber, info.baseChord->chordNum);
    // The base number belongs to the chord being applied to, here V, and differs from the record's
    // own number.
    QVERIFY(info.baseChordNumber != 618);
    QCOMPARE(info.targetRootDegree, TScaDeg(5, 0));
    // Members are degrees within the temporary key: in G major degree 5 is the root D and degree 4
    // the seventh C.
    QCOMPARE(info.rootPositionMember0, TScaDeg(5, 0));
    QCOMPARE(info.rootPositionMember3, TScaDeg(4, 0));
    ChordHarmony harmony;
    harmony.initSpelling(cMajor, info);
    // The target root is degree 5 of C major, so the chord is spelled in G major, one sharp. That
    // makes its third F sharp.
    QCOMPARE(harmony.spellingKey, TKey(TTonalityNS::tonMajor, 1, true));
    QCOMPARE(harmony.chordThirdName, int(TNoteNameNS::nnFsh));
    QCOMPARE(harmony.chordSeventhName, int(TNoteNameNS::nnC));
    QCOMPARE(harmony.triadQuality, 1);
    // D, the root, fills two slots and C, the seventh, one. The fifth, A, is left out, which does
    // not affect the two flags.
    harmony.setSlotNoteNames({TNoteNameNS::nnD, TNoteNameNS::nnC, TNoteNameNS::nnFsh, TNoteNameNS::nnD});
    QVERIFY(harmony.rootDoubled);
    QVERIFY(!harmony.seventhDoubled);
    // The list is matched against the number of the target chord. Listing 618, the applied record
    // itself, finds nothing.
    QVERIFY(appliedChordListed(harmony, {info.baseChordNumber}));
    QVERIFY(!appliedChordListed(harmony, {618}));
}

void tst_ChordQueries::symbolKeys_data()
{
    QTest::addColumn<int>("sig");
    QTest::addColumn<bool>("minor");
    QTest::addColumn<int>("accidentals");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<int>("tonality");
    // A signed signature is split into a count and a direction: -3 becomes 3 with sharps false.
    // Tonality 2 stands for minor and 1 for major.
    QTest::newRow("three flats minor") << -3 << true << 3 << false << 2;
    QTest::newRow("two sharps major") << 2 << false << 2 << true << 1;
    QTest::newRow("no accidentals") << 0 << false << 0 << true << 1;
}

void tst_ChordQueries::symbolKeys()
{
    QFETCH(int, sig);
    QFETCH(bool, minor);
    QFETCH(int, accidentals);
    QFETCH(bool, sharps);
    QFETCH(int, tonality);
    TNotationBarChord symbol;
    symbol.figureKeySig = sig;
    symbol.figureKeyMinor = minor;
    const TKey key = chordSymbolKey(&symbol);
    QCOMPARE(key.keySignature.accidentals, accidentals);
    QCOMPARE(key.keySignature.sharps, sharps);
    QCOMPARE(int(key.keyTonality), tonality);
}

// The symbol text splits a label with bars: the numeral, then the first figure row, then the
// second. An applied chord adds " / " and its target at the end.
void tst_ChordQueries::labels_data()
{
    QTest::addColumn<int>("chordNum");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<QString>("numeral");
    QTest::addColumn<QString>("figure");
    QTest::addColumn<QString>("applied");
    QTest::addColumn<QString>("quality");
    QTest::addColumn<bool>("bracketed");
    QTest::addColumn<QString>("symbolText");

    QTest::newRow("I") << 1 << 1 << "I" << "" << "" << "" << false << "I";
    QTest::newRow("I6") << 2 << 1 << "I" << "6" << "" << "" << false << "I|6";
    QTest::newRow("V7") << 30 << 1 << "V" << "7" << "" << "" << false << "V|7";
    QTest::newRow("V65: both figure rows") << 31 << 1 << "V" << "65" << "" << "" << false << "V|6|5";
    QTest::newRow("i6 in minor") << 2 << 2 << "i" << "6" << "" << "" << false << "i|6";
    // The numeral keeps the quality sign, but the symbol text moves it behind the bar, in front of
    // the first figure if there is one: "vii|o", then "vii|o6" for the inversion.
    QTest::newRow("viio: sign alone") << 19 << 1 << "viio" << "" << "" << "o" << false << "vii|o";
    QTest::newRow("viio6") << 20 << 1 << "viio" << "6" << "" << "o" << false << "vii|o6";
    QTest::newRow("viiø42") << 37 << 1 << "viiø" << "42" << "" << "ø" << false << "vii|ø4|2";
    QTest::newRow("V/V") << 501 << 1 << "V" << "" << "V" << "" << false << "V / V";
    QTest::newRow("V7/V") << 618 << 1 << "V" << "7" << "V" << "" << false << "V|7 / V";
    QTest::newRow("viio7/V") << 624 << 1 << "viio" << "7" << "V" << "o" << false << "vii|o7 / V";
    // Without a text in the record the label shows the record number in square brackets and sets
    // isBracketed.
    QTest::newRow("a record without text") << 57 << 1 << "[57]" << "" << "" << "" << true << "[57]";
}

void tst_ChordQueries::labels()
{
    QFETCH(int, chordNum);
    QFETCH(int, tonality);
    QFETCH(QString, numeral);
    QFETCH(QString, figure);
    QFETCH(QString, applied);
    QFETCH(QString, quality);
    QFETCH(bool, bracketed);
    QFETCH(QString, symbolText);
    const THar_DBChord *chord = chordByNumber(chordNum);
    // A record number absent from the data fails here, before the label comparisons.
    QVERIFY(chord);
    const ChordLabel label(chord, tonality);
    QCOMPARE(label.numeral, numeral);
    QCOMPARE(label.figure, figure);
    QCOMPARE(label.appliedText, applied);
    QCOMPARE(label.qualitySign, quality);
    QCOMPARE(label.isBracketed, bracketed);
    QCOMPARE(label.symbolText, symbolText);
    // The label's members come from the effective chord, so V7/V lists the degrees of V7.
    QCOMPARE(label.baseChord, effectiveChord(chord));
    QCOMPARE(label.memberDegrees, chordMemberDegrees(effectiveChord(chord)));
}

QTEST_MAIN(tst_ChordQueries)
#include "tst_chord_queries.moc"
