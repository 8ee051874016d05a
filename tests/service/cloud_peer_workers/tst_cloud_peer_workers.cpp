// Requests answered by the stand-in's workers at once: a slow statement holds only the
// worker it runs on, and one over the time limit is cancelled and its transaction rolled
// back; a select whose answer would be over the size limit is refused. Driven over HTTPS with protocol documents, so that a request can be left pending
// while others are sent.

#include "cloud_peer_fixture.h"
#include "cloud_peer_raw_client.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
    {QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0},
};

const QStringList Fixture = {
    QStringLiteral("CREATE TABLE Z_MARK (N BIGINT NOT NULL)"),
};

constexpr int AnswerLimit = 20000;

// Runs for hours: the system table holds thousands of rows.
const QString SlowCount = QStringLiteral("SELECT COUNT(*) AS SLOW_MARK FROM RDB$RELATION_FIELDS A "
                                         "CROSS JOIN RDB$RELATION_FIELDS B CROSS JOIN RDB$RELATION_FIELDS C");

// Whether the whole request of a reply is sent, told from the moment it is posted: the
// service has it then, and a free worker takes it at once.
class TSent
{
public:
    explicit TSent(QNetworkReply *reply)
    {
        QObject::connect(reply, &QNetworkReply::uploadProgress, reply, [sent = mSent](qint64 done, qint64 total) {
            *sent = *sent || (total > 0 && done == total);
        });
    }
    bool wait() const
    {
        return QTest::qWaitFor([this] { return *mSent; }, TCloudPeerRawClient::AnswerWaitMs);
    }

private:
    std::shared_ptr<bool> mSent = std::make_shared<bool>(false);
};
} // namespace

class tst_CloudPeerWorkers : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void slowStatementHoldsOnlyItsWorker();
    void statementOverTheLimitIsCancelled_data();
    void statementOverTheLimitIsCancelled();
    void selectOverTheSizeLimitIsRefused_data();
    void selectOverTheSizeLimitIsRefused();
    void sessionEndedOnOneWorkerIsEndedOnAll();
    void oneUsersQueriesLeaveWorkersToOthers();

private:

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    QSslConfiguration mTls = QSslConfiguration::defaultConfiguration();
    // A service of four workers that cancels a statement after a second and sends no more
    // than AnswerLimit bytes of rows.
    std::unique_ptr<TCloudPeerProcess> mLimited;
};

void tst_CloudPeerWorkers::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(mAuthority.create(mFolder.path(), QStringLiteral("workers"), &error), qPrintable(error));
    mTls.addCaCertificates(mAuthority.caCertificateFile());
    mLimited = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("limited.fdb")), Accounts, Fixture,
                                                  mAuthority, &error,
                                                  {QStringLiteral("--workers"), QStringLiteral("4"),
                                                   QStringLiteral("--statement-time-limit"), QStringLiteral("1"),
                                                   QStringLiteral("--select-answer-limit"),
                                                   QString::number(AnswerLimit)});
    QVERIFY2(mLimited, qPrintable(error));
}

void tst_CloudPeerWorkers::cleanupTestCase()
{
    mLimited.reset();
}

// While one client's statement runs, another client's statement is answered.
void tst_CloudPeerWorkers::slowStatementHoldsOnlyItsWorker()
{
    // A service of four workers and the default limits, of this test alone: the slow
    // statement runs on until its service stops, at the end of the test.
    QString error;
    const std::unique_ptr<TCloudPeerProcess> workers = TCloudPeerFixture::prepareAndServe(
        mFolder.filePath(QStringLiteral("workers.fdb")), Accounts, Fixture, mAuthority, &error,
        {QStringLiteral("--workers"), QStringLiteral("4")});
    QVERIFY2(workers, qPrintable(error));
    TCloudPeerRawClient slow(*workers, mTls);
    TCloudPeerRawClient other(*workers, mTls);
    QVERIFY2(slow.signIn(Accounts.constFirst(), &error), qPrintable(error));
    QVERIFY2(other.signIn(Accounts.constFirst(), &error), qPrintable(error));
    const std::unique_ptr<QNetworkReply> pending(slow.postStatement(SlowCount));
    QVERIFY(TSent(pending.get()).wait());
    QVERIFY(!pending->isFinished());
    QCOMPARE(other.firstValue(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), &error), QStringLiteral("1"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    pending->abort();
}

void tst_CloudPeerWorkers::statementOverTheLimitIsCancelled_data()
{
    QTest::addColumn<bool>("inTransaction");
    QTest::newRow("select") << false;
    QTest::newRow("transaction document") << true;
}

// The slow statement is answered with an error element that says so, what its transaction
// wrote before is rolled back, and the session's next statement runs.
void tst_CloudPeerWorkers::statementOverTheLimitIsCancelled()
{
    QFETCH(bool, inTransaction);
    TCloudPeerRawClient client(*mLimited, mTls);
    QString error;
    QVERIFY2(client.signIn(Accounts.constFirst(), &error), qPrintable(error));
    const QString before = client.firstValue(QStringLiteral("SELECT COUNT(*) FROM Z_MARK"), &error);
    QVERIFY2(error.isEmpty(), qPrintable(error));
    QNetworkReply *reply =
        inTransaction ? client.postTransaction({QStringLiteral("INSERT INTO Z_MARK (N) VALUES (1)"),
                                                QStringLiteral("INSERT INTO Z_MARK (N) ") + SlowCount})
                      : client.postStatement(SlowCount);
    QDomDocument answer;
    QVERIFY(!TCloudPeerRawClient::answerOf(reply, inTransaction ? QStringLiteral("transaction") : QStringLiteral("sql"), answer,
                               &error));
    QVERIFY2(error.contains(QLatin1String("cancelled")), qPrintable(error));
    error.clear();
    QCOMPARE(client.firstValue(QStringLiteral("SELECT COUNT(*) FROM Z_MARK"), &error), before);
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void tst_CloudPeerWorkers::selectOverTheSizeLimitIsRefused_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("refused");
    // Some thousand rows of field names, and one.
    QTest::newRow("over the limit") << QStringLiteral("SELECT RDB$FIELD_NAME FROM RDB$RELATION_FIELDS") << true;
    QTest::newRow("within the limit")
        << QStringLiteral("SELECT FIRST 1 RDB$FIELD_NAME FROM RDB$RELATION_FIELDS") << false;
}

// The select is answered with an error that says why, not with its rows cut short; the
// session goes on.
void tst_CloudPeerWorkers::selectOverTheSizeLimitIsRefused()
{
    QFETCH(QString, statement);
    QFETCH(bool, refused);
    TCloudPeerRawClient client(*mLimited, mTls);
    QString error;
    QVERIFY2(client.signIn(Accounts.constFirst(), &error), qPrintable(error));
    const QString value = client.firstValue(statement, &error);
    QCOMPARE(value.isEmpty(), refused);
    QCOMPARE(error.contains(QString::number(AnswerLimit)), refused);
    error.clear();
    QCOMPARE(client.firstValue(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), &error), QStringLiteral("1"));
}

