/*
 * Draws and drives two handles on top of QSlider, whose own single value plays no part in the
 * span. Mouse moves go to setLowerPosition or setUpperPosition, key presses to triggerAction, and
 * both routes end in setSpan, which bounds the values, puts them in order and announces them. With
 * tracking off a drag stops at the position, and the release completes the route through
 * movePressedHandle. When handles cross, swapHandles exchanges their roles first, so the stored
 * pair stays out of order until setSpan has run.
 */
#include "widget/slider/span_slider.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QKeyEvent>
#include <QtGui/QLinearGradient>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QStyleOptionSlider>

Q_LOGGING_CATEGORY(lcSpanSlider, "kd.widget.span_slider")

QxtSpanSlider::QxtSpanSlider(QWidget *parent)
    : QSlider(parent)
{
    // The base class emits both signals: a range change bounds the span anew, and a release
    // carries a position dragged with tracking off into the value.
    connect(this, SIGNAL(rangeChanged(int, int)), this, SLOT(updateRange(int, int)));
    connect(this, SIGNAL(sliderReleased()), this, SLOT(movePressedHandle()));
}

QxtSpanSlider::~QxtSpanSlider() = default;

// A style knows sliders with one handle only, so drawing, hit tests and geometry ask for an option
// per handle. The position places the handle, which is why a drag with tracking off is visible
// before the value changes.
void QxtSpanSlider::handleStyleOption(QStyleOptionSlider *option, int handle) const
{
    // As a plain slider fills it, but with the given handle's position and value and
    // without the plain slider's own pressed or hovered part.
    option->initFrom(this);
    option->subControls = QStyle::SC_None;
    option->activeSubControls = QStyle::SC_None;
    option->orientation = orientation();
    option->maximum = maximum();
    option->minimum = minimum();
    option->tickPosition = tickPosition();
    option->tickInterval = tickInterval();
    // A horizontal slider runs backwards when exactly one of inversion and right-to-left layout
    // applies; both together cancel out. A vertical one has its minimum at the bottom, so it
    // counts as upside down unless inverted. This has to read the direction before it is
    // overwritten below.
    option->upsideDown = orientation() == Qt::Horizontal
        ? invertedAppearance() != (option->direction == Qt::RightToLeft)
        : !invertedAppearance();
    // Right-to-left layout is already worked into upsideDown; with the real direction left in, the
    // style could mirror the slider a second time.
    option->direction = Qt::LeftToRight;
    option->sliderPosition = handle == LowerHandle ? mLowerPosition : mUpperPosition;
    option->sliderValue = handle == LowerHandle ? mLowerValue : mUpperValue;
    option->singleStep = singleStep();
    option->pageStep = pageStep();
    if (orientation() == Qt::Horizontal)
        option->state |= QStyle::State_Horizontal;
}

// The upper handle stands in where a single option must do. That is enough for callers that need
// the groove, the handle's size or a style metric; paintEvent puts in its own positions.
void QxtSpanSlider::initStyleOption(QStyleOptionSlider *option) const
{
    handleStyleOption(option, UpperHandle);
}

// A hit test can also yield the groove, so only an exact handle hit counts as held.
bool QxtSpanSlider::isHeld(int handle) const
{
    return (handle == LowerHandle ? lowerHandleHit : upperHandleHit) == QStyle::SC_SliderHandle;
}

// Along the slider's own axis the arrow keys move the primary handle, across it the other one: on
// a horizontal slider Left and Right move the primary handle, Up and Down its partner.
void QxtSpanSlider::keyPressEvent(QKeyEvent *event)
{
    QSlider::keyPressEvent(event);
    SliderAction action = SliderNoAction;
    bool main = true;
    switch (event->key()) {
    case Qt::Key_Home:
        action = SliderToMinimum;
        // Chosen so that triggerAction arrives at the lower handle whichever handle is primary;
        // End does the same for the upper one.
        main = primaryHandle == LowerHandle;
        break;
    case Qt::Key_End:
        action = SliderToMaximum;
        main = primaryHandle == UpperHandle;
        break;
    case Qt::Key_Left:
        action = invertedAppearance() ? SliderSingleStepAdd : SliderSingleStepSub;
        main = orientation() == Qt::Horizontal;
        break;
    case Qt::Key_Right:
        action = invertedAppearance() ? SliderSingleStepSub : SliderSingleStepAdd;
        main = orientation() == Qt::Horizontal;
        break;
    case Qt::Key_Up:
        action = invertedControls() ? SliderSingleStepSub : SliderSingleStepAdd;
        main = orientation() == Qt::Vertical;
        break;
    case Qt::Key_Down:
        action = invertedControls() ? SliderSingleStepAdd : SliderSingleStepSub;
        main = orientation() == Qt::Vertical;
        break;
    default:
        // Ignoring the event offers a key without a span action to the parent widget.
        event->ignore();
        return;
    }
    triggerAction(action, main);
}

