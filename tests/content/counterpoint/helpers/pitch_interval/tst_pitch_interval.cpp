/*
 * Checks how a PitchInterval is built from two pitches, how a very wide one is reduced, what an
 * empty one holds, and the interval sets, motion tests and texts that go with it. Qt Test runs
 * build() and motion() once per row of their _data slots, while the other slots hold their cases
 * inline. Directions travel through the tables as plain ints: 0 for rising, 1 for falling, 2 for
 * no move. The slots share no state, so their order does not matter.
 */
#include "content/counterpoint/helpers/interval_spec.h"
#include "content/counterpoint/helpers/pitch_interval.h"
#include "content/music/interval.h"

#include <QtCore/QMetaEnum>
#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace TIntervalNameNS;
using namespace TNoteNameNS;

namespace {

// Octave 5 holds middle C, so C4 in the usual naming is TPitch(nnC, 5).
TPitch p(TNoteName name, int usualOctave)
{
    return TPitch(name, usualOctave + 1);
}

// Folds three flags into one word for the cls column. The first flag found set wins, so two flags
// set at once would show only as the earlier word. "neither" is a real outcome: an augmented fifth
// sets none of them.
QString classOf(const PitchInterval &i)
{
    if (i.isPerfectConsonance)
        return QStringLiteral("perfect");
    if (i.isImperfectConsonance)
        return QStringLiteral("imperfect");
    if (i.isDissonance)
        return QStringLiteral("dissonance");
    return QStringLiteral("neither");
}

} // namespace

class tst_PitchInterval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void build_data();
    void build();
    void widerThanTwoOctaves();
    void emptyAndRest();
    void intervalSets();
    void motion_data();
    void motion();
    void texts();
};

void tst_PitchInterval::build_data()
{
    // build() fetches these columns by name, while a row streams its values in column order, so a
    // new column needs a value at the same place in each row.
    QTest::addColumn<TPitch>("first");
    QTest::addColumn<TPitch>("second");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("interval");
    QTest::addColumn<QString>("cls");
    QTest::addColumn<bool>("isStep");
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("displayNumber");
    QTest::addColumn<int>("spanSemitones");

    QTest::newRow("unison") << p(nnC, 4) << p(nnC, 4) << 2 << int(intUnison) << "perfect" << true << 1 << 1 << 0;
    // C to C-sharp keeps its letter, so the number stays 1 and it counts as a step, yet the pitch
    // rises: direction 0 and one semitone.
    QTest::newRow("chromatic unison") << p(nnC, 4) << p(nnCsh, 4) << 0 << int(intAug1) << "neither" << true << 1 << 1 << 1;
    QTest::newRow("second down") << p(nnD, 4) << p(nnC, 4) << 1 << int(intMaj2) << "dissonance" << true << 2 << 2 << 2;
    QTest::newRow("fourth") << p(nnC, 4) << p(nnF, 4) << 0 << int(intPer4) << "dissonance" << false << 4 << 4 << 5;
    QTest::newRow("augmented fourth") << p(nnC, 4) << p(nnFsh, 4) << 0 << int(intAug4) << "dissonance" << false << 4 << 4 << 6;
    QTest::newRow("diminished fifth") << p(nnE, 4) << p(nnBfl, 4) << 0 << int(intDim5) << "dissonance" << false << 5 << 5 << 6;
    QTest::newRow("augmented fifth") << p(nnC, 4) << p(nnGsh, 4) << 0 << int(intAug5) << "neither" << false << 5 << 5 << 8;
    QTest::newRow("minor sixth") << p(nnE, 4) << p(nnC, 5) << 0 << int(intMin6) << "imperfect" << false << 6 << 6 << 8;
    // Counted by letters this is 12, but it is displayed as 12 - 7 = 5, and that difference makes
    // it compound in build(). Its width is an octave and a fifth, 12 + 7 = 19 semitones.
    QTest::newRow("twelfth") << p(nnC, 4) << p(nnG, 5) << 0 << int(intPer12) << "perfect" << false << 12 << 5 << 19;
    QTest::newRow("twelfth down") << p(nnG, 5) << p(nnC, 4) << 1 << int(intPer12) << "perfect" << false << 12 << 5 << 19;
    QTest::newRow("eleventh") << p(nnC, 4) << p(nnF, 5) << 0 << int(intPer11) << "dissonance" << false << 11 << 4 << 17;
    // A tenth keeps its own number for display, so it counts as simple although it is wider than
    // an octave.
    QTest::newRow("tenth") << p(nnC, 4) << p(nnE, 5) << 0 << int(intMaj10) << "imperfect" << false << 10 << 10 << 16;
    // The widest row: 14 letter steps, which is not yet beyond two octaves. It is displayed as 8,
    // not as 1.
    QTest::newRow("fifteenth") << p(nnC, 4) << p(nnC, 6) << 0 << int(intPer15) << "perfect" << false << 15 << 8 << 24;
    // By spelling, not by sound: B-sharp 3 lies below C 4 although both are MIDI 60.
    QTest::newRow("B-sharp below C") << p(nnBsh, 3) << p(nnC, 4) << 0 << int(intDim2) << "neither" << true << 2 << 2 << 0;
    // Both notes are MIDI 59, but C-flat has the higher letter, so the move to B falls by a
    // diminished second that is 0 semitones wide.
    QTest::newRow("C-flat above B") << p(nnCfl, 4) << p(nnB, 3) << 1 << int(intDim2) << "neither" << true << 2 << 2 << 0;
}

