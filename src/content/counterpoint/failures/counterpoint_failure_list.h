#pragma once

#include "notation/feedback/notation_feedback_item.h"

#include <QtCore/QList>
#include <QtCore/QSet>
#include <QtCore/QString>

namespace TCounterpoint {

class RuleResult;

// Moves a kept failure onto another note: every result with that failure id gets the bar
// and beat.
struct FailureMove
{
    int failureId = -1;
    int bar = 0;
    int beat = 0;
};

// Selections of results; each returns copies in the order of the given list.
QList<RuleResult> failedResults(const QList<RuleResult> &results);
QList<RuleResult> resultsInBar(const QList<RuleResult> &results, int bar);
QList<RuleResult> resultsAt(const QList<RuleResult> &results, int bar, int beat);
QList<RuleResult> resultsOnBeat(const QList<RuleResult> &results, int beat);
QList<RuleResult> resultsForRule(const QList<RuleResult> &results, const QString &ruleId);
QList<RuleResult> resultsWithStatus(const QList<RuleResult> &results, int status);
// By the measure and event index of the results' first note address.
QList<RuleResult> resultsWithBarIndex(const QList<RuleResult> &results, int measureIndex);
QList<RuleResult> resultsWithEventIndex(const QList<RuleResult> &results, int eventIndex);

// Applies the moves in order; a later move of the same failure wins.
void moveResults(QList<RuleResult> &results, const QList<FailureMove> &moves);

// The marks of every result, result after result.
QList<TNotationFeedbackItem> allFailureMarks(const QList<RuleResult> &results);
// With a non-empty selection, the marks of no selected failure are dimmed and light grey;
// otherwise nothing is dimmed.
QList<TNotationFeedbackItem> dimUnselectedMarks(const QList<TNotationFeedbackItem> &marks,
                                                const QSet<int> &selection);
// Sorts the marks (undimmed before dimmed among equal ones) and merges note colours,
// circles and label colours that fall on the same note into one mark.
QList<TNotationFeedbackItem> mergeMarks(const QList<TNotationFeedbackItem> &marks);

} // namespace TCounterpoint
