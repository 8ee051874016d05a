/*
 * Returns no editor, so the view has nothing to open for editing.
 */
#include "widget/delegates/no_edit_delegate.h"

TNoEditDelegate::TNoEditDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QWidget *TNoEditDelegate::createEditor(QWidget *, const QStyleOptionViewItem &, const QModelIndex &) const
{
    return nullptr;
}
