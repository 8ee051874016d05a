/*
 * Checks the tree of nodes that records how part-writing rules fared on a score: a root, rule
 * nodes under it and result nodes under those. Outcomes travel upwards, because a result node with
 * children takes its status and message from a tally of them, while the score map and the settings
 * are set on the root and used by the nodes below. Throughout, status 0 is a pass, 1 a failure and
 * 2 not applicable. A slot with a _data partner runs once per row of that table, and QTEST
 * compares a value with the named column of the current row.
 */
#include "../../model/part_writing_scores.h"
#include "../analysis_fixtures.h"

#include "content/part_writing/analysis/rule_base_adapter.h"
#include "content/part_writing/analysis/rule_result_adapter1.h"
#include "content/part_writing/analysis/rule_result_adapter2.h"
#include "content/part_writing/analysis/rule_result_adapter3.h"
#include "content/part_writing/analysis/score_test.h"
#include "content/part_writing/model/score_map.h"
#include "notation/symbols/notation_note.h"

#include <QtTest/QtTest>

#include <memory>

using namespace TPartWriting;

// Every slot builds its own tree and the class has no fields, so no state passes from one test to
// the next and each can be run alone.
class tst_ScoreTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rootAndChildren();
    void tally_data();
    void tally();
    void ruleSettings_data();
    void ruleSettings();
    void leafAdapters_data();
    void leafAdapters();
    void parentAdapter_data();
    void parentAdapter();
    void involvesEditable_data();
    void involvesEditable();
    void rulesThatMayNotRun_data();
    void rulesThatMayNotRun();
    void testFailedAndRuleNode();
};

namespace {

// A child of the parent with the status, added to it.
ScoreTest *addNode(ScoreTest &parent, int status, ScoreTest::NodeType type = ScoreTest::NodeType::result_leaf)
{
    // Naming the parent in the constructor sets the links, but the child enters the parent's list
    // through addChild. rootAndChildren depends on this: two nodes built and added under the root
    // give a count of 2, not 4.
    auto *node = new ScoreTest(&parent, QStringLiteral("node"), type);
    node->status = status;
    parent.addChild(node);
    return node;
}

} // namespace

// Pins the values a fresh node starts with, which other tests here lean on: a new root already
// counts as failed, so a status of 1 further down can simply mean that nothing has changed it.
void tst_ScoreTest::rootAndChildren()
{
    ScoreTest root;
    QCOMPARE(root.name, QStringLiteral("root"));
    QCOMPARE(root.root, &root);
    QCOMPARE(root.parent, nullptr);
    QCOMPARE(root.status, ScoreTest::statusFail);
    // Each pair is a part and a voice within it, both from 0: the alto {0 1} is the second voice
    // of the first part, the bass {1 1} the second voice of the second part.
    QCOMPARE(root.voiceStack.toString(),
             QStringLiteral("[soprano: {0 0}, alto: {0 1}, tenor: {1 0}, bass: {1 1}]"));
    auto *rule = new RuleBaseAdapter(&root);
    root.addChild(rule);
    auto *leaf = addNode(*rule, ScoreTest::statusPass);
    QCOMPARE(rule->name, QStringLiteral("RuleBaseAdapter"));
    QCOMPARE(rule->nodeType, ScoreTest::NodeType::rule);
    // The leaf hangs two levels down, yet its root pointer skips the rule node and names the top
    // of the tree, while its parent is the node directly above.
    QCOMPARE(leaf->root, &root);
    QCOMPARE(leaf->parent, rule);
    // The unset voice is 4, one past the four voices when they are counted from 0, and the unset
    // ordinal is -1, so neither can be taken for a real position.
    QCOMPARE(leaf->voice1, 4);
    QCOMPARE(leaf->ordinalInBar2, -1);
    addNode(root, ScoreTest::statusPass);
    // Positions are indexes into the node's own children. The leaf under the rule is not counted,
    // so the root has two children although three nodes lie below it.
    QCOMPARE(root.childPositions, QList<int>({0, 1}));
    QCOMPARE(root.childCount, 2);
}

