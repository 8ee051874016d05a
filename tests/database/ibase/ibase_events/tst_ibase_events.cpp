#include "../common/ibase_test_connection.h"

#include <QtTest/QSignalSpy>
#include <QtTest/QtTest>

// Event notifications of the Firebird driver: POST_EVENT in one connection reaches the
// subscribers of other connections as Qt's notification signal.
class tst_IBaseEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void closeCancelsSubscriptions();
    void failedSubscribeReportsConnectionError();
    void initialCountsOnlyActivate();
    void notClosedDriverRefuses();
    void subscribeTwice();
    void twoDriversEachNotified();
    void unsubscribe();
};

namespace {

constexpr int DeliveryTimeout = 15000;


QString post(TIBaseConnection &connection, const QStringList &events)
{
    QString block = QStringLiteral("EXECUTE BLOCK AS BEGIN ");
    for (const QString &event : events)
        block += QStringLiteral("POST_EVENT '%1'; ").arg(event);
    return connection.exec(block + QStringLiteral("END"));
}

QStringList notifiedNames(const QSignalSpy &spy)
{
    QStringList names;
    for (const QList<QVariant> &arguments : spy)
        names << arguments.at(0).toString();
    return names;
}

// A subscription turns active with its first callback, which only reports the counts it
// starts from; events posted before that callback count as part of them. So events are
// posted until one arrives as a notification, which shows the subscription is active.
bool waitUntilNotified(QSignalSpy &spy, TIBaseConnection &poster, const QStringList &events, const QString &expected)
{
    for (int attempt = 0; attempt < 10; ++attempt) {
        const qsizetype before = spy.count();
        if (!post(poster, events).isEmpty())
            return false;
        QElapsedTimer timer;
        timer.start();
        while (timer.elapsed() < DeliveryTimeout / 5) {
            if (notifiedNames(spy).mid(before).contains(expected))
                return true;
            spy.wait(100);
        }
    }
    return false;
}

} // namespace

// Deliveries are tested against the server: events between attachments of the embedded
// engine in one process are not dependable in Firebird 3 (lost deliveries, and crashes
// inside isc_cancel_events while a delivery is under way).
#define REQUIRE_SERVER_DATABASE()                                                                                      \
    KD_REQUIRE_FB_SERVER();                                                                                            \
    const auto database = std::make_unique<TTestDatabase>(TTestDatabase::Server);                                      \
    QVERIFY2(database->isValid(), qPrintable(database->errorText()))

void tst_IBaseEvents::closeCancelsSubscriptions()
{
    REQUIRE_SERVER_DATABASE();
    TIBaseConnection listener(*database);
    TIBaseConnection poster(*database);
    QVERIFY(listener.open());
    QVERIFY(poster.open());
    QSqlDriver *driver = listener.db().driver();
    QVERIFY(driver->subscribeToNotification("E1"));
    QVERIFY(driver->subscribeToNotification("E2"));

    listener.db().close();
    QVERIFY(driver->subscribedToNotifications().isEmpty());

    // A new attachment subscribes afresh.
    QVERIFY(listener.open());
    QSignalSpy spy(driver, &QSqlDriver::notification);
    QVERIFY(driver->subscribeToNotification("E1"));
    QVERIFY(waitUntilNotified(spy, poster, {"E1"}, "E1"));
}

void tst_IBaseEvents::failedSubscribeReportsConnectionError()
{
    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    TIBaseConnection listener(database, QStringLiteral("LISTENER"));
    QVERIFY(listener.open());
    QSqlDriver *driver = listener.db().driver();
    QVERIFY(driver->subscribeToNotification("E1"));

    // The engine shuts the listener's attachment down.
    QVERIFY(database.execute("DELETE FROM MON$ATTACHMENTS WHERE MON$USER = 'LISTENER'"));

    QVERIFY(!driver->subscribeToNotification("E2"));
    QCOMPARE(driver->lastError().type(), QSqlError::ConnectionError);
    QCOMPARE(driver->lastError().text(), QStringLiteral("Could not subscribe to event notifications for E2."));
    QCOMPARE(driver->subscribedToNotifications(), QStringList{"E1"});
}

void tst_IBaseEvents::initialCountsOnlyActivate()
{
    REQUIRE_SERVER_DATABASE();
    TIBaseConnection listener(*database);
    TIBaseConnection poster(*database);
    QVERIFY(listener.open());
    QVERIFY(poster.open());
    QSqlDriver *driver = listener.db().driver();
    QSignalSpy spy(driver, &QSqlDriver::notification);
    QVERIFY(driver->subscribeToNotification("QUIET"));
    QVERIFY(driver->subscribeToNotification("LOUD"));
    QCOMPARE(driver->subscribedToNotifications(), (QStringList{"LOUD", "QUIET"}));

    QVERIFY(waitUntilNotified(spy, poster, {"LOUD"}, "LOUD"));
    // The attachment reports its subscriptions in order, so QUIET's initial counts came
    // before LOUD's first event: they did not become a notification.
    QVERIFY(!notifiedNames(spy).contains("QUIET"));
    const QList<QVariant> &arguments = spy.last();
    QCOMPARE(arguments.at(1).value<QSqlDriver::NotificationSource>(), QSqlDriver::UnknownSource);
    QVERIFY(!arguments.at(2).isValid());

    // Once active, each post is one notification.
    const qsizetype before = spy.count();
    QCOMPARE(post(poster, {"QUIET"}), QString());
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), before + 1, DeliveryTimeout);
    QCOMPARE(post(poster, {"LOUD"}), QString());
    QTRY_COMPARE_WITH_TIMEOUT(spy.count(), before + 2, DeliveryTimeout);
    QCOMPARE(notifiedNames(spy).mid(before), (QStringList{"QUIET", "LOUD"}));
}

