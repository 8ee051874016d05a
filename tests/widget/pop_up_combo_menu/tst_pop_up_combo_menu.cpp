/*
 * Checks a pop-up menu that works like a combo box: a button opens it, and the chosen action's
 * text ends up on that button. Every test gets a new window, button and three-item menu from init,
 * and drives them with simulated mouse clicks or through the menu's list widget.
 */
#include "widget/popup/pop_up_combo_menu.h"

#include <QtGui/QAction>
#include <QtTest/QtTest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

class TPopUpComboMenuTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void buttonOpensMenuUnderItself();
    void choosingLeavesTextOnButton();
    void currentItemShowsOnButton();
    void pressOutsideClosesSilently();

private:
    QWidget *mWindow = nullptr;
    QPushButton *mButton = nullptr;
    TPopUpComboMenu *mMenu = nullptr;
    QList<QAction *> mActions;
};

void TPopUpComboMenuTest::init()
{
    mWindow = new QWidget;
    mWindow->resize(600, 800);
    mButton = new QPushButton(mWindow);
    mButton->setGeometry(150, 40, 120, 36);
    mMenu = new TPopUpComboMenu(mButton, mWindow);
    // cleanup deletes the previous actions along with their window, so old pointers must go;
    // otherwise at(1) would still refer to the first test's action.
    mActions.clear();
    for (const QString &text : {QStringLiteral("Major"), QStringLiteral("Minor"), QStringLiteral("Dorian")}) {
        auto *action = new QAction(text, mWindow);
        mActions.append(action);
        mMenu->addItem(action);
    }
    mWindow->show();
    // isVisible() is true only while the parent window is shown as well, so the tests need the
    // window on screen.
    QVERIFY(QTest::qWaitForWindowExposed(mWindow));
}

void TPopUpComboMenuTest::cleanup()
{
    delete mWindow;
}

void TPopUpComboMenuTest::buttonOpensMenuUnderItself()
{
    QTest::mouseClick(mButton, Qt::LeftButton);
    QVERIFY(mMenu->isVisible());
    const QLabel *pointer = mMenu->findChild<QLabel *>(QStringLiteral("pointer"));
    QVERIFY(pointer->isVisible());
    // The pointer is centred below the button: the middle is at 150 + 60 = 210, less half the
    // pointer's width, and its top is at 76, the button's lower edge.
    QCOMPARE(pointer->x(), 150 + 120 / 2 - pointer->width() / 2);
    QCOMPARE(pointer->y(), 40 + 36);
}

void TPopUpComboMenuTest::choosingLeavesTextOnButton()
{
    QSignalSpy spy(mMenu, &TPopUpMenu::triggered);
    QTest::mouseClick(mButton, Qt::LeftButton);
    QListWidget *list = mMenu->listWidget();
    // Item views receive mouse events on their viewport, and visualItemRect uses the same
    // coordinates. Row 1 is "Minor".
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(1)).center());
    QVERIFY(!mMenu->isVisible());
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).value<QAction *>(), mActions.at(1));
    QCOMPARE(mButton->text(), QStringLiteral("Minor"));
}

void TPopUpComboMenuTest::currentItemShowsOnButton()
{
    QListWidget *list = mMenu->listWidget();
    list->setCurrentRow(2);
    QCOMPARE(mButton->text(), QStringLiteral("Dorian"));
    // Row -1 means no current item, which clears the button's text.
    list->setCurrentRow(-1);
    QCOMPARE(mButton->text(), QString());
}

void TPopUpComboMenuTest::pressOutsideClosesSilently()
{
    QSignalSpy spy(mMenu, &TPopUpMenu::triggered);
    QTest::mouseClick(mButton, Qt::LeftButton);
    QVERIFY(mMenu->isVisible());
    QWidget *background = mMenu->findChild<QWidget *>(QStringLiteral("background"));
    // The point is near the lower right corner of the 600 by 800 window. The press alone must
    // close the menu, without a release.
    QTest::mousePress(background, Qt::LeftButton, {}, QPoint(590, 790));
    QVERIFY(!mMenu->isVisible());
    QCOMPARE(spy.count(), 0);
    QCOMPARE(mButton->text(), QString());
}

QTEST_MAIN(TPopUpComboMenuTest)
#include "tst_pop_up_combo_menu.moc"