// Takes the smaller of the pair because the two are out of order between swapHandles and setSpan.
int QxtSpanSlider::lowerValue() const
{
    return qMin(mLowerValue, mUpperValue);
}

void QxtSpanSlider::mouseMoveEvent(QMouseEvent *event)
{
    if (!isHeld(LowerHandle) && !isHeld(UpperHandle)) {
        event->ignore();
        return;
    }
    QStyleOptionSlider option;
    initStyleOption(&option);
    const int maxDragDistance = style()->pixelMetric(QStyle::PM_MaximumDragDistance, &option, this);
    const QPoint pointer = event->position().toPoint();
    // Subtracting the press offset turns the pointer into the handle's leading corner, so the
    // handle does not jump to the pointer when a drag begins.
    int newValue = pixelPosToRangeValue(pick(pointer) - pressOffset);
    // A negative distance means the style sets no limit. Otherwise a pointer farther than this
    // outside the widget puts the handle back to its value at the press.
    if (maxDragDistance >= 0) {
        const QRect reach = rect().adjusted(-maxDragDistance, -maxDragDistance, maxDragDistance, maxDragDistance);
        if (!reach.contains(pointer))
            newValue = pressValue;
    }

    // Coinciding handles: the direction of the first move decides which end moves.
    if (firstMovePending) {
        // On coinciding handles the press took the upper one, so a first move downwards passes the
        // grip to the lower one by swapping. Without that, NoCrossing would pin the held handle
        // where it is. A move that does not go below the shared value leaves the question open.
        if (mLowerValue == mUpperValue) {
            if (newValue < upperValue()) {
                swapHandles();
                firstMovePending = false;
            }
        } else {
            firstMovePending = false;
        }
    }

    if (isHeld(LowerHandle)) {
        if (mMovementMode == NoCrossing)
            newValue = qMin(newValue, upperValue());
        else if (mMovementMode == NoOverlapping)
            newValue = qMin(newValue, upperValue() - 1);
        // Crossing example with tracking on: span 20 to 40, lower handle dragged to 45. The swap
        // stores 40 as lower and 20 as upper, the upper position becomes 45, and setSpan ends with
        // 40 to 45.
        if (mMovementMode == FreeMovement && newValue > mUpperValue) {
            swapHandles();
            setUpperPosition(newValue);
        } else {
            setLowerPosition(newValue);
        }
    } else if (isHeld(UpperHandle)) {
        if (mMovementMode == NoCrossing)
            newValue = qMax(newValue, lowerValue());
        else if (mMovementMode == NoOverlapping)
            newValue = qMax(newValue, lowerValue() + 1);
        // The mirror case: with span 20 to 40, the upper handle dragged to 15 becomes the lower
        // one and the span ends as 15 to 20.
        if (mMovementMode == FreeMovement && newValue < mLowerValue) {
            swapHandles();
            setLowerPosition(newValue);
        } else {
            setUpperPosition(newValue);
        }
    }
    event->accept();
}

void QxtSpanSlider::mousePressEvent(QMouseEvent *event)
{
    // The two are equal only while the pressed button is the sole one down, so a second button
    // during a drag is ignored, as is any press when the range holds a single value.
    if (minimum() == maximum() || event->buttons() != event->button()) {
        event->ignore();
        return;
    }
    const QPoint pos = event->position().toPoint();
    // Where the handles overlap the upper one is taken.
    pressHandle(pos, UpperHandle);
    if (upperHandleHit != QStyle::SC_SliderHandle)
        pressHandle(pos, LowerHandle);
    firstMovePending = true;
    event->accept();
}

