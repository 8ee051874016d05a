/*
 * Checks how FourPartAnalysis runs rules over a score map, wraps their results in a tree of nodes
 * and turns the failures into marks. Control goes through the same steps in most tests: build a
 * score and its map, call runRules(), then computeMarks() with the scoring params, and read the
 * mark rows, totals and shown failures. Scripted rules with verdicts written in the test pin down
 * the marking arithmetic; the first and last tests use the real rule set of a Blob. The harmony
 * and tonality singletons are loaded once in initTestCase() and shared by the tests.
 */
#include "../../../harmony/supplied_harmony.h"
#include "../../model/part_writing_scores.h"
#include "../analysis_fixtures.h"

#include "content/harmony/har_data.h"
#include "content/music/tonality_data.h"
#include "content/part_writing/analysis/four_part_analysis.h"
#include "content/part_writing/analysis/rule_base_adapter.h"
#include "content/part_writing/part_writing_rule_feedback_table_model.h"
#include "content/part_writing/model/chord_slot.h"
#include "content/part_writing/rules/blob.h"
#include "notation/symbols/notation_note.h"
#include "widget/skin/skinning.h"

#include <QtTest/QtTest>

#include <memory>

using namespace TPartWriting;

namespace {

// "S2" for a chord's spelling row, "V4" for a pair's voice-leading row, with the
// deductions in brackets.
QString rowsText(const QList<MarkRow> &rows)
{
    QStringList texts;
    for (const MarkRow &row : rows) {
        // Kind 0 is a chord's spelling row, other kinds are voice leading. A chord that lost both
        // its marks to 4P02 reads "S0[4P02-1,4P02-1]", a pair with nothing deducted "V4".
        QString text = (row.kind == 0 ? QStringLiteral("S") : QStringLiteral("V")) + QString::number(row.marks);
        if (!row.deductions.isEmpty())
            text += QLatin1Char('[') + row.deductions.join(QLatin1Char(',')) + QLatin1Char(']');
        texts.append(text);
    }
    return texts.join(QLatin1Char(' '));
}

// Failure numbers in the order the analysis shows them, which need not be ascending: numbers
// follow the order of the rules, the list follows the score.
QList<int> shownIds(const FourPartAnalysis &analysis)
{
    QList<int> ids;
    for (const ChordFailure *failure : analysis.shownFailures())
        ids.append(failure->failureNo);
    return ids;
}

} // namespace

class tst_FourPartAnalysis : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void runsTheRuleSet();
    void wrapsResultsByAdapter();
    void studentVoices_data();
    void studentVoices();
    void marking_data();
    void marking();
    void pairPositions();
    void markingAgainStartsAfresh();
    void checksOfAFaultyAnswer();

private:
    // Builds the score in the fixture and points map at the fixture's map; the pointer holds until
    // the next makeScore(), which replaces that map.
    void makeScore(int bars, const QStringList &given = {}, const QList<int> &keyChanges = {})
    {
        QVERIFY(fixture.makeScore(bars, given, keyChanges));
        map = fixture.map.get();
    }
    void runScripts(FourPartAnalysis &analysis, const QStringList &scripts) { fixture.run(analysis, scripts); }

    TPackagedTestDatabase databases{QStringLiteral("four_part_analysis")};
    TScriptedAnalysisFixture fixture;
    // The fixture's, or the test's own.
    ScoreMap *map = nullptr;
    std::unique_ptr<TNotationScore> score;
    // Built from the raw pointer of score, so score has to live as long; being declared after it,
    // the map is destroyed first.
    std::unique_ptr<ScoreMap> ownMap;
    // A member rather than a temporary, because the analysis keeps the address of the settings it
    // is given, as runsTheRuleSet() checks.
    const QVariantMap noSettings;
};

void tst_FourPartAnalysis::initTestCase()
{
    TSkinning::buildColorTable(0);
    const QStringList errors = loadSuppliedHarmony(databases, THarData::instance());
    QVERIFY2(errors.isEmpty(), qPrintable(errors.join(QLatin1Char('\n'))));
    TTaskResult result;
    QVERIFY2(TTonalityData::instance().readDB(result, databases.open()), qPrintable(result.fullMessage()));
}

