/*
 * Drives a slider with two handles by synthetic mouse and key events and checks the span it
 * reports. init() builds a new slider with the range 0 to 100 before each test run, table rows
 * included, and cleanup() takes it down, so the tests share no state. handleCentre() turns a value
 * into a point, and press(), move() and release() perform a drag between such points. Positions
 * and values are told apart: positions follow the handle, while values follow at once or on
 * release, depending on tracking.
 */
#include "widget/slider/span_slider.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyleFactory>
#include <QtWidgets/QStyleOptionSlider>

#include <memory>

namespace {

// The handle's centre for a value, asked of the style with a plain slider option, so
// that the test does not lean on the slider's own geometry code.
QPoint handleCentre(const QxtSpanSlider &slider, int value)
{
    // The option describes a horizontal, uninverted slider with the real one's size and range.
    // Style and size are read at the time of the call, so a point has to be asked for again after
    // either changes.
    QStyleOptionSlider option;
    option.initFrom(&slider);
    option.orientation = Qt::Horizontal;
    option.state |= QStyle::State_Horizontal;
    option.minimum = slider.minimum();
    option.maximum = slider.maximum();
    option.sliderPosition = value;
    option.sliderValue = value;
    return slider.style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, &slider).center();
}

// sendEvent() delivers straight to the widget and returns when the event is handled, so the slider
// need not be on screen and nothing has to be waited for. The button argument is the one that
// changed; buttons are those down after the event.
void sendMouse(QWidget *widget, QEvent::Type type, const QPoint &pos, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(pos), QPointF(widget->mapToGlobal(pos)), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void press(QWidget *widget, const QPoint &pos)
{
    sendMouse(widget, QEvent::MouseButtonPress, pos, Qt::LeftButton, Qt::LeftButton);
}

// A move changes no button, so the first is NoButton, while the left one is reported as still
// down; that makes the move a drag.
void move(QWidget *widget, const QPoint &pos)
{
    sendMouse(widget, QEvent::MouseMove, pos, Qt::NoButton, Qt::LeftButton);
}

// The released button no longer belongs to the held ones, hence the empty set at the end.
void release(QWidget *widget, const QPoint &pos)
{
    sendMouse(widget, QEvent::MouseButtonRelease, pos, Qt::LeftButton, Qt::NoButton);
}

// Sends the key press without a release; the slider is expected to act on the press.
void sendKey(QWidget *widget, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

struct TSpan {
    int lower;
    int upper;
};

} // namespace

class TSpanSliderTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void setSpan_data();
    void setSpan();
    void repeatedSpanIsSilent();
    void shrinkingRangeMovesSpan_data();
    void shrinkingRangeMovesSpan();
    void coincidingHandlesFollowFirstMove_data();
    void coincidingHandlesFollowFirstMove();
    void crossingExchangesRoles_data();
    void crossingExchangesRoles();
    void movementModesStopAtOtherHandle_data();
    void movementModesStopAtOtherHandle();
    void pressOnGrooveMovesNothing();
    void dragFarAwaySnapsBack();
    void trackingOffMovesPositionsOnly();
    void keys_data();
    void keys();
    void pageStepsLeaveSpan_data();
    void pageStepsLeaveSpan();
    void grooveAndTicksCanBeLeftOut();

private:
    // Declared before mSlider and so destroyed after it: setStyle() takes no ownership, and the
    // style has to live as long as the slider uses it.
    std::unique_ptr<QStyle> mStyle;
    std::unique_ptr<QxtSpanSlider> mSlider;
};

void TSpanSliderTest::init()
{
    // The style is chosen by name so that handle sizes and drag behaviour do not vary with the
    // platform's own style.
    mStyle.reset(QStyleFactory::create(QStringLiteral("Fusion")));
    mSlider = std::make_unique<QxtSpanSlider>();
    mSlider->setStyle(mStyle.get());
    mSlider->setOrientation(Qt::Horizontal);
    mSlider->setRange(0, 100);
    mSlider->resize(320, 30);
}

void TSpanSliderTest::cleanup()
{
    // The slider goes first because it still points to the style.
    mSlider.reset();
    mStyle.reset();
}

