/*
 * Converts one rule result into a table row, copying its texts and place first and then deriving
 * the position text from its first mark.
 */
#include "content/counterpoint/feedback/feedback_item_for_result.h"

#include "content/counterpoint/rules/rule_result.h"

namespace TCounterpoint {

RuleFeedbackItem feedbackItemForResult(const RuleResult &result)
{
    RuleFeedbackItem item;
    item.ruleCode = result.ruleId;
    item.errorType = result.errorType;
    // The row shows the rule's description; the result's own detail text is not shown.
    item.errorDesc = result.errorDesc;
    item.errorDetail = result.errorDesc;
    item.barNumber = result.bar;
    item.beatNumber = result.beat;
    item.chordInBar2 = 0;
    item.voice1 = 0;
    item.voice2 = 0;
    item.pointsDeducted = 0;
    item.failureId = result.failureId;
    // Without marks the position text stays empty, though bar and beat are already filled in.
    if (result.marks.isEmpty())
        return item;

    const TNotationFeedbackItem &mark = result.marks.constFirst();
    if (mark.itemType != TNotationFeedbackKindNS::KindLineBetweenNotes) {
        item.position = QStringLiteral("Beat %1").arg(result.beat);
        return item;
    }
    item.chordInBar2 = mark.endBeat;
    item.position = QStringLiteral("Beat %1-%2").arg(mark.startBeat).arg(mark.endBeat);
    // A line from bar 3 beat 4 to bar 4 beat 1 reads "Beat 4-1 next bar"; ending in bar 5 it reads
    // "Beat 4-1 bar 5", and within bar 3 no suffix is added.
    if (mark.endBar == mark.startBar + 1)
        item.position += QStringLiteral(" next bar");
    else if (mark.endBar != mark.startBar)
        item.position += QStringLiteral(" bar %1").arg(mark.endBar);
    return item;
}

} // namespace TCounterpoint