void tst_FourPartAnalysis::runsTheRuleSet()
{
    makeScore(1);
    Blob container;
    // 4P06.01 is soloed and switched off at once, to show which setting wins: the user's switch
    // does, and its message says so. 4P02 is then the one rule left to run.
    QJsonObject document{{"rule_settings",
                          QJsonObject{{"solo", QJsonArray{"4P02", "4P06.01"}}, {"4P06.01", QJsonObject{{"enabled", false}}}}}};
    container.load(document);
    FourPartAnalysis analysis;
    QCOMPARE(analysis.name, QStringLiteral("Fourpart Rules"));
    analysis.runRules(map, &container, 1);
    QCOMPARE(analysis.container, &container);
    QCOMPARE(analysis.scoreMap, map);
    QCOMPARE(analysis.settings, &container.settingsMap);
    // Rules that are switched off get a node as well, so node n belongs to rule n of the set and
    // the loop can compare them by index.
    QCOMPARE(analysis.childCount, container.ruleSet.rules.size());
    for (int n = 0; n < analysis.childCount; ++n) {
        const ScoreTest *node = analysis.children.at(n);
        QCOMPARE(node->rule, container.ruleSet.rules.at(n));
        QCOMPARE(node->name, container.ruleSet.rules.at(n)->id);
        QCOMPARE(node->title, container.ruleSet.rules.at(n)->name);
        if (node->name == QLatin1String("4P06.01"))
            QCOMPARE(node->message, QStringLiteral("disabled by user"));
        else if (node->name != QLatin1String("4P02"))
            QCOMPARE(node->message, QStringLiteral("disabled by soloed rules"));
        if (node->name != QLatin1String("4P02"))
            QCOMPARE(node->status, ScoreTest::statusNotApplicable);
    }
}

void tst_FourPartAnalysis::wrapsResultsByAdapter()
{
    makeScore(1);
    // The rule's own verdict (a pass) is not used: its sub-results decide.
    auto twoResults = [](const ScoreMap &) {
        // The rule and its second sub-result each carry a mark with its own annotation, so that
        // the checks below can tell whose marks were collected.
        RuleResult top = resultWithStatus(kResultPass);
        RuleResult failed = resultWithStatus(kResultFail);
        TNotationFeedbackItem mark;
        mark.annotation = QStringLiteral("child");
        failed.feedbackItems = {mark};
        top.children = {resultWithStatus(kResultPass), failed};
        mark.annotation = QStringLiteral("rule");
        top.feedbackItems = {mark};
        return top;
    };
    // The adapters are 0, 2 and 3, while the expected names end in 1, 2 and 3: adapter 0 is
    // wrapped in the same way as adapter 1 would be.
    TScriptedRule first(QStringLiteral("4P01.01"), RuleBase::Type::Spelling, 0, twoResults);
    TScriptedRule second(QStringLiteral("4P02"), RuleBase::Type::Spelling, 2, twoResults);
    TScriptedRule third(QStringLiteral("4P03.01"), RuleBase::Type::Spelling, 3, twoResults);
    TScriptedRule childless(QStringLiteral("4P04.01"), RuleBase::Type::Doubling, 2,
                          [](const ScoreMap &) { return resultWithStatus(kResultFail); });
    FourPartAnalysis analysis;
    analysis.runRules(map, &noSettings, {&first, &second, &third, &childless});
    QCOMPARE(analysis.childCount, 4);
    const QStringList names{"RuleResultAdapter1", "RuleResultAdapter2", "RuleResultAdapter3"};
    for (int n = 0; n < 3; ++n) {
        const ScoreTest *node = analysis.children.at(n);
        QCOMPARE(node->status, ScoreTest::statusFail);
        // Counts the failed sub-results, not all of them: of the two children one passed.
        QCOMPARE(node->message, QStringLiteral("1 failure"));
        QCOMPARE(node->childCount, 2);
        QCOMPARE(node->children.at(1)->name, names.at(n));
        QCOMPARE(node->marks.size(), 1);
    }
    // A rule without sub-results keeps the status it started with.
    QCOMPARE(analysis.children.at(3)->status, ScoreTest::statusFail);
    // The count in the message is made from sub-results, so a rule without them fails with no
    // message.
    QCOMPARE(analysis.children.at(3)->message, QString());
    QCOMPARE(analysis.status, ScoreTest::statusFail);
    // One for each failed rule: the three with sub-results and the childless one. The failed
    // sub-results below them are not added.
    QCOMPARE(analysis.message, QStringLiteral("4 failures"));
    // The rules' marks in rule order.
    QCOMPARE(analysis.marks.size(), 3);
    for (const TNotationFeedbackItem &mark : analysis.marks)
        QCOMPARE(mark.annotation, QStringLiteral("rule"));
    QVERIFY(analysis.testFailed(&second));
}

