/*
 * Remembers size hints while a TScope is alive. sizeHint collects the cell's role values, the
 * width and a number for the view option into a TKey and looks it up in mSizes; on a miss it asks
 * the style and stores the answer. The number is an index into mViewOptions, so both containers
 * have to be emptied together, as the scope's destructor does.
 */
#include "widget/delegates/size_hint_cache_delegate.h"

#include <QtCore/QDate>
#include <QtGui/QIcon>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QWidget>

namespace {

// Index of the entry that is compared first and hashed; it depends on the order of OptionRoles.
constexpr size_t DisplayValue = 5;

// The value a variant holds, of a type its meta type has been checked to be.
template<typename T>
const T &held(const QVariant &value)
{
    // The reference points into the variant and must not outlive it.
    return *static_cast<const T *>(value.constData());
}

// Whether two role values build the same style option. Pictures are the same when they
// share their cache key (they have no equality of their own); a font also needs the same
// set attributes, since only those override the view's font; a null value sets nothing.
bool sameValue(const QVariant &a, const QVariant &b)
{
    // Most roles of most cells hold nothing.
    if (!a.isValid() || !b.isValid())
        return a.isValid() == b.isValid();
    const QMetaType type = a.metaType();
    // Past this test both variants hold the same type, which is what allows reading both through
    // held.
    if (type != b.metaType() || a.isNull() != b.isNull())
        return false;
    switch (type.id()) {
    case QMetaType::QString:
        return held<QString>(a) == held<QString>(b);
    case QMetaType::Int:
        return held<int>(a) == held<int>(b);
    case QMetaType::QIcon:
        // Equal pictures with different cache keys count as different, which costs a recalculation
        // but never gives a wrong size.
        return held<QIcon>(a).cacheKey() == held<QIcon>(b).cacheKey();
    case QMetaType::QPixmap:
        return held<QPixmap>(a).cacheKey() == held<QPixmap>(b).cacheKey();
    case QMetaType::QImage:
        return held<QImage>(a).cacheKey() == held<QImage>(b).cacheKey();
    case QMetaType::QFont:
        return held<QFont>(a) == held<QFont>(b) && held<QFont>(a).resolveMask() == held<QFont>(b).resolveMask();
    default:
        return a == b;
    }
}

} // namespace

// QModelRoleData has no default constructor, so each entry is built with its role. The size hint
// role has to stay last, because sizeHint reads it through back().
TSizeHintCacheDelegate::TKey::TKey()
    : values{QModelRoleData(OptionRoles[0]), QModelRoleData(OptionRoles[1]), QModelRoleData(OptionRoles[2]),
             QModelRoleData(OptionRoles[3]), QModelRoleData(OptionRoles[4]), QModelRoleData(OptionRoles[5]),
             QModelRoleData(OptionRoles[6]), QModelRoleData(Qt::SizeHintRole)}
{
}

bool TSizeHintCacheDelegate::TKey::operator==(const TKey &other) const
{
    // The cheap fields and the display value are compared first, to leave before the loop over the
    // other roles.
    if (width != other.width || viewOption != other.viewOption || validRect != other.validRect
        || !sameValue(values[DisplayValue].data(), other.values[DisplayValue].data()))
        return false;
    for (size_t role = 0; role < values.size(); ++role) {
        if (role != DisplayValue && !sameValue(values[role].data(), other.values[role].data()))
            return false;
    }
    return true;
}

size_t qHash(const TSizeHintCacheDelegate::TKey &key, size_t seed)
{
    // Only the parts that tell cells apart in practice; equality checks the rest.
    const QVariant &display = key.values[DisplayValue].data();
    // Types other than string and date hash by type alone: the integers 3 and 4 share this part,
    // and equality separates them.
    size_t shown = size_t(display.metaType().id());
    if (display.metaType().id() == QMetaType::QString)
        shown = qHash(held<QString>(display));
    else if (display.metaType().id() == QMetaType::QDate)
        shown = qHash(held<QDate>(display).toJulianDay());
    return qHashMulti(seed, shown, key.width, key.viewOption);
}

