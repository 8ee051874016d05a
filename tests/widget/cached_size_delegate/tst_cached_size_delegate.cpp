/*
 * Holds TCachedSizeDelegate to the sizes that Qt's QStyledItemDelegate gives for the same cell.
 * The first two tests call sizeHint on both delegates directly, with an option from viewOption,
 * and ask the cached one again with or without a change in between. The last test compares column
 * widths in two trees that differ only in their delegate. Expected sizes come from the plain
 * delegate at run time, so no pixel numbers depend on the platform's style or font.
 */
#include "widget/value/cached_size_delegate.h"

#include <QtGui/QPainter>
#include <QtGui/QPixmap>
#include <QtTest/QtTest>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QTreeWidget>

namespace {

// The option a tree gives its delegate for a cell.
QStyleOptionViewItem viewOption(const QTreeWidget &tree)
{
    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.widget = &tree;
    // initFrom fills only the general fields, such as palette, state and font metrics. The font
    // and icon size of an item option have to be set by hand.
    option.font = tree.font();
    option.decorationSize = tree.iconSize();
    return option;
}

// QIcon does not enlarge a pixmap, so side is also the largest size at which the icon shows.
QIcon squareIcon(int side, Qt::GlobalColor colour)
{
    QPixmap pixmap(side, side);
    pixmap.fill(colour);
    return QIcon(pixmap);
}

} // namespace

class TstCachedSizeDelegate : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void sameAsStyled_data();
    void sameAsStyled();
    void followsChanges_data();
    void followsChanges();
    void columnFitsAfterRebuild();
};

// A cell asked once and again gets the size the styled delegate gives.
void TstCachedSizeDelegate::sameAsStyled_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<bool>("bold");
    QTest::newRow("text") << QStringLiteral("Prelude in C") << false << false;
    QTest::newRow("text and icon") << QStringLiteral("Prelude in C") << true << false;
    QTest::newRow("icon only") << QString() << true << false;
    QTest::newRow("empty") << QString() << false << false;
    QTest::newRow("two lines") << QStringLiteral("First line\nsecond, longer line") << false << false;
    QTest::newRow("a font of its own") << QStringLiteral("Prelude in C") << false << true;
}

void TstCachedSizeDelegate::sameAsStyled()
{
    QFETCH(QString, text);
    QFETCH(bool, icon);
    QFETCH(bool, bold);
    QTreeWidget tree;
    tree.setIconSize(QSize(20, 20));
    auto *item = new QTreeWidgetItem(&tree, QStringList{text});
    if (icon)
        item->setIcon(0, squareIcon(20, Qt::red));
    if (bold) {
        QFont font = tree.font();
        font.setBold(true);
        // Twice the size, so that the height of the cell changes as well as its width.
        font.setPointSize(font.pointSize() * 2);
        item->setFont(0, font);
    }
    TCachedSizeDelegate cached;
    QStyledItemDelegate plain;
    const QStyleOptionViewItem option = viewOption(tree);
    const QModelIndex index = tree.model()->index(0, 0);
    const QSize expected = plain.sizeHint(option, index);
    QCOMPARE(cached.sizeHint(option, index), expected);
    // The same question again: the size may now come from memory and must still be right.
    QCOMPARE(cached.sizeHint(option, index), expected);
}

// After a first size, a change of the cell or of the view gives the size the styled
// delegate gives for the changed cell, not the one remembered.
void TstCachedSizeDelegate::followsChanges_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("longer text") << QStringLiteral("text");
    QTest::newRow("icon added") << QStringLiteral("icon");
    QTest::newRow("other icon") << QStringLiteral("other icon");
    QTest::newRow("larger font") << QStringLiteral("font");
    QTest::newRow("larger icon size") << QStringLiteral("icon size");
    QTest::newRow("decoration on top") << QStringLiteral("decoration position");
}

