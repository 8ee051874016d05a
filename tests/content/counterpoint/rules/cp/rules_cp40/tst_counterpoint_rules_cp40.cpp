/*
 * Checks rules about how two voices move from one note to the next, by running them on short
 * exercises and comparing their messages. The first eight rules share one set-up and one path:
 * addColumns declares the row layout, a data function fills it, and checkRule fetches the row,
 * runs the rule and compares the messages. These rules list failing steps only, so an empty list
 * means that nothing was found. The overlap and cross-relation rules instead return two results
 * per pair of neighbouring notes, passed or failed, and have tests of their own that pick out the
 * failures.
 */
#include "counterpoint_rule_check.h"

#include "content/counterpoint/rules/cp/r_cp40_01.h"
#include "content/counterpoint/rules/cp/r_cp40_02.h"
#include "content/counterpoint/rules/cp/r_cp40_03.h"
#include "content/counterpoint/rules/cp/r_cp40_04.h"
#include "content/counterpoint/rules/cp/r_cp40_05.h"
#include "content/counterpoint/rules/cp/r_cp40_06.h"
#include "content/counterpoint/rules/cp/r_cp40_07.h"
#include "content/counterpoint/rules/cp/r_cp40_08.h"
#include "content/counterpoint/rules/cp/r_cp40_09.h"
#include "content/counterpoint/rules/cp/r_cp40_10.h"

#include <QtTest/QtTest>

#include <memory>

using namespace TCounterpoint;
using namespace CounterpointRuleCheck;

// The motion rules: parallel, hidden, contrary and unequal fifths and octaves through the
// beat-pair options of each species, overlapping voices and cross relations.
class tst_CounterpointRulesCp40 : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // For QtTest a _data slot supplies the rows of the slot with the same stem. parallelOptionOff
    // and oneSoundingNote have no such partner and run once.
    void initTestCase();
    void motionRuleSetUp_data();
    void motionRuleSetUp();
    void parallelUnison_data();
    void parallelUnison();
    void parallelFifth_data();
    void parallelFifth();
    void parallelOctave_data();
    void parallelOctave();
    void hiddenFifth_data();
    void hiddenFifth();
    void hiddenOctave_data();
    void hiddenOctave();
    void contraryFifth_data();
    void contraryFifth();
    void contraryOctave_data();
    void contraryOctave();
    void unequalFifth_data();
    void unequalFifth();
    void parallelOptionOff();
    void overlap_data();
    void overlap();
    void crossRelation_data();
    void crossRelation();
    void oneSoundingNote();

private:
    // This helper and checkRule are plain members and not slots, so QtTest does not run them as
    // tests.
    void addColumns();
    // The traces of the failed steps of the rule on the row's exercise; every failure marks
    // both voices' motion unless the two notes sound over one cantus-firmus note.
    void checkRule(const RuleBase &rule);

    TPackagedTimeSignatures mReference;
};

namespace {
// The intervals between these two are 5, 3, 3, 3, 6 and 8. No two neighbouring bars have the same
// perfect interval, so the pair serves as the exercise without parallels.
const QString cf6 = QStringLiteral("C5 D5 F5 E5 D5 C5");
const QStringList firstAbove = {"G5:1", "F5:1", "A5:1", "G5:1", "B5:1", "C6:1"};
}

