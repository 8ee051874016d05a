/*
 * Checks how a note's place in a counterpoint score is worked out, along with the key degrees,
 * mode finals and interval labels that go with it. Scores are built from short texts by
 * exerciseSet and then addressed through Position, whose arguments are score, part, measure,
 * voice, event and note, counted from 0. Results meant for readers, such as beats and bar numbers,
 * count from 1 instead. The degree and label tests need no score and work from a TKey or a
 * NoteAnalysis filled in by hand. Qt Test runs initTestCase first, so the time signatures are
 * loaded before a score is built.
 */
#include "counterpoint_scores.h"
#include "packaged_time_signatures.h"

#include "content/counterpoint/analysis/note_analysis.h"
#include "content/counterpoint/analysis/position.h"
#include "content/counterpoint/analysis/position_helpers.h"
#include "content/counterpoint/marks/counterpoint_bar_beat.h"
#include "content/music/tonality.h"

#include <QtTest/QTest>

using namespace TCounterpoint;
using namespace CounterpointFixture;

namespace {

// The last character is the octave and all before it the note name, so "F#5" splits into "F#" and
// 5. Octaves are therefore limited to one digit.
TPitch pitch(const char *text)
{
    const QString name = QString::fromLatin1(text);
    TNoteName noteName = TNoteNameNS::nnNone;
    noteNameFromText(name.chopped(1), noteName);
    return TPitch(noteName, name.right(1).toInt());
}

// Takes a bare name without an octave; pitch() would cut off its last character.
TNoteName noteName(const char *text)
{
    TNoteName name = TNoteNameNS::nnNone;
    noteNameFromText(QString::fromLatin1(text), name);
    return name;
}

// The beats of the counterpoint events of one bar.
QList<int> beatsOfBar(TNotationScore &score, int part, int measure)
{
    QList<int> beats;
    // Rests count as events too, so "r:2 A5:2" gives two entries.
    const int count = score.Part(part)->MeasureAt(measure)->VoiceAt(0)->Count();
    for (int e = 0; e < count; ++e)
        beats.append(Position(&score, part, measure, 0, e, 0).beat());
    return beats;
}

} // namespace

class tst_CounterpointPosition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void beats_data();
    void beats();
    void barRoles_data();
    void barRoles();
    void noteValuesAndTies();
    void degrees_data();
    void degrees();
    void modes();
    void intervalSizes();
    void labelTexts_data();
    void labelTexts();

private:
    // Held as a member, so the loaded data lives as long as the test object and not just through
    // initTestCase.
    TPackagedTimeSignatures mMetres;
};

