#pragma once

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtWidgets/QStyledItemDelegate>

// Draws only a cell's decoration icon, aligned inside the cell, with a fixed size hint.
// Owners set the public fields directly after construction.
class TIconDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TIconDelegate(QObject *parent = nullptr);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    Qt::Alignment alignment = Qt::AlignCenter;
    QMargins margins;
    // The largest size drawn, and the size hint of every cell.
    QSize iconSize = QSize(20, 20);
};
