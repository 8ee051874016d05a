#include "content/counterpoint/rules/rule_base.h"

namespace TCounterpoint {

TNotationFeedbackItem RuleBase::makeMark(const Position &, const Position &, const QString &text) const
{
    TNotationFeedbackItem mark;
    mark.text = text;
    return mark;
}

TNotationFeedbackItem RuleBase::makeNoteMark(const Position &position, const QString &text) const
{
    return makeMark(position, position, text);
}

RuleResult RuleBase::makeNoteResult(const NoteAnalysis &) const
{
    return makeResult();
}

RuleResult RuleBase::makePairResult(const NotePair &) const
{
    return makeResult();
}

} // namespace TCounterpoint
