/*
 * Checks that pinSystemTimeZone() gives an unset TZ variable a value that means the same zone, and
 * leaves a TZ that is already set alone. TZ belongs to the whole process, so cleanup puts the
 * starting value back after each case.
 */
#include "core/system_time_zone.h"

#include <QtCore/QFileInfo>
#include <QtCore/QTimeZone>
#include <QtTest/QTest>

#include <ctime>

namespace {

// What local time means now: the zone's name and the offsets of a winter and a summer day.
struct TLocalZone
{
    QByteArray id;
    int winterOffset = 0;
    int summerOffset = 0;

    static TLocalZone current()
    {
        return {QTimeZone::systemTimeZoneId(), QDateTime(QDate(2026, 1, 15), QTime(12, 0)).offsetFromUtc(),
                QDateTime(QDate(2026, 7, 15), QTime(12, 0)).offsetFromUtc()};
    }
};

void setZone(const QByteArray &tz)
{
    // Null and empty differ here: null removes the variable, while an empty value sets it to
    // nothing.
    if (tz.isNull())
        qunsetenv("TZ");
    else
        qputenv("TZ", tz);
    // Makes the C library take over the changed variable.
    tzset();
}

} // namespace

class TstSystemTimeZone : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup() { setZone(mStartZone); }
    void unsetZoneIsNamedAsTheSameZone();
    void setZoneIsKept_data();
    void setZoneIsKept();

private:
    // Read when the test object is built, before a case can change TZ.
    const QByteArray mStartZone = qgetenv("TZ");
};

void TstSystemTimeZone::unsetZoneIsNamedAsTheSameZone()
{
    setZone(QByteArray());
    const TLocalZone before = TLocalZone::current();

    pinSystemTimeZone();

    // Without this file there is nothing to point TZ at, so it must stay unset.
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime"))) {
        QVERIFY(!qEnvironmentVariableIsSet("TZ"));
        return;
    }
    QCOMPARE(qgetenv("TZ"), QByteArray(":/etc/localtime"));
    const TLocalZone after = TLocalZone::current();
    QCOMPARE(after.id, before.id);
    QCOMPARE(after.winterOffset, before.winterOffset);
    QCOMPARE(after.summerOffset, before.summerOffset);
}

void TstSystemTimeZone::setZoneIsKept_data()
{
    QTest::addColumn<QByteArray>("zone");
    QTest::newRow("named zone") << QByteArray("Europe/Berlin");
    QTest::newRow("rule") << QByteArray("EST5EDT");
    // Empty is the C library's UTC, not the system's zone.
    QTest::newRow("empty") << QByteArray("");
}

void TstSystemTimeZone::setZoneIsKept()
{
    QFETCH(QByteArray, zone);
    setZone(zone);
    // Taken before the call, so the check at the end compares the actual offset and not just the
    // text of TZ.
    const int summerOffset = QDateTime(QDate(2026, 7, 15), QTime(12, 0)).offsetFromUtc();

    pinSystemTimeZone();

    QVERIFY(qEnvironmentVariableIsSet("TZ"));
    QCOMPARE(qgetenv("TZ"), zone);
    QCOMPARE(QDateTime(QDate(2026, 7, 15), QTime(12, 0)).offsetFromUtc(), summerOffset);
}

QTEST_GUILESS_MAIN(TstSystemTimeZone)
#include "tst_system_time_zone.moc"
