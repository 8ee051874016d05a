/*
 * Takes the remembered size and raises its height if needed: 24-pixel icons turn a hint of 18 into
 * 26, while a hint of 30 stays.
 */
#include "widget/value/fix_row_height_delegate.h"

#include <QtWidgets/QTreeView>

TFixRowHeightDelegate::TFixRowHeightDelegate(QTreeView *view)
    : TCachedSizeDelegate(view)
    , mView(view)
{
}

QSize TFixRowHeightDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QSize hint = TCachedSizeDelegate::sizeHint(option, index);
    if (mView && mView->uniformRowHeights()) {
        const int iconHeight = mView->iconSize().height();
        if (iconHeight > 0)
            hint.setHeight(qMax(hint.height(), iconHeight + 2));
    }
    return hint;
}
