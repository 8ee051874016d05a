/*
 * Runs three consonance rules over short written-out exercises and checks where each result lands,
 * what it says and what it marks. A test function with a _data partner runs once per row: the row
 * supplies the notes, analyse() turns them into an analysis, and the rule's check() returns the
 * results that are compared. The rules report success differently: the run and share rules return
 * an empty list, while the dissonance rule returns one result that is either a pass or a fail.
 * Message texts are compared literally, so rewording a rule's trace breaks these rows.
 */
#include "counterpoint_rule_check.h"

#include "content/counterpoint/rules/cp/r_cp50_01.h"
#include "content/counterpoint/rules/cp/r_cp50_02.h"
#include "content/counterpoint/rules/cp/r_cp50_03.h"

#include <QtTest/QtTest>

using namespace TCounterpoint;
using namespace CounterpointRuleCheck;

// The consonance rules: runs of one imperfect consonance on the downbeats, the share of
// imperfect consonances, and the count and share of (permitted) dissonances.
class tst_CounterpointRulesCp50 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void imperfectRuns_data();
    void imperfectRuns();
    void imperfectShare_data();
    void imperfectShare();
    void dissonances_data();
    void dissonances();
    void dissonancesNeedEligibleNotes();

private:
    TPackagedTimeSignatures mReference;
};

namespace {
// One whole note per bar, with the peak F5 in bar 3. The thirds, sixths and octaves named in the
// run rows are all measured against this line.
const QString cf6 = QStringLiteral("C5 D5 F5 E5 D5 C5");
// Nine bars, so leaving out the first, penultimate and last leaves bars 2 to 7, with two half
// notes each. Against this line the dissonances are D6 over E5 in bar 3, between E6 and C6, and C6
// over G5 in bar 5, between B5 and D6. Changing either melody shifts the 2 of 12 that the expected
// traces quote as 16.6667.
const QString cf9 = QStringLiteral("C5 D5 E5 F5 G5 F5 E5 D5 C5");
// Second species with twelve eligible notes (bars 2 to 7), two of them passing dissonances.
const QStringList secondTwoPassing = {"r:2 G5:2", "F5:2 A5:2", "E6:2 D6:2", "C6:2 A5:2", "B5:2 C6:2",
                                      "D6:2 A5:2", "G5:2 C6:2", "F5:2 B5:2", "C6:1"};
}