TSizeHintCacheDelegate::TSizeHintCacheDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{
}

QSize TSizeHintCacheDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    // Outside a scope nothing would clear stale entries, so nothing is looked up or stored.
    if (!mCaching)
        return QStyledItemDelegate::sizeHint(option, index);
    TKey key;
    // One call fetches all the roles, and the values then serve as part of the key.
    index.multiData(key.values);
    // A size the model gives is answered by the base as it stands.
    if (key.values.back().data().isValid())
        return QStyledItemDelegate::sizeHint(option, index);
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    key.viewOption = viewOptionNumber(option, style);
    key.width = option.rect.width();
    // Width alone doesn't settle validity: a rectangle 50 wide and 0 high is invalid, one 50 wide
    // and 20 high is not.
    key.validRect = option.rect.isValid();
    const auto found = mSizes.constFind(key);
    if (found != mSizes.constEnd())
        return *found;
    // On a miss this does what the base does for a cell without a size of its own, using the style
    // already chosen.
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    const QSize size = style->sizeFromContents(QStyle::CT_ItemViewItem, &opt, QSize(), opt.widget);
    mSizes.insert(key, size);
    return size;
}

// Gives equal view options the same small number, so that keys compare and hash an int instead of
// the whole option.
int TSizeHintCacheDelegate::viewOptionNumber(const QStyleOptionViewItem &option, const QStyle *style) const
{
    const qint64 icon = option.icon.isNull() ? 0 : option.icon.cacheKey();
    const auto same = [&](const TViewOption &kept) {
        // The rectangle is left out because the key holds its width and validity; including it
        // would give cells at different positions different numbers.
        return kept.features == int(option.features) && kept.alignment == int(option.displayAlignment)
            && kept.decorationPosition == int(option.decorationPosition)
            && kept.decorationSize == option.decorationSize && kept.checkState == int(option.checkState)
            && kept.direction == int(option.direction) && kept.state == int(option.state)
            && kept.viewItemPosition == int(option.viewItemPosition) && kept.widget == option.widget
            && kept.style == style && kept.icon == icon && kept.text == option.text && kept.font == option.font
            && kept.font.resolveMask() == option.font.resolveMask() && kept.locale == option.locale;
    };
    // Trying the last match first spares the search when successive cells share their option.
    if (mLastViewOption >= 0 && same(mViewOptions.at(mLastViewOption)))
        return mLastViewOption;
    for (int number = 0; number < mViewOptions.size(); ++number) {
        if (same(mViewOptions.at(number))) {
            mLastViewOption = number;
            return number;
        }
    }
    mViewOptions.append({option.text, option.font, option.locale, icon, int(option.features),
                         int(option.displayAlignment), int(option.decorationPosition), option.decorationSize,
                         int(option.checkState), int(option.direction), int(option.state),
                         int(option.viewItemPosition), option.widget, style});
    // The new entry's index is its number: the first option gets 0, the second 1.
    mLastViewOption = int(mViewOptions.size()) - 1;
    return mLastViewOption;
}

TSizeHintCacheDelegate::TScope::TScope(TSizeHintCacheDelegate *delegate)
    : mDelegate(delegate)
{
    // A null delegate makes a scope that does nothing.
    if (mDelegate)
        mDelegate->mCaching = true;
}

TSizeHintCacheDelegate::TScope::~TScope()
{
    if (mDelegate) {
        // Scopes aren't counted, so the end of an inner one also ends caching for the outer.
        mDelegate->mCaching = false;
        mDelegate->mSizes.clear();
        mDelegate->mViewOptions.clear();
        // The old index would point into the emptied list; -1 makes viewOptionNumber skip its
        // shortcut.
        mDelegate->mLastViewOption = -1;
    }
}
