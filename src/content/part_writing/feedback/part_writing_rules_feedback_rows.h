#pragma once

#include <QtCore/QSet>
#include <QtCore/QString>

#include <functional>

class QAbstractItemModel;
class QColor;
class QFrame;
class QLabel;
class QVBoxLayout;
class QWidget;

namespace TPartWriting {

class RulesFeedbackWidgetGroup;
class RulesFeedbackWidgetItem;

// What the rows of a feedback panel show besides the detail's own emptiness.
struct FeedbackRowFlags
{
    bool showType = false;
    bool showPosition = false;
    bool showDetail = false;
};

// How a feedback panel makes its groups and rows: the factories create them (and connect
// their clicks) under the given parent; the group factory also labels the group with its bar.
struct FeedbackRowFactory
{
    std::function<RulesFeedbackWidgetGroup *(QWidget *parent, int bar)> newGroup;
    std::function<RulesFeedbackWidgetItem *(QWidget *parent)> newItem;
    // The type text of rows when types are not shown, in the panel's translation context.
    QString untypedText;
};

// Replaces the widgets of the groups layout with one group per run of rows of the same bar
// (the model's bar column, edit role), each row showing type, position and detail by the
// flags, and a closing stretch. Returns the widest row's minimum width.
int fillFeedbackGroups(QVBoxLayout *groupsLayout, QWidget *groupsParent, const QAbstractItemModel &model,
                       const FeedbackRowFlags &flags, const FeedbackRowFactory &factory);

// Shows a tip's group with its heading and message in their colours; the group is hidden
// without a message, the heading without a heading text.
void showFeedbackTip(QFrame *group, QLabel *heading, QLabel *message, const QString &headingText,
                     const QColor &headingColour, const QString &messageText, const QColor &messageColour);

// Folds an unfolded group and unfolds a folded one.
void toggleFeedbackGroup(RulesFeedbackWidgetGroup *group);
// Selects a row that is not selected and deselects one that is, in the set and in its look.
void toggleFeedbackItem(QSet<RulesFeedbackWidgetItem *> &selected, RulesFeedbackWidgetItem *item);

} // namespace TPartWriting