void tst_CounterpointPosition::initTestCase()
{
    // load() reports failure through its text, and an empty text means success. A failure here
    // makes Qt Test skip the test functions, so they don't run without their metres.
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CounterpointPosition::beats_data()
{
    QTest::addColumn<int>("meter");
    QTest::addColumn<QString>("bar");
    QTest::addColumn<QList<int>>("beats");

    // In 2/2 every quarter has a beat of its own: the second quarter is not a downbeat.
    QTest::newRow("2/2 quarters") << int(TTimeSigNS::ts22) << "G5:4 A5:4 B5:4 C6:4" << QList<int>{1, 2, 3, 4};
    // Beats follow the time at which an event starts, not its index: the second half note starts
    // after two quarters, hence 3 and not 2.
    QTest::newRow("2/2 halves keep 1 and 3") << int(TTimeSigNS::ts22) << "G5:2 A5:2" << QList<int>{1, 3};
    QTest::newRow("2/2 half rest then half") << int(TTimeSigNS::ts22) << "r:2 A5:2" << QList<int>{1, 3};
    // The quarter fills beat 1, both eighths start within the second quarter, and the half starts
    // on the third: 1, 2, 2, 3.
    QTest::newRow("2/2 eighths share their quarter") << int(TTimeSigNS::ts22) << "G5:4 A5:8 B5:8 C6:2"
                                                     << QList<int>{1, 2, 2, 3};
    QTest::newRow("4/4 quarters") << int(TTimeSigNS::ts44) << "G5:4 A5:4 B5:4 C6:4" << QList<int>{1, 2, 3, 4};
    QTest::newRow("4/4 halves") << int(TTimeSigNS::ts44) << "G5:2 A5:2" << QList<int>{1, 3};
    QTest::newRow("4/4 eighths share their beat") << int(TTimeSigNS::ts44) << "G5:4 A5:8 B5:8 C6:2"
                                                  << QList<int>{1, 2, 2, 3};
}

void tst_CounterpointPosition::beats()
{
    QFETCH(int, meter);
    QFETCH(QString, bar);
    QFETCH(QList<int>, beats);
    TNotationScore score;
    // The bar under test is entered twice and read at measure 1. Beats must restart at the
    // barline; a count running on from the start of the score would give 5 for its first event.
    exerciseSet(score, QStringLiteral("C5 D5 C5"), {bar, bar, QStringLiteral("C6:1")}, true, meter);
    QCOMPARE(beatsOfBar(score, 0, 1), beats);
    // The same once laid out.
    layOut(score);
    QCOMPARE(beatsOfBar(score, 0, 1), beats);
    // Event 1 of measure 1 must report bar 2, since BarBeat counts bars from 1. The data rows need
    // at least two events for this check.
    const Position second(&score, 0, 1, 0, 1, 0);
    QCOMPARE(second.barBeat(), (BarBeat{2, beats.at(1)}));
}

// A bar has exactly one role, even where several would fit. Last wins over first in a single bar,
// and penultimate wins over first in two bars and over middle in three.
void tst_CounterpointPosition::barRoles_data()
{
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("measure");
    QTest::addColumn<QList<bool>>("roles"); // first, middle, penultimate, last

    QTest::newRow("one bar") << 1 << 0 << QList<bool>{false, false, false, true};
    QTest::newRow("two bars, first") << 2 << 0 << QList<bool>{false, false, true, false};
    QTest::newRow("two bars, second") << 2 << 1 << QList<bool>{false, false, false, true};
    QTest::newRow("three bars, first") << 3 << 0 << QList<bool>{true, false, false, false};
    QTest::newRow("three bars, middle") << 3 << 1 << QList<bool>{false, false, true, false};
    // Of measures 0 to 3, measure 2 is the penultimate, which leaves measure 1 as a true middle
    // bar.
    QTest::newRow("four bars, second") << 4 << 1 << QList<bool>{false, true, false, false};
}

void tst_CounterpointPosition::barRoles()
{
    QFETCH(int, bars);
    QFETCH(int, measure);
    QFETCH(QList<bool>, roles);
    TNotationScore score;
    // Repeats "C5" once per bar, so 3 gives "C5 C5 C5" and a score of three bars. The counterpoint
    // list can stay empty because the roles depend on the bar's place.
    exerciseSet(score, QStringList(bars, QStringLiteral("C5")).join(QLatin1Char(' ')), {}, true);
    const Position at(&score, 0, measure, 0, 0, 0);
    QCOMPARE((QList<bool>{at.inFirstBar(), at.inMiddleBar(), at.inPenultimateBar(), at.inLastBar()}), roles);
    QCOMPARE(at.barNumber(), measure + 1);
}

void tst_CounterpointPosition::noteValuesAndTies()
{
    TNotationScore score;
    // A "~" ties a note to the next one. G5 is held over the first barline at the same pitch,
    // while E5 is tied to D5, a different pitch, to give a tie that leads nowhere.
    exerciseSet(score, QStringLiteral("C5 D5 C5"), {QStringLiteral("r:2 G5:2~"), QStringLiteral("G5:2 F5:2"),
                                                    QStringLiteral("E5:2~ D5:2")},
                true);
    const Position rest(&score, 0, 0, 0, 0, 0);
    const Position tied(&score, 0, 0, 0, 1, 0);
    const Position continued(&score, 0, 1, 0, 0, 0);
    const Position plain(&score, 0, 1, 0, 1, 0);
    const Position unresolved(&score, 0, 2, 0, 0, 0);
    const Position afterUnresolved(&score, 0, 2, 0, 1, 0);
    QVERIFY(rest.isHalfRest() && rest.isRest() && !rest.isNote() && !rest.isPlainHalfNote());
    QVERIFY(tied.isHalfNote() && tied.isTiedToNext() && !tied.isPlainHalfNote());
    // Both ends of a tie fail the plain test: the note that starts it above, and the note that
    // receives it here.
    QVERIFY(continued.isTiedFromPrevious() && !continued.isTiedToNext() && !continued.isPlainHalfNote());
    QVERIFY(plain.isPlainHalfNote() && !plain.isTiedFromPrevious());
    // A tie to another pitch carries nothing on.
    QVERIFY(unresolved.isTiedToNext() && !afterUnresolved.isTiedFromPrevious());
    QVERIFY(!unresolved.isPlainWholeNote() && !unresolved.isWholeNote());
    QCOMPARE(continued.pitch(), pitch("G5"));
    QCOMPARE(pitchAt(&score, plain.indexes), pitch("F5"));
    QVERIFY(rest.pitch().isNone());
    // The second Position has no score, so equality must come from the indexes alone.
    QVERIFY(Position::sameNote(tied, Position(nullptr, 0, 0, 0, 1, 0)));
    QVERIFY(!Position::sameNote(tied, rest));
    // Out of range: null symbols, nothing answers true.
    const Position missing(&score, 0, 0, 0, 5, 0);
    QVERIFY(!missing.refs.event);
    QVERIFY(!missing.isNote() && !missing.isRest() && missing.pitch().isNone());
}

// The columns use two yardsticks. The accidental is measured against the scale of the mode, while
// raised and altered are measured against the key signature, here without sharps or flats.
void tst_CounterpointPosition::degrees_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("accidentals");
    QTest::addColumn<bool>("sharps");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("accidental");
    QTest::addColumn<bool>("raised");
    QTest::addColumn<bool>("altered");

    // G# is the seventh of harmonic minor itself, so its accidental is 0, yet it counts as raised
    // and altered because the signature has G.
    QTest::newRow("A minor G#") << int(TTonalityNS::tonHarmonicMinor) << 0 << true << "G#" << 7 << 0 << true << true;
    // The reverse case: G lies a semitone below the scale's G#, giving -1, but agrees with the
    // signature and so is not altered.
    QTest::newRow("A minor G") << int(TTonalityNS::tonHarmonicMinor) << 0 << true << "G" << 7 << -1 << false << false;
    QTest::newRow("A minor F#") << int(TTonalityNS::tonHarmonicMinor) << 0 << true << "F#" << 6 << 1 << true << true;
    QTest::newRow("C major F#") << int(TTonalityNS::tonMajor) << 0 << true << "F#" << 4 << 1 << true << true;
    QTest::newRow("C major Bb") << int(TTonalityNS::tonMajor) << 0 << true << "Bb" << 7 << -1 << false << true;
    QTest::newRow("C major E") << int(TTonalityNS::tonMajor) << 0 << true << "E" << 3 << 0 << false << false;
    // The mode keeps the signature of C but counts from D, so B is degree 6, where C major would
    // make it 7.
    QTest::newRow("Dorian on C: B from D") << int(TTonalityNS::tonDorian) << 0 << true << "B" << 6 << 0 << false
                                           << false;
    QTest::newRow("Dorian on C: Bb") << int(TTonalityNS::tonDorian) << 0 << true << "Bb" << 6 << -1 << false << true;
    QTest::newRow("Dorian on C: D is the final") << int(TTonalityNS::tonDorian) << 0 << true << "D" << 1 << 0 << false
                                                 << false;
}

