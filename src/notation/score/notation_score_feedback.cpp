#include "notation/model/notation_score.h"

namespace {

// Set while the score lays itself out once more for dots above notes that could be placed
// only after the layout that just ran.
bool lateDotsLayout = false;

} // namespace

void TNotationScore::FeedbackApply()
{
    bool lateDots = false;
    for (TNotationFeedbackMark &mark : feedbackItems) {
        mark.Apply(*this);
        if (!lateDotsLayout && mark.itemType == TNotationFeedbackKindNS::KindFilledCircleAbove && !mark.applied) {
            mark.AttachmentsApply(*this);
            lateDots = lateDots || mark.applied;
        }
    }
    if (!lateDots)
        return;
    // A measure label belongs to an event's column, which events first get from a layout:
    // dots on a score that was never laid out go in only now and need one more layout to
    // take their place and their room.
    lateDotsLayout = true;
    int height = 0;
    int width = 0;
    Layout(height, width);
    lateDotsLayout = false;
}

void TNotationScore::FeedbackAttachmentsApply()
{
    for (TNotationFeedbackMark &mark : feedbackItems)
        mark.AttachmentsApply(*this);
}

void TNotationScore::FeedbackDraw(TCanvas *canvas, bool pass) const
{
    for (const TNotationFeedbackMark &mark : feedbackItems)
        mark.Draw(canvas, pass);
}

void TNotationScore::FeedbackItemsAdd(const TNotationFeedbackItemList &items)
{
    feedbackItems.reserve(feedbackItems.size() + int(items.size()));
    for (const TNotationFeedbackItem &item : items)
        feedbackItems.append(item);
}

void TNotationScore::FeedbackItemsDetach()
{
    // The list stays: the next layout applies the marks again.
    for (TNotationFeedbackMark &mark : feedbackItems)
        mark.Remove();
}

TNotationFeedbackItemList TNotationScore::FeedbackItemsGet() const
{
    TNotationFeedbackItemList items;
    items.reserve(feedbackItems.size());
    for (TNotationFeedbackMark &mark : feedbackItems)
        items.append(mark.Item());
    return items;
}

void TNotationScore::FeedbackItemsSet(const TNotationFeedbackItemList &items)
{
    FeedbackItemsDetach();
    feedbackItems.clear();
    FeedbackItemsAdd(items);
}