// The marks available follow from the voices the student writes. A chord is worth one mark a
// voice, but at most 2, and a pair of neighbouring chords one mark a voice. With 4 chords and 3
// pairs, four voices give 4 x 2 + 3 x 4 = 20, two give 4 x 2 + 3 x 2 = 14 and one gives 4 x 1 + 3
// x 1 = 7.
void tst_FourPartAnalysis::studentVoices_data()
{
    QTest::addColumn<QString>("tenor");
    QTest::addColumn<QString>("givenVoices");
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("studentVoices");
    QTest::addColumn<int>("spellingMax");
    QTest::addColumn<double>("available");

    QTest::newRow("all four written by the student") << "G5 A5 G5 E5" << "" << 4 << 4 << 2 << 20.0;
    QTest::newRow("two given") << "G5 A5 G5 E5" << "SA" << 4 << 2 << 2 << 14.0;
    QTest::newRow("three given") << "G5 A5 G5 E5" << "SAT" << 4 << 1 << 1 << 7.0;
    QTest::newRow("all given") << "G5 A5 G5 E5" << "SATB" << 4 << 0 << 0 << 0.0;
    // A missing voice is one the student has to write.
    QTest::newRow("three events, none editable") << "" << "SATB" << 3 << 1 << 1 << 7.0;
}

void tst_FourPartAnalysis::studentVoices()
{
    QFETCH(QString, tenor);
    QFETCH(QString, givenVoices);
    score = std::make_unique<TNotationScore>();
    pwCadenceScore(*score, 1);
    // Replaces the tenor of the cadence score; an empty text leaves the chords with three events.
    // The score is laid out again after the change and before the map is built from it.
    pwVoiceSet(*score, 1, 0, 0, tenor);
    pwLayOut(*score);
    // In the order soprano, alto, tenor, bass, so that the index matches the letter's place in
    // "SATB" below.
    const QList<TNotationVoice *> voices{score->Part(0)->MeasureAt(0)->VoiceAt(0), score->Part(0)->MeasureAt(0)->VoiceAt(1),
                                         score->Part(1)->MeasureAt(0)->VoiceAt(0), score->Part(1)->MeasureAt(0)->VoiceAt(1)};
    for (int column = 0; column < 4; ++column) {
        if (!givenVoices.contains(QStringLiteral("SATB").at(column)))
            continue;
        // An event that is not editable counts as given, and its voice is not one of the
        // student's.
        for (int n = 0; n < voices.at(column)->Count(); ++n)
            voices.at(column)->Event(n)->editable = false;
    }
    ownMap = std::make_unique<ScoreMap>(score.get());
    map = ownMap.get();
    QCOMPARE(map->chords.size(), 4);
    FourPartAnalysis analysis;
    // No rules are needed here: what an answer is worth depends on the score alone.
    analysis.runRules(map, &noSettings, {});
    analysis.computeMarks(Scoring::Params());
    QCOMPARE(analysis.chordMarks.size(), 4);
    QFETCH(int, studentVoices);
    QFETCH(int, spellingMax);
    for (const ChordMarks &chord : std::as_const(analysis.chordMarks)) {
        QTEST(int(chord.chordPosition->chord->slot->events.size()), "events");
        QCOMPARE(chord.studentVoices, studentVoices);
        QCOMPARE(chord.spellingMax, spellingMax);
        QCOMPARE(chord.spellingMarked, studentVoices > 0);
    }
    QTEST(analysis.marksAvailable, "available");
    QCOMPARE(analysis.chordsMarked, studentVoices > 0 ? 4.0 : 0.0);
    // With nothing to mark the percentage is 0 divided by 0, so it is not a finite number; callers
    // have to expect that.
    if (studentVoices == 0)
        QVERIFY(!std::isfinite(analysis.percentage));
}

