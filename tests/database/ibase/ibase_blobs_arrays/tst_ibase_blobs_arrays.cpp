/*
 * Writes arrays and blobs through prepared inserts, checks what was stored without relying on the
 * driver's own conversion of whole values, then reads the column back through the driver. One
 * database and one connection serve the whole run: initTestCase() creates the tables and opens the
 * connection, and init() empties both tables before each test or data row, so a test can insert ID
 * 1 and select without a WHERE clause. The blob tests build their content with patternBytes(), and
 * the segment test looks below SQL with readBlobSegments().
 */
#include "../common/ibase_test_connection.h"

#include <QtTest/QtTest>

#include <ibase.h>

#include <cstdlib>
#include <memory>

// Blob and array values of the Firebird driver on a throwaway embedded database. What the
// driver writes is checked with the engine's own means: SQL length functions, array
// element access in SQL and the client library's blob information.
class tst_IBaseBlobsArrays : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void init();

    // Qt Test pairs a slot with the _data slot of the same name and runs it once for each row
    // added there, so the two must be renamed together.
    void arrayElementTypes_data();
    void arrayElementTypes();
    void arrayTwoDimensions();
    void arrayWriteErrors_data();
    void arrayWriteErrors();
    void blobRoundTrip_data();
    void blobRoundTrip();
    void blobSegments_data();
    void blobSegments();
    void emptyAndNullBlob();
    void textBlobReadsAsBytes();

private:
    // Declared before the connection so that it is destroyed after it, the same order
    // cleanupTestCase() uses.
    std::unique_ptr<TTestDatabase> mDatabase;
    std::unique_ptr<TIBaseConnection> mConnection;
};

namespace {

// Segment count and largest segment of the blob in BLOBS.B of a row, read through the client
// library itself on the driver's attachment.
bool readBlobSegments(isc_db_handle attachment, int id, int *count, int *largest, QString *error)
{
    // Shared by the calls whose failure is reported; failed() turns its current content into text,
    // so no other call may overwrite it in between.
    ISC_STATUS_ARRAY status = {};
    // Each fb_interpret() call writes one message and moves the pointer on, returning 0 at the end
    // of the vector. The pointer is a copy, so status itself stays in place. Returning false lets
    // the callers below write "return failed()".
    auto failed = [&status, error] {
        const ISC_STATUS *vector = status;
        char buffer[512];
        while (fb_interpret(buffer, sizeof buffer, &vector) > 0)
            *error += QString::fromUtf8(buffer) + QLatin1Char(' ');
        return false;
    };
    // A transaction separate from the driver's: it sees the inserted row only once that insert has
    // been committed.
    isc_tr_handle transaction = 0;
    if (isc_start_transaction(status, &transaction, 1, &attachment, 0, nullptr))
        return failed();
    // Created only after the start succeeded, so there is a transaction to end on every later
    // return. Guards run in reverse order of declaration: the statement is dropped first, then the
    // descriptor is freed, and the rollback comes last.
    const auto rollback = qScopeGuard([&transaction] {
        ISC_STATUS_ARRAY ignored = {};
        isc_rollback_transaction(ignored, &transaction);
    });

    // An XSQLDA is a C structure with a variable number of column entries at its end, hence
    // calloc() with XSQLDA_LENGTH and free() as the deleter. Version and sqln must be set before
    // the prepare, which reads them to learn how many columns it may describe.
    std::unique_ptr<XSQLDA, decltype(&std::free)> area(static_cast<XSQLDA *>(std::calloc(1, XSQLDA_LENGTH(1))),
                                                       &std::free);
    area->version = SQLDA_VERSION1;
    area->sqln = 1;
    isc_stmt_handle statement = 0;
    if (isc_dsql_allocate_statement(status, &attachment, &statement))
        return failed();
    const auto drop = qScopeGuard([&statement] {
        ISC_STATUS_ARRAY ignored = {};
        isc_dsql_free_statement(ignored, &statement, DSQL_drop);
    });
    const QByteArray sql = QStringLiteral("SELECT B FROM BLOBS WHERE ID = %1").arg(id).toUtf8();
    if (isc_dsql_prepare(status, &transaction, &statement, 0, sql.constData(), SQL_DIALECT_V6, area.get()))
        return failed();
    // Fetching a blob column delivers its eight-byte identifier, not its content. The prepare has
    // described the column in sqlvar[0]; the buffers for the value and the null indicator must be
    // attached before the fetch.
    ISC_QUAD blobId = {};
    short indicator = 0;
    area->sqlvar[0].sqldata = reinterpret_cast<char *>(&blobId);
    area->sqlvar[0].sqlind = &indicator;
    // The fetch returns 100 when there is no further row, so an ID that does not exist also takes
    // the failure path, even though that is not an engine error.
    if (isc_dsql_execute(status, &transaction, &statement, SQL_DIALECT_V6, nullptr)
        || isc_dsql_fetch(status, &statement, SQL_DIALECT_V6, area.get()))
        return failed();

    isc_blob_handle blob = 0;
    if (isc_open_blob2(status, &attachment, &transaction, &blob, &blobId, 0, nullptr))
        return failed();
    const char items[] = {isc_info_blob_num_segments, isc_info_blob_max_segment};
    char reply[64] = {};
    // The result is kept while the blob is closed with a status vector of its own. Closing with
    // the shared one would replace the error text that failed() still has to report.
    const ISC_STATUS infoFailed = isc_blob_info(status, &blob, sizeof items, items, sizeof reply, reply);
    ISC_STATUS_ARRAY ignored = {};
    isc_close_blob(ignored, &blob);
    if (infoFailed)
        return failed();
    // The reply is a series of entries: one item byte, a two-byte length with the low byte first,
    // then a value of that length. With a length of 4, one round moves p by 1 + 2 + 4 = 7 bytes.
    // An item that does not appear leaves the caller's variable as it was.
    for (const char *p = reply; *p != isc_info_end && p < reply + sizeof reply;) {
        const char item = *p++;
        const short length = short(isc_vax_integer(p, 2));
        p += 2;
        const int value = int(isc_vax_integer(p, length));
        p += length;
        if (item == isc_info_blob_num_segments)
            *count = value;
        else if (item == isc_info_blob_max_segment)
            *largest = value;
    }
    return true;
}

// Without the i / 251 term the bytes would repeat every 256 positions, and data shifted by such a
// distance would still compare equal. With it, byte 0 is 0 but byte 256 is (1792 + 1) & 0xFF = 1.
// Zero bytes occur as well, the first one at the very start, so content cut off at a zero byte is
// noticed.
QByteArray patternBytes(int size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (int i = 0; i < size; ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xFF);
    return bytes;
}

} // namespace