void tst_CounterpointRulesCp40::initTestCase()
{
    const QString error = loadReferenceData(mReference);
    // If this check fails, QtTest skips the test functions that follow.
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

namespace {

// Turns a row's number into a rule object that the caller owns, so one table can cover eight
// classes. A number outside 1 to 8 gives a null pointer, which motionRuleSetUp checks before it
// reads anything from the rule.
std::unique_ptr<RuleBase> motionRule(int number)
{
    switch (number) {
    case 1: return std::make_unique<R_CP40_01>();
    case 2: return std::make_unique<R_CP40_02>();
    case 3: return std::make_unique<R_CP40_03>();
    case 4: return std::make_unique<R_CP40_04>();
    case 5: return std::make_unique<R_CP40_05>();
    case 6: return std::make_unique<R_CP40_06>();
    case 7: return std::make_unique<R_CP40_07>();
    case 8: return std::make_unique<R_CP40_08>();
    default: return nullptr;
    }
}

} // namespace

// What each motion rule shows and how it marks: the texts, the group, the look of the marks
// and the options, the four beat-pair ones after the standard ones.
void tst_CounterpointRulesCp40::motionRuleSetUp_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("colorRole");
    QTest::addColumn<int>("lineStyle");
    QTest::addColumn<int>("arrows");

    // Shared by the parallel and the contrary rules, five rows in all; the two hidden rules share
    // the text after it.
    const QString consecutive = QStringLiteral("Consecutive perfect consonances of the same size are not allowed.");
    const QString hidden = QStringLiteral(
        "Perfect consonances cannot be approached by similar motion unless the upper voice moves by step.");
    QTest::newRow("CP40.01") << 1 << "CP40.01" << "Parallel Unison" << consecutive << 56 << 0 << 0;
    QTest::newRow("CP40.02") << 2 << "CP40.02" << "Parallel 5th" << consecutive << 56 << 0 << 0;
    QTest::newRow("CP40.03") << 3 << "CP40.03" << "Parallel 8ve" << consecutive << 56 << 0 << 0;
    // The hidden rules differ from the parallel ones in their description and in line style 2;
    // colour role and arrows stay the same.
    QTest::newRow("CP40.04") << 4 << "CP40.04" << "Hidden 5th" << hidden << 56 << 2 << 0;
    QTest::newRow("CP40.05") << 5 << "CP40.05" << "Hidden 8ve" << hidden << 56 << 2 << 0;
    QTest::newRow("CP40.06") << 6 << "CP40.06" << "Contrary 5th" << consecutive << 56 << 0 << 0;
    QTest::newRow("CP40.07") << 7 << "CP40.07" << "Contrary 8ve" << consecutive << 56 << 0 << 0;
    // The unequal 5th stands apart with its own description, colour role 57 and an arrows value of
    // 2.
    QTest::newRow("CP40.08") << 8 << "CP40.08" << "Unequal 5th"
                             << "A perfect 5th cannot be preceded by a dim5th and approached by similar motion." << 57
                             << 0 << 2;
}

void tst_CounterpointRulesCp40::motionRuleSetUp()
{
    QFETCH(int, number);
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(int, colorRole);
    QFETCH(int, lineStyle);
    QFETCH(int, arrows);

    const std::unique_ptr<RuleBase> rule = motionRule(number);
    QVERIFY(rule);
    QCOMPARE(rule->key(), id);
    QCOMPARE(rule->name, name);
    QCOMPARE(rule->shortName, name);
    QCOMPARE(rule->errorType, name);
    QCOMPARE(rule->errorDesc, description);
    QVERIFY(rule->errorDetail.isEmpty());
    QCOMPARE(rule->group, int(RuleBase::PerfectConsonances));
    QCOMPARE(rule->generalRule, 0);
    QCOMPARE(rule->errorPenalty.value, 3);
    QCOMPARE(rule->markType, int(RuleBase::LineBetweenNotes));
    QCOMPARE(rule->markColorRole, colorRole);
    QCOMPARE(rule->markLineStyle, lineStyle);
    QCOMPARE(rule->markWeight, 2);
    QCOMPARE(rule->markArrows, arrows);
    QVERIFY(rule->pairCantusMark);
    QVERIFY(rule->markAtEndNote);

    QStringList keys;
    // The const view keeps the range loop from detaching the Qt list.
    for (const TPartWriting::OptionInterface *option : std::as_const(rule->options))
        keys.append(option->key());
    // The order matters as well as the names, because the loop below reaches the beat-pair options
    // by position.
    QCOMPARE(keys, (QStringList{"enabled", "marking_enabled", "error_penalty", "error_general_max_marks", "1", "2",
                                "3", "4"}));
    const QStringList labels{"Beat 1 - Beat 1", "Beat 3 - Beat 1", "Beat 3 - Beat 3", "Beat 4 - Beat 1"};
    for (int i = 0; i < labels.size(); ++i) {
        // The four standard options take indexes 0 to 3, so label i belongs to index 4 + i. The
        // cast gives null for an option of another type, which the next check catches.
        const auto *option = dynamic_cast<const TPartWriting::CheckBoxOption *>(rule->options.at(4 + i));
        QVERIFY(option);
        QCOMPARE(option->label, labels.at(i));
        QVERIFY(option->isOn());
    }
    // Lookup by key and lookup by position must lead to the same object: key 2 sits at index 5,
    // after the four standard options and key 1.
    QCOMPARE(rule->option(QStringLiteral("2")), rule->options.at(5));
}

