#pragma once

#include "widget/value/cached_size_delegate.h"

class QTreeView;

// Keeps the uniform rows of a tree tall enough for its icons: with uniform row heights
// the view asks only one row for its height, and a row without an icon would otherwise
// clip the icons of all the others. The widths are those the styled delegate gives,
// remembered as TCachedSizeDelegate remembers them.
class TFixRowHeightDelegate : public TCachedSizeDelegate
{
    Q_OBJECT

public:
    explicit TFixRowHeightDelegate(QTreeView *view);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    QTreeView *mView;
};