void tst_IBaseBlobsArrays::initTestCase()
{
    mDatabase = std::make_unique<TTestDatabase>();
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    // A bound such as [3] counts from 1 to 3, [2,3] is two rows of three, and [-1:1] has the three
    // indexes -1, 0 and 1.
    const QStringList schema = {
        "CREATE TABLE BLOBS (ID INTEGER NOT NULL PRIMARY KEY, B BLOB, T BLOB SUB_TYPE TEXT)",
        "CREATE TABLE ARR (ID INTEGER NOT NULL PRIMARY KEY, A_INT INTEGER[3], A_2D INTEGER[2,3], "
        "A_SMALL SMALLINT[3], A_BIG BIGINT[2], A_DBL DOUBLE PRECISION[2], A_FLT FLOAT[2], A_DATE DATE[2], "
        "A_TIME TIME[2], A_TS TIMESTAMP[2], A_CHAR CHAR(3)[2], A_VAR VARCHAR(5)[3], A_N41 NUMERIC(4,1)[3], "
        "A_N92 NUMERIC(9,2)[2], A_N183 NUMERIC(18,3)[2], A_LOW INTEGER[-1:1], A_HUGE INTEGER[32767,32767])",
    };
    for (const QString &sql : schema) {
        QString error;
        QVERIFY2(mDatabase->execute(sql, &error), qPrintable(sql + ": " + error));
    }
    mConnection = std::make_unique<TIBaseConnection>(*mDatabase);
    QVERIFY2(mConnection->open(), qPrintable(mConnection->db().lastError().text()));
}

void tst_IBaseBlobsArrays::cleanupTestCase()
{
    // The connection has to close its attachment before the throwaway database ends.
    mConnection.reset();
    mDatabase.reset();
}