void tst_CounterpointRulesCp40::addColumns()
{
    // Rows stream their values in this order, and checkRule fetches the columns by these names and
    // types. A change here has to be made in both places.
    QTest::addColumn<QString>("cantus");
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QString>("species");
    QTest::addColumn<QStringList>("failures");
}

// QFETCH reads the current row of the running test, so it works in a helper too. A failed check
// leaves only this helper and not the slot that called it; the callers do nothing after the call.
void tst_CounterpointRulesCp40::checkRule(const RuleBase &rule)
{
    QFETCH(QString, cantus);
    QFETCH(QStringList, counterpoint);
    QFETCH(bool, upper);
    QFETCH(QString, species);
    QFETCH(QStringList, failures);

    const Checked checked = analyse(cantus, counterpoint, upper, species);
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const QList<RuleResult> results = rule.check(*checked.analysis);
    QStringList got;
    for (const RuleResult &result : results) {
        // These rules leave out the steps that pass, so a result with any other status is an error
        // in itself.
        QCOMPARE(result.status, qint32(RuleResult::Fail));
        got.append(result.message());
        // One mark for each voice, both starting in the same bar. The failures in the rows all run
        // from one bar to the next, so none of them has two notes over one cantus-firmus note.
        QCOMPARE(result.marks.size(), 2);
        QCOMPARE(result.marks.at(1).startBar, result.marks.at(0).startBar);
    }
    // The whole list is compared, so an extra failure, a missing one or another order breaks the
    // row.
    QCOMPARE(got, failures);
}

void tst_CounterpointRulesCp40::parallelUnison_data()
{
    addColumns();
    // Both voices stay on D5 through bars 2 and 3. Neither of them moves, yet the repeated unison
    // is reported, at the second of the two notes.
    QTest::newRow("first species: unisons over a repeated note") << QString("C5 D5 D5 E5 D5 C5") << QStringList{"G5:1", "D5:1", "D5:1", "G5:1", "B5:1", "C6:1"} << true << QStringLiteral("first")
        << QStringList{"CP40.01, Bar: 3, Beat: 1, fail, Beat 1 - Beat 1, first species"};
    QTest::newRow("no unisons") << QString(cf6) << QStringList(firstAbove) << true << QStringLiteral("first")
        << QStringList{};
}

void tst_CounterpointRulesCp40::parallelUnison()
{
    checkRule(R_CP40_01());
}

void tst_CounterpointRulesCp40::parallelFifth_data()
{
    addColumns();
    // B5 over E5 in bar 4 and A5 over D5 in bar 5 are both perfect 5ths. The failure is placed at
    // the second one, and the notes on beat 3 between them do not break the pair.
    QTest::newRow("second species: downbeat fifths of bars 4 and 5") << QString(cf6) << QStringList{"r:2 G5:2", "F5:2 B5:2", "A5:2 G5:2", "B5:2 C6:2", "A5:2 B5:2", "C6:1"} << true << QStringLiteral("second")
        << QStringList{"CP40.02, Bar: 5, Beat: 1, fail, Beat 1 - Beat 1, second species"};
    // The notes are those of the row above and only the species differs, so the empty result comes
    // from the species and not from the intervals.
    QTest::newRow("third species: option 1 does not serve it") << QString(cf6) << QStringList{"r:2 G5:2", "F5:2 B5:2", "A5:2 G5:2", "B5:2 C6:2", "A5:2 B5:2", "C6:1"} << true << QStringLiteral("third")
        << QStringList{};
    QTest::newRow("first species: downbeat fifths") << QString(cf6) << QStringList{"E5:1", "F5:1", "A5:1", "B5:1", "A5:1", "C6:1"} << true << QStringLiteral("first")
        << QStringList{"CP40.02, Bar: 5, Beat: 1, fail, Beat 1 - Beat 1, first species"};
    // B5 over E5 on beat 3 of bar 4 goes to A6 over D5, a 12th. The sizes differ, so this rule
    // leaves the step alone; the contrary 5th rule reports the same bars.
    QTest::newRow("fifth to twelfth is no parallel") << QString(cf6) << QStringList{"r:2 G5:2", "F5:2 B5:2", "A5:2 G5:2", "C6:2 B5:2", "A6:2 F6:2", "C6:1"} << true << QStringLiteral("second")
        << QStringList{};
    // Beat 3 of bar 4 and beat 1 of bar 5 are the 5ths B5 over E5 and A5 over D5. This rule does
    // not judge that beat pair in the fourth species, while the parallel octave rule does.
    QTest::newRow("fourth species: beat 3 to beat 1 fifths are not this rule's") << QString(cf6) << QStringList{"r:2 G5:2~", "G5:2 F5:2~", "F5:2 A5:2", "C6:2 B5:2", "A5:2 B5:2", "C6:1"} << true << QStringLiteral("fourth")
        << QStringList{};
    // Bars 1 to 5 are 5ths throughout, and still nothing is reported under this species.
    QTest::newRow("fifth species never reports") << QString(cf6) << QStringList{"G5:1", "A5:1", "C6:1", "B5:1", "A5:1", "C6:1"} << true << QStringLiteral("fifth")
        << QStringList{};
}

