#pragma once

#include <QtWidgets/QStyledItemDelegate>

// Edits a cell with a spin box limited to a range.
class TSpinBoxDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    TSpinBoxDelegate(int minimum, int maximum, QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;

private:
    int mMinimum;
    int mMaximum;
};
