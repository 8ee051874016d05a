/*
 * Checks a menu that shows QAction rows in a list inside a pop-up box: how it is built, how large
 * its list becomes once placed, and what a click on a row does. Every test starts from the window,
 * target button and empty menu made by init(). addActions() keeps the actions in row order, so a
 * row index can be matched with the action that the triggered signal carries. Tests that click
 * must show the window first, then call popUp(), and only then ask the list where a row lies.
 */
#include "widget/popup/pop_up_menu.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

class TPopUpMenuTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest calls init() and cleanup() around each data row as well, so no row of listHeight()
    // sees the items of the row before.
    void init();
    void cleanup();

    void form();
    void listHeight_data();
    void listHeight();
    void clickTriggersAction();
    void clickWhileUpdatingIsIgnored();
    void clearItems();

private:
    void addActions(int count);
    void showWindow();

    QWidget *mWindow = nullptr;
    QPushButton *mTarget = nullptr;
    TPopUpMenu *mMenu = nullptr;
    QList<QAction *> mActions;
};

void TPopUpMenuTest::addActions(int count)
{
    for (int i = 0; i < count; ++i) {
        auto *action = new QAction(QStringLiteral("Choice %1").arg(i), mWindow);
        // mActions.at(i) matches list row i only because the menu is empty at the first call.
        // clickTriggersAction() relies on this for row 2.
        mActions.append(action);
        mMenu->addItem(action);
    }
}

void TPopUpMenuTest::showWindow()
{
    // A child widget's isVisible() is true only while its window is shown too. Tests that use
    // isHidden() alone can do without this call.
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow));
}

void TPopUpMenuTest::init()
{
    mWindow = new QWidget;
    mWindow->resize(700, 900);
    mTarget = new QPushButton(QStringLiteral("Menu"), mWindow);
    mTarget->setGeometry(300, 20, 100, 40);
    mMenu = new TPopUpMenu(mWindow);
    // The pointers left from the previous test dangle, since cleanup() deleted the window that
    // owned those actions.
    mActions.clear();
}

void TPopUpMenuTest::cleanup()
{
    delete mWindow;
}

void TPopUpMenuTest::form()
{
    QCOMPARE(mMenu->objectName(), QStringLiteral("popup"));
    QVERIFY(mMenu->isHidden());
    QListWidget *list = mMenu->findChild<QListWidget *>(QStringLiteral("listWidget"));
    QVERIFY(list);
    QCOMPARE(list->count(), 0);
    QCOMPARE(list->iconSize(), QSize(32, 32));
    QWidget *background = mMenu->findChild<QWidget *>(QStringLiteral("background"));
    QVERIFY(background);
    QCOMPARE(mMenu->findChild<QFrame *>(QStringLiteral("frame"))->parentWidget(), background);
    QCOMPARE(background->property("clearBg").toBool(), false);

    addActions(2);
    QCOMPARE(list->count(), 2);
    QCOMPARE(list->item(1)->text(), QStringLiteral("Choice 1"));
}

void TPopUpMenuTest::listHeight_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("targetY");

    // The target is 40 pixels high in a window of 900, so y = 20 leaves 840 pixels below it and y
    // = 500 leaves 360.
    QTest::newRow("3 items") << 3 << 20;
    QTest::newRow("10 items with room") << 10 << 20;
    // Less room below than ten rows need: the list is limited to the room.
    QTest::newRow("10 items, little room") << 10 << 500;
}

void TPopUpMenuTest::listHeight()
{
    QFETCH(int, count);
    QFETCH(int, targetY);

    addActions(count);
    mTarget->move(300, targetY);
    QListWidget *list = mMenu->listWidget();
    // sizeHintForRow() gives -1 for a row that does not exist, which would make the products below
    // meaningless.
    const int rowHeight = list->sizeHintForRow(0);
    QVERIFY(rowHeight > 0);
    mMenu->popUp(mTarget, QRect());

    // After placing, the list asks for all rows, but no more than the room from the
    // box's top to the shading's bottom (the desktop skin keeps no extra room).
    const QWidget *frame = mMenu->findChild<QFrame *>(QStringLiteral("frame"));
    const int room = 900 - frame->y() + 1;
    // For example, ten rows of 40 pixels ask for 400; with the box at y = 580 the room is 321, so
    // 321 wins.
    QCOMPARE(list->minimumHeight(), qMin(rowHeight * count, room));
    if (count <= 4)
        QCOMPARE(list->minimumHeight(), rowHeight * count);
    // Before placing, the box was sized for at most four rows, so it fits below the
    // target when four rows fit there.
    if (targetY == 20)
        QVERIFY(!mMenu->findChild<QLabel *>(QStringLiteral("pointer"))->isHidden());
    // The list is exactly as wide as its widest row.
    QCOMPARE(list->minimumWidth(), list->sizeHintForColumn(0));
    // Minimum and maximum being equal fixes the width, so a layout can neither stretch nor squeeze
    // the list.
    QCOMPARE(list->maximumWidth(), list->sizeHintForColumn(0));
}

void TPopUpMenuTest::clickTriggersAction()
{
    addActions(5);
    showWindow();
    mMenu->popUp(mTarget, QRect());
    QVERIFY(mMenu->isVisible());

    QSignalSpy spy(mMenu, &TPopUpMenu::triggered);
    QListWidget *list = mMenu->listWidget();
    const QRect itemRect = list->visualItemRect(list->item(2));
    // visualItemRect() answers in viewport coordinates, so the click has to go to the viewport and
    // not to the list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, itemRect.center());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QAction *>(), mActions.at(2));
    QVERIFY(!mMenu->isVisible());
}

void TPopUpMenuTest::clickWhileUpdatingIsIgnored()
{
    addActions(3);
    showWindow();
    mMenu->popUp(mTarget, QRect());
    QSignalSpy spy(mMenu, &TPopUpMenu::triggered);
    // Set after popUp(), so that the flag can affect nothing but the click.
    mMenu->updating = true;
    QListWidget *list = mMenu->listWidget();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QCOMPARE(spy.count(), 0);
    QVERIFY(mMenu->isVisible());
}

void TPopUpMenuTest::clearItems()
{
    addActions(3);
    mMenu->clearItems();
    QCOMPARE(mMenu->listWidget()->count(), 0);
    // Rows and actions start again together.
    auto *action = new QAction(QStringLiteral("Only"), mWindow);
    mMenu->addItem(action);
    showWindow();
    mMenu->popUp(mTarget, QRect());
    QSignalSpy spy(mMenu, &TPopUpMenu::triggered);
    QListWidget *list = mMenu->listWidget();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(0)).center());
    QCOMPARE(spy.count(), 1);
    // If clearItems() emptied the list but kept the old actions, row 0 would still report the
    // first of the three removed ones.
    QCOMPARE(spy.at(0).at(0).value<QAction *>(), action);
}

QTEST_MAIN(TPopUpMenuTest)
#include "tst_pop_up_menu.moc"
