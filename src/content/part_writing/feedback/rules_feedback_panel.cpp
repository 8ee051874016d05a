/*
 * Holds the selection of failure rows and refills the panel's group area. The selection is a set
 * of plain row pointers, so it lives only as long as the rows of one fill.
 */
#include "content/part_writing/feedback/rules_feedback_panel.h"

#include "content/part_writing/feedback/part_writing_rules_feedback_item.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_rows.h"
#include "widget/forms/dpi_scale.h"

#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

TRulesFeedbackPanel::TRulesFeedbackPanel(QWidget *parent)
    : QFrame(parent)
{
}

void TRulesFeedbackPanel::showItems(const GroupsArea &area, QAbstractItemModel *model,
                                    const std::optional<TPartWriting::FeedbackRowFlags> &rowFlags,
                                    const TPartWriting::FeedbackRowFactory &factory)
{
    // Cleared before the refill, which schedules the selected rows for deletion and would leave
    // the set with dangling pointers.
    mSelectedItems.clear();
    if (model && rowFlags) {
        const int width = TPartWriting::fillFeedbackGroups(area.layout, area.groups, *model, *rowFlags, factory);
        area.groups->ensurePolished();
        area.groups->show();
        area.layout->invalidate();
        area.layout->activate();
        // With a widest row of 300 and a scale of 1.5 the minimum becomes 360.
        area.scrollArea->setMinimumWidth(int(width + 40 * dpiScaleForDevice(this)));
    } else {
        area.groups->hide();
    }
    mModel = model;
}

void TRulesFeedbackPanel::toggleItem(TPartWriting::RulesFeedbackWidgetItem *item)
{
    TPartWriting::toggleFeedbackItem(mSelectedItems, item);
}

// Being a set, the result holds an id once even when several selected rows carry it.
QSet<int> TRulesFeedbackPanel::selectedFailureIds() const
{
    QSet<int> failureIds;
    for (const TPartWriting::RulesFeedbackWidgetItem *item : std::as_const(mSelectedItems))
        failureIds.insert(item->failureId);
    return failureIds;
}