void tst_CounterpointRulesCp40::parallelFifth()
{
    checkRule(R_CP40_02());
}

void tst_CounterpointRulesCp40::parallelOctave_data()
{
    addColumns();
    // E6 over E5 on beat 3 of bar 4 is followed by D6 over D5 on the next downbeat.
    QTest::newRow("fourth species: beat 3 to beat 1 octaves") << QString(cf6) << QStringList{"r:2 G5:2~", "G5:2 F5:2~", "F5:2 A5:2", "A5:2 E6:2", "D6:2 B5:2", "C6:1"} << true << QStringLiteral("fourth")
        << QStringList{"CP40.03, Bar: 5, Beat: 1, fail, Beat 3 - Beat 1, fourth species"};
    // The octaves are D6 over D5 in bar 2 and F6 over F5 in bar 3, both on beat 3. The downbeats
    // of these bars are 3rds, so only the pair of beats 3 can find them.
    QTest::newRow("second species: beat 3 to beat 3 octaves") << QString(cf6) << QStringList{"r:2 G5:2", "F5:2 D6:2", "A5:2 F6:2", "C6:2 G5:2", "F5:2 B5:2", "C6:1"} << true << QStringLiteral("second")
        << QStringList{"CP40.03, Bar: 3, Beat: 3, fail, Beat 3 - Beat 3, second species"};
}

void tst_CounterpointRulesCp40::parallelOctave()
{
    checkRule(R_CP40_03());
}

void tst_CounterpointRulesCp40::hiddenFifth_data()
{
    addColumns();
    // The cantus firmus steps up from C5 to D5 while the counterpoint leaps from E5 to A5. Both
    // rise into a 5th and the upper voice leaps, so the step fails.
    QTest::newRow("third to fifth, upper voice leaping") << QString(cf6) << QStringList{"E5:1", "A5:1", "C6:1", "G5:1", "B5:1", "C6:1"} << true << QStringLiteral("first")
        << QStringList{"CP40.04, Bar: 2, Beat: 1, fail, Beat 1 - Beat 1, first species"};
    // In bars 3 and 4 the counterpoint leaps down from D5 to A4 below a cantus firmus that steps
    // from F5 to E5. The upper voice is the cantus firmus here, and its step excuses the 5th.
    QTest::newRow("third to fifth, upper voice stepping") << QString(cf6) << QStringList{"C4:1", "B3:1", "D5:1", "A4:1", "B4:1", "C5:1"} << false << QStringLiteral("first")
        << QStringList{};
    // From bar 3 to bar 4 both voices fall and the upper one leaps from C7 to B5. The start is a
    // 12th, which already counts with the 5ths, so the arrival is not a hidden one.
    QTest::newRow("twelfth to fifth is already in the set") << QString(cf6) << QStringList{"G5:1", "C7:1", "C7:1", "B5:1", "B5:1", "C6:1"} << true << QStringLiteral("first")
        << QStringList{};
}

void tst_CounterpointRulesCp40::hiddenFifth()
{
    checkRule(R_CP40_04());
}

