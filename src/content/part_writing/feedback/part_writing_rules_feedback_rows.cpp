/*
 * Rebuilds the grouped failure rows of a feedback panel from an item model, and switches the look
 * of tips, groups and rows. It keeps no state of its own: the layout, the factories and the set of
 * selected rows come from the caller. A refill schedules the layout's old widgets for deletion, so
 * a caller that holds row pointers has to drop them along with it.
 */
#include "content/part_writing/feedback/part_writing_rules_feedback_rows.h"

#include "content/part_writing/feedback/part_writing_rules_feedback_group.h"
#include "content/part_writing/feedback/part_writing_rules_feedback_item.h"

#include <QtCore/QAbstractItemModel>
#include <QtCore/QLoggingCategory>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

Q_LOGGING_CATEGORY(lcRulesFeedbackRows, "kd.content.part_writing.feedback")

namespace TPartWriting {

namespace {

constexpr int kBarColumn = 0;
constexpr int kTypeColumn = 1;
constexpr int kPositionColumn = 2;
constexpr int kDetailColumn = 3;
constexpr int kFailureIdColumn = 5;

} // namespace

int fillFeedbackGroups(QVBoxLayout *groupsLayout, QWidget *groupsParent, const QAbstractItemModel &model,
                       const FeedbackRowFlags &flags, const FeedbackRowFactory &factory)
{
    // takeAt hands over the layout item but not its widget, so both are disposed of here. The
    // widget is hidden at once because deleteLater destroys it only when control is back in the
    // event loop. The stretch left by an earlier fill has no widget and just loses its item.
    while (QLayoutItem *entry = groupsLayout->takeAt(0)) {
        if (QWidget *widget = entry->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete entry;
    }
    int width = 0;
    int currentBar = -1;
    RulesFeedbackWidgetGroup *group = nullptr;
    for (int r = 0; r < model.rowCount(); ++r) {
        const int bar = model.data(model.index(r, kBarColumn), Qt::EditRole).toInt();
        // Only neighbouring rows share a group: bars 1, 1, 2, 1 give three groups. Testing the
        // pointer as well opens a group for the first row even when its bar is -1.
        if (!group || bar != currentBar) {
            group = factory.newGroup(groupsParent, bar);
            // Constructing the layout on the frame installs it there, which is what lets the rows
            // below be added through itemsFrame()->layout().
            auto *rows = new QVBoxLayout(group->itemsFrame());
            rows->setContentsMargins(0, 0, 0, 0);
            rows->setSpacing(4);
            groupsLayout->addWidget(group);
            currentBar = bar;
        }
        RulesFeedbackWidgetItem *row = factory.newItem(group->itemsFrame());
        row->group = group;
        group->itemsFrame()->layout()->addWidget(row);
        row->failureId = model.data(model.index(r, kFailureIdColumn)).toInt();

        const QModelIndex typeIndex = model.index(r, kTypeColumn);
        if (flags.showType) {
            row->errorTypeLabel()->setText(model.data(typeIndex).toString().toUpper());
            row->errorTypeLabel()->setStyleSheet(
                QStringLiteral("color: %1").arg(model.data(typeIndex, Qt::ForegroundRole).toString()));
        } else {
            row->errorTypeLabel()->setText(factory.untypedText);
        }
        row->positionLabel()->setText(model.data(model.index(r, kPositionColumn)).toString());
        row->positionLabel()->setVisible(flags.showPosition);
        const QString detail = model.data(model.index(r, kDetailColumn)).toString();
        row->errorDetailLabel()->setText(detail);
        row->errorDetailLabel()->setVisible(flags.showDetail && !detail.isEmpty());

        // Polishing applies the style before the row is measured, and reactivating the layout
        // drops sizes cached before the texts and visibilities were set.
        row->ensurePolished();
        row->layout()->invalidate();
        row->layout()->activate();
        const QSize hint = row->minimumSizeHint();
        qCDebug(lcRulesFeedbackRows) << "failWidget.minSizeHint" << hint;
        width = std::max(width, hint.width());
    }
    groupsLayout->addStretch();
    return width;
}

void showFeedbackTip(QFrame *group, QLabel *heading, QLabel *message, const QString &headingText,
                     const QColor &headingColour, const QString &messageText, const QColor &messageColour)
{
    group->setVisible(!messageText.isEmpty());
    if (messageText.isEmpty())
        return;
    heading->setVisible(!headingText.isEmpty());
    heading->setText(headingText);
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(headingColour.name()));
    message->setText(messageText);
    message->setStyleSheet(QStringLiteral("color: %1;").arg(messageColour.name()));
}

void toggleFeedbackGroup(RulesFeedbackWidgetGroup *group)
{
    // isHidden reads the frame's own hide flag, so the fold state is right even while a parent is
    // not on screen. It is read once, before the buttons and the frame change.
    const bool hidden = group->itemsFrame()->isHidden();
    group->nextButton()->setVisible(!hidden);
    group->moveDownButton()->setVisible(hidden);
    group->itemsFrame()->setHidden(!hidden);
}

void toggleFeedbackItem(QSet<RulesFeedbackWidgetItem *> &selected, RulesFeedbackWidgetItem *item)
{
    const bool wasSelected = selected.contains(item);
    item->setProperty("selected", !wasSelected);
    // A style sheet rule that selects on a dynamic property is not evaluated again when the
    // property changes, so the item is repolished by hand.
    item->style()->unpolish(item);
    item->style()->polish(item);
    if (wasSelected)
        selected.remove(item);
    else
        selected.insert(item);
}

} // namespace TPartWriting