void tst_CounterpointPosition::degrees()
{
    QFETCH(int, tonality);
    QFETCH(int, accidentals);
    QFETCH(bool, sharps);
    QFETCH(QString, note);
    const TKey key(TTonality(tonality), accidentals, sharps);
    const TScaDeg degree = modalDegree(key, noteName(qPrintable(note)));
    // QTEST fetches the expected value from the named column itself, which is why these four
    // columns have no QFETCH.
    QTEST(degree.scaleDegree, "degree");
    QTEST(degree.accidental, "accidental");
    QTEST(isRaisedDegree(key, degree), "raised");
    QTEST(isAlteredDegree(key, degree), "altered");
}

void tst_CounterpointPosition::modes()
{
    const TKey dorian(TTonalityNS::tonDorian, 0, true);
    QVERIFY(isDorian(dorian) && !isMinor(dorian) && !isPhrygian(dorian));
    QCOMPARE(modeFinal(dorian), noteName("D"));
    // Just the ending is compared, so the wording before it may change without breaking the test.
    QVERIFY2(keyDescription(dorian).endsWith(QStringLiteral(" First degree: D")), qPrintable(keyDescription(dorian)));
    const TKey minor(TTonalityNS::tonHarmonicMinor, 0, true);
    QVERIFY(isMinor(minor));
    QCOMPARE(modeFinal(minor), noteName("A"));
    // With an empty signature the final is the white key on which the mode starts: B for Locrian,
    // G for Mixolydian.
    QCOMPARE(modeFinal(TKey(TTonalityNS::tonLocrian, 0, true)), noteName("B"));
    QCOMPARE(modeFinal(TKey(TTonalityNS::tonMixolydian, 0, true)), noteName("G"));
}