// The three lists hold child positions, not statuses. For the statuses 1, 2, 1, 1 the failures sit
// at 0, 2 and 3 and the inapplicable child at 1. One failure is enough to fail the node, and one
// pass among inapplicable children is enough to pass it.
void tst_ScoreTest::tally_data()
{
    QTest::addColumn<QList<int>>("statuses");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QList<int>>("failed");
    QTest::addColumn<QList<int>>("passed");
    QTest::addColumn<QList<int>>("notApplicable");

    QTest::newRow("all not applicable") << QList<int>{2, 2} << 2 << "no sub tests applicable" << QList<int>{}
                                        << QList<int>{} << QList<int>{0, 1};
    QTest::newRow("one failure among passes") << QList<int>{0, 1, 0} << 1 << "1 failure" << QList<int>{1}
                                              << QList<int>{0, 2} << QList<int>{};
    QTest::newRow("three failures") << QList<int>{1, 2, 1, 1} << 1 << "3 failures" << QList<int>{0, 2, 3}
                                    << QList<int>{} << QList<int>{1};
    QTest::newRow("passes and not applicable") << QList<int>{2, 0} << 0 << "pass" << QList<int>{} << QList<int>{1}
                                               << QList<int>{0};
    // Keeps what the node had before.
    QTest::newRow("no children") << QList<int>{} << 2 << "before" << QList<int>{} << QList<int>{} << QList<int>{};
}

void tst_ScoreTest::tally()
{
    QFETCH(QList<int>, statuses);
    ScoreTest node;
    // Status 2 and this message are markers: the row without children expects both back untouched,
    // which shows that an empty tally writes neither.
    node.status = 2;
    node.message = QStringLiteral("before");
    for (int status : statuses)
        addNode(node, status);
    // A second tally starts its lists afresh.
    node.tallyChildResults();
    // If the lists were not emptied first, the statuses 0, 1, 0 would leave the failed list as 1,
    // 1 after this call instead of just 1.
    node.tallyChildResults();
    QTEST(node.status, "status");
    QTEST(node.message, "message");
    QTEST(node.failedPositions, "failed");
    QTEST(node.passedPositions, "passed");
    QTEST(node.naPositions, "notApplicable");
    // Every child must land in exactly one of the three groups, so the counts add up to the number
    // of children.
    QCOMPARE(node.failedCount + node.passedCount + node.naCount, node.childCount);
}

// A status of 1 with an empty message means that the settings let the rule run, since that is how
// the node started. When a rule is both left out of the solo list and switched off, the user's
// switch supplies the message.
void tst_ScoreTest::ruleSettings_data()
{
    QTest::addColumn<QStringList>("soloed");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");

    QTest::newRow("nothing set") << QStringList() << QStringList() << 1 << QString();
    QTest::newRow("soloed") << QStringList{"4P10.01"} << QStringList() << 1 << QString();
    QTest::newRow("another rule soloed") << QStringList{"4P02"} << QStringList() << 2
                                         << "disabled by soloed rules";
    QTest::newRow("solo names differ in case") << QStringList{"4p10.01"} << QStringList() << 2
                                               << "disabled by soloed rules";
    QTest::newRow("switched off") << QStringList() << QStringList{"4P10.01"} << 2 << "disabled by user";
    QTest::newRow("soloed and switched off") << QStringList{"4P10.01"} << QStringList{"4P10.01"} << 2
                                             << "disabled by user";
    QTest::newRow("left out and switched off") << QStringList{"4P02"} << QStringList{"4P10.01"} << 2
                                               << "disabled by user";
    QTest::newRow("another rule switched off") << QStringList() << QStringList{"4P02"} << 1 << QString();
}

void tst_ScoreTest::ruleSettings()
{
    QFETCH(QStringList, soloed);
    QFETCH(QStringList, disabled);
    ScoreTest root;
    RuleBaseAdapter node(&root);
    // The settings are matched against the node's name, since no rule is attached here. It
    // therefore has to be set before applyRuleSettings is called.
    node.name = QStringLiteral("4P10.01");
    node.applyRuleSettings(ruleSettingsMap(soloed, disabled));
    QTEST(node.status, "status");
    QTEST(node.message, "message");
}

// The two leaf adapters treat results alike except for the summary of an inapplicable one, "n/a"
// for the second and "na" for the third. Only in that case does the result's message become the
// node's message.
void tst_ScoreTest::leafAdapters_data()
{
    QTest::addColumn<int>("adapter");
    QTest::addColumn<int>("resultStatus");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("summary");

    QTest::newRow("2 not applicable") << 2 << kResultNa << 2 << "no bass" << "n/a";
    QTest::newRow("2 passed") << 2 << kResultPass << 0 << QString() << "pass";
    QTest::newRow("2 failed") << 2 << kResultFail << 1 << QString() << "fail";
    QTest::newRow("3 not applicable") << 3 << kResultNa << 2 << "no bass" << "na";
    QTest::newRow("3 passed") << 3 << kResultPass << 0 << QString() << "pass";
    QTest::newRow("3 failed") << 3 << kResultFail << 1 << QString() << "fail";
}