void TSpanSliderTest::setSpan_data()
{
    QTest::addColumn<int>("lower");
    QTest::addColumn<int>("upper");
    QTest::addColumn<int>("expectedLower");
    QTest::addColumn<int>("expectedUpper");
    QTest::addColumn<QList<int>>("lowerSignals");
    QTest::addColumn<QList<int>>("upperSignals");

    // The slider starts at (0, 0) in the range 0..100.
    QTest::newRow("reversed") << 80 << 30 << 30 << 80 << QList<int>{30} << QList<int>{80};
    QTest::newRow("ordered") << 30 << 80 << 30 << 80 << QList<int>{30} << QList<int>{80};
    // -20 is clamped to 0, which the lower end already has, so it sends no signal; 500 becomes
    // 100.
    QTest::newRow("beyond both ends") << -20 << 500 << 0 << 100 << QList<int>{} << QList<int>{100};
    // Both ends are clamped to 100, and a span of zero length is allowed.
    QTest::newRow("all above") << 200 << 300 << 100 << 100 << QList<int>{100} << QList<int>{100};
    QTest::newRow("only upper") << 0 << 40 << 0 << 40 << QList<int>{} << QList<int>{40};
}

void TSpanSliderTest::setSpan()
{
    QFETCH(int, lower);
    QFETCH(int, upper);
    QFETCH(int, expectedLower);
    QFETCH(int, expectedUpper);
    QFETCH(QList<int>, lowerSignals);
    QFETCH(QList<int>, upperSignals);

    QSignalSpy lowerSpy(mSlider.get(), &QxtSpanSlider::lowerValueChanged);
    QSignalSpy upperSpy(mSlider.get(), &QxtSpanSlider::upperValueChanged);
    QSignalSpy spanSpy(mSlider.get(), &QxtSpanSlider::spanChanged);
    mSlider->setSpan(lower, upper);

    QCOMPARE(mSlider->lowerValue(), expectedLower);
    QCOMPARE(mSlider->upperValue(), expectedUpper);
    // The handles are put where the values are.
    QCOMPARE(mSlider->lowerPosition(), expectedLower);
    QCOMPARE(mSlider->upperPosition(), expectedUpper);
    // The recorded arguments are gathered into lists, so the number, order and values of the
    // signals are compared in one step.
    QList<int> lowerSeen;
    for (const QList<QVariant> &arguments : lowerSpy)
        lowerSeen.append(arguments.at(0).toInt());
    QList<int> upperSeen;
    for (const QList<QVariant> &arguments : upperSpy)
        upperSeen.append(arguments.at(0).toInt());
    QCOMPARE(lowerSeen, lowerSignals);
    QCOMPARE(upperSeen, upperSignals);
    // The call sends one spanChanged even when both ends move, and it carries the final pair.
    QCOMPARE(spanSpy.count(), 1);
    QCOMPARE(spanSpy.at(0).at(0).toInt(), expectedLower);
    QCOMPARE(spanSpy.at(0).at(1).toInt(), expectedUpper);
}

void TSpanSliderTest::repeatedSpanIsSilent()
{
    // Stored as (3, 8), so the calls below ask for what is already there, whichever way round they
    // put it.
    mSlider->setSpan(8, 3);
    QSignalSpy lowerSpy(mSlider.get(), &QxtSpanSlider::lowerValueChanged);
    QSignalSpy upperSpy(mSlider.get(), &QxtSpanSlider::upperValueChanged);
    QSignalSpy spanSpy(mSlider.get(), &QxtSpanSlider::spanChanged);
    mSlider->setSpan(8, 3);
    mSlider->setSpan(3, 8);
    mSlider->setLowerValue(3);
    mSlider->setUpperValue(8);
    QCOMPARE(lowerSpy.count(), 0);
    QCOMPARE(upperSpy.count(), 0);
    QCOMPARE(spanSpy.count(), 0);
}

void TSpanSliderTest::shrinkingRangeMovesSpan_data()
{
    QTest::addColumn<int>("minimum");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("expectedLower");
    QTest::addColumn<int>("expectedUpper");
    QTest::addColumn<int>("spanSignals");

    // The span is (20, 80) before the range changes.
    QTest::newRow("both ends inside") << 30 << 60 << 30 << 60 << 1;
    // Both 20 and 80 are below the new minimum and rise to 90, so the ends meet there.
    QTest::newRow("span below the range") << 90 << 100 << 90 << 90 << 1;
    QTest::newRow("span above the range") << 0 << 10 << 10 << 10 << 1;
    // 20 and 80 lie within 10..90, so nothing moves and no signal is sent.
    QTest::newRow("range still holds it") << 10 << 90 << 20 << 80 << 0;
}

