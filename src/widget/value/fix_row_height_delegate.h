#pragma once

#include <QtWidgets/QStyledItemDelegate>

class QTreeView;

// Keeps the uniform rows of a tree tall enough for its icons: with uniform row heights
// the view asks only one row for its height, and a row without an icon would otherwise
// clip the icons of all the others.
class TFixRowHeightDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TFixRowHeightDelegate(QTreeView *view);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QTreeView *mView;
};
