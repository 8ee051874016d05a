/*
 * Answers size requests from a hash keyed by text and icon, and falls back to the base delegate
 * for cells the key cannot describe. sizeHint first sorts out those cells, then lets keepFor drop
 * outdated sizes, and only then looks up or computes.
 */
#include "widget/value/cached_size_delegate.h"

#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

void TCachedSizeDelegate::keepFor(const QStyleOptionViewItem &option) const
{
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    // These four properties affect the size but are not in the key, so a change in one makes all
    // held sizes wrong.
    if (style == mStyle && option.decorationSize == mDecorationSize &&
        int(option.decorationPosition) == mDecorationPosition && option.font == mFont)
        return;
    mSizes.clear();
    mStyle = style;
    mDecorationSize = option.decorationSize;
    mDecorationPosition = int(option.decorationPosition);
    mFont = option.font;
}

QSize TCachedSizeDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // The height of wrapped text depends on the width available, which the key does not hold.
    if (option.features.testFlag(QStyleOptionViewItem::WrapText) || !index.isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const QVariant decoration = index.data(Qt::DecorationRole);
    const QVariant display = index.data(Qt::DisplayRole);
    const bool plainIcon = !decoration.isValid() || decoration.userType() == QMetaType::QIcon;
    const bool plainText = !display.isValid() || display.userType() == QMetaType::QString;
    // Two cells with equal text could differ in these roles and would otherwise share one size.
    if (!plainIcon || !plainText || index.data(Qt::FontRole).isValid() || index.data(Qt::CheckStateRole).isValid() ||
        index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    keepFor(option);
    // No decoration and a null icon are told apart.
    Key key{display.toString(), decoration.isValid() ? decoration.value<QIcon>().cacheKey() : -1};
    const auto held = mSizes.constFind(key);
    if (held != mSizes.cend())
        return *held;
    const QSize size = QStyledItemDelegate::sizeHint(option, index);
    // A view of ever new texts does not grow the memory without end.
    if (mSizes.size() >= MaxSizes)
        mSizes.clear();
    mSizes.insert(std::move(key), size);
    return size;
}