void QxtSpanSlider::mouseReleaseEvent(QMouseEvent *event)
{
    QSlider::mouseReleaseEvent(event);
    // Emits sliderReleased if a handle was down, which runs movePressedHandle and so commits the
    // dragged position.
    setSliderDown(false);
    lowerHandleHit = QStyle::SC_None;
    upperHandleHit = QStyle::SC_None;
    update();
}

// With tracking on, the value has normally caught up during the drag and nothing is left to do.
// With it off, SliderMove moves no handle but makes triggerAction pass the positions to setSpan: a
// lower handle dragged from 20 to 30 becomes the value 30 here.
void QxtSpanSlider::movePressedHandle()
{
    switch (lastPressedHandle) {
    case LowerHandle:
        if (mLowerPosition != mLowerValue)
            triggerAction(SliderMove, primaryHandle == LowerHandle);
        break;
    case UpperHandle:
        if (mUpperPosition != mUpperValue)
            triggerAction(SliderMove, primaryHandle == UpperHandle);
        break;
    default:
        break;
    }
}

void QxtSpanSlider::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);

    QStyleOptionSlider option;
    initStyleOption(&option);
    // Replaces the upper handle's position, so that the groove and tick marks are drawn
    // independently of either handle. The handles follow last, over the span bar.
    option.sliderPosition = 0;
    option.sliderValue = 0;
    option.subControls = QStyle::SC_None;
    if (mDrawGroove)
        option.subControls |= QStyle::SC_SliderGroove;
    if (mDrawTickMarks)
        option.subControls |= QStyle::SC_SliderTickmarks;
    style()->drawComplexControl(QStyle::CC_Slider, &option, &painter, this);

    option.sliderPosition = mLowerPosition;
    const QRect lowerRect = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int lowerCentre = pick(lowerRect.center());
    option.sliderPosition = mUpperPosition;
    const QRect upperRect = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    const int upperCentre = pick(upperRect.center());

    const bool horizontal = orientation() == Qt::Horizontal;
    const QPoint c = QRect(lowerRect.center(), upperRect.center()).center();
    const int from = qMin(lowerCentre, upperCentre);
    const int to = qMax(lowerCentre, upperCentre);
    // Both corners belong to the rectangle, so the bar is four pixels thick, from two before the
    // centre to one after it, and runs from handle centre to handle centre.
    const QRect spanRect = horizontal ? QRect(QPoint(from, c.y() - 2), QPoint(to, c.y() + 1))
                                      : QRect(QPoint(c.x() - 2, from), QPoint(c.x() + 1, to));

    QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    // An outlined drawRect reaches one pixel past the rectangle's right and bottom edges, so the
    // groove is shortened by one along its length to keep the bar's outline inside.
    groove.adjust(0, 0, horizontal ? -1 : 0, horizontal ? 0 : -1);
    const QColor highlight = palette().color(QPalette::Highlight);
    QLinearGradient gradient = horizontal
        ? QLinearGradient(groove.center().x(), groove.top(), groove.center().x(), groove.bottom())
        : QLinearGradient(groove.left(), groove.center().y(), groove.right(), groove.center().y());
    gradient.setColorAt(0, highlight.darker(120));
    gradient.setColorAt(1, highlight.lighter(108));
    painter.setBrush(gradient);
    painter.setPen(QPen(highlight.darker(horizontal ? 130 : 150), 0));
    painter.drawRect(spanRect.intersected(groove));

    // The handle pressed last lies on top.
    const auto drawHandle = [&](int handle) {
        QStyleOptionSlider handleOption;
        handleStyleOption(&handleOption, handle);
        handleOption.subControls = QStyle::SC_SliderHandle;
        if (isHeld(handle)) {
            handleOption.activeSubControls = QStyle::SC_SliderHandle;
            handleOption.state |= QStyle::State_Sunken;
        }
        style()->drawComplexControl(QStyle::CC_Slider, &handleOption, &painter, this);
    };
    if (lastPressedHandle == LowerHandle) {
        drawHandle(UpperHandle);
        drawHandle(LowerHandle);
    } else {
        drawHandle(LowerHandle);
        drawHandle(UpperHandle);
    }
}

int QxtSpanSlider::pick(const QPoint &point) const
{
    return orientation() == Qt::Horizontal ? point.x() : point.y();
}

