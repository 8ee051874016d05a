#include "widget/delegates/size_hint_cache_delegate.h"

#include <QtGui/QFontMetricsF>
#include <QtGui/QIcon>
#include <QtGui/QRawFont>
#include <QtWidgets/QApplication>
#include <QtWidgets/QProxyStyle>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

// Styles whose item sizes are Qt's common item layout: the text is broken into lines no
// wider than the cell less its margins, check box and decoration. A proxy style is taken
// to leave item sizes to its base style.
bool laysOutItemsCommonly(const QStyle *style)
{
    while (const auto *proxy = qobject_cast<const QProxyStyle *>(style))
        style = proxy->baseStyle();
    if (!style)
        return false;
    const char *name = style->metaObject()->className();
    return qstrcmp(name, "QFusionStyle") == 0 || qstrcmp(name, "QWindowsStyle") == 0;
}

// Printable characters of the Latin scripts and the common signs among them: the font of
// a text made only of these, where it has them all, draws the whole line itself.
bool isPlainLatin(QChar c)
{
    const char16_t u = c.unicode();
    return u >= 0x20 && u <= 0x24f && !(u >= 0x7f && u < 0xa0) && u != 0xad;
}

} // namespace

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
    if (mHeightsOnly && liesOnOneLine(opt, style)) {
        // Every line its own font draws alone is as high as any other: one such line,
        // here the text's first character, gives the height of the cell.
        TKey lineKey = key;
        lineKey.text = QString();
        lineKey.width = 0;
        lineKey.validRect = false;
        auto line = mLineHeights.find(lineKey);
        if (line == mLineHeights.end()) {
            QStyleOptionViewItem probe = opt;
            probe.text = opt.text.left(1);
            const int height = style->sizeFromContents(QStyle::CT_ItemViewItem, &probe, QSize(), opt.widget).height();
            line = mLineHeights.insert(lineKey, height);
        }
        const QSize size(0, *line);
        mSizes.insert(key, size);
        return size;
    }
    const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), opt.widget);
    mSizes.insert(key, size);
    return size;
}

bool TSizeHintCacheDelegate::liesOnOneLine(const QStyleOptionViewItem &option, const QStyle *style) const
{
    if (!(option.features & QStyleOptionViewItem::HasDisplay) || option.text.isEmpty()
        || option.font.capitalization() != QFont::MixedCase || !laysOutItemsCommonly(style))
        return false;
    auto facts = mFonts.find(option.font);
    if (facts == mFonts.end()) {
        TFontFacts made{QRawFont::fromFont(option.font), QFontMetricsF(option.font)};
        made.overhang = std::max<qreal>(0, -made.metrics.minRightBearing());
        facts = mFonts.insert(option.font, made);
    }
    if (!facts->raw.isValid())
        return false;
    for (QChar c : option.text) {
        if (!isPlainLatin(c) || !facts->raw.supportsCharacter(c))
            return false;
    }
    const bool sideDecoration = option.decorationPosition == QStyleOptionViewItem::Left
        || option.decorationPosition == QStyleOptionViewItem::Right;
    const bool wraps = option.features & QStyleOptionViewItem::WrapText;
    if (!wraps || (!option.rect.isValid() && sideDecoration))
        return true;
    if (!option.rect.isValid())
        return false;
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, &option, option.widget) + 1;
    int lineWidth = option.rect.width() - 2 * margin;
    if (sideDecoration && (option.features & QStyleOptionViewItem::HasDecoration))
        lineWidth -= option.decorationSize.width() + 2 * margin;
    if (option.features & QStyleOptionViewItem::HasCheckIndicator)
        lineWidth -= style->pixelMetric(QStyle::PM_IndicatorWidth) + 2 * margin;
    // A line is broken where its advance and the overhang of its last glyph exceed the
    // width; a pixel more covers the rounding of the advances.
    return facts->metrics.horizontalAdvance(option.text) + facts->overhang + 1 <= lineWidth;
}

TSizeHintCacheDelegate::TScope::TScope(TSizeHintCacheDelegate *delegate, TAsked asked)
    : mDelegate(delegate)
{
    if (!mDelegate)
        return;
    mOuterCaching = mDelegate->mCaching;
    mOuterHeightsOnly = mDelegate->mHeightsOnly;
    // Sizes kept for heights alone must not answer a scope that asks for whole sizes.
    if (mOuterCaching && mOuterHeightsOnly != (asked == THeights))
        mDelegate->clearSizes();
    mDelegate->mCaching = true;
    mDelegate->mHeightsOnly = asked == THeights;
}

TSizeHintCacheDelegate::TScope::~TScope()
{
    if (!mDelegate)
        return;
    if (!mOuterCaching || mOuterHeightsOnly != mDelegate->mHeightsOnly)
        mDelegate->clearSizes();
    mDelegate->mCaching = mOuterCaching;
    mDelegate->mHeightsOnly = mOuterHeightsOnly;
}

void TSizeHintCacheDelegate::clearSizes()
{
    mSizes.clear();
    mLineHeights.clear();
    mFonts.clear();
}
