/*
 * Checks a spinner with a minus and a plus button that steps once when pressed and goes on
 * stepping while held. The tests press and release the buttons with synthetic mouse events, look
 * up the spinner's running timer and fire it by hand, so the repeat periods are read as numbers
 * and not measured. Every test gets a new spinner from init. Stepping respects the bounds, while
 * setting the value from code does not, and several tests rest on that difference.
 */
#include "widget/slider/touch_spinner.h"

#include <QtCore/QAbstractEventDispatcher>
#include <QtGui/QMouseEvent>
#include <QtTest/QtTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <optional>

namespace {

// The spinner's timers are read from the event dispatcher and fired by sending their
// events by hand: the test never waits, and nothing fires unless the test says so.
QList<QAbstractEventDispatcher::TimerInfo> timers(QObject *object)
{
    return QAbstractEventDispatcher::instance()->registeredTimers(object);
}

// An empty result means that nothing is repeating. Of several timers the last one in the list is
// taken, so a test that needs exactly one has to count them itself.
std::optional<QAbstractEventDispatcher::TimerInfo> runningTimer(QObject *object)
{
    const QList<QAbstractEventDispatcher::TimerInfo> running = timers(object);
    if (running.isEmpty())
        return std::nullopt;
    return running.last();
}

// The event is delivered before this returns. The id need not belong to a running timer, which
// lets a test send a late event.
void fire(QObject *object, int timerId)
{
    QTimerEvent event(timerId);
    QCoreApplication::sendEvent(object, &event);
}

void sendMouse(QWidget *widget, QEvent::Type type, Qt::MouseButtons buttons)
{
    const QPointF centre(widget->width() / 2.0, widget->height() / 2.0);
    // Left is the button that caused the event, while the other argument says which buttons are
    // down afterwards: left after a press, none after a release. The centre is used because a
    // button reacts only to a press inside it.
    QMouseEvent event(type, centre, widget->mapToGlobal(centre), Qt::LeftButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

void pressButton(QWidget *button)
{
    sendMouse(button, QEvent::MouseButtonPress, Qt::LeftButton);
}

void releaseButton(QWidget *button)
{
    sendMouse(button, QEvent::MouseButtonRelease, Qt::NoButton);
}

} // namespace

class TTouchSpinnerTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void form();
    void pressSteps_data();
    void pressSteps();
    void holdingAccelerates();
    void holdingWithoutAcceleration();
    void holdingStopsAtBound();
    void releaseStopsRepeating();
    void boundsMoveValue();
    void setValueAlwaysSignals();
    void hiddenValue();

private:
    QPushButton *button(const char *name) const;
    QString label() const;

    // Made anew for each test and each data row, so no value, bound or timer carries over.
    std::unique_ptr<TTouchSpinner> mSpinner;
};

QPushButton *TTouchSpinnerTest::button(const char *name) const
{
    // Gives null when there is no such button; form checks both names.
    return mSpinner->findChild<QPushButton *>(QLatin1String(name));
}

QString TTouchSpinnerTest::label() const
{
    return mSpinner->findChild<QLabel *>(QStringLiteral("value"))->text();
}

void TTouchSpinnerTest::init()
{
    // Qt Test calls this before every test function and again for each data row.
    mSpinner = std::make_unique<TTouchSpinner>();
}

void TTouchSpinnerTest::cleanup()
{
    // Called even after a failed check, so a spinner whose button is still held is destroyed with
    // its timer.
    mSpinner.reset();
}

void TTouchSpinnerTest::form()
{
    QCOMPARE(mSpinner->objectName(), QStringLiteral("TTouchSpinner"));
    QVERIFY(button("btnMinus"));
    QVERIFY(button("btnPlus"));
    QCOMPARE(button("btnMinus")->text(), QStringLiteral("-"));
    QCOMPARE(button("btnPlus")->text(), QStringLiteral("+"));
    QCOMPARE(label(), QStringLiteral("0"));
    QCOMPARE(mSpinner->minimum(), 0);
    QCOMPARE(mSpinner->maximum(), 100);
    QVERIFY(mSpinner->accelerated());
    QVERIFY(!runningTimer(mSpinner.get()));

    // An owner's name is kept.
    TTouchSpinner named;
    named.setObjectName(QStringLiteral("tempo"));
    QCOMPARE(named.objectName(), QStringLiteral("tempo"));
}

void TTouchSpinnerTest::pressSteps_data()
{
    QTest::addColumn<QByteArray>("buttonName");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("timerStarted");

    QTest::newRow("plus") << QByteArray("btnPlus") << 5 << 6 << true;
    QTest::newRow("minus") << QByteArray("btnMinus") << 5 << 4 << true;
    QTest::newRow("plus at maximum") << QByteArray("btnPlus") << 100 << 100 << false;
    QTest::newRow("minus at minimum") << QByteArray("btnMinus") << 0 << 0 << false;
    // Set from outside the bounds, a step that stays outside is refused.
    QTest::newRow("plus above maximum") << QByteArray("btnPlus") << 150 << 150 << false;
    // One step down from 150 is 149, which is still above 100, so the value does not move. From
    // 101 the step reaches 100 and is accepted.
    QTest::newRow("minus from above maximum") << QByteArray("btnMinus") << 150 << 150 << false;
    QTest::newRow("minus to maximum") << QByteArray("btnMinus") << 101 << 100 << true;
}

void TTouchSpinnerTest::pressSteps()
{
    QFETCH(QByteArray, buttonName);
    QFETCH(int, start);
    QFETCH(int, expected);
    QFETCH(bool, timerStarted);

    mSpinner->setValue(start);
    // Created after the start value is set, since setValue would add a signal of its own.
    QSignalSpy spy(mSpinner.get(), &TTouchSpinner::valueChanged);
    pressButton(button(buttonName.constData()));
    QCOMPARE(mSpinner->value(), expected);
    // A refused step sends no signal, and it starts no timer either.
    QCOMPARE(spy.count(), expected != start ? 1 : 0);
    QCOMPARE(label(), QString::number(expected));
    const auto timer = runningTimer(mSpinner.get());
    QCOMPARE(bool(timer), timerStarted);
    if (timer) {
        // The first timer is the delay before repeating begins.
        QCOMPARE(timer->interval, 300);
        QCOMPARE(timer->timerType, Qt::CoarseTimer);
    }
}

void TTouchSpinnerTest::holdingAccelerates()
{
    mSpinner->setMaximum(1000);
    QPushButton *plus = button("btnPlus");
    pressButton(plus);
    QCOMPARE(mSpinner->value(), 1);

    // Each firing steps once; the period of the timer running after it is recorded.
    QList<int> periods;
    for (int i = 0; i < 30; ++i) {
        // One timer at a time: the delay, then the repeat, restarted with each new period.
        QCOMPARE(timers(mSpinner.get()).size(), 1);
        const auto timer = runningTimer(mSpinner.get());
        // Read before firing, because firing may replace the timer by one with a new period.
        periods.append(timer->interval);
        fire(mSpinner.get(), timer->timerId);
        // The press has already made the value 1, so the first firing, with i = 0, gives 2.
        QCOMPARE(mSpinner->value(), i + 2);
    }
    // 300 ms delay, then 100 ms, 5 ms faster each time down to 10 ms, then steady.
    QList<int> expected{300};
    // The steps from 100 down to 10 make 19 periods. With the delay in front that is 20, and the
    // loop below fills up to the 30 recorded firings with 10.
    for (int period = 100; period >= 10; period -= 5)
        expected.append(period);
    while (expected.size() < periods.size())
        expected.append(10);
    QCOMPARE(periods, expected);
    releaseButton(plus);
}

void TTouchSpinnerTest::holdingWithoutAcceleration()
{
    // Set before the press, so the whole hold runs at the steady period.
    mSpinner->setAccelerated(false);
    QPushButton *minus = button("btnMinus");
    mSpinner->setValue(50);
    pressButton(minus);
    QList<int> periods;
    for (int i = 0; i < 6; ++i) {
        const auto timer = runningTimer(mSpinner.get());
        QVERIFY(timer);
        periods.append(timer->interval);
        fire(mSpinner.get(), timer->timerId);
    }
    QCOMPARE(periods, (QList<int>{300, 100, 100, 100, 100, 100}));
    // One step from the press and six from the firings: 50 - 7 = 43.
    QCOMPARE(mSpinner->value(), 43);
    releaseButton(minus);
}

void TTouchSpinnerTest::holdingStopsAtBound()
{
    QSignalSpy spy(mSpinner.get(), &TTouchSpinner::valueChanged);
    pressButton(button("btnPlus"));
    int firings = 0;
    // Ends when the spinner has stopped its own timer; the button is never released here.
    while (const auto timer = runningTimer(mSpinner.get())) {
        // A limit well above the 100 firings needed, so a repeat that never ends fails instead of
        // hanging the test.
        QVERIFY2(++firings <= 200, "the repeat did not stop at the maximum");
        fire(mSpinner.get(), timer->timerId);
    }
    QCOMPARE(mSpinner->value(), 100);
    // One signal per step, none for the refused step at the bound.
    QCOMPARE(spy.count(), 100);
    // The signals carry 1, 2, 3 and so on up to 100, without a gap or a repeat.
    for (int i = 0; i < spy.count(); ++i)
        QCOMPARE(spy.at(i).at(0).toInt(), i + 1);
    // The step from 99 to 100 was the 99th firing; the 100th found the bound.
    QCOMPARE(firings, 100);
}

void TTouchSpinnerTest::releaseStopsRepeating()
{
    QPushButton *plus = button("btnPlus");
    pressButton(plus);
    // Five firings bring the period down to 80 ms, so the later check for a new start has
    // something to reset.
    for (int i = 0; i < 5; ++i)
        fire(mSpinner.get(), runningTimer(mSpinner.get()).value().timerId);
    // The id has to be read while the timer still runs, as the release removes it.
    const int stale = runningTimer(mSpinner.get()).value().timerId;
    releaseButton(plus);
    QVERIFY(!runningTimer(mSpinner.get()));
    // A timer event already on its way when the button came up changes nothing.
    const int value = mSpinner->value();
    // The spinner must ignore an id that is no longer its own, or the value would move after the
    // release.
    fire(mSpinner.get(), stale);
    QCOMPARE(mSpinner->value(), value);

    // The next hold starts from the full delay and period again.
    pressButton(plus);
    // A new hold must not go on from the shorter period that the last one had reached.
    QCOMPARE(runningTimer(mSpinner.get()).value().interval, 300);
    fire(mSpinner.get(), runningTimer(mSpinner.get()).value().timerId);
    QCOMPARE(runningTimer(mSpinner.get()).value().interval, 100);
    releaseButton(plus);
}

void TTouchSpinnerTest::boundsMoveValue()
{
    mSpinner->setValue(80);
    QSignalSpy spy(mSpinner.get(), &TTouchSpinner::valueChanged);
    // A new bound pulls the value in: 80 becomes 50 and is signalled once.
    mSpinner->setMaximum(50);
    QCOMPARE(mSpinner->value(), 50);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 50);
    // The value itself is not bounded.
    mSpinner->setProperty("value", 80);
    // 80 stays although the maximum is still 50. Only a change of a bound or a step looks at the
    // limits.
    QCOMPARE(mSpinner->value(), 80);
    QCOMPARE(label(), QStringLiteral("80"));