// Each row scripts some failures and gives the totals, the shown failure numbers and the mark rows
// they lead to. Chords are counted from 0, so "1:SA" means the second chord. The score has 4
// chords and 3 pairs, and without given voices or key changes it is worth 4 x 2 + 3 x 4 = 20.
void tst_FourPartAnalysis::marking_data()
{
    QTest::addColumn<QStringList>("scripts");
    QTest::addColumn<QStringList>("given");
    QTest::addColumn<QList<int>>("keyChanges");
    QTest::addColumn<QString>("options");
    QTest::addColumn<double>("awarded");
    QTest::addColumn<double>("available");
    QTest::addColumn<int>("spellingErrors");
    QTest::addColumn<int>("vlErrors");
    QTest::addColumn<QList<int>>("shown");
    QTest::addColumn<QString>("rows");

    const QStringList none;
    const QList<int> noKeys;
    QTest::newRow("no failures") << none << none << noKeys << "" << 20.0 << 20.0 << 0 << 0 << QList<int>{}
                                 << "S2 V4 S2 V4 S2 V4 S2";
    QTest::newRow("two spelling failures use up a chord")
        << QStringList{"4P02 spelling grouped 1:SA"} << none << noKeys << "" << 18.0 << 20.0 << 2 << 0
        << QList<int>{2, 1} << "S2 V4 S0[4P02-1,4P02-1] V4 S2 V4 S2";
    // The third failure raises the error count to 3 but costs nothing: the chord had 2 marks, and
    // its row stops at 0 instead of going to -1.
    QTest::newRow("three failures give no negative marks")
        << QStringList{"4P02 spelling grouped 1:SAT"} << none << noKeys << "" << 18.0 << 20.0 << 3 << 0
        << QList<int>{3, 2, 1} << "S2 V4 S0[4P02-1,4P02-1,4P02-1] V4 S2 V4 S2";
    // One failure costs the 2 points that the map sets for its rule, in place of the usual 1.
    QTest::newRow("points from the deduction map")
        << QStringList{"4P02 spelling single 2:T"} << none << noKeys << "points=4P02:2" << 18.0 << 20.0 << 1 << 0
        << QList<int>{1} << "S2 V4 S2 V4 S0[4P02-2] V4 S2";
    // The failure at chord 0 names the given soprano and is left out, yet it keeps its number: the
    // one shown, at chord 1, is number 2.
    QTest::newRow("given notes only: neither shown nor counted")
        << QStringList{"4P02 spelling single 0:S 1:T"} << QStringList{"0:SA"} << noKeys << "" << 19.0 << 20.0 << 1
        << 0 << QList<int>{2} << "S2 V4 S1[4P02-1] V4 S2 V4 S2";
    // A chord given in full has no spelling row, but the pair from it to the student's chord is
    // still worth 4: 3 x 2 + 3 x 4 = 18.
    QTest::newRow("a given chord and a student chord")
        << none << QStringList{"0:SATB"} << noKeys << "" << 18.0 << 18.0 << 0 << 0 << QList<int>{}
        << "V4 S2 V4 S2 V4 S2";
    // Both rules fail over the same bass note. Once 4P01.01 has charged the bass, the failure of
    // 4P01.02 at that chord is neither shown nor counted.
    QTest::newRow("wrong bass deducted once")
        << QStringList{"4P01.01 spelling grouped 2:B", "4P01.02 spelling single 2:-"} << none << noKeys << ""
        << 19.0 << 20.0 << 1 << 0 << QList<int>{1} << "S2 V4 S2 V4 S1[4P01.01-1] V4 S2";
    // Here 4P01.01 names the soprano, so the bass failure is a separate error. Within a chord the
    // latest failure comes first, hence 2 before 1.
    QTest::newRow("a wrong upper voice and a wrong bass both count")
        << QStringList{"4P01.01 spelling grouped 2:S", "4P01.02 spelling single 2:-"} << none << noKeys << ""
        << 18.0 << 20.0 << 2 << 0 << QList<int>{2, 1} << "S2 V4 S2 V4 S0[4P01.02-1,4P01.01-1] V4 S2";
    // The omission is shown along with the doubling but is not deducted again: one error, and the
    // chord keeps 1 of its 2 marks.
    QTest::newRow("omission after a doubling, student chord")
        << QStringList{"4P04.01 doubling single 1:S", "4P05.03 omissions single 1:-"} << none << noKeys << ""
        << 19.0 << 20.0 << 1 << 0 << QList<int>{2, 1} << "S2 V4 S1[4P04.01-1] V4 S2 V4 S2";
    // The given chord earns no spelling marks, so its failures count in no total.
    QTest::newRow("omission after a doubling, given chord")
        << QStringList{"4P04.01 doubling single 1:-", "4P05.03 omissions single 1:-"} << QStringList{"1:SATB"}
        << noKeys << "" << 18.0 << 18.0 << 0 << 0 << QList<int>{1} << "S2 V4 V4 S2 V4 S2";
    // The omission at chord 1 takes all marks from the pairs on both sides of that chord, while
    // the marks available stay at 20: 2 + 0 + 1 + 0 + 2 + 4 + 2 = 11.
    QTest::newRow("assign_zero_vl after an omission")
        << QStringList{"4P05.01 omissions single 1:-", "4P10.01 resolution single 1:S"} << none << noKeys
        << "assign_zero_vl" << 11.0 << 20.0 << 1 << 1 << QList<int>{1, 2}
        << "S2 V0 S1[4P05.01-1] V0[4P10.01-1] S2 V4 S2";
    // The same failures with each one costing its own point: 2 + 4 + 1 + 3 + 2 + 4 + 2 = 18. A
    // resolution failure belongs to the pair that starts at its chord.
    QTest::newRow("assign_zero_vl off")
        << QStringList{"4P05.01 omissions single 1:-", "4P10.01 resolution single 1:S"} << none << noKeys << ""
        << 18.0 << 20.0 << 1 << 1 << QList<int>{1, 2} << "S2 V4 S1[4P05.01-1] V3[4P10.01-1] S2 V4 S2";
    // A preparation failure belongs to the pair that ends at its chord, so both failures fall in
    // the pair from chord 1 to 2. That pair is worth 0, which lowers the marks available to 16;
    // the failures are counted and listed in the row, but not shown.
    QTest::newRow("key change: the pair into it is worth nothing")
        << QStringList{"4P10.01 resolution single 1:S", "4P11.01 preparation single 2:A"} << none
        << QList<int>{2} << "" << 16.0 << 16.0 << 0 << 2 << QList<int>{}
        << "S2 V4 S2 V0[4P10.01-1,4P11.01-1] S2 V4 S2";
    // The pair into the last chord is worth 0 here as well, but its preparation failure is still
    // shown, unlike in the row above.
    QTest::newRow("key change at the last chord keeps its preparation")
        << QStringList{"4P11.01 preparation single 3:A"} << none << QList<int>{3} << "" << 16.0 << 16.0 << 0 << 1
        << QList<int>{1} << "S2 V4 S2 V4 S2 V0[4P11.01-1] S2";
    // Failures of an excluded rule take no number, so the one at chord 2 becomes 2 rather than 3.
    QTest::newRow("an excluded rule closes up the numbers")
        << QStringList{"4P02 spelling single 0:S", "4P03.01 spelling single 1:S", "4P04.01 doubling single 2:S"}
        << none << noKeys << "exclude=4P03.01" << 18.0 << 20.0 << 2 << 0 << QList<int>{1, 2}
        << "S1[4P02-1] V4 S2 V4 S1[4P04.01-1] V4 S2";
    // Nothing follows chord 3 and nothing precedes chord 0, so neither failure has a pair to
    // charge. Both are still shown, in score order, while the numbers follow the rule order: 2,
    // then 1.
    QTest::newRow("first and last chords' outer voice leading is in no pair")
        << QStringList{"4P10.01 resolution single 3:S", "4P11.01 preparation single 0:S"} << none << noKeys << ""
        << 20.0 << 20.0 << 0 << 0 << QList<int>{2, 1} << "S2 V4 S2 V4 S2 V4 S2";
    // Failures are matched to chords by the position of the sub-result; a single result for four
    // chords cannot be placed and is left out of the marking.
    QTest::newRow("a rule without a result per chord is not marked")
        << QStringList{"4P02 spelling whole 0:S"} << none << noKeys << "" << 20.0 << 20.0 << 0 << 0
        << QList<int>{} << "S2 V4 S2 V4 S2 V4 S2";
}