void tst_CounterpointRulesCp40::hiddenOctave_data()
{
    addColumns();
    // E5 leaps to D6 while the cantus firmus steps from C5 to D5, so a 3rd becomes an octave in
    // similar motion.
    QTest::newRow("third to octave, upper voice leaping") << QString(cf6) << QStringList{"E5:1", "D6:1", "A5:1", "G5:1", "B5:1", "C6:1"} << true << QStringLiteral("first")
        << QStringList{"CP40.05, Bar: 2, Beat: 1, fail, Beat 1 - Beat 1, first species"};
    // Beat 3 of bar 1 to beat 1 of bar 2 has the same 3rd to octave with the same leap as the row
    // above. In the fourth species this rule does not report it.
    QTest::newRow("fourth species: not judged") << QString(cf6) << QStringList{"r:2 E5:2", "D6:2 C6:2", "A5:2 A5:2", "G5:2 G5:2", "G5:2 B5:2", "C6:1"} << true << QStringLiteral("fourth")
        << QStringList{};
    // The cantus firmus leaps a 4th up from E5 to A5 while the counterpoint above steps from
    // G6 into the octave A6: similar motion, but the upper voice moves by step.
    QTest::newRow("tenth to octave, upper voice stepping over a leap")
        << QString("C5 E5 F5 G5 E5 A5 G5 E5 F5 E5 D5 C5")
        << QStringList{"C6:1", "B5:1", "D6:1", "E6:1", "G6:1", "A6:1", "B6:1", "C6:1", "D6:1", "E6:1", "B5:1", "C6:1"}
        << true << QStringLiteral("first") << QStringList{};
    // Below: the cantus firmus steps down from F5 to E5 while the counterpoint leaps a 4th down
    // from A4 into the octave E4; the upper voice is the cantus firmus, and it steps.
    QTest::newRow("sixth to octave, counterpoint below leaping under a step")
        << QString(cf6) << QStringList{"C4:1", "F4:1", "A4:1", "E4:1", "B3:1", "C4:1"} << false << QStringLiteral("first")
        << QStringList{};
    // An octave reached by a leap of a 6th in the counterpoint above, over a cantus firmus
    // that rises a 3rd to it.
    QTest::newRow("fifth to octave, upper voice leaping over a step")
        << QString(cf6) << QStringList{"G5:1", "A5:1", "F6:1", "G5:1", "B5:1", "C6:1"} << true << QStringLiteral("first")
        << QStringList{"CP40.05, Bar: 3, Beat: 1, fail, Beat 1 - Beat 1, first species"};
}

void tst_CounterpointRulesCp40::hiddenOctave()
{
    checkRule(R_CP40_05());
}

void tst_CounterpointRulesCp40::contraryFifth_data()
{
    addColumns();
    // The cantus firmus steps down from E5 to D5 while the counterpoint leaps up from B5 to A6,
    // turning a 5th into a 12th.
    QTest::newRow("fifth on beat 3 to twelfth on beat 1 in contrary motion") << QString(cf6) << QStringList{"r:2 G5:2", "F5:2 B5:2", "A5:2 G5:2", "C6:2 B5:2", "A6:2 F6:2", "C6:1"} << true << QStringLiteral("second")
        << QStringList{"CP40.06, Bar: 5, Beat: 1, fail, Beat 3 - Beat 1, second species"};
    // Here B5 over E5 goes to A5 over D5 from one downbeat to the next. Both voices fall, so the
    // step belongs to the parallel 5th rule.
    QTest::newRow("the same motion in similar fifths is not this rule's") << QString(cf6) << QStringList{"r:2 G5:2", "F5:2 B5:2", "A5:2 G5:2", "B5:2 C6:2", "A5:2 B5:2", "C6:1"} << true << QStringLiteral("second")
        << QStringList{};
}

void tst_CounterpointRulesCp40::contraryFifth()
{
    checkRule(R_CP40_06());
}

void tst_CounterpointRulesCp40::contraryOctave_data()
{
    addColumns();
    // F5 on F5 in bar 3 opens to E6 over E5 in bar 4, with the cantus firmus falling and the
    // counterpoint rising. A unison therefore counts as a perfect interval of the octave kind for
    // this rule.
    QTest::newRow("unison to octave in contrary motion") << QString(cf6) << QStringList{"G5:1", "F5:1", "F5:1", "E6:1", "B5:1", "C6:1"} << true << QStringLiteral("first")
        << QStringList{"CP40.07, Bar: 4, Beat: 1, fail, Beat 1 - Beat 1, first species"};
    // D5 on D5 goes to F6 over F5. The intervals are again a unison and an octave, but both voices
    // rise, so nothing is reported.
    QTest::newRow("unison to octave in similar motion") << QString("C5 D5 F5 E5 D5 C5") << QStringList{"G5:1", "D5:1", "F6:1", "G5:1", "B5:1", "C6:1"} << true << QStringLiteral("first")
        << QStringList{};
}

void tst_CounterpointRulesCp40::contraryOctave()
{
    checkRule(R_CP40_07());
}

