#pragma once

#include <QtWidgets/QStyledItemDelegate>

// Makes the cells of a column or row read-only.
class TNoEditDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TNoEditDelegate(QObject *parent = nullptr);

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
};