void tst_IBaseEvents::notClosedDriverRefuses()
{
    TTestDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.errorText()));
    TIBaseConnection listener(database);
    QSqlDriver *driver = listener.db().driver();
    QTest::ignoreMessage(QtWarningMsg, "QIBaseDriver::subscribeFromNotificationImplementation: database not open.");
    QVERIFY(!driver->subscribeToNotification("E1"));
    QTest::ignoreMessage(QtWarningMsg, "QIBaseDriver::unsubscribeFromNotificationImplementation: database not open.");
    QVERIFY(!driver->unsubscribeFromNotification("E1"));
}

void tst_IBaseEvents::subscribeTwice()
{
    REQUIRE_SERVER_DATABASE();
    TIBaseConnection listener(*database);
    TIBaseConnection poster(*database);
    QVERIFY(listener.open());
    QVERIFY(poster.open());
    QSqlDriver *driver = listener.db().driver();
    QSignalSpy spy(driver, &QSqlDriver::notification);

    QVERIFY(driver->subscribeToNotification("E1"));
    QTest::ignoreMessage(QtWarningMsg,
                         "QIBaseDriver::subscribeToNotificationImplementation: already subscribing to 'E1'.");
    QVERIFY(!driver->subscribeToNotification("E1"));
    QCOMPARE(driver->subscribedToNotifications(), QStringList{"E1"});
    QVERIFY(waitUntilNotified(spy, poster, {"E1"}, "E1"));
}

void tst_IBaseEvents::twoDriversEachNotified()
{
    REQUIRE_SERVER_DATABASE();
    TIBaseConnection first(*database);
    TIBaseConnection second(*database);
    TIBaseConnection poster(*database);
    QVERIFY(first.open());
    QVERIFY(second.open());
    QVERIFY(poster.open());
    QSignalSpy firstSpy(first.db().driver(), &QSqlDriver::notification);
    QSignalSpy secondSpy(second.db().driver(), &QSqlDriver::notification);
    QVERIFY(first.db().driver()->subscribeToNotification("SHARED"));
    QVERIFY(second.db().driver()->subscribeToNotification("SHARED"));

    QVERIFY(waitUntilNotified(firstSpy, poster, {"SHARED"}, "SHARED"));
    QVERIFY(waitUntilNotified(secondSpy, poster, {"SHARED"}, "SHARED"));

    // Ending one subscription leaves the other driver's alone.
    QVERIFY(first.db().driver()->unsubscribeFromNotification("SHARED"));
    const qsizetype before = secondSpy.count();
    QCOMPARE(post(poster, {"SHARED"}), QString());
    QTRY_VERIFY_WITH_TIMEOUT(secondSpy.count() > before, DeliveryTimeout);
}

void tst_IBaseEvents::unsubscribe()
{
    REQUIRE_SERVER_DATABASE();
    TIBaseConnection listener(*database);
    TIBaseConnection poster(*database);
    QVERIFY(listener.open());
    QVERIFY(poster.open());
    QSqlDriver *driver = listener.db().driver();
    QSignalSpy spy(driver, &QSqlDriver::notification);

    QTest::ignoreMessage(QtWarningMsg, "QIBaseDriver::QIBaseSubscriptionState not subscribed to 'NEVER'.");
    QVERIFY(!driver->unsubscribeFromNotification("NEVER"));

    QVERIFY(driver->subscribeToNotification("GONE"));
    QVERIFY(driver->subscribeToNotification("KEPT"));
    QVERIFY(driver->unsubscribeFromNotification("GONE"));
    QCOMPARE(driver->subscribedToNotifications(), QStringList{"KEPT"});

    // Posted together, only the subscribed event arrives.
    QVERIFY(waitUntilNotified(spy, poster, {"GONE", "KEPT"}, "KEPT"));
    QVERIFY(!notifiedNames(spy).contains("GONE"));

    // A name can be subscribed again after it was given up.
    QVERIFY(driver->subscribeToNotification("GONE"));
    QVERIFY(waitUntilNotified(spy, poster, {"GONE"}, "GONE"));
}

QTEST_GUILESS_MAIN(tst_IBaseEvents)
#include "tst_ibase_events.moc"
