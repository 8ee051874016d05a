// A select whose rows are too many to hold in memory is sent as its rows are read: the
// program's own connection reads the same rows as from an answer held whole, and one past
// the size limit stops with the reason after the rows sent so far, while the session goes on.

#include "cloud_peer_fixture.h"
#include "cloud_peer_raw_client.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
};

constexpr int Rows = 3000;
// The answer to all rows is about 600 kB: the first thousand rows fit under the limit.
constexpr int AnswerLimit = 400000;
constexpr int StreamFrom = 4096;

// Texts with the characters that the markup escapes.
QString rowText(int number)
{
    return QStringLiteral("<&\"row %1 ").arg(number) + QString(120, QLatin1Char('x'));
}

const QStringList Fixture = {
    QStringLiteral("CREATE TABLE Z_ROW (N INTEGER NOT NULL PRIMARY KEY, T VARCHAR(200))"),
    QStringLiteral("EXECUTE BLOCK AS DECLARE I INTEGER = 0; BEGIN WHILE (I < %1) DO BEGIN "
                   "INSERT INTO Z_ROW (N, T) VALUES (:I, '<&\"row ' || :I || ' ' || RPAD('', 120, 'x')); "
                   "I = I + 1; END END")
        .arg(Rows),
};

QString selectBelow(int count)
{
    return QStringLiteral("SELECT N, T FROM Z_ROW WHERE N < %1 ORDER BY N").arg(count);
}

} // namespace

class tst_CloudPeerStreamedSelect : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void largeAnswerIsReadAsItIsSent_data();
    void largeAnswerIsReadAsItIsSent();
    void answerPastTheLimitStopsWithTheReason();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    QSslConfiguration mTls = QSslConfiguration::defaultConfiguration();
    // A service that sends answers over a few kilobytes as they are read, and one that
    // holds every answer whole (the default size from which it streams is larger than
    // the rows asked for here).
    std::unique_ptr<TCloudPeerProcess> mStreamed;
    std::unique_ptr<TCloudPeerProcess> mHeld;
};

void tst_CloudPeerStreamedSelect::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("streamed"), mTransport, &error),
             qPrintable(error));
    mTls.addCaCertificates(mAuthority.caCertificateFile());
    mStreamed = TCloudPeerFixture::prepareAndServe(
        mFolder.filePath(QStringLiteral("streamed.fdb")), Accounts, Fixture, mAuthority, &error,
        {QStringLiteral("--select-stream-from"), QString::number(StreamFrom), QStringLiteral("--select-answer-limit"),
         QString::number(AnswerLimit)});
    QVERIFY2(mStreamed, qPrintable(error));
    mHeld = TCloudPeerFixture::prepareAndServe(mFolder.filePath(QStringLiteral("held.fdb")), Accounts, Fixture,
                                               mAuthority, &error);
    QVERIFY2(mHeld, qPrintable(error));
}

void tst_CloudPeerStreamedSelect::cleanupTestCase()
{
    mStreamed.reset();
    mHeld.reset();
}

void tst_CloudPeerStreamedSelect::largeAnswerIsReadAsItIsSent_data()
{
    QTest::addColumn<bool>("streamed");
    QTest::newRow("sent as it is read") << true;
    QTest::newRow("held whole") << false;
}

// The answer goes in pieces (chunked) only from the streaming service; the program's
// connection reads every row, in order and unchanged, either way.
void tst_CloudPeerStreamedSelect::largeAnswerIsReadAsItIsSent()
{
    QFETCH(bool, streamed);
    const TCloudPeerProcess &peer = streamed ? *mStreamed : *mHeld;
    const int count = 1000;

    TCloudPeerRawClient raw(peer, mTls);
    QString error;
    QVERIFY2(raw.signIn(Accounts.constFirst(), &error), qPrintable(error));
    const std::unique_ptr<QNetworkReply> reply(raw.postStatement(selectBelow(count)));
    QVERIFY(reply->isFinished() || QSignalSpy(reply.get(), &QNetworkReply::finished).wait(TCloudPeerRawClient::AnswerWaitMs));
    QCOMPARE(reply->rawHeader("Transfer-Encoding").toLower() == "chunked", streamed);
    QVERIFY(!reply->readAll().contains("<error"));

    const QString name = QStringLiteral("streamed-select-%1").arg(streamed);
    {
        QSqlDatabase database = TCloudPeerFixture::openConnection(name, peer, Accounts.constFirst(), &error);
        QVERIFY2(database.isOpen(), qPrintable(error));
        QSqlQuery query(database);
        QVERIFY2(query.exec(selectBelow(count)), qPrintable(query.lastError().text()));
        int read = 0;
        while (query.next()) {
            QCOMPARE(query.value(0).toInt(), read);
            QCOMPARE(query.value(1).toString(), rowText(read));
            ++read;
        }
        QCOMPARE(read, count);
        QVERIFY2(!query.lastError().isValid(), qPrintable(query.lastError().text()));
    }
    QSqlDatabase::removeDatabase(name);
}

// All rows are past the limit: the answer has begun (its first rows are sent) when the
// limit is reached, so it ends with an error element that the program's connection
// reports; the session's next select is answered.
void tst_CloudPeerStreamedSelect::answerPastTheLimitStopsWithTheReason()
{
    TCloudPeerRawClient raw(*mStreamed, mTls);
    QString error;
    QVERIFY2(raw.signIn(Accounts.constFirst(), &error), qPrintable(error));
    const std::unique_ptr<QNetworkReply> reply(raw.postStatement(selectBelow(Rows)));
    QVERIFY(reply->isFinished() || QSignalSpy(reply.get(), &QNetworkReply::finished).wait(TCloudPeerRawClient::AnswerWaitMs));
    const QByteArray body = reply->readAll();
    QVERIFY(body.indexOf("<record>") >= 0);
    QVERIFY(body.indexOf("<record>") < body.indexOf("<error"));

    const QString name = QStringLiteral("streamed-select-limit");
    {
        QSqlDatabase database = TCloudPeerFixture::openConnection(name, *mStreamed, Accounts.constFirst(), &error);
        QVERIFY2(database.isOpen(), qPrintable(error));
        QSqlQuery query(database);
        const bool ran = query.exec(selectBelow(Rows));
        if (ran) {
            while (query.next()) {
            }
        }
        QVERIFY(query.lastError().isValid());
        QVERIFY2(query.lastError().text().contains(QString::number(AnswerLimit)), qPrintable(query.lastError().text()));
        QSqlQuery next(database);
        QVERIFY2(next.exec(QStringLiteral("SELECT COUNT(*) FROM Z_ROW")), qPrintable(next.lastError().text()));
        QVERIFY(next.next());
        QCOMPARE(next.value(0).toInt(), Rows);
    }
    QSqlDatabase::removeDatabase(name);
}

QTEST_GUILESS_MAIN(tst_CloudPeerStreamedSelect)
#include "tst_cloud_peer_streamed_select.moc"