void tst_FourPartAnalysis::marking()
{
    QFETCH(QStringList, scripts);
    QFETCH(QStringList, given);
    QFETCH(QList<int>, keyChanges);
    QFETCH(QString, options);
    makeScore(1, given, keyChanges);
    Scoring::Params params;
    // Options are parted by blanks. "points=4P02:2" is cut after the equals sign and at the colon,
    // and maps 4P02 to 2.0; "exclude=4P03.01" adds that rule to the excluded ones.
    for (const QString &option : options.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (option == QLatin1String("assign_zero_vl"))
            params.assignZeroVoiceLeading = true;
        else if (option.startsWith(QLatin1String("exclude=")))
            params.excludedRules.append(option.mid(8));
        else if (option.startsWith(QLatin1String("points=")))
            params.pointDeductionMap.insert(option.mid(7).section(':', 0, 0), option.section(':', 1).toDouble());
    }
    FourPartAnalysis analysis;
    runScripts(analysis, scripts);
    analysis.computeMarks(params);
    QTEST(rowsText(analysis.markRows), "rows");
    QTEST(analysis.marksAwarded, "awarded");
    QTEST(analysis.marksAvailable, "available");
    QTEST(analysis.spellingErrorCount, "spellingErrors");
    QTEST(analysis.voiceLeadingErrorCount, "vlErrors");
    QTEST(shownIds(analysis), "shown");
    // Holds for these rows because each leaves something to mark, so the divisor is not 0.
    QCOMPARE(analysis.percentage, analysis.marksAwarded / analysis.marksAvailable * 100);
    // Row numbers run without gaps, also where a given chord has no spelling row.
    for (int n = 0; n < analysis.markRows.size(); ++n)
        QCOMPARE(analysis.markRows.at(n).number, n);
}

