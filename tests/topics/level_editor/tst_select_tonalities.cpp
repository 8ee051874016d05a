/*
 * Checks the list in which tonalities are ticked and one of them is current. init builds a new
 * selector for each test and finds its list, and cleanup deletes both. Ticks set from code must
 * send no tonalityChecked signal, while mouse and keyboard input is compared with the signals it
 * sends. Tonality numbers start at 1 and list rows at 0.
 */
#include "topics/level_editor/select_tonalities.h"
#include "widget/controls/check_box_list.h"

#include <QtTest/QtTest>

class TSelectTonalitiesTest : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startsWithNothing();
    void checkingFromCodeIsSilent();
    void teacherTicksAreReported();
    void setCurrentTonality_data();
    void setCurrentTonality();
    void showingWidensTheList();

private:
    void click(int row);

    // Owns the list that mList points to, so mList is valid only while the selector exists.
    std::unique_ptr<TSelectTonalities> mSelector;
    TCheckBoxList *mList = nullptr;
};

void TSelectTonalitiesTest::init()
{
    mSelector = std::make_unique<TSelectTonalities>();
    mList = mSelector->findChild<TCheckBoxList *>(QStringLiteral("tonalities"));
    // A failure in init keeps the test function from running with a null list.
    QVERIFY(mList);
}

void TSelectTonalitiesTest::cleanup()
{
    mSelector.reset();
}

void TSelectTonalitiesTest::click(int row)
{
    // Clicks 10 pixels from the row's right end, away from the check mark; teacherTicksAreReported
    // expects even such a click to tick the row.
    const QRect rect = mList->visualItemRect(mList->item(row));
    QTest::mouseClick(mList->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(rect.right() - 10, rect.center().y()));
}

void TSelectTonalitiesTest::startsWithNothing()
{
    QCOMPARE(mList->count(), 2);
    QCOMPARE(mList->item(0)->text(), QStringLiteral("Major"));
    QCOMPARE(mList->item(1)->text(), QStringLiteral("Minor"));
    // 0 means that no tonality is current, as the numbers start at 1.
    QCOMPARE(mSelector->currentTonality(), 0);
    QVERIFY(!mSelector->isTonalityChecked(1));
    QVERIFY(!mSelector->isTonalityChecked(2));
}

void TSelectTonalitiesTest::checkingFromCodeIsSilent()
{
    QSignalSpy checked(mSelector.get(), &TSelectTonalities::tonalityChecked);
    mSelector->setTonalityChecked(2, true);
    // 5 has no row in the list, so ticking it does nothing and it still reads as unticked.
    mSelector->setTonalityChecked(5, true);
    QVERIFY(mSelector->isTonalityChecked(2));
    QVERIFY(!mSelector->isTonalityChecked(1));
    QVERIFY(!mSelector->isTonalityChecked(5));
    QCOMPARE(checked.size(), 0);
}

void TSelectTonalitiesTest::teacherTicksAreReported()
{
    mSelector->show();
    QVERIFY(QTest::qWaitForWindowExposed(mSelector.get()));
    QSignalSpy checked(mSelector.get(), &TSelectTonalities::tonalityChecked);
    QSignalSpy current(mSelector.get(), &TSelectTonalities::currentTonalityChanged);

    // One click on row 1 both ticks tonality 2 and makes it current, which gives one signal of
    // each kind.
    click(1);
    QVERIFY(mSelector->isTonalityChecked(2));
    QCOMPARE(mSelector->currentTonality(), 2);
    QCOMPARE(checked.size(), 1);
    QCOMPARE(current.size(), 1);

    // The up key moves the current row without ticking it, so the count of tonalityChecked stays
    // at 1.
    QTest::keyClick(mList, Qt::Key_Up);
    QCOMPARE(mSelector->currentTonality(), 1);
    QCOMPARE(current.size(), 2);
    QCOMPARE(checked.size(), 1);
}

void TSelectTonalitiesTest::setCurrentTonality_data()
{
    QTest::addColumn<int>("tonality");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("current");

    QTest::newRow("major") << 1 << 0 << 1;
    QTest::newRow("minor") << 2 << 1 << 2;
    // Tonality 3 has no row, so the selector falls back to row 0, which makes 1 current.
    QTest::newRow("natural minor is not listed") << 3 << 0 << 1;
}

void TSelectTonalitiesTest::setCurrentTonality()
{
    QFETCH(int, tonality);
    QFETCH(int, row);
    QFETCH(int, current);

    QSignalSpy changed(mSelector.get(), &TSelectTonalities::currentTonalityChanged);
    QCOMPARE(mSelector->setCurrentTonality(tonality), row);
    QCOMPARE(mSelector->currentTonality(), current);
    // One signal in each case, since no tonality was current before the call.
    QCOMPARE(changed.size(), 1);
}

void TSelectTonalitiesTest::showingWidensTheList()
{
    // Takes away a minimum width set earlier, so that the one read below comes from the show.
    mList->setMinimumWidth(0);
    mSelector->show();
    QVERIFY(QTest::qWaitForWindowExposed(mSelector.get()));
    // Measured in the list's own font, as text widths differ between platforms.
    const QFontMetrics metrics(mList->font());
    QVERIFY(mList->minimumWidth() >= metrics.horizontalAdvance(QStringLiteral("Minor")) + 20);
    QVERIFY(mList->width() >= mList->minimumWidth());
}

QTEST_MAIN(TSelectTonalitiesTest)
#include "tst_select_tonalities.moc"
