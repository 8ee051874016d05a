#include "content/counterpoint/failures/counterpoint_score_marks.h"

#include "content/counterpoint/drill/drill.h"
#include "content/counterpoint/failures/counterpoint_failure_list.h"
#include "notation/model/notation_score.h"

namespace TCounterpoint {

void markScoreFailures(const Drill &drill, TNotationScore *score, const QSet<int> &selection)
{
    if (!score)
        return;
    // Every mark of every kept failure is drawn, whether or not its rule's marking costs
    // points.
    score->FeedbackItemsSet(mergeMarks(dimUnselectedMarks(allFailureMarks(drill.analysis.results), selection)));
    score->Relayout();
}

} // namespace TCounterpoint