    mSpinner->setValue(5);
    // Drops the signals of the two settings above, so the count below belongs to the new minimum
    // alone.
    spy.clear();
    mSpinner->setMinimum(10);
    QCOMPARE(mSpinner->value(), 10);
    QCOMPARE(spy.count(), 1);
    // A bound that the value already respects leaves it alone.
    mSpinner->setMinimum(0);
    mSpinner->setMaximum(200);
    // 10 lies within 0 to 200, so neither call moves the value, and the signal count stays at 1.
    QCOMPARE(mSpinner->value(), 10);
    QCOMPARE(spy.count(), 1);
}

void TTouchSpinnerTest::setValueAlwaysSignals()
{
    mSpinner->setValue(7);
    // Created after the first call, so the one signal counted comes from setting the same value
    // again. A slot that answers valueChanged by calling setValue on the spinner would therefore
    // be called again each time.
    QSignalSpy spy(mSpinner.get(), &TTouchSpinner::valueChanged);
    mSpinner->setValue(7);
    QCOMPARE(spy.count(), 1);
    QCOMPARE(spy.at(0).at(0).toInt(), 7);
}

void TTouchSpinnerTest::hiddenValue()
{
    mSpinner->setValue(12);
    mSpinner->setValueHidden(true);
    QCOMPARE(label(), QString());
    // Hiding affects only the label. The value still takes 13 and then steps to 14 while the label
    // stays empty.
    mSpinner->setValue(13);
    pressButton(button("btnPlus"));
    releaseButton(button("btnPlus"));
    QCOMPARE(mSpinner->value(), 14);
    QCOMPARE(label(), QString());
    mSpinner->setValueHidden(false);
    // The label shows the present value and not the 12 it had when it was hidden.
    QCOMPARE(label(), QStringLiteral("14"));
}

QTEST_MAIN(TTouchSpinnerTest)
#include "tst_touch_spinner.moc"
