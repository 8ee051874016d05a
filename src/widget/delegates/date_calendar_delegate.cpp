/*
 * Supplies a date editor with a calendar popup and leaves moving the value to the base class,
 * which reads and writes the editor's user property, the date of a QDateEdit.
 */
#include "widget/delegates/date_calendar_delegate.h"

#include <QtWidgets/QDateEdit>

TDateCalendarDelegate::TDateCalendarDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QWidget *TDateCalendarDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    // The parent owns the editor and places it inside the view.
    auto *editor = new QDateEdit(parent);
    editor->setCalendarPopup(true);
    return editor;
}

void TDateCalendarDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    QStyledItemDelegate::setEditorData(editor, index);
}

void TDateCalendarDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    QStyledItemDelegate::setModelData(editor, model, index);
}