void tst_IBaseBlobsArrays::init()
{
    // The tests reuse ID 1, which would violate the primary key if a row of the previous run
    // remained. Comparing with an empty string makes the engine's message appear in the test
    // output on failure.
    QCOMPARE(mConnection->exec("DELETE FROM BLOBS"), QString());
    QCOMPARE(mConnection->exec("DELETE FROM ARR"), QString());
}

void tst_IBaseBlobsArrays::arrayElementTypes_data()
{
    // Two expectations are needed because the paths differ: SQL element access returns a scaled or
    // trimmed value, while the driver returns the whole array in its stored form.
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariantList>("written");
    QTest::addColumn<QVariantList>("elements"); // each element as SQL reads it: COLUMN[i], trimmed
    QTest::addColumn<QVariantList>("read");     // the whole array as the driver reads it

    const QDateTime ts1(QDate(2024, 3, 5), QTime(9, 7, 2, 45));
    const QDateTime ts2(QDate(1999, 12, 31), QTime(23, 59, 59, 999));
    QTest::newRow("integer") << "A_INT" << QVariantList{1, -2, 2147483647} << QVariantList{1, -2, 2147483647}
                             << QVariantList{1, -2, 2147483647};
    QTest::newRow("smallint") << "A_SMALL" << QVariantList{-32768, 0, 32767} << QVariantList{-32768, 0, 32767}
                              << QVariantList{-32768, 0, 32767};
    QTest::newRow("bigint") << "A_BIG" << QVariantList{qlonglong(-9000000000000000000LL), qlonglong(7)}
                            << QVariantList{qlonglong(-9000000000000000000LL), qlonglong(7)}
                            << QVariantList{qlonglong(-9000000000000000000LL), qlonglong(7)};
    QTest::newRow("double") << "A_DBL" << QVariantList{3.141592653589793, -0.5}
                            << QVariantList{3.141592653589793, -0.5} << QVariantList{3.141592653589793, -0.5};
    // Both values are exact in binary, so the comparison needs no tolerance.
    QTest::newRow("float") << "A_FLT" << QVariantList{1.5, -2.25} << QVariantList{1.5, -2.25}
                           << QVariantList{1.5f, -2.25f};
    QTest::newRow("date") << "A_DATE" << QVariantList{QDate(2024, 2, 29), QDate(1700, 1, 1)}
                          << QVariantList{QDate(2024, 2, 29), QDate(1700, 1, 1)}
                          << QVariantList{QDate(2024, 2, 29), QDate(1700, 1, 1)};
    QTest::newRow("time") << "A_TIME" << QVariantList{QTime(13, 45, 30, 123), QTime(0, 0)}
                          << QVariantList{QTime(13, 45, 30, 123), QTime(0, 0)}
                          << QVariantList{QTime(13, 45, 30, 123), QTime(0, 0)};
    QTest::newRow("timestamp") << "A_TS" << QVariantList{ts1, ts2} << QVariantList{ts1, ts2}
                               << QVariantList{ts1, ts2};
    // Fixed text is padded with blanks to its length in bytes: 3 UTF-8 characters take 12.
    QTest::newRow("char") << "A_CHAR" << QVariantList{"ab", "xyz"} << QVariantList{"ab", "xyz"}
                          << QVariantList{QString("ab").leftJustified(12), QString("xyz").leftJustified(12)};
    QTest::newRow("varchar") << "A_VAR" << QVariantList{"ab", "abcde", ""} << QVariantList{"ab", "abcde", ""}
                             << QVariantList{"ab", "abcde", ""};
    // Five two-byte characters take 10 bytes, so a limit counted in bytes instead of characters
    // would refuse or cut the first element.
    QTest::newRow("varchar multibyte")
        << "A_VAR" << QVariantList{QStringLiteral("ééééé"), QStringLiteral("音楽"), QStringLiteral("♫")}
        << QVariantList{QStringLiteral("ééééé"), QStringLiteral("音楽"), QStringLiteral("♫")}
        << QVariantList{QStringLiteral("ééééé"), QStringLiteral("音楽"), QStringLiteral("♫")};
    // Scaled elements are written at their own width, rounded like scaled parameters, and
    // read back as their stored integers.
    QTest::newRow("numeric(4,1)") << "A_N41" << QVariantList{1.5, -2.25, QStringLiteral("3276.7")}
                                  << QVariantList{1.5, -2.2, 3276.7} << QVariantList{15, -22, 32767};
    // Two decimals mean a factor of 100: 1234567.89 is stored as 123456789 and -0.01 as -1.
    QTest::newRow("numeric(9,2)") << "A_N92" << QVariantList{QStringLiteral("1234567.89"), -0.01}
                                  << QVariantList{1234567.89, -0.01} << QVariantList{123456789, -1};
    // Eighteen digits are more than a double can hold, so the value is bound and compared as a
    // string. The plain 2 is stored as 2 x 1000 = 2000 and read by SQL as 2.000.
    QTest::newRow("numeric(18,3)") << "A_N183" << QVariantList{QStringLiteral("123456789012345.678"), 2}
                                   << QVariantList{QStringLiteral("123456789012345.678"), QStringLiteral("2.000")}
                                   << QVariantList{qlonglong(123456789012345678LL), qlonglong(2000)};
    QTest::newRow("lower bound -1") << "A_LOW" << QVariantList{7, 8, 9} << QVariantList{7, 8, 9}
                                    << QVariantList{7, 8, 9};
}