void tst_PitchInterval::build()
{
    QFETCH(TPitch, first);
    QFETCH(TPitch, second);
    QFETCH(int, direction);
    QFETCH(int, interval);
    QFETCH(QString, cls);
    QFETCH(bool, isStep);
    QFETCH(int, number);
    QFETCH(int, displayNumber);
    QFETCH(int, spanSemitones);

    const PitchInterval i(first, second);
    QCOMPARE(i.firstPitch, first);
    QCOMPARE(i.secondPitch, second);
    // pitchPair keeps the order of the arguments whatever its field names suggest, whereas span is
    // sorted. For D4 to C4, pitchPair.low is D4 and span.low is C4.
    QCOMPARE(i.pitchPair.low, first);
    QCOMPARE(i.pitchPair.high, second);
    QCOMPARE(i.firstMidi, first.midiNote());
    QCOMPARE(i.secondMidi, second.midiNote());
    QCOMPARE(i.direction, direction);
    // A unison is Stationary, which is not Descending, so it counts as first-is-lower and
    // lowerPitch is then the first pitch.
    QCOMPARE(i.firstIsLower, direction != Descending);
    QCOMPARE(i.lowerPitch, direction == Descending ? second : first);
    QCOMPARE(i.upperPitch, direction == Descending ? first : second);
    QCOMPARE(i.span.low, i.lowerPitch);
    QCOMPARE(i.span.high, i.upperPitch);
    // No row is wider than two octaves, so nothing is reduced here; widerThanTwoOctaves() covers
    // the other case.
    QCOMPARE(i.reducedUpperPitch, i.upperPitch);
    QCOMPARE(int(i.interval), interval);
    QCOMPARE(classOf(i), cls);
    QCOMPARE(i.isConsonance, cls == u"perfect" || cls == u"imperfect");
    QCOMPARE(i.isStep, isStep);
    QCOMPARE(i.isLeap, !isStep);
    QCOMPARE(i.steps, number - 1);
    QCOMPARE(i.number, number);
    QCOMPARE(i.displayNumber, displayNumber);
    QCOMPARE(i.isCompound, number != displayNumber);
    QCOMPARE(i.isSimple, number == displayNumber);
    QCOMPARE(i.letterSteps, number - 1);
    QCOMPARE(i.reducedLetterSteps, number - 1);
    QVERIFY(!i.beyondTwoOctaves);
    // This width is written by hand in the row, while semitones is checked against the lookup for
    // the interval name.
    QCOMPARE(i.spanSemitones, spanSemitones);
    QCOMPARE(i.semitones, intervalSemitones(interval));
    QCOMPARE(i.qualityOffset, intervalQualityOffset(interval));
    QCOMPARE(i.isAugmented, i.qualityOffset > 0);
    QCOMPARE(i.isDiminished, i.qualityOffset < 0);
}

