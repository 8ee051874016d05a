#pragma once

#include <QtCore/QHash>
#include <QtCore/QSize>
#include <QtGui/QFont>
#include <QtWidgets/QStyledItemDelegate>

// Sizing the rows or columns of a long table asks the style for the size of every cell,
// and each answer lays the cell's text out anew; most cells of such a table repeat a few
// texts. While a `TSizeHintCacheDelegate::TScope` lives, equal cells are laid out once:
// a cell's size depends only on what its style option holds, so the cached size is the
// one the style would give. Outside a scope nothing is kept, so a change of style, font
// or contents between two sizings is always seen.
class TSizeHintCacheDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    explicit TSizeHintCacheDelegate(QObject *parent = nullptr);

    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    class TScope
    {
    public:
        explicit TScope(TSizeHintCacheDelegate *delegate);
        ~TScope();
        TScope(const TScope &) = delete;
        TScope &operator=(const TScope &) = delete;

    private:
        TSizeHintCacheDelegate *mDelegate;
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
    bool mCaching = false;
    mutable QHash<TKey, QSize> mSizes;
};

size_t qHash(const TSizeHintCacheDelegate::TKey &key, size_t seed = 0);
