#include "notation/model/notation_score.h"

void TNotationScore::FeedbackApply()
{
    for (TNotationFeedbackMark &mark : feedbackItems)
        mark.Apply(*this);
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
