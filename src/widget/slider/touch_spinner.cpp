/*
 * Steps a number at a press and then repeats the step by timers for as long as a button is held. A
 * one-shot delay timer leads to a repeat timer, which is restarted with ever shorter periods.
 * Releasing a button or reaching a bound ends both through stopTimers.
 */
#include "widget/slider/touch_spinner.h"

#include "ui_touch_spinner.h"

#include <QtCore/QTimerEvent>

namespace {

// The shortest repeat period: faster repeats would outrun the display.
constexpr int minimumRepeatPeriod = 10;

} // namespace

TTouchSpinner::TTouchSpinner(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::TTouchSpinner>())
{
    ui->setupUi(this);
    setValue(0);
    stopTimers();
    for (QPushButton *button : {ui->btnMinus, ui->btnPlus}) {
        connect(button, &QPushButton::pressed, this, &TTouchSpinner::step_pressed);
        connect(button, &QPushButton::released, this, &TTouchSpinner::step_released);
    }
}

// Defined here, where the Ui class is complete, as the unique_ptr needs that to delete it.
TTouchSpinner::~TTouchSpinner() = default;

void TTouchSpinner::setAccelerated(bool accelerated)
{
    mAccelerated = accelerated;
}

// A value above the new maximum is pulled down to it and announced; otherwise no signal is sent.
void TTouchSpinner::setMaximum(int maximum)
{
    mMaximum = maximum;
    if (maximum < mValue)
        setValue(maximum);
}

void TTouchSpinner::setMinimum(int minimum)
{
    mMinimum = minimum;
    if (mValue < minimum)
        setValue(minimum);
}

void TTouchSpinner::setValue(int v)
{
    mValue = v;
    if (!mValueHidden)
        ui->value->setText(QStringLiteral("%1").arg(v));
    emit valueChanged(v);
}

// The number is kept while hidden, so showing it again displays changes made meanwhile.
void TTouchSpinner::setValueHidden(bool hidden)
{
    mValueHidden = hidden;
    ui->value->setText(hidden ? QString() : QString::number(mValue));
}

// Minus wins when both buttons are down. The bounds are inclusive: with maximum 100 a step from 99
// is taken, one from 100 refused.
bool TTouchSpinner::step()
{
    int candidate = mValue;
    if (ui->btnMinus->isDown())
        candidate = mValue - 1;
    else if (ui->btnPlus->isDown())
        candidate = mValue + 1;
    if (candidate > mMaximum || candidate < mMinimum)
        return false;
    setValue(candidate);
    return true;
}

void TTouchSpinner::step_pressed()
{
    if (!step())
        return;
    // A second finger on the other button starts over rather than leaving a timer behind.
    stopTimers();
    delayTimerId = startTimer(initialDelay, Qt::CoarseTimer);
}

void TTouchSpinner::step_released()
{
    stopTimers();
}

void TTouchSpinner::stopTimers()
{
    if (repeatTimerId != -1)
        killTimer(repeatTimerId);
    if (delayTimerId != -1)
        killTimer(delayTimerId);
    repeatTimerId = -1;
    delayTimerId = -1;
    // The next hold starts again at the full interval.
    speedUp = 0;
}

void TTouchSpinner::timerEvent(QTimerEvent *event)
{
    if (event->timerId() == delayTimerId) {
        // Qt timers fire repeatedly until killed, so the delay is ended by hand. The step at the
        // end of this method then runs for this tick too.
        killTimer(delayTimerId);
        delayTimerId = -1;
        repeatTimerId = startTimer(repeatInterval, Qt::CoarseTimer);
    } else if (event->timerId() == repeatTimerId) {
        // With an interval of 100 each tick takes off 5 more, giving periods of 95, 90 and so on
        // down to 10. After that the running timer is left as it is.
        if (mAccelerated)
            speedUp += int(repeatInterval * 0.05);
        if (repeatInterval - speedUp >= minimumRepeatPeriod) {
            killTimer(repeatTimerId);
            repeatTimerId = startTimer(repeatInterval - speedUp, Qt::CoarseTimer);
        }
    } else {
        QFrame::timerEvent(event);
        return;
    }
    if (!step())
        stopTimers();
}