// Expects the handle's leading corner, not its centre, in widget pixels along the slider's axis.
int QxtSpanSlider::pixelPosToRangeValue(int pixel) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
    const QRect handle = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    int start;
    int length;
    int end;
    if (orientation() == Qt::Horizontal) {
        start = groove.x();
        length = handle.width();
        end = groove.right();
    } else {
        start = groove.y();
        length = handle.height();
        end = groove.bottom();
    }
    // The corner can travel the groove's length less the handle's. A groove from 0 to 109 with a
    // handle of 10 gives 100 pixels, so in a range of 0 to 100 pixel 30 means 30, or 70 when
    // upside down. Pixels beyond either end give the range's end.
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pixel - start, end - length - start + 1,
                                           option.upsideDown);
}

// Tests one handle and, on a hit, records all that a drag needs later. A miss still stores what
// was hit but leaves the previous press data alone.
void QxtSpanSlider::pressHandle(const QPoint &pos, int handle)
{
    QStyleOptionSlider option;
    handleStyleOption(&option, handle);
    QStyle::SubControl &hit = handle == LowerHandle ? lowerHandleHit : upperHandleHit;
    const QStyle::SubControl oldHit = hit;
    hit = style()->hitTestComplexControl(QStyle::CC_Slider, &option, pos, this);
    const QRect handleRect = style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
    if (hit == QStyle::SC_SliderHandle) {
        pressValue = handle == LowerHandle ? mLowerValue : mUpperValue;
        // A handle starting at 40 and pressed at 46 gives 6; moving the pointer to 56 then puts
        // the corner at 50.
        pressOffset = pick(pos - handleRect.topLeft());
        lastPressedHandle = handle;
        setSliderDown(true);
    }
    if (hit != oldHit)
        update(handleRect);
}

void QxtSpanSlider::setDrawGroove(bool val)
{
    mDrawGroove = val;
}

void QxtSpanSlider::setDrawTickMarks(bool val)
{
    mDrawTickMarks = val;
}

// Limits later moves by mouse and slider action. The current span is not checked again, and
// setSpan does not consult the mode.
void QxtSpanSlider::setHandleMovementMode(HandleMovementMode mode)
{
    mMovementMode = mode;
}

// With tracking on, the value follows at once through triggerAction. With it off only the position
// changes, so the repaint has to be asked for here instead of coming from setSpan.
void QxtSpanSlider::setLowerPosition(int lower)
{
    if (mLowerPosition == lower)
        return;
    mLowerPosition = lower;
    if (!hasTracking())
        update();
    // Position signals report moves made while a handle is held down; key steps and calls by the
    // program in between do not emit them.
    if (isSliderDown())
        emit lowerPositionChanged(lower);
    // Whichever handle is primary, this flag resolves to the lower one in triggerAction. While
    // that method itself is moving a handle the call is held back, as it would recurse.
    if (hasTracking() && !trackingBlocked)
        triggerAction(SliderMove, primaryHandle == LowerHandle);
}

// May change the other end too, because setSpan sorts its arguments: with span 20 to 40, a lower
// value of 60 gives 40 to 60.
void QxtSpanSlider::setLowerValue(int lower)
{
    setSpan(lower, mUpperValue);
}

void QxtSpanSlider::setSpan(int lower, int upper)
{
    const auto bounded = [this](int value) { return qMax(minimum(), qMin(maximum(), value)); };
    // Sorted first, then bounded: 80 and 20 in a range of 0 to 50 become 20 to 50.
    const int low = bounded(qMin(lower, upper));
    const int upp = bounded(qMax(lower, upper));
    // Compared with the span as the owner sees it: while handles cross, the stored pair
    // is briefly out of order.
    const int oldLower = lowerValue();
    const int oldUpper = upperValue();
    mLowerValue = oldLower;
    mUpperValue = oldUpper;
    if (low == oldLower && upp == oldUpper)
        return;
    if (low != oldLower) {
        // Value and position are set together, so a handle that the bounds moved is also drawn at
        // its new place.
        mLowerValue = mLowerPosition = low;
        emit lowerValueChanged(low);
    }
    if (upp != oldUpper) {
        mUpperValue = mUpperPosition = upp;
        emit upperValueChanged(upp);
    }
    // Sent once, after the signals for the single ends, when both ends are in place. While those
    // are being sent the other end may still hold its old value.
    emit spanChanged(mLowerValue, mUpperValue);
    update();
}