// Steps are one less than the interval's number, so "3rd" is 2 and 3 steps is "4th". Sizes outside
// the supported set give -1 in one direction and "unknown" in the other, so callers have to expect
// both.
void tst_CounterpointPosition::intervalSizes()
{
    QCOMPARE(intervalSizeSteps(QStringLiteral("3rd")), 2);
    QCOMPARE(intervalSizeSteps(QStringLiteral("5th")), -1);
    QCOMPARE(intervalSizeKey(3), QStringLiteral("4th"));
    QCOMPARE(intervalSizeKey(0), QStringLiteral("unknown"));
}

void tst_CounterpointPosition::labelTexts_data()
{
    QTest::addColumn<QString>("cantus");
    QTest::addColumn<QString>("counterpoint");
    QTest::addColumn<QString>("text");

    QTest::newRow("major third") << "C5" << "E5" << "3";
    QTest::newRow("tenth") << "C5" << "E6" << "10";
    QTest::newRow("augmented fourth") << "F5" << "B5" << "A4";
    QTest::newRow("diminished fifth") << "B4" << "F5" << "d5";
    // A compound fifth shows its simple size first and the full one in brackets: C5 to G6 is an
    // octave plus a fifth, 5 + 7 = 12. The tenth above is written as 10 alone.
    QTest::newRow("perfect twelfth") << "C5" << "G6" << "5 (12)";
    QTest::newRow("augmented eleventh") << "C4" << "F#5" << "A4 (11)";
    QTest::newRow("diminished twelfth") << "C4" << "Gb5" << "d5 (12)";
    // The label carries no direction, so a third below reads the same as a third above.
    QTest::newRow("counterpoint below") << "E5" << "C5" << "3";
}

void tst_CounterpointPosition::labelTexts()
{
    QFETCH(QString, cantus);
    QFETCH(QString, counterpoint);
    NoteAnalysis note;
    note.cfPitch = pitch(qPrintable(cantus));
    note.cpPitch = pitch(qPrintable(counterpoint));
    note.vertical = PitchInterval(note.cfPitch, note.cpPitch);
    QTEST(note.intervalLabelText(), "text");
    // The pitches and the interval are still set, so the empty label must come from the rest flag.
    note.isRest = true;
    QVERIFY(note.intervalLabelText().isEmpty());
}

QTEST_MAIN(tst_CounterpointPosition)
#include "tst_counterpoint_position.moc"
