/*
 * Runs the cloud SQL driver against live local service processes and checks what it returns, sends
 * and reports. The set-up makes one school database and copies it for a direct Firebird connection
 * and for two long-lived peers, so that one statement can run both ways and its rows be compared.
 * Tests that need a special service, or that break it, start a peer of their own. Driver settings
 * are process-wide: a test replaces them before it opens a connection, and cleanup puts the base
 * settings back. Connections are registered by name, used inside a block and removed after it.
 */
#include "cloud_peer_process.h"
#include "peer_certificate_authority.h"

#include "../cloud_interaction_recorders.h"

#include "core/task_result.h"
#include "database/database/database.h"
#include "database/http_ibase/cloud_transport_settings.h"
#include "database/http_ibase/cloud_trust.h"
#include "database/http_ibase/http_ibase_driver.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"

#include <QtCore/QFile>
#include <QtCore/QJsonObject>
#include <QtCore/QTemporaryDir>
#include <QtCore/QTimer>
#include <QtNetwork/QTcpServer>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

#include <memory>

using THttpIBase::Driver;

namespace {

// School, login and password have to name an account that TCloudPeerProcess::defaultAccounts()
// creates; otherwise hardly a test here gets past open().
const QString School = QStringLiteral("DEMO");
const QString Login = QStringLiteral("teacher");
const QString Password = QStringLiteral("secret password");
// Travels in the port field of the QSqlDatabase, as connectOptions() shows with the number 7.
constexpr int ProgramId = 2;

// Tables the tests read and write, put into the school's database before the service
// starts, so that the service and a direct connection hold the same rows (the level tables
// of the chord topic come with the schema; the tests add columns of other types).
const QStringList FixtureStatements = {
    QStringLiteral("CREATE TABLE T_VALUES (N INTEGER NOT NULL PRIMARY KEY, BIG BIGINT, D DOUBLE PRECISION, "
                   "TXT VARCHAR(40), RAW BLOB SUB_TYPE 0, DAY_COL DATE, STAMP TIMESTAMP)"),
    QStringLiteral("CREATE TABLE T_WRITES (N INTEGER NOT NULL PRIMARY KEY, TXT VARCHAR(40))"),
    QStringLiteral("ALTER TABLE L_CHORD ADD NAME VARCHAR(20)"),
    QStringLiteral("ALTER TABLE Z_CHO ADD DRILL_TYPE INTEGER, ADD NOTE VARCHAR(20)"),
};

// topicLevelBatchMatchesLocalRun() computes its expected row total from three levels with three
// rows each. A level added here, or a changed row loop in prepareSchool(), changes that total.
const QList<int> FixtureLevels = {101, 102, 103};

// Reads from the query's current position to its end, so the query must have been executed and not
// yet stepped. It is left behind the last row: a second call without a new exec() finds nothing. A
// failed query gives an empty list as well, which is why callers check exec() first.
QList<QVariantList> rowsOf(QSqlQuery &query)
{
    QList<QVariantList> rows;
    while (query.next()) {
        QVariantList row;
        for (int column = 0; column < query.record().count(); ++column)
            row.append(query.value(column));
        rows.append(row);
    }
    return rows;
}

// Null when the connection uses another driver. The pointer belongs to the connection, so it must
// not be used after removeDatabase(). It stays the same through close() and a new open(), which
// lets a test compare the driver's state across sign-ins.
Driver *cloudDriver(const QSqlDatabase &database)
{
    return qobject_cast<Driver *>(database.driver());
}

// An https address on which nothing listens.
QString deadEndpoint()
{
    // Listening without a port number makes the system pick a free one. The server is destroyed on
    // return, which closes the port again, so a connection to the address is refused quickly
    // instead of running into a time-out.
    QTcpServer server;
    server.listen(QHostAddress::LocalHost);
    return QStringLiteral("https://127.0.0.1:%1/httpibase/").arg(server.serverPort());
}

// Global because a Qt message handler is a plain function and has no object to keep its state in.
QStringList capturedMessages;

// While installed, this takes the place of the handler that prints, so messages are collected and
// not shown.
void captureMessage(QtMsgType, const QMessageLogContext &, const QString &message)
{
    capturedMessages.append(message);
}

// Holds what installFilter() returned, so that enableProgramCategories() can build on the earlier
// rules and the test can put them back.
QLoggingCategory::CategoryFilter previousFilter = nullptr;

// Every message of the program, debug ones included, whatever the environment says.
void enableProgramCategories(QLoggingCategory *category)
{
    // The null check is needed: installFilter() runs the new filter over the categories already
    // registered before it returns, and at that moment previousFilter has not been assigned.
    if (previousFilter)
        previousFilter(category);
    // Categories outside the prefix keep what the previous filter decided, so debug output of Qt
    // itself is not switched on by this.
    if (QByteArray(category->categoryName()).startsWith("kd."))
        category->setEnabled(QtDebugMsg, true);
}

} // namespace

// Qt Test runs the private slots in the order of their declaration and calls the slot with the
// _data suffix before the test of the same name. The two shared peers keep their database between
// tests, so a test that writes to them must not rely on a fixed number of rows.
class tst_HttpIBaseDriver : public QObject
{
    Q_OBJECT

private:
    QSqlDatabase cloudConnection(const QString &name, const QString &host, bool lastHostOnly = false);
    bool prepareSchool(const QString &path, QString *error);
    // The caller owns the returned process. Null means that it did not start; the reason has then
    // been written as a warning, and callers check the pointer with QVERIFY before use.
    std::unique_ptr<TCloudPeerProcess> startPeer(const QStringList &arguments,
                                                 const TPeerCertificateAuthority *authority = nullptr);
    void useEndpoints(const QStringList &endpoints);

    // Declared first and so destroyed last: the certificate and database files stay on disk while
    // the members below are torn down.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mTrusted;
    // Signs the certificate of a peer that the client must refuse. Its CA file is not put into the
    // settings.
    TPeerCertificateAuthority mUntrusted;
    // The base settings. Tests change a copy and hand that to setCurrent(), so that cleanup() can
    // return to these.
    TCloudTransportSettings mSettings;
    // Path of the prepared database. After prepareSchool() it is only copied, so that each copy
    // starts with the same rows.
    QString mSchoolTemplate;
    // Direct connection to its own copy of the school. It supplies the expected rows for the
    // comparisons and stands for a connection that is not a cloud one.
    QSqlDatabase mLocal;
    // Shared by most tests. Tests that stop the service, change a password or need special
    // switches start another one, because they would spoil this one for the tests that follow.
    std::unique_ptr<TCloudPeerProcess> mPeer;
    // Same rows as mPeer, but started to send them in compressed form; signIn() also uses it as a
    // second live endpoint.
    std::unique_ptr<TCloudPeerProcess> mCompressedPeer;

private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void cleanupTestCase();

    void connectOptions_data();
    void connectOptions();
    void signIn_data();
    void signIn();
    void hostSelection_data();
    void hostSelection();
    void serverAnswers_data();
    void serverAnswers();
    void startRedirect_data();
    void startRedirect();
    void reopenStartsAfresh();
    void selectRows_data();
    void selectRows();
    void bindsTravelWithTheStatement();
    void transactionIsOneDocument();
    void transactionMisuse();
    void passwordCheckIsAlwaysAsked();
    void passwordChangeWaitsForCommit();
    void networkFailures();
    void lostConnectionIsClosed_data();
    void lostConnectionIsClosed();
    void timeOutsAfterSignIn();
    void cloudOnlyRequests();
    void secretsAreNotLogged();
    void topicLevelBatchMatchesLocalRun();
};

QSqlDatabase tst_HttpIBaseDriver::cloudConnection(const QString &name, const QString &host, bool lastHostOnly)
{
    // The sixth argument asks for TLS. With lastHostOnly the driver tries just the given host and
    // leaves the endpoint list alone, which keeps a test bound to one peer.
    return TDatabase::addCloudConnection(name, School, Login, Password, ProgramId, true, host, lastHostOnly);
}

