#include "content/counterpoint/rules/rule_base.h"

#include "content/counterpoint/analysis/note_analysis.h"
#include "content/counterpoint/analysis/position.h"
#include "content/counterpoint/helpers/note_pair.h"
#include "widget/skin/skinning.h"

namespace TCounterpoint {

TNotationFeedbackItem RuleBase::makeMark(const Position &start, const Position &end, const QString &text) const
{
    TNotationFeedbackItem mark;
    mark.itemType = TNotationFeedbackKindNS::TNotationFeedbackKind(markType);
    mark.color = TSkinning::color(markColorRole);
    mark.lineType = TNotationLineStyleNS::TNotationLineStyle(markLineStyle);
    mark.arrowsType = TNotationFeedbackEndsNS::TNotationFeedbackEnds(markArrows);
    mark.thickness = markWeight;
    mark.start = start.indexes;
    mark.startBar = start.barNumber();
    mark.startBeat = start.beat();
    mark.end = end.indexes;
    mark.endBar = end.barNumber();
    mark.endBeat = end.beat();
    mark.text = text;
    return mark;
}

TNotationFeedbackItem RuleBase::makeNoteMark(const Position &position, const QString &text) const
{
    return makeMark(position, position, text);
}

RuleResult RuleBase::makeNoteResult(const NoteAnalysis &note) const
{
    RuleResult result = makeResult();
    result.marks.append(makeMark(note.cpPosition, note.cfPosition, QString()));
    return result;
}

RuleResult RuleBase::makePairResult(const NotePair &pair) const
{
    RuleResult result = makeResult();
    const bool cantusMark = !pair.sameCfNote && pairCantusMark;
    if (cantusMark)
        result.marks.reserve(2);
    result.marks.append(makeMark(pair.first.cpPosition, pair.second.cpPosition, QString()));
    if (cantusMark)
        result.marks.append(makeMark(pair.first.cfPosition, pair.second.cfPosition, QString()));
    return result;
}

} // namespace TCounterpoint
