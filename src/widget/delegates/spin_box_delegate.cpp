/*
 * Supplies a range-bound spin box as the cell's editor, while filling it and writing its value
 * back stay with the QStyledItemDelegate base.
 */
#include "widget/delegates/spin_box_delegate.h"

#include <QtWidgets/QSpinBox>

TSpinBoxDelegate::TSpinBoxDelegate(int minimum, int maximum, QObject *parent)
    : QStyledItemDelegate(parent)
    , mMinimum(minimum)
    , mMaximum(maximum)
{
}

QWidget *TSpinBoxDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *editor = new QSpinBox(parent);
    editor->setRange(mMinimum, mMaximum);
    return editor;
}
