#include "widget/delegates/size_hint_cache_delegate.h"

#include <QtGui/QIcon>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

size_t qHash(const TSizeHintCacheDelegate::TKey &key, size_t seed)
{
    return qHashMulti(seed, key.text, key.font, key.icon, key.width, key.validRect, key.features, key.alignment,
                      key.decorationPosition, key.decorationSize.width(), key.decorationSize.height(),
                      key.checkState, key.direction, key.state, key.viewItemPosition, key.style);
}

TSizeHintCacheDelegate::TSizeHintCacheDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QSize TSizeHintCacheDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // A size the model gives is answered by the base as it stands.
    if (!mCaching || index.data(Qt::SizeHintRole).isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    TKey key;
    key.text = opt.text;
    key.font = opt.font;
    key.icon = opt.icon.isNull() ? 0 : opt.icon.cacheKey();
    key.width = opt.rect.width();
    key.validRect = opt.rect.isValid();
    key.features = int(opt.features);
    key.alignment = int(opt.displayAlignment);
    key.decorationPosition = int(opt.decorationPosition);
    key.decorationSize = opt.decorationSize;
    key.checkState = int(opt.checkState);
    key.direction = int(opt.direction);
    key.state = int(opt.state);
    key.viewItemPosition = int(opt.viewItemPosition);
    key.style = style;
    const auto found = mSizes.constFind(key);
    if (found != mSizes.constEnd())
        return *found;
    const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), opt.widget);
    mSizes.insert(key, size);
    return size;
}

TSizeHintCacheDelegate::TScope::TScope(TSizeHintCacheDelegate *delegate)
    : mDelegate(delegate)
{
    if (mDelegate)
        mDelegate->mCaching = true;
}

TSizeHintCacheDelegate::TScope::~TScope()
{
    if (mDelegate) {
        mDelegate->mCaching = false;
        mDelegate->mSizes.clear();
    }
}
