#include "../common/ibase_test_connection.h"

#include "database/ibase/ibase_date_time.h"
#include "database/ibase/ibase_time_zone_map.h"

#include <QtCore/QTimeZone>
#include <QtTest/QtTest>

#include <cstring>

// The time-zone maps of the Firebird driver: loaded once per process, from the first database
// that has RDB$TIME_ZONES, and used for TIMESTAMP WITH TIME ZONE values. Firebird 3 has no
// such table of its own, so the databases here bring a table of that name.
class tst_IBaseTimeZones : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The maps load once in a process, so their loading is seen first of all.
    void initTestCase() { mapsLoadOnceFromFirstDatabaseWithTable(); }
    void timestampWithTimeZone_data();
    void timestampWithTimeZone();

private:
    void mapsLoadOnceFromFirstDatabaseWithTable();
};

namespace {

std::unique_ptr<TTestDatabase> databaseWithZones(const QStringList &rows)
{
    auto database = std::make_unique<TTestDatabase>();
    if (!database->isValid())
        return database;
    database->execute("CREATE TABLE RDB$TIME_ZONES (RDB$TIME_ZONE_ID INTEGER, RDB$TIME_ZONE_NAME CHAR(63))");
    for (const QString &row : rows)
        database->execute(QStringLiteral("INSERT INTO RDB$TIME_ZONES VALUES (%1)").arg(row));
    return database;
}

} // namespace

void tst_IBaseTimeZones::mapsLoadOnceFromFirstDatabaseWithTable()
{
    using namespace KdIBase;

    TTestDatabase plain;
    QVERIFY2(plain.isValid(), qPrintable(plain.errorText()));
    {
        TIBaseConnection connection(plain);
        QVERIFY(connection.open());
        QVERIFY(TimeZoneMap::idToName().isEmpty());
    }

    const auto zones = databaseWithZones({"65535, 'UTC'", "65000, 'Europe/Berlin'", "64000, '  Asia/Tokyo  '"});
    QVERIFY2(zones->isValid(), qPrintable(zones->errorText()));
    {
        TIBaseConnection connection(*zones);
        QVERIFY(connection.open());
        QVERIFY(!connection.db().lastError().isValid());
    }
    QCOMPARE(TimeZoneMap::idToName().size(), 3);
    QCOMPARE(TimeZoneMap::idToName().value(65000), QByteArray("Europe/Berlin"));
    QCOMPARE(TimeZoneMap::nameToId().value("Asia/Tokyo"), quint16(64000));
    QCOMPARE(TimeZoneMap::nameToId().value("UTC"), quint16(65535));

    // Later databases do not load again.
    const auto other = databaseWithZones({"1, 'America/Lima'"});
    QVERIFY2(other->isValid(), qPrintable(other->errorText()));
    {
        TIBaseConnection connection(*other);
        QVERIFY(connection.open());
    }
    QCOMPARE(TimeZoneMap::idToName().size(), 3);
    QVERIFY(!TimeZoneMap::nameToId().contains("America/Lima"));
}

void tst_IBaseTimeZones::timestampWithTimeZone_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<int>("zoneId");
    QTest::addColumn<bool>("readBack");

    const QDate date(2024, 7, 1);
    const QTime time(12, 30, 15, 250);
    QTest::newRow("known zone") << QDateTime(date, time, QTimeZone("Europe/Berlin")) << 65000 << true;
    QTest::newRow("UTC") << QDateTime(date, time, QTimeZone("UTC")) << 65535 << true;
    // A zone the maps do not know is written as id 0, which reads back as no value.
    QTest::newRow("unknown zone") << QDateTime(date, time, QTimeZone("America/Lima")) << 0 << false;
}

void tst_IBaseTimeZones::timestampWithTimeZone()
{
    QFETCH(QDateTime, value);
    QFETCH(int, zoneId);
    QFETCH(bool, readBack);
    QVERIFY(!KdIBase::TimeZoneMap::idToName().isEmpty()); // loaded by initTestCase

    char buffer[KdIBase::TimestampTzSize];
    std::memset(buffer, 0x55, sizeof buffer);
    KdIBase::encodeTimestampTz(value, buffer);

    // The zone's own wall-clock date and time, its id and two zero bytes.
    const QDateTime wallClock = KdIBase::decodeTimestamp(buffer);
    QCOMPARE(wallClock.date(), value.date());
    QCOMPARE(wallClock.time(), value.time());
    quint16 storedId = 0;
    std::memcpy(&storedId, buffer + KdIBase::TimestampSize, sizeof storedId);
    QCOMPARE(int(storedId), zoneId);
    QCOMPARE(buffer[10], char(0));
    QCOMPARE(buffer[11], char(0));

    const QDateTime decoded = KdIBase::decodeTimestampTz(buffer);
    QCOMPARE(decoded.isValid(), readBack);
    if (readBack) {
        QCOMPARE(decoded, value);
        QCOMPARE(decoded.timeZone().id(), value.timeZone().id());
    }
}

QTEST_GUILESS_MAIN(tst_IBaseTimeZones)
#include "tst_ibase_time_zones.moc"
