#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QPointer>
#include <QtCore/QSet>
#include <QtWidgets/QFrame>

#include <optional>

class QScrollArea;
class QVBoxLayout;
class TNotation;

namespace TPartWriting {
struct FeedbackRowFactory;
struct FeedbackRowFlags;
class RulesFeedbackWidgetItem;
} // namespace TPartWriting

// What the four-part and the counterpoint feedback panels share: the selected failure rows,
// the model and notation widget they were last given, and the rebuild of the bar groups from
// the model. Each panel gives its form, its drill's summary and flags, the labels of its groups
// and the drawing of the selected failures.
class TRulesFeedbackPanel : public QFrame
{
public:
    const QSet<TPartWriting::RulesFeedbackWidgetItem *> &selectedItems() const { return mSelectedItems; }
    QAbstractItemModel *model() const { return mModel; }

protected:
    // The widgets of a panel's form that hold the groups.
    struct GroupsArea
    {
        QVBoxLayout *layout = nullptr;
        QWidget *groups = nullptr;
        QScrollArea *scrollArea = nullptr;
    };

    explicit TRulesFeedbackPanel(QWidget *parent);

    // Empties the selection. With row flags (the model is then given) replaces the groups and
    // rows by the model's, shows them and widens the scroll area to the widest row; without,
    // hides the groups. The model is remembered either way.
    void showItems(const GroupsArea &area, QAbstractItemModel *model,
                   const std::optional<TPartWriting::FeedbackRowFlags> &rowFlags,
                   const TPartWriting::FeedbackRowFactory &factory);
    // Selects a row that is not selected and deselects one that is.
    void toggleItem(TPartWriting::RulesFeedbackWidgetItem *item);
    // The failure ids of the selected rows.
    QSet<int> selectedFailureIds() const;

    QPointer<TNotation> mNotation;

private:
    QSet<TPartWriting::RulesFeedbackWidgetItem *> mSelectedItems;
    QPointer<QAbstractItemModel> mModel;
};