void TSpanSliderTest::shrinkingRangeMovesSpan()
{
    QFETCH(int, minimum);
    QFETCH(int, maximum);
    QFETCH(int, expectedLower);
    QFETCH(int, expectedUpper);
    QFETCH(int, spanSignals);

    mSlider->setSpan(20, 80);
    QSignalSpy spanSpy(mSlider.get(), &QxtSpanSlider::spanChanged);
    // The range change alone has to move the span; a change of both ends counts as one signal.
    mSlider->setRange(minimum, maximum);
    QCOMPARE(mSlider->lowerValue(), expectedLower);
    QCOMPARE(mSlider->upperValue(), expectedUpper);
    QCOMPARE(spanSpy.count(), spanSignals);
}

void TSpanSliderTest::coincidingHandlesFollowFirstMove_data()
{
    QTest::addColumn<int>("target");
    QTest::addColumn<int>("expectedLower");
    QTest::addColumn<int>("expectedUpper");

    QTest::newRow("left moves the lower end") << 20 << 20 << 50;
    QTest::newRow("right moves the upper end") << 80 << 50 << 80;
}

// With both handles at 50 the press cannot tell which one is meant. The direction of the first
// move decides, and the other handle stays at 50.
void TSpanSliderTest::coincidingHandlesFollowFirstMove()
{
    QFETCH(int, target);
    QFETCH(int, expectedLower);
    QFETCH(int, expectedUpper);

    mSlider->setSpan(50, 50);
    press(mSlider.get(), handleCentre(*mSlider, 50));
    // The press already counts as holding a handle, before it is settled which one.
    QVERIFY(mSlider->isSliderDown());
    move(mSlider.get(), handleCentre(*mSlider, target));
    release(mSlider.get(), handleCentre(*mSlider, target));
    QCOMPARE(mSlider->lowerValue(), expectedLower);
    QCOMPARE(mSlider->upperValue(), expectedUpper);
    QVERIFY(!mSlider->isSliderDown());
}

void TSpanSliderTest::crossingExchangesRoles_data()
{
    QTest::addColumn<bool>("tracking");
    QTest::addColumn<bool>("stepwise");

    QTest::newRow("one jump, tracking") << true << false;
    QTest::newRow("value by value, tracking") << true << true;
    QTest::newRow("one jump, no tracking") << false << false;
    QTest::newRow("value by value, no tracking") << false << true;
}

// Drags the lower handle from 30 past the upper one at 70. The ends have to stay in order, so the
// two handles exchange roles in mid-drag, and the drag must go on with the handle it started with.
void TSpanSliderTest::crossingExchangesRoles()
{
    QFETCH(bool, tracking);
    QFETCH(bool, stepwise);

    mSlider->setTracking(tracking);
    mSlider->setSpan(30, 70);
    press(mSlider.get(), handleCentre(*mSlider, 30));
    // Starting at 85 makes the loop run once, a single jump over the other handle. Starting at 31
    // makes 55 moves that stop at each value, 70 included, where the handles coincide.
    const int firstTarget = stepwise ? 31 : 85;
    for (int value = firstTarget; value <= 85; ++value)
        move(mSlider.get(), handleCentre(*mSlider, value));
    // The dragged handle is now the upper end; the one not touched stays at 70.
    QCOMPARE(mSlider->lowerPosition(), 70);
    QCOMPARE(mSlider->upperPosition(), 85);
    // Dragging on keeps moving the same handle, now as the upper end.
    move(mSlider.get(), handleCentre(*mSlider, 90));
    // Without tracking the release is what turns positions into values, so the values are compared
    // after it, while the checks before it look at positions.
    release(mSlider.get(), handleCentre(*mSlider, 90));
    QCOMPARE(mSlider->lowerValue(), 70);
    QCOMPARE(mSlider->upperValue(), 90);
    QCOMPARE(mSlider->lowerPosition(), 70);
    QCOMPARE(mSlider->upperPosition(), 90);

    // The handle at 90 is the upper one for a new press as well.
    QSignalSpy lowerSpy(mSlider.get(), &QxtSpanSlider::lowerValueChanged);
    press(mSlider.get(), handleCentre(*mSlider, 90));
    move(mSlider.get(), handleCentre(*mSlider, 95));
    release(mSlider.get(), handleCentre(*mSlider, 95));
    QCOMPARE(mSlider->lowerValue(), 70);
    QCOMPARE(mSlider->upperValue(), 95);
    // A silent lower end shows that the new drag took the upper handle alone.
    QCOMPARE(lowerSpy.count(), 0);
}

