#pragma once

#include <QtWidgets/QStyledItemDelegate>

// Edits a date cell with a date editor that opens a calendar.
class TDateCalendarDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TDateCalendarDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
};