void QxtSpanSlider::setUpperPosition(int upper)
{
    if (mUpperPosition == upper)
        return;
    mUpperPosition = upper;
    if (!hasTracking())
        update();
    if (isSliderDown())
        emit upperPositionChanged(upper);
    if (hasTracking() && !trackingBlocked)
        triggerAction(SliderMove, primaryHandle == UpperHandle);
}

// As with the lower value, the ends are sorted: with span 20 to 40, an upper value of 10 gives 10
// to 20.
void QxtSpanSlider::setUpperValue(int upper)
{
    setSpan(mLowerValue, upper);
}

void QxtSpanSlider::swapHandles()
{
    // Each handle takes its value, position and press state along, so the handle that
    // was not touched stays where it is.
    std::swap(mLowerValue, mUpperValue);
    std::swap(mLowerPosition, mUpperPosition);
    std::swap(lowerHandleHit, upperHandleHit);
    lastPressedHandle = lastPressedHandle == LowerHandle ? UpperHandle : LowerHandle;
    // The primary role moves along with the handle, so repeated presses of one key keep moving the
    // same handle after it has crossed the other.
    primaryHandle = primaryHandle == LowerHandle ? UpperHandle : LowerHandle;
}

void QxtSpanSlider::triggerAction(QAbstractSlider::SliderAction action, bool main)
{
    // Keeps the position setters below from calling back into this method while tracking is on.
    trackingBlocked = true;
    // With the lower handle primary, main set means lower and main clear means upper; after a
    // crossing it is the other way round.
    const bool upperTarget = (main && primaryHandle == UpperHandle) || (!main && primaryHandle == LowerHandle);
    const int current = upperTarget ? mUpperValue : mLowerValue;
    const auto bounded = [this](int value) { return qMax(minimum(), qMin(maximum(), value)); };
    bool moves = true;
    int value = 0;
    switch (action) {
    case SliderSingleStepAdd:
        value = bounded(current + singleStep());
        break;
    case SliderSingleStepSub:
        value = bounded(current - singleStep());
        break;
    case SliderToMinimum:
        value = minimum();
        break;
    case SliderToMaximum:
        value = maximum();
        break;
    case SliderNoAction:
    case SliderMove:
        // No handle moves here, but the setSpan call at the end still runs and turns positions set
        // earlier into values.
        moves = false;
        break;
    default:
        // Page steps have no meaning for a span; they leave both handles alone.
        qCWarning(lcSpanSlider) << "QxtSpanSlider::triggerAction: Unknown action";
        moves = false;
        break;
    }

    if (moves && !upperTarget) {
        if (mMovementMode == NoCrossing)
            value = qMin(value, mUpperValue);
        else if (mMovementMode == NoOverlapping)
            value = qMin(value, mUpperValue - 1);
        // With both handles at 40, a single step of 1 up on the lower one gives 41, past the
        // upper. The roles are exchanged, the upper position becomes 41 and the span 40 to 41.
        if (mMovementMode == FreeMovement && value > mUpperValue) {
            swapHandles();
            setUpperPosition(value);
        } else {
            setLowerPosition(value);
        }
    } else if (moves) {
        if (mMovementMode == NoCrossing)
            value = qMax(value, mLowerValue);
        else if (mMovementMode == NoOverlapping)
            value = qMax(value, mLowerValue + 1);
        if (mMovementMode == FreeMovement && value < mLowerValue) {
            swapHandles();
            setLowerPosition(value);
        } else {
            setUpperPosition(value);
        }
    }

    trackingBlocked = false;
    // The values follow the positions.
    setSpan(mLowerPosition, mUpperPosition);
}

// The arguments are not needed, since setSpan reads the new bounds itself. Sending the current
// values through it cuts them to fit: 20 to 80 becomes 20 to 50 when the maximum drops to 50.
void QxtSpanSlider::updateRange(int, int)
{
    setSpan(mLowerValue, mUpperValue);
}

int QxtSpanSlider::upperValue() const
{
    return qMax(mLowerValue, mUpperValue);
}