void TSpanSliderTest::movementModesStopAtOtherHandle_data()
{
    QTest::addColumn<QxtSpanSlider::HandleMovementMode>("mode");
    QTest::addColumn<bool>("dragLower");
    QTest::addColumn<int>("expectedLower");
    QTest::addColumn<int>("expectedUpper");

    // Span (30, 70); the lower handle is dragged to 85, the upper one to 15.
    QTest::newRow("no crossing, lower") << QxtSpanSlider::NoCrossing << true << 70 << 70;
    // NoOverlapping keeps the handles one step apart, 69 under 70 here and 31 over 30 below, while
    // NoCrossing lets them meet on one value.
    QTest::newRow("no overlapping, lower") << QxtSpanSlider::NoOverlapping << true << 69 << 70;
    QTest::newRow("no crossing, upper") << QxtSpanSlider::NoCrossing << false << 30 << 30;
    QTest::newRow("no overlapping, upper") << QxtSpanSlider::NoOverlapping << false << 30 << 31;
    // The upper handle passes 30 and becomes the lower end at 15; the untouched one becomes the
    // upper end.
    QTest::newRow("free, upper") << QxtSpanSlider::FreeMovement << false << 15 << 30;
}

void TSpanSliderTest::movementModesStopAtOtherHandle()
{
    QFETCH(QxtSpanSlider::HandleMovementMode, mode);
    QFETCH(bool, dragLower);
    QFETCH(int, expectedLower);
    QFETCH(int, expectedUpper);

    mSlider->setHandleMovementMode(mode);
    // Read back through the property system, so the property has to exist under this name and with
    // the enum as its type.
    QCOMPARE(mSlider->property("handleMovementMode").value<QxtSpanSlider::HandleMovementMode>(), mode);
    mSlider->setSpan(30, 70);
    const int from = dragLower ? 30 : 70;
    const int to = dragLower ? 85 : 15;
    press(mSlider.get(), handleCentre(*mSlider, from));
    move(mSlider.get(), handleCentre(*mSlider, to));
    release(mSlider.get(), handleCentre(*mSlider, to));
    QCOMPARE(mSlider->lowerValue(), expectedLower);
    QCOMPARE(mSlider->upperValue(), expectedUpper);
}

// The press falls halfway between the handles, 20 values from either, and takes hold of neither.
// The move and release that follow must therefore drag nothing, although they end beyond the upper
// handle.
void TSpanSliderTest::pressOnGrooveMovesNothing()
{
    mSlider->setSpan(30, 70);
    QSignalSpy spanSpy(mSlider.get(), &QxtSpanSlider::spanChanged);
    const QPoint onGroove = handleCentre(*mSlider, 50);
    press(mSlider.get(), onGroove);
    QVERIFY(!mSlider->isSliderDown());
    move(mSlider.get(), handleCentre(*mSlider, 90));
    release(mSlider.get(), handleCentre(*mSlider, 90));
    QCOMPARE(mSlider->lowerValue(), 30);
    QCOMPARE(mSlider->upperValue(), 70);
    QCOMPARE(spanSpy.count(), 0);
}

void TSpanSliderTest::dragFarAwaySnapsBack()
{
    // Fusion drags without limit; the Windows style lets go beyond a distance.
    std::unique_ptr<QStyle> windows(QStyleFactory::create(QStringLiteral("Windows")));
    QVERIFY(windows);
    // From here on handleCentre() follows the layout of the Windows style.
    mSlider->setStyle(windows.get());
    QStyleOptionSlider option;
    option.initFrom(mSlider.get());
    const int distance = windows->pixelMetric(QStyle::PM_MaximumDragDistance, &option, mSlider.get());
    // A negative metric stands for no limit, and then there would be no distance to go beyond.
    QVERIFY2(distance >= 0, "the Windows style has no maximum drag distance");

    mSlider->setSpan(30, 70);
    press(mSlider.get(), handleCentre(*mSlider, 30));
    move(mSlider.get(), handleCentre(*mSlider, 50));
    QCOMPARE(mSlider->lowerValue(), 50);
    // Straight below the slider, further than the distance: back to where it was pressed.
    const QPoint farBelow(handleCentre(*mSlider, 50).x(), mSlider->height() + distance + 5);
    // The pointer is 5 pixels beyond the slider's height plus the distance, while its x still
    // points at 50. So the vertical distance alone sends the handle back to 30.
    move(mSlider.get(), farBelow);
    QCOMPARE(mSlider->lowerValue(), 30);
    // Within the distance it follows the pointer again.
    const QPoint nearBelow(handleCentre(*mSlider, 55).x(), mSlider->height() + distance - 5);
    move(mSlider.get(), nearBelow);
    // No new press was needed: snapping back suspends the drag but does not end it.
    QCOMPARE(mSlider->lowerValue(), 55);
    release(mSlider.get(), nearBelow);
    // The Windows style is destroyed when this function returns, so the slider gets the fixture's
    // style back first.
    mSlider->setStyle(mStyle.get());
}

