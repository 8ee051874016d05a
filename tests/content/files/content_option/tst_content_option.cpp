/*
 * Checks that reading a TContentOptionList from a database sorts it by number, replaces its
 * earlier content and leaves it empty when the query fails. Each case opens a database through the
 * shared TPackagedTestDatabase member, adding its own SQL statements where it needs rows or a
 * missing table.
 */
#include "content/files/content_option.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

class TstContentOption : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsInNumberOrder();
    void failedReadLeavesEmptyList();

private:
    TPackagedTestDatabase mDatabases;
};

void TstContentOption::readsInNumberOrder()
{
    TContentOptionList list;
    TTaskResult result;
    QVERIFY2(list.readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    QVERIFY(list.isEmpty());
    QVERIFY(list.descriptions().isEmpty());

    // The rows go in as 7, then 3, so the expected order cannot come from the order of insertion.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO G_CONTENT_OPTION VALUES (7, '2026-03-01 10:00:00', 'Jazz pack')"),
         QStringLiteral("INSERT INTO G_CONTENT_OPTION VALUES (3, '2025-01-01 08:30:00', 'Choir pack')")});
    QVERIFY(list.readDB(result, database));
    QVERIFY(list.readDB(result, database)); // replaces, does not add
    QCOMPARE(list.descriptions(), (QStringList{QStringLiteral("Choir pack"), QStringLiteral("Jazz pack")}));
    QCOMPARE(list.first()->number, 3);
    QCOMPARE(list.first()->added, QDateTime(QDate(2025, 1, 1), QTime(8, 30)));
}

void TstContentOption::failedReadLeavesEmptyList()
{
    TContentOptionList list;
    // The entry put in beforehand shows that a failed read clears the list, not just that it adds
    // nothing.
    list.append(QSharedPointer<TContentOption>::create());
    TTaskResult result;
    QVERIFY(!list.readDB(result, mDatabases.open({QStringLiteral("DROP TABLE G_CONTENT_OPTION")})));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);
    QVERIFY(result.message().startsWith(QStringLiteral("Executing query: ")));
    QVERIFY(list.isEmpty());
}

QTEST_GUILESS_MAIN(TstContentOption)
#include "tst_content_option.moc"
