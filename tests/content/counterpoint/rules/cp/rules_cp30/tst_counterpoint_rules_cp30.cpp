/*
 * Runs four rule classes over short written-out exercises and compares what they report with the
 * expected bars, beats and message texts. Each data function fills rows with a counterpoint, its
 * settings and the wanted failures; the function of the same name without the suffix fetches a
 * row, lets analyse build the exercise, checks that no error came back and hands the analysis to a
 * fresh rule. The rules return a result for passing places too, so the row-driven tests count all
 * results before they filter the failures. The note lists near the top are shared, and a row that
 * needs a variation changes a copy.
 */
#include "counterpoint_rule_check.h"

#include "content/counterpoint/rules/cp/r_cp30_01.h"
#include "content/counterpoint/rules/cp/r_cp30_02.h"
#include "content/counterpoint/rules/cp/r_cp30_03.h"
#include "content/counterpoint/rules/cp/r_cp30_04.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace CounterpointRuleCheck;

// The vertical rules: spacing, the downbeat intervals with the prepared suspensions,
// voice crossing, and the beat-3 dissonances as passing or neighbour tones.
class tst_CounterpointRulesCp30 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls initTestCase before the other slots. A slot ending in _data is not a test
    // itself: it fills the table for the slot whose name it shares, so the two names have to
    // change together.
    void initTestCase();
    void spacing_data();
    void spacing();
    void downbeat_data();
    void downbeat();
    void downbeatSuspensionMark();
    void voiceCrossing_data();
    void voiceCrossing();
    void weakBeat_data();
    void weakBeat();

private:
    // Filled once by initTestCase and alive as long as the test object; the test functions do not
    // touch it directly.
    TPackagedTimeSignatures mReference;
};

namespace {
// Set against each other, these two lists give a 5th, three 3rds, a 6th and an octave. All are
// consonant, within a 12th and uncrossed, so when a row changes one bar, the failure comes from
// that bar.
const QString cf6 = QStringLiteral("C5 D5 F5 E5 D5 C5");
const QStringList firstAbove = {"G5:1", "F5:1", "A5:1", "G5:1", "B5:1", "C6:1"};
// The dorian cantus firmus of the old counterpoint treatises, and a fourth-species answer
// above it: 7-6 suspensions where it descends, consonant syncopations where it rises.
const QString cfDorian = QStringLiteral("D5 F5 E5 D5 G5 F5 A5 G5 F5 E5 D5");
// One string per bar: the figure after the colon is the note value (1 whole, 2 half, 4 quarter), r
// is a rest and the tilde holds a note into the next bar. From bar 2 on the downbeat intervals are
// 3, 7, 7, 3, 6, 3, 7, 7, 7, 8, which puts the 7ths in bars 3, 4, 8, 9 and 10.
const QStringList fourthDorian = {"r:2 A5:2~", "A5:2 D6:2~", "D6:2 C6:2~", "C6:2 B5:2~", "B5:2 D6:2~", "D6:2 C6:2~",
                                  "C6:2 F6:2~", "F6:2 E6:2~", "E6:2 D6:2~", "D6:2 C#6:2", "D6:1"};
const TKey dDorian(TTonalityNS::tonDorian, 0, false);
// A 4-3 whose suspended note is the 7th degree of C major (bar 4), between 7-6 suspensions.
const QString cfRising = QStringLiteral("C5 D5 E5 F5 E5 D5 C5");
// The downbeats from bar 2 on are 7, 5, augmented 4, 3, 7 and 8. The 4th is B5 held over F5 in bar
// 4; it falls to A5, a 3rd.
const QStringList fourthLeadingNote = {"r:2 C6:2~", "C6:2 B5:2~", "B5:2 B5:2~", "B5:2 A5:2", "G5:2 C6:2~",
                                       "C6:2 B5:2", "C6:1"};
// The one dissonance on a beat 3 is B5 over F5 in bar 3, entered by step from A5 and left by step
// to C6. The beat-3 notes of bars 1, 2, 4 and 5 form a 5th, a 5th, a 3rd and a 6th.
const QStringList secondAbove = {"r:2 G5:2", "F5:2 A5:2", "A5:2 B5:2", "C6:2 G5:2", "F5:2 B5:2", "C6:1"};

// The list comes in by value, so the shared constant passed by a row stays as it is.
QStringList octaveUp(QStringList bars)
{
    for (QString &bar : bars) {
        // The 6s have to be raised first: in the other order B5 would become B6 and then B7. The
        // colon in the pattern ties the match to the octave digit and leaves the note values
        // alone.
        bar.replace(QLatin1String("6:"), QLatin1String("7:"));
        bar.replace(QLatin1String("5:"), QLatin1String("6:"));
    }
    return bars;
}
}

