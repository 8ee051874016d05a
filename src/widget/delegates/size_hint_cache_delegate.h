#pragma once

#include <QtCore/QHash>
#include <QtCore/QSize>
#include <QtGui/QFont>
#include <QtGui/QFontMetricsF>
#include <QtGui/QRawFont>
#include <QtWidgets/QStyledItemDelegate>

// Sizing the rows or columns of a long table asks the style for the size of every cell,
// and each answer lays the cell's text out anew; most cells of such a table repeat a few
// texts. While a `TSizeHintCacheDelegate::TScope` lives, equal cells are laid out once:
// a cell's size depends only on what its style option holds, so the cached size is the
// one the style would give. Outside a scope nothing is kept, so a change of style, font
// or contents between two sizings is always seen.
//
// Sizing rows asks only for heights. In a scope opened for `THeights`, a cell whose text
// certainly lies on one line is not laid out: it has the height of any one-line text of the
// same font and option, asked of the style once per such option. Its size hint then holds
// a width of no meaning, so such a scope is only for sizing rows. Scopes nest: an inner
// scope that asks otherwise than its outer one starts and leaves with nothing kept.
class TSizeHintCacheDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TSizeHintCacheDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    class TScope
    {
    public:
        enum TAsked { TSizes, THeights };
        explicit TScope(TSizeHintCacheDelegate *delegate, TAsked asked = TSizes);
        ~TScope();
        TScope(const TScope &) = delete;
        TScope &operator=(const TScope &) = delete;

    private:
        TSizeHintCacheDelegate *mDelegate;
        bool mOuterCaching = false;
        bool mOuterHeightsOnly = false;
    };

    struct TKey
    {
        QString text;
        QFont font;
        qint64 icon = 0;
        int width = 0;
        bool validRect = false;
        int features = 0;
        int alignment = 0;
        int decorationPosition = 0;
        QSize decorationSize;
        int checkState = 0;
        int direction = 0;
        int state = 0;
        int viewItemPosition = 0;
        const QObject *style = nullptr;

        bool operator==(const TKey &other) const = default;
    };

private:
    bool liesOnOneLine(const QStyleOptionViewItem &option, const QStyle *style) const;
    void clearSizes();

    bool mCaching = false;
    bool mHeightsOnly = false;
    mutable QHash<TKey, QSize> mSizes;
    mutable QHash<TKey, int> mLineHeights;
    struct TFontFacts
    {
        QRawFont raw;
        QFontMetricsF metrics;
        qreal overhang = 0;
    };
    mutable QHash<QFont, TFontFacts> mFonts;
};

size_t qHash(const TSizeHintCacheDelegate::TKey &key, size_t seed = 0);