void tst_PitchInterval::widerThanTwoOctaves()
{
    // A seventeenth is classified and numbered as a tenth; only the true width is kept apart.
    const PitchInterval seventeenth(p(nnC, 3), p(nnE, 5));
    // Two octaves of 7 letters plus 2 make 16. Taking off one octave leaves 9, a tenth, with E4 as
    // its upper note.
    QCOMPARE(seventeenth.letterSteps, 16);
    QVERIFY(seventeenth.beyondTwoOctaves);
    QCOMPARE(seventeenth.reducedUpperPitch, p(nnE, 4));
    QCOMPARE(seventeenth.upperPitch, p(nnE, 5));
    QCOMPARE(seventeenth.reducedLetterSteps, 9);
    QCOMPARE(seventeenth.interval, intMaj10);
    QVERIFY(seventeenth.isConsonance);
    QCOMPARE(seventeenth.number, 10);
    QCOMPARE(seventeenth.displayNumber, 10);
    QVERIFY(!seventeenth.isCompound);
    // The true width is 2 * 12 + 4 = 28, where the tenth it is classified as has only 16.
    QCOMPARE(seventeenth.spanSemitones, 28);

    // Three octaves and a fifth, descending: reduced to a twelfth.
    const PitchInterval wide(p(nnG, 6), p(nnC, 3));
    QCOMPARE(wide.direction, int(Descending));
    // Three octaves and a fifth are 3 * 7 + 4 = 25 letter steps. Taking off two octaves leaves 11,
    // a twelfth, and brings G6 down to G4. The upper pitch is the one moved, though here it is the
    // first argument.
    QCOMPARE(wide.reducedUpperPitch, p(nnG, 4));
    QCOMPARE(wide.interval, intPer12);
    QCOMPARE(wide.displayNumber, 5);
    QCOMPARE(wide.letterSteps, 25);
}

void tst_PitchInterval::emptyAndRest()
{
    const PitchInterval empty;
    QCOMPARE(empty.firstPitch.noteName, nnNone);
    QCOMPARE(empty.secondPitch.noteName, nnNone);
    QCOMPARE(empty.reducedUpperPitch.noteName, nnNone);
    QCOMPARE(empty.firstPitch.octave, 0);
    // An absent count is -1 because 0 is a real value: a unison has 0 steps and 0 semitones.
    for (const int count : {empty.firstMidi, empty.secondMidi, empty.letterSteps, empty.reducedLetterSteps,
                            empty.steps, empty.spanSemitones, empty.semitones, empty.number, empty.displayNumber})
        QCOMPARE(count, -1);
    // Follows from the Stationary direction, so a true firstIsLower does not show that there are
    // pitches to compare.
    QVERIFY(empty.firstIsLower);
    QCOMPARE(empty.qualityOffset, 0);
    // No interval set holds it and no motion test counts it.
    QCOMPARE(empty.interval, intNone);
    QCOMPARE(empty.direction, int(Stationary));
    // isSimple is false although number and displayNumber are equal at -1, and isStep and isLeap
    // are both false, so the rules checked in build() hold only when both pitches are present.
    for (const bool flag : {empty.beyondTwoOctaves, empty.isPerfectConsonance, empty.isImperfectConsonance,
                            empty.isConsonance, empty.isDissonance, empty.isLeap, empty.isStep,
                            empty.isDiminished, empty.isAugmented, empty.isCompound, empty.isSimple})
        QVERIFY(!flag);

    // A rest on either side leaves the interval empty, so it never matches or moves.
    for (const PitchInterval &rest : {PitchInterval(TPitch(), p(nnC, 4)), PitchInterval(p(nnC, 4), TPitch())}) {
        QCOMPARE(rest.interval, intNone);
        QCOMPARE(rest.direction, int(Stationary));
        QCOMPARE(rest.number, -1);
        QVERIFY(!rest.isStep);
        QVERIFY(!rest.isConsonance && !rest.isDissonance);
    }
}