void tst_ScoreTest::leafAdapters()
{
    QFETCH(int, adapter);
    QFETCH(int, resultStatus);
    RuleResult result = resultWithStatus(resultStatus, QStringLiteral("no bass"));
    result.errorType = QStringLiteral("type");
    result.errorDesc = QStringLiteral("detail");
    result.errorTip = QStringLiteral("tip");
    result.definition = QStringLiteral("definition");
    // The bar and ordinal values all differ, so two of these fields swapped while copying would
    // show up in the comparison below.
    result.barIndex1 = 1;
    result.ordinalInBar1 = 2;
    result.barIndex2 = 3;
    result.ordinalInBar2 = 4;
    result.voice1 = 0;
    result.voice2 = 3;
    result.feedbackItems.append(TNotationFeedbackItem());
    // A sub-result is not wrapped by a leaf.
    result.children.append(resultWithStatus(kResultFail));

    ScoreTest root;
    std::unique_ptr<ScoreTest> node;
    if (adapter == 2)
        node = std::make_unique<RuleResultAdapter2>(&root, result);
    else
        node = std::make_unique<RuleResultAdapter3>(&root, result);
    QCOMPARE(node->name, QStringLiteral("RuleResultAdapter%1").arg(adapter));
    QCOMPARE(node->nodeType, ScoreTest::NodeType::result_leaf);
    QTEST(node->status, "status");
    QTEST(node->message, "message");
    QTEST(node->summary, "summary");
    // The result's own text is kept here whatever the status, even when the node's message stays
    // empty because the rule passed or failed.
    QCOMPARE(node->resultMessage, QStringLiteral("no bass"));
    // The tip ends up in resultText3 and the definition in resultText4.
    QCOMPARE(QStringList({node->errorTypeText, node->errorDetailText, node->resultText3, node->resultText4}),
             QStringList({"type", "detail", "tip", "definition"}));
    QCOMPARE(QList<int>({node->barIndex1, node->ordinalInBar1, node->barIndex2, node->ordinalInBar2, node->voice1,
                         node->voice2}),
             QList<int>({1, 2, 3, 4, 0, 3}));
    QCOMPARE(node->marks.size(), 1);
    QCOMPARE(node->childCount, 0);
}

// Children outweigh the result's own status: a failed result whose children are one pass and one
// inapplicable comes out as a pass. Without children its own status counts, its text is always the
// summary, and it becomes the message only when the result is not applicable.
void tst_ScoreTest::parentAdapter_data()
{
    QTest::addColumn<QList<int>>("childStatuses");
    QTest::addColumn<int>("resultStatus");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("summary");

    QTest::newRow("two of three failed") << QList<int>{kResultPass, kResultFail, kResultFail} << kResultPass << 1
                                         << "2 failures" << "2 failures";
    QTest::newRow("all passed") << QList<int>{kResultPass, kResultNa} << kResultFail << 0 << "pass" << "pass";
    QTest::newRow("none applicable") << QList<int>{kResultNa} << kResultFail << 2 << "no sub tests applicable"
                                     << "no sub tests applicable";
    QTest::newRow("own failure") << QList<int>{} << kResultFail << 1 << QString() << "own";
    QTest::newRow("own pass") << QList<int>{} << kResultPass << 0 << QString() << "own";
    QTest::newRow("own not applicable") << QList<int>{} << kResultNa << 2 << "own" << "own";
}

