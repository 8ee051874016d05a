#pragma once

#include <QtCore/QAbstractItemModel>
#include <QtCore/QHash>
#include <QtCore/QLocale>
#include <QtCore/QSize>
#include <QtCore/QVariant>
#include <QtGui/QFont>
#include <QtWidgets/QStyledItemDelegate>

#include <array>

// Sizing the rows or columns of a long table asks the style for the size of every cell,
// and each answer lays the cell's text out anew; most cells of such a table repeat a few
// texts. While a `TSizeHintCacheDelegate::TScope` lives, equal cells are laid out once.
// A cell's size depends only on the style option the view hands in and on the item's
// values for the roles the delegate builds its own option from, so equal cells are found
// by those alone, without building the option again for each (a subclass whose option or
// display text depends on anything else must not size through a scope). Outside a scope
// nothing is kept, so a change of style, font or contents between two sizings is always seen.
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

    // The item roles the style option is built from, in the order they are read.
    static constexpr std::array<int, 7> OptionRoles{Qt::FontRole,       Qt::TextAlignmentRole, Qt::ForegroundRole,
                                                    Qt::CheckStateRole, Qt::DecorationRole,    Qt::DisplayRole,
                                                    Qt::BackgroundRole};

    // What the view's option holds, apart from the cell's place. A sizing pass hands in
    // one such option for all its cells, so the few seen are kept once and numbered.
    struct TViewOption
    {
        QString text;
        QFont font;
        QLocale locale;
        qint64 icon = 0;
        int features = 0;
        int alignment = 0;
        int decorationPosition = 0;
        QSize decorationSize;
        int checkState = 0;
        int direction = 0;
        int state = 0;
        int viewItemPosition = 0;
        const QObject *widget = nullptr;
        const QObject *style = nullptr;
    };

    struct TKey
    {
        TKey();

        int viewOption = 0; // its place in the options seen
        int width = 0;
        bool validRect = false;
        // The item's values for OptionRoles, read straight into the key, and its size hint.
        std::array<QModelRoleData, OptionRoles.size() + 1> values;

        bool operator==(const TKey &other) const;
    };

private:
    int viewOptionNumber(const QStyleOptionViewItem &option, const QStyle *style) const;

    bool mCaching = false;
    mutable QList<TViewOption> mViewOptions;
    mutable int mLastViewOption = -1;
    mutable QHash<TKey, QSize> mSizes;
};

size_t qHash(const TSizeHintCacheDelegate::TKey &key, size_t seed = 0);
