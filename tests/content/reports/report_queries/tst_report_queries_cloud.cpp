/*
 * Runs the shared report query cases against one served database, then checks that some statements
 * are refused. Setup creates the database, starts the process that serves it and opens the
 * teacher's session; the data-driven tests reuse that session, while the home page test opens its
 * own. Nothing here works before setup has finished, and Qt Test skips the test functions when
 * setup fails.
 */
#include "cloud_peer_fixture.h"
#include "content/topics/syllabus_list.h"
#include "report_query_cases.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

// Both accounts are created with this password and connection() signs in with it, so a login name
// is enough to choose a session.
const QString Password = QStringLiteral("secret password");

} // namespace

// The report statements through the cloud stand-in over HTTPS, the program's main
// connection, signed in as a teacher; a student's session runs the home page's lists.
class TstReportQueriesCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void statementsRun_data();
    void statementsRun();
    void studentHomePageLists();
    void refused_data();
    void refused();

private:
    // Needs mStandIn to be set, as it reads the entry point from it. The connection is returned
    // even when opening failed, so callers must check isOpen().
    QSqlDatabase connection(const QString &name, const QString &login);

    // Holds the database file and is deleted with its contents on destruction. Members are
    // destroyed in reverse order, so being declared first makes it outlive the process and the
    // connection.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QSqlDatabase mTeacher;
    TReportParams mParams{QSharedPointer<TSyllabusList>(), QStringLiteral("US"), 760};
};

void TstReportQueriesCloud::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QStringList fixture = TReportFixture::statements(&error);
    QVERIFY2(!fixture.isEmpty(), qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    const QList<TCloudPeerProcess::Account> accounts{{QStringLiteral("teacher"), Password, 3},
                                                     {QStringLiteral("sam"), Password, 0}};
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, accounts,
                                                fixture + QStringList{TReportQueryCases::definitionsStatement()},
                                                &error),
             qPrintable(error));
    // The database must be fully prepared by now, and the process must be running before
    // connection() asks for its entry point.
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    mTeacher = connection(QStringLiteral("reports-teacher"), QStringLiteral("teacher"));
    QVERIFY(mTeacher.isOpen());
    TTaskResult result;
    QVERIFY2(TReportData::readDB(result, mTeacher), qPrintable(result.fullMessage()));
}

void TstReportQueriesCloud::cleanupTestCase()
{
    // The session is closed while its server still runs. Resetting an empty pointer does nothing,
    // so this also works if setup stopped early.
    mTeacher.close();
    mStandIn.reset();
}

QSqlDatabase TstReportQueriesCloud::connection(const QString &name, const QString &login)
{
    QSqlDatabase database = TDatabase::addCloudConnection(name, QStringLiteral("DEMO"), login, Password, 2, true,
                                                          mStandIn->entryPoint().toString(), true);
    // The callers only see that the connection is not open; this warning is where the reason is
    // reported.
    if (!database.open())
        qWarning() << database.lastError().text();
    return database;
}

void TstReportQueriesCloud::statementsRun_data()
{
    QTest::addColumn<int>("index");
    const QList<TReportQueryCases::Case> cases = TReportQueryCases::cases();
    // A row carries the position, not the case, because a column type must be known to Qt's
    // meta-type system. The test calls cases() again, so the list must keep its order: row 2 runs
    // cases().at(2).
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void TstReportQueriesCloud::statementsRun()
{
    QFETCH(int, index);
    const TReportQueryCases::Case c = TReportQueryCases::cases().at(index);
    QStringList missing;
    QString error;
    const int rows = TReportQueryCases::run(mParams, c, mTeacher, missing, &error);
    // A negative count means the run failed, and checking it first reports the error text instead
    // of a count mismatch. Zero passes here and is right for a case whose rows is 0.
    QVERIFY2(rows >= 0, qPrintable(error));
    QVERIFY2(missing.isEmpty(), qPrintable(missing.join(QStringLiteral(", "))));
    QCOMPARE(rows, c.rows);
}

// The student home page reads its own latest activities, practice by topic and detailed
// practice through the same procedures.
void TstReportQueriesCloud::studentHomePageLists()
{
    QSqlDatabase student = connection(QStringLiteral("reports-student"), QStringLiteral("sam"));
    QVERIFY(student.isOpen());
    for (const int type : {int(Reports::OverallSummaryScreen), int(Reports::PractiseByTopic),
                           int(Reports::PractiseDetailed), int(Reports::TestDetailed)}) {
        // The closing 0 is not compared in this test: the check below wants at least one row, so
        // an empty list fails too.
        const TReportQueryCases::Case c{"home page", type, [](TReportParams &p) { p.userNum = TReportFixture::UserAnn; },
                                        {}, 0};
        QStringList missing;
        QString error;
        QVERIFY2(TReportQueryCases::run(mParams, c, student, missing, &error) > 0, qPrintable(error));
    }
    student.close();
}

void TstReportQueriesCloud::refused_data()
{
    QTest::addColumn<QString>("statement");
    QTest::newRow("a helper") << QStringLiteral("SELECT * FROM REP_USERS(0, 0, 0, '', '')");
    QTest::newRow("a report procedure called") << QStringLiteral(
        "EXECUTE PROCEDURE RES_TEST_STATUS(0, 0, 0, NULL, NULL, 0, '', '', '')");
    // The user list's mask lets no stored password through beside it.
    QTest::newRow("stored passwords beside the mask")
        << QStringLiteral("SELECT trim('*****') as PASS_WORD, u.* FROM G_USER u");
    // The stored column appears in the result only as P, so its result name does not give it away.
    QTest::newRow("a stored password under another name")
        << QStringLiteral("SELECT trim('*****') as PASS_WORD, u.PASS_WORD as P FROM G_USER u");
}

// Report procedures are selected from; their helpers, calls of them and stored passwords
// are refused.
void TstReportQueriesCloud::refused()
{
    QFETCH(QString, statement);
    QSqlQuery query(mTeacher);
    QVERIFY(!query.exec(statement));
    QVERIFY(query.lastError().isValid());
    // The same procedure with the same arguments as the refused call is accepted when selected
    // from, so the form makes the difference. It also shows that the session still works after a
    // refusal.
    QVERIFY(query.exec(QStringLiteral("SELECT COUNT(*) FROM RES_TEST_STATUS(0, 0, 0, NULL, NULL, 0, '', '', '')")));
}

// Runs with a QCoreApplication, so no display is needed. The moc output is included below because
// the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstReportQueriesCloud)
#include "tst_report_queries_cloud.moc"
