/*
 * Builds the verdict tree and works out its statuses. A new node knows its parent, but counts and
 * is owned only once addChild has appended it. tallyChildResults reads the statuses the direct
 * children hold at that moment, so a deeper tree has to be tallied from the bottom up. testFailed
 * searches downwards through children, while ruleNode climbs through parent.
 */
#include "content/part_writing/analysis/score_test.h"

#include "content/part_writing/model/rule_result.h"
#include "content/part_writing/model/rule_settings.h"
#include "content/part_writing/model/start_tables.h"
#include "content/part_writing/rules/rule_base.h"

namespace TPartWriting {

ScoreTest::ScoreTest()
    : name(QStringLiteral("root")), voiceStack(voiceStacks.value(SE(SE::Satb))), root(this), nodeType(NodeType::root)
{
}

// In the initialiser for root, parent is the argument, not the member, which is set later. Without
// a parent the node is its own root, so root is not null; RuleResultAdapter2 relies on that when
// it reads root->scoreMap.
ScoreTest::ScoreTest(ScoreTest *parent, const QString &name, NodeType nodeType)
    : name(name), root(parent ? parent->root : this), parent(parent), nodeType(nodeType)
{
}

ScoreTest::~ScoreTest()
{
    qDeleteAll(children);
}

void ScoreTest::addChild(ScoreTest *node)
{
    childPositions.append(childCount);
    children.append(node);
    ++childCount;
}

void ScoreTest::tallyChildResults()
{
    failedPositions.clear();
    passedPositions.clear();
    naPositions.clear();
    failedCount = passedCount = naCount = 0;
    children.for_each([this](const ScoreTest *child, int position) {
        if (child->status == statusNotApplicable) {
            naPositions.append(position);
            ++naCount;
        } else if (child->status == statusPass) {
            passedPositions.append(position);
            ++passedCount;
        } else {
            // A child nobody has judged lands here too, because status starts as statusFail.
            failedPositions.append(position);
            ++failedCount;
        }
    });
    if (childCount == 0)
        return;
    // Not applicable children do not prevent a pass: of three children, one not applicable and two
    // passed give a pass, and one failure among them gives "1 failure".
    if (naCount == childCount) {
        status = statusNotApplicable;
        message = QStringLiteral("no sub tests applicable");
    } else if (failedCount == 0) {
        status = statusPass;
        message = QStringLiteral("pass");
    } else {
        status = statusFail;
        message = QStringLiteral("%1 failure%2")
                      .arg(failedCount)
                      .arg(failedCount == 1 ? QString() : QStringLiteral("s"));
    }
}

void ScoreTest::setPassed(bool passed)
{
    status = passed ? statusPass : statusFail;
}

void ScoreTest::setNotApplicableIf(bool condition, const QString &text)
{
    // A false condition changes nothing, so an earlier not applicable verdict stays.
    if (!condition)
        return;
    status = statusNotApplicable;
    message = text;
}

void ScoreTest::setNotApplicableUnless(bool condition, const QString &text)
{
    setNotApplicableIf(!condition, text);
}

QString ScoreTest::passFailText() const
{
    return status == statusPass ? QStringLiteral("pass") : QStringLiteral("fail");
}

QString ScoreTest::statusText() const
{
    switch (status) {
    case statusPass:
        return QStringLiteral("pass");
    case statusNotApplicable:
        return QStringLiteral("n/a");
    default:
        return QStringLiteral("fail");
    }
}

// Overwrites the verdict, so on a node with children it must follow tallyChildResults, which would
// otherwise replace the status again. An empty solo list restricts nothing.
void ScoreTest::applyRuleSettings(const QVariantMap &settings)
{
    const QStringList soloed = soloedRules(settings);
    if (!soloed.isEmpty() && !soloed.contains(name, Qt::CaseSensitive)) {
        status = statusNotApplicable;
        message = QStringLiteral("disabled by soloed rules");
    }
    if (!isRuleEnabled(settings, name)) {
        status = statusNotApplicable;
        message = QStringLiteral("disabled by user");
    }
}

bool ScoreTest::testFailed(const RuleBase *rule) const
{
    if (!rule)
        return false;
    // A rule node answers for itself alone; the search does not go below it.
    if (nodeType == NodeType::rule)
        return name == rule->id && status == statusFail;
    for (const ScoreTest *child : children) {
        if (child->testFailed(rule))
            return true;
    }
    return false;
}

const ScoreTest *ScoreTest::ruleNode() const
{
    const ScoreTest *node = this;
    while (node->nodeType != NodeType::rule && node->parent)
        node = node->parent;
    return node;
}

QList<TNotationFeedbackItem> ScoreTest::collectMarks() const
{
    // Reaches one level down only: the node's own marks and those of grandchildren are not
    // included.
    QList<TNotationFeedbackItem> all;
    for (const ScoreTest *child : children)
        all.append(child->marks);
    return all;
}

void ScoreTest::copyPositions(const RuleResult &result)
{
    barIndex1 = result.barIndex1;
    precedingInBar1 = result.precedingInBar1;
    ordinalInBar1 = result.ordinalInBar1;
    barIndex2 = result.barIndex2;
    precedingInBar2 = result.precedingInBar2;
    ordinalInBar2 = result.ordinalInBar2;
    voice1 = result.voice1;
    voice2 = result.voice2;
}

} // namespace TPartWriting
