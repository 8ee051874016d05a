#include "content/part_writing/analysis/rule_result_adapter2.h"

#include "content/part_writing/model/rule_result.h"
#include "content/part_writing/model/score_map.h"
#include "notation/symbols/notation_event.h"

namespace TPartWriting {

namespace {

// Whether the student could have changed any of the notes: a note the map cannot place
// counts as the student's, as does a result that names no notes at all.
bool namesEditableNote(const ScoreMap *map, const QList<TNotationNote *> &notes)
{
    if (notes.isEmpty())
        return true;
    for (const TNotationNote *note : notes) {
        const TNotationEvent *event = map ? map->noteLevel.parent(note) : nullptr;
        if (!event || event->editable)
            return true;
    }
    return false;
}

} // namespace

RuleResultAdapter2::RuleResultAdapter2(ScoreTest *parent, const RuleResult &result)
    : RuleResultAdapter2(parent, result, QStringLiteral("RuleResultAdapter2"))
{
    summary = statusText();
}

RuleResultAdapter2::RuleResultAdapter2(ScoreTest *parent, const RuleResult &result, const QString &name)
    : ScoreTest(parent, name, NodeType::result_leaf)
{
    marks = result.feedbackItems;
    resultMessage = result.message;
    errorTypeText = result.errorType;
    errorDetailText = result.errorDesc;
    resultText3 = result.errorTip;
    resultText4 = result.definition;
    involvesEditable = namesEditableNote(root->scoreMap, result.notes);
    copyPositions(result);
    setNotApplicableIf(result.status == 0, result.message);
    if (status != statusNotApplicable)
        setPassed(result.status == 1);
}

} // namespace TPartWriting
