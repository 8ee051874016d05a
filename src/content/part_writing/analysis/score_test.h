#pragma once

#include "content/part_writing/model/containers.h"
#include "content/part_writing/model/voice_stack.h"
#include "notation/feedback/notation_feedback_item.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>
#include <QtCore/QVariantMap>

namespace TPartWriting {

class RuleBase;
class RuleResult;
class ScoreMap;

// A node of the tree of rule verdicts of one analysis: the analysis at the root, one node
// per rule under it, and the nodes wrapping each rule's results under those. A node owns
// its children; score map, settings and rule are borrowed. Its status numbers are not those
// of a RuleResult (0 pass, 1 fail, 2 not applicable here): the adapters translate.
class ScoreTest
{
    Q_GADGET

public:
    enum class NodeType : int {
        root = 0,
        rule = 1,
        result_parent = 2,
        result_leaf = 3,
        other = 4,
    };
    Q_ENUM(NodeType)

    static constexpr int statusPass = 0;
    static constexpr int statusFail = 1;
    static constexpr int statusNotApplicable = 2;

    // A root: named "root", its own root, failed until told otherwise, the satb layout.
    ScoreTest();
    // A child of parent, sharing its root; not yet added to the parent's children.
    ScoreTest(ScoreTest *parent, const QString &name, NodeType nodeType);
    virtual ~ScoreTest();
    ScoreTest(const ScoreTest &) = delete;
    ScoreTest &operator=(const ScoreTest &) = delete;

    // Takes ownership of the node and appends it.
    void addChild(ScoreTest *node);
    // Sorts the children into failed, passed and not applicable and sets this node's
    // verdict from them; a node without children keeps its own.
    void tallyChildResults();
    void setPassed(bool passed);
    void setNotApplicableIf(bool condition, const QString &text);
    void setNotApplicableUnless(bool condition, const QString &text);
    // "pass" / "fail" (not applicable reads "fail").
    QString passFailText() const;
    // "pass" / "fail" / "n/a".
    QString statusText() const;
    // On a rule node: not applicable when other rules are soloed or the rule is switched
    // off; the switch has the last word.
    void applyRuleSettings(const QVariantMap &settings);
    // Whether the rule's node in this subtree failed.
    bool testFailed(const RuleBase *rule) const;
    // The nearest rule node at or above this one; the topmost node when there is none.
    const ScoreTest *ruleNode() const;
    // The marks of the children, child after child.
    QList<TNotationFeedbackItem> collectMarks() const;
    // Takes the eight position numbers of the result.
    void copyPositions(const RuleResult &result);

    QString name;
    QString title;
    QString description;
    QString message;
    QString summary;
    // Root only.
    const ScoreMap *scoreMap = nullptr;
    const QVariantMap *settings = nullptr;
    VoiceStack voiceStack;

    ScoreTest *root = nullptr;
    ScoreTest *parent = nullptr;
    int status = statusFail;
    List<ScoreTest *> children;
    QList<int> childPositions;
    int childCount = 0;
    QList<int> failedPositions;
    int failedCount = 0;
    QList<int> passedPositions;
    int passedCount = 0;
    QList<int> naPositions;
    int naCount = 0;
    QList<TNotationFeedbackItem> marks;
    const NodeType nodeType;
    QString resultMessage;
    // Rule node only.
    const RuleBase *rule = nullptr;
    // Leaf nodes: the wrapped result's error type, error detail and two further texts.
    QString errorTypeText;
    QString errorDetailText;
    QString resultText3;
    QString resultText4;
    // Leaf nodes: the failure concerns a note the student could edit.
    bool involvesEditable = false;
    // Copied from the wrapped result. Bars and chords -1 for none; voices 0 soprano ..
    // 3 bass, 4 none.
    int barIndex1 = -1;
    int precedingInBar1 = -1;
    int ordinalInBar1 = -1;
    int barIndex2 = -1;
    int precedingInBar2 = -1;
    int ordinalInBar2 = -1;
    int voice1 = 4;
    int voice2 = 4;
};

} // namespace TPartWriting
