/*
 * Lets a view edit a deduction through a combo box whose items are built when the editor is
 * created, from the limits set by then.
 */
#pragma once

#include <QtWidgets/QStyledItemDelegate>

class QComboBox;

// The editor of a counterpoint rule's deduction: a combo box of minimum .. maximum and "Max".
class DeductionComboBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit DeductionComboBoxDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // Rebuilds the items and selects the former text again if it is still listed. Limits 1 and 5
    // give six items, "Max" last.
    void fillItems(QComboBox *combo) const;
    int minimumValue() const { return minimum; }
    int maximumValue() const { return maximum; }
    void setMinimum(int value) { minimum = value; }
    void setMaximum(int value) { maximum = value; }

private:
    int minimum = 1;
    int maximum = 5;
};