void tst_CounterpointRulesCp50::initTestCase()
{
    // Qt Test calls this once before the test functions, and a failure here skips them all.
    const QString error = loadReferenceData(mReference);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CounterpointRulesCp50::imperfectRuns_data()
{
    // Column names and types must match the QFETCH calls in imperfectRuns(), because Qt looks the
    // values up by name at run time.
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QString>("species");
    QTest::addColumn<QStringList>("places");
    QTest::addColumn<int>("runLength");

    // Each string is one bar, and the number after the colon is the note value: 1 fills the bar, 2
    // is a half. Bars 1 to 5 form thirds and bar 6 an octave, so bars 4 and 5 both exceed the
    // limit of 3. Both failures quote the full run of 5, not the count reached at their own bar.
    QTest::newRow("five thirds") << QStringList{"E5:1", "F5:1", "A5:1", "G5:1", "F5:1", "C6:1"} << "first"
                                 << QStringList{"4:1", "5:1"} << 5;
    QTest::newRow("four thirds") << QStringList{"E5:1", "F5:1", "A5:1", "G5:1", "B5:1", "C6:1"} << "first"
                                 << QStringList{"4:1"} << 4;
    // F6 over D5 is a tenth; it counts as the same consonance as a third, so the run still reaches
    // 4.
    QTest::newRow("a tenth joins the thirds") << QStringList{"E5:1", "F6:1", "A5:1", "G5:1", "B5:1", "C6:1"} << "first"
                                              << QStringList{"4:1"} << 4;
    // The intervals are 3rd, 6th, 3rd, 6th, 6th, octave. All five before the octave are imperfect,
    // but no single kind lasts longer than two bars.
    QTest::newRow("thirds and sixths alternate") << QStringList{"E5:1", "B5:1", "A5:1", "C6:1", "B5:1", "C6:1"}
                                                 << "first" << QStringList{} << 0;
    // In bar 3 the upper voice's D5 lies below the cantus F5. That third does not join its
    // neighbours, leaving two runs of two instead of one run of five.
    QTest::newRow("a crossed third ends the run") << QStringList{"E5:1", "F5:1", "D5:1", "G5:1", "F5:1", "C6:1"}
                                                  << "first" << QStringList{} << 0;
    // The downbeats E5, F5, A5 and G5 are thirds and B5 is a sixth, giving a run of 4. The octave
    // and sixths on beat 3 in between leave that count alone.
    QTest::newRow("second species: beat 3 neither extends nor breaks")
        << QStringList{"E5:2 C6:2", "F5:2 B5:2", "A5:2 D6:2", "G5:2 C6:2", "B5:2 A5:2", "C6:1"} << "second"
        << QStringList{"4:1"} << 4;
}

void tst_CounterpointRulesCp50::imperfectRuns()
{
    QFETCH(QStringList, counterpoint);
    QFETCH(QString, species);
    QFETCH(QStringList, places);
    QFETCH(int, runLength);

    // The third argument puts the counterpoint above the cantus. The error must be checked before
    // checked.analysis is dereferenced.
    const Checked checked = analyse(cf6, counterpoint, true, species);
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const R_CP50_01 rule;
    const QList<RuleResult> results = rule.check(*checked.analysis);
    QCOMPARE(failedPlaces(results), places);
    // Rows without places never enter this loop, so their runLength of 0 is not compared with
    // anything.
    for (const RuleResult &result : results) {
        QVERIFY(result.message().endsWith(
            QStringLiteral("There are %1 consecutive imperfect consonances on downbeats, The maximum allowed is 3")
                .arg(runLength)));
        QCOMPARE(result.errorDesc, QStringLiteral("There are greater than 3 consecutive imperfect consonances on downbeats."));
        // The failure covers the whole run, from its first downbeat.
        QCOMPARE(result.positions.size(), runLength);
        // Holds because every failing row starts its run in bar 1; a row with a later start would
        // need its own expected position.
        QVERIFY(result.coversPosition(1, 1));
        QCOMPARE(result.marks.size(), 1);
        QCOMPARE(int(result.marks.first().itemType), int(RuleBase::LabelColor));
    }
}

void tst_CounterpointRulesCp50::imperfectShare_data()
{
    QTest::addColumn<QString>("cantus");
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QString>("trace");

    // Only the inner bars count. The thirds G5 over E5 in bars 3, 5 and 7 make 3 of 6, exactly
    // 50%, and the limit itself is accepted.
    QTest::newRow("3 of 6 is enough") << "C5 D5 E5 F5 E5 D5 E5 C5"
                                      << QStringList{"G5:1", "A5:1", "G5:1", "C6:1", "G5:1", "A5:1", "G5:1", "C6:1"}
                                      << QString();
    QTest::newRow("2 of 5") << "C5 D5 E5 F5 E5 D5 C5" << QStringList{"G5:1", "A5:1", "G5:1", "C6:1", "G5:1", "A5:1", "C6:1"}
                            << "CP50.02, Bar: 0, Beat: 0, fail, Imperfect consonances form 40% of all internal vertical "
                               "consonant intervals, They should form > or = 50%";
    QTest::newRow("1 of 3 rounds down") << "C5 D5 E5 D5 C5" << QStringList{"G5:1", "A5:1", "G5:1", "A5:1", "C6:1"}
                                        << "CP50.02, Bar: 0, Beat: 0, fail, Imperfect consonances form 33% of all "
                                           "internal vertical consonant intervals, They should form > or = 50%";
    // With rests in every inner bar there is nothing to take a share of, so the rule stays silent
    // instead of reporting 0%.
    QTest::newRow("no inner notes") << "C5 D5 E5 D5 C5" << QStringList{"G5:1", "r:1", "r:1", "r:1", "C6:1"} << QString();
}

void tst_CounterpointRulesCp50::imperfectShare()
{
    QFETCH(QString, cantus);
    QFETCH(QStringList, counterpoint);
    QFETCH(QString, trace);

    const Checked checked = analyse(cantus, counterpoint, true, "first");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const QList<RuleResult> results = R_CP50_02().check(*checked.analysis);
    // An empty trace in the table means that the rule must return no result at all.
    if (trace.isEmpty()) {
        QVERIFY(results.isEmpty());
        return;
    }
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().message(), trace);
    QVERIFY(results.first().isGeneral());
    // Although the result is general, at bar 0 and beat 0, it still points at a note: the second
    // of the counterpoint, which is the first inner one.
    QCOMPARE(results.first().firstNoteIndexes, checked.analysis->notes.at(1).cpPosition.indexes);
}