// Builds the template in two steps: the peer helper makes the school with its accounts, then a
// direct connection adds the tables and rows of the tests. On failure it returns false and fills
// error. The connection is closed before the return, since the caller copies the file next.
bool tst_HttpIBaseDriver::prepareSchool(const QString &path, QString *error)
{
    if (!TCloudPeerProcess::prepareDatabase(path, TCloudPeerProcess::defaultAccounts(), error))
        return false;
    const QString name = QStringLiteral("driver-fixture");
    bool ok = true;
    {
        // The block ends before removeDatabase() is called. Qt warns that a connection is still in
        // use, and its queries stop working, when it is removed while a QSqlDatabase or QSqlQuery
        // for it is alive. The tests below follow the same pattern.
        QSqlDatabase database =
            TDatabase::addFirebirdConnection(name, QString(), path, QStringLiteral("SYSDBA"), QString(), 3050);
        if (!database.open()) {
            *error = database.lastError().text();
            ok = false;
        }
        // The loop runs on after a failure, but ok keeps further statements from being executed,
        // so error holds the first message and is not overwritten.
        for (const QString &statement : FixtureStatements) {
            QSqlQuery query(database);
            if (ok && !query.exec(statement)) {
                *error = statement + QStringLiteral(": ") + query.lastError().text();
                ok = false;
            }
        }
        if (ok) {
            // The tables are created before this transaction begins: Firebird does not let a
            // statement use a table whose creation has not been committed.
            database.transaction();
            QSqlQuery insert(database);
            insert.prepare(QStringLiteral("INSERT INTO T_VALUES VALUES (:N, :BIG, :D, :TXT, :RAW, :DAY_COL, :STAMP)"));
            // Values that a careless conversion would change. 9007199254740993 is 2^53 + 1, which
            // a double cannot hold, so a detour through double would give ...992. The binary value
            // holds a zero byte and a line feed, hence the explicit length 3. The time stamp has 7
            // milliseconds, which need leading zeros in text. Row 2 has characters that XML must
            // escape, and NULLs.
            const QList<QVariantList> values = {
                {1, qlonglong(9007199254740993LL), 0.1, QStringLiteral("plain"), QByteArray("\x00\x0a\xff", 3),
                 QDate(2024, 1, 31), QDateTime(QDate(2024, 1, 31), QTime(23, 59, 59, 7))},
                {2, QVariant(), -1234.5, QStringLiteral("Grüße <&> \"quoted\""), QByteArray(), QVariant(), QVariant()},
                {3, qlonglong(-1), 1e-7, QString(), QByteArray("xyz"), QDate(1900, 3, 1),
                 QDateTime(QDate(2000, 2, 29), QTime(0, 0))},
            };
            for (const QVariantList &row : values) {
                // Binds by position, 0 to 6, which follows the order of the placeholders in the
                // INSERT. The values in a row must therefore stay in the column order of T_VALUES.
                for (int column = 0; column < row.size(); ++column)
                    insert.bindValue(column, row.at(column));
                // After a failure exec() is no longer called, so insert.lastError() below still
                // describes the statement that failed.
                ok = ok && insert.exec();
            }
            QSqlQuery levels(database);
            for (const int level : FixtureLevels) {
                for (int n = 1; n <= 3; ++n) {
                    // Gives the first two columns as text, for example "101, 1"; the statements
                    // below insert it in place of one marker. The name hides the outer list of the
                    // same name.
                    const QString values = QStringLiteral("%1, %2").arg(level).arg(n);
                    // For level 101 and n = 1 this inserts (101, 1, 1), the chord row (101, 1,
                    // 'chord') and the key row (101, 1, -1). ACCIDENTALS is n - 2 and so runs
                    // through -1, 0 and 1, which puts a negative, a zero and a positive number
                    // into the comparison.
                    ok = ok
                         && levels.exec(QStringLiteral("INSERT INTO L_CONTENT_QUESTION VALUES (%1, %2)").arg(values).arg(n))
                         && levels.exec(QStringLiteral("INSERT INTO L_CHORD VALUES (%1, 'chord')").arg(values))
                         && levels.exec(QStringLiteral("INSERT INTO L_KEY (LEVEL_DEF_NUM, TONALITY, ACCIDENTALS) "
                                                       "VALUES (%1, %2)")
                                            .arg(values)
                                            .arg(n - 2));
                }
                // One controller row per level.
                ok = ok
                     && levels.exec(QStringLiteral("INSERT INTO L_CONTROLLER (LEVEL_DEF_NUM, DEFAULT_CONTROLLER) "
                                                   "VALUES (%1, 2)")
                                        .arg(level));
                // One arg() call replaces both markers, so level 101 gets the note 'n101'.
                // DRILL_TYPE and NOTE exist because FixtureStatements added them.
                ok = ok
                     && levels.exec(QStringLiteral("INSERT INTO Z_CHO (LEVEL_DEF_NUM, DRILL_TYPE, NOTE) VALUES (%1, 2, "
                                                   "'n%1')")
                                        .arg(level));
            }
            // A level that no batch asks for.
            ok = ok && levels.exec(QStringLiteral("INSERT INTO L_CHORD VALUES (999, 1, 'other')"));
            // Just one of the two queries can have failed, as ok stops the other; joining both
            // texts saves finding out which.
            if (!ok)
                *error = insert.lastError().text() + levels.lastError().text();
            // commit() stands on the left so that it runs even after a failure and the transaction
            // is ended before close(). The earlier failure still decides the result.
            ok = database.commit() && ok;
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

// Appends the certificate and key of the chosen authority to the switches of the test, so each
// peer serves https. Without an authority it takes the one whose CA the client settings name.
std::unique_ptr<TCloudPeerProcess> tst_HttpIBaseDriver::startPeer(const QStringList &arguments,
                                                                  const TPeerCertificateAuthority *authority)
{
    if (!authority)
        authority = &mTrusted;
    auto peer = std::make_unique<TCloudPeerProcess>();
    QString error;
    if (!peer->start(arguments + QStringList{QStringLiteral("--cert"), authority->serverCertificateFile(),
                                             QStringLiteral("--key"), authority->serverKeyFile()},
                     &error)) {
        qWarning().noquote() << error;
        return nullptr;
    }
    return peer;
}

// The endpoints of the service that drivers made from now on know.
void tst_HttpIBaseDriver::useEndpoints(const QStringList &endpoints)
{
    // Starts from mSettings and not from the current settings, so the CA file is kept and a second
    // call replaces the list of the first instead of adding to it.
    TCloudTransportSettings settings = mSettings;
    settings.cloud.serviceEndpoints = endpoints;
    TCloudTransportSettings::setCurrent(settings);
}

// The order matters. Certificates come first because the client settings and the peers need their
// files; the settings are in force before a cloud connection is opened; and the databases are
// copied before the local connection and the peers open them. A failure here makes Qt Test skip
// the tests.
void tst_HttpIBaseDriver::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(mTrusted.create(mFolder.path(), QStringLiteral("trusted"), &error), qPrintable(error));
    QVERIFY2(mUntrusted.create(mFolder.path(), QStringLiteral("untrusted"), &error), qPrintable(error));
    // Names the CA of mTrusted alone. serverAnswers() relies on mUntrusted being unknown to the
    // client.
    mSettings.developerCaFile = mTrusted.caCertificateFile();
    // With an empty list a driver has no further host to fall back on, unless a test supplies some
    // through useEndpoints() or settings of its own.
    mSettings.cloud.serviceEndpoints.clear();
    QVERIFY2(TCloudTrust::install(mSettings, &error), qPrintable(error));
    TCloudTransportSettings::setCurrent(mSettings);

    mSchoolTemplate = mFolder.filePath(QStringLiteral("school.fdb"));
    QVERIFY2(prepareSchool(mSchoolTemplate, &error), qPrintable(error));
    const QString localFile = mFolder.filePath(QStringLiteral("local.fdb"));
    const QString peerFile = mFolder.filePath(QStringLiteral("peer.fdb"));
    const QString compressedFile = mFolder.filePath(QStringLiteral("compressed.fdb"));
    // Three separate files: rows written through a peer do not appear in the local database or in
    // the other peer.
    for (const QString &copy : {localFile, peerFile, compressedFile})
        QVERIFY(QFile::copy(mSchoolTemplate, copy));

    // Stays open for the whole run, since the tests use it for their expected rows.
    mLocal = TDatabase::addFirebirdConnection(QStringLiteral("driver-local"), QString(), localFile,
                                              QStringLiteral("SYSDBA"), QString(), 3050);
    QVERIFY2(mLocal.open(), qPrintable(mLocal.lastError().text()));
    mPeer = startPeer({QStringLiteral("--database"), peerFile});
    QVERIFY(mPeer);
    // Differs from mPeer in its database file and in the form of its rows, so selectRows() can
    // expect the same result from both.
    mCompressedPeer = startPeer({QStringLiteral("--database"), compressedFile, QStringLiteral("--rows"),
                                 QStringLiteral("compressed")});
    QVERIFY(mCompressedPeer);
}

// Qt Test calls this after every test function and every data row, also after one that failed, so
// changed endpoints do not reach the next test.
void tst_HttpIBaseDriver::cleanup()
{
    TCloudTransportSettings::setCurrent(mSettings);
}

// Ends the peers here, while the temporary folder with their databases still exists.
void tst_HttpIBaseDriver::cleanupTestCase()
{
    mPeer.reset();
    mCompressedPeer.reset();
}

// The options column holds the exact string, order and separator included, that the driver later
// parses in open(). A token connection has no last-host-only argument, so the token rows leave
// that column false.
void tst_HttpIBaseDriver::connectOptions_data()
{
    QTest::addColumn<bool>("token");
    QTest::addColumn<bool>("useSsl");
    QTest::addColumn<bool>("lastHostOnly");
    QTest::addColumn<QString>("options");

    QTest::newRow("code, TLS, last host") << false << true << true << QStringLiteral("USE_SSL; LAST_HOST_ONLY");
    QTest::newRow("code, last host") << false << false << true << QStringLiteral("LAST_HOST_ONLY");
    QTest::newRow("code") << false << false << false << QString();
    QTest::newRow("token, TLS") << true << true << false << QStringLiteral("USE_TOKEN; USE_SSL");
    QTest::newRow("token") << true << false << false << QStringLiteral("USE_TOKEN");
}

// Nothing is opened: this checks how the sign-in data is spread over the standard fields of
// QSqlDatabase. The database name holds the school code or the token, the port holds the program
// number, and a token connection has neither user name nor password.
void tst_HttpIBaseDriver::connectOptions()
{
    QFETCH(bool, token);
    QFETCH(bool, useSsl);
    QFETCH(bool, lastHostOnly);
    QFETCH(QString, options);

    const QString name = QStringLiteral("driver-options");
    {
        QSqlDatabase database =
            token ? TDatabase::addCloudTokenConnection(name, QStringLiteral("host"), QStringLiteral("tok"), 7, useSsl)
                  : TDatabase::addCloudConnection(name, School, Login, Password, 7, useSsl, QStringLiteral("host"),
                                                  lastHostOnly);
        QCOMPARE(database.connectOptions(), options);
        QCOMPARE(database.databaseName(), token ? QStringLiteral("tok") : School);
        QCOMPARE(database.userName(), token ? QString() : Login);
        QCOMPARE(database.password(), token ? QString() : Password);
        QCOMPARE(database.port(), 7);
        QVERIFY(TDatabase::isCloud(database));
        QVERIFY(TDatabase::isHttpDriver(database));
        QVERIFY(!TDatabase::isCloud(mLocal));
    }
    QSqlDatabase::removeDatabase(name);
}

// The two refusals have different kinds, so a caller can tell a wrong password from a school code
// that does not exist.
void tst_HttpIBaseDriver::signIn_data()
{
    QTest::addColumn<QString>("school");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("errorType");

    QTest::newRow("signed in") << School << Password << int(TErrorTypeNS::etNoError);
    QTest::newRow("school code in another case") << QStringLiteral("demo") << Password << int(TErrorTypeNS::etNoError);
    QTest::newRow("wrong password") << School << QStringLiteral("guess") << int(TErrorTypeNS::etLoginFailed);
    QTest::newRow("unknown school") << QStringLiteral("ELSEWHERE") << Password << int(TErrorTypeNS::etInvalidSchoolCode);
}

// Opens one connection per row and compares the driver's result, its login data and the last error
// of the connection, which all have to tell the same story.
void tst_HttpIBaseDriver::signIn()
{
    QFETCH(QString, school);
    QFETCH(QString, password);
    QFETCH(int, errorType);

    // A refusal by the service is final: the other endpoint is not asked.
    useEndpoints({mCompressedPeer->entryPoint().toString()});
    const QString name = QStringLiteral("driver-sign-in");
    {
        // Last-host-only is off, so the driver would be allowed to go on to the compressed peer.
        // That makes the check of login.host below meaningful.
        QSqlDatabase database = TDatabase::addCloudConnection(name, school, Login, password, ProgramId, true,
                                                              mPeer->entryPoint().toString(), false);
        const bool ok = database.open();
        Driver *driver = cloudDriver(database);
        QVERIFY(driver);
        QCOMPARE(int(driver->taskResult().errorType()), errorType);
        QCOMPARE(ok, errorType == TErrorTypeNS::etNoError);
        QCOMPARE(database.isOpenError(), !ok);
        const TCloudLoginData login = driver->loginData();
        // After a refusal too, the host is the one that refused. The address of the compressed
        // peer here would mean that the driver had moved on.
        QCOMPARE(login.host, mPeer->entryPoint().toString());
        if (ok) {
            QVERIFY(login.userNum >= 1000000);
            QVERIFY(!login.sessionId.isEmpty());
            // Compared with the constant and not with the typed code: for the row that signs in as
            // "demo" the login data must still say "DEMO".
            QCOMPARE(login.schoolCode, School);
            QCOMPARE(login.loginName, Login);
        } else {
            // A refused sign-in leaves user number -2 and no session id, so the login data cannot
            // be taken for that of a signed-in user.
            QCOMPARE(login.userNum, -2);
            QVERIFY(login.sessionId.isEmpty());
            QCOMPARE(database.lastError().driverText(), driver->taskResult().message());
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// Rows name hosts by words because the ports are not known until the peers run; hostSelection()
// turns the words into addresses.
void tst_HttpIBaseDriver::hostSelection_data()
{
    QTest::addColumn<QString>("savedHost"); // "dead", "live" or empty
    QTest::addColumn<QStringList>("list");  // entries "dead" or "live"
    QTest::addColumn<bool>("lastHostOnly");
    QTest::addColumn<bool>("token");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("answeringHost");

    const QString live = QStringLiteral("live");
    const QString dead = QStringLiteral("dead");
    QTest::newRow("saved host answers") << live << QStringList{dead} << false << false
                                        << int(TErrorTypeNS::etNoError) << live;
    QTest::newRow("unreachable saved host, list") << dead << QStringList{dead, live} << false << false
                                                  << int(TErrorTypeNS::etNoError) << live;
    QTest::newRow("no saved host, list") << QString() << QStringList{dead, live} << false << false
                                         << int(TErrorTypeNS::etNoError) << live;
    // The live host stands in the list and would answer. The expected network error shows that the
    // list was not used.
    QTest::newRow("last host only") << dead << QStringList{live} << true << false << int(TErrorTypeNS::etNetworkError)
                                    << dead;
    QTest::newRow("token tries its host only") << dead << QStringList{live} << false << true
                                               << int(TErrorTypeNS::etNetworkError) << dead;
    QTest::newRow("list used up") << dead << QStringList{dead} << false << false << int(TErrorTypeNS::etNetworkError)
                                  << dead;
    // Last-host-only together with an empty saved host leaves nothing to try, so the error is a
    // client logic one and not a network one.
    QTest::newRow("no host at all") << QString() << QStringList{live} << true << false
                                    << int(TErrorTypeNS::etClientLogic) << QString();
}

// Checks which host ends up in the login data. On success it is the one that answered; when every
// attempt fails it is the unreachable one.
void tst_HttpIBaseDriver::hostSelection()
{
    QFETCH(QString, savedHost);
    QFETCH(QStringList, list);
    QFETCH(bool, lastHostOnly);
    QFETCH(bool, token);
    QFETCH(int, errorType);
    QFETCH(QString, answeringHost);

    const QString deadUrl = deadEndpoint();
    const QString liveUrl = mPeer->entryPoint().toString();
    // A word other than "live" or "dead", such as the empty saved host, becomes an empty address.
    auto url = [&](const QString &kind) {
        return kind == QLatin1String("live") ? liveUrl : kind == QLatin1String("dead") ? deadUrl : QString();
    };
    QStringList endpoints;
    for (const QString &entry : list)
        endpoints.append(url(entry));
    useEndpoints(endpoints);

    const QString name = QStringLiteral("driver-hosts");
    {
        // The token's text does not matter: the one token row points at the dead host, so the
        // token is not judged by a service.
        QSqlDatabase database =
            token ? TDatabase::addCloudTokenConnection(name, url(savedHost), QStringLiteral("sign-in token"), ProgramId,
                                                       true)
                  : cloudConnection(name, url(savedHost), lastHostOnly);
        QCOMPARE(database.open(), errorType == TErrorTypeNS::etNoError);
        Driver *driver = cloudDriver(database);
        QCOMPARE(int(driver->taskResult().errorType()), errorType);
        QCOMPARE(driver->loginData().host, url(answeringHost));
    }
    QSqlDatabase::removeDatabase(name);
}

// An empty message means that the text is not compared. The version rows mark the borders: 1020 is
// still accepted, 1019 is too old, and 1125 is refused as another protocol although it is higher.
void tst_HttpIBaseDriver::serverAnswers_data()
{
    QTest::addColumn<QStringList>("peerArguments");
    QTest::addColumn<bool>("untrusted");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");

    QTest::newRow("scrambled") << QStringList{QStringLiteral("--scramble")} << false << int(TErrorTypeNS::etNoError)
                               << QString();
    QTest::newRow("oldest accepted version") << QStringList{QStringLiteral("--protocol-version"), QStringLiteral("1020")}
                                             << false << int(TErrorTypeNS::etNoError) << QString();
    QTest::newRow("too old") << QStringList{QStringLiteral("--protocol-version"), QStringLiteral("1019")} << false
                             << int(TErrorTypeNS::etInvalidServerResponse)
                             << QStringLiteral("Server version 1019 is too old for this client. Version 1020 is "
                                               "required.");
    QTest::newRow("other protocol") << QStringList{QStringLiteral("--protocol-version"), QStringLiteral("1125")}
                                    << false << int(TErrorTypeNS::etInvalidServerResponse)
                                    << QStringLiteral("Unexpected server version 1125 in document element "
                                                      "startResponse. Client version 1025.");
    QTest::newRow("server error") << QStringList{QStringLiteral("--error-type"), QStringLiteral("9"),
                                                 QStringLiteral("--error-text"), QStringLiteral("School disabled")}
                                  << false << int(TErrorTypeNS::etSchoolDisabled) << QStringLiteral("School disabled");
    // The message stays empty because serverAnswers() looks for the SSL errors in the detail text
    // for this row.
    QTest::newRow("untrusted certificate") << QStringList() << true << int(TErrorTypeNS::etNetworkError) << QString();
    QTest::newRow("time-out of the service") << QStringList{QStringLiteral("--response-timeout"), QStringLiteral("45")}
                                             << false << int(TErrorTypeNS::etNoError) << QString();
}

// Starts a peer with the switches of the row and connects to it alone, so the outcome comes from
// that peer. Rows that sign in go on to run a query and then reopen the connection on mPeer.
void tst_HttpIBaseDriver::serverAnswers()
{
    QFETCH(QStringList, peerArguments);
    QFETCH(bool, untrusted);
    QFETCH(int, errorType);
    QFETCH(QString, message);

    auto peer = startPeer(peerArguments, untrusted ? &mUntrusted : nullptr);
    QVERIFY(peer);
    const QString name = QStringLiteral("driver-answers");
    {
        QSqlDatabase database = cloudConnection(name, peer->entryPoint().toString(), true);
        QCOMPARE(database.open(), errorType == TErrorTypeNS::etNoError);
        const TTaskResult &result = cloudDriver(database)->taskResult();
        QCOMPARE(int(result.errorType()), errorType);
        if (!message.isEmpty())
            QCOMPARE(result.message(), message);
        if (untrusted)
            QVERIFY2(result.detail().contains(QStringLiteral("SSL errors")), qPrintable(result.detail()));
        if (database.isOpen()) {
            // Later responses of the session are read the same way.
            QSqlQuery query(database);
            QVERIFY2(query.exec(QStringLiteral("select LOGIN_NAME from G_USER")), qPrintable(query.lastError().text()));
            QCOMPARE(rowsOf(query), QList<QVariantList>{{Login}});

            // Each sign-in sets the time-out anew: 30 seconds unless the service names one.
            Driver *driver = cloudDriver(database);
            // The time-out has to belong to the sign-in and not to the driver object. In the
            // 45-second row the driver reports 45; after reopening on mPeer, which was started
            // without the switch, the same driver must report 30. In the other rows it is 30 both
            // times.
            const bool serviceTimeout = peerArguments.contains(QStringLiteral("--response-timeout"));
            QCOMPARE(driver->responseTimeoutSecs(), serviceTimeout ? 45 : 30);
            database.close();
            // A new host name takes effect at the next open(), hence the close() before it.
            database.setHostName(mPeer->entryPoint().toString());
            QVERIFY(database.open());
            QCOMPARE(driver->responseTimeoutSecs(), 30);
        }
    }
    QSqlDatabase::removeDatabase(name);
}

void tst_HttpIBaseDriver::startRedirect_data()
{
    QTest::addColumn<QString>("redirect"); // {peer}: the port of the live service
    QTest::addColumn<bool>("listed");      // whether the live service is an endpoint of the service
    QTest::addColumn<bool>("loopbackHttp");
    QTest::addColumn<bool>("followed");

    const QString https = QStringLiteral("https://127.0.0.1:{peer}/httpibase/");
    QTest::newRow("to an endpoint of the service") << https << true << false << true;
    // Same target and same certificate as the row above, so the missing entry in the endpoint list
    // is the one thing that makes the driver refuse.
    QTest::newRow("to a host not of the service") << https << false << false << false;
    // Not even the developer setting that allows plain http to a loopback host opens it.
    QTest::newRow("to plain http") << QStringLiteral("http://127.0.0.1:{peer}/httpibase/") << true << true << false;
}

// The service that takes the sign-in may name another endpoint for it; the sign-in goes
// there only when that is https and a host of the service.
void tst_HttpIBaseDriver::startRedirect()
{
    QFETCH(QString, redirect);
    QFETCH(bool, listed);
    QFETCH(bool, loopbackHttp);
    QFETCH(bool, followed);

    // The port of mPeer is known only now. The replaced text must equal the endpoint address
    // character for character, as it is compared with login.host later.
    const QString target = QString(redirect).replace(QStringLiteral("{peer}"), QString::number(mPeer->port()));
    TCloudTransportSettings settings = mSettings;
    // Otherwise the list stays empty, as in mSettings, and mPeer is an unknown host to the driver.
    if (listed)
        settings.cloud.serviceEndpoints = {mPeer->entryPoint().toString()};
    settings.developerLoopbackHttp = loopbackHttp;
    TCloudTransportSettings::setCurrent(settings);
    auto redirecting = startPeer({QStringLiteral("--start-redirect"), target});
    QVERIFY(redirecting);
    const QString from = redirecting->entryPoint().toString();

    const QString name = QStringLiteral("driver-redirect");
    {
        // Last-host-only is set, so the driver starts at the redirecting peer and does not take
        // mPeer from the list by itself. Reaching mPeer therefore proves that the redirect was
        // followed.
        QSqlDatabase database = cloudConnection(name, from, true);
        const bool ok = database.open();
        Driver *driver = cloudDriver(database);
        const TCloudLoginData login = driver->loginData();
        if (followed) {
            QVERIFY2(ok, qPrintable(driver->taskResult().message()));
            // After a followed redirect the login data names the target, the host that holds the
            // session.
            QCOMPARE(login.host, target);
            QVERIFY(!login.sessionId.isEmpty());
            // The session is the one of the service redirected to.
            QSqlQuery query(database);
            QVERIFY2(query.exec(QStringLiteral("select LOGIN_NAME from G_USER")), qPrintable(query.lastError().text()));
            QCOMPARE(rowsOf(query), QList<QVariantList>{{Login}});
        } else {
            QVERIFY(!ok);
            QCOMPARE(driver->taskResult().errorType(), TErrorTypeNS::etInvalidServerResponse);
            QCOMPARE(driver->taskResult().message(), QStringLiteral("The redirect to %1 was refused.").arg(target));
            // A refused redirect leaves the host that was asked first and no session.
            QCOMPARE(login.host, from);
            QVERIFY(login.sessionId.isEmpty());
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// Takes one driver object through several openings with different sign-in data, to show that each
// open() reads the connection's fields anew and keeps nothing from the one before.
void tst_HttpIBaseDriver::reopenStartsAfresh()
{
    useEndpoints({mPeer->entryPoint().toString()});
    const QString name = QStringLiteral("driver-reopen");
    {
        // A token sign-in tries its own host only; the service does not take tokens.
        QSqlDatabase database =
            TDatabase::addCloudTokenConnection(name, mPeer->entryPoint().toString(), QStringLiteral("tok"), ProgramId, true);
        QVERIFY(!database.open());
        QCOMPARE(cloudDriver(database)->taskResult().errorType(), TErrorTypeNS::etLoginFailed);

        // The same driver opened with a name and password and an unreachable saved host:
        // neither the token nor the last-host-only rule of the token sign-in is kept.
        database.setConnectOptions(QString());
        database.setDatabaseName(School);
        database.setUserName(Login);
        database.setPassword(Password);
        // With an unreachable saved host, open() can succeed only through the endpoint list, which
        // a token or last-host-only sign-in would not try.
        database.setHostName(deadEndpoint());
        QVERIFY2(database.open(), qPrintable(cloudDriver(database)->taskResult().message()));
        QCOMPARE(cloudDriver(database)->loginData().host, mPeer->entryPoint().toString());

        // And the last-host-only option of one open does not outlive it.
        database.close();
        // The host name is still the dead one. With the option set open() fails; with the option
        // cleared it reaches mPeer through the list again.
        database.setConnectOptions(QStringLiteral("LAST_HOST_ONLY"));
        QVERIFY(!database.open());
        database.setConnectOptions(QString());
        QVERIFY(database.open());
    }
    QSqlDatabase::removeDatabase(name);
}

void tst_HttpIBaseDriver::selectRows_data()
{
    QTest::addColumn<bool>("compressed");
    QTest::newRow("plain rows") << false;
    QTest::newRow("compressed rows") << true;
}

// Runs one statement on the local connection and through a peer and compares values, NULLs and
// records. Both data rows have the same expectation, so the form in which rows travel must not
// show in the result.
void tst_HttpIBaseDriver::selectRows()
{
    QFETCH(bool, compressed);

    const QString sql = QStringLiteral("select * from T_VALUES order by N");
    QSqlQuery direct(mLocal);
    QVERIFY(direct.exec(sql));
    const QList<QVariantList> expected = rowsOf(direct);
    // Keeps the comparison from passing with two empty lists.
    QCOMPARE(expected.size(), 3);

    const QString name = QStringLiteral("driver-select");
    {
        QSqlDatabase database =
            cloudConnection(name, (compressed ? mCompressedPeer : mPeer)->entryPoint().toString(), true);
        QVERIFY2(database.open(), qPrintable(cloudDriver(database)->taskResult().message()));
        QSqlQuery query(database);
        query.setForwardOnly(true);
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
        QVERIFY(query.isActive());
        QVERIFY(query.isSelect());
        // QSqlQuery gives -1 when the number of rows is not reported, so callers must step through
        // the rows with next().
        QCOMPARE(query.size(), -1);
        // Taken before the first next(): the columns must be known without a current row.
        const QSqlRecord layout = query.record();
        QCOMPARE(layout.count(), 7);
        QCOMPARE(layout.fieldName(6), QStringLiteral("STAMP"));
        QCOMPARE(rowsOf(query), expected);
        // rowsOf() has already stepped past the end, and a further next() must keep saying so.
        QVERIFY(!query.next());
        // All rows are held: the result can go back, whatever forward-only says.
        QVERIFY(query.seek(1));
        // seek(1) goes to the second row, the one with N = 2, whose text has the characters that
        // need escaping.
        QCOMPARE(query.value(3).toString(), expected.at(1).at(3).toString());
        // On each row, its NULLs and its record are those of the direct connection.
        QVERIFY2(query.exec(sql), qPrintable(query.lastError().text()));
        for (int row = 0; row < expected.size(); ++row) {
            QVERIFY(query.next());
            const QSqlRecord record = query.record();
            QCOMPARE(record.count(), layout.count());
            for (int column = 0; column < layout.count(); ++column) {
                const QVariant &value = expected.at(row).at(column);
                // Nullness is asked of the query and of its record separately, because each has
                // its own way of telling it.
                QCOMPARE(query.isNull(column), value.isNull());
                QCOMPARE(record.isNull(column), value.isNull());
                QCOMPARE(record.value(column), value);
            }
        }

        // A failed statement reaches the query with the service's message.
        QVERIFY(!query.exec(QStringLiteral("select * from NO_SUCH_TABLE")));
        // The driver text is a fixed phrase; the part that says what went wrong, here the name of
        // the table, is in the database text.
        QCOMPARE(query.lastError().driverText(), QStringLiteral("reset error"));
        QVERIFY(query.lastError().databaseText().contains(QStringLiteral("NO_SUCH_TABLE")));
        QVERIFY(!cloudDriver(database)->taskResult().isOk());
        // The next statement starts clean.
        QVERIFY(query.exec(QStringLiteral("select count(*) from T_VALUES")));
        // The error kept from the failed statement must be gone, or a caller would take the
        // successful one for a failure.
        QVERIFY(cloudDriver(database)->taskResult().isOk());
    }
    QSqlDatabase::removeDatabase(name);
}

void tst_HttpIBaseDriver::bindsTravelWithTheStatement()
{
    const QString name = QStringLiteral("driver-binds");
    {
        QSqlDatabase database = cloudConnection(name, mPeer->entryPoint().toString(), true);
        QVERIFY(database.open());
        // The placeholder used twice carries one value.
        const QString sql = QStringLiteral("select N, TXT from T_VALUES where N = :N or BIG = :N - 2 or TXT = :TXT order by N");
        QSqlQuery direct(mLocal);
        QSqlQuery query(database);
        // Both queries go through the same calls, so that a difference in the rows can come only
        // from the connection.
        for (QSqlQuery *q : {&direct, &query}) {
            QVERIFY(q->prepare(sql));
            q->bindValue(QStringLiteral(":N"), 1);
            q->bindValue(QStringLiteral(":TXT"), QStringLiteral("Grüße <&> \"quoted\""));
            QVERIFY2(q->exec(), qPrintable(q->lastError().text()));
        }
        const QList<QVariantList> expected = rowsOf(direct);
        QCOMPARE(expected.size(), 3);
        QCOMPARE(rowsOf(query), expected);

        // A value the protocol does not carry is refused before anything is sent.
        QVERIFY(query.prepare(QStringLiteral("select N from T_VALUES where N = :FLAG")));
        // T_VALUES has no boolean column; what counts is the type of the variant, which the driver
        // names in its message together with the placeholder.
        query.bindValue(QStringLiteral(":FLAG"), true);
        QVERIFY(!query.exec());
        QCOMPARE(cloudDriver(database)->taskResult().errorType(), TErrorTypeNS::etClientLogic);
        QCOMPARE(query.lastError().databaseText(), QStringLiteral("bind :FLAG unrecognised variant type bool"));
    }
    QSqlDatabase::removeDatabase(name);
}

// Follows the request counters of the driver next to the rows in T_WRITES. Between transaction()
// and commit() writes are collected on the client, and commit() sends them together as one
// request.
void tst_HttpIBaseDriver::transactionIsOneDocument()
{
    const QString name = QStringLiteral("driver-transaction");
    {
        QSqlDatabase database = cloudConnection(name, mPeer->entryPoint().toString(), true);
        QVERIFY(database.open());
        Driver *driver = cloudDriver(database);
        // Gives -1 when the query fails, so that a failure is not mistaken for an empty table.
        // Each call posts a request of its own, which matters wherever the counters are compared.
        auto count = [&database]() {
            QSqlQuery query(database);
            return query.exec(QStringLiteral("select count(*) from T_WRITES")) && query.next() ? query.value(0).toInt()
                                                                                                : -1;
        };
        // Inside a transaction true means that the write was accepted for sending, not that the
        // service has carried it out.
        auto insert = [&database](int n) {
            QSqlQuery query(database);
            query.prepare(QStringLiteral("insert into T_WRITES (N, TXT) values (:N, :TXT)"));
            query.bindValue(QStringLiteral(":N"), n);
            query.bindValue(QStringLiteral(":TXT"), QStringLiteral("row %1").arg(n));
            return query.exec();
        };
        // Uses a text for a missing row, so that the comparison prints something readable instead
        // of an invalid value.
        auto text = [&database](int n) {
            QSqlQuery query(database);
            query.prepare(QStringLiteral("select TXT from T_WRITES where N = :N"));
            query.bindValue(QStringLiteral(":N"), n);
            return query.exec() && query.next() ? query.value(0) : QVariant(QStringLiteral("no row"));
        };
        // mPeer is shared, so the checks below count from this number and not from zero.
        const int before = count();
        QVERIFY(before >= 0);

        // Read after count(), whose own request must not be part of the difference.
        const int posted = driver->postedRequests();
        const int sqlPosted = driver->postedRequests(QStringLiteral("sql"));
        QVERIFY(database.transaction());
        QVERIFY(insert(5001));
        QVERIFY(insert(5002));
        // Two inserts were accepted and the counter has not moved: both are still on the client.
        QCOMPARE(driver->postedRequests(), posted);
        // A SELECT goes at once, sees only what is committed, and says so.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("SELECT is sent while writes")));
        QCOMPARE(count(), before);
        QCOMPARE(driver->postedRequests(QStringLiteral("sql")), sqlPosted + 1);
        QVERIFY(driver->inTransaction());
        const int commits = driver->postedRequests(QStringLiteral("transaction"));
        QVERIFY2(database.commit(), qPrintable(database.lastError().text()));
        QCOMPARE(driver->postedRequests(QStringLiteral("transaction")), commits + 1);
        // The two requests are the SELECT inside the transaction and the commit. The two inserts
        // travelled within the commit and add none.
        QCOMPARE(driver->postedRequests(), posted + 2);
        QCOMPARE(count(), before + 2);
        // The same statement twice in a document: each row keeps its own values.
        QCOMPARE(text(5001), QVariant(QStringLiteral("row 5001")));
        QCOMPARE(text(5002), QVariant(QStringLiteral("row 5002")));

        // The service gets the writes together: one that fails takes the others with it.
        QVERIFY(database.transaction());
        QVERIFY(insert(5003));
        QVERIFY(insert(5001)); // a key that exists: nothing is sent yet, so nothing fails yet
        QVERIFY(!database.commit());
        QVERIFY(!driver->taskResult().isOk());
        // A failed commit ends the transaction as well, so the caller must begin a new one and
        // repeat the writes.
        QVERIFY(!driver->inTransaction());
        // Still the rows 5001 and 5002: 5003 was valid but went down with the duplicate key.
        QCOMPARE(count(), before + 2);

        // Rolled back writes never leave the client.
        QVERIFY(database.transaction());
        QVERIFY(insert(5004));
        QVERIFY(database.rollback());
        QCOMPARE(count(), before + 2);

        // A write outside a transaction is sent at once.
        QVERIFY(insert(5005));
        // The third row is 5005; 5003 and 5004 did not reach the table.
        QCOMPARE(count(), before + 3);

        // An empty transaction is still sent, and succeeds.
        QVERIFY(database.transaction());
        QVERIFY(database.commit());
    }
    QSqlDatabase::removeDatabase(name);
}

// Begin, commit and rollback in the wrong order must fail with a text that names the call, and
// must leave the state as it was.
void tst_HttpIBaseDriver::transactionMisuse()
{
    const QString name = QStringLiteral("driver-transaction-misuse");
    {
        QSqlDatabase database = cloudConnection(name, mPeer->entryPoint().toString(), true);
        QVERIFY(database.open());
        Driver *driver = cloudDriver(database);
        QVERIFY(!database.commit());
        QCOMPARE(database.lastError().driverText(), QStringLiteral("commit: transaction has not begun"));
        QCOMPARE(driver->taskResult().errorType(), TErrorTypeNS::etTransactionLogic);
        QVERIFY(!database.rollback());
        QCOMPARE(database.lastError().driverText(), QStringLiteral("rollback: transaction has not begun"));
        QVERIFY(database.transaction());
        QVERIFY(!database.transaction());
        QCOMPARE(database.lastError().driverText(), QStringLiteral("begin: transaction has already begun"));
        // The first transaction stays open.
        QVERIFY(driver->inTransaction());
        // Succeeds because the refused second transaction() neither ended the first one nor nested
        // inside it.
        QVERIFY(database.rollback());
        QVERIFY(!driver->inTransaction());
    }
    QSqlDatabase::removeDatabase(name);
}

// A check whose answer was put off until commit could not say whether the password is right, so it
// has to go out at once even while writes are being collected.
void tst_HttpIBaseDriver::passwordCheckIsAlwaysAsked()
{
    const QString name = QStringLiteral("driver-password-check");
    {
        QSqlDatabase database = cloudConnection(name, mPeer->entryPoint().toString(), true);
        QVERIFY(database.open());
        // The service hands out the user number at sign-in; the checks need it to say whose
        // password is meant.
        const int userNum = cloudDriver(database)->loginData().userNum;
        // Inside a transaction too, a check is answered by the service, not collected.
        for (const bool inTransaction : {false, true}) {
            if (inTransaction)
                QVERIFY(database.transaction());
            TTaskResult wrong;
            QVERIFY(!TDatabase::verifyUserPassword(wrong, database, userNum, QStringLiteral("not it")));
            QCOMPARE(wrong.errorType(), TErrorTypeNS::etLoginFailed);
            TTaskResult right;
            QVERIFY2(TDatabase::verifyUserPassword(right, database, userNum, Password), qPrintable(right.message()));
        }
        // Ends the transaction begun in the second pass. It succeeds only if the two checks left
        // that transaction open.
        QVERIFY(database.rollback());
    }
    QSqlDatabase::removeDatabase(name);
}

void tst_HttpIBaseDriver::passwordChangeWaitsForCommit()
{
    // A peer of its own, because the changed password would lock the other tests out of mPeer.
    auto peer = startPeer({});
    QVERIFY(peer);
    const QString host = peer->entryPoint().toString();
    const QString newPassword = QStringLiteral("another secret");
    // Tries a password with a separate connection, whose sign-in does not depend on the
    // transaction open in the main one. The inner block lets the probe go before its name is
    // removed, so the lambda can be called again with the same name.
    auto signsIn = [&host](const QString &password) {
        const QString name = QStringLiteral("driver-password-probe");
        bool ok = false;
        {
            QSqlDatabase probe =
                TDatabase::addCloudConnection(name, School, Login, password, ProgramId, true, host, true);
            ok = probe.open();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    };

    const QString name = QStringLiteral("driver-password-change");
    {
        QSqlDatabase database = cloudConnection(name, host, true);
        QVERIFY(database.open());
        const int userNum = cloudDriver(database)->loginData().userNum;

        QVERIFY(database.transaction());
        TTaskResult result;
        QVERIFY(TDatabase::changeUserPassword(result, database, false, userNum, Password, newPassword, false));
        QVERIFY(database.rollback());
        // The rollback dropped the collected change, so the service still knows the old password.
        QVERIFY(signsIn(Password));

        QVERIFY(database.transaction());
        QVERIFY(TDatabase::changeUserPassword(result, database, false, userNum, Password, newPassword, false));
        // The change was accepted by the client but not committed, so the old password must still
        // work here.
        QVERIFY(signsIn(Password));
        QVERIFY2(database.commit(), qPrintable(database.lastError().text()));
        QVERIFY(signsIn(newPassword));
        QVERIFY(!signsIn(Password));

        // Outside a transaction the change goes at once, and a refusal is the caller's.
        QVERIFY(!TDatabase::changeUserPassword(result, database, false, userNum, QStringLiteral("wrong"), Password,
                                               false));
        // The current password is now the new one, so the wrong one is refused. The kind of the
        // refusal arrives in the caller's own result.
        QCOMPARE(result.errorType(), TErrorTypeNS::etLoginFailed);
        QVERIFY(signsIn(newPassword));
    }
    QSqlDatabase::removeDatabase(name);
}

// Stops the service in the middle of a transaction and checks, request by request, who learns of
// it: the user through a prompt, or the caller through a result. The steps build on each other,
// since the first failure closes the connection and the later requests find it closed.
void tst_HttpIBaseDriver::networkFailures()
{
    auto peer = startPeer({});
    QVERIFY(peer);
    const QString name = QStringLiteral("driver-network");
    {
        QSqlDatabase database = cloudConnection(name, peer->entryPoint().toString(), true);
        QVERIFY(database.open());
        Driver *driver = cloudDriver(database);
        const int userNum = driver->loginData().userNum;
        QVERIFY(database.transaction());
        QSqlQuery write(database);
        // Succeeds without contact to the service, as the write is merely collected. It is what
        // the commit at the end loses.
        QVERIFY(write.exec(QStringLiteral("insert into T_WRITES (N, TXT) values (7001, 'lost')")));
        QVERIFY(peer->stop());

        // A SELECT is sent a second time without asking; then the user is asked.
        {
            // Answers each prompt with No and records what was asked, so the test does not wait
            // for a user. It lives in a block of its own, so that every step starts with empty
            // lists.
            TRecordingPrompt answerer(false);
            QSqlQuery query(database);
            // Must be set before the query. Qt Test also fails the test if the announced warning
            // does not come.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("SELECT is sent while writes")));
            QVERIFY(!query.exec(QStringLiteral("select count(*) from T_WRITES")));
            QCOMPARE(answerer.titles, QStringList{QStringLiteral("Cloud network error in query")});
            QCOMPARE(answerer.texts, QStringList{QStringLiteral("We couldn't connect to your Cloud service.  We recommend "
                                                                "that you try again by clicking the Retry button?")});
            QCOMPARE(answerer.details, QStringList{driver->taskResult().message() + QLatin1Char('\n')
                                                   + driver->taskResult().detail()});
            QCOMPARE(driver->taskResult().errorType(), TErrorTypeNS::etNetworkError);
            // The lost connection is closed by the driver itself, without a call to close().
            QVERIFY(!database.isOpen());
        }
        // A check that did not reach the service never passes; nor does an unsent event.
        {
            TRecordingPrompt answerer(false);
            TTaskResult check;
            QVERIFY(!TDatabase::verifyUserPassword(check, database, userNum, Password));
            QCOMPARE(check.errorType(), TErrorTypeNS::etNetworkError);
            TTaskResult event;
            QVERIFY(!TDatabase::recordEvent(event, database, 0, QJsonDocument(QJsonObject{{QStringLiteral("status"), 1}})));
            QCOMPARE(event.errorType(), TErrorTypeNS::etNetworkError);
            TTaskResult lti;
            QVERIFY(!TDatabase::sendLtiResult(lti, database, QStringLiteral("<result/>")));
            QCOMPARE(lti.errorType(), TErrorTypeNS::etNetworkError);
            // These three report through their result alone; the user is not asked.
            QVERIFY(answerer.titles.isEmpty());
        }
        // The commit asks at once; No loses the collected writes.
        {
            TRecordingPrompt answerer(false);
            QVERIFY(!database.commit());
            QCOMPARE(answerer.titles, QStringList{QStringLiteral("Cloud network error committing changes")});
            // The transaction outlived the closed connection up to this commit. Answering No ends
            // it, and the collected write is gone.
            QVERIFY(!driver->inTransaction());
            // Code that sees just the QSqlError can tell a lost connection from a refused
            // statement by this type.
            QCOMPARE(database.lastError().type(), QSqlError::ConnectionError);
        }
    }
    QSqlDatabase::removeDatabase(name);
}

// The asked column lists the titles of the prompts expected for a row; an empty list means that
// the failure goes to the caller without a question.
void tst_HttpIBaseDriver::lostConnectionIsClosed_data()
{
    QTest::addColumn<QString>("request");
    QTest::addColumn<bool>("dropped");
    QTest::addColumn<QStringList>("asked");

    const QStringList none;
    const QStringList query{QStringLiteral("Cloud network error in query")};
    // A SELECT is sent a second time without asking; then the user is asked.
    QTest::newRow("select") << QStringLiteral("select") << true << query;
    // A write outside a transaction is reported at once, never sent again.
    QTest::newRow("write") << QStringLiteral("write") << true << none;
    QTest::newRow("commit") << QStringLiteral("commit") << true
                            << QStringList{QStringLiteral("Cloud network error committing changes")};
    QTest::newRow("event") << QStringLiteral("event") << true << none;
    // The service answered: the connection stays.
    QTest::newRow("sql error") << QStringLiteral("select") << false << none;
}

// A request that loses its connection closes the connection; an error the service answers
// leaves it open. Opened again, it works.
void tst_HttpIBaseDriver::lostConnectionIsClosed()
{
    QFETCH(QString, request);
    QFETCH(bool, dropped);
    QFETCH(QStringList, asked);

    // The peer drops connections while this file exists, so a test can switch the fault on and off
    // without restarting the peer.
    const QString dropSwitch = mFolder.filePath(QStringLiteral("drop-switch"));
    // A failing QVERIFY returns from the function early. The guard then removes the file, whose
    // path is the same for all rows, so that the next row does not start with the fault switched
    // on.
    const auto switchOff = qScopeGuard([&dropSwitch] { QFile::remove(dropSwitch); });
    // Turns "sql error" into "sql-error", so the copy below is lost-sql-error.fdb. The name must
    // differ for each row, since QFile::copy() does not overwrite an existing file.
    const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
    const QString school = mFolder.filePath(QStringLiteral("lost-%1.fdb").arg(tag));
    QVERIFY(QFile::copy(mSchoolTemplate, school));
    auto peer =
        startPeer({QStringLiteral("--database"), school, QStringLiteral("--drop-connection-switch"), dropSwitch});
    QVERIFY(peer);
    const QString name = QStringLiteral("driver-lost");
    {
        QSqlDatabase database = cloudConnection(name, peer->entryPoint().toString(), true);
        QVERIFY(database.open());
        Driver *driver = cloudDriver(database);
        // Begins the transaction and collects the write before the fault is switched on, so that
        // commit() is the first request to meet it.
        if (request == QLatin1String("commit")) {
            QVERIFY(database.transaction());
            QSqlQuery write(database);
            QVERIFY(write.exec(QStringLiteral("insert into T_WRITES (N, TXT) values (7002, 'lost')")));
        }
        if (dropped) {
            // Opening the file for writing creates it, and that is enough; nothing is written to
            // it.
            QFile file(dropSwitch);
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        {
            TRecordingPrompt answerer(false);
            QSqlQuery query(database);
            bool done = true;
            if (request == QLatin1String("select")) {
                // Without the fault, a table that does not exist makes the service answer with an
                // error, which is the opposite case: the request fails but the connection works.
                done = query.exec(dropped ? QStringLiteral("select count(*) from T_WRITES")
                                          : QStringLiteral("select count(*) from NO_SUCH_TABLE"));
            } else if (request == QLatin1String("write")) {
                done = query.exec(QStringLiteral("delete from T_WRITES where N = 7001"));
            } else if (request == QLatin1String("commit")) {
                done = database.commit();
            } else {
                TTaskResult result;
                done = TDatabase::recordEvent(result, database, 0,
                                              QJsonDocument(QJsonObject{{QStringLiteral("status"), 1}}));
            }
            QVERIFY(!done);
            QCOMPARE(answerer.titles, asked);
            // Separates the two kinds of failure: a network error for the dropped rows, another
            // error for the row that the service answered.
            QCOMPARE(driver->taskResult().isNetworkError(), dropped);
        }
        QCOMPARE(database.isOpen(), !dropped);
        // The service answers again from here on. The statement refused below therefore fails
        // because the connection is closed, not because of the fault.
        QFile::remove(dropSwitch);
        if (dropped) {
            // Closed, the connection sends nothing until it is opened again.
            QSqlQuery refused(database);
            QVERIFY(!refused.exec(QStringLiteral("select count(*) from T_WRITES")));
            QVERIFY(database.open());
        }
        QSqlQuery again(database);
        // In the row without a dropped connection this runs in the session opened at the start,
        // which must have survived the error.
        QVERIFY2(again.exec(QStringLiteral("select count(*) from T_WRITES")), qPrintable(again.lastError().text()));
        QVERIFY(again.next());
    }
    QSqlDatabase::removeDatabase(name);
}

// The delay of 1500 ms lies between the two limits: shorter than the 30 seconds of the sign-in and
// longer than the one second that holds afterwards. So open() succeeds and each later request
// times out.
void tst_HttpIBaseDriver::timeOutsAfterSignIn()
{
    // Every answer comes late; the sign-in waits its 30 seconds, later requests the one
    // second the service names.
    auto peer = startPeer({QStringLiteral("--delay"), QStringLiteral("1500"), QStringLiteral("--response-timeout"),
                           QStringLiteral("1")});
    QVERIFY(peer);
    const QString name = QStringLiteral("driver-time-outs");
    {
        QSqlDatabase database = cloudConnection(name, peer->entryPoint().toString(), true);
        QVERIFY(database.open());
        Driver *driver = cloudDriver(database);
        QCOMPARE(driver->responseTimeoutSecs(), 1);
        {
            // A time-out counts as a network failure: sent again, then the user is asked.
            TRecordingPrompt answerer(false);
            QSqlQuery query(database);
            QVERIFY(!query.exec(QStringLiteral("select count(*) from G_USER")));
            QCOMPARE(answerer.titles, QStringList{QStringLiteral("Cloud network error in query")});
            // A kind of its own, different from the etNetworkError of an unreachable service,
            // although the driver treats both as a lost connection.
            QCOMPARE(driver->taskResult().errorType(), TErrorTypeNS::etNetworkKilled);
            QCOMPARE(driver->taskResult().message(), QStringLiteral("Request has timed-out"));
        }
        TTaskResult event;
        QVERIFY(!TDatabase::recordEvent(event, database, 1, QJsonDocument(QJsonObject{{QStringLiteral("x"), 1}})));
        QCOMPARE(event.errorType(), TErrorTypeNS::etNetworkKilled);
    }
    QSqlDatabase::removeDatabase(name);
}

// Sends the requests that have no counterpart on a direct connection: events, results, uploads and
// look-ups. The first ones succeed; the later ones are refused, first by the service and then, for
// a local connection, by the client.
void tst_HttpIBaseDriver::cloudOnlyRequests()
{
    const QString name = QStringLiteral("driver-cloud-only");
    {
        QSqlDatabase database = cloudConnection(name, mPeer->entryPoint().toString(), true);
        QVERIFY(database.open());
        TTaskResult result;
        QVERIFY2(TDatabase::recordEvent(result, database, 0,
                                        QJsonDocument(QJsonObject{{QStringLiteral("status"), QStringLiteral("a]]>b")}})),
                 qPrintable(result.message()));
        Driver *driver = cloudDriver(database);
        // The text goes as it is, even where it holds the end of a CDATA section.
        QVERIFY2(TDatabase::sendLtiResult(result, database,
                                          QStringLiteral("<lti_result resource_link_id=\"a]]>b\" user_num=\"%1\"/>")
                                              .arg(driver->loginData().userNum)),
                 qPrintable(result.message()));
        THttpIBase::MediaUploadReply reply;
        // A new id for each run, so the reply can be matched to this very request.
        const QUuid item = QUuid::createUuid();
        QVERIFY2(driver->mediaUpload(result, item, QStringLiteral("tune.mid"), QString(64, QLatin1Char('a')), reply),
                 qPrintable(result.message()));
        QCOMPARE(reply.uuid, item);
        // Only the path is compared, as the rest of the address depends on the peer.
        QCOMPARE(QUrl(reply.mediaItemUrl).path(), QStringLiteral("/mediaupload/"));
        QVERIFY(!reply.mediaItemToken.isEmpty());

        // Refusals of the service reach the caller with their kinds.
        QString address;
        QVERIFY(!TDatabase::attachmentDownloadUrl(result, database, QStringLiteral("answers/1.png"), address));
        QCOMPARE(result.errorType(), TErrorTypeNS::etResourceNotFound);
        QVariant metadata = QVariant::fromValue(QJsonObject());
        // The refusal before has the same error type that is expected next. Without clearing the
        // result, a look-up that left it untouched would pass the check.
        result.clear();
        QVERIFY(!TDatabase::videoLookup(
            result, database,
            QVariant::fromValue(QJsonObject{{QStringLiteral("source"), QStringLiteral("YouTube")},
                                            {QStringLiteral("id"), QStringLiteral("abc")}}),
            metadata));
        QCOMPARE(result.errorType(), TErrorTypeNS::etResourceNotFound);

        // Other connections refuse them without sending anything.
        TTaskResult local;
        QVERIFY(!TDatabase::videoLookup(local, mLocal, QVariant(), metadata));
        // The message names the driver as the reason, so the caller can see that the request
        // cannot work on this kind of connection.
        QCOMPARE(local.message(), QStringLiteral("Cannot do API lookups with this driver"));
    }
    QSqlDatabase::removeDatabase(name);
}

// Collects every message while a sign-in, a password check and a token sign-in run, and then
// searches them for the password, the token and the session id. The search waits until the normal
// logging is back.
void tst_HttpIBaseDriver::secretsAreNotLogged()
{
    capturedMessages.clear();
    previousFilter = QLoggingCategory::installFilter(enableProgramCategories);
    const QtMessageHandler previousHandler = qInstallMessageHandler(captureMessage);
    // Covers the early return of a failing QVERIFY, after which the capturing handler and the
    // filter would otherwise stay installed for the tests that follow.
    auto restore = qScopeGuard([previousHandler] {
        qInstallMessageHandler(previousHandler);
        QLoggingCategory::installFilter(previousFilter);
    });
    const QString token = QStringLiteral("token-1f9e0c");
    QString sessionId;
    const QString name = QStringLiteral("driver-secrets");
    {
        QSqlDatabase database = cloudConnection(name, mPeer->entryPoint().toString(), true);
        QVERIFY(database.open());
        Driver *driver = cloudDriver(database);
        sessionId = driver->loginData().sessionId;
        TTaskResult result;
        // The result does not matter here; the call is made because it sends the password a second
        // time, by another request than the sign-in.
        TDatabase::verifyUserPassword(result, database, driver->loginData().userNum, Password);
        QSqlDatabase tokenDatabase =
            TDatabase::addCloudTokenConnection(name + QStringLiteral("-token"), mPeer->entryPoint().toString(), token,
                                               ProgramId, true);
        // The service refuses tokens, as reopenStartsAfresh() shows. The attempt alone makes the
        // driver handle the token, and the error path may write messages too.
        tokenDatabase.open();
    }
    QSqlDatabase::removeDatabase(name + QStringLiteral("-token"));
    QSqlDatabase::removeDatabase(name);
    // The guard is dismissed because the same steps follow by hand. They have to come before the
    // checks, so that failures are printed and capturedMessages does not grow while it is being
    // read.
    restore.dismiss();
    qInstallMessageHandler(previousHandler);
    QLoggingCategory::installFilter(previousFilter);

    // Without a session id the search below would prove nothing: every message contains the empty
    // string, so it would fail on the first one.
    QVERIFY(!sessionId.isEmpty());
    // The sign-in was traced: the check below looked at real messages.
    QVERIFY(capturedMessages.join(QLatin1Char('\n')).contains(QStringLiteral("StartResponse: userNum")));
    for (const QString &message : std::as_const(capturedMessages)) {
        QVERIFY2(!message.contains(Password), qPrintable(message));
        QVERIFY2(!message.contains(token), qPrintable(message));
        QVERIFY2(!message.contains(sessionId), qPrintable(message));
    }
}

// Gives the same levels to a batch on the cloud connection and to one on the local connection and
// compares the rows of each table, level by level.
void tst_HttpIBaseDriver::topicLevelBatchMatchesLocalRun()
{
    const QString name = QStringLiteral("driver-batch");
    {
        QSqlDatabase database = cloudConnection(name, mPeer->entryPoint().toString(), true);
        QVERIFY(database.open());
        TTopicLevelBatch cloud(database);
        TTopicLevelBatch local(mLocal);
        // Both batches are filled by the same calls, so the lists of tables compared next must
        // come out equal, in the same order.
        for (TTopicLevelBatch *batch : {&cloud, &local}) {
            for (const int level : FixtureLevels)
                batch->addLevel(level, 124, QStringLiteral("Z_CHO"));
        }
        QCOMPARE(cloud.tables(), local.tables());
        QVERIFY(cloud.tables().contains(QStringLiteral("L_CHORD")));

        TTaskResult result;
        // Runs the same batch twice, once with each setting of the flag. The rows compared further
        // down are those of the second run.
        for (const bool readSuppliedLocally : {false, true}) {
            QVERIFY2(cloud.run(result, readSuppliedLocally), qPrintable(result.fullMessage()));
            // Every table came in the one answer of the service.
            QCOMPARE(cloud.response().documentElement().tagName(), QStringLiteral("topiclevelsResponse"));
        }
        QVERIFY2(local.run(result, false), qPrintable(result.fullMessage()));

        int rowsCompared = 0;
        for (const QString &table : local.tables()) {
            QVERIFY2(cloud.hasTable(table), qPrintable(table));
            // Level 999 was not added to the batches although L_CHORD has a row for it. Its
            // queries must succeed and give no rows; a row that slipped through on both sides
            // would make the total 34 instead of 33.
            for (const int level : FixtureLevels + QList<int>{999}) {
                std::unique_ptr<TSqlQuery> cloudRows;
                std::unique_ptr<TSqlQuery> localRows;
                QVERIFY(cloud.tableQuery(result, cloudRows, level, table));
                QVERIFY(local.tableQuery(result, localRows, level, table));
                const QList<QVariantList> expected = rowsOf(*localRows);
                QCOMPARE(rowsOf(*cloudRows), expected);
                // Counted because two empty lists are equal as well: the total at the end proves
                // that real rows were compared.
                rowsCompared += int(expected.size());
            }
        }
        // Levels 101 to 103 have 3 rows in each of three tables, one L_CONTROLLER row and one
        // Z_CHO row.
        QCOMPARE(rowsCompared, 3 * (3 * 3 + 2));
    }
    QSqlDatabase::removeDatabase(name);
}

// Creates the application object that Qt's network classes need and then runs the slots. The class
// is declared in a source file, so its moc output has to be included below.
QTEST_MAIN(tst_HttpIBaseDriver)
#include "tst_http_ibase_driver.moc"
