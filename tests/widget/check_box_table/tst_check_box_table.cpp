#include "widget/controls/check_box_table.h"

#include <QtTest/QtTest>

class TCheckBoxTableTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void clickToCheck_data();
    void clickToCheck();
    void onlyColumnZeroCanBeTicked();
    void wholeColumnSlots();
    void partialAndMissingCellsAreUnchecked();
    void cellEnabling();
    void disabledTableIgnoresClicks();

private:
    void click(int row, int column, Qt::MouseButton button = Qt::LeftButton);

    std::unique_ptr<TCheckBoxTable> mTable;
};

void TCheckBoxTableTest::init()
{
    mTable = std::make_unique<TCheckBoxTable>();
    mTable->resize(300, 200);
    for (int row = 0; row < 3; ++row) {
        mTable->setCheckCell(row, 0, QStringLiteral("Topic %1").arg(row), 100 + row, false);
        mTable->setCheckCell(row, 1, QStringLiteral("Level %1").arg(row), row, true);
    }
    mTable->setCurrentItem(nullptr);
    mTable->show();
    QVERIFY(QTest::qWaitForWindowExposed(mTable.get()));
}

void TCheckBoxTableTest::cleanup()
{
    mTable.reset();
}

void TCheckBoxTableTest::click(int row, int column, Qt::MouseButton button)
{
    const QRect rect = mTable->visualItemRect(mTable->item(row, column));
    QTest::mouseClick(mTable->viewport(), button, Qt::NoModifier, QPoint(rect.right() - 5, rect.center().y()));
}

void TCheckBoxTableTest::clickToCheck_data()
{
    QTest::addColumn<bool>("currentBefore");
    QTest::addColumn<bool>("checkedBefore");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<int>("clicks");
    QTest::addColumn<bool>("checkedAfter");
    QTest::addColumn<int>("viewClicks");

    QTest::newRow("first click ticks") << false << false << Qt::LeftButton << 1 << true << 0;
    QTest::newRow("clicks on the current cell toggle") << false << false << Qt::LeftButton << 2 << false << 0;
    QTest::newRow("ticked cell not current is only selected") << false << true << Qt::LeftButton << 1 << true << 1;
    QTest::newRow("ticked current cell gets unticked") << true << true << Qt::LeftButton << 1 << false << 0;
    // The view reports left clicks only.
    QTest::newRow("right click never ticks") << false << false << Qt::RightButton << 2 << false << 0;
}

void TCheckBoxTableTest::clickToCheck()
{
    QFETCH(bool, currentBefore);
    QFETCH(bool, checkedBefore);
    QFETCH(Qt::MouseButton, button);
    QFETCH(int, clicks);
    QFETCH(bool, checkedAfter);
    QFETCH(int, viewClicks);

    mTable->setItemChecked(mTable->item(1, 0), checkedBefore);
    mTable->setCurrentItem(currentBefore ? mTable->item(1, 0) : mTable->item(2, 1));
    QSignalSpy cellClicked(mTable.get(), &QTableWidget::cellClicked);

    for (int i = 0; i < clicks; ++i)
        click(1, 0, button);

    QCOMPARE(mTable->currentItem(), mTable->item(1, 0));
    QCOMPARE(mTable->isCellChecked(1, 0), checkedAfter);
    QCOMPARE(cellClicked.size(), viewClicks);
}

void TCheckBoxTableTest::onlyColumnZeroCanBeTicked()
{
    QTableWidgetItem *key = mTable->item(0, 0);
    QTableWidgetItem *other = mTable->item(0, 1);
    QCOMPARE(int(key->flags()), 49);
    QCOMPARE(int(other->flags()), 33);
    QCOMPARE(key->data(Qt::UserRole).toInt(), 100);
    // Asked to be checked, but column 2 has no box at all.
    QTableWidgetItem *far = mTable->setCheckCell(4, 2, QStringLiteral("Far"), 7, true);
    QCOMPARE(mTable->rowCount(), 5);
    QCOMPARE(mTable->columnCount(), 3);
    QCOMPARE(far->data(Qt::CheckStateRole), QVariant());
    QVERIFY(!mTable->isCellChecked(4, 2));

    click(0, 1);
    click(0, 1);
    QCOMPARE(other->data(Qt::CheckStateRole), QVariant());
}

void TCheckBoxTableTest::wholeColumnSlots()
{
    // Row 3 has no cell in column 0 and is skipped.
    mTable->setRowCount(4);
    mTable->setCheckCell(3, 1, QStringLiteral("Lone"), 3, false);
    QSignalSpy changed(mTable.get(), &QTableWidget::itemChanged);

    QVERIFY(QMetaObject::invokeMethod(mTable.get(), "checkAll"));
    for (int row = 0; row < 3; ++row)
        QVERIFY(mTable->isCellChecked(row, 0));
    QCOMPARE(mTable->item(3, 0), nullptr);
    QCOMPARE(changed.size(), 3);

    mTable->uncheckAll();
    QCOMPARE(mTable->checkedValues(0), QList<int>());

    mTable->checkAll(1);
    QVERIFY(mTable->isCellChecked(3, 1));
    QVERIFY(!mTable->isCellChecked(0, 0));
}

void TCheckBoxTableTest::partialAndMissingCellsAreUnchecked()
{
    mTable->item(0, 0)->setCheckState(Qt::PartiallyChecked);
    QVERIFY(!mTable->isCellChecked(0, 0));
    QVERIFY(!mTable->isCellChecked(2, 5));
    mTable->item(0, 0)->setCheckState(Qt::Checked);
    QVERIFY(mTable->isCellChecked(0, 0));
    QCOMPARE(mTable->sizeHint(), QSize(20, 20));
}

void TCheckBoxTableTest::cellEnabling()
{
    mTable->setCellEnabled(1, 0, false);
    QVERIFY(!(mTable->item(1, 0)->flags() & Qt::ItemIsEnabled));
    click(1, 0);
    QVERIFY(!mTable->isCellChecked(1, 0));

    mTable->setCellEnabled(1, 0, true);
    QCOMPARE(int(mTable->item(1, 0)->flags()), 49);
    mTable->setCellEnabled(9, 9, true);
    QCOMPARE(mTable->item(9, 9), nullptr);
}

void TCheckBoxTableTest::disabledTableIgnoresClicks()
{
    const QPalette palette = mTable->palette();
    QCOMPARE(palette.brush(QPalette::Disabled, QPalette::Highlight).color(),
             palette.color(QPalette::Inactive, QPalette::Highlight));

    mTable->setEnabled(false);
    click(1, 0);
    QVERIFY(!mTable->isCellChecked(1, 0));
    QCOMPARE(mTable->currentItem(), nullptr);
}

QTEST_MAIN(TCheckBoxTableTest)
#include "tst_check_box_table.moc"