void tst_CounterpointRulesCp40::unequalFifth_data()
{
    addColumns();
    // B4 under F5 is a diminished 5th of 6 semitones and A4 under E5 a perfect one of 7. Both
    // voices step down from bar 3 to bar 4, and the failure is placed at the perfect 5th.
    QTest::newRow("diminished to perfect fifth, both descending") << QString(cf6) << QStringList{"C4:1", "B3:1", "B4:1", "A4:1", "B4:1", "C5:1"} << false << QStringLiteral("first")
        << QStringList{"CP40.08, Bar: 4, Beat: 1, fail, Beat 1 - Beat 1, first species"};
    // The same two 5ths in the opposite order, A4 under E5 and then B4 under F5. The rule looks at
    // the order, so ending on the diminished 5th passes.
    QTest::newRow("perfect to diminished fifth") << QString("C5 D5 E5 F5 D5 C5") << QStringList{"C4:1", "B3:1", "A4:1", "B4:1", "B4:1", "C5:1"} << false << QStringLiteral("first")
        << QStringList{};
}

void tst_CounterpointRulesCp40::unequalFifth()
{
    checkRule(R_CP40_08());
}

void tst_CounterpointRulesCp40::parallelOptionOff()
{
    // Option 1 finds the downbeat fifths of the first species; with it off nothing does.
    const Checked checked = analyse(cf6, {"E5:1", "F5:1", "A5:1", "B5:1", "A5:1", "C6:1"}, true, "first");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    R_CP40_02 rule;
    QCOMPARE(rule.check(*checked.analysis).size(), 1);
    // The same rule object checks the same analysis again, so the option has to be read at each
    // check. With it off, the list is empty and does not hold passing results.
    rule.option1.value = QStringLiteral("off");
    QVERIFY(rule.check(*checked.analysis).isEmpty());
}

void tst_CounterpointRulesCp40::overlap_data()
{
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<bool>("upper");
    QTest::addColumn<QStringList>("failures");
    QTest::addColumn<QStringList>("descriptions");

    // Supplies the description and the words put into it, so the expected texts follow the rule's
    // own wording.
    const R_CP40_09 rule;
    // F5 in bar 2 is level with the F5 that the cantus firmus reaches in bar 3. Equal pitch is not
    // an overlap.
    QTest::newRow("apart") << firstAbove << true << QStringList{} << QStringList{};
    // E5 (MIDI 64) before the cantus firmus' F5 (65).
    QTest::newRow("upper counterpoint below the next cantus-firmus note")
        << QStringList{"G5:1", "E5:1", "A5:1", "G5:1", "B5:1", "C6:1"} << true
        << QStringList{"CP40.09, Bar: 2, Beat: 1, fail, check forwards, first cp: E5, next cf: F5, isCrossed: true"}
        << QStringList{rule.errorDesc.arg(rule.lowerText, rule.nextText)};
    // D5 in bar 5 lies below the E5 that the cantus firmus had in bar 4. A backward check is
    // placed at the second note of the pair, a forward check at the first.
    QTest::newRow("upper counterpoint below the previous cantus-firmus note")
        << QStringList{"G5:1", "F5:1", "A5:1", "G5:1", "D5:1", "C6:1"} << true
        << QStringList{"CP40.09, Bar: 5, Beat: 1, fail, check backwards, second cp: D5, first cf: E5, isCrossed: true"}
        << QStringList{rule.errorDesc.arg(rule.lowerText, rule.previousText)};
    // For a lower voice the test turns round: E5 in bar 4 is above the D5 to come. D5 in bar 3
    // equals the cantus firmus' D5 of bar 2 and is not reported.
    QTest::newRow("lower counterpoint above the next cantus-firmus note")
        << QStringList{"C4:1", "B3:1", "D5:1", "E5:1", "B4:1", "C5:1"} << false
        << QStringList{"CP40.09, Bar: 4, Beat: 1, fail, check forwards, first cp: E5, next cf: D5, isCrossed: true"}
        << QStringList{rule.errorDesc.arg(rule.higherText, rule.nextText)};
}

