#include "widget/popup/pop_up_dialog.h"

#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

namespace {

// A pop-up with a fixed 200 x 100 box, recording what the placing asks of it.
class TFixedPopUp : public TPopUpDialog
{
public:
    explicit TFixedPopUp(QWidget *parent)
        : TPopUpDialog(parent)
    {
        setStyleSheet(QStringLiteral("#pointer { min-width: 34px; min-height: 28px; }"));
        background = new QWidget(this);
        background->setObjectName(QStringLiteral("background"));
        background->setProperty("clearBg", false);
        frame = new QFrame(background);
        frame->setObjectName(QStringLiteral("frame"));
        frame->resize(200, 100);
        frameButton = new QPushButton(QStringLiteral("Inside"), frame);
        frameButton->setGeometry(10, 10, 80, 30);
    }

    QLabel *arrow() const { return pointer; }

    QPushButton *frameButton;
    int prepareCalls = 0;
    QList<QSize> spaces;
    // Whether the pop-up was still hidden when it was asked to get ready.
    QList<bool> hiddenBeforeShow;

protected:
    void beforeShow() override { hiddenBeforeShow.append(isHidden()); }
    void fitToSpace(const QSize &space) override { spaces.append(space); }
    void prepareSize() override { ++prepareCalls; }
};

void pressAt(QWidget *widget, const QPoint &pos)
{
    QMouseEvent event(QEvent::MouseButtonPress, QPointF(pos), QPointF(widget->mapToGlobal(pos)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace

class TPopUpDialogTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void pointsAtTarget_data();
    void pointsAtTarget();
    void arrowReturnsAfterBottomPlacement();
    void targetInNestedWidget();
    void coverShadesRectangle();
    void pressOutsideControlsCloses();

private:
    QWidget *mWindow = nullptr;
    QPushButton *mTarget = nullptr;
    TFixedPopUp *mPopUp = nullptr;
};

void TPopUpDialogTest::init()
{
    mWindow = new QWidget;
    mWindow->resize(600, 400);
    mTarget = new QPushButton(QStringLiteral("Open"), mWindow);
    mPopUp = new TFixedPopUp(mWindow);
}

void TPopUpDialogTest::cleanup()
{
    delete mWindow;
}

void TPopUpDialogTest::pointsAtTarget_data()
{
    QTest::addColumn<QRect>("target");
    QTest::addColumn<QString>("horizontal");
    QTest::addColumn<bool>("below");

    QTest::newRow("room all round") << QRect(260, 50, 80, 30) << "centred" << true;
    QTest::newRow("near the right edge") << QRect(560, 50, 40, 30) << "right" << true;
    QTest::newRow("near the left edge") << QRect(0, 50, 40, 30) << "left" << true;
    QTest::newRow("near the bottom") << QRect(260, 300, 80, 30) << "centred" << false;
    QTest::newRow("odd sizes") << QRect(101, 7, 33, 21) << "centred" << true;
}

void TPopUpDialogTest::pointsAtTarget()
{
    QFETCH(QRect, target);
    QFETCH(QString, horizontal);
    QFETCH(bool, below);

    mTarget->setGeometry(target);
    mPopUp->popUp(mTarget, QRect());

    QVERIFY(!mPopUp->isHidden());
    QCOMPARE(mPopUp->geometry(), QRect(0, 0, 600, 400));
    QCOMPARE(mPopUp->prepareCalls, 1);

    // The arrow: centred under the target, its top on the target's bottom edge (the
    // desktop skin has no overlap).
    const QLabel *arrow = mPopUp->arrow();
    QCOMPARE(arrow->size(), QSize(34, 28));
    const QPoint arrowPos(target.x() + target.width() / 2 - 34 / 2, target.y() + target.height());
    QCOMPARE(arrow->pos(), arrowPos);
    QCOMPARE(arrow->isHidden(), !below);

    // The box: centred on the arrow, 8 pixels up into it, kept inside the pop-up (no side
    // margin on the desktop skin) and pushed up from the bottom when there is no room.
    int frameX = arrowPos.x() + 34 / 2 - 200 / 2;
    if (horizontal == QLatin1String("left"))
        QVERIFY(frameX < 0);
    if (horizontal == QLatin1String("right"))
        QVERIFY(frameX + 200 > 600);
    frameX = qBound(0, frameX, 600 - 200);
    const int frameY = below ? arrowPos.y() + 28 - 1 - 8 : 400 - 100;
    const QWidget *frame = mPopUp->findChild<QFrame *>(QStringLiteral("frame"));
    QCOMPARE(frame->pos(), QPoint(frameX, frameY));
    if (below)
        QVERIFY(frameY + 100 <= 400);

    // The room offered: from the box's corner to the far corner of the shading.
    QCOMPARE(mPopUp->spaces, (QList<QSize>{QSize(600 - frameX + 1, 400 - frameY + 1)}));
    QCOMPARE(mPopUp->hiddenBeforeShow, QList<bool>{true});
}

void TPopUpDialogTest::arrowReturnsAfterBottomPlacement()
{
    mTarget->setGeometry(260, 340, 80, 30);
    mPopUp->popUp(mTarget, QRect());
    QVERIFY(mPopUp->arrow()->isHidden());
    mPopUp->hide();

    mTarget->setGeometry(260, 20, 80, 30);
    mPopUp->popUp(mTarget, QRect());
    QVERIFY(!mPopUp->arrow()->isHidden());
    QCOMPARE(mPopUp->arrow()->pos(), QPoint(260 + 40 - 17, 50));
}

void TPopUpDialogTest::targetInNestedWidget()
{
    // A target inside a panel of the parent: the arrow is placed in the pop-up's own
    // coordinates all the same.
    auto *panel = new QWidget(mWindow);
    panel->setGeometry(100, 120, 300, 200);
    auto *nested = new QPushButton(QStringLiteral("Nested"), panel);
    nested->setGeometry(40, 30, 60, 20);
    mPopUp->raise();
    mPopUp->popUp(nested, QRect());
    QCOMPARE(mPopUp->arrow()->pos(), QPoint(100 + 40 + 30 - 17, 120 + 30 + 20));
}

void TPopUpDialogTest::coverShadesRectangle()
{
    QWidget *background = mPopUp->findChild<QWidget *>(QStringLiteral("background"));
    mTarget->setGeometry(260, 20, 80, 30);

    mPopUp->popUp(mTarget, QRect(0, 60, 600, 340));
    QCOMPARE(background->geometry(), QRect(0, 60, 600, 340));
    QCOMPARE(background->property("clearBg").toBool(), false);
    // The box is placed below the arrow in the shading's own coordinates.
    QCOMPARE(mPopUp->findChild<QFrame *>(QStringLiteral("frame"))->y(), 50 + 28 - 1 - 8 - 60);

    mPopUp->popUp(mTarget, QRect());
    QCOMPARE(background->geometry(), QRect(0, 0, 600, 400));
    QCOMPARE(background->property("clearBg").toBool(), true);

    mPopUp->setCoverRect(QRect(10, 10, 50, 50));
    QCOMPARE(background->geometry(), QRect(10, 10, 50, 50));
    QCOMPARE(background->property("clearBg").toBool(), false);
}

void TPopUpDialogTest::pressOutsideControlsCloses()
{
    mWindow->show();
    QVERIFY(QTest::qWaitForWindowExposed(mWindow));
    mTarget->setGeometry(260, 20, 80, 30);
    QWidget *background = mPopUp->findChild<QWidget *>(QStringLiteral("background"));
    QWidget *frame = mPopUp->findChild<QFrame *>(QStringLiteral("frame"));

    mPopUp->popUp(mTarget, QRect());
    QVERIFY(mPopUp->isVisible());
    // A control inside the box takes its press.
    pressAt(mPopUp->frameButton, QPoint(5, 5));
    QVERIFY(mPopUp->isVisible());
    // The box itself does not: the press goes up and closes the pop-up.
    pressAt(frame, QPoint(150, 80));
    QVERIFY(!mPopUp->isVisible());

    mPopUp->popUp(mTarget, QRect());
    pressAt(background, QPoint(5, 390));
    QVERIFY(!mPopUp->isVisible());

    // Only presses close it; closing never deletes it.
    mPopUp->popUp(mTarget, QRect());
    QMouseEvent moveEvent(QEvent::MouseMove, QPointF(5, 390), QPointF(5, 390), Qt::NoButton, Qt::NoButton,
                          Qt::NoModifier);
    QApplication::sendEvent(background, &moveEvent);
    QVERIFY(mPopUp->isVisible());
}

QTEST_MAIN(TPopUpDialogTest)
#include "tst_pop_up_dialog.moc"