void TSpanSliderTest::trackingOffMovesPositionsOnly()
{
    mSlider->setTracking(false);
    // Setting the span from code changes the values even without tracking. It is done before the
    // spies start, so they see the drag alone.
    mSlider->setSpan(30, 70);
    QSignalSpy lowerValueSpy(mSlider.get(), &QxtSpanSlider::lowerValueChanged);
    QSignalSpy lowerPositionSpy(mSlider.get(), &QxtSpanSlider::lowerPositionChanged);
    QSignalSpy spanSpy(mSlider.get(), &QxtSpanSlider::spanChanged);

    press(mSlider.get(), handleCentre(*mSlider, 30));
    move(mSlider.get(), handleCentre(*mSlider, 40));
    move(mSlider.get(), handleCentre(*mSlider, 50));
    QCOMPARE(mSlider->lowerPosition(), 50);
    QCOMPARE(mSlider->lowerValue(), 30);
    // One position signal for each of the two moves; the press itself does not move the handle.
    QCOMPARE(lowerPositionSpy.count(), 2);
    QCOMPARE(lowerPositionSpy.at(1).at(0).toInt(), 50);
    QCOMPARE(lowerValueSpy.count(), 0);
    QCOMPARE(spanSpy.count(), 0);

    release(mSlider.get(), handleCentre(*mSlider, 50));
    QCOMPARE(mSlider->lowerValue(), 50);
    QCOMPARE(mSlider->upperValue(), 70);
    // The release sends the final 50 once. The 40 passed on the way never becomes a value.
    QCOMPARE(lowerValueSpy.count(), 1);
    QCOMPARE(spanSpy.count(), 1);
    QCOMPARE(spanSpy.at(0).at(0).toInt(), 50);
    QCOMPARE(spanSpy.at(0).at(1).toInt(), 70);
}

void TSpanSliderTest::keys_data()
{
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<bool>("inverted");
    QTest::addColumn<int>("expectedLower");
    QTest::addColumn<int>("expectedUpper");

    // Span (30, 70), single step 1.
    QTest::newRow("right moves the lower end up") << QList<int>{Qt::Key_Right} << false << 31 << 70;
    QTest::newRow("left moves the lower end down") << QList<int>{Qt::Key_Left, Qt::Key_Left} << false << 28 << 70;
    // Inverting the slider reverses the key's direction but not the choice of handle: the lower
    // end goes from 30 to 29.
    QTest::newRow("inverted right moves down") << QList<int>{Qt::Key_Right} << true << 29 << 70;
    // Home and End act on different handles, each on the one nearest to its end of the range, and
    // leave the other where it is.
    QTest::newRow("home takes the lower end to the minimum") << QList<int>{Qt::Key_Home} << false << 0 << 70;
    QTest::newRow("end takes the upper end to the maximum") << QList<int>{Qt::Key_End} << false << 30 << 100;
    // A horizontal slider's up and down keys act on the other handle.
    QTest::newRow("up moves the upper end") << QList<int>{Qt::Key_Up} << false << 30 << 71;
    QTest::newRow("down moves the upper end") << QList<int>{Qt::Key_Down} << false << 30 << 69;
    QTest::newRow("other keys do nothing") << QList<int>{Qt::Key_A, Qt::Key_Space} << false << 30 << 70;
}

// Each row starts with a new slider on which no handle has been pressed; left and right then act
// on the lower end. The keys of a row are sent in order to the same slider, so two lefts take 30
// to 28.
void TSpanSliderTest::keys()
{
    QFETCH(QList<int>, keys);
    QFETCH(bool, inverted);
    QFETCH(int, expectedLower);
    QFETCH(int, expectedUpper);

    mSlider->setInvertedAppearance(inverted);
    mSlider->setSpan(30, 70);
    for (int key : keys)
        sendKey(mSlider.get(), key);
    QCOMPARE(mSlider->lowerValue(), expectedLower);
    QCOMPARE(mSlider->upperValue(), expectedUpper);
}

