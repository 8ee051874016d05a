#pragma once

#include <QtCore/QHash>
#include <QtCore/QSize>
#include <QtCore/QString>
#include <QtGui/QFont>
#include <QtWidgets/QStyledItemDelegate>

class QStyle;

// A styled delegate that remembers the size it works out for a cell of text and an optional
// icon, by the text and the icon: a view that sizes its columns to their contents asks for
// the same cells again after every rebuild, and laying out the text is the costly part.
// Cells with a font, check state, size hint or decoration other than an icon of their own,
// and views that wrap text, are sized as the styled delegate sizes them. The sizes are
// forgotten when the view's font, icon size, decoration position or style changes, and
// when they grow past a bound.
class TCachedSizeDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    struct Key
    {
        QString text;
        qint64 icon = 0;

        friend bool operator==(const Key &, const Key &) = default;
        friend size_t qHash(const Key &key, size_t seed = 0) noexcept { return qHashMulti(seed, key.text, key.icon); }
    };

    static constexpr qsizetype MaxSizes = 100000;

    // Whether the sizes held were worked out for this option; forgets them when not.
    void keepFor(const QStyleOptionViewItem &option) const;

    mutable QHash<Key, QSize> mSizes;
    mutable QFont mFont;
    mutable QSize mDecorationSize;
    mutable int mDecorationPosition = -1;
    mutable const QStyle *mStyle = nullptr;
};
