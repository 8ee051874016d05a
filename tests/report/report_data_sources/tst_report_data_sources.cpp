#include "../../database/sql_test_connection.h"
#include "../report_test_fixture.h"
#include "report/report_model_data_source.h"
#include "report/report_sql_data_source.h"

#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

namespace {

TReportDataSourceSettings sqlSettings(const QString &connection, const QString &query)
{
    TReportDataSourceSettings settings;
    settings.id = "scores";
    settings.type = "sql";
    settings.connectionId = connection;
    settings.queryText = query;
    return settings;
}

} // namespace

class TstReportDataSources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void modelSourceWalksRowsInOrder();
    void sqlSourceReadsAnOpenConnection();
    void sqlSourceRefusesConnectionsItCannotUse_data();
    void sqlSourceRefusesConnectionsItCannotUse();
    void sqlSourceReportsQueryErrors();

private:
    std::unique_ptr<TTestDatabase> mDatabase;
};

void TstReportDataSources::initTestCase()
{
    mDatabase = std::make_unique<TTestDatabase>();
    QVERIFY2(mDatabase->isValid(), qPrintable(mDatabase->errorText()));
    QVERIFY(mDatabase->execute("create table G_SCORE (NUM integer not null primary key, NAME varchar(40), "
                               "SCORE double precision, TAKEN date)"));
    QVERIFY(mDatabase->execute("insert into G_SCORE values (2, 'Ben', 6.5, '2026-03-09')"));
    QVERIFY(mDatabase->execute("insert into G_SCORE values (1, 'Anna', 8.25, '2026-03-02')"));
    QString error;
    const QSqlDatabase connection = openTestConnection(*mDatabase, "report_sources", &error);
    QVERIFY2(connection.isOpen(), qPrintable(error));
}

void TstReportDataSources::cleanupTestCase()
{
    closeTestConnection("report_sources");
    mDatabase.reset();
}

void TstReportDataSources::modelSourceWalksRowsInOrder()
{
    std::unique_ptr<QStandardItemModel> model(TReportTestFixture::scoreModel());
    TReportModelDataSource source(model.get());
    QCOMPARE(source.columnCount(), -1); // not open yet
    QVERIFY(source.open());
    QCOMPARE(source.columnCount(), 6);
    QCOMPARE(source.columnName(3), QStringLiteral("SCORE"));
    QCOMPARE(source.columnName(6), QString());
    QCOMPARE(source.columnIndexByName("TAKEN"), 4);
    QVERIFY(!source.hasColumn("NOPE"));
    bool ok = true;
    source.value(0, &ok);
    QVERIFY(!ok); // before the first row
    QStringList tests;
    while (source.next()) {
        tests.append(source.value(2).toString());
        QVERIFY(source.value("SCORE", &ok).isValid() && ok);
    }
    QCOMPARE(tests.size(), TReportTestFixture::scoreRows().size());
    QCOMPARE(tests.first(), QStringLiteral("Intervals"));
    QCOMPARE(tests.last(), QStringLiteral("Chords \"maj7\""));
    QVERIFY(!source.next());

    TReportModelDataSource without;
    without.setId("rows");
    QVERIFY(!without.open());
    QVERIFY(without.errorText().contains("rows"));
}

void TstReportDataSources::sqlSourceReadsAnOpenConnection()
{
    TReportSqlDataSource source;
    source.setSettings(sqlSettings("report_sources", "select NUM, NAME, SCORE, TAKEN from G_SCORE order by NUM"));
    QCOMPARE(source.columnCount(), -1);
    QVERIFY2(source.open(), qPrintable(source.errorText()));
    QCOMPARE(source.columnCount(), 4);
    QCOMPARE(source.columnName(1), QStringLiteral("NAME"));
    QCOMPARE(source.columnIndexByName("TAKEN"), 3);
    QVERIFY(source.query() != nullptr);
    QCOMPARE(source.queryRecord().count(), 4);
    QVERIFY(source.next());
    QCOMPARE(source.value(1).toString(), QStringLiteral("Anna"));
    QCOMPARE(source.value("TAKEN").toDate(), QDate(2026, 3, 2));
    QVERIFY(source.next());
    QCOMPARE(source.value("SCORE").toDouble(), 6.5);
    QVERIFY(!source.next());
    QVERIFY(source.errorText().isEmpty());
}

void TstReportDataSources::sqlSourceRefusesConnectionsItCannotUse_data()
{
    QTest::addColumn<QString>("connection");
    QTest::addColumn<QString>("error");

    QTest::newRow("unknown") << "elsewhere" << "unknown database connection \"elsewhere\"";
    QTest::newRow("none") << "" << "unknown database connection \"\"";
    QTest::newRow("closed") << "report_closed" << "is not open";
}

void TstReportDataSources::sqlSourceRefusesConnectionsItCannotUse()
{
    QFETCH(QString, connection);
    QFETCH(QString, error);

    QSqlDatabase::addDatabase(firebirdDriverName(), "report_closed");
    TReportSqlDataSource source;
    source.setSettings(sqlSettings(connection, "select NUM from G_SCORE"));
    QVERIFY(!source.open());
    QVERIFY2(source.errorText().contains(error), qPrintable(source.errorText()));
    QCOMPARE(source.columnCount(), -1);
    QVERIFY(!source.next());
    QSqlDatabase::removeDatabase("report_closed");
}

void TstReportDataSources::sqlSourceReportsQueryErrors()
{
    TReportSqlDataSource source;
    source.setSettings(sqlSettings("report_sources", "select NOPE from G_SCORE"));
    QVERIFY(!source.open());
    QVERIFY2(source.errorText().contains("NOPE"), qPrintable(source.errorText()));
    // The caller may still read the failed query.
    QVERIFY(source.query() != nullptr);
    QCOMPARE(source.columnCount(), -1);
}

QTEST_GUILESS_MAIN(TstReportDataSources)
#include "tst_report_data_sources.moc"