void tst_IBaseBlobsArrays::arrayElementTypes()
{
    QFETCH(QString, column);
    QFETCH(QVariantList, written);
    QFETCH(QVariantList, elements);
    QFETCH(QVariantList, read);

    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO ARR (ID, %1) VALUES (1, ?)").arg(column)));
    query.addBindValue(written);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));

    // Each element as the engine itself reads it from the stored array.
    const int lower = column == "A_LOW" ? -1 : 1;
    // Builds the element list for one SELECT: A_INT gives A_INT[1], A_INT[2], A_INT[3], while
    // A_LOW starts at A_LOW[-1]. CHAR elements are trimmed because the engine pads them with
    // blanks.
    QStringList parts;
    for (int i = 0; i < elements.size(); ++i)
        parts << QString(column == "A_CHAR" ? "TRIM(%1[%2])" : "%1[%2]").arg(column).arg(lower + i);
    // Set before exec(), since the policy does not affect a query that is already active. High
    // precision delivers the NUMERIC(18,3) elements as strings, matching the expected strings; the
    // other columns are compared as numbers.
    query.setNumericalPrecisionPolicy(column == "A_N183" ? QSql::HighPrecision : QSql::LowPrecisionDouble);
    QVERIFY(query.exec(QStringLiteral("SELECT %1 FROM ARR").arg(parts.join(", "))));
    QVERIFY(query.next());
    for (int i = 0; i < elements.size(); ++i)
        QCOMPARE(query.value(i), elements.at(i));

    QVERIFY(query.exec(QStringLiteral("SELECT %1 FROM ARR").arg(column)));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toList(), read);
}

void tst_IBaseBlobsArrays::arrayTwoDimensions()
{
    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare("INSERT INTO ARR (ID, A_2D) VALUES (1, ?)"));
    // The outer list is the first dimension, so 4 must land in A_2D[2,1]. Checking the corners
    // with SQL reveals swapped dimensions, which a round trip through the driver alone could hide.
    query.addBindValue(QVariantList{QVariantList{1, 2, 3}, QVariantList{4, 5, 6}});
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));

    QVERIFY(query.exec("SELECT A_2D[1,1], A_2D[1,3], A_2D[2,1], A_2D[2,3], A_2D FROM ARR"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).toInt(), 1);
    QCOMPARE(query.value(1).toInt(), 3);
    QCOMPARE(query.value(2).toInt(), 4);
    QCOMPARE(query.value(3).toInt(), 6);
    // One flat list in storage order: the first row's three elements first.
    QCOMPARE(query.value(4).toList(), (QVariantList{1, 2, 3, 4, 5, 6}));
}