void TstCachedSizeDelegate::followsChanges()
{
    QFETCH(QString, change);
    QTreeWidget tree;
    tree.setIconSize(QSize(16, 16));
    auto *item = new QTreeWidgetItem(&tree, QStringList{QStringLiteral("Chorale")});
    // The icon's pixmap is larger than either icon size, so it shows at the view's.
    if (change == QLatin1String("other icon") || change == QLatin1String("icon size") ||
        change == QLatin1String("decoration position"))
        item->setIcon(0, squareIcon(64, Qt::red));
    TCachedSizeDelegate cached;
    QStyledItemDelegate plain;
    const QModelIndex index = tree.model()->index(0, 0);
    // Gives the cached delegate a size to remember before anything changes.
    const QSize first = cached.sizeHint(viewOption(tree), index);
    QCOMPARE(first, plain.sizeHint(viewOption(tree), index));

    QStyleOptionViewItem option = viewOption(tree);
    if (change == QLatin1String("text")) {
        // Text and icon reach the delegate through the model index, so the option taken above can
        // stay as it is.
        item->setText(0, QStringLiteral("Chorale in four parts, with a long name"));
    } else if (change == QLatin1String("icon")) {
        item->setIcon(0, squareIcon(16, Qt::blue));
    } else if (change == QLatin1String("other icon")) {
        // An icon with only a small pixmap shows smaller than the view's icon size.
        item->setIcon(0, squareIcon(4, Qt::blue));
    } else if (change == QLatin1String("font")) {
        QFont font = tree.font();
        font.setPointSize(font.pointSize() * 3);
        tree.setFont(font);
        // An option is a copy of the view's settings and has to be taken again after the view has
        // changed.
        option = viewOption(tree);
    } else if (change == QLatin1String("icon size")) {
        tree.setIconSize(QSize(48, 48));
        option = viewOption(tree);
    } else {
        // Puts the icon above the text instead of beside it. Only the option changes here, neither
        // the tree nor the cell.
        option.decorationPosition = QStyleOptionViewItem::Top;
    }
    const QSize expected = plain.sizeHint(option, index);
    // If the change left the size alone, an outdated answer would pass unnoticed.
    QVERIFY2(expected != first, "the change does not change the size");
    QCOMPARE(cached.sizeHint(option, index), expected);
}

// A tree whose column fits its contents, rebuilt with other rows, is as wide as with the
// styled delegate.
void TstCachedSizeDelegate::columnFitsAfterRebuild()
{
    QTreeWidget cachedTree;
    QTreeWidget plainTree;
    // setItemDelegate does not take ownership; the tree deletes the delegate because it is its
    // parent.
    cachedTree.setItemDelegate(new TCachedSizeDelegate(&cachedTree));
    for (QTreeWidget *tree : {&cachedTree, &plainTree}) {
        // The second column keeps column 0 from being the last one, which a tree's header
        // stretches over the free width.
        tree->setColumnCount(2);
        tree->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
        tree->resize(600, 300);
        tree->show();
    }
    const auto fill = [&](const QStringList &names) {
        for (QTreeWidget *tree : {&cachedTree, &plainTree}) {
            // The new items take the same rows and columns as the deleted ones, so a size
            // remembered by position alone would be wrong.
            tree->clear();
            for (const QString &name : names)
                new QTreeWidgetItem(tree, QStringList{name, QStringLiteral("x")});
            tree->setCurrentItem(tree->topLevelItem(0));
        }
        // Trees put off layout and column fitting until events are processed, so this must happen
        // before a width is read.
        QCoreApplication::processEvents();
    };
    fill({QStringLiteral("Waltz"), QStringLiteral("Minuet")});
    QCOMPARE(cachedTree.header()->sectionSize(0), plainTree.header()->sectionSize(0));
    const int narrow = cachedTree.header()->sectionSize(0);
    fill({QStringLiteral("Waltz"), QStringLiteral("A much longer name of a minuet")});
    QCOMPARE(cachedTree.header()->sectionSize(0), plainTree.header()->sectionSize(0));
    // Two columns that had not moved at all would be equal too; this shows that the longer name
    // really widened the column.
    QVERIFY(cachedTree.header()->sectionSize(0) > narrow);
    // With the long name gone, the column must follow to the smaller width as well.
    fill({QStringLiteral("Waltz")});
    QCOMPARE(cachedTree.header()->sectionSize(0), plainTree.header()->sectionSize(0));
}

QTEST_MAIN(TstCachedSizeDelegate)
#include "tst_cached_size_delegate.moc"