// The action column holds a key code or a slider action, both as int, and byKey tells which of the
// two it is.
void TSpanSliderTest::pageStepsLeaveSpan_data()
{
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<int>("action");

    QTest::newRow("page up key") << true << int(Qt::Key_PageUp);
    QTest::newRow("page down key") << true << int(Qt::Key_PageDown);
    QTest::newRow("page step add") << false << int(QAbstractSlider::SliderPageStepAdd);
    QTest::newRow("page step sub") << false << int(QAbstractSlider::SliderPageStepSub);
}

void TSpanSliderTest::pageStepsLeaveSpan()
{
    QFETCH(bool, byKey);
    QFETCH(int, action);

    mSlider->setSpan(30, 70);
    QSignalSpy spanSpy(mSlider.get(), &QxtSpanSlider::spanChanged);
    if (byKey) {
        sendKey(mSlider.get(), action);
    } else {
        // An expected warning has to be registered before it is logged, once for each occurrence,
        // and the test fails if one does not come. The two triggerAction() calls below log two.
        QTest::ignoreMessage(QtWarningMsg, "QxtSpanSlider::triggerAction: Unknown action");
        QTest::ignoreMessage(QtWarningMsg, "QxtSpanSlider::triggerAction: Unknown action");
        // Tried with both values of the flag, so that the step is refused either way.
        mSlider->triggerAction(QAbstractSlider::SliderAction(action), true);
        mSlider->triggerAction(QAbstractSlider::SliderAction(action), false);
    }
    QCOMPARE(mSlider->lowerValue(), 30);
    QCOMPARE(mSlider->upperValue(), 70);
    QCOMPARE(mSlider->lowerPosition(), 30);
    QCOMPARE(mSlider->upperPosition(), 70);
    QCOMPARE(spanSpy.count(), 0);
}

// Compares a picture of the complete slider with one drawn without groove and ticks. The
// background gets a colour of its own, so any pixel that differs from it must have been painted
// over.
void TSpanSliderTest::grooveAndTicksCanBeLeftOut()
{
    mSlider->setTickPosition(QSlider::TicksBelow);
    mSlider->setTickInterval(10);
    mSlider->resize(320, 40);
    mSlider->setSpan(40, 60);
    QPalette palette = mSlider->palette();
    palette.setColor(QPalette::Window, QColor(10, 200, 10));
    mSlider->setPalette(palette);
    // Without this the background would not be filled with the palette's window colour by the
    // widget itself.
    mSlider->setAutoFillBackground(true);

    // A column through the groove and a tick, well away from the handles and the span.
    QStyleOptionSlider option;
    option.initFrom(mSlider.get());
    option.orientation = Qt::Horizontal;
    option.state |= QStyle::State_Horizontal;
    option.minimum = 0;
    option.maximum = 100;
    option.tickPosition = QSlider::TicksBelow;
    option.tickInterval = 10;
    // Ticks on one side can shift the groove, so the option above carries the same tick settings
    // as the slider.
    const QRect groove =
        mStyle->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, mSlider.get());
    // Value 10 has a tick, as they come every 10, and lies outside the span of 40 to 60; value 50
    // lies inside it.
    const QPoint onGroove(handleCentre(*mSlider, 10).x(), groove.center().y());
    const QPoint inSpan(handleCentre(*mSlider, 50).x(), groove.center().y());
    const QColor background(10, 200, 10);

    // Counts the rows from top to bottom, both included; each comparison adds 1 or 0.
    const auto countBackground = [&](const QImage &image, int column, int top, int bottom) {
        int count = 0;
        for (int y = top; y <= bottom; ++y)
            count += QColor(image.pixel(column, y)) == background;
        return count;
    };

    // Taken before the two switches are turned off, as the reference that the groove is drawn at
    // this point.
    const QImage full = mSlider->grab().toImage();
    QVERIFY(QColor(full.pixel(onGroove)) != background);

    mSlider->setDrawGroove(false);
    mSlider->setDrawTickMarks(false);
    QCOMPARE(mSlider->property("drawGoove").toBool(), false);
    const QImage bare = mSlider->grab().toImage();
    // Nothing left on that column but the background...
    QCOMPARE(countBackground(bare, onGroove.x(), 0, bare.height() - 1), bare.height());
    // The same column did hold drawing before, so its being bare afterwards comes from the
    // switches and not from the choice of column.
    QVERIFY(countBackground(full, onGroove.x(), 0, full.height() - 1) < full.height());
    // ...while the span is still filled.
    QVERIFY(QColor(bare.pixel(inSpan)) != background);
}

QTEST_MAIN(TSpanSliderTest)
#include "tst_span_slider.moc"
