/*
 * Checks the store that keeps blobs in a database table, with a memory cache and a checksum map on
 * top. The tests share one open database; init() empties the table and the static checksum map,
 * and the tests build their own stores, so none depends on what an earlier one left. Several tests
 * change or delete rows behind a store's back: an answer that stays the same came from memory, one
 * that changes came from the table.
 */
#include "content/files/local_content_file_store.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QBuffer>
#include <QtCore/QProcess>
#include <QtCore/QTemporaryFile>
#include <QtTest/QTest>

namespace {

// The uuid goes both ways: a null one receives a new id, a set one keeps its id and gets its bytes
// replaced.
bool store(TLocalContentFileStore &store, QUuid &uuid, const QByteArray &bytes, TTaskResult &result)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return store.loadBlobFromFile(uuid, buffer, QStringLiteral("item.bin"), result);
}

} // namespace

class TstLocalContentFileStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void storesAndReads();
    void missingRowIsNoError();
    void cacheCostRule_data();
    void cacheCostRule();
    void checksums();
    void devicePositionAndPublicUrl();
    void hashMatchesSha256sum();
    void hashDeviceReportsReadErrors();

private:
    // Declared before the handle below, so it is destroyed after it.
    TPackagedTestDatabase mDatabases;
    QSqlDatabase mDatabase;
};

// If a check fails here, Qt Test runs none of the test functions, so they can rely on an open
// database.
void TstLocalContentFileStore::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mDatabase = mDatabases.open();
    QVERIFY(mDatabase.isValid());
}

// Each function starts from an empty store: no checksums known, no stored files.
void TstLocalContentFileStore::init()
{
    TContentFileStore::checksumMap().clear();
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM C_CONTENT_FILE_DATA")));
}

void TstLocalContentFileStore::storesAndReads()
{
    TLocalContentFileStore local(mDatabase);
    TTaskResult result;
    QUuid uuid;
    QVERIFY2(store(local, uuid, "first", result), qPrintable(result.fullMessage()));
    QVERIFY(!uuid.isNull());
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, QStringLiteral("SELECT UUID FROM C_CONTENT_FILE_DATA")).toString(),
             uuid.toString(QUuid::WithBraces));
    QCOMPARE(TContentFileStore::checksumMap().value(uuid), TContentFileStore::hashBytes("first"));

    // Replacing the bytes replaces the row and the cached copy.
    const QUuid kept = uuid;
    QVERIFY(store(local, uuid, "second", result));
    QCOMPARE(uuid, kept);
    QByteArray data;
    QVERIFY(local.getBlob(uuid, data, result));
    QCOMPARE(data, QByteArray("second"));

    // A new store reads from the table; a second read is a cache hit: the row may go.
    TLocalContentFileStore fresh(mDatabase);
    QVERIFY(fresh.getBlob(uuid, data, result));
    QCOMPARE(data, QByteArray("second"));
    QCOMPARE(fresh.cacheCost(), 1);
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM C_CONTENT_FILE_DATA")));
    data.clear();
    QVERIFY(fresh.getBlob(uuid, data, result));
    QCOMPARE(data, QByteArray("second"));
    // The row is already gone, so this succeeds from memory. An empty list has nothing to fetch
    // and succeeds too.
    QVERIFY(fresh.fetchBlobs({uuid}, result));
    QVERIFY(fresh.fetchBlobs({}, result));
    // Dropped from memory, the blob is read again, and it is gone.
    QVERIFY(fresh.deleteBlob(uuid, result));
    QVERIFY(!TContentFileStore::checksumMap().contains(uuid));
    QVERIFY(!fresh.getBlob(uuid, data, result));
}

void TstLocalContentFileStore::missingRowIsNoError()
{
    TLocalContentFileStore local(mDatabase);
    // An error is already in place, so that any write to the result would show: for a missing row
    // getBlob() returns false and leaves both result and data alone.
    TTaskResult result(QStringLiteral("earlier"), TErrorTypeNS::etSoftError);
    QByteArray data("untouched");
    QVERIFY(!local.getBlob(QUuid::createUuid(), data, result));
    QCOMPARE(result.message(), QStringLiteral("earlier"));
    QCOMPARE(data, QByteArray("untouched"));
    QCOMPARE(local.cacheCost(), 0);
    result.clear();
    // False with a result that is still ok means "not found"; callers need both to tell it from a
    // failure.
    QVERIFY(!local.fetchBlobs({QUuid::createUuid()}, result));
    QVERIFY(result.isOk());

    // A database failure is reported.
    TLocalContentFileStore broken(mDatabases.open({QStringLiteral("DROP TABLE C_CONTENT_FILE_DATA")}));
    QVERIFY(!broken.getBlob(QUuid::createUuid(), data, result));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
}

// The cost is the size in KiB, rounded up: 1025 bytes cost 2. 67108864 / 1024 = 65536 fills the
// whole cache, so the other blob with a cost must leave. One byte more does not fit at all: that
// blob is not cached and pushes nothing out.
void TstLocalContentFileStore::cacheCostRule_data()
{
    QTest::addColumn<qint64>("size");
    QTest::addColumn<qint64>("cost");
    QTest::addColumn<bool>("othersKept");
    QTest::newRow("empty") << qint64(0) << qint64(0) << true;
    QTest::newRow("1025 bytes") << qint64(1025) << qint64(2) << true;
    QTest::newRow("exactly 64 MiB") << qint64(67108864) << qint64(65536) << false;
    QTest::newRow("one byte more") << qint64(67108865) << qint64(0) << true;
}

