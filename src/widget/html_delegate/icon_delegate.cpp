/*
 * Paints a cell as the style's item panel, which shows states such as selection, with the item's
 * icon on top and no text; a cell without an icon keeps the bare panel.
 */
#include "widget/html_delegate/icon_delegate.h"

#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

TIconDelegate::TIconDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

void TIconDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    style->drawPrimitive(QStyle::PE_PanelItemViewItem, &opt, painter, opt.widget);
    if (opt.icon.isNull())
        return;

    const QRect rect = opt.rect.marginsRemoved(margins);
    const bool enabled = opt.state & QStyle::State_Enabled;
    const bool selected = opt.state & QStyle::State_Selected;
    QIcon::Mode mode = QIcon::Disabled;
    if (enabled)
        mode = selected ? QIcon::Selected : QIcon::Normal;
    // The request is limited in both directions: a cell area of 16 by 30 with an iconSize of 20 by
    // 20 asks for 16 by 20.
    const QPixmap pixmap = opt.icon.pixmap(rect.size().boundedTo(iconSize), mode, selected ? QIcon::On : QIcon::Off);
    style->drawItemPixmap(painter, rect, int(alignment), pixmap);
}

QSize TIconDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return iconSize;
}