void tst_PitchInterval::intervalSets()
{
    // The loop below compares the sets with one another, so an interval dropped from both
    // consonances() and perfectConsonances() would pass it. These sizes catch that.
    QCOMPARE(consonances().size(), 13);
    QCOMPARE(dissonances().size(), 14);
    QCOMPARE(perfectConsonances().size(), 5);
    QCOMPARE(imperfectConsonances().size(), 8);

    // Walking the enum through its meta-object brings a newly added interval under these checks
    // without a change here. The key names the failing interval in the QVERIFY2 messages.
    const QMetaEnum names = QMetaEnum::fromType<TIntervalName>();
    for (int k = 0; k < names.keyCount(); ++k) {
        const auto interval = TIntervalName(names.value(k));
        const QByteArray key = names.key(k);
        const bool consonant = consonances().contains(interval);
        const bool dissonant = dissonances().contains(interval);
        QVERIFY2(!(consonant && dissonant), key);
        QCOMPARE(consonant, perfectConsonances().contains(interval) || imperfectConsonances().contains(interval));
        QVERIFY2(!(perfectConsonances().contains(interval) && imperfectConsonances().contains(interval)), key);
        // Augmented and diminished spellings are neither, except the tritone spellings.
        const bool tritone = interval == intAug4 || interval == intDim5 || interval == intAug11 || interval == intDim12;
        if (intervalQualityOffset(interval) != 0 && !tritone)
            QVERIFY2(!consonant && !dissonant, key);
        if (tritone)
            QVERIFY2(dissonant, key);
    }
    QVERIFY(!consonances().contains(intNone) && !dissonances().contains(intNone));
    // The loop alone would also accept the fourth and eleventh as neither, so their class is fixed
    // here. With the four tritone spellings they make six of the fourteen dissonances.
    QVERIFY(dissonances().contains(intPer4) && dissonances().contains(intPer11));
}

void tst_PitchInterval::motion_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<bool>("contrary");
    QTest::addColumn<bool>("similar");

    QTest::newRow("up, down") << 0 << 1 << true << false;
    QTest::newRow("down, up") << 1 << 0 << true << false;
    QTest::newRow("up, up") << 0 << 0 << false << true;
    QTest::newRow("down, down") << 1 << 1 << false << true;
    QTest::newRow("oblique") << 0 << 2 << false << false;
    // Equal directions are not enough for similar motion: two held voices both give 2 and match
    // neither test. An empty interval reports that same direction.
    QTest::newRow("held, held") << 2 << 2 << false << false;
}

void tst_PitchInterval::motion()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(bool, contrary);
    QFETCH(bool, similar);
    QCOMPARE(isContraryMotion(first, second), contrary);
    QCOMPARE(isSimilarMotion(first, second), similar);
}

void tst_PitchInterval::texts()
{
    QCOMPARE(PitchInterval(p(nnE, 3), p(nnC, 4)).intervalKey(), QStringLiteral("Min6"));
    QCOMPARE(PitchInterval().intervalKey(), QStringLiteral("None"));
    // The second argument is how many leading characters are cut from each enum key: 3 turns
    // intMin3 into Min3, and 0 leaves intMaj6 whole.
    QCOMPARE(intervalNamesText({intMin3, intPer5}, 3), QStringLiteral("[Min3, Per5]"));
    QCOMPARE(intervalNamesText({intMaj6}, 0), QStringLiteral("[intMaj6]"));
    QCOMPARE(intervalNamesText({}, 3), QStringLiteral("[]"));

    IntervalSpec spec;
    spec.intervals = {intMin6};
    spec.directions = {Ascending};
    spec.allowed = true;
    QCOMPARE(spec.text(), QStringLiteral("[ascending] [Min6] allowed"));
    spec.intervals = {intMin6, intMaj6};
    spec.directions = {Ascending, Descending};
    spec.allowed = false;
    QCOMPARE(spec.text(), QStringLiteral("[ascending, descending] [Min6, Maj6] not allowed"));
}

QTEST_APPLESS_MAIN(tst_PitchInterval)
#include "tst_pitch_interval.moc"