// A new password ends the user's other sessions on every worker, also on those that held
// the session in memory: four statements sent at once, each of which runs until the time
// limit cancels it, take a worker each, so that every worker has used the session before
// the password changes, and again after.
void tst_CloudPeerWorkers::sessionEndedOnOneWorkerIsEndedOnAll()
{
    constexpr int Workers = 4;
    TCloudPeerRawClient old(*mLimited, mTls);
    TCloudPeerRawClient changing(*mLimited, mTls);
    QString error;
    QVERIFY2(old.signIn(Accounts.constFirst(), &error), qPrintable(error));
    QVERIFY2(changing.signIn(Accounts.constFirst(), &error), qPrintable(error));
    const auto sendAtOnce = [&] {
        std::vector<QNetworkReply *> replies;
        for (int index = 0; index < Workers; ++index)
            replies.push_back(old.postStatement(SlowCount));
        QStringList errors;
        for (QNetworkReply *reply : replies) {
            QDomDocument answer;
            QString reason;
            TCloudPeerRawClient::answerOf(reply, QStringLiteral("sql"), answer, &reason);
            errors << reason;
        }
        return errors;
    };
    for (const QString &reason : sendAtOnce())
        QVERIFY2(reason.contains(QLatin1String("cancelled")), qPrintable(reason));

    const QString changed = QStringLiteral("Chang3d pass");
    QDomDocument answer;
    QVERIFY2(TCloudPeerRawClient::answerOf(changing.postOwnPasswordChange(Accounts.constFirst().password, changed),
                                           QStringLiteral("changepassword"), answer, &error),
             qPrintable(error));
    for (const QString &reason : sendAtOnce())
        QVERIFY2(reason.contains(QLatin1String("session has ended")), qPrintable(reason));
    // The session that changed the password goes on, and puts it back for the other tests.
    QVERIFY2(TCloudPeerRawClient::answerOf(changing.postOwnPasswordChange(changed, Accounts.constFirst().password),
                                           QStringLiteral("changepassword"), answer, &error),
             qPrintable(error));
}

// 40 long queries of one student over eight sessions hold no more than the student's share
// of four workers: another user's query is answered while every one of them still runs or
// waits (each runs until the limit of 20 s cancels it).
void tst_CloudPeerWorkers::oneUsersQueriesLeaveWorkersToOthers()
{
    QString error;
    const std::unique_ptr<TCloudPeerProcess> workers = TCloudPeerFixture::prepareAndServe(
        mFolder.filePath(QStringLiteral("shares.fdb")), Accounts, Fixture, mAuthority, &error,
        {QStringLiteral("--workers"), QStringLiteral("4"), QStringLiteral("--statement-time-limit"),
         QStringLiteral("20")});
    QVERIFY2(workers, qPrintable(error));
    constexpr int Sessions = 8;
    constexpr int QueriesEach = 5;
    std::vector<std::unique_ptr<TCloudPeerRawClient>> student;
    std::vector<std::unique_ptr<QNetworkReply>> pending;
    for (int session = 0; session < Sessions; ++session) {
        student.push_back(std::make_unique<TCloudPeerRawClient>(*workers, mTls));
        QVERIFY2(student.back()->signIn(Accounts.at(1), &error), qPrintable(error));
    }
    TCloudPeerRawClient other(*workers, mTls);
    QVERIFY2(other.signIn(Accounts.constFirst(), &error), qPrintable(error));
    std::vector<TSent> sent;
    for (const std::unique_ptr<TCloudPeerRawClient> &client : student) {
        for (int query = 0; query < QueriesEach; ++query) {
            pending.emplace_back(client->postStatement(SlowCount));
            sent.emplace_back(pending.back().get());
        }
    }
    for (const TSent &request : sent)
        QVERIFY(request.wait());
    QCOMPARE(other.firstValue(QStringLiteral("SELECT 1 FROM RDB$DATABASE"), &error), QStringLiteral("1"));
    QVERIFY2(error.isEmpty(), qPrintable(error));
    const auto finished = std::count_if(pending.cbegin(), pending.cend(),
                                        [](const std::unique_ptr<QNetworkReply> &reply) { return reply->isFinished(); });
    QCOMPARE(finished, 0);
    for (const std::unique_ptr<QNetworkReply> &reply : pending)
        reply->abort();
}

QTEST_GUILESS_MAIN(tst_CloudPeerWorkers)
#include "tst_cloud_peer_workers.moc"