void tst_ScoreTest::parentAdapter()
{
    QFETCH(QList<int>, childStatuses);
    QFETCH(int, resultStatus);
    RuleResult result = resultWithStatus(resultStatus, QStringLiteral("own"));
    // Set so that the check of errorTypeText can tell a text taken from the result, which would
    // read "not taken", from the empty one of the rule node above.
    result.errorType = QStringLiteral("not taken");
    result.voice1 = 2;
    for (int status : childStatuses)
        result.children.append(resultWithStatus(status));

    ScoreTest root;
    // The rule node has to stand between root and result, because the group node takes its texts
    // from it.
    RuleBaseAdapter rule(&root);
    RuleResultAdapter1 node(&rule, result);
    QCOMPARE(node.name, QStringLiteral("RuleResultAdapter1"));
    QCOMPARE(node.nodeType, ScoreTest::NodeType::result_parent);
    QTEST(node.status, "status");
    QTEST(node.message, "message");
    QTEST(node.summary, "summary");
    QCOMPARE(node.resultMessage, QStringLiteral("own"));
    // The texts are the rule node's, which has none.
    QCOMPARE(node.errorTypeText, QString());
    QCOMPARE(node.voice1, 2);
    QCOMPARE(node.childCount, childStatuses.size());
    for (const ScoreTest *child : node.children)
        QCOMPARE(child->name, QStringLiteral("RuleResultAdapter2"));
}

// One note that is the student's or unknown to the map is enough for true. In the last row note 3
// is given, so note 4 alone decides, and a result naming no notes also counts as editable.
void tst_ScoreTest::involvesEditable_data()
{
    QTest::addColumn<QList<int>>("noteNumbers");
    QTest::addColumn<bool>("involvesEditable");

    // Notes 0 and 1 are the student's, 2 and 3 are given; 4 is of another score.
    QTest::newRow("no notes") << QList<int>{} << true;
    QTest::newRow("given notes only") << QList<int>{2, 3} << false;
    QTest::newRow("a given and a student note") << QList<int>{2, 1} << true;
    QTest::newRow("a note the map does not hold") << QList<int>{3, 4} << true;
}

void tst_ScoreTest::involvesEditable()
{
    QFETCH(QList<int>, noteNumbers);
    TNotationScore score;
    pwScoreSetUp(score, 1, 2);
    pwVoiceSet(score, 0, 0, 0, QStringLiteral("E6 D6"));
    pwVoiceSet(score, 1, 1, 0, QStringLiteral("C4 G4"));
    TNotationVoice *bass = score.Part(1)->MeasureAt(0)->VoiceAt(1);
    // Editability belongs to the event, not to the note. Only the bass events are locked, and the
    // soprano's keep their initial state, which the table relies on being editable.
    bass->Event(0)->editable = false;
    bass->Event(1)->editable = false;
    TNotationScore other;
    pwScoreSetUp(other, 1, 1);
    pwVoiceSet(other, 0, 0, 0, QStringLiteral("C5"));
    TNotationVoice *soprano = score.Part(0)->MeasureAt(0)->VoiceAt(0);
    const QList<TNotationNote *> notes{soprano->Event(0)->Note(0), soprano->Event(1)->Note(0),
                                       bass->Event(0)->Note(0), bass->Event(1)->Note(0),
                                       other.Part(0)->MeasureAt(0)->VoiceAt(0)->Event(0)->Note(0)};
    ScoreMap map(&score);
    ScoreTest root;
    // The map must be on the root before the adapters are built, because they settle the flag
    // during construction: it is read below straight from temporaries on which nothing else is
    // called.
    root.scoreMap = &map;
    RuleResult result = resultWithStatus(kResultFail);
    for (int n : noteNumbers)
        result.notes.append(notes.at(n));
    QTEST(RuleResultAdapter2(&root, result).involvesEditable, "involvesEditable");
    QTEST(RuleResultAdapter3(&root, result).involvesEditable, "involvesEditable");
    // A group never does.
    QVERIFY(!RuleResultAdapter1(&root, result).involvesEditable);
}

// The order of the checks shows in the messages. The score has no chords in any row, yet the first
// two rows report the settings, so the missing chords are reported only for a rule the settings
// allow.
void tst_ScoreTest::rulesThatMayNotRun_data()
{
    QTest::addColumn<QStringList>("soloed");
    QTest::addColumn<QStringList>("disabled");
    QTest::addColumn<QString>("message");

    QTest::newRow("switched off") << QStringList() << QStringList{"4P02"} << "disabled by user";
    QTest::newRow("not soloed") << QStringList{"4P10.01"} << QStringList() << "disabled by soloed rules";
    QTest::newRow("score without chords") << QStringList() << QStringList() << "no chord symbols in notation";
}