void tst_CounterpointRulesCp30::initTestCase()
{
    const QString error = loadReferenceData(mReference);
    // QtTest skips the test functions when a check in initTestCase fails, so a load error is
    // reported once here and not again in each row.
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CounterpointRulesCp30::spacing_data()
{
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QStringList>("failures");

    // The changed bars give A6 over D5, a 12th; D7 over F5, a 13th; and G7 over E5, a 17th. The
    // last must be reported as 17 and not as the 3rd it reduces to.
    QStringList twelfth = firstAbove;
    twelfth[1] = "A6:1";
    QStringList thirteenth = firstAbove;
    thirteenth[2] = "D7:1";
    QStringList seventeenth = firstAbove;
    seventeenth[3] = "G7:1";
    QTest::newRow("within a 12th") << firstAbove << true << QStringList{};
    QTest::newRow("a 12th passes") << twelfth << true << QStringList{};
    QTest::newRow("a 13th fails") << thirteenth << true
                                  << QStringList{"CP30.01, Bar: 3, Beat: 1, fail, Max allowed interval: 12, Actual interval: 13"};
    QTest::newRow("a 17th counts unreduced")
        << seventeenth << true << QStringList{"CP30.01, Bar: 4, Beat: 1, fail, Max allowed interval: 12, Actual interval: 17"};
    // F3 under D5 is an octave up to F4 plus a 6th, which makes a 13th. The 10ths in bars 2 to 4
    // stay inside the limit.
    QTest::newRow("below, measured from the lower pitch")
        << QStringList{"C4:1", "B3:1", "D4:1", "C4:1", "F3:1", "C4:1"} << false
        << QStringList{"CP30.01, Bar: 5, Beat: 1, fail, Max allowed interval: 12, Actual interval: 13"};
}

void tst_CounterpointRulesCp30::spacing()
{
    QFETCH(QStringList, counterpoint);
    QFETCH(bool, upper);
    QFETCH(QStringList, failures);

    const Checked checked = analyse(cf6, counterpoint, upper, "first");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const QList<RuleResult> results = R_CP30_01().check(*checked.analysis);
    // One result per counterpoint note, passed or failed. Without this count a rule that judged
    // nothing would satisfy the rows that expect no failure.
    QCOMPARE(results.size(), checked.analysis->notes.size());
    QStringList got;
    for (const RuleResult &result : failed(results)) {
        got.append(result.message());
        QCOMPARE(result.errorPenalty, 1);
    }
    QCOMPARE(got, failures);
}

void tst_CounterpointRulesCp30::downbeat_data()
{
    QTest::addColumn<QString>("cantus");
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("species");
    QTest::addColumn<TKey>("key");
    QTest::addColumn<QStringList>("optionsOff");
    QTest::addColumn<QStringList>("optionsOn");
    QTest::addColumn<QStringList>("places");

    // Puts F5 over the cantus firmus' own F5 in bar 3.
    QStringList unison = firstAbove;
    unison[2] = "F5:1";
    QTest::newRow("first: consonant downbeats") << cf6 << firstAbove << true << "first" << TKey() << QStringList{}
                                                << QStringList{} << QStringList{};
    QTest::newRow("first: an interior unison fails") << cf6 << unison << true << "first" << TKey() << QStringList{}
                                                     << QStringList{} << QStringList{"3:1"};
    QTest::newRow("fourth above: 7-6 suspensions") << cfDorian << fourthDorian << true << "fourth" << dDorian
                                                   << QStringList{} << QStringList{} << QStringList{};
    // Option 2 is what admits the 7-6. Without it the five 7ths fail on beat 1, while the
    // consonant downbeats between them still pass.
    QTest::newRow("fourth above: 7-6 with option 2 off")
        << cfDorian << fourthDorian << true << "fourth" << dDorian << QStringList{"2"} << QStringList{}
        << QStringList{"3:1", "4:1", "8:1", "9:1", "10:1"};
    // Option 1 admits the 4-3, and option 1a takes that back when the suspended note is the 7th
    // degree. Both are on by default, so B5 in C major fails in bar 4.
    QTest::newRow("fourth above: 4-3 on the 7th degree fails with 1a on")
        << cfRising << fourthLeadingNote << true << "fourth" << TKey() << QStringList{} << QStringList{}
        << QStringList{"4:1"};
    QTest::newRow("fourth above: 4-3 on the 7th degree passes with 1a off")
        << cfRising << fourthLeadingNote << true << "fourth" << TKey() << QStringList{"1a"} << QStringList{}
        << QStringList{};
    // Option 1a is off as well, so the failure can come only from option 1. The 7-6 suspensions of
    // bars 2 and 6 still pass through option 2.
    QTest::newRow("fourth above: 4-3 fails with option 1 off")
        << cfRising << fourthLeadingNote << true << "fourth" << TKey() << QStringList{"1", "1a"} << QStringList{}
        << QStringList{"4:1"};
    // Raised an octave, bar 4 has B6 over F5, an 11th that resolves to a 10th on A6. It is judged
    // like the 4-3, including the test for the 7th degree.
    QTest::newRow("fourth above: 11-10 counts as 4-10")
        << cfRising << octaveUp(fourthLeadingNote) << true << "fourth" << TKey() << QStringList{} << QStringList{}
        << QStringList{"4:1"};
    QTest::newRow("fourth above: 11-10 with 1a off")
        << cfRising << octaveUp(fourthLeadingNote) << true << "fourth" << TKey() << QStringList{"1a"} << QStringList{}
        << QStringList{};
    // In bar 2, C5 under D5 is a 2nd that opens to a 3rd on B4. In bar 3, B4 under E5 is a 4th
    // that opens to a 5th on A4, which needs option 5, off by default. The unison on C5 in the
    // last bar does not fail, unlike the interior one above.
    QTest::newRow("fourth below: 2-3 passes, 4-5 fails by default")
        << cfRising << QStringList{"r:2 C5:2~", "C5:2 B4:2~", "B4:2 A4:2~", "A4:2 C5:2~", "C5:2 B4:2", "B4:2 G4:2", "C5:1"}
        << false << "fourth" << TKey() << QStringList{} << QStringList{} << QStringList{"3:1"};
    QTest::newRow("fourth below: 4-5 with option 5 on")
        << cfRising << QStringList{"r:2 C5:2~", "C5:2 B4:2~", "B4:2 A4:2~", "A4:2 C5:2~", "C5:2 B4:2", "B4:2 G4:2", "C5:1"}
        << false << "fourth" << TKey() << QStringList{} << QStringList{"5"} << QStringList{};
    // Option 5 is on so that the 4-5 of bar 3 passes; what remains is the 2-3 of bar 2, which
    // option 4 governs.
    QTest::newRow("fourth below: 2-3 with option 4 off")
        << cfRising << QStringList{"r:2 C5:2~", "C5:2 B4:2~", "B4:2 A4:2~", "A4:2 C5:2~", "C5:2 B4:2", "B4:2 G4:2", "C5:1"}
        << false << "fourth" << TKey() << QStringList{"4"} << QStringList{"5"} << QStringList{"2:1"};
    // D6 is a 6th over F5 in bar 3, is held into bar 4 as a 7th over E5 and falls to C6, a 6th.
    QTest::newRow("fifth above: a prepared 7-6 passes")
        << cf6 << QStringList{"r:2 G5:2", "F5:4 E5:4 F5:4 G5:4", "A5:2 D6:2~", "D6:2 C6:2", "B5:1", "C6:1"} << true
        << "fifth" << TKey() << QStringList{} << QStringList{} << QStringList{};
    QTest::newRow("fifth above: a prepared 7-6 with option 2 off")
        << cf6 << QStringList{"r:2 G5:2", "F5:4 E5:4 F5:4 G5:4", "A5:2 D6:2~", "D6:2 C6:2", "B5:1", "C6:1"} << true
        << "fifth" << TKey() << QStringList{"2"} << QStringList{} << QStringList{"4:1"};
    // The quarter note B5 comes between the suspended D6 and its resolution C6. That is enough to
    // fail bar 4 although option 2 is on.
    QTest::newRow("fifth above: a decorated resolution fails")
        << cf6 << QStringList{"r:2 G5:2", "F5:4 E5:4 F5:4 G5:4", "A5:2 D6:2~", "D6:4 B5:4 C6:2", "B5:1", "C6:1"} << true
        << "fifth" << TKey() << QStringList{} << QStringList{} << QStringList{"4:1"};
    // Bars 3 and 4 have the pitches of the passing fifth-species row, but D6 is struck again
    // instead of held, and the species is the second.
    QTest::newRow("second: a downbeat dissonance fails even as a prepared suspension")
        << cf6 << QStringList{"r:2 G5:2", "F5:2 A5:2", "A5:2 D6:2", "D6:2 C6:2", "B5:1", "C6:1"} << true << "second"
        << TKey() << QStringList{} << QStringList{} << QStringList{"4:1"};
}

void tst_CounterpointRulesCp30::downbeat()
{
    QFETCH(QString, cantus);
    QFETCH(QStringList, counterpoint);
    QFETCH(bool, upper);
    QFETCH(QString, species);
    QFETCH(TKey, key);
    QFETCH(QStringList, optionsOff);
    QFETCH(QStringList, optionsOn);
    QFETCH(QStringList, places);

    // The time signature has to be spelled out because the key comes after it in the argument
    // list.
    const Checked checked = analyse(cantus, counterpoint, upper, species, TTimeSigNS::ts44, key);
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    R_CP30_02 rule;
    // The loop variable hides the fetched key, which analyse has already used by now. The cast
    // below is unchecked, so a row may list only the keys of check-box options.
    for (const QString &key : optionsOff)
        static_cast<TPartWriting::CheckBoxOption *>(rule.option(key))->value = QStringLiteral("off");
    for (const QString &key : optionsOn)
        static_cast<TPartWriting::CheckBoxOption *>(rule.option(key))->value = QStringLiteral("on");
    const QList<RuleResult> results = rule.check(*checked.analysis);
    // One result per event triple, so places that pass are counted as well.
    QCOMPARE(results.size(), checked.analysis->eventTriples.size());
    QCOMPARE(failedPlaces(results), places);
}

void tst_CounterpointRulesCp30::downbeatSuspensionMark()
{
    // The suspension's trace names every test on the way to the verdict, and its mark runs
    // from the suspended note to its resolution.
    const Checked checked = analyse(cfRising, fourthLeadingNote, true, "fourth");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    // With the default options the 7-6 suspensions of bars 2 and 6 pass, which leaves the 4-3 of
    // bar 4 as the single failure.
    const QList<RuleResult> results = failed(R_CP30_02().check(*checked.analysis));
    QCOMPARE(results.size(), 1);
    const RuleResult &result = results.first();
    // The message is compared in two parts, so the details inside the bracket after the suspension
    // test are left open. This part covers the consonance test, which B5 over F5 fails because an
    // augmented 4th is not in the list.
    QVERIFY2(result.message().startsWith(QStringLiteral("CP30.02, Bar: 4, Beat: 1, fail, cp note is B5, interval is intAug4, "
                                                      "within [Min3, Maj3, Per5, Min6, Maj6, Per8, Min10, Maj10, Per12, "
                                                      "Min13, Maj13]: false, suspended dissonanceis a suspension: true -> [")),
             qPrintable(result.message()));
    // The verdict falls at the end of the trace: the steps match 4-3 and option 1 allows it, but
    // option 1a finds B5 to be the 7th degree of the major key.
    QVERIFY2(result.message().endsWith(QStringLiteral("checking if suspension is valid, cp is upper: true, "
                                                    "matches note steps 4-3is a match: true -> [first is 4: true, second is 3: true], "
                                                    "option 1 is on: true, "
                                                    "option 1a is on: true, Check if B5 is scale degree 7, "
                                                    "scale degree is: 7, is raised: false, Major: is 7th degree: true")),
             qPrintable(result.message()));
    QCOMPARE(result.marks.size(), 1);
    QCOMPARE(int(result.marks.first().itemType), int(RuleBase::ShortHorizLine));
    QCOMPARE(int(result.marks.first().arrowsType), 2);
    QCOMPARE(result.marks.first().startBar, 4);
    QCOMPARE(result.marks.first().startBeat, 1);
    QCOMPARE(result.marks.first().endBeat, 3);
}

void tst_CounterpointRulesCp30::voiceCrossing_data()
{
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QStringList>("failures");

    // C5 lies below the D5 of bar 2 and counts as crossed, while C5 against the C5 of bar 1 is
    // level and does not: the comparison is strict.
    QStringList crossed = firstAbove;
    crossed[1] = "C5:1";
    QStringList unison = firstAbove;
    unison[0] = "C5:1";
    QTest::newRow("apart") << firstAbove << true << QStringList{};
    QTest::newRow("upper voice below the cantus firmus") << crossed << true
                                                         << QStringList{"CP30.03, Bar: 2, Beat: 1, fail, notes crossed: true"};
    QTest::newRow("a unison is no crossing") << unison << true << QStringList{};
    // With the counterpoint as lower voice the test turns round: E5 in bar 2 is above the cantus
    // firmus' D5.
    QTest::newRow("lower voice above the cantus firmus")
        << QStringList{"C4:1", "E5:1", "A3:1", "C4:1", "B3:1", "C4:1"} << false
        << QStringList{"CP30.03, Bar: 2, Beat: 1, fail, notes crossed: true"};
}

void tst_CounterpointRulesCp30::voiceCrossing()
{
    QFETCH(QStringList, counterpoint);
    QFETCH(bool, upper);
    QFETCH(QStringList, failures);

    const Checked checked = analyse(cf6, counterpoint, upper, "first");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const QList<RuleResult> results = R_CP30_03().check(*checked.analysis);
    // Each note gets a result, crossed or not, which shows that the rows without failures were
    // really judged.
    QCOMPARE(results.size(), checked.analysis->notes.size());
    QStringList got;
    for (const RuleResult &result : failed(results))
        got.append(result.message());
    QCOMPARE(got, failures);
}

void tst_CounterpointRulesCp30::weakBeat_data()
{
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QStringList>("optionsOff");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<QString>("lastWords");

    // Bars are counted from 1, as in the expected places. Each call copies secondAbove, so a
    // change made for one row does not reach the next.
    const auto withBar = [](int bar, const QString &notes) {
        QStringList bars = secondAbove;
        bars[bar - 1] = notes;
        return bars;
    };
    QTest::newRow("a passing tritone") << secondAbove << QStringList{} << QStringList{} << QString();
    // Takes away both excuses, option 1 for passing tones and option 2 for neighbour tones, so the
    // tritone of bar 3 has nothing left to cover it.
    QTest::newRow("the passing tritone with both excuses off")
        << secondAbove << QStringList{"1", "2"} << QStringList{"3:3"}
        << "beat 3 dissonance with no exceptions that apply";
    // G5 over D5 is a 4th on beat 3 of bar 2, and the line F5, G5, A5 passes through it by step.
    QTest::newRow("a passing 4th") << withBar(2, "F5:2 G5:2") << QStringList{} << QStringList{} << QString();
    // Neighbour tones are still allowed, but F5, G5, A5 keeps going up instead of turning back, so
    // bar 2 fails together with the tritone of bar 3.
    QTest::newRow("a passing 4th is no neighbour tone")
        << withBar(2, "F5:2 G5:2") << QStringList{"1"} << QStringList{"2:3", "3:3"}
        << "beat 3 dissonance with no exceptions that apply";
    // With passing tones off, only the tritone of bar 3 fails.
    QTest::newRow("a neighbour tone") << withBar(2, "A5:2 G5:2") << QStringList{"1"} << QStringList{"3:3"}
                                      << "beat 3 dissonance with no exceptions that apply";
    // D6 drops a 3rd to B5. The step on to C6 does not save it, because the dissonance was not
    // entered by step.
    QTest::newRow("a dissonance reached by leap")
        << withBar(3, "D6:2 B5:2") << QStringList{} << QStringList{"3:3"}
        << "beat 3 dissonance with no exceptions that apply";
    // A5 to C#6 is a leap, so neither excuse could cover this note. It passes because the rule
    // does not count the augmented 5th over F5 as a dissonance.
    QTest::newRow("an augmented 5th is not a dissonance")
        << withBar(3, "A5:2 C#6:2") << QStringList{} << QStringList{} << QString();
}

void tst_CounterpointRulesCp30::weakBeat()
{
    QFETCH(QStringList, counterpoint);
    QFETCH(QStringList, optionsOff);
    QFETCH(QStringList, places);
    QFETCH(QString, lastWords);

    const Checked checked = analyse(cf6, counterpoint, true, "second");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    R_CP30_04 rule;
    for (const QString &key : optionsOff)
        static_cast<TPartWriting::CheckBoxOption *>(rule.option(key))->value = QStringLiteral("off");
    const QList<RuleResult> results = rule.check(*checked.analysis);
    QCOMPARE(results.size(), checked.analysis->eventTriples.size());
    QCOMPARE(failedPlaces(results), places);
    // The closing words matter in rows with failures only, since passing results are filtered out
    // here.
    for (const RuleResult &result : failed(results))
        QVERIFY2(result.message().endsWith(lastWords), qPrintable(result.message()));
    // The description names the excuses in force, and none when both are off.
    const QString expected = optionsOff.size() == 2 ? rule.errorDesc
                             : optionsOff.isEmpty()
                                 ? rule.errorDesc + QStringLiteral(" Dissonances can only appear as: passing tones, neighbour tones")
                                 : rule.errorDesc + QStringLiteral(" Dissonances can only appear as: neighbour tones");
    // The description is compared on passing results too, since it depends on the options and not
    // on the verdict.
    for (const RuleResult &result : results)
        QCOMPARE(result.errorDesc, expected);
}

// The moc file is included below because the Q_OBJECT class is defined in this source file and not
// in a header.
QTEST_MAIN(tst_CounterpointRulesCp30)
#include "tst_counterpoint_rules_cp30.moc"
