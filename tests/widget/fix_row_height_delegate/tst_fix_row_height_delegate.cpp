#include "widget/value/fix_row_height_delegate.h"

#include <QtTest/QtTest>
#include <QtWidgets/QTreeWidget>

class TFixRowHeightDelegateTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void rowHeight_data();
    void rowHeight();
};

void TFixRowHeightDelegateTest::rowHeight_data()
{
    QTest::addColumn<bool>("uniform");
    QTest::addColumn<int>("iconHeight");
    QTest::addColumn<bool>("raised");

    QTest::newRow("uniform rows, 24-pixel icons") << true << 24 << true;
    QTest::newRow("uniform rows, 48-pixel icons") << true << 48 << true;
    QTest::newRow("rows of their own height") << false << 48 << false;
    QTest::newRow("no icon height") << true << 0 << false;
}

void TFixRowHeightDelegateTest::rowHeight()
{
    QFETCH(bool, uniform);
    QFETCH(int, iconHeight);
    QFETCH(bool, raised);

    QTreeWidget tree;
    tree.setUniformRowHeights(uniform);
    tree.setIconSize(QSize(iconHeight, iconHeight));
    // A text row without an icon: the plain hint is the text's height.
    new QTreeWidgetItem(&tree, QStringList{QStringLiteral("text")});
    auto *delegate = new TFixRowHeightDelegate(&tree);
    QCOMPARE(delegate->parent(), &tree);
    QStyledItemDelegate plain;

    QStyleOptionViewItem option;
    option.initFrom(&tree);
    option.decorationSize = tree.iconSize();
    const QModelIndex index = tree.model()->index(0, 0);
    const QSize base = plain.sizeHint(option, index);
    const QSize hint = delegate->sizeHint(option, index);

    QCOMPARE(hint.width(), base.width());
    if (raised)
        QCOMPARE(hint.height(), qMax(base.height(), iconHeight + 2));
    else
        QCOMPARE(hint.height(), base.height());
    if (uniform && iconHeight == 24)
        QVERIFY(hint.height() >= 26);
    if (iconHeight == 48 && raised)
        QVERIFY(hint.height() > base.height());
}

QTEST_MAIN(TFixRowHeightDelegateTest)
#include "tst_fix_row_height_delegate.moc"