// The messages are compared as whole strings, so a change of wording in the driver has to be
// repeated here. The single element given for A_HUGE would also be a flat list for two dimensions;
// expecting the size message fixes which check comes first.
void tst_IBaseBlobsArrays::arrayWriteErrors_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QVariantList>("written");
    QTest::addColumn<QString>("message");

    QTest::newRow("short inner list") << "A_2D" << QVariantList{QVariantList{1, 2, 3}, QVariantList{4, 5}}
                                      << "Array size mismatch. Fieldname: A_2D Expected size: 3. Supplied size: 2";
    QTest::newRow("list longer than the array") << "A_INT" << QVariantList{1, 2, 3, 4}
                                                << "Array size mismatch: size of A_INT is 3, size of provided list is 4";
    QTest::newRow("list shorter than the array") << "A_INT" << QVariantList{1, 2}
                                                 << "Array size mismatch. Fieldname: A_INT Expected size: 3. Supplied size: 2";
    QTest::newRow("flat list for two dimensions") << "A_2D" << QVariantList{1, 2}
                                                  << "Array dimensons mismatch. Fieldname: A_2D";
    // 70000 lies above 32767, the largest SMALLINT, and must be reported instead of being cut to
    // 16 bits.
    QTest::newRow("element out of range") << "A_SMALL" << QVariantList{1, 70000, 3}
                                          << "Array element of A_SMALL is out of range or not a number";
    // Six characters fit the element's bytes but not its length: the engine refuses the slice.
    QTest::newRow("slice refused by the engine")
        << "A_VAR" << QVariantList{"a", QStringLiteral("éééééé"), "c"} << "Could not put array data";
    // 32,767 x 32,767 elements of 4 bytes: about 4 GB, far beyond what a slice may take.
    QTest::newRow("array too large") << "A_HUGE" << QVariantList{1} << "Array A_HUGE is too large";
    // 3276.8 becomes 32768 after scaling by 10, one more than 16 bits hold; 3276.7, written
    // successfully in arrayElementTypes(), is the last value that fits.
    QTest::newRow("scaled element out of range") << "A_N41" << QVariantList{1, 3276.8, 3}
                                                 << "Array element of A_N41 is out of range or not a number";
}

void tst_IBaseBlobsArrays::arrayWriteErrors()
{
    QFETCH(QString, column);
    QFETCH(QVariantList, written);
    QFETCH(QString, message);

    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare(QStringLiteral("INSERT INTO ARR (ID, %1) VALUES (1, ?)").arg(column)));
    query.addBindValue(written);
    QVERIFY(!query.exec());
    QCOMPARE(query.lastError().driverText(), message);
    QCOMPARE(query.lastError().type(), QSqlError::StatementError);
    // A refused array must not leave a row behind, for instance one with a NULL in its place.
    QCOMPARE(mDatabase->selectValue("SELECT COUNT(*) FROM ARR").toInt(), 0);
}

void tst_IBaseBlobsArrays::blobRoundTrip_data()
{
    // The sizes surround the 16,383 bytes of a full segment. The largest, 3,145,729 bytes, makes
    // 192 full segments and a last one of 193 bytes.
    QTest::addColumn<int>("size");
    QTest::newRow("1 byte") << 1;
    QTest::newRow("one segment less a byte") << 16382;
    QTest::newRow("one full segment") << 16383;
    QTest::newRow("one segment and a byte") << 16384;
    QTest::newRow("40,000 bytes") << 40000;
    QTest::newRow("3 MB and a byte") << 3 * 1024 * 1024 + 1;
}

void tst_IBaseBlobsArrays::blobRoundTrip()
{
    QFETCH(int, size);
    const QByteArray bytes = patternBytes(size);

    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare("INSERT INTO BLOBS (ID, B) VALUES (1, ?)"));
    query.addBindValue(bytes);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    QCOMPARE(mDatabase->selectValue("SELECT OCTET_LENGTH(B) FROM BLOBS").toInt(), size);
    // The engine compares stretches of the stored blob with the bytes, across the first
    // segment boundary and at the end.
    for (int start : {0, 16379, size - 8}) {
        const int from = qMax(0, start);
        // Eight bytes from offset 16379 take four from the first segment (up to 16382) and four
        // from the second. mid() shortens the window at the end of the data and is empty beyond
        // it, so small sizes pass through the same loop: for 1 byte, size - 8 is -7 and qMax()
        // makes it 0. SUBSTRING counts from 1, hence from + 1.
        const QByteArray window = bytes.mid(from, 8);
        const QString sql = QStringLiteral("SELECT CASE WHEN SUBSTRING(B FROM %1 FOR %2) = x'%3' THEN 1 ELSE 0 END "
                                           "FROM BLOBS")
                                .arg(from + 1)
                                .arg(window.size())
                                .arg(QString::fromLatin1(window.toHex()));
        QCOMPARE(mDatabase->selectValue(sql).toInt(), 1);
    }

    QVERIFY(query.exec("SELECT B FROM BLOBS"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).typeId(), int(QMetaType::QByteArray));
    QCOMPARE(query.value(0).toByteArray(), bytes);
}