void TstLocalContentFileStore::cacheCostRule()
{
    QFETCH(qint64, size);
    QFETCH(qint64, cost);
    QFETCH(bool, othersKept);
    TLocalContentFileStore local(mDatabase);
    TTaskResult result;
    QUuid small;
    QUuid empty;
    QVERIFY(store(local, small, "small", result));
    QVERIFY(store(local, empty, QByteArray(), result));
    QCOMPARE(local.cacheCost(), 1);
    QUuid big;
    QVERIFY2(store(local, big, QByteArray(size, 'b'), result), qPrintable(result.fullMessage()));
    // With the small blob's cost of 1 the totals are 0 + 1, 2 + 1 = 3, 65536 + 0 and 0 + 1, in the
    // order of the rows.
    QCOMPARE(local.cacheCost(), cost + (othersKept ? 1 : 0));
    // The empty blob costs nothing and is always kept.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("DELETE FROM C_CONTENT_FILE_DATA WHERE UUID = '%1'")
                                                      .arg(empty.toString(QUuid::WithBraces))));
    // Not empty beforehand, so the check below proves that getBlob() wrote to it. With the row
    // deleted, the blob can only come from the cache.
    QByteArray data("x");
    QVERIFY(local.getBlob(empty, data, result));
    QVERIFY(data.isEmpty());
}

void TstLocalContentFileStore::checksums()
{
    TLocalContentFileStore local(mDatabase);
    TTaskResult result;
    QUuid uuid;
    QVERIFY(store(local, uuid, "abc", result));
    // SHA-256 of the three bytes "abc" in lowercase hex. The comparison respects case, so the
    // uppercase form does not match.
    const QString abc = QStringLiteral("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QVERIFY(local.blobMatchesChecksum(uuid, abc));
    QVERIFY(!local.blobMatchesChecksum(uuid, abc.toUpper()));
    // Known from the map: the table is not read.
    QVERIFY(TPackagedTestDatabase::run(mDatabase, QStringLiteral("UPDATE C_CONTENT_FILE_DATA SET FILE_BLOB = 'abd'")));
    QVERIFY(local.blobMatchesChecksum(uuid, abc));
    // Invalidated, it is read again.
    local.invalidateBlob(uuid);
    QVERIFY(!local.blobMatchesChecksum(uuid, abc));
    QVERIFY(local.blobMatchesChecksum(uuid, TContentFileStore::hashBytes("abd")));
    // Clears the shared checksum map along with this store's own cache.
    local.clearCache();
    QVERIFY(TContentFileStore::checksumMap().isEmpty());
    QCOMPARE(local.cacheCost(), 0);
    QVERIFY(!local.blobMatchesChecksum(QUuid::createUuid(), abc));
}

void TstLocalContentFileStore::devicePositionAndPublicUrl()
{
    TLocalContentFileStore local(mDatabase);
    TTaskResult result;
    QBuffer buffer;
    buffer.setData("0123456789");
    buffer.open(QIODevice::ReadOnly);
    // Loading starts at the device's current position, so the blob is "456789" and not all ten
    // digits.
    buffer.seek(4);
    QUuid uuid;
    QVERIFY(local.loadBlobFromFile(uuid, buffer, QString(), result));
    QByteArray data;
    QVERIFY(local.getBlob(uuid, data, result));
    QCOMPARE(data, QByteArray("456789"));
    // At the end nothing is left to read; this stores an empty blob under the same id and is no
    // error.
    buffer.seek(10);
    QVERIFY(local.loadBlobFromFile(uuid, buffer, QString(), result));
    QVERIFY(local.getBlob(uuid, data, result));
    QVERIFY(data.isEmpty());

    QVERIFY(local.getBlobPublicURL(uuid, 0, 0, result).isEmpty());
    QCOMPARE(result.message(), QStringLiteral("No implementation of getBlobPublicURL"));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
}

void TstLocalContentFileStore::hashMatchesSha256sum()
{
    QTemporaryFile file;
    QVERIFY(file.open());
    QByteArray bytes;
    // The values repeat every 251 bytes (i = 36 gives 252 % 251 = 1). Blocks of 4096 bytes
    // therefore start at different values, and a repeated or swapped block would change the hash.
    for (int i = 0; i < 300000; ++i)
        bytes.append(char(i * 7 % 251));
    file.write(bytes);
    // Closing flushes the bytes for the other process and hands hashDevice() a closed device.
    file.close();
    QProcess sum;
    sum.start(QStringLiteral("sha256sum"), {file.fileName()});
    // Also false when the program cannot be started, so the test needs sha256sum on the path.
    QVERIFY(sum.waitForFinished());
    const QString expected = QString::fromLatin1(sum.readAllStandardOutput()).section(QLatin1Char(' '), 0, 0);
    QCOMPARE(expected.size(), 64);
    // Unlike getBlob() with a missing row, a successful hashDevice() clears an earlier error.
    TTaskResult result(QStringLiteral("earlier"), TErrorTypeNS::etSoftError);
    QCOMPARE(TContentFileStore::hashDevice(file, result), expected); // opened, read from its start
    QVERIFY(result.isOk());
    QCOMPARE(TContentFileStore::hashBytes(bytes), expected);
}

void TstLocalContentFileStore::hashDeviceReportsReadErrors()
{
    // The folder does not exist, so opening the file fails; only the result is checked, not the
    // returned hash.
    QFile missing(QStringLiteral("/nonexistent/folder/file"));
    TTaskResult result;
    TContentFileStore::hashDevice(missing, result);
    QCOMPARE(result.message(), QStringLiteral("An error occurred reading file"));
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TstLocalContentFileStore)
#include "tst_local_content_file_store.moc"
