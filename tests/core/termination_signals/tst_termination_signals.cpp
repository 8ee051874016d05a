#include "core/termination_signals.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

#include <csignal>

namespace {

int othersSeen = 0;

// What another library installs, as the embedded database client does at its first attach.
void otherHandler(int)
{
    ++othersSeen;
}

} // namespace

class TstTerminationSignals : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void signalArrivesOnTheThread_data();
    void signalArrivesOnTheThread();
    void takesTheSignalsBackFromAnotherHandler();
};

void TstTerminationSignals::signalArrivesOnTheThread_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

// Raised, the signal comes back as the Qt signal on the installing thread, from its event
// loop; the process goes on.
void TstTerminationSignals::signalArrivesOnTheThread()
{
    QFETCH(int, number);
    TTerminationSignals *termination = TTerminationSignals::instance();
    QVERIFY(termination->install());
    QVERIFY(TTerminationSignals::installed());
    QSignalSpy requested(termination, &TTerminationSignals::terminationRequested);
    QCOMPARE(::raise(number), 0);
    // Nothing runs in the handler itself: the request waits for the event loop.
    QCOMPARE(requested.size(), 0);
    QVERIFY(requested.wait(5000));
    QCOMPARE(requested.size(), 1);
    QCOMPARE(requested.constFirst().constFirst().toInt(), number);
}

void TstTerminationSignals::takesTheSignalsBackFromAnotherHandler()
{
    TTerminationSignals *termination = TTerminationSignals::instance();
    QVERIFY(termination->install());
    std::signal(SIGTERM, &otherHandler);
    QVERIFY(!TTerminationSignals::installed());
    QVERIFY(termination->install());
    QVERIFY(TTerminationSignals::installed());
    QSignalSpy requested(termination, &TTerminationSignals::terminationRequested);
    othersSeen = 0;
    QCOMPARE(::raise(SIGTERM), 0);
    QVERIFY(requested.wait(5000));
    QCOMPARE(othersSeen, 0);
}

QTEST_GUILESS_MAIN(TstTerminationSignals)
#include "tst_termination_signals.moc"