void tst_CounterpointRulesCp40::overlap()
{
    QFETCH(QStringList, counterpoint);
    QFETCH(bool, upper);
    QFETCH(QStringList, failures);
    QFETCH(QStringList, descriptions);

    const Checked checked = analyse(cf6, counterpoint, upper, "first");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const QList<RuleResult> results = R_CP40_09().check(*checked.analysis);
    // Each pair of neighbouring notes is checked forwards and backwards, so six notes make five
    // pairs and ten results.
    QCOMPARE(results.size(), 2 * (checked.analysis->notes.size() - 1));
    QStringList got;
    QStringList texts;
    for (const RuleResult &result : failed(results)) {
        got.append(result.message());
        texts.append(result.errorDesc);
    }
    // Messages and descriptions are compared in parallel lists. The description is taken from the
    // result because its wording changes with the direction of the check and the position of the
    // voice.
    QCOMPARE(got, failures);
    QCOMPARE(texts, descriptions);
}

void tst_CounterpointRulesCp40::crossRelation_data()
{
    QTest::addColumn<QString>("cantus");
    QTest::addColumn<QStringList>("counterpoint");
    QTest::addColumn<QStringList>("places");

    QTest::newRow("none") << cf6 << firstAbove << QStringList{};
    // F#5 in bar 2 clashes with the cantus firmus' F5 in bar 3. The failure is placed at the later
    // bar.
    QTest::newRow("F sharp before the cantus firmus' F") << cf6
        << QStringList{"G5:1", "F#5:1", "A5:1", "G5:1", "B5:1", "C6:1"} << QStringList{"3:1"};
    QTest::newRow("cantus firmus' F before an F sharp") << cf6
        << QStringList{"G5:1", "F5:1", "A5:1", "F#5:1", "B5:1", "C6:1"} << QStringList{"4:1"};
    // F sharp and G flat share a key on the keyboard, but the rule compares letters, so F against
    // G is no cross relation.
    QTest::newRow("F sharp before G flat: other letters") << QStringLiteral("C5 D5 Gb5 E5 D5 C5")
        << QStringList{"G5:1", "F#5:1", "Bb5:1", "A5:1", "B5:1", "C6:1"} << QStringList{};
}

void tst_CounterpointRulesCp40::crossRelation()
{
    QFETCH(QString, cantus);
    QFETCH(QStringList, counterpoint);
    QFETCH(QStringList, places);

    const Checked checked = analyse(cantus, counterpoint, true, "first");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    const QList<RuleResult> results = R_CP40_10().check(*checked.analysis);
    // Two results per pair of neighbouring notes, one for each diagonal between the voices,
    // whether or not there is a cross relation.
    QCOMPARE(results.size(), 2 * (checked.analysis->notes.size() - 1));
    QCOMPARE(failedPlaces(results), places);
    for (int index = 0; index < results.size(); ++index) {
        const RuleResult &result = results.at(index);
        // Results come in twos, so half the index gives the pair: results 2 and 3 both belong to
        // pair 1, which is bars 2 and 3 in these exercises.
        const NotePair &pair = checked.analysis->notePairs.at(index / 2);
        QCOMPARE(result.marks.size(), 1);
        // From the counterpoint to the next cantus-firmus note, then from the cantus
        // firmus to the next counterpoint note; placed at the second counterpoint note.
        QCOMPARE(result.marks.first().start, index % 2 ? pair.first.cfPosition.indexes : pair.first.cpPosition.indexes);
        QCOMPARE(result.marks.first().end, index % 2 ? pair.second.cpPosition.indexes : pair.second.cfPosition.indexes);
        // Both diagonals are placed at the second note, even though the even one ends in the
        // cantus firmus.
        QCOMPARE(result.bar, pair.second.bar);
        // The message stops at its separator for passed and failed results alike, so this rule
        // adds no trace.
        QVERIFY(result.message().endsWith(QStringLiteral(", ")));
    }
}

void tst_CounterpointRulesCp40::oneSoundingNote()
{
    // A single note followed by rests gives no pair of neighbouring notes. The two rules that
    // return results for each pair must then give an empty list and still accept the analysis.
    const Checked checked = analyse(cf6, {"G5:1", "r:1", "r:1", "r:1", "r:1", "r:1"}, true, "first");
    QVERIFY2(checked.error.isEmpty(), qPrintable(checked.error));
    QVERIFY(R_CP40_09().check(*checked.analysis).isEmpty());
    QVERIFY(R_CP40_10().check(*checked.analysis).isEmpty());
}

// The moc include has to stay below, since the Q_OBJECT class is defined in this source file.
QTEST_MAIN(tst_CounterpointRulesCp40)
#include "tst_counterpoint_rules_cp40.moc"