void tst_IBaseBlobsArrays::blobSegments_data()
{
    QTest::addColumn<int>("size");
    QTest::addColumn<int>("segments");
    QTest::addColumn<int>("largest");
    QTest::newRow("16,383 bytes") << 16383 << 1 << 16383;
    QTest::newRow("16,384 bytes") << 16384 << 2 << 16383;
    // 40,000 = 2 x 16,383 + 7,234, which makes three segments.
    QTest::newRow("40,000 bytes") << 40000 << 3 << 16383;
    QTest::newRow("100 bytes") << 100 << 1 << 100;
}

void tst_IBaseBlobsArrays::blobSegments()
{
    QFETCH(int, size);
    QFETCH(int, segments);
    QFETCH(int, largest);

    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare("INSERT INTO BLOBS (ID, B) VALUES (1, ?)"));
    query.addBindValue(patternBytes(size));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));

    // No real blob gives -1, so a count missing from the engine's reply fails the comparison.
    int count = -1;
    int maximum = -1;
    QString error;
    // The driver's handle is passed on as the plain number the client library uses for an
    // attachment. toUInt() gives 0 if it cannot convert the handle, and starting a transaction on
    // that fails with an error text.
    QVERIFY2(readBlobSegments(mConnection->db().driver()->handle().toUInt(), 1, &count, &maximum, &error),
             qPrintable(error));
    QCOMPARE(count, segments);
    QCOMPARE(maximum, largest);
}

void tst_IBaseBlobsArrays::emptyAndNullBlob()
{
    QSqlQuery query(mConnection->db());
    QVERIFY(query.prepare("INSERT INTO BLOBS (ID, B) VALUES (?, ?)"));
    query.addBindValue(1);
    // An empty but non-null QByteArray must be stored as a blob of length 0, whereas the
    // default-constructed one below must become NULL. Both are empty, so only isNull() tells them
    // apart.
    query.addBindValue(QByteArray(""));
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    // Binding by position replaces the values of the first run and reuses the prepared statement.
    query.bindValue(0, 2);
    query.bindValue(1, QByteArray());
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));

    QCOMPARE(mDatabase->selectValue("SELECT COUNT(*) FROM BLOBS WHERE B IS NOT NULL AND OCTET_LENGTH(B) = 0").toInt(),
             1);
    QCOMPARE(mDatabase->selectValue("SELECT ID FROM BLOBS WHERE B IS NULL").toInt(), 2);

    QVERIFY(query.exec("SELECT B FROM BLOBS ORDER BY ID"));
    QVERIFY(query.next());
    // The difference has to survive reading too, as toByteArray() is empty for both rows.
    QVERIFY(!query.isNull(0));
    QVERIFY(query.value(0).toByteArray().isEmpty());
    QVERIFY(query.next());
    QVERIFY(query.isNull(0));
    // A NULL still carries the column's type, so code that looks at typeId() treats both rows
    // alike.
    QCOMPARE(query.value(0).typeId(), int(QMetaType::QByteArray));
}

void tst_IBaseBlobsArrays::textBlobReadsAsBytes()
{
    // The text goes in as an SQL literal, so this test covers reading without the driver's blob
    // writing. Its 7 characters are 11 bytes in UTF-8, and the column must deliver exactly those
    // bytes, not a QString.
    QCOMPARE(mConnection->exec(QStringLiteral("INSERT INTO BLOBS (ID, T) VALUES (1, 'Grüße ♫')")), QString());
    QSqlQuery query(mConnection->db());
    QVERIFY(query.exec("SELECT T FROM BLOBS"));
    QVERIFY(query.next());
    QCOMPARE(query.value(0).typeId(), int(QMetaType::QByteArray));
    QCOMPARE(query.value(0).toByteArray(), QStringLiteral("Grüße ♫").toUtf8());
}

// Runs the tests with a QCoreApplication and no GUI. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_IBaseBlobsArrays)
#include "tst_ibase_blobs_arrays.moc"
