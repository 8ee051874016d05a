#include "widget/controls/frame_selectable.h"

#include <QtTest/QtTest>
#include <QtWidgets/QApplication>

namespace {

class TWheelCounter : public QObject
{
public:
    int wheels = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            ++wheels;
        return false;
    }
};

} // namespace

class TFrameSelectableTest : public QObject
{
    Q_OBJECT

private slots:
    void releaseEmitsClicked();
    void disabledFrameTakesNoInput();
    void selectedLook();
};

void TFrameSelectableTest::releaseEmitsClicked()
{
    TFrameSelectable frame;
    frame.resize(40, 40);
    QSignalSpy clicked(&frame, &TFrameSelectable::clicked);
    QTest::mouseClick(&frame, Qt::LeftButton);
    QCOMPARE(clicked.size(), 1);
    QTest::mouseClick(&frame, Qt::RightButton);
    QCOMPARE(clicked.size(), 2);
}

void TFrameSelectableTest::disabledFrameTakesNoInput()
{
    QWidget parent;
    TWheelCounter counter;
    parent.installEventFilter(&counter);
    auto *frame = new TFrameSelectable(&parent);
    frame->resize(40, 40);
    frame->setEnabled(false);
    QSignalSpy clicked(frame, &TFrameSelectable::clicked);

    QTest::mouseClick(frame, Qt::LeftButton);
    QWheelEvent wheel(QPointF(5, 5), QPointF(5, 5), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(frame, &wheel);
    QCOMPARE(clicked.size(), 0);
    // A plain disabled frame would pass the wheel on to its parent.
    QCOMPARE(counter.wheels, 0);
}

void TFrameSelectableTest::selectedLook()
{
    TFrameSelectable frame;
    QVERIFY(frame.autoFillBackground());
    QCOMPARE(frame.frameShadow(), QFrame::Sunken);
    QCOMPARE(frame.lineWidth(), 1);

    frame.setSelected(true);
    QVERIFY(frame.isSelected());
    QCOMPARE(frame.frameShape(), QFrame::Box);
    QCOMPARE(frame.frameShadow(), QFrame::Plain);
    QCOMPARE(frame.lineWidth(), 2);

    frame.setSelected(false);
    QCOMPARE(frame.frameShadow(), QFrame::Sunken);
    QCOMPARE(frame.lineWidth(), 1);
}

QTEST_MAIN(TFrameSelectableTest)
#include "tst_frame_selectable.moc"