void tst_FourPartAnalysis::pairPositions()
{
    makeScore(2);
    FourPartAnalysis analysis;
    runScripts(analysis, {"4P02 spelling single 5:S"});
    analysis.computeMarks(Scoring::Params());
    QList<int> positions;
    QList<int> bars;
    for (const MarkRow &row : std::as_const(analysis.markRows)) {
        positions.append(row.position);
        bars.append(row.bar);
    }
    // Half-way to the next chord; the last chord of a bar half-way to the bar's end.
    const int q = kQuarterTicks;
    // Eight chords and the seven pairs between them give 15 rows. Positions start again at 0 in
    // the second bar, and the pair across the bar line belongs to the first one, at 7 * q / 2.
    QCOMPARE(positions, QList<int>({0, q / 2, q, 3 * q / 2, 2 * q, 5 * q / 2, 3 * q, 7 * q / 2, 0, q / 2, q,
                                    3 * q / 2, 2 * q, 5 * q / 2, 3 * q}));
    QCOMPARE(bars, QList<int>({0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1}));
    // Chord and pair rows alternate, so chord n has row 2n: row 10 is chord 5, the second chord of
    // the second bar.
    QCOMPARE(analysis.markRows.at(10).chordIndex, 5);
    QCOMPARE(analysis.markRows.at(10).points, 1.0);
}

void tst_FourPartAnalysis::markingAgainStartsAfresh()
{
    makeScore(1);
    FourPartAnalysis analysis;
    runScripts(analysis, {"4P02 spelling single 1:S", "4P10.01 resolution single 1:S"});
    analysis.computeMarks(Scoring::Params());
    const QString first = rowsText(analysis.markRows);
    const double awarded = analysis.marksAwarded;
    // Marking the same results a second time must replace the rows, totals and numbers, not add to
    // them.
    analysis.computeMarks(Scoring::Params());
    QCOMPARE(rowsText(analysis.markRows), first);
    QCOMPARE(analysis.marksAwarded, awarded);
    QCOMPARE(shownIds(analysis), QList<int>({1, 2}));
    Scoring::Params excluding;
    excluding.excludedRules = {QStringLiteral("4P02")};
    // Exclusion takes effect in the marking, so the rules need not run again. The resolution
    // failure, number 2 before, is now number 1.
    analysis.computeMarks(excluding);
    QCOMPARE(analysis.spellingErrorCount, 0);
    QCOMPARE(shownIds(analysis), QList<int>({1}));
}

