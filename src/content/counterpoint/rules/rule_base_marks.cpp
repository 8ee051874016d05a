/*
 * Builds the drawable marks of a rule and the steps that start out with them. Every mark goes
 * through fillMark(), which combines the look set on the rule with the place given by one or two
 * positions. The steps returned here are unfinished: they stay not applicable, with no status line
 * in the trace, until the caller sets a status.
 */
#include "content/counterpoint/rules/rule_base.h"

#include "content/counterpoint/analysis/note_analysis.h"
#include "content/counterpoint/analysis/position.h"
#include "content/counterpoint/helpers/note_pair.h"
#include "widget/skin/skinning.h"

namespace TCounterpoint {

namespace {

void fillMark(TNotationFeedbackItem &mark, const RuleBase &rule, const Position &start, const Position &end,
              const QString &text)
{
    // The rule keeps its look as plain integers and these casts do not check them, so a rule must
    // set values that the target enums define.
    mark.itemType = TNotationFeedbackKindNS::TNotationFeedbackKind(rule.markType);
    mark.color = TSkinning::color(rule.markColorRole);
    mark.lineType = TNotationLineStyleNS::TNotationLineStyle(rule.markLineStyle);
    mark.arrowsType = TNotationFeedbackEndsNS::TNotationFeedbackEnds(rule.markArrows);
    mark.thickness = rule.markWeight;
    mark.start = start.indexes;
    mark.startBar = start.barNumber();
    mark.startBeat = start.beat();
    mark.end = end.indexes;
    mark.endBar = end.barNumber();
    // Compares addresses, not contents: a note mark passes one position as both ends, and its beat
    // is then worked out just once. Two equal positions held in different objects still take the
    // longer way, with the same result.
    mark.endBeat = &end == &start ? mark.startBeat : end.beat();
    mark.text = text;
}

} // namespace

TNotationFeedbackItem RuleBase::makeMark(const Position &start, const Position &end, const QString &text) const
{
    TNotationFeedbackItem mark;
    fillMark(mark, *this, start, end, text);
    return mark;
}

TNotationFeedbackItem RuleBase::makeNoteMark(const Position &position, const QString &text) const
{
    return makeMark(position, position, text);
}

void RuleBase::appendMark(QList<TNotationFeedbackItem> &marks, const Position &start, const Position &end,
                          const QString &text) const
{
    // The mark is created inside the list and filled there, which avoids building one and moving
    // it in.
    fillMark(marks.emplaceBack(), *this, start, end, text);
}

void RuleBase::appendNoteMark(QList<TNotationFeedbackItem> &marks, const Position &position, const QString &text) const
{
    fillMark(marks.emplaceBack(), *this, position, position, text);
}

RuleResult RuleBase::makeNoteResult(const NoteAnalysis &note) const
{
    RuleResult result = makeResult();
    // The mark runs from the counterpoint note to the cantus-firmus note, so a rule with
    // markAtEndNote set takes its bar and beat from the latter.
    appendMark(result.marks, note.cpPosition, note.cfPosition, QString());
    return result;
}

RuleResult RuleBase::makePairResult(const NotePair &pair) const
{
    RuleResult result = makeResult();
    // Over a single cantus-firmus note there is no second motion to mark.
    const bool cantusMark = !pair.sameCfNote && pairCantusMark;
    if (cantusMark)
        result.marks.reserve(2);
    // The counterpoint mark has to come first, as setStatus() reads the position of the step from
    // the first mark.
    appendMark(result.marks, pair.first.cpPosition, pair.second.cpPosition, QString());
    if (cantusMark)
        appendMark(result.marks, pair.first.cfPosition, pair.second.cfPosition, QString());
    return result;
}

} // namespace TCounterpoint