void tst_ScoreTest::rulesThatMayNotRun()
{
    QFETCH(QStringList, soloed);
    QFETCH(QStringList, disabled);
    // The notes carry no chord symbol, so the map has no chords.
    TNotationScore score;
    pwCadenceScore(score, 1);
    // Number 0 leaves a symbol out of the map's chords. It has to be written before the map is
    // built, and the check after it makes sure that the last row really meets a score without
    // chords.
    for (TNotationBarChord *symbol : score.BarChordList(false, -1))
        symbol->chordNum = 0;
    ScoreMap map(&score);
    QVERIFY(map.chords.isEmpty());
    const QVariantMap settings = ruleSettingsMap(soloed, disabled);
    ScoreTest root;
    root.scoreMap = &map;
    // The root holds only a pointer, so the settings are kept in a local variable that outlives
    // the run.
    root.settings = &settings;
    // Were the rule run, it would return a failure and raise its call count, so both the status
    // and the count below would give it away.
    TScriptedRule rule(QStringLiteral("4P02"), RuleBase::Type::Spelling, 1,
                       [](const ScoreMap &) { return resultWithStatus(kResultFail); });
    RuleBaseAdapter node(&root);
    node.run(&rule);
    // Name, title and description are filled in even though the rule is held back, so a skipped
    // rule can still be shown by name.
    QCOMPARE(node.name, QStringLiteral("4P02"));
    QCOMPARE(node.title, QStringLiteral("Rule 4P02"));
    QCOMPARE(node.description, QStringLiteral("Checks 4P02"));
    QCOMPARE(node.rule, &rule);
    QCOMPARE(node.status, ScoreTest::statusNotApplicable);
    QTEST(node.message, "message");
    QCOMPARE(rule.calls, 0);
    QCOMPARE(node.childCount, 0);
}

// Two walks through the tree are checked: testFailed searches downwards from a node for a failed
// rule, and ruleNode climbs from a node to the rule it belongs to.
void tst_ScoreTest::testFailedAndRuleNode()
{
    TScriptedRule failed(QStringLiteral("4P06.01"), RuleBase::Type::Spelling, 1, {});
    TScriptedRule passed(QStringLiteral("4P02"), RuleBase::Type::Spelling, 1, {});
    TScriptedRule skipped(QStringLiteral("4P10.01"), RuleBase::Type::Spelling, 1, {});
    TScriptedRule absent(QStringLiteral("4P11.01"), RuleBase::Type::Spelling, 1, {});
    ScoreTest root;
    // The failed rule comes last on purpose: after the loop the last child of the root and the
    // variable leaf both belong to it, and the first child belongs to the passed rule.
    const QList<std::pair<const TScriptedRule *, int>> rules{
        {&passed, ScoreTest::statusPass}, {&skipped, ScoreTest::statusNotApplicable}, {&failed, ScoreTest::statusFail}};
    ScoreTest *leaf = nullptr;
    for (const auto &[rule, status] : rules) {
        auto *node = new RuleBaseAdapter(&root);
        // Rules are found through this name. The node's rule pointer is not set in this test, yet
        // testFailed still matches by the id.
        node->name = rule->id;
        node->status = status;
        root.addChild(node);
        leaf = addNode(*addNode(*node, status, ScoreTest::NodeType::result_parent), status);
    }
    QVERIFY(root.testFailed(&failed));
    QVERIFY(root.children.last()->testFailed(&failed));
    // The search covers the node and what lies below it, not its siblings: from the passed rule's
    // node the failed one cannot be seen.
    QVERIFY(!root.children.first()->testFailed(&failed));
    QVERIFY(!root.testFailed(&passed));
    QVERIFY(!root.testFailed(&skipped));
    // A rule without a node in the tree counts as not failed, and so does a null rule.
    QVERIFY(!root.testFailed(&absent));
    QVERIFY(!root.testFailed(nullptr));
    // A failed leaf is not a failed rule.
    QVERIFY(!leaf->testFailed(&failed));

    QCOMPARE(leaf->ruleNode(), root.children.last());
    // A rule node is its own answer. With no rule node on the way up, the climb ends at the top of
    // the tree, as it does for the root and for the loose tree below.
    QCOMPARE(root.children.first()->ruleNode(), root.children.first());
    QCOMPARE(root.ruleNode(), &root);
    ScoreTest loose;
    const ScoreTest *top = addNode(*addNode(loose, 1, ScoreTest::NodeType::result_parent), 1)->ruleNode();
    QCOMPARE(top, &loose);
}

QTEST_GUILESS_MAIN(tst_ScoreTest)
#include "tst_score_test.moc"