void tst_FourPartAnalysis::checksOfAFaultyAnswer()
{
    // I IV V I with a D for C in the alto of IV and E for C in the bass of the last I.
    score = std::make_unique<TNotationScore>();
    pwCadenceScore(*score, 1);
    // D is no note of IV, so 4P01.01 fails for the alto. The E in the last bass does belong to I,
    // so the spelling rule accepts it and 4P01.02 alone objects.
    pwVoiceSet(*score, 0, 1, 0, QStringLiteral("C6 D6 B5 G5"));
    pwVoiceSet(*score, 1, 1, 0, QStringLiteral("C4 F4 G4 E4"));
    pwLayOut(*score);
    ownMap = std::make_unique<ScoreMap>(score.get());
    map = ownMap.get();
    Blob container;
    container.load(QJsonObject{
        {"rule_settings", QJsonObject{{"solo", QJsonArray{"4P01.01", "4P01.02", "4P06.01"}}}}});
    FourPartAnalysis analysis;
    analysis.runRules(map, &container, 1);
    analysis.computeMarks(container.marking.params);
    QCOMPARE(analysis.status, ScoreTest::statusFail);
    QCOMPARE(analysis.message, QStringLiteral("2 failures"));
    QVERIFY(analysis.testFailed(&container.ruleSet.r4P01_01));
    QVERIFY(analysis.testFailed(&container.ruleSet.r4P01_02));
    QVERIFY(!analysis.testFailed(&container.ruleSet.r4P06_01));

    // The failures as the marking collected them, chord by chord, the latest first.
    QStringList failures;
    for (const ChordFailure *failure : analysis.shownFailures()) {
        const ScoreTest *node = failure->failureNode;
        // Chords are counted from 1 in the bar here, voices from 0 at the soprano: voice 1 is the
        // alto and voice 3 the bass.
        failures.append(QStringLiteral("%1 %2 chord %3 voice %4: %5 / %6")
                            .arg(failure->failureNo)
                            .arg(failure->ruleNode->name)
                            .arg(node->ordinalInBar1)
                            .arg(node->voice1)
                            .arg(node->errorTypeText, node->errorDetailText));
        QVERIFY(failure->counted);
        QVERIFY(!node->marks.isEmpty());
    }
    QCOMPARE(failures.size(), 2);
    QVERIFY2(failures.at(0).startsWith(QLatin1String("1 4P01.01 chord 2 voice 1: Chord Spelling")),
             qPrintable(failures.at(0)));
    QCOMPARE(failures.at(1), QStringLiteral("2 4P01.02 chord 4 voice 3: Chord Inversion / Incorrect pitch in the bass."));
    // Each failure costs one of the two spelling marks of its chord, the second and the fourth;
    // the pairs keep theirs, which leaves 20 - 2 = 18.
    QCOMPARE(rowsText(analysis.markRows), QStringLiteral("S2 V4 S1[4P01.01-1] V4 S2 V4 S1[4P01.02-1]"));
    QCOMPARE(analysis.marksAwarded, 18.0);
    QCOMPARE(analysis.marksAvailable, 20.0);

    RuleFeedbackTableModel model;
    analysis.fillFeedbackModel(&model);
    QCOMPARE(model.rowCount(), 2);
    // Model rows are looked up by failure number, so the check does not depend on the order in
    // which the model lists them.
    QCOMPARE(model.items().at(model.rowOfFailure(1)).position, QStringLiteral("Chord 2, Alto"));
    QCOMPARE(model.items().at(model.rowOfFailure(2)).position, QStringLiteral("Chord 4, Bass"));
    QCOMPARE(model.items().at(model.rowOfFailure(2)).errorDesc, container.ruleSet.r4P01_02.description);
}

QTEST_GUILESS_MAIN(tst_FourPartAnalysis)
#include "tst_four_part_analysis.moc"