void tst_CounterpointRulesCp50::dissonances_data()
{
    QTest::addColumn<QStringList>("changes");
    QTest::addColumn<bool>("passed");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("messageEnd");

    // Both tests must hold for a pass: 2 dissonances satisfy the minimum of 1, but 2 of 12 is
    // 16.6667%, below 20, so the result fails.
    QTest::newRow("defaults: count passes, share fails")
        << QStringList{} << false
        << "Allowed dissonant intervals must occur at least 1 time and must form > 20% of the total internal intervals"
        << "Checking num dissonances >= 1, Dissonance count: 2, Checking dissonance % >= 20, Dissonance percent: 16.6667";
    QTest::newRow("share only") << QStringList{"2=off"} << false
                                << "Allowed dissonant intervals must form > 20% of the total internal intervals"
                                << "Checking dissonance % >= 20, Dissonance percent: 16.6667";
    // With both tests off nothing can fail, and the trace stops right after the status.
    QTest::newRow("neither test") << QStringList{"2=off", "3=off"} << true << "Allowed dissonant intervals" << "pass, ";
    QTest::newRow("at least two") << QStringList{"2a=2", "3=off"} << true
                                  << "Allowed dissonant intervals must occur at least 2 times"
                                  << "Checking num dissonances >= 2, Dissonance count: 2";
    QTest::newRow("lower share") << QStringList{"3a=15"} << true
                                 << "Allowed dissonant intervals must occur at least 1 time and must form > 15% of the "
                                    "total internal intervals"
                                 << "Dissonance count: 2, Checking dissonance % >= 15, Dissonance percent: 16.6667";
    // Option 4 narrows the count to suspensions. Both dissonances here are passing tones, so the
    // count drops from 2 to 0 and the minimum of 1 is missed.
    QTest::newRow("suspensions only: passing tones do not count")
        << QStringList{"4=on", "3=off"} << false
        << "Allowed dissonant intervals (suspensions) must occur at least 1 time"
        << "suspended dissonance: false -> [Prev is rest: false, Prev (Maj3) is consonance: true, Approach dir "
           "stationary: false], Checking num dissonances >= 1, Dissonance count: 0";
    QTest::newRow("passing and neighbour tones count")
        << QStringList{"5=on", "3=off"} << true
        << "Allowed dissonant intervals (passing tones and neighbour tones) must occur at least 1 time"
        << "Checking num dissonances >= 1, Dissonance count: 2";
    // With options 4 and 5 both on, a dissonance needs to satisfy just one of the kinds, so the
    // two passing tones count again.
    QTest::newRow("both kinds: either test counts")
        << QStringList{"4=on", "5=on", "3=off"} << true
        << "Allowed dissonant intervals (suspensions) (passing tones and neighbour tones) must occur at least 1 time"
        << "Checking num dissonances >= 1, Dissonance count: 2";
}

void tst_CounterpointRulesCp50::dissonances()
{
    QFETCH(QStringList, changes);
    QFETCH(bool, passed);
    QFETCH(QString, description);
    QFETCH(QString, messageEnd);

    const Checked checked = analyse(cf9, secondTwoPassing, true, "second");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    R_CP50_03 rule;
    for (const QString &change : changes) {
        const QStringList parts = change.split(QLatin1Char('='));
        // A change such as "2a=2" splits into the option's key and its value. The words on and off
        // stay strings and anything else becomes an integer, since the options hold either
        // switches or numbers.
        QJsonObject settings{{parts.at(0), parts.at(1) == QLatin1String("on") || parts.at(1) == QLatin1String("off")
                                               ? QJsonValue(parts.at(1))
                                               : QJsonValue(parts.at(1).toInt())}};
        rule.option(parts.at(0))->fromJson(settings);
    }
    const QList<RuleResult> results = rule.check(*checked.analysis);
    QCOMPARE(results.size(), 1);
    const RuleResult &result = results.first();
    QCOMPARE(result.status, qint32(passed ? RuleResult::Pass : RuleResult::Fail));
    QCOMPARE(result.errorDesc, description);
    QVERIFY2(result.message().endsWith(messageEnd), qPrintable(result.message()));
    QVERIFY(result.isGeneral());
    QVERIFY(result.marks.isEmpty());
    // Every test of a kind that runs leaves its condition in the trace.
    QCOMPARE(result.message().contains(QStringLiteral("suspended dissonance")), changes.contains(QStringLiteral("4=on")));
    QCOMPARE(result.message().contains(QStringLiteral("neighbour tone")), changes.contains(QStringLiteral("5=on")));
    QCOMPARE(result.message().contains(QStringLiteral("passing tone")), changes.contains(QStringLiteral("5=on")));
}

void tst_CounterpointRulesCp50::dissonancesNeedEligibleNotes()
{
    // In three bars every middle event lies in the first, penultimate or last bar.
    const Checked checked = analyse(QStringLiteral("C5 D5 C5"), {"r:2 G5:2", "F5:2 B5:2", "C6:1"}, true, "second");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    QVERIFY(R_CP50_03().check(*checked.analysis).isEmpty());
    R_CP50_03 off;
    // The same exercise gives one result in dissonances(), so the empty list below comes from
    // switching option1 off and not from the notes.
    off.option1.value = QStringLiteral("off");
    const Checked full = analyse(cf9, secondTwoPassing, true, "second");
    QVERIFY2(full.error.isEmpty(), qPrintable(full.error));
    QVERIFY(off.check(*full.analysis).isEmpty());
}

QTEST_MAIN(tst_CounterpointRulesCp50)
#include "tst_counterpoint_rules_cp50.moc"
