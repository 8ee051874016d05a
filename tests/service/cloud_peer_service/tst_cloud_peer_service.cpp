// The local stand-in of the cloud service, seen from outside: documents posted to it over
// HTTPS get the rows and outcomes that the same work gives on a copy of its database.

#include "cloud_peer_process.h"
#include "cloud_peer_server.h"
#include "cloud_peer_service.h"
#include "peer_certificate_authority.h"
#include "test_database.h"

#include "core/task_result.h"
#include "database/database/database.h"
#include "database/dbupgrade/versions_xml.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/cloud_settings.h"
#include "database/http_ibase_common/request_base.h"
#include "database/sql/sql_query.h"
#include "test_paths.h"

#include <QtCore/QDir>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtCore/QUrlQuery>
#include <QtCore/QUuid>
#include <QtCore/QCryptographicHash>
#include <QtCore/QMap>
#include <QtCore/QScopeGuard>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtNetwork/QSslConfiguration>
#include <QtNetwork/QSslSocket>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>

#include <algorithm>
#include <memory>

using THttpIBase::RequestBase;
using namespace TErrorTypeNS;

Q_DECLARE_METATYPE(QList<THttpIBase::RequestBase::Bind>)

namespace {

const QString School = QStringLiteral("DEMO");

// Accounts of the service under test. Those whose passwords the tests change are used by
// one test row each.
const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
    {QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4},
    {QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0},
    {QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2},
    {QStringLiteral("grader"), QStringLiteral("Grad3r pass"), 1},
    {QStringLiteral("own_change"), QStringLiteral("own change 1"), 0},
    {QStringLiteral("own_wrong"), QStringLiteral("own wrong 1"), 0},
    {QStringLiteral("own_empty"), QStringLiteral("own empty 1"), 0},
    {QStringLiteral("checker"), QStringLiteral("checker 1"), 0},
    {QStringLiteral("set_by_teacher"), QStringLiteral("set by teacher 1"), 0},
    {QStringLiteral("set_by_student"), QStringLiteral("set by student 1"), 0},
    {QStringLiteral("in_transaction"), QStringLiteral("in transaction 1"), 3},
    {QStringLiteral("headteacher"), QStringLiteral("Head teacher 1"), 3},
    {QStringLiteral("set_by_admin"), QStringLiteral("set by admin 1"), 3},
    {QStringLiteral("licence_reader"), QStringLiteral("licence reader 1"), 0},
    {QStringLiteral("licence_stamper"), QStringLiteral("licence stamper 1"), 0},
    {QStringLiteral("own_asked"), QStringLiteral("own asked 1"), 0},
    {QStringLiteral("marks_self"), QStringLiteral("marks self 1"), 3},
};

QString passwordOf(const QString &loginName)
{
    for (const TCloudPeerProcess::Account &account : Accounts) {
        if (account.loginName == loginName)
            return account.password;
    }
    return QString();
}

// Rows of typed columns, NULLs among them, for two levels.
const QStringList LevelTable = {
    QStringLiteral("CREATE TABLE L_TYPED_VALUE (LEVEL_DEF_NUM INTEGER NOT NULL, KEY_NUM INTEGER NOT NULL, NAME VARCHAR(40), "
                   "FACTOR DOUBLE PRECISION, MADE DATE, STAMP TIMESTAMP, BIG BIGINT, DATA BLOB SUB_TYPE 0, "
                   "PRIMARY KEY (LEVEL_DEF_NUM, KEY_NUM))"),
    QStringLiteral("INSERT INTO L_TYPED_VALUE VALUES (1, 1, 'C major', 0.1, '2024-01-31', '2024-01-31 23:59:59.007', "
                   "9007199254740993, x'0AFF')"),
    QStringLiteral("INSERT INTO L_TYPED_VALUE VALUES (1, 2, 'A minor', -2.5, NULL, NULL, NULL, NULL)"),
    QStringLiteral("INSERT INTO L_TYPED_VALUE VALUES (2, 3, '', 1e-7, '1999-12-31', '2000-01-01 00:00:00.000', -1, x'')"),
    QStringLiteral("INSERT INTO L_TYPED_VALUE VALUES (2, 4, 'Fis-Dur ä', NULL, '2024-02-29', NULL, 0, NULL)"),
    QStringLiteral("CREATE TABLE T_NOTE (NOTE_NUM INTEGER NOT NULL PRIMARY KEY, NOTE_TEXT VARCHAR(40))"),
    QStringLiteral("INSERT INTO T_NOTE VALUES (1, 'there before')"),
    // A school setting that is set and one that is not, for the fill at sign-in.
    QStringLiteral("ALTER TABLE G_SETTINGS ADD T_SET VARCHAR(20), ADD T_UNSET VARCHAR(20)"),
    QStringLiteral("UPDATE G_SETTINGS SET T_SET = 'school'"),
    // The school keeps its students' classes: they do not choose them.
    QStringLiteral("UPDATE G_SETTINGS SET USER_CHANGE_DETAILS_CLASS = 0"),
    // A user the school made without a password.
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME) SELECT MAX(USER_NUM) + 1, 'without_password' FROM G_USER"),
    // Second factors' secrets, as the program's schema keeps them in the users' rows.
    QStringLiteral("UPDATE G_USER SET TOTP = 'STUDENT2FASECRET' WHERE LOGIN_NAME = 'student'"),
    QStringLiteral("UPDATE G_USER SET TOTP = 'TEACHER2FASECRET' WHERE LOGIN_NAME = 'teacher'"),
    // An interest of the teacher's, beside which a student keeps their own.
    QStringLiteral("INSERT INTO L_USER_INTEREST (USER_NUM, INTEREST_NUM) SELECT USER_NUM, 1 FROM G_USER "
                   "WHERE LOGIN_NAME = 'teacher'"),
    // Users whose record asks them to accept the agreement.
    QStringLiteral("UPDATE G_USER SET SHOW_LICENSE = 1 WHERE LOGIN_NAME IN ('licence_reader', 'licence_stamper')"),
    // A user asked to change the password at the next sign-in.
    QStringLiteral("UPDATE G_USER SET MUST_CHANGE_PASSWORD = 1 WHERE LOGIN_NAME = 'own_asked'"),
    // A select procedure of the school that is not one of the supplied procedures.
    QStringLiteral("CREATE PROCEDURE T_SECRET_ROWS RETURNS (N INTEGER) AS BEGIN N = 1; SUSPEND; END"),
};

// An attempt of the teacher's (course-user row 900) and one of the student's (901), each
// with a run, its automatic grading, an entry result and a question with its marks, and a
// learning-platform row of each.
QStringList attemptRows()
{
    QStringList rows;
    for (const auto &[courseUserNum, login] : {std::pair{900, "teacher"}, std::pair{901, "student"}}) {
        const QString owner = QString::number(courseUserNum);
        const QString user = QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')").arg(QLatin1String(login));
        rows << QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, LAST_ATTEMPT_NUM) VALUES (%1, %2, 1)")
                    .arg(owner, user)
             // with more time and tries that staff gave it
             << QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ALLOWANCE_TIME_LIMITS, "
                               "MAX_ATTEMPTS_OVERRIDE) VALUES (%1, 1, 1.5, 4)").arg(owner)
             << QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_STARTED) "
                               "VALUES (%1, 1, TIMESTAMP '2024-03-01 09:00:00' + %2)").arg(owner).arg(courseUserNum - 900)
             << QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                               "GRADING_STATUS) VALUES (%1, 1, 0, 0)").arg(owner)
             << QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                               "ENTRY_ATTEMPT_NUM) VALUES (%1, 1, 1, 1)").arg(owner)
             << QStringLiteral("INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                               "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM) VALUES (%1, 1, 1, 1, 1)").arg(owner)
             << QStringLiteral("INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                               "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM) VALUES (%1, 1, 1, 1, 1, 0)").arg(owner)
             << QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) VALUES (%1, 'rl-1', 1)")
                    .arg(user);
    }
    // The teacher's practice results and last level, which no student may take over.
    const QString teacher = QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'teacher')");
    rows << QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) VALUES (%1, 1, DATE '2024-02-01')")
                .arg(teacher)
         << QStringLiteral("INSERT INTO G_STATS_QUESTION (LEVEL_DEF_NUM, USER_NUM, STATS_DATE, QUESTION_NUM) "
                           "VALUES (1, %1, DATE '2024-02-01', 1)").arg(teacher)
         << QStringLiteral("INSERT INTO G_PROGRESS (USER_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_DEF_NUM) VALUES (%1, 1, 1, 1)")
                .arg(teacher);
    return rows;
}

struct Session
{
    int userNum = -2;
    QString sessionId;
};

struct Answer
{
    TTaskResult result;
    QDomDocument document;
};

// Runs the statements on the database file, each committed.
bool runStatements(const QString &path, const QStringList &statements, QString *error)
{
    bool ok = true;
    {
        QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("statements"), QString(), path,
                                                                 QStringLiteral("SYSDBA"), QString(), -1);
        ok = database.open();
        *error = database.lastError().text();
        for (qsizetype i = 0; ok && i < statements.size(); ++i) {
            QSqlQuery query(database);
            ok = query.exec(statements.at(i));
            *error = statements.at(i) + QStringLiteral(": ") + query.lastError().text();
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("statements"));
    return ok;
}

// The accounts a new demo school printed, with their passwords.
QList<QPair<QString, QString>> printedAccounts(const QString &printed)
{
    static const QRegularExpression line(QStringLiteral("login: (\\S+)\\s+password: (\\S+)"));
    QList<QPair<QString, QString>> accounts;
    for (auto match = line.globalMatch(printed); match.hasNext();) {
        const QRegularExpressionMatch account = match.next();
        accounts.append({account.captured(1), account.captured(2)});
    }
    return accounts;
}

// The service's set-up of the demo school in folder, as tools/run starts it; what it printed
// in printed. False when it failed.
bool setUpDemoSchool(const QString &folder, QString *printed)
{
    QProcess process;
    process.start(TCloudPeerProcess::program(), {QStringLiteral("--demo-school"), folder, QStringLiteral("--setup-only")});
    const bool done = process.waitForFinished(120000) && process.exitCode() == 0;
    *printed = QString::fromUtf8(process.readAllStandardOutput());
    return done;
}

// Starts the service's set-up of the demo school in folder on the given template, as a
// build with that packaged database would, and waits for it to end; false when it did not.
bool setUpOnTemplate(QProcess &setUp, const QString &folder, const QString &templatePath)
{
    setUp.start(TCloudPeerProcess::program(), {QStringLiteral("--demo-school"), folder, QStringLiteral("--template"),
                                               templatePath, QStringLiteral("--setup-only")});
    return setUp.waitForFinished(120000);
}

bool sameRows(const QList<QSqlRecord> &expected, const QList<QSqlRecord> &actual, QString *difference)
{
    if (expected.size() != actual.size()) {
        *difference = QStringLiteral("%1 rows, expected %2").arg(actual.size()).arg(expected.size());
        return false;
    }
    for (qsizetype row = 0; row < expected.size(); ++row) {
        if (expected[row].count() != actual[row].count()) {
            *difference = QStringLiteral("row %1 has %2 columns").arg(row).arg(actual[row].count());
            return false;
        }
        for (int column = 0; column < expected[row].count(); ++column) {
            const QVariant want = expected[row].value(column);
            const QVariant got = actual[row].value(column);
            if (expected[row].fieldName(column) != actual[row].fieldName(column) || want.isNull() != got.isNull()
                || (!want.isNull() && want != got)) {
                QDebug(difference).nospace() << "row " << row << " column " << expected[row].fieldName(column)
                                             << ": " << got << ", expected " << want;
                return false;
            }
        }
    }
    return true;
}

} // namespace

class tst_CloudPeerService : public QObject
{
    Q_OBJECT

private:
    Answer post(const TCloudPeerProcess &peer, const QDomDocument &request);
    QNetworkReply *send(const TCloudPeerProcess &peer, const QByteArray &body);
    static Answer received(QNetworkReply *reply, const QString &requestName);
    QDomDocument request(const QString &name, const Session &session, const QString &school = School) const;
    static void addStatement(QDomElement target, const QString &statement, const QList<RequestBase::Bind> &binds);
    // The rows of T_NOTE as "number=text", read through the service.
    QStringList heldNotes(const Session &session);
    QStringList schoolState();
    // A session of the account, signed in once for the whole test.
    Session sessionOf(const QString &loginName);
    Session signIn(const TCloudPeerProcess &peer, const QString &loginName, const QString &password);
    Answer signInAnswer(const TCloudPeerProcess &peer, const QString &loginName, const QString &password,
                        const QString &school = School, const QString &token = QString());
    bool localRows(const QString &statement, const QList<RequestBase::Bind> &binds, QList<QSqlRecord> &rows);
    std::unique_ptr<TCloudPeerProcess> startPeer(const QString &databaseFile, const QStringList &arguments = {});
    // The rows a statement of the session gives through the service; false with a warning.
    bool serviceRows(const TCloudPeerProcess &peer, const Session &session, const QString &statement,
                     const QList<RequestBase::Bind> &binds, QList<QSqlRecord> &rows);
    // A demo school made from a template of an earlier build (the packaged database with a
    // table of results and a digest of its own) in the folder, where student1 has results
    // and the school made a metre of its own; and the template of a later build, made by the
    // statements from the earlier one. Gives the later template and the accounts.
    void makeSchoolAndLaterBuild(const QString &folder, const QStringList &laterStatements, QString &laterTemplate,
                                 QList<QPair<QString, QString>> &accounts);
    // A demo school of its own in the named folder, copied from one made once for the
    // test, whose accounts' passwords are in mDemoAccounts; null with a warning.
    std::unique_ptr<TCloudPeerProcess> startDemoSchool(const QString &name);
    QString demoPassword(const QString &loginName) const;
    // The statement run by the session in a request of its own.
    Answer execute(const TCloudPeerProcess &peer, const Session &session, const QString &statement,
                   const QList<RequestBase::Bind> &binds = {});
    Answer storePassword(const TCloudPeerProcess &peer, const Session &session, int userNum, const QString &current,
                         const QString &newPassword);
    // The single number a statement of the session gives through the service; -1 when it fails.
    int serviceCount(const TCloudPeerProcess &peer, const Session &session, const QString &statement,
                     const QList<RequestBase::Bind> &binds = {});

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    QNetworkAccessManager mNetwork;
    QSslConfiguration mTls;
    QString mLocalCopy;
    QString mPeerCopy;
    std::unique_ptr<TCloudPeerProcess> mPeer;           // plain rows
    std::unique_ptr<TCloudPeerProcess> mCompressedPeer; // compressed rows, on a database of its own
    // The writes the rights admit, which stay written, on a database of their own so that
    // the refusals of the other functions find the school as it was made.
    std::unique_ptr<TCloudPeerProcess> mWritesPeer;
    QHash<QString, Session> mWritesSessions;
    QHash<QString, Session> mSessions;
    QString mDemoTemplate;
    QList<QPair<QString, QString>> mDemoAccounts;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void signIn_data();
    void signIn();
    void requestOutsideSession_data();
    void requestOutsideSession();
    void passwordHashesStayInService_data();
    void passwordHashesStayInService();
    void whetherUsersHavePasswords();
    void secondFactorSecretsStayInService_data();
    void secondFactorSecretsStayInService();
    void clientStatementsWithinRights_data();
    void clientStatementsWithinRights();
    void clientStatementsAllowed_data();
    void clientStatementsAllowed();
    void graderGradesAnAttempt();
    void messageChangesNeedAnAssistant_data();
    void messageChangesNeedAnAssistant();
    void selectGivesLocalRows_data();
    void selectGivesLocalRows();
    void topicLevelsGivesLocalRows();
    void transactionIsAllOrNothing_data();
    void transactionIsAllOrNothing();
    void changePassword_data();
    void changePassword();
    void requestsWithoutDatabase_data();
    void requestsWithoutDatabase();
    void demoSchool();
    void demoSchoolWithoutTasksGetsThem();
    void demoAccountsUseBothProducts();
    void sessionSurvivesRestart();
    void schoolQuota();
    void userShareOfTheQuota();
    void scriptedVideoAnswers_data();
    void scriptedVideoAnswers();
    void droppedConnectionOnDemand();
    void demoSchoolFollowsNewSchema();
    void failedSchemaUpgradeKeepsSchool();
    void valuesWithoutPlaceKeepTheEarlierSchool();
    void setUpLeavesNothingBehind_data();
    void setUpLeavesNothingBehind();
    void schoolSetAsideByAStoppedUpgrade_data();
    void schoolSetAsideByAStoppedUpgrade();
    void badBodies_data();
    void badBodies();
    void httpLimits_data();
    void httpLimits();
    void signInRefusals_data();
    void signInRefusals();
    void launchTokens();
    void launchTokensCarryTheLaunch_data();
    void launchTokensCarryTheLaunch();
    void supportFolder_data();
    void supportFolder();
    void agreementAcceptance_data();
    void agreementAcceptance();
    void productBuildNamesTheProtocolVersion();
    void sessionsFollowTheAccount_data();
    void sessionsFollowTheAccount();
    void markSetAfterSignInIsNoLeave();
    void olderServiceDatabaseLearnsToEndSessions();
};

void tst_CloudPeerService::addStatement(QDomElement target, const QString &statement,
                                        const QList<RequestBase::Bind> &binds)
{
    RequestBase base;
    QVERIFY2(base.writeStatement(target, statement, binds), qPrintable(base.message()));
}

QStringList tst_CloudPeerService::heldNotes(const Session &session)
{
    QDomDocument select = request(QStringLiteral("sql"), session);
    addStatement(select.documentElement(), QStringLiteral("SELECT NOTE_NUM, NOTE_TEXT FROM T_NOTE ORDER BY NOTE_NUM"),
                 {});
    const Answer answer = post(*mPeer, select);
    TTaskResult read = answer.result;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    QStringList held;
    if (!read.isOk() || !RequestBase::readResultSet(read, answer.document.documentElement(), -1, QVariant(), layout, rows))
        return {read.message()};
    for (const QSqlRecord &row : rows)
        held << row.value(0).toString() + QLatin1Char('=') + row.value(1).toString();
    return held;
}

bool tst_CloudPeerService::localRows(const QString &statement, const QList<RequestBase::Bind> &binds,
                                     QList<QSqlRecord> &rows)
{
    bool ok = false;
    {
        const QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("local"), QString(), mLocalCopy,
                                                                       QStringLiteral("SYSDBA"), QString(), -1);
        TTaskResult result;
        TSqlQuery query(database);
        if (database.isOpen() || QSqlDatabase(database).open()) {
            ok = query.prepare(result, statement);
            for (const RequestBase::Bind &bind : binds)
                query.bindValue(bind.name, bind.value);
            ok = ok && query.exec(result);
            while (ok && query.QSqlQuery::next())
                rows.append(query.record());
        }
        if (!ok)
            qWarning().noquote() << result.message() << database.lastError().text();
        QSqlDatabase(database).close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("local"));
    return ok;
}

Answer tst_CloudPeerService::post(const TCloudPeerProcess &peer, const QDomDocument &request)
{
    QNetworkReply *reply = send(peer, RequestBase::documentBytes(request));
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    return received(reply, request.documentElement().tagName());
}

QNetworkReply *tst_CloudPeerService::send(const TCloudPeerProcess &peer, const QByteArray &body)
{
    QNetworkRequest httpRequest(peer.entryPoint());
    httpRequest.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/octet-stream"));
    httpRequest.setSslConfiguration(mTls);
    return mNetwork.post(httpRequest, body);
}

Answer tst_CloudPeerService::received(QNetworkReply *reply, const QString &requestName)
{
    Answer answer;
    if (reply->error() != QNetworkReply::NoError)
        answer.result.setError(reply->errorString(), etNetworkError);
    RequestBase base;
    if (answer.result.isOk()) {
        base.readResponse(reply->readAll(), requestName, TCloudSettings::builtIn().responseKey, answer.document);
        answer.result = base;
    }
    reply->deleteLater();
    return answer;
}

QDomDocument tst_CloudPeerService::request(const QString &name, const Session &session, const QString &school) const
{
    TCloudLoginData loginData;
    loginData.schoolCode = school;
    loginData.userNum = session.userNum;
    loginData.sessionId = session.sessionId;
    QDomDocument document;
    RequestBase::newRequestDoc(document, name, loginData, 2);
    return document;
}

Session tst_CloudPeerService::signIn(const TCloudPeerProcess &peer, const QString &loginName, const QString &password)
{
    const Answer answer = signInAnswer(peer, loginName, password);
    if (!answer.result.isOk()) {
        qWarning().noquote() << "sign-in of" << loginName << "failed:" << answer.result.message();
        return Session();
    }
    const QDomElement root = answer.document.documentElement();
    return Session{RequestBase::intAttribute(root, QStringLiteral("userNum"), -2),
                   root.attribute(QStringLiteral("sessionId"))};
}

Answer tst_CloudPeerService::signInAnswer(const TCloudPeerProcess &peer, const QString &loginName,
                                          const QString &password, const QString &school, const QString &token)
{
    QDomDocument document = request(QStringLiteral("start"), Session(), school);
    QDomElement root = document.documentElement();
    root.setAttribute(QStringLiteral("client_version"), QStringLiteral("7.6.0.0"));
    if (!token.isEmpty()) {
        root.setAttribute(QStringLiteral("loginToken"), token);
    } else {
        root.setAttribute(QStringLiteral("loginName"), loginName);
        root.setAttribute(QStringLiteral("password"), password);
    }
    QDomElement build = document.createElement(QStringLiteral("build"));
    build.appendChild(document.createTextNode(QStringLiteral("cloud")));
    root.appendChild(build);
    return post(peer, document);
}

std::unique_ptr<TCloudPeerProcess> tst_CloudPeerService::startPeer(const QString &databaseFile,
                                                                   const QStringList &arguments)
{
    auto peer = std::make_unique<TCloudPeerProcess>();
    QString error;
    if (!peer->start(QStringList{QStringLiteral("--database"), databaseFile, QStringLiteral("--cert"),
                                 mAuthority.serverCertificateFile(), QStringLiteral("--key"),
                                 mAuthority.serverKeyFile()}
                         + arguments,
                     &error)) {
        qWarning().noquote() << error;
        return nullptr;
    }
    return peer;
}

void tst_CloudPeerService::initTestCase()
{
    // The embedded engines of this test and of the services it starts share a lock folder
    // of their own.
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(mAuthority.create(mFolder.path(), QStringLiteral("service"), &error), qPrintable(error));
    mTls = QSslConfiguration::defaultConfiguration();
    mTls.addCaCertificates(mAuthority.caCertificateFile());

    // The service's first start makes the database; the test then adds tables of its own
    // and copies the file, so that the same work can be done without the service.
    const QDir folder(mFolder.path());
    const QString made = folder.filePath(QStringLiteral("made.fdb"));
    QVERIFY2(TCloudPeerProcess::prepareDatabase(made, Accounts, &error), qPrintable(error));
    {
        QSqlDatabase database = TDatabase::addFirebirdConnection(QStringLiteral("setup"), QString(), made,
                                                                 QStringLiteral("SYSDBA"), QString(), -1);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        for (const QString &statement : LevelTable + attemptRows()) {
            QSqlQuery query(database);
            QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("setup"));
    mLocalCopy = folder.filePath(QStringLiteral("local.fdb"));
    mPeerCopy = folder.filePath(QStringLiteral("peer.fdb"));
    const QString compressedCopy = folder.filePath(QStringLiteral("compressed.fdb"));
    const QString writesCopy = folder.filePath(QStringLiteral("writes.fdb"));
    QVERIFY(QFile::copy(made, mLocalCopy));
    QVERIFY(QFile::copy(made, compressedCopy));
    QVERIFY(QFile::copy(made, writesCopy));
    QVERIFY(QFile::rename(made, mPeerCopy));

    // Every client of this test signs in from the loopback address, and many rows check a
    // wrong password: past the address's limit each answer would be held a second longer
    // (tst_cloud_peer_sign_in_guard tests those limits), so this service's limit is high.
    mPeer = startPeer(mPeerCopy, {QStringLiteral("--sign-in-address-failures"), QStringLiteral("1000000")});
    QVERIFY(mPeer);
    mCompressedPeer = startPeer(compressedCopy, {QStringLiteral("--rows"), QStringLiteral("compressed")});
    QVERIFY(mCompressedPeer);
    mWritesPeer = startPeer(writesCopy);
    QVERIFY(mWritesPeer);
}

void tst_CloudPeerService::cleanupTestCase()
{
    mPeer.reset();
    mCompressedPeer.reset();
    mWritesPeer.reset();
}

void tst_CloudPeerService::signIn_data()
{
    QTest::addColumn<QString>("loginName");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("school");
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("errorType");

    const QString teacher = QStringLiteral("teacher");
    const QString password = passwordOf(teacher);
    QTest::newRow("right password") << teacher << password << School << QString() << int(etNoError);
    QTest::newRow("school code in small letters") << teacher << password << School.toLower() << QString()
                                                  << int(etNoError);
    QTest::newRow("login name in other case") << teacher.toUpper() << password << School << QString()
                                              << int(etNoError);
    QTest::newRow("wrong password") << teacher << QStringLiteral("Teach3r pas") << School << QString()
                                    << int(etLoginFailed);
    QTest::newRow("password in other case") << teacher << password.toUpper() << School << QString()
                                            << int(etLoginFailed);
    QTest::newRow("password with a blank added") << teacher << password + QLatin1Char(' ') << School << QString()
                                                 << int(etLoginFailed);
    QTest::newRow("empty password") << teacher << QString() << School << QString() << int(etLoginFailed);
    QTest::newRow("unknown user") << QStringLiteral("nobody") << password << School << QString()
                                  << int(etLoginFailed);
    QTest::newRow("another user's password") << QStringLiteral("student") << password << School << QString()
                                             << int(etLoginFailed);
    QTest::newRow("unknown school") << teacher << password << QStringLiteral("OTHER") << QString()
                                    << int(etInvalidSchoolCode);
    QTest::newRow("token never issued") << QString() << QString() << School << QStringLiteral("0123456789abcdef")
                                        << int(etLoginFailed);
}

void tst_CloudPeerService::signIn()
{
    QFETCH(QString, loginName);
    QFETCH(QString, password);
    QFETCH(QString, school);
    QFETCH(QString, token);
    QFETCH(int, errorType);

    const Answer answer = signInAnswer(*mPeer, loginName, password, school, token);
    QCOMPARE(int(answer.result.errorType()), errorType);
    if (errorType != etNoError)
        return;

    const QDomElement root = answer.document.documentElement();
    QList<QSqlRecord> users;
    QVERIFY(localRows(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE UPPER(LOGIN_NAME) = UPPER(:NAME)"),
                      {{QStringLiteral(":NAME"), loginName}}, users));
    QCOMPARE(users.size(), 1);
    QCOMPARE(RequestBase::intAttribute(root, QStringLiteral("userNum"), -2), users[0].value(0).toInt());
    QCOMPARE(root.attribute(QStringLiteral("school")), School);
    // Each sign-in is a session of its own, with an id that is not to be guessed.
    const QString sessionId = root.attribute(QStringLiteral("sessionId"));
    QVERIFY(sessionId.size() >= 32);
    QVERIFY(sessionId != signIn(*mPeer, loginName, password).sessionId);
}

void tst_CloudPeerService::requestOutsideSession_data()
{
    QTest::addColumn<QString>("sessionId");
    QTest::addColumn<int>("userNumOffset");
    QTest::addColumn<QString>("school");
    QTest::addColumn<int>("errorType");

    QTest::newRow("session of the sign-in") << QString() << 0 << School << int(etNoError);
    QTest::newRow("no session id") << QStringLiteral("none") << 0 << School << int(etSessionTimeout);
    QTest::newRow("made-up session id") << QStringLiteral("0123456789abcdef0123456789abcdef0123456789abcdef")
                                        << 0 << School << int(etSessionTimeout);
    QTest::newRow("another user's number") << QString() << 1 << School << int(etInvalidRequestHeaders);
    QTest::newRow("another school") << QString() << 0 << QStringLiteral("OTHER") << int(etInvalidRequestHeaders);
}

void tst_CloudPeerService::requestOutsideSession()
{
    QFETCH(QString, sessionId);
    QFETCH(int, userNumOffset);
    QFETCH(QString, school);
    QFETCH(int, errorType);

    Session session = signIn(*mPeer, QStringLiteral("student"), passwordOf(QStringLiteral("student")));
    QVERIFY(!session.sessionId.isEmpty());
    if (sessionId == QLatin1String("none"))
        session.sessionId.clear();
    else if (!sessionId.isEmpty())
        session.sessionId = sessionId;
    session.userNum += userNumOffset;

    QDomDocument document = request(QStringLiteral("sql"), session, school);
    addStatement(document.documentElement(), QStringLiteral("SELECT COUNT(*) FROM T_NOTE"), {});
    const Answer answer = post(*mPeer, document);
    QCOMPARE(int(answer.result.errorType()), errorType);
}

void tst_CloudPeerService::selectGivesLocalRows_data()
{
    QTest::addColumn<bool>("compressed");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QList<RequestBase::Bind>>("binds");

    const QList<QPair<QString, QList<RequestBase::Bind>>> statements = {
        {QStringLiteral("select * from L_TYPED_VALUE order by LEVEL_DEF_NUM, KEY_NUM"), {}},
        {QStringLiteral("-- the keys of one level\nSELECT KEY_NUM, NAME, FACTOR FROM L_TYPED_VALUE WHERE LEVEL_DEF_NUM = "
                        ":LEVEL AND NAME <> :NAME ORDER BY KEY_NUM"),
         {{QStringLiteral(":LEVEL"), 2}, {QStringLiteral(":NAME"), QStringLiteral("x")}}},
        {QStringLiteral("SELECT KEY_NUM FROM L_TYPED_VALUE WHERE KEY_NUM = :K OR KEY_NUM = :K + 1 ORDER BY 1"),
         {{QStringLiteral(":K"), 2}}},
        {QStringLiteral("SELECT NAME FROM L_TYPED_VALUE WHERE MADE = :MADE AND BIG = :BIG"),
         {{QStringLiteral(":MADE"), QDate(2024, 1, 31)}, {QStringLiteral(":BIG"), qlonglong(9007199254740993LL)}}},
        {QStringLiteral("SELECT KEY_NUM FROM L_TYPED_VALUE WHERE LEVEL_DEF_NUM = :NOTHING"),
         {{QStringLiteral(":NOTHING"), QVariant()}}},
        {QStringLiteral("SELECT USER_NUM, LOGIN_NAME, USER_ACCESS FROM G_USER ORDER BY USER_NUM"), {}},
    };
    for (const bool compressed : {false, true}) {
        int number = 0;
        for (const auto &[statement, binds] : statements) {
            QTest::addRow("%s rows, statement %d", compressed ? "compressed" : "plain", ++number)
                << compressed << statement << binds;
        }
    }
}

void tst_CloudPeerService::passwordHashesStayInService_data()
{
    QTest::addColumn<QString>("statement");

    QTest::newRow("every column of the users") << "SELECT * FROM G_USER";
    QTest::newRow("the hash column") << "select login_name, pass_word from g_user";
    QTest::newRow("a hash written by a client") << "UPDATE G_USER SET PASS_WORD = '' WHERE LOGIN_NAME = 'teacher'";
    QTest::newRow("the column beside whether there is a password")
        << "SELECT IIF(OCTET_LENGTH(PASS_WORD)>0,1,0) AS HAVE_PASSWORD, PASS_WORD FROM G_USER";
    QTest::newRow("the column's length") << "SELECT OCTET_LENGTH(PASS_WORD) FROM G_USER";
}

// The user reader asks whether each user has a password, and gets the answer the
// service's own passwords give.
void tst_CloudPeerService::whetherUsersHavePasswords()
{
    const Session session = sessionOf(QStringLiteral("teacher"));
    QList<QSqlRecord> rows;
    QVERIFY(serviceRows(*mPeer, session,
                        QStringLiteral("SELECT LOGIN_NAME, IIF(OCTET_LENGTH(PASS_WORD)>0,1,0) AS HAVE_PASSWORD FROM G_USER "
                                       "WHERE LOGIN_NAME IN ('teacher', 'without_password') ORDER BY LOGIN_NAME"),
                        {}, rows));
    QCOMPARE(rows.size(), 2);
    QCOMPARE(rows[0].value(0).toString(), QStringLiteral("teacher"));
    QCOMPARE(rows[0].value(1).toInt(), 1);
    QCOMPARE(rows[1].value(0).toString(), QStringLiteral("without_password"));
    QCOMPARE(rows[1].value(1).toInt(), 0);
}

void tst_CloudPeerService::passwordHashesStayInService()
{
    QFETCH(QString, statement);

    const Session session = signIn(*mPeer, QStringLiteral("admin"), passwordOf(QStringLiteral("admin")));
    QDomDocument document = request(QStringLiteral("sql"), session);
    addStatement(document.documentElement(), statement, {});
    const Answer answer = post(*mPeer, document);
    QCOMPARE(int(answer.result.errorType()), int(etUnauthorized));
    QVERIFY(answer.document.isNull() || !answer.document.toString().contains(QLatin1String("$argon2")));
    QVERIFY(signIn(*mPeer, QStringLiteral("teacher"), passwordOf(QStringLiteral("teacher"))).userNum > 0);
}

void tst_CloudPeerService::secondFactorSecretsStayInService_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("statement");

    QList<QSqlRecord> columns;
    QVERIFY(localRows(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'G_USER'"), {},
                      columns));
    QVERIFY(columns.size() == 1 && columns[0].value(0).toInt() > 2);
    QStringList renamed;
    for (int column = 1; column <= columns[0].value(0).toInt(); ++column)
        renamed << QStringLiteral("C%1").arg(column);
    for (const char *login : {"student", "teacher"}) {
        QTest::addRow("%s: every column of the users", login) << login << "SELECT * FROM G_USER";
        QTest::addRow("%s: a derived table with renamed columns", login)
            << login << QStringLiteral("select * from (select * from G_USER) T (%1)").arg(renamed.join(QStringLiteral(", ")));
        QTest::addRow("%s: the column by name", login) << login << "SELECT LOGIN_NAME, TOTP FROM G_USER";
    }
}

// Whatever a client asks of the users, refused or answered, carries no secret.
void tst_CloudPeerService::secondFactorSecretsStayInService()
{
    QFETCH(QString, login);
    QFETCH(QString, statement);

    QDomDocument document = request(QStringLiteral("sql"), sessionOf(login));
    addStatement(document.documentElement(), statement, {});
    const Answer answer = post(*mPeer, document);
    if (!answer.result.isOk()) {
        QCOMPARE(int(answer.result.errorType()), int(etUnauthorized));
        return;
    }
    TTaskResult read;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    QVERIFY2(RequestBase::readResultSet(read, answer.document.documentElement(), -1, QVariant(), layout, rows),
             qPrintable(read.message()));
    QVERIFY(rows.size() > 2);
    for (const QSqlRecord &row : std::as_const(rows)) {
        for (int column = 0; column < row.count(); ++column)
            QVERIFY2(!row.value(column).toString().contains(QLatin1String("2FASECRET")), qPrintable(row.fieldName(column)));
    }
}

Session tst_CloudPeerService::sessionOf(const QString &loginName)
{
    if (!mSessions.contains(loginName))
        mSessions.insert(loginName, signIn(*mPeer, loginName, passwordOf(loginName)));
    return mSessions.value(loginName);
}

// What a signed-in client can see of the school, read through an administrator's session:
// the users and their levels, the settings, results, the tables, a table of the school,
// users' interests and supplied content with its level tables.
QStringList tst_CloudPeerService::schoolState()
{
    const Session admin = sessionOf(QStringLiteral("admin"));
    QStringList state;
    for (const QString &statement :
         {QStringLiteral("SELECT USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, MUST_CHANGE_PASSWORD, CLASS_NUM FROM G_USER "
                         "ORDER BY USER_NUM"),
          QStringLiteral("SELECT APP_NUM, REQUIRE_TOTP_FOR_ACCESS, T_SET FROM G_SETTINGS ORDER BY APP_NUM"),
          QStringLiteral("SELECT USER_NUM, COUNT(*) FROM G_STATS GROUP BY USER_NUM ORDER BY USER_NUM"),
          QStringLiteral("SELECT USER_NUM, COUNT(*) FROM G_STATS_QUESTION GROUP BY USER_NUM ORDER BY USER_NUM"),
          QStringLiteral("SELECT USER_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_DEF_NUM FROM G_PROGRESS ORDER BY 1, 2, 3"),
          QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1"),
          QStringLiteral("SELECT NOTE_NUM, NOTE_TEXT FROM T_NOTE ORDER BY NOTE_NUM"),
          QStringLiteral("SELECT USER_NUM, INTEREST_NUM FROM L_USER_INTEREST ORDER BY USER_NUM, INTEREST_NUM"),
          QStringLiteral("SELECT COMPOSER_NUM, NAME_LAST FROM C_COMPOSER ORDER BY COMPOSER_NUM"),
          QStringLiteral("SELECT MUSIC_PERIOD_NUM, MUSIC_PERIOD_NAME FROM C_MUSIC_PERIOD ORDER BY MUSIC_PERIOD_NUM"),
          QStringLiteral("SELECT (SELECT COUNT(*) FROM L_CONTROLLER), (SELECT COUNT(*) FROM Z_CAD), "
                         "(SELECT COUNT(*) FROM Y_CAD) FROM RDB$DATABASE"),
          QStringLiteral("SELECT (SELECT COUNT(*) FROM C_CONTENT_FILE), (SELECT COUNT(*) FROM C_CONTENT_EXTRACT), "
                         "(SELECT COUNT(*) FROM C_CONTENT_FILE_DATA) FROM RDB$DATABASE"),
          QStringLiteral("SELECT COURSE_USER_NUM, USER_NUM, LAST_ENTRY_NUM FROM G_COURSE_USER ORDER BY 1"),
          QStringLiteral("SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT FROM G_COURSE_ATTEMPT ORDER BY 1, 2"),
          QStringLiteral("SELECT COURSE_USER_NUM, COUNT(*) FROM G_COURSE_ATTEMPT_TIME GROUP BY 1 ORDER BY 1"),
          QStringLiteral("SELECT COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, GRADING_STATUS "
                         "FROM G_COURSE_ATTEMPT_GRADING ORDER BY 1, 2, 3"),
          QStringLiteral("SELECT COURSE_USER_NUM, COUNT(*), SUM(DRILL_ATTEMPTED) FROM G_COURSE_RESULT GROUP BY 1 ORDER BY 1"),
          QStringLiteral("SELECT COURSE_USER_NUM, COUNT(*), SUM(PLAYS_USED) FROM G_COURSE_RESULT_QUESTION "
                         "GROUP BY 1 ORDER BY 1"),
          QStringLiteral("SELECT COURSE_USER_NUM, GRADING_NUM, COUNT(*), SUM(COMPLEX_MARKS) FROM G_COURSE_RESULT_Q_GRADE "
                         "GROUP BY 1, 2 ORDER BY 1, 2"),
          QStringLiteral("SELECT USER_NUM, COUNT(*) FROM G_LTI_RESULT GROUP BY 1 ORDER BY 1")}) {
        QDomDocument select = request(QStringLiteral("sql"), admin);
        addStatement(select.documentElement(), statement, {});
        const Answer answer = post(*mPeer, select);
        TTaskResult read = answer.result;
        QSqlRecord layout;
        QList<QSqlRecord> rows;
        if (!read.isOk()
            || !RequestBase::readResultSet(read, answer.document.documentElement(), -1, QVariant(), layout, rows))
            return {read.message()};
        for (const QSqlRecord &row : rows) {
            QStringList values;
            for (int column = 0; column < row.count(); ++column)
                values << row.value(column).toString();
            state << values.join(QLatin1Char('|'));
        }
    }
    return state;
}

void tst_CloudPeerService::clientStatementsWithinRights_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<int>("errorType");

    const QString student = QStringLiteral("student");
    const QString teacher = QStringLiteral("teacher");
    // Hashes read through a derived table whose columns are renamed, one name for each
    // column of the table.
    QList<QSqlRecord> columns;
    QVERIFY(localRows(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = 'G_USER'"), {},
                      columns));
    QVERIFY(columns.size() == 1 && columns[0].value(0).toInt() > 2);
    QStringList renamed;
    for (int column = 1; column <= columns[0].value(0).toInt(); ++column)
        renamed << QStringLiteral("C%1").arg(column);
    QTest::newRow("hashes through renamed columns")
        << student
        << QStringList{QStringLiteral("select * from (select * from G_USER) T (%1)").arg(renamed.join(QStringLiteral(", ")))}
        << int(etNoError);
    QTest::newRow("the service's password table")
        << student << QStringList{"select * from SERVICE_PASSWORD"} << int(etUnauthorized);
    QTest::newRow("the service's sessions")
        << teacher << QStringList{"select * from SERVICE_SESSION"} << int(etUnauthorized);
    QTest::newRow("the service's record of written rows")
        << student << QStringList{"select * from SERVICE_WRITTEN"} << int(etUnauthorized);
    // The engine's monitoring and security tables show the work of every session of a
    // database user, which all users of an access level share: no level reads them, in any
    // spelling or behind anything.
    const QStringList monitoring = {
        "select MON$ATTACHMENT_ID, MON$SQL_TEXT from MON$STATEMENTS",
        "select * from MON$ATTACHMENTS",
        "select * from \"MON$TRANSACTIONS\"",
        "select (select max(MON$SQL_TEXT) from mon$statements) from RDB$DATABASE",
        "select * from G_USER where exists (select 1 from MON$CALL_STACK)",
        "select * from SEC$USERS",
        "select * from SEC$USER_ATTRIBUTES",
        "select * from RDB$TRANSACTIONS",
        "select * from RDB$AUTH_MAPPING"};
    for (const QString &level : {student, QStringLiteral("grader"), QStringLiteral("assistant"), teacher,
                                 QStringLiteral("admin")}) {
        for (const QString &statement : monitoring)
            QTest::addRow("%s: %s", qPrintable(level), qPrintable(statement)) << level << QStringList{statement}
                                                                               << int(etUnauthorized);
    }
    // The engine's SYSTEM context tells the database's file on the server, the engine's
    // version and the addresses: a client's level reads it in no spelling, and no namespace
    // made up as the statement runs.
    const QStringList systemContext = {
        "select rdb$get_context('SYSTEM', 'DB_NAME') from RDB$DATABASE",
        "SELECT RDB$GET_CONTEXT ( /* the engine */ 'SYSTEM' , 'ENGINE_VERSION' ) FROM RDB$DATABASE",
        "select Rdb$Get_Context(q'{SYSTEM}', 'CLIENT_ADDRESS') from RDB$DATABASE",
        "select rdb$get_context('SYS' || 'TEM', 'DB_NAME') from RDB$DATABASE",
        "select rdb$get_context((select max('SYSTEM') from RDB$DATABASE), 'DB_NAME') from RDB$DATABASE",
        "select count(*) from G_USER where rdb$get_context('SYSTEM', 'DB_NAME') starting with '/'"};
    for (const QString &level : {student, teacher}) {
        for (const QString &statement : systemContext)
            QTest::addRow("%s: %s", qPrintable(level), qPrintable(statement)) << level << QStringList{statement}
                                                                               << int(etUnauthorized);
    }
    // The rows a statement writes are recorded under the number the service sets: a
    // statement that set it itself would hide them from the rights.
    QTest::newRow("a result row of another user under a number of the client's")
        << student << QStringList{"INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) SELECT USER_NUM, 1, "
                                  "DATE '2024-03-01' FROM G_USER WHERE LOGIN_NAME = 'teacher' "
                                  "AND RDB$SET_CONTEXT('USER_TRANSACTION', 'SERVICE_STATEMENT', 0) = 0"}
        << int(etUnauthorized);
    QTest::newRow("the service's password table, quoted and behind a comment")
        << teacher << QStringList{"select /* x */ * from \"SERVICE_PASSWORD\""} << int(etUnauthorized);
    // An administrator's password set to a plain form that signs in, the column's name
    // glued together when the block runs.
    const QString takeOver =
        "EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'UPDATE G_USER SET ' || 'PASS' || '_WORD = ''OWNED'' WHERE "
        "LOGIN_NAME = ''admin'''; END";
    QTest::newRow("EXECUTE BLOCK taking over the administrator") << student << QStringList{takeOver} << int(etUnauthorized);
    QTest::newRow("EXECUTE BLOCK behind a comment") << teacher << QStringList{"/* select */ " + takeOver} << int(etUnauthorized);
    QTest::newRow("EXECUTE BLOCK writing the service's passwords")
        << teacher
        << QStringList{"EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'DELETE FROM SERVICE_' || 'PASSWORD'; END"} << int(etUnauthorized);
    QTest::newRow("EXECUTE BLOCK returning rows")
        << teacher
        << QStringList{"EXECUTE BLOCK RETURNS (N INTEGER) AS BEGIN EXECUTE STATEMENT 'UPDATE T_NOTE SET NOTE_TEXT = "
                       "''block''' ; N = 1; SUSPEND; END"} << int(etUnauthorized);
    QTest::newRow("another user's row")
        << student << QStringList{"UPDATE G_USER SET FIRST_NAME = 'changed' WHERE LOGIN_NAME = 'teacher'"} << int(etUnauthorized);
    // The allowances and the attempt limit of a student's own attempt are those the user's
    // row and the course give (course-user row 901: attempt 1 with 1.5 times the time and 4 tries).
    QTest::newRow("own attempt given more tries")
        << student << QStringList{"update G_COURSE_ATTEMPT set MAX_ATTEMPTS_OVERRIDE = 99, ALLOWANCE_TIME_LIMITS = 1 "
                                  "where COURSE_USER_NUM = 901"} << int(etUnauthorized);
    QTest::newRow("own attempt given more time")
        << student << QStringList{"UPDATE G_COURSE_ATTEMPT SET ALLOWANCE_TIME_LIMITS = 3 WHERE COURSE_USER_NUM = 901"}
        << int(etUnauthorized);
    QTest::newRow("a new own attempt with more checks than the user has")
        << student << QStringList{"update or insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                  "ATTEMPT_RESULT, USE_STORED_MARKS, ALLOWANCE_CHECKS, ALLOWANCE_PLAYS, "
                                  "ALLOWANCE_TIME_LIMITS, MAX_ATTEMPTS_OVERRIDE) values (901, 3, 0, 0, 2, 1, 1, null)"}
        << int(etUnauthorized);
    QTest::newRow("a new own attempt with more tries than the course gives")
        << student << QStringList{"update or insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                  "ATTEMPT_RESULT, USE_STORED_MARKS, MAX_ATTEMPTS_OVERRIDE) values (901, 3, 0, 0, 5)"}
        << int(etUnauthorized);
    QTest::newRow("own access level raised")
        << student << QStringList{"UPDATE G_USER SET USER_ACCESS = 9 WHERE LOGIN_NAME = 'student'"} << int(etUnauthorized);
    QTest::newRow("own row and another's")
        << student << QStringList{"UPDATE G_USER SET FIRST_NAME = 'changed' WHERE LOGIN_NAME IN ('student', 'teacher')"}
        << int(etUnauthorized);
    QTest::newRow("own account taken out of the class the school keeps")
        << student << QStringList{"UPDATE G_USER SET CLASS_NUM = CLASS_NUM + 1 WHERE LOGIN_NAME = 'student'"}
        << int(etUnauthorized);
    QTest::newRow("own account put into a further class the school keeps")
        << student << QStringList{"INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) SELECT USER_NUM, 1 FROM G_USER "
                                  "WHERE LOGIN_NAME = 'student'"}
        << int(etUnauthorized);
    QTest::newRow("own access level raised after a change of own details")
        << student << QStringList{"UPDATE G_USER SET FIRST_NAME = 'changed' WHERE LOGIN_NAME = 'student'",
                                  "UPDATE G_USER SET USER_ACCESS = 9 WHERE LOGIN_NAME = 'student'"} << int(etUnauthorized);
    QTest::newRow("own row removed") << student << QStringList{"DELETE FROM G_USER WHERE LOGIN_NAME = 'student'"}
                                     << int(etUnauthorized);
    QTest::newRow("a user added") << student
                                  << QStringList{"INSERT INTO G_USER (USER_NUM, LOGIN_NAME) VALUES (5, 'intruder')"} << int(etUnauthorized);
    QTest::newRow("the school's settings")
        << student << QStringList{"UPDATE G_SETTINGS SET REQUIRE_TOTP_FOR_ACCESS = 1"} << int(etUnauthorized);
    QTest::newRow("the school's settings in a transaction after an allowed change")
        << student << QStringList{"INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) SELECT USER_NUM, 1, DATE '2024-03-01' FROM G_USER WHERE LOGIN_NAME = 'student'",
                                  "UPDATE G_SETTINGS SET REQUIRE_TOTP_FOR_ACCESS = 1"} << int(etUnauthorized);
    QTest::newRow("a set school setting changed as by the fill at sign-in")
        << student << QStringList{"UPDATE OR INSERT INTO G_SETTINGS (APP_NUM, REQUIRE_TOTP_FOR_ACCESS, T_SET) "
                                  "VALUES (1, 0, 'student') MATCHING (APP_NUM)"} << int(etUnauthorized);
    // Only what the program fills from the locale is a student's to fill.
    QTest::newRow("an unset school setting filled by a student")
        << student << QStringList{"UPDATE OR INSERT INTO G_SETTINGS (APP_NUM, REQUIRE_TOTP_FOR_ACCESS, T_SET, T_UNSET) "
                                  "VALUES (1, 0, 'school', 'filled') MATCHING (APP_NUM)"} << int(etUnauthorized);
    QTest::newRow("the cadence style without the rhythm names")
        << student << QStringList{"UPDATE OR INSERT INTO G_SETTINGS (APP_NUM, LANG_CADENCE) VALUES (1, 1) "
                                  "MATCHING (APP_NUM)"} << int(etUnauthorized);
    QTest::newRow("a result row of another user")
        << student << QStringList{"INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) SELECT USER_NUM, 1, DATE '2024-03-01' FROM G_USER WHERE LOGIN_NAME = 'teacher'"}
        << int(etUnauthorized);
    QTest::newRow("a result row of another user after an own one")
        << student << QStringList{"INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) SELECT USER_NUM, 1, DATE '2024-03-01' FROM G_USER WHERE LOGIN_NAME = 'student'",
                                  "UPDATE G_STATS SET USER_NUM = USER_NUM + 1"} << int(etUnauthorized);
    QTest::newRow("result rows removed") << student << QStringList{"DELETE FROM G_STATS"} << int(etUnauthorized);
    // Rows of the teacher's moved under the student's own user leave no row of another user behind.
    QTest::newRow("another user's result row taken over")
        << student << QStringList{"UPDATE G_STATS SET USER_NUM = (SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student') "
                                  "WHERE USER_NUM = (SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'teacher')"}
        << int(etUnauthorized);
    QTest::newRow("another user's practised questions taken over")
        << student << QStringList{"UPDATE OR INSERT INTO G_STATS_QUESTION (LEVEL_DEF_NUM, USER_NUM, STATS_DATE, QUESTION_NUM) "
                                  "VALUES (1, (SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student'), DATE '2024-02-01', 1) "
                                  "MATCHING (LEVEL_DEF_NUM, STATS_DATE, QUESTION_NUM)"}
        << int(etUnauthorized);
    QTest::newRow("another user's last level taken over")
        << student << QStringList{"UPDATE G_PROGRESS SET USER_NUM = (SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student') "
                                  "WHERE USER_NUM = (SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'teacher')"}
        << int(etUnauthorized);
    QTest::newRow("another user's platform result taken over")
        << student << QStringList{"UPDATE G_LTI_RESULT SET USER_NUM = (SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student'), "
                                  "ATTEMPT_NUM = 2 WHERE USER_NUM = (SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'teacher')"}
        << int(etUnauthorized);
    // The attempts of others: the teacher's course-user row 900 and the rows under it.
    const QString studentNum = QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student')");
    const QString teacherNum = QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'teacher')");
    QTest::newRow("another user's resume position")
        << student << QStringList{"UPDATE G_COURSE_USER SET LAST_ENTRY_NUM = 5 WHERE COURSE_USER_NUM = 900"}
        << int(etUnauthorized);
    QTest::newRow("a course-user row for another user")
        << student << QStringList{"INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM) VALUES (903, " + teacherNum + ")"}
        << int(etUnauthorized);
    QTest::newRow("another user's course-user row taken over")
        << student << QStringList{"UPDATE G_COURSE_USER SET USER_NUM = " + studentNum + " WHERE COURSE_USER_NUM = 900"}
        << int(etUnauthorized);
    QTest::newRow("an attempt under another user's course-user row")
        << student << QStringList{"UPDATE OR INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                  "ATTEMPT_RESULT) VALUES (900, 2, 0)"}
        << int(etUnauthorized);
    QTest::newRow("another user's attempt closed")
        << student << QStringList{"UPDATE G_COURSE_ATTEMPT SET ATTEMPT_RESULT = 6 WHERE COURSE_USER_NUM = 900"}
        << int(etUnauthorized);
    QTest::newRow("a run under another user's attempt")
        << student << QStringList{"UPDATE OR INSERT INTO G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                  "ATTEMPT_STARTED, TIME_SPENT_MSECS) VALUES (900, 1, TIMESTAMP '2024-03-02 09:00:00', 5)"}
        << int(etUnauthorized);
    QTest::newRow("another user's run moved under an own attempt")
        << student << QStringList{"UPDATE G_COURSE_ATTEMPT_TIME SET COURSE_USER_NUM = 901 WHERE COURSE_USER_NUM = 900"}
        << int(etUnauthorized);
    QTest::newRow("another user's automatic grading")
        << student << QStringList{"UPDATE G_COURSE_ATTEMPT_GRADING SET GRADING_STATUS = 1 WHERE COURSE_USER_NUM = 900 "
                                  "AND GRADING_NUM = 0 AND GRADING_STATUS = 0"}
        << int(etUnauthorized);
    QTest::newRow("a grading pass of an own attempt")
        << student << QStringList{"UPDATE OR INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                  "GRADING_NUM, GRADING_STATUS) VALUES (901, 1, 1, 2)"}
        << int(etUnauthorized);
    QTest::newRow("an own attempt marked graded")
        << student << QStringList{"UPDATE G_COURSE_ATTEMPT_GRADING SET GRADING_STATUS = 2 WHERE COURSE_USER_NUM = 901"}
        << int(etUnauthorized);
    const QString grader = QStringLiteral("grader");
    QTest::newRow("a student's grading pass of another user's attempt")
        << student << QStringList{"INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                                  "GRADING_USER_NUM, GRADING_STATUS) VALUES (900, 1, 1, " + studentNum + ", 3)"}
        << int(etUnauthorized);
    QTest::newRow("a student's notice of a graded test")
        << student << QStringList{"INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TITLE, MESSAGE_TEXT) "
                                  "VALUES (9100, 'graded', 'Graded', 'Your test has been graded.')",
                                  "INSERT INTO G_USER_MESSAGE (USER_NUM, MESSAGE_NUM) VALUES (" + teacherNum + ", 9100)"}
        << int(etUnauthorized);
    QTest::newRow("a student's message to another user")
        << student << QStringList{"INSERT INTO G_USER_MESSAGE (USER_NUM, MESSAGE_NUM) VALUES (" + teacherNum + ", 1)"}
        << int(etUnauthorized);
    QTest::newRow("a grader's pass naming another grader")
        << grader << QStringList{"INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                                 "GRADING_USER_NUM, GRADING_STATUS) VALUES (901, 1, 1, " + teacherNum + ", 3)"}
        << int(etUnauthorized);
    QTest::newRow("a grader's pass naming no grader")
        << grader << QStringList{"UPDATE OR INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                 "GRADING_NUM, GRADING_STATUS) VALUES (901, 1, 1, 3)"}
        << int(etUnauthorized);
    QTest::newRow("a grader's marks, then a pass naming another grader")
        << grader << QStringList{"UPDATE OR INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                 "ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_MARKS) "
                                 "VALUES (901, 1, 1, 1, 1, 1, 4)",
                                 "INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                                 "GRADING_USER_NUM, GRADING_STATUS) VALUES (901, 1, 1, " + teacherNum + ", 3)"}
        << int(etUnauthorized);
    // Graders change the totals of results; they make no result rows.
    QTest::newRow("a grader's entry result merged under another user's attempt")
        << grader << QStringList{"UPDATE OR INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                                 "ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED) VALUES (901, 1, 2, 1, 3)"}
        << int(etUnauthorized);
    QTest::newRow("an entry result under another user's attempt")
        << student << QStringList{"UPDATE OR INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                                  "ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED) VALUES (900, 1, 1, 1, 3)"}
        << int(etUnauthorized);
    QTest::newRow("an assistant's entry result under another user's attempt")
        << QStringLiteral("assistant") << QStringList{"UPDATE OR INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                    "ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED) VALUES (900, 1, 1, 1, 3)"}
        << int(etUnauthorized);
    QTest::newRow("a question result under another user's attempt")
        << student << QStringList{"UPDATE OR INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                  "ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, PLAYS_USED) VALUES (900, 1, 1, 1, 1, 2)"}
        << int(etUnauthorized);
    QTest::newRow("a question's marks under another user's attempt")
        << student << QStringList{"UPDATE OR INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                  "ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_MARKS) "
                                  "VALUES (900, 1, 1, 1, 1, 0, 4)"}
        << int(etUnauthorized);
    QTest::newRow("a grader's marks of an own question")
        << student << QStringList{"UPDATE OR INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                                  "ENTRY_NUM, ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_MARKS) "
                                  "VALUES (901, 1, 1, 1, 1, 1, 4)"}
        << int(etUnauthorized);
    QTest::newRow("another user's learning-platform row")
        << student << QStringList{"UPDATE OR INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) "
                                  "VALUES (" + teacherNum + ", 'rl-1', 2)"}
        << int(etUnauthorized);
    QTest::newRow("another user's learning-platform rows removed")
        << student << QStringList{"DELETE FROM G_LTI_RESULT WHERE LTI_RESOURCE_LINK_ID = 'rl-1'"} << int(etUnauthorized);
    QTest::newRow("another user's entry result after an own one")
        << student << QStringList{"UPDATE OR INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                                  "ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED) VALUES (901, 1, 1, 1, 3)",
                                  "UPDATE G_COURSE_RESULT SET DRILL_ATTEMPTED = 4 WHERE COURSE_USER_NUM = 900"}
        << int(etUnauthorized);
    // What no rule names is left to staff: supplied content, its level tables, the school's
    // own tables; and so are the supplied composers, which have a rule of their own.
    const QString assistant = QStringLiteral("assistant");
    for (const QString &login : {student, assistant}) {
        QTest::addRow("%s: supplied content changed", qPrintable(login))
            << login << QStringList{"UPDATE C_MUSIC_PERIOD SET MUSIC_PERIOD_NAME = 'changed'"} << int(etUnauthorized);
        QTest::addRow("%s: a supplied composer changed", qPrintable(login))
            << login << QStringList{"UPDATE C_COMPOSER SET NAME_LAST = 'changed'"} << int(etUnauthorized);
        QTest::addRow("%s: a level table written", qPrintable(login))
            << login << QStringList{"INSERT INTO L_CONTROLLER (LEVEL_DEF_NUM) VALUES (999999)"} << int(etUnauthorized);
        QTest::addRow("%s: a topic's level table written", qPrintable(login))
            << login << QStringList{"INSERT INTO Z_CAD (LEVEL_DEF_NUM) VALUES (999999)"} << int(etUnauthorized);
        QTest::addRow("%s: a syllabus terminology written", qPrintable(login))
            << login << QStringList{"INSERT INTO Y_CAD (LEVEL_DEF_NUM) VALUES (999999)"} << int(etUnauthorized);
        QTest::addRow("%s: a table of the school written", qPrintable(login))
            << login << QStringList{"UPDATE T_NOTE SET NOTE_TEXT = 'changed' WHERE NOTE_NUM = 1"} << int(etUnauthorized);
        QTest::addRow("%s: a library item with its extract added", qPrintable(login))
            << login << QStringList{"INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, SIZE_KB) VALUES "
                                    "(1000900, 'notation editor.kolml', 3, 1)",
                                    "INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT) VALUES "
                                    "(1000900, 1000900, 1)"}
            << int(etUnauthorized);
        QTest::addRow("%s: library media stored", qPrintable(login))
            << login << QStringList{"INSERT INTO C_CONTENT_FILE_DATA (UUID, FILE_BLOB) VALUES "
                                    "('{3b0f6a1e-52c4-4d8e-9a71-0c5e2f4b8d19}', 'bytes')"}
            << int(etUnauthorized);
    }
    QTest::newRow("supplied content changed after an own result")
        << student << QStringList{"INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) SELECT USER_NUM, 1, DATE '2024-03-01' FROM G_USER WHERE LOGIN_NAME = 'student'",
                                  "UPDATE C_MUSIC_PERIOD SET MUSIC_PERIOD_NAME = 'changed'"} << int(etUnauthorized);
    QTest::newRow("another user's interest added")
        << student << QStringList{"INSERT INTO L_USER_INTEREST (USER_NUM, INTEREST_NUM) SELECT USER_NUM, 2 FROM G_USER "
                                  "WHERE LOGIN_NAME = 'teacher'"} << int(etUnauthorized);
    QTest::newRow("another user's interests removed")
        << student << QStringList{"DELETE FROM L_USER_INTEREST"} << int(etUnauthorized);
    // Firebird grants no insert by column: the rows are looked at once written.
    QTest::newRow("a user added with a second factor's secret")
        << teacher << QStringList{"INSERT INTO G_USER (USER_NUM, LOGIN_NAME, TOTP) SELECT MAX(USER_NUM) + 1, 'with_secret', "
                                  "'CHOSEN2FASECRET' FROM G_USER"} << int(etUnauthorized);
    QTest::newRow("a user added or changed with a second factor's secret")
        << QStringLiteral("admin")
        << QStringList{"UPDATE OR INSERT INTO G_USER (USER_NUM, LOGIN_NAME, TOTP) VALUES ((SELECT MAX(USER_NUM) + 1 "
                       "FROM G_USER), 'with_secret', 'CHOSEN2FASECRET') MATCHING (USER_NUM)"} << int(etUnauthorized);
    // A copy of the student's row, every column by its place, with a password of the
    // teacher's choosing where the stored mark would be.
    QList<QSqlRecord> userColumns;
    QVERIFY(localRows(QStringLiteral("SELECT TRIM(RDB$FIELD_NAME) FROM RDB$RELATION_FIELDS WHERE RDB$RELATION_NAME = "
                                     "'G_USER' ORDER BY RDB$FIELD_POSITION"),
                      {}, userColumns));
    QStringList copied;
    for (const QSqlRecord &column : std::as_const(userColumns)) {
        const QString name = column.value(0).toString();
        if (name == QLatin1String("USER_NUM"))
            copied << QStringLiteral("USER_NUM + 1000");
        else if (name == QLatin1String("LOGIN_NAME"))
            copied << QStringLiteral("'with_password'");
        else if (name == QLatin1String("PASS_WORD"))
            copied << QStringLiteral("'chosen hash'");
        else
            copied << name;
    }
    QVERIFY(copied.contains(QStringLiteral("'chosen hash'")));
    QTest::newRow("a user added with a password, its column unnamed")
        << teacher
        << QStringList{QStringLiteral("INSERT INTO G_USER SELECT %1 FROM G_USER WHERE LOGIN_NAME = 'student'")
                           .arg(copied.join(QStringLiteral(", ")))}
        << int(etUnauthorized);
    QTest::newRow("a table made") << teacher << QStringList{"CREATE TABLE T_MADE (N INTEGER)"} << int(etUnauthorized);
    QTest::newRow("a table dropped") << teacher << QStringList{"DROP TABLE T_NOTE"} << int(etUnauthorized);
    QTest::newRow("a generator changed") << teacher << QStringList{"SET GENERATOR GEN_G_USER TO 5"} << int(etUnauthorized);
    QTest::newRow("a procedure that grants rights")
        << teacher << QStringList{"EXECUTE PROCEDURE grant_perms_admin('PUBLIC')"} << int(etUnauthorized);
    QTest::newRow("a select procedure not on the list") << teacher << QStringList{"SELECT N FROM T_SECRET_ROWS"} << int(etUnauthorized);
    QTest::newRow("a select procedure in a subquery")
        << teacher << QStringList{"SELECT 1 FROM RDB$DATABASE WHERE EXISTS (SELECT N FROM \"T_SECRET_ROWS\")"} << int(etUnauthorized);
    QTest::newRow("a transaction statement") << teacher << QStringList{"COMMIT"} << int(etUnauthorized);
}

// Each statement is refused with the error element (or, where it only reads, answered
// without any password hash), and nothing of its request is applied.
void tst_CloudPeerService::clientStatementsWithinRights()
{
    QFETCH(QString, login);
    QFETCH(QStringList, statements);
    QFETCH(int, errorType);

    const QStringList before = schoolState();
    const Session session = sessionOf(login);
    QVERIFY(session.userNum > 0);
    QDomDocument document = request(statements.size() > 1 ? QStringLiteral("transaction") : QStringLiteral("sql"),
                                    session);
    QDomElement root = document.documentElement();
    if (statements.size() > 1) {
        root.setAttribute(QStringLiteral("transId"), QStringLiteral("000002"));
        for (const QString &statement : statements) {
            QDomElement sql = document.createElement(QStringLiteral("sql"));
            root.appendChild(sql);
            addStatement(sql, statement, {});
        }
    } else {
        addStatement(root, statements.first(), {});
    }
    const Answer answer = post(*mPeer, document);
    QCOMPARE(int(answer.result.errorType()), errorType);
    QVERIFY(answer.document.isNull() || !answer.document.toString().contains(QLatin1String("$argon2")));
    QCOMPARE(schoolState(), before);
    // The administrator's password is the one it was.
    QCOMPARE(int(signInAnswer(*mPeer, QStringLiteral("admin"), QStringLiteral("owned")).result.errorType()),
             int(etLoginFailed));
    QVERIFY(signIn(*mPeer, QStringLiteral("admin"), passwordOf(QStringLiteral("admin"))).userNum > 0);
}

// What clients do every day still runs: queries, their own rows, the key procedures.
void tst_CloudPeerService::clientStatementsAllowed_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("statement");

    QTest::newRow("a key procedure") << "student" << "SELECT * FROM ID_G_USER";
    QTest::newRow("a value of the session's own context")
        << "student" << "SELECT RDB$GET_CONTEXT('USER_SESSION', 'SYSTEM') FROM RDB$DATABASE";
    QTest::newRow("a query with a string that names a procedure")
        << "student" << "SELECT COUNT(*) FROM T_NOTE WHERE NOTE_TEXT <> 'T_SECRET_ROWS'";
    QTest::newRow("a query of the system tables")
        << "student" << "SELECT RDB$RELATION_NAME FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0";
    QTest::newRow("a student's own interest")
        << "student" << "INSERT INTO L_USER_INTEREST (USER_NUM, INTEREST_NUM) SELECT USER_NUM, 3 FROM G_USER "
                        "WHERE LOGIN_NAME = 'student'";
    QTest::newRow("a student's own interests replaced")
        << "student" << "DELETE FROM L_USER_INTEREST WHERE USER_NUM = (SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student')";
    QTest::newRow("a student's progress")
        << "student" << "UPDATE OR INSERT INTO G_PROGRESS (USER_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_DEF_NUM) VALUES "
                        "((SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student'), 1, 2, 1) "
                        "MATCHING (USER_NUM, SYLLABUS_NUM, TOPIC_NUM)";
    QTest::newRow("an agreement accepted by a student")
        << "student" << "INSERT INTO G_USER_AGREEMENT (USER_NUM, AGREEMENT_NUM) SELECT USER_NUM, 0 FROM G_USER "
                        "WHERE LOGIN_NAME = 'student'";
    QTest::newRow("supplied content changed by a teacher")
        << "teacher" << "UPDATE C_MUSIC_PERIOD SET MUSIC_PERIOD_NAME = MUSIC_PERIOD_NAME WHERE MUSIC_PERIOD_NUM = 1";
    // The program's writer names every column of a composer: a supplied one written as it
    // stands is admitted.
    QTest::newRow("a supplied composer written as it stands by a teacher")
        << "teacher" << "UPDATE C_COMPOSER SET NAME_LAST = NAME_LAST WHERE COMPOSER_NUM = 1";
    QTest::newRow("a change of a student's own details")
        << "student" << "UPDATE G_USER SET FIRST_NAME = FIRST_NAME, MUST_CHANGE_PASSWORD = 0 WHERE LOGIN_NAME = 'student'";
    // As the program fills the rhythm names and the cadence style from the locale.
    QTest::newRow("the rhythm names and cadence style filled at sign-in by a student")
        << "student" << "UPDATE OR INSERT INTO G_SETTINGS (APP_NUM, LANG_RHYTHM, LANG_CADENCE) "
                        "VALUES (1, 1, 2) MATCHING (APP_NUM)";
    // Rows of keys of their own, beside those the refused writes try, in any order of the tests.
    QTest::newRow("a student's own result row")
        << "student" << "INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) SELECT USER_NUM, 1, DATE '2024-03-04' FROM G_USER WHERE LOGIN_NAME = 'student'";
    QTest::newRow("a question a student was asked in practice")
        << "student" << "UPDATE OR INSERT INTO G_STATS_QUESTION (LEVEL_DEF_NUM, USER_NUM, STATS_DATE, QUESTION_NUM) "
                        "VALUES (1, (SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student'), DATE '2024-03-01', 1) "
                        "MATCHING (LEVEL_DEF_NUM, USER_NUM, STATS_DATE, QUESTION_NUM)";
    // The writers of a student's attempt, on the student's course-user row 901.
    const QString studentNum = "(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student')";
    QTest::newRow("a student's new course-user row")
        << "student" << "INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, LAST_ATTEMPT_NUM) VALUES (902, " + studentNum + ", 0)";
    QTest::newRow("a student's resume position")
        << "student" << "UPDATE G_COURSE_USER SET LAST_ATTEMPT_NUM = 1, LAST_ENTRY_NUM = 2 WHERE COURSE_USER_NUM = 901 "
                        "AND LAST_ATTEMPT_NUM = 1";
    QTest::newRow("a student's new attempt")
        << "student" << "update or insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                        "USE_STORED_MARKS) values (901, 2, 0, 0)";
    // As the runner starts an attempt: the allowances of the user's row, or those staff gave
    // an earlier attempt of the course.
    QTest::newRow("a student's new attempt with the allowances given")
        << "student" << "update or insert into G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ATTEMPT_RESULT, "
                        "USE_STORED_MARKS, ALLOWANCE_CHECKS, ALLOWANCE_PLAYS, ALLOWANCE_TIME_LIMITS, MAX_ATTEMPTS_OVERRIDE) "
                        "values (901, 2, 0, 0, 1, 1, 1.5, 4)";
    QTest::newRow("a student's attempt closed")
        << "student" << "UPDATE G_COURSE_ATTEMPT SET ATTEMPT_RESULT = 1, TEST_SUBMITTED = CURRENT_TIMESTAMP "
                        "WHERE COURSE_USER_NUM = 901 AND COURSE_ATTEMPT_NUM = 1";
    QTest::newRow("a student's run")
        << "student" << "UPDATE OR INSERT INTO G_COURSE_ATTEMPT_TIME (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                        "ATTEMPT_STARTED, ATTEMPT_LATEST, TIME_SPENT_MSECS) VALUES (901, 1, TIMESTAMP '2024-03-01 09:00:00', "
                        "TIMESTAMP '2024-03-01 09:05:00', 300000)";
    QTest::newRow("a student's automatic grading")
        << "student" << "update or insert into G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, "
                        "GRADING_NUM, GRADING_STATUS) values (901, 2, 0, 0)";
    QTest::newRow("a student's question waiting for a teacher")
        << "student" << "UPDATE G_COURSE_ATTEMPT_GRADING SET GRADING_STATUS = 1 WHERE COURSE_USER_NUM = 901 "
                        "AND COURSE_ATTEMPT_NUM = 1 AND GRADING_NUM = 0 AND GRADING_STATUS = 0";
    QTest::newRow("a student's entry result")
        << "student" << "UPDATE OR INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                        "ENTRY_ATTEMPT_NUM, DRILL_ATTEMPTED) VALUES (901, 1, 1, 1, 3)";
    QTest::newRow("a student's question result")
        << "student" << "UPDATE OR INSERT INTO G_COURSE_RESULT_QUESTION (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                        "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, PLAYS_USED) VALUES (901, 1, 1, 1, 1, 2)";
    QTest::newRow("a student's automatic marks")
        << "student" << "UPDATE OR INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                        "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_MARKS) VALUES (901, 1, 1, 1, 1, 0, 4)";
    QTest::newRow("a student's learning-platform row")
        << "student" << "UPDATE OR INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM, LTI_SESSION) "
                        "VALUES (" + studentNum + ", 'rl-1', 2, 'token')";
    QTest::newRow("a student's learning-platform rows replaced")
        << "student" << "DELETE FROM G_LTI_RESULT WHERE USER_NUM = " + studentNum + " AND LTI_RESOURCE_LINK_ID = 'rl-1'";
    QTest::newRow("a change of another user's row by a teacher")
        << "teacher" << "UPDATE G_USER SET FIRST_NAME = FIRST_NAME WHERE LOGIN_NAME = 'student'";
    QTest::newRow("a change of the settings by a teacher")
        << "teacher" << "UPDATE G_SETTINGS SET REQUIRE_TOTP_FOR_ACCESS = REQUIRE_TOTP_FOR_ACCESS";
    QTest::newRow("a change with RETURNING") << "teacher"
                                             << "UPDATE T_NOTE SET NOTE_TEXT = NOTE_TEXT WHERE NOTE_NUM = 1 "
                                                "RETURNING NOTE_NUM";
}

void tst_CloudPeerService::clientStatementsAllowed()
{
    QFETCH(QString, login);
    QFETCH(QString, statement);

    if (!mWritesSessions.contains(login))
        mWritesSessions.insert(login, signIn(*mWritesPeer, login, passwordOf(login)));
    QDomDocument document = request(QStringLiteral("sql"), mWritesSessions.value(login));
    addStatement(document.documentElement(), statement, {});
    const Answer answer = post(*mWritesPeer, document);
    QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));
}

// A grader grades a student's attempt and sends the notice, as the grading editor does:
// the pass named after the grader, the marks, the totals, the result, and the message.
void tst_CloudPeerService::graderGradesAnAttempt()
{
    const QString grader = QStringLiteral("grader");
    if (!mWritesSessions.contains(grader))
        mWritesSessions.insert(grader, signIn(*mWritesPeer, grader, passwordOf(grader)));
    const Session session = mWritesSessions.value(grader);
    QVERIFY(session.userNum > 0);
    const QString student = QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student')");
    const QStringList statements{
        QStringLiteral("INSERT INTO G_COURSE_ATTEMPT_GRADING (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, GRADING_NUM, "
                       "GRADING_USER_NUM, GRADING_TIME, GRADING_STATUS) VALUES (901, 1, 7, %1, "
                       "TIMESTAMP '2024-03-04 10:00:00', 3)").arg(session.userNum),
        QStringLiteral("UPDATE OR INSERT INTO G_COURSE_RESULT_Q_GRADE (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                       "ENTRY_ATTEMPT_NUM, DRILL_QUESTION_NUM, GRADING_NUM, COMPLEX_MARKS) VALUES (901, 1, 1, 1, 1, 7, 8)"),
        QStringLiteral("UPDATE G_COURSE_RESULT SET COMPLEX_MARKS = 8 WHERE COURSE_USER_NUM = 901 AND "
                       "COURSE_ATTEMPT_NUM = 1"),
        QStringLiteral("UPDATE G_COURSE_ATTEMPT SET ATTEMPT_RESULT = 6, TEST_SUBMITTED = TIMESTAMP '2024-03-03 10:00:00' "
                       "WHERE COURSE_USER_NUM = 901 AND COURSE_ATTEMPT_NUM = 1"),
        QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TITLE, MESSAGE_TEXT) "
                       "VALUES (9200, 'graded', 'Graded', 'Your test has been graded.')"),
        QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (9200, 2)"),
        QStringLiteral("INSERT INTO G_USER_MESSAGE (USER_NUM, MESSAGE_NUM) VALUES (%1, 9200)").arg(student),
    };
    QDomDocument document = request(QStringLiteral("transaction"), session);
    QDomElement root = document.documentElement();
    root.setAttribute(QStringLiteral("transId"), QStringLiteral("000007"));
    for (const QString &statement : statements) {
        QDomElement sql = document.createElement(QStringLiteral("sql"));
        root.appendChild(sql);
        addStatement(sql, statement, {});
    }
    const Answer answer = post(*mWritesPeer, document);
    QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));

    QList<QSqlRecord> rows;
    QVERIFY(serviceRows(*mWritesPeer, session,
                        QStringLiteral("SELECT G.GRADING_USER_NUM, Q.COMPLEX_MARKS, R.COMPLEX_MARKS, A.ATTEMPT_RESULT, "
                                       "(SELECT COUNT(*) FROM G_USER_MESSAGE M WHERE M.MESSAGE_NUM = 9200) "
                                       "FROM G_COURSE_ATTEMPT_GRADING G JOIN G_COURSE_RESULT_Q_GRADE Q ON "
                                       "Q.COURSE_USER_NUM = G.COURSE_USER_NUM AND Q.GRADING_NUM = G.GRADING_NUM "
                                       "JOIN G_COURSE_RESULT R ON R.COURSE_USER_NUM = G.COURSE_USER_NUM AND "
                                       "R.COURSE_ATTEMPT_NUM = 1 AND R.ENTRY_NUM = 1 AND R.ENTRY_ATTEMPT_NUM = 1 "
                                       "JOIN G_COURSE_ATTEMPT A ON A.COURSE_USER_NUM = G.COURSE_USER_NUM AND "
                                       "A.COURSE_ATTEMPT_NUM = 1 "
                                       "WHERE G.COURSE_USER_NUM = 901 AND G.GRADING_NUM = 7"),
                        {}, rows));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().value(0).toInt(), session.userNum);
    QCOMPARE(rows.first().value(1).toInt(), 8);
    QCOMPARE(rows.first().value(2).toInt(), 8);
    QCOMPARE(rows.first().value(3).toInt(), 6);
    QCOMPARE(rows.first().value(4).toInt(), 1);
}

void tst_CloudPeerService::messageChangesNeedAnAssistant_data()
{
    QTest::addColumn<QString>("statement");

    QTest::newRow("a message changed") << "UPDATE G_SCHOOL_MESSAGE SET MESSAGE_TITLE = 'Changed' WHERE MESSAGE_NUM = 9300";
    QTest::newRow("a message removed") << "DELETE FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = 9300";
    QTest::newRow("a message's application changed") << "UPDATE G_SCHOOL_MESSAGE_APP SET APP_NUM = 1 WHERE MESSAGE_NUM = 9300";
    QTest::newRow("a message's applications removed") << "DELETE FROM G_SCHOOL_MESSAGE_APP WHERE MESSAGE_NUM = 9300";
    QTest::newRow("a message's recipients removed") << "DELETE FROM G_USER_MESSAGE WHERE MESSAGE_NUM = 9300";
}

// A grader still sends a message, but only from the assistant's level up is a message, its
// applications or its recipients changed or removed; the grader's change keeps nothing.
void tst_CloudPeerService::messageChangesNeedAnAssistant()
{
    QFETCH(QString, statement);

    for (const QString login : {QStringLiteral("grader"), QStringLiteral("assistant")}) {
        if (!mWritesSessions.contains(login))
            mWritesSessions.insert(login, signIn(*mWritesPeer, login, passwordOf(login)));
    }
    const Session grader = mWritesSessions.value(QStringLiteral("grader"));
    const Session assistant = mWritesSessions.value(QStringLiteral("assistant"));
    QVERIFY(grader.userNum > 0 && assistant.userNum > 0);
    Answer answer = execute(*mWritesPeer, assistant, QStringLiteral("DELETE FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = 9300"));
    QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));
    for (const QString &insert :
         {QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM, MESSAGE_NAME, MESSAGE_TITLE, MESSAGE_TEXT) "
                         "VALUES (9300, 'notice', 'Notice', 'A notice.')"),
          QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE_APP (MESSAGE_NUM, APP_NUM) VALUES (9300, 2)"),
          QStringLiteral("INSERT INTO G_USER_MESSAGE (USER_NUM, MESSAGE_NUM) SELECT USER_NUM, 9300 FROM G_USER "
                         "WHERE LOGIN_NAME = 'student'")}) {
        answer = execute(*mWritesPeer, grader, insert);
        QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));
    }
    const QString stateSql = QStringLiteral(
        "SELECT (SELECT LIST(MESSAGE_TITLE) FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM = 9300), "
        "(SELECT LIST(APP_NUM) FROM G_SCHOOL_MESSAGE_APP WHERE MESSAGE_NUM = 9300), "
        "(SELECT COUNT(*) FROM G_USER_MESSAGE WHERE MESSAGE_NUM = 9300) FROM RDB$DATABASE");
    const auto state = [&](QString *text) {
        QList<QSqlRecord> rows;
        if (!serviceRows(*mWritesPeer, assistant, stateSql, {}, rows) || rows.size() != 1)
            return false;
        *text = rows.first().value(0).toString() + QLatin1Char('|') + rows.first().value(1).toString()
            + QLatin1Char('|') + rows.first().value(2).toString();
        return true;
    };
    QString before;
    QVERIFY(state(&before));
    QCOMPARE(before, QStringLiteral("Notice|2|1"));

    answer = execute(*mWritesPeer, grader, statement);
    QCOMPARE(int(answer.result.errorType()), int(etUnauthorized));
    QString after;
    QVERIFY(state(&after));
    QCOMPARE(after, before);

    answer = execute(*mWritesPeer, assistant, statement);
    QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));
    QVERIFY(state(&after));
    QVERIFY(after != before);
}

void tst_CloudPeerService::selectGivesLocalRows()
{
    QFETCH(bool, compressed);
    QFETCH(QString, statement);
    QFETCH(QList<RequestBase::Bind>, binds);

    const TCloudPeerProcess &peer = compressed ? *mCompressedPeer : *mPeer;
    const Session session = signIn(peer, QStringLiteral("teacher"), passwordOf(QStringLiteral("teacher")));
    QDomDocument document = request(QStringLiteral("sql"), session);
    addStatement(document.documentElement(), statement, binds);
    const Answer answer = post(peer, document);
    QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));

    const QDomElement root = answer.document.documentElement();
    QCOMPARE(root.firstChildElement(QStringLiteral("records")).isNull(), !compressed);
    TTaskResult read;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    QVERIFY2(RequestBase::readResultSet(read, root, -1, QVariant(), layout, rows), qPrintable(read.message()));

    QList<QSqlRecord> expected;
    QVERIFY(localRows(statement, binds, expected));
    QString difference;
    QVERIFY2(sameRows(expected, rows, &difference), qPrintable(difference));
}

void tst_CloudPeerService::topicLevelsGivesLocalRows()
{
    const Session session = signIn(*mPeer, QStringLiteral("student"), passwordOf(QStringLiteral("student")));
    QDomDocument document = request(QStringLiteral("topiclevels"), session);
    document.documentElement().setAttribute(QStringLiteral("level_nums"), QStringLiteral("2,1"));
    document.documentElement().setAttribute(QStringLiteral("topic_tables"), QStringLiteral("l_typed_value"));
    const Answer answer = post(*mPeer, document);
    QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));

    const QDomElement table = answer.document.documentElement().firstChildElement(QStringLiteral("L_TYPED_VALUE"));
    QVERIFY(!table.isNull());
    TTaskResult read;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    QVERIFY2(RequestBase::readResultSet(read, table, -1, QVariant(), layout, rows), qPrintable(read.message()));
    QList<QSqlRecord> expected;
    QVERIFY(localRows(QStringLiteral("SELECT * FROM L_TYPED_VALUE WHERE LEVEL_DEF_NUM IN (1, 2) ORDER BY 1, 2"), {},
                      expected));
    QString difference;
    QVERIFY2(sameRows(expected, rows, &difference), qPrintable(difference));
}

void tst_CloudPeerService::transactionIsAllOrNothing_data()
{
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<bool>("withPasswordChange");
    QTest::addColumn<int>("errorType");

    const QString insert = QStringLiteral("INSERT INTO T_NOTE (NOTE_NUM, NOTE_TEXT) VALUES (%1, 'written')");
    QTest::newRow("every statement runs")
        << QStringList{insert.arg(100), QStringLiteral("UPDATE T_NOTE SET NOTE_TEXT = 'changed' WHERE NOTE_NUM = 1"),
                       insert.arg(101)}
        << false << int(etNoError);
    QTest::newRow("the last statement fails")
        << QStringList{insert.arg(200), QStringLiteral("UPDATE T_NOTE SET NOTE_TEXT = 'changed' WHERE NOTE_NUM = 1"),
                       insert.arg(200)}
        << false << int(etDatabaseError);
    QTest::newRow("a statement of another database fails")
        << QStringList{insert.arg(300), QStringLiteral("UPDATE NO_SUCH_TABLE SET X = 1")} << false
        << int(etDatabaseError);
    QTest::newRow("a refused password change") << QStringList{insert.arg(400)} << true << int(etLoginFailed);
}

void tst_CloudPeerService::transactionIsAllOrNothing()
{
    QFETCH(QStringList, statements);
    QFETCH(bool, withPasswordChange);
    QFETCH(int, errorType);

    const QString login = QStringLiteral("in_transaction");
    const Session session = signIn(*mPeer, login, passwordOf(login));
    QVERIFY(session.userNum > 0);
    QDomDocument document = request(QStringLiteral("transaction"), session);
    QDomElement root = document.documentElement();
    root.setAttribute(QStringLiteral("transId"), QStringLiteral("000001"));
    for (const QString &statement : statements) {
        QDomElement sql = document.createElement(QStringLiteral("sql"));
        root.appendChild(sql);
        addStatement(sql, statement, {});
    }
    if (withPasswordChange) {
        QDomElement change = document.createElement(QStringLiteral("changepassword"));
        change.setAttribute(QStringLiteral("userNum"), session.userNum);
        change.setAttribute(QStringLiteral("password"), QStringLiteral("not the password"));
        change.setAttribute(QStringLiteral("newpassword"), QStringLiteral("never stored"));
        root.appendChild(change);
    }
    const QStringList before = heldNotes(session);
    const Answer answer = post(*mPeer, document);
    QCOMPARE(int(answer.result.errorType()), errorType);
    const QStringList after = heldNotes(session);

    if (errorType != etNoError) {
        QCOMPARE(after, before);
        QVERIFY(signIn(*mPeer, login, passwordOf(login)).userNum > 0);
        return;
    }
    QVERIFY(after.contains(QStringLiteral("1=changed")));
    QVERIFY(after.contains(QStringLiteral("100=written")));
    QVERIFY(after.contains(QStringLiteral("101=written")));
    // Put the shared row back for the other rows of this test.
    QDomDocument undo = request(QStringLiteral("sql"), session);
    addStatement(undo.documentElement(), QStringLiteral("UPDATE T_NOTE SET NOTE_TEXT = 'there before' WHERE NOTE_NUM = 1"),
                 {});
    QVERIFY(post(*mPeer, undo).result.isOk());
}

void tst_CloudPeerService::changePassword_data()
{
    QTest::addColumn<QString>("actor");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("newPassword");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("passwordAfter");

    QTest::newRow("own, with the current password")
        << "own_change" << "own_change" << "own change 1" << "own change 2" << int(etNoError) << "own change 2";
    QTest::newRow("own, with a wrong current password")
        << "own_wrong" << "own_wrong" << "own change 1" << "own wrong 2" << int(etLoginFailed) << "own wrong 1";
    // A session alone does not take the account over.
    QTest::newRow("own, without the current password")
        << "own_empty" << "own_empty" << "" << "own empty 2" << int(etLoginFailed) << "own empty 1";
    // The forced change at sign-in sends no current password.
    QTest::newRow("own, asked to change it at sign-in, without the current password")
        << "own_asked" << "own_asked" << "" << "own asked 2" << int(etNoError) << "own asked 2";
    QTest::newRow("check of the right password")
        << "checker" << "checker" << "checker 1" << "" << int(etNoError) << "checker 1";
    QTest::newRow("check of a wrong password")
        << "checker" << "checker" << "checker 2" << "" << int(etLoginFailed) << "checker 1";
    QTest::newRow("check of an empty password")
        << "checker" << "checker" << "" << "" << int(etLoginFailed) << "checker 1";
    QTest::newRow("check of another user's password")
        << "teacher" << "checker" << "checker 1" << "" << int(etUnauthorized) << "checker 1";
    QTest::newRow("teacher sets a student's password")
        << "teacher" << "set_by_teacher" << "" << "set by teacher 2" << int(etNoError) << "set by teacher 2";
    QTest::newRow("student sets another student's password")
        << "student" << "set_by_student" << "" << "set by student 2" << int(etUnauthorized) << "set by student 1";
    QTest::newRow("teacher sets another teacher's password")
        << "teacher" << "headteacher" << "" << "Head teacher 2" << int(etNoError) << "Head teacher 2";
    QTest::newRow("teacher sets an admin's password")
        << "teacher" << "admin" << "" << "Adm1n pass 2" << int(etUnauthorized) << "Adm1n pass";
    QTest::newRow("teacher sets an admin's password with the admin's current one")
        << "teacher" << "admin" << "Adm1n pass" << "Adm1n pass 2" << int(etUnauthorized) << "Adm1n pass";
    QTest::newRow("admin sets a teacher's password, giving a wrong current one")
        << "admin" << "set_by_admin" << "not it" << "set by admin 2" << int(etLoginFailed) << "set by admin 1";
}

void tst_CloudPeerService::changePassword()
{
    QFETCH(QString, actor);
    QFETCH(QString, target);
    QFETCH(QString, current);
    QFETCH(QString, newPassword);
    QFETCH(int, errorType);
    QFETCH(QString, passwordAfter);

    const Session session = signIn(*mPeer, actor, passwordOf(actor));
    QVERIFY(session.userNum > 0);
    const Session targetSession = signIn(*mPeer, target, passwordOf(target));
    QVERIFY(targetSession.userNum > 0);

    QDomDocument document = request(QStringLiteral("changepassword"), session);
    QDomElement root = document.documentElement();
    root.setAttribute(QStringLiteral("userNum"), targetSession.userNum);
    root.setAttribute(QStringLiteral("password"), current);
    root.setAttribute(QStringLiteral("newpassword"), newPassword);
    const Answer answer = post(*mPeer, document);
    QCOMPARE(int(answer.result.errorType()), errorType);

    QVERIFY(signIn(*mPeer, target, passwordAfter).userNum == targetSession.userNum);
    if (passwordAfter != passwordOf(target))
        QCOMPARE(int(signInAnswer(*mPeer, target, passwordOf(target)).result.errorType()), int(etLoginFailed));
}

void tst_CloudPeerService::requestsWithoutDatabase_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("attributes");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("errorType");

    const QString event = QStringLiteral("{\"reporter_token\":\"t\",\"course_user_num\":1,\"course_attempt_num\":2,"
                                         "\"status\":1}");
    const QString checksum = QString(64, QLatin1Char('a'));
    QTest::newRow("grade event") << "recordevent" << QStringList{"type", "0"} << event << int(etNoError);
    QTest::newRow("event of an unknown type") << "recordevent" << QStringList{"type", "7"} << event
                                              << int(etInvalidRequest);
    QTest::newRow("event that is not JSON") << "recordevent" << QStringList{"type", "1"} << "{" << int(etInvalidRequest);
    // %1 stands for the signed-in user's number, %2 for another user's.
    const QString ltiResult = QStringLiteral("<?xml version=\"1.0\"?><lti_result resource_link_id=\"rl-1\" user_num=\"%1\">"
                                             "<test_result attempt_num=\"1\" test_num=\"3\"/></lti_result>");
    QTest::newRow("LTI result") << "ltiresult" << QStringList() << ltiResult << int(etNoError);
    QTest::newRow("LTI result of another user") << "ltiresult" << QStringList() << QString(ltiResult).replace(QLatin1String("%1"), QLatin1String("%2"))
                                                << int(etUnauthorized);
    QTest::newRow("LTI result without a user") << "ltiresult" << QStringList()
                                               << "<lti_result resource_link_id=\"rl-1\"/>" << int(etUnauthorized);
    QTest::newRow("LTI result without a link")
        << "ltiresult" << QStringList() << "<lti_result user_num=\"%1\"/>" << int(etInvalidRequest);
    QTest::newRow("LTI result that is none") << "ltiresult" << QStringList() << "<result/>" << int(etInvalidRequest);
    QTest::newRow("LTI result that is not XML") << "ltiresult" << QStringList() << "score 1" << int(etInvalidRequest);
    QTest::newRow("media upload") << "mediaupload" << QStringList{"checksum", checksum, "filename", "a.mp3"} << ""
                                  << int(etNoError);
    QTest::newRow("media upload without checksum") << "mediaupload" << QStringList{"filename", "a.mp3"} << ""
                                                   << int(etInvalidRequest);
    QTest::newRow("media upload of a student") << "mediaupload"
                                               << QStringList{"checksum", checksum, "filename", "a.mp3", "login",
                                                              "student"}
                                               << "" << int(etUnauthorized);
    QTest::newRow("attachment download") << "attachment" << QStringList{"upload", "false", "location", "a/b.pdf"}
                                         << "" << int(etResourceNotFound);
    QTest::newRow("attachment upload")
        << "attachment" << QStringList{"upload", "true", "location", "a/b.pdf", "content_type", "application/pdf"}
        << "" << int(etNoError);
    QTest::newRow("attachment upload without a content type")
        << "attachment" << QStringList{"upload", "true", "location", "a/b.pdf"} << "" << int(etInvalidRequest);
    QTest::newRow("attachment without a location") << "attachment" << QStringList{"upload", "true"} << ""
                                                   << int(etInvalidRequest);
    QTest::newRow("video lookup") << "video" << QStringList()
                                  << QString::fromLatin1(QByteArray("{\"source\":\"YouTube\",\"id\":\"abc\"}").toBase64())
                                  << int(etResourceNotFound);
    QTest::newRow("unknown request") << "gossip" << QStringList() << "" << int(etInvalidRequest);
}

void tst_CloudPeerService::requestsWithoutDatabase()
{
    QFETCH(QString, name);
    QFETCH(QStringList, attributes);
    QFETCH(QString, text);
    QFETCH(int, errorType);

    // Uploads of library media need a teacher; the other requests any user.
    QString login = name == QLatin1String("mediaupload") ? QStringLiteral("teacher") : QStringLiteral("student");
    if (const qsizetype given = attributes.indexOf(QStringLiteral("login")); given >= 0) {
        login = attributes.value(given + 1);
        attributes.remove(given, 2);
    }
    const Session session = signIn(*mPeer, login, passwordOf(login));
    QDomDocument document = request(name, session);
    QDomElement root = document.documentElement();
    for (qsizetype i = 0; i + 1 < attributes.size(); i += 2)
        root.setAttribute(attributes[i], attributes[i + 1]);
    if (name == QLatin1String("ltiresult")) {
        text.replace(QLatin1String("%1"), QString::number(session.userNum));
        text.replace(QLatin1String("%2"), QString::number(session.userNum + 1));
    }
    if (!text.isEmpty())
        root.appendChild(document.createCDATASection(text));
    const Answer answer = post(*mPeer, document);
    QCOMPARE(int(answer.result.errorType()), errorType);
    if (name == QLatin1String("mediaupload") && errorType == etNoError) {
        // The service's upload address, a token for one upload, and a new item number.
        const QDomElement response = answer.document.documentElement();
        QVERIFY(response.attribute(QStringLiteral("media_item_url")).endsWith(QLatin1String("/mediaupload/")));
        QVERIFY(!response.attribute(QStringLiteral("media_item_token")).isEmpty());
        QVERIFY(!QUuid(response.attribute(QStringLiteral("uuid"))).isNull());
    }
    if (name == QLatin1String("attachment") && errorType == etNoError) {
        // The store's upload address, the location, and the fields the upload must carry.
        const QDomElement response = answer.document.documentElement();
        QVERIFY(response.attribute(QStringLiteral("redirecturl")).endsWith(QLatin1String("/attachments/")));
        QCOMPARE(response.attribute(QStringLiteral("location")), QStringLiteral("a/b.pdf"));
        QStringList fields;
        for (QDomElement field = response.firstChildElement(QStringLiteral("fields")).firstChildElement();
             !field.isNull(); field = field.nextSiblingElement())
            fields.append(field.attribute(QStringLiteral("name")));
        QCOMPARE(fields, (QStringList{QStringLiteral("auth"), QStringLiteral("location")}));
    }
}

void tst_CloudPeerService::demoSchool()
{
    const QString folder = QDir(mFolder.path()).filePath(QStringLiteral("demo"));
    QProcess setUp;
    setUp.start(TCloudPeerProcess::program(),
                {QStringLiteral("--demo-school"), folder, QStringLiteral("--setup-only")});
    QVERIFY(setUp.waitForFinished(120000));
    QCOMPARE(setUp.exitCode(), 0);
    const QString printed = QString::fromUtf8(setUp.readAllStandardOutput());
    const QList<QPair<QString, QString>> accounts = printedAccounts(printed);
    QVERIFY2(accounts.size() >= 3, qPrintable(printed));
    QVERIFY(accounts[0].second != accounts[1].second);

    // Later starts show no password: only the hashes are kept.
    TCloudPeerProcess peer;
    QString error;
    QVERIFY2(peer.start({QStringLiteral("--demo-school"), folder}, &error), qPrintable(error));
    QVERIFY2(!peer.announcementText().contains(QLatin1String("password")), qPrintable(peer.announcementText()));

    // The service presents a certificate of the authority made in the folder.
    const QSslConfiguration testTls = mTls;
    mTls = QSslConfiguration::defaultConfiguration();
    mTls.addCaCertificates(QDir(folder).filePath(QStringLiteral("demo-ca.pem")));
    for (const auto &[loginName, password] : accounts)
        QVERIFY2(signIn(peer, loginName, password).userNum > 0, qPrintable(loginName));
    QCOMPARE(int(signInAnswer(peer, accounts[0].first, accounts[1].second).result.errorType()), int(etLoginFailed));
    mTls = testTls;
    QVERIFY(peer.stop());

    const QString database = QDir(folder).filePath(QStringLiteral("school.fdb"));
    QCOMPARE(QFile::permissions(database) & (QFileDevice::ReadOther | QFileDevice::ReadGroup),
             QFileDevice::Permissions());
    const QString previousLocal = mLocalCopy;
    mLocalCopy = database;
    // The hashes are in the service's own table; the users' table keeps only the mark that
    // there is one.
    QList<QSqlRecord> stored;
    QVERIFY(localRows(QStringLiteral("SELECT U.LOGIN_NAME, P.PASS_WORD FROM G_USER U JOIN SERVICE_PASSWORD P ON "
                                     "P.USER_NUM = U.USER_NUM"),
                      {}, stored));
    QList<QSqlRecord> inUsers;
    QVERIFY(localRows(QStringLiteral("SELECT LOGIN_NAME FROM G_USER WHERE PASS_WORD NOT IN ('', '*')"), {}, inUsers));
    QVERIFY(inUsers.isEmpty());
    // One student is asked for a password of its own at the first sign-in, as printed.
    QList<QSqlRecord> mustChange;
    QVERIFY(localRows(QStringLiteral("SELECT LOGIN_NAME FROM G_USER WHERE MUST_CHANGE_PASSWORD <> 0"), {}, mustChange));
    // Each student has the school's message still to see, in both products.
    QList<QSqlRecord> messaged;
    QVERIFY(localRows(QStringLiteral("SELECT U.LOGIN_NAME FROM G_USER_MESSAGE M JOIN G_USER U ON U.USER_NUM = "
                                     "M.USER_NUM JOIN G_SCHOOL_MESSAGE S ON S.MESSAGE_NUM = M.MESSAGE_NUM WHERE "
                                     "S.SHOW_POPUP = 1 AND M.MESSAGE_VIEWED_UTC IS NULL AND (SELECT COUNT(*) FROM "
                                     "G_SCHOOL_MESSAGE_APP A WHERE A.MESSAGE_NUM = S.MESSAGE_NUM AND A.APP_NUM IN "
                                     "(1, 2)) = 2 ORDER BY U.LOGIN_NAME"),
                      {}, messaged));
    // Each student is given one course and one test through the Default Class, once although
    // the school was opened twice: each has a drill on the interval and one on the
    // key-signature topic, and only the test has a time slot, open now.
    QList<QSqlRecord> tasks;
    QVERIFY(localRows(QStringLiteral("SELECT U.LOGIN_NAME, C.COURSE_TYPE, C.COURSE_NAME, (SELECT LIST(L.TOPIC_NUM, ',') "
                                     "FROM G_COURSE_ENTRY E JOIN G_COURSE_ENTRY_DRILL D ON D.COURSE_NUM = E.COURSE_NUM "
                                     "AND D.ENTRY_NUM = E.ENTRY_NUM JOIN G_LEVEL L ON L.LEVEL_DEF_NUM = D.LEVEL_DEF_NUM "
                                     "WHERE E.COURSE_NUM = C.COURSE_NUM AND E.ENTRY_TYPE = 0), (SELECT COUNT(*) FROM "
                                     "G_COURSE_TIMESLOT T WHERE T.COURSE_NUM = C.COURSE_NUM AND T.START_DATE_TIME < "
                                     "LOCALTIMESTAMP AND T.END_DATE_TIME > LOCALTIMESTAMP) FROM G_USER U JOIN "
                                     "VIEW_USERS_DISTINCT_COURSES V ON V.USER_NUM = U.USER_NUM JOIN G_COURSE C ON "
                                     "C.COURSE_NUM = V.COURSE_NUM WHERE U.USER_ACCESS = 0 AND C.APP_NUM = 2 AND "
                                     "C.HIDDEN = 0 ORDER BY U.LOGIN_NAME, C.COURSE_TYPE"),
                      {}, tasks));
    mLocalCopy = previousLocal;
    QStringList students;
    static const QRegularExpression studentLine(QStringLiteral("login: (\\S+)\\s+password: \\S+\\s+\\(Student"));
    for (auto match = studentLine.globalMatch(printed); match.hasNext();)
        students.append(match.next().captured(1));
    students.sort();
    QStringList messagedNames;
    for (const QSqlRecord &row : messaged)
        messagedNames.append(row.value(0).toString());
    QVERIFY(!students.isEmpty());
    QCOMPARE(messagedNames, students);
    QStringList taskRows;
    for (const QSqlRecord &row : tasks) {
        QStringList topics = row.value(3).toString().split(QLatin1Char(','));
        topics.sort();
        taskRows.append(QStringLiteral("%1 %2 %3 [%4] %5")
                            .arg(row.value(0).toString(), row.value(1).toString(), row.value(2).toString(),
                                 topics.join(QLatin1Char(',')), row.value(4).toString()));
    }
    QStringList expectedTasks;
    for (const QString &student : std::as_const(students))
        expectedTasks << student + QStringLiteral(" 0 Getting Started [111,114] 0")
                      << student + QStringLiteral(" 1 Theory Check [111,114] 1");
    QCOMPARE(taskRows, expectedTasks);
    QCOMPARE(mustChange.size(), 1);
    const QString marked = mustChange[0].value(0).toString();
    const QRegularExpression markedLine(QStringLiteral("login: %1\\s+password: \\S+\\s+\\(Student, must change the "
                                                       "password at the first sign-in\\)")
                                            .arg(QRegularExpression::escape(marked)));
    QVERIFY2(markedLine.match(printed).hasMatch(), qPrintable(printed));
    QCOMPARE(printed.count(QLatin1String("must change")), 1);
    QCOMPARE(stored.size(), accounts.size());
    for (const QSqlRecord &row : stored) {
        const QString hash = row.value(1).toString();
        QVERIFY2(hash.startsWith(QLatin1String("$argon2i$")), qPrintable(row.value(0).toString()));
        for (const auto &account : accounts)
            QVERIFY(!hash.contains(account.second));
    }
}

// A demo school made before it came with tasks (here: one whose tasks were removed) is
// given them at its next start, once; a school with a course of its own keeps what it has.
void tst_CloudPeerService::demoSchoolWithoutTasksGetsThem()
{
    const QString folder = QDir(mFolder.path()).filePath(QStringLiteral("demo-without-tasks"));
    const auto setUp = [&folder](QString *printed) { return setUpDemoSchool(folder, printed); };
    const QString given = QStringLiteral("Demo school given a course and a test");
    QString printed;
    QVERIFY(setUp(&printed));
    QVERIFY2(!printed.contains(given), qPrintable(printed));

    const QString previousLocal = mLocalCopy;
    mLocalCopy = QDir(folder).filePath(QStringLiteral("school.fdb"));
    const QString ownTasks = QStringLiteral("SELECT COURSE_TYPE, COURSE_NAME FROM G_COURSE WHERE COURSE_NUM >= 1000000 "
                                            "ORDER BY COURSE_TYPE, COURSE_NAME");
    QList<QSqlRecord> rows;
    QVERIFY(localRows(QStringLiteral("DELETE FROM G_COURSE WHERE COURSE_NUM >= 1000000"), {}, rows));
    QVERIFY(setUp(&printed));
    QVERIFY2(printed.contains(given), qPrintable(printed));
    QVERIFY(localRows(ownTasks, {}, rows));
    QStringList tasks;
    for (const QSqlRecord &row : std::as_const(rows))
        tasks << row.value(0).toString() + QLatin1Char(' ') + row.value(1).toString();
    QCOMPARE(tasks, (QStringList{QStringLiteral("0 Getting Started"), QStringLiteral("1 Theory Check")}));

    // A course of the school's own instead: nothing is added.
    rows.clear();
    QVERIFY(localRows(QStringLiteral("DELETE FROM G_COURSE WHERE COURSE_TYPE = 1 AND COURSE_NUM >= 1000000"), {}, rows));
    QVERIFY(setUp(&printed));
    QVERIFY2(!printed.contains(given), qPrintable(printed));
    QVERIFY(localRows(ownTasks, {}, rows));
    mLocalCopy = previousLocal;
    QCOMPARE(rows.size(), 1);
}

// The demo school's accounts use both products, as users made in the program do; in a school
// made before (here: one whose rows were removed) the accounts without a product get both at
// the next start, and an account given one product keeps to it.
void tst_CloudPeerService::demoAccountsUseBothProducts()
{
    const QString folder = QDir(mFolder.path()).filePath(QStringLiteral("demo-products"));
    const auto setUp = [&folder](QString *printed) { return setUpDemoSchool(folder, printed); };
    QString printed;
    QVERIFY(setUp(&printed));
    const QList<QPair<QString, QString>> accounts = printedAccounts(printed);
    QVERIFY2(accounts.size() >= 5, qPrintable(printed));

    const QString previousLocal = mLocalCopy;
    const auto restore = qScopeGuard([this, previousLocal] { mLocalCopy = previousLocal; });
    mLocalCopy = QDir(folder).filePath(QStringLiteral("school.fdb"));
    // "login apps" of each account, its products in order.
    const auto products = [this, &accounts] {
        QList<QSqlRecord> rows;
        [&] {
            QVERIFY(localRows(QStringLiteral("SELECT U.LOGIN_NAME, A.APP_NUM FROM G_USER U LEFT JOIN G_USER_APP A ON "
                                             "A.USER_NUM = U.USER_NUM ORDER BY U.LOGIN_NAME, A.APP_NUM"),
                              {}, rows));
        }();
        QMap<QString, QStringList> apps;
        for (const auto &account : accounts)
            apps.insert(account.first, {});
        for (const QSqlRecord &row : std::as_const(rows)) {
            const QString login = row.value(0).toString();
            if (apps.contains(login) && !row.value(1).isNull())
                apps[login] << row.value(1).toString();
        }
        QStringList lines;
        for (auto app = apps.cbegin(); app != apps.cend(); ++app)
            lines << app.key() + QLatin1Char(' ') + app.value().join(QLatin1Char(','));
        return lines;
    };
    QStringList everyAccount;
    for (const auto &account : accounts)
        everyAccount << account.first + QStringLiteral(" 1,2");
    everyAccount.sort();
    QCOMPARE(products(), everyAccount);

    // The rows gone, as in a school made before; the teacher given Zentoria alone.
    QList<QSqlRecord> rows;
    QVERIFY(localRows(QStringLiteral("DELETE FROM G_USER_APP"), {}, rows));
    QVERIFY(localRows(QStringLiteral("INSERT INTO G_USER_APP (USER_NUM, APP_NUM) SELECT USER_NUM, 2 FROM G_USER "
                                     "WHERE LOGIN_NAME = 'teacher'"),
                      {}, rows));
    QVERIFY(setUp(&printed));
    QStringList expected;
    for (const auto &account : accounts)
        expected << account.first + (account.first == QLatin1String("teacher") ? QStringLiteral(" 2") : QStringLiteral(" 1,2"));
    expected.sort();
    QCOMPARE(products(), expected);
}

// A program signed in before the service restarts goes on with its session: the next
// commit after the restart is served.
// LTI results are kept within the school's quota; past it they are refused with a clear
// error, and nothing of the refused one is kept. (The attachment store's side: its own test.)
void tst_CloudPeerService::schoolQuota()
{
    const QString database = QDir(mFolder.path()).filePath(QStringLiteral("quota.fdb"));
    QString error;
    QVERIFY2(TCloudPeerProcess::prepareDatabase(database, {Accounts.first()}, &error), qPrintable(error));
    std::unique_ptr<TCloudPeerProcess> peer = startPeer(database, {QStringLiteral("--school-quota-bytes"),
                                                                   QStringLiteral("500"),
                                                                   QStringLiteral("--user-quota-percent"),
                                                                   QStringLiteral("100")});
    QVERIFY(peer);
    const QString login = Accounts.first().loginName;
    const Session session = signIn(*peer, login, passwordOf(login));
    QVERIFY(session.userNum > 0);
    const QString result = QStringLiteral("<lti_result resource_link_id=\"rl-%1\" user_num=\"%2\">%3</lti_result>");
    auto send = [&](int number) {
        QDomDocument document = request(QStringLiteral("ltiresult"), session);
        document.documentElement().appendChild(document.createCDATASection(
            result.arg(number).arg(session.userNum).arg(QString(150, QLatin1Char('x')))));
        return post(*peer, document).result;
    };
    QVERIFY(send(1).isOk());
    QVERIFY(send(2).isOk());
    const TTaskResult refused = send(3);
    QCOMPARE(int(refused.errorType()), int(etGeneralError));
    QCOMPARE(refused.message(),
             QStringLiteral("The school's storage quota for LTI results and answer attachments has no room for this."));
    const QDir kept(TCloudPeerService::ltiResultsFolder(database));
    QCOMPARE(kept.entryList({QStringLiteral("*.xml")}, QDir::Files).size(), 2);
}

// One user fills no more than their share of the school's quota (here 40 % of 1,000 bytes):
// past it their results are refused with a clear error, and another user's are still kept.
// The service counts what it keeps as it keeps it, also after a restart on the same folders.
void tst_CloudPeerService::userShareOfTheQuota()
{
    const QString database = QDir(mFolder.path()).filePath(QStringLiteral("share.fdb"));
    QString error;
    QVERIFY2(TCloudPeerProcess::prepareDatabase(database, Accounts, &error), qPrintable(error));
    const QStringList limits = {QStringLiteral("--school-quota-bytes"), QStringLiteral("1000"),
                                QStringLiteral("--user-quota-percent"), QStringLiteral("40")};
    const QString result = QStringLiteral("<lti_result resource_link_id=\"rl-%1\" user_num=\"%2\">%3</lti_result>");
    const auto send = [&](TCloudPeerProcess &peer, const Session &session, int number) {
        QDomDocument document = request(QStringLiteral("ltiresult"), session);
        document.documentElement().appendChild(document.createCDATASection(
            result.arg(number).arg(session.userNum).arg(QString(100, QLatin1Char('x')))));
        return post(peer, document).result;
    };
    const QString shareUsedUp = QStringLiteral("Your share of the school's storage quota for LTI results and answer "
                                               "attachments has no room for this.");
    for (int start = 0; start < 2; ++start) {
        std::unique_ptr<TCloudPeerProcess> peer = startPeer(database, limits);
        QVERIFY(peer);
        const Session filling = signIn(*peer, QStringLiteral("student"), passwordOf(QStringLiteral("student")));
        const Session other = signIn(*peer, QStringLiteral("own_change"), passwordOf(QStringLiteral("own_change")));
        QVERIFY(filling.userNum > 0 && other.userNum > 0);
        // Each result is some 160 bytes: two fit the share of 400 bytes, a third does not.
        if (start == 0) {
            QVERIFY(send(*peer, filling, 1).isOk());
            QVERIFY(send(*peer, filling, 2).isOk());
        }
        const TTaskResult refused = send(*peer, filling, 3);
        QCOMPARE(int(refused.errorType()), int(etGeneralError));
        QCOMPARE(refused.message(), shareUsedUp);
        if (start == 0)
            QVERIFY(send(*peer, other, 4).isOk());
    }
    const QDir kept(TCloudPeerService::ltiResultsFolder(database));
    QCOMPARE(kept.entryList({QStringLiteral("*.xml")}, QDir::Files).size(), 3);
}

void tst_CloudPeerService::scriptedVideoAnswers_data()
{
    QTest::addColumn<QString>("asked");
    // The metadata answered, empty when the lookup is refused with the message.
    QTest::addColumn<QByteArray>("metadata");
    QTest::addColumn<QString>("message");
    const QByteArray tune("{\"duration\":61,\"embeddable\":true,\"hasGeoRestrictions\":false,"
                          "\"id\":{\"id\":\"tune_1\",\"source\":\"YouTube\"},\"title\":\"A tune\"}");
    QTest::newRow("scripted video") << "tune_1" << tune << QString();
    QTest::newRow("scripted link") << "https://www.youtube.com/watch?v=tune_1" << tune << QString();
    QTest::newRow("scripted refusal") << "gone" << QByteArray() << "The video was removed.";
    QTest::newRow("video not in the script")
        << "other" << QByteArray() << "Video lookups are not available on this service.";
}

// The test build answers video lookups from the table it is given, and refuses the rest
// as the product does.
void tst_CloudPeerService::scriptedVideoAnswers()
{
    QFETCH(QString, asked);
    QFETCH(QByteArray, metadata);
    QFETCH(QString, message);
    const QString script = QDir(mFolder.path()).filePath(QStringLiteral("videos.json"));
    {
        QFile file(script);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        const QByteArray tune("{\"id\":{\"source\":\"YouTube\",\"id\":\"tune_1\"},\"duration\":61,"
                              "\"title\":\"A tune\",\"embeddable\":true,\"hasGeoRestrictions\":false}");
        file.write("{\"tune_1\":" + tune + ",\"https://www.youtube.com/watch?v=tune_1\":" + tune
                   + ",\"gone\":\"The video was removed.\"}");
    }
    const QString database = QDir(mFolder.path()).filePath(QStringLiteral("videos.fdb"));
    QString error;
    if (!QFile::exists(database))
        QVERIFY2(TCloudPeerProcess::prepareDatabase(database, {Accounts.first()}, &error), qPrintable(error));
    std::unique_ptr<TCloudPeerProcess> peer = startPeer(database, {QStringLiteral("--video-answers"), script});
    QVERIFY(peer);
    const QString login = Accounts.first().loginName;
    const Session session = signIn(*peer, login, passwordOf(login));
    QVERIFY(session.userNum > 0);
    QDomDocument document = request(QStringLiteral("video"), session);
    const QJsonObject id{{QStringLiteral("source"), QStringLiteral("YouTube")}, {QStringLiteral("id"), asked}};
    document.documentElement().appendChild(document.createTextNode(
        QString::fromLatin1(QJsonDocument(id).toJson(QJsonDocument::Compact).toBase64())));
    const Answer answer = post(*peer, document);
    if (metadata.isEmpty()) {
        QCOMPARE(int(answer.result.errorType()), int(etResourceNotFound));
        QCOMPARE(answer.result.message(), message);
        return;
    }
    QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));
    bool isObject = false;
    const QJsonObject answered =
        RequestBase::base64TextToJsonObject(answer.document.documentElement().text(), &isObject);
    QVERIFY(isObject);
    QCOMPARE(answered, QJsonDocument::fromJson(metadata).object());
}

void tst_CloudPeerService::sessionSurvivesRestart()
{
    const QString database = QDir(mFolder.path()).filePath(QStringLiteral("restart.fdb"));
    QString error;
    QVERIFY2(TCloudPeerProcess::prepareDatabase(database, {Accounts.first()}, &error), qPrintable(error));
    std::unique_ptr<TCloudPeerProcess> peer = startPeer(database);
    QVERIFY(peer);
    const QString login = Accounts.first().loginName;
    const Session session = signIn(*peer, login, passwordOf(login));
    QVERIFY(session.userNum > 0);
    QVERIFY(peer->stop());
    peer = startPeer(database);
    QVERIFY(peer);

    QDomDocument commit = request(QStringLiteral("transaction"), session);
    QDomElement root = commit.documentElement();
    root.setAttribute(QStringLiteral("transId"), QStringLiteral("000003"));
    QDomElement sql = commit.createElement(QStringLiteral("sql"));
    root.appendChild(sql);
    addStatement(sql, QStringLiteral("UPDATE G_USER SET FIRST_NAME = 'after restart' WHERE USER_NUM = :USER_NUM"),
                 {{QStringLiteral(":USER_NUM"), session.userNum}});
    const Answer answer = post(*peer, commit);
    QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));
    // The stored form of the session is not the id a client holds.
    QVERIFY(peer->stop());
    const QString previousLocal = mLocalCopy;
    mLocalCopy = database;
    QList<QSqlRecord> stored;
    QVERIFY(localRows(QStringLiteral("SELECT SESSION_HASH FROM SERVICE_SESSION"), {}, stored));
    QList<QSqlRecord> names;
    QVERIFY(localRows(QStringLiteral("SELECT FIRST_NAME FROM G_USER WHERE USER_NUM = :USER_NUM"),
                      {{QStringLiteral(":USER_NUM"), session.userNum}}, names));
    mLocalCopy = previousLocal;
    QCOMPARE(stored.size(), 1);
    QVERIFY(stored[0].value(0).toString() != session.sessionId);
    QCOMPARE(names.size(), 1);
    QCOMPARE(names[0].value(0).toString(), QStringLiteral("after restart"));
}

// While the switch is on, requests lose their connection without an answer; once it is off
// the service goes on serving, the same session too.
void tst_CloudPeerService::droppedConnectionOnDemand()
{
    const QDir folder(mFolder.path());
    const QString database = folder.filePath(QStringLiteral("dropped.fdb"));
    const QString dropSwitch = folder.filePath(QStringLiteral("drop-next"));
    QString error;
    QVERIFY2(TCloudPeerProcess::prepareDatabase(database, {Accounts.first()}, &error), qPrintable(error));
    std::unique_ptr<TCloudPeerProcess> peer =
        startPeer(database, {QStringLiteral("--drop-connection-switch"), dropSwitch});
    QVERIFY(peer);
    const QString login = Accounts.first().loginName;
    const auto turnOn = [&dropSwitch] {
        QFile file(dropSwitch);
        return file.open(QIODevice::WriteOnly);
    };

    QVERIFY(turnOn());
    const Answer dropped = signInAnswer(*peer, login, passwordOf(login));
    QVERIFY2(dropped.result.isNetworkError(), qPrintable(dropped.result.message()));
    QVERIFY(QFile::remove(dropSwitch));
    const Session session = signIn(*peer, login, passwordOf(login));
    QVERIFY(session.userNum > 0);

    QDomDocument select = request(QStringLiteral("sql"), session);
    addStatement(select.documentElement(), QStringLiteral("SELECT LOGIN_NAME FROM G_USER WHERE USER_NUM = :USER_NUM"),
                 {{QStringLiteral(":USER_NUM"), session.userNum}});
    QVERIFY(turnOn());
    QVERIFY(post(*peer, select).result.isNetworkError());
    QVERIFY(QFile::remove(dropSwitch));
    const Answer answered = post(*peer, select);
    QVERIFY2(answered.result.isOk(), qPrintable(answered.result.message()));
}

bool tst_CloudPeerService::serviceRows(const TCloudPeerProcess &peer, const Session &session,
                                       const QString &statement, const QList<RequestBase::Bind> &binds,
                                       QList<QSqlRecord> &rows)
{
    QDomDocument select = request(QStringLiteral("sql"), session);
    addStatement(select.documentElement(), statement, binds);
    const Answer answer = post(peer, select);
    TTaskResult read = answer.result;
    QSqlRecord layout;
    if (!read.isOk() || !RequestBase::readResultSet(read, answer.document.documentElement(), -1, QVariant(), layout, rows)) {
        qWarning().noquote() << statement << read.message();
        return false;
    }
    return true;
}

void tst_CloudPeerService::makeSchoolAndLaterBuild(const QString &folder, const QStringList &laterStatements,
                                                   QString &laterTemplate, QList<QPair<QString, QString>> &accounts)
{
    const QString olderTemplate = folder + QStringLiteral("-older.fdb");
    QVERIFY(QFile::copy(kdTestPath(KD_PACKAGED_DATABASE), olderTemplate));
    QFile::setPermissions(olderTemplate, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QString error;
    QVERIFY2(runStatements(olderTemplate,
                           {QStringLiteral("CREATE TABLE L_RESULT (USER_NUM INTEGER NOT NULL, ENTRY_NUM INTEGER NOT NULL, "
                                           "SCORE INTEGER NOT NULL, PRIMARY KEY (USER_NUM, ENTRY_NUM))"),
                            QStringLiteral("UPDATE G_VERSION SET SCHEMA_DIGEST = 'older scripts'")},
                           &error),
             qPrintable(error));
    QProcess setUp;
    QVERIFY(setUpOnTemplate(setUp, folder, olderTemplate));
    QCOMPARE(setUp.exitCode(), 0);
    accounts = printedAccounts(QString::fromUtf8(setUp.readAllStandardOutput()));
    QVERIFY(std::any_of(accounts.cbegin(), accounts.cend(),
                        [](const auto &account) { return account.first == QLatin1String("student1"); }));
    const QString school = QDir(folder).filePath(QStringLiteral("school.fdb"));
    QVERIFY2(runStatements(school,
                           {QStringLiteral("INSERT INTO L_RESULT SELECT USER_NUM, 1, 70 FROM G_USER WHERE LOGIN_NAME = 'student1'"),
                            QStringLiteral("INSERT INTO L_RESULT SELECT USER_NUM, 2, 95 FROM G_USER WHERE LOGIN_NAME = 'student1'"),
                            QStringLiteral("INSERT INTO C_METER_TYPE (METER_TYPE_NUM, METER_TYPE_NAME) VALUES (1000000, 'School metre')"),
                            QStringLiteral("UPDATE G_USER SET FIRST_NAME = 'Samantha' WHERE LOGIN_NAME = 'student1'"),
                            QStringLiteral("INSERT INTO C_CHOPRO_PRESET (PRESET_NUM, PRESET_NAME, TONALITY, EDITABLE) "
                                           "VALUES (1000000, 'School cadences', 1, 1)"),
                            QStringLiteral("INSERT INTO C_CHOPRO_PRESET_CHORD (PRESET_NUM, CHORD_NUM) "
                                           "SELECT 1000000, CHORD_NUM FROM C_CHOPRO_PRESET_CHORD WHERE PRESET_NUM = 1")},
                           &error),
             qPrintable(error));
    laterTemplate = folder + QStringLiteral("-later.fdb");
    QVERIFY(QFile::copy(olderTemplate, laterTemplate));
    QVERIFY2(runStatements(laterTemplate,
                           laterStatements + QStringList{QStringLiteral("UPDATE G_VERSION SET SCHEMA_DIGEST = 'later scripts'")},
                           &error),
             qPrintable(error));
}

// A demo school made by an earlier build opens with a build whose scripts add a table and a
// column: its users sign in with the same passwords, and their results are there.
void tst_CloudPeerService::demoSchoolFollowsNewSchema()
{
    const QString folder = QDir(mFolder.path()).filePath(QStringLiteral("demo-upgrade"));
    QString newerTemplate;
    QList<QPair<QString, QString>> accounts;
    makeSchoolAndLaterBuild(
        folder,
        {QStringLiteral("ALTER TABLE L_RESULT ADD DURATION_MS INTEGER DEFAULT 0 NOT NULL"),
         QStringLiteral("CREATE TABLE L_PROGRESS (USER_NUM INTEGER NOT NULL PRIMARY KEY, STEP INTEGER)"),
         QStringLiteral("UPDATE C_METER_TYPE SET METER_TYPE_NAME = 'renamed by the build' WHERE "
                        "METER_TYPE_NUM = (SELECT MIN(METER_TYPE_NUM) FROM C_METER_TYPE)")},
        newerTemplate, accounts);
    if (QTest::currentTestFailed())
        return;
    QString error;
    TCloudPeerProcess peer;
    QVERIFY2(peer.start({QStringLiteral("--demo-school"), folder, QStringLiteral("--template"), newerTemplate}, &error),
             qPrintable(error));
    QVERIFY2(peer.announcementText().contains(QLatin1String("upgraded to the schema of this build")),
             qPrintable(peer.announcementText()));
    QVERIFY2(peer.announcementText().contains(QLatin1String("L_RESULT: 2 rows")), qPrintable(peer.announcementText()));
    const QSslConfiguration testTls = mTls;
    mTls = QSslConfiguration::defaultConfiguration();
    mTls.addCaCertificates(QDir(folder).filePath(QStringLiteral("demo-ca.pem")));
    Session student;
    for (const auto &[loginName, password] : accounts) {
        const Session session = signIn(peer, loginName, password);
        QVERIFY2(session.userNum > 0, qPrintable(loginName));
        if (loginName == QLatin1String("student1"))
            student = session;
    }
    QList<QSqlRecord> results;
    const bool read = serviceRows(peer, student,
                                  QStringLiteral("SELECT R.ENTRY_NUM, R.SCORE, R.DURATION_MS, U.FIRST_NAME FROM L_RESULT R "
                                                 "JOIN G_USER U ON U.USER_NUM = R.USER_NUM WHERE R.USER_NUM = :USER_NUM "
                                                 "ORDER BY R.ENTRY_NUM"),
                                  {{QStringLiteral(":USER_NUM"), student.userNum}}, results);
    QList<QSqlRecord> progress;
    const bool newTable = serviceRows(peer, student, QStringLiteral("SELECT USER_NUM FROM L_PROGRESS"), {}, progress);
    QList<QSqlRecord> metres;
    const bool content = serviceRows(peer, student,
                                     QStringLiteral("SELECT METER_TYPE_NAME FROM C_METER_TYPE WHERE METER_TYPE_NUM IN "
                                                    "((SELECT MIN(METER_TYPE_NUM) FROM C_METER_TYPE), 1000000) "
                                                    "ORDER BY METER_TYPE_NUM"),
                                     {}, metres);
    mTls = testTls;
    QVERIFY(peer.stop());
    QVERIFY(read);
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[0].value(1).toInt(), 70);
    QCOMPARE(results[1].value(1).toInt(), 95);
    QCOMPARE(results[1].value(2).toInt(), 0);
    QCOMPARE(results[0].value(3).toString(), QStringLiteral("Samantha"));
    QVERIFY(newTable);
    QVERIFY(progress.isEmpty());
    // The build's content stays the build's; what the school made there is kept.
    QVERIFY(content);
    QCOMPARE(metres.size(), 2);
    QCOMPARE(metres[0].value(0).toString(), QStringLiteral("renamed by the build"));
    QCOMPARE(metres[1].value(0).toString(), QStringLiteral("School metre"));

    // The next user the school adds takes a number after those it has.
    const QString previousLocal = mLocalCopy;
    mLocalCopy = QDir(folder).filePath(QStringLiteral("school.fdb"));
    QList<QSqlRecord> keys;
    QVERIFY(localRows(QStringLiteral("SELECT (SELECT ID FROM ID_G_USER) - (SELECT MAX(USER_NUM) FROM G_USER), "
                                     "SCHEMA_DIGEST FROM G_VERSION"),
                      {}, keys));
    // The school's chord preset keeps its chords, as many as the supplied preset it was made from.
    QList<QSqlRecord> presetChords;
    QVERIFY(localRows(QStringLiteral("SELECT (SELECT COUNT(*) FROM C_CHOPRO_PRESET_CHORD WHERE PRESET_NUM = 1000000), "
                                     "(SELECT COUNT(*) FROM C_CHOPRO_PRESET_CHORD WHERE PRESET_NUM = 1) FROM RDB$DATABASE"),
                      {}, presetChords));
    mLocalCopy = previousLocal;
    QCOMPARE(presetChords.size(), 1);
    QVERIFY(presetChords[0].value(1).toInt() > 0);
    QCOMPARE(presetChords[0].value(0).toInt(), presetChords[0].value(1).toInt());
    QCOMPARE(keys.size(), 1);
    QVERIFY2(keys[0].value(0).toInt() > 0, qPrintable(keys[0].value(0).toString()));
    QCOMPARE(keys[0].value(1).toString(), QStringLiteral("later scripts"));
    QCOMPARE(QDir(folder).entryList({QStringLiteral("school.fdb*")}, QDir::Files),
             QStringList{QStringLiteral("school.fdb")});

    // Started again with the same build, nothing is upgraded.
    TCloudPeerProcess again;
    QVERIFY2(again.start({QStringLiteral("--demo-school"), folder, QStringLiteral("--template"), newerTemplate}, &error),
             qPrintable(error));
    QVERIFY2(!again.announcementText().contains(QLatin1String("upgraded")), qPrintable(again.announcementText()));
}

// When the school's rows do not fit the new schema (here a new column without a default),
// the service does not start, and the school's database stays as it was.
void tst_CloudPeerService::failedSchemaUpgradeKeepsSchool()
{
    const QString folder = QDir(mFolder.path()).filePath(QStringLiteral("demo-failed-upgrade"));
    QString newerTemplate;
    QList<QPair<QString, QString>> accounts;
    makeSchoolAndLaterBuild(folder, {QStringLiteral("ALTER TABLE L_RESULT ADD ATTEMPTS INTEGER NOT NULL")},
                            newerTemplate, accounts);
    if (QTest::currentTestFailed())
        return;

    QProcess service;
    QVERIFY(setUpOnTemplate(service, folder, newerTemplate));
    QCOMPARE(service.exitCode(), 1);
    const QString printed = QString::fromUtf8(service.readAllStandardError());
    QVERIFY2(printed.contains(QLatin1String("the database stays as it was")), qPrintable(printed));
    const QString previousLocal = mLocalCopy;
    mLocalCopy = QDir(folder).filePath(QStringLiteral("school.fdb"));
    QList<QSqlRecord> results;
    QVERIFY(localRows(QStringLiteral("SELECT R.SCORE, V.SCHEMA_DIGEST, (SELECT COUNT(*) FROM SERVICE_PASSWORD) "
                                     "FROM L_RESULT R CROSS JOIN G_VERSION V ORDER BY R.ENTRY_NUM"),
                      {}, results));
    QList<QSqlRecord> columns;
    QVERIFY(localRows(QStringLiteral("SELECT 1 FROM RDB$RELATION_FIELDS WHERE RDB$FIELD_NAME = 'ATTEMPTS'"), {}, columns));
    mLocalCopy = previousLocal;
    QCOMPARE(results.size(), 2);
    QCOMPARE(results[1].value(0).toInt(), 95);
    QCOMPARE(results[0].value(1).toString(), QStringLiteral("older scripts"));
    QCOMPARE(results[0].value(2).toInt(), accounts.size());
    QVERIFY(columns.isEmpty());
    QCOMPARE(QDir(folder).entryList({QStringLiteral("school.fdb*")}, QDir::Files),
             QStringList{QStringLiteral("school.fdb")});
}

void tst_CloudPeerService::setUpLeavesNothingBehind_data()
{
    QTest::addColumn<QStringList>("laterStatements");
    QTest::addColumn<bool>("upgraded");

    QTest::newRow("a restart") << QStringList() << false;
    QTest::newRow("a later build's schema")
        << QStringList{QStringLiteral("CREATE TABLE L_PROGRESS (USER_NUM INTEGER NOT NULL PRIMARY KEY, STEP INTEGER)")}
        << true;
}

// The set-up of a demo school that is there already, as at a restart of ./tools/run, ends
// what it began: no connection is removed while a handle of it is alive, and no transaction
// is left to be rolled back.
void tst_CloudPeerService::setUpLeavesNothingBehind()
{
    QFETCH(QStringList, laterStatements);
    QFETCH(bool, upgraded);

    const QString folder =
        QDir(mFolder.path()).filePath(QStringLiteral("demo-set-up-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    QString laterTemplate;
    QList<QPair<QString, QString>> accounts;
    makeSchoolAndLaterBuild(folder, laterStatements, laterTemplate, accounts);
    if (QTest::currentTestFailed())
        return;
    QProcess setUp;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("default.warning=true;kd.*.debug=true"));
    setUp.setProcessEnvironment(environment);
    QVERIFY(setUpOnTemplate(setUp, folder, upgraded ? laterTemplate : folder + QStringLiteral("-older.fdb")));
    const QString logged = QString::fromLocal8Bit(setUp.readAllStandardError());
    QCOMPARE(setUp.exitCode(), 0);
    QCOMPARE(QString::fromUtf8(setUp.readAllStandardOutput()).contains(QLatin1String("upgraded to the schema")),
             upgraded);
    QVERIFY2(!logged.contains(QLatin1String("is still in use")), qPrintable(logged));
    QVERIFY2(!logged.contains(QLatin1String("Rolling back uncommitted transaction")), qPrintable(logged));
}

void tst_CloudPeerService::schoolSetAsideByAStoppedUpgrade_data()
{
    QTest::addColumn<bool>("newFileInPlace");

    // Stopped between setting the school aside and putting the new file in its place.
    QTest::newRow("no file in its place") << false;
    // Stopped after the new file took its place, before the school set aside went.
    QTest::newRow("the new file in its place") << true;
}

// An upgrade of the demo school stopped half-way leaves the school set aside beside its
// place: the next set-up opens the school with its rows, never a new one, and leaves no
// earlier file behind that a later upgrade or start could take for the school.
void tst_CloudPeerService::schoolSetAsideByAStoppedUpgrade()
{
    QFETCH(bool, newFileInPlace);

    const QString folder =
        QDir(mFolder.path()).filePath(QStringLiteral("demo-set-aside-%1").arg(QTest::currentDataTag()).replace(u' ', u'-'));
    QString printed;
    QVERIFY(setUpDemoSchool(folder, &printed));
    const QString school = QDir(folder).filePath(QStringLiteral("school.fdb"));
    const QString setAside = school + QStringLiteral(".previous");
    QString error;
    QVERIFY2(runStatements(school, {QStringLiteral("UPDATE G_USER SET FIRST_NAME = 'Samantha' WHERE LOGIN_NAME = 'student1'")},
                           &error),
             qPrintable(error));
    if (newFileInPlace) {
        QVERIFY(QFile::copy(school, setAside));
        QVERIFY2(runStatements(setAside, {QStringLiteral("UPDATE G_USER SET FIRST_NAME = 'Stale' WHERE LOGIN_NAME = 'student1'")},
                               &error),
                 qPrintable(error));
    } else {
        QVERIFY(QFile::rename(school, setAside));
    }

    QVERIFY(setUpDemoSchool(folder, &printed));
    QVERIFY2(!printed.contains(QLatin1String("accounts' passwords are shown")), qPrintable(printed));
    QCOMPARE(QDir(folder).entryList({QStringLiteral("school.fdb*")}, QDir::Files),
             QStringList{QStringLiteral("school.fdb")});
    const QString previousLocal = mLocalCopy;
    mLocalCopy = school;
    QList<QSqlRecord> names;
    const bool read = localRows(QStringLiteral("SELECT FIRST_NAME FROM G_USER WHERE LOGIN_NAME = 'student1'"), {}, names);
    mLocalCopy = previousLocal;
    QVERIFY(read);
    QCOMPARE(names.size(), 1);
    QCOMPARE(names[0].value(0).toString(), QStringLiteral("Samantha"));
}

// When the new schema has no place for some of the school's values (here a column it
// dropped), the school follows it and its earlier file, which holds them, stays beside it.
void tst_CloudPeerService::valuesWithoutPlaceKeepTheEarlierSchool()
{
    const QString folder = QDir(mFolder.path()).filePath(QStringLiteral("demo-dropped-column"));
    QString newerTemplate;
    QList<QPair<QString, QString>> accounts;
    makeSchoolAndLaterBuild(folder, {QStringLiteral("ALTER TABLE L_RESULT DROP SCORE")}, newerTemplate, accounts);
    if (QTest::currentTestFailed())
        return;

    QProcess service;
    QVERIFY(setUpOnTemplate(service, folder, newerTemplate));
    QCOMPARE(service.exitCode(), 0);
    const QString printed = QString::fromUtf8(service.readAllStandardOutput());
    QVERIFY2(printed.contains(QLatin1String("L_RESULT.SCORE: no longer in the schema")), qPrintable(printed));
    QVERIFY2(printed.contains(QLatin1String("the earlier file is kept at")), qPrintable(printed));
    const QString warnings = QString::fromUtf8(service.readAllStandardError());
    QVERIFY2(warnings.contains(QLatin1String("L_RESULT.SCORE")), qPrintable(warnings));
    QCOMPARE(QDir(folder).entryList({QStringLiteral("school.fdb*")}, QDir::Files),
             (QStringList{QStringLiteral("school.fdb"), QStringLiteral("school.fdb.kept")}));
    const QString previousLocal = mLocalCopy;
    mLocalCopy = QDir(folder).filePath(QStringLiteral("school.fdb.kept"));
    QList<QSqlRecord> kept;
    QVERIFY(localRows(QStringLiteral("SELECT SCORE FROM L_RESULT ORDER BY ENTRY_NUM"), {}, kept));
    mLocalCopy = QDir(folder).filePath(QStringLiteral("school.fdb"));
    QList<QSqlRecord> upgraded;
    QVERIFY(localRows(QStringLiteral("SELECT V.SCHEMA_DIGEST, (SELECT COUNT(*) FROM L_RESULT) FROM G_VERSION V"), {},
                      upgraded));
    mLocalCopy = previousLocal;
    QCOMPARE(kept.size(), 2);
    QCOMPARE(kept[0].value(0).toInt(), 70);
    QCOMPARE(kept[1].value(0).toInt(), 95);
    QCOMPARE(upgraded.size(), 1);
    QCOMPARE(upgraded[0].value(0).toString(), QStringLiteral("later scripts"));
    QCOMPARE(upgraded[0].value(1).toInt(), 2);
}

void tst_CloudPeerService::badBodies_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("inside");
    QTest::addColumn<int>("errorType");

    const QString nested = QStringLiteral("<a>").repeated(100000) + QStringLiteral("</a>").repeated(100000);
    QTest::newRow("100,000 nested elements without a session") << "none" << nested << int(etSessionTimeout);
    QTest::newRow("100,000 nested elements with a forged session") << "forged" << nested << int(etSessionTimeout);
    QTest::newRow("100,000 nested elements with a session") << "student" << nested << int(etInvalidRequest);
    QTest::newRow("malformed XML with a session") << "student" << "<a><b></a>" << int(etInvalidRequest);
    QTest::newRow("an entity declared with a session")
        << "student" << "<!DOCTYPE sql [<!ENTITY e \"x\">]>&e;" << int(etInvalidRequest);
}

// A bad body is refused within the service's limits, a body without a session before it
// is read, while another client's request is answered meanwhile.
void tst_CloudPeerService::badBodies()
{
    QFETCH(QString, session);
    QFETCH(QString, inside);
    QFETCH(int, errorType);

    Session sender;
    if (session == QLatin1String("student"))
        sender = sessionOf(session);
    else if (session == QLatin1String("forged"))
        sender = Session{sessionOf(QStringLiteral("student")).userNum, QString(64, QLatin1Char('a'))};
    QDomDocument document = request(QStringLiteral("sql"), sender);
    document.documentElement().appendChild(document.createElement(QStringLiteral("inside")));
    QByteArray body = RequestBase::documentBytes(document);
    body.replace("<inside/>", inside.toUtf8());
    QVERIFY(body.contains(inside.toUtf8()));

    QNetworkReply *bad = send(*mPeer, body);
    QDomDocument select = request(QStringLiteral("sql"), sessionOf(QStringLiteral("teacher")));
    addStatement(select.documentElement(), QStringLiteral("SELECT COUNT(*) FROM T_NOTE"), {});
    QNetworkReply *good = send(*mPeer, RequestBase::documentBytes(select));
    QEventLoop loop;
    connect(bad, &QNetworkReply::finished, &loop, [&] {
        if (good->isFinished())
            loop.quit();
    });
    connect(good, &QNetworkReply::finished, &loop, [&] {
        if (bad->isFinished())
            loop.quit();
    });
    loop.exec();
    QCOMPARE(int(received(bad, QStringLiteral("sql")).result.errorType()), errorType);
    const Answer answer = received(good, QStringLiteral("sql"));
    QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));
}

void tst_CloudPeerService::httpLimits_data()
{
    QTest::addColumn<int>("headerFields");
    QTest::addColumn<qint64>("bodyBytes");
    QTest::addColumn<QByteArray>("status");

    // Only the head of the large body is sent: it is refused before it is read.
    const int headerFieldBytes = 64;
    QTest::newRow("body over the cap") << 0 << TCloudPeerServer::MaxBodyBytes + 1 << QByteArray("413");
    QTest::newRow("body at the cap") << 0 << TCloudPeerServer::MaxBodyBytes << QByteArray();
    QTest::newRow("header flood") << 4 * TCloudPeerServer::MaxHeaderBytes / headerFieldBytes << qint64(100)
                                  << QByteArray("431");
}

// A request beyond the HTTP limits is refused with its status as soon as its head is in,
// and another client's request is answered meanwhile.
void tst_CloudPeerService::httpLimits()
{
    QFETCH(int, headerFields);
    QFETCH(qint64, bodyBytes);
    QFETCH(QByteArray, status);

    QByteArray head = "POST /httpibase/ HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/octet-stream\r\n"
                      "Content-Length: "
        + QByteArray::number(bodyBytes) + "\r\n";
    for (int i = 0; i < headerFields; ++i)
        head += "X-Field-" + QByteArray::number(i).rightJustified(5, '0') + ": " + QByteArray(48, 'v') + "\r\n";
    head += "\r\n";
    if (bodyBytes <= 100)
        head += QByteArray(bodyBytes, '<');

    QSslSocket bad;
    bad.setSslConfiguration(mTls);
    QByteArray answered;
    QDomDocument select = request(QStringLiteral("sql"), sessionOf(QStringLiteral("teacher")));
    addStatement(select.documentElement(), QStringLiteral("SELECT COUNT(*) FROM T_NOTE"), {});
    QNetworkReply *good = nullptr;
    QEventLoop loop;
    const auto badDone = [&] { return answered.contains("\r\n") || bad.state() == QAbstractSocket::UnconnectedState; };
    connect(&bad, &QSslSocket::encrypted, &loop, [&] {
        bad.write(head);
        // The other client asks while this request is open.
        good = send(*mPeer, RequestBase::documentBytes(select));
        connect(good, &QNetworkReply::finished, &loop, [&] {
            if (badDone() || status.isEmpty())
                loop.quit();
        });
    });
    connect(&bad, &QSslSocket::readyRead, &loop, [&] {
        answered += bad.readAll();
        if (badDone() && good && good->isFinished())
            loop.quit();
    });
    connect(&bad, &QSslSocket::errorOccurred, &loop, [&] {
        if (good && good->isFinished())
            loop.quit();
    });
    bad.connectToHostEncrypted(mPeer->entryPoint().host(), mPeer->port());
    loop.exec();
    QVERIFY(good);
    const Answer answer = received(good, QStringLiteral("sql"));
    QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));
    if (status.isEmpty()) {
        // A body at the cap is waited for: nothing is answered before it is all in.
        QVERIFY2(answered.isEmpty(), answered.constData());
        QCOMPARE(bad.state(), QAbstractSocket::ConnectedState);
    } else {
        QVERIFY2(answered.startsWith(QByteArray(QByteArray("HTTP/1.1 ") + status + ' ')), answered.constData());
    }
}


// The refusals the school's data calls for, switched in the file beside the service's
// database while the service runs.
void tst_CloudPeerService::signInRefusals_data()
{
    QTest::addColumn<QByteArray>("switches");
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");

    QTest::newRow("none") << QByteArray("{}") << "teacher" << int(etNoError) << QString();
    QTest::newRow("school disabled") << QByteArray(R"({"school_disabled": true})") << "teacher"
                                     << int(etSchoolDisabled) << "School code DEMO is disabled.";
    QTest::newRow("school disabled, no text") << QByteArray(R"({"school_disabled": true, "empty_detail": true})")
                                              << "teacher" << int(etSchoolDisabled) << "EMPTY";
    QTest::newRow("program disabled") << QByteArray(R"({"program_disabled": true})") << "student"
                                      << int(etProgramDisabled) << "The program is disabled for school code DEMO.";
    QTest::newRow("program disabled, no text") << QByteArray(R"({"program_disabled": true, "empty_detail": true})")
                                               << "student" << int(etProgramDisabled) << "EMPTY";
    QTest::newRow("user without the program") << QByteArray(R"({"users_without_program": ["TEACHER"]})") << "teacher"
                                              << int(etUserNoProgram) << "You are not authorised for this program.";
    QTest::newRow("student logins off, a student")
        << QByteArray(R"({"student_logins_disabled": true})") << "student" << int(etProgramNoStudents)
        << "Student logins are disabled at this school.";
    QTest::newRow("student logins off, a teacher")
        << QByteArray(R"({"student_logins_disabled": true})") << "teacher" << int(etNoError) << QString();
    QTest::newRow("user disabled") << QByteArray(R"({"users_disabled": ["Student"]})") << "student"
                                   << int(etUserDisabled) << "Your account is disabled.";
    QTest::newRow("another user disabled") << QByteArray(R"({"users_disabled": ["student"]})") << "teacher"
                                           << int(etNoError) << QString();
    QTest::newRow("switches that do not read") << QByteArray("[1, 2") << "teacher" << int(etGeneralError)
                                               << mPeerCopy + ".switches.json: not a JSON object";
}

void tst_CloudPeerService::signInRefusals()
{
    QFETCH(QByteArray, switches);
    QFETCH(QString, login);
    QFETCH(int, errorType);
    QFETCH(QString, message);

    QFile file(mPeerCopy + QStringLiteral(".switches.json"));
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(switches);
    file.close();
    const auto removeSwitches = qScopeGuard([&file] { file.remove(); });

    const Answer answer = signInAnswer(*mPeer, login, passwordOf(login));
    QCOMPARE(int(answer.result.errorType()), errorType);
    QCOMPARE(answer.result.message(), message);
    if (errorType == etNoError)
        QVERIFY(!answer.document.documentElement().attribute(QStringLiteral("sessionId")).isEmpty());
}

// A launch link printed by the service signs its user in once; the token is kept only hashed.
void tst_CloudPeerService::launchTokens()
{
    auto print = [this](const QString &login) {
        QProcess process;
        process.start(TCloudPeerProcess::program(), {QStringLiteral("--database"), mPeerCopy,
                                                     QStringLiteral("--print-launch-url"), login,
                                                     QStringLiteral("--port"), QString::number(mPeer->port())});
        if (!process.waitForFinished(30000) || process.exitCode() != 0)
            qWarning().noquote() << process.readAllStandardError();
        return QUrl(QString::fromLatin1(process.readAllStandardOutput().trimmed()));
    };
    auto hash = [](const QString &token) {
        return QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256).toHex();
    };

    const QUrl url = print(QStringLiteral("Student"));
    QCOMPARE(url.scheme(), QStringLiteral("zentoria"));
    QCOMPARE(url.host(), QStringLiteral("127.0.0.1"));
    QCOMPARE(url.port(), int(mPeer->port()));
    QCOMPARE(url.path(), QStringLiteral("/httpibase/"));
    const QString token = QUrlQuery(url).queryItemValue(QStringLiteral("token"));
    QVERIFY(token.size() >= 32);

    QFile tokens(mPeerCopy + QStringLiteral(".launch-tokens"));
    QVERIFY(tokens.open(QIODevice::ReadOnly));
    const QByteArray kept = tokens.readAll();
    tokens.close();
    QVERIFY(!kept.contains(token.toLatin1()));
    QVERIFY(kept.contains(hash(token)));
    QVERIFY(!(tokens.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther)));

    QList<QSqlRecord> users;
    QVERIFY(localRows(QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = 'student'"), {}, users));
    QCOMPARE(users.size(), 1);
    const Answer first = signInAnswer(*mPeer, QString(), QString(), QString(), token);
    QVERIFY2(first.result.isOk(), qPrintable(first.result.message()));
    const QDomElement root = first.document.documentElement();
    QCOMPARE(RequestBase::intAttribute(root, QStringLiteral("userNum"), -2), users[0].value(0).toInt());
    QCOMPARE(root.attribute(QStringLiteral("school")), School);
    QCOMPARE(int(signInAnswer(*mPeer, QString(), QString(), QString(), token).result.errorType()), int(etLoginFailed));

    // An expired token and one of a user the school does not have.
    const QString expired = QStringLiteral("feedfacefeedfacefeedfacefeedface");
    QVERIFY(tokens.open(QIODevice::Append));
    tokens.write(hash(expired) + '\t' + QByteArray::number(QDateTime::currentSecsSinceEpoch() - 1) + "\tstudent\n");
    tokens.close();
    QCOMPARE(int(signInAnswer(*mPeer, QString(), QString(), QString(), expired).result.errorType()),
             int(etLoginFailed));
    const QString unknown = QUrlQuery(print(QStringLiteral("nobody"))).queryItemValue(QStringLiteral("token"));
    QVERIFY(!unknown.isEmpty());
    QCOMPARE(int(signInAnswer(*mPeer, QString(), QString(), QString(), unknown).result.errorType()),
             int(etLoginFailed));
}

void tst_CloudPeerService::launchTokensCarryTheLaunch_data()
{
    QTest::addColumn<QStringList>("kind");
    // The attributes the start response's launch data holds, as "name=value".
    QTest::addColumn<QStringList>("attributes");
    // Its attempts, as "test:user:course user:attempt".
    QTest::addColumn<QStringList>("attempts");

    QTest::newRow("plain sign-in") << QStringList() << QStringList() << QStringList();
    QTest::newRow("task") << QStringList{QStringLiteral("--launch-task"), QStringLiteral("week <1> & 2")}
                          << QStringList{QStringLiteral("resource_link_id=week <1> & 2"),
                                         QStringLiteral("custom_resource_global=0"),
                                         QStringLiteral("custom_resource_task=1"),
                                         QStringLiteral("custom_lms_has_tasks=1")}
                          << QStringList();
    QTest::newRow("grading") << QStringList{QStringLiteral("--launch-grading"), QStringLiteral("4:21:3:1, 4:22:5:2")}
                             << QStringList{QStringLiteral("custom_resource_grading=1"),
                                            QStringLiteral("custom_grading_view_only=0")}
                             << QStringList{QStringLiteral("4:21:3:1"), QStringLiteral("4:22:5:2")};
    QTest::newRow("grades only") << QStringList{QStringLiteral("--launch-grades"), QStringLiteral("4:21:3:1")}
                                 << QStringList{QStringLiteral("custom_resource_grading=1"),
                                                QStringLiteral("custom_grading_view_only=1")}
                                 << QStringList{QStringLiteral("4:21:3:1")};
    QTest::newRow("view") << QStringList{QStringLiteral("--launch-view"), QStringLiteral("9:21:3:2")}
                          << QStringList{QStringLiteral("custom_resource_task_view=1"),
                                         QStringLiteral("custom_resource_global=0")}
                          << QStringList{QStringLiteral("9:21:3:2")};
}

// A launch link for a learning platform's task, grading or view signs its user in once, and
// the start response hands the program that launch.
void tst_CloudPeerService::launchTokensCarryTheLaunch()
{
    QFETCH(QStringList, kind);
    QFETCH(QStringList, attributes);
    QFETCH(QStringList, attempts);

    QProcess process;
    process.start(TCloudPeerProcess::program(),
                  QStringList{QStringLiteral("--database"), mPeerCopy, QStringLiteral("--print-launch-url"),
                              QStringLiteral("student"), QStringLiteral("--port"), QString::number(mPeer->port())}
                      + kind);
    QVERIFY(process.waitForFinished(30000));
    QVERIFY2(process.exitCode() == 0, process.readAllStandardError().constData());
    const QString token = QUrlQuery(QUrl(QString::fromLatin1(process.readAllStandardOutput().trimmed())))
                              .queryItemValue(QStringLiteral("token"));
    QVERIFY(!token.isEmpty());

    const Answer answer = signInAnswer(*mPeer, QString(), QString(), QString(), token);
    QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));
    const QDomElement lti = answer.document.documentElement().firstChildElement(QStringLiteral("lti_data"));
    QCOMPARE(lti.isNull(), attributes.isEmpty());
    if (lti.isNull())
        return;
    QDomDocument launch;
    QVERIFY(launch.setContent(lti.text()));
    const QDomElement root = launch.documentElement();
    QCOMPARE(root.tagName(), QStringLiteral("lti"));
    for (const QString &attribute : std::as_const(attributes)) {
        const qsizetype equals = attribute.indexOf(QLatin1Char('='));
        QCOMPARE(root.attribute(attribute.left(equals), QStringLiteral("<absent>")), attribute.mid(equals + 1));
    }
    QStringList found;
    for (QDomElement exam = root.firstChildElement(QStringLiteral("grade_exam")); !exam.isNull();
         exam = exam.nextSiblingElement(QStringLiteral("grade_exam")))
        found.append(QStringList{exam.attribute(QStringLiteral("test_num")), exam.attribute(QStringLiteral("user_num")),
                                 exam.attribute(QStringLiteral("course_user_num")),
                                 exam.attribute(QStringLiteral("course_attempt_num"))}
                         .join(QLatin1Char(':')));
    QCOMPARE(found, attempts);
    // The launch is the token's: the next sign-in with it is refused.
    QCOMPARE(int(signInAnswer(*mPeer, QString(), QString(), QString(), token).result.errorType()), int(etLoginFailed));
}

void tst_CloudPeerService::supportFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("contains");

    QTest::newRow("versions file") << "versions.xml" << 200 << QByteArray("/support/content_database.zip");
    QTest::newRow("agreement") << "licence_en_US.html" << 200 << QByteArray("<html");
    QTest::newRow("German agreement") << "licence_de_DE.html" << 200 << QByteArray("Nutzungsbedingungen");
    QTest::newRow("privacy policy") << "privacy_en_US.html" << 200 << QByteArray("<html");
    QTest::newRow("browser content") << "browser_content_v6.json" << 200 << QByteArray("{");
    QTest::newRow("import sample of the cloud") << "downloads/misc/v4/import_students_sample_cloud.csv" << 200
                                                << QByteArray("LOGIN_NAME,PASSWORD,CLASS,");
    QTest::newRow("import sample of the other sessions") << "downloads/misc/v4/import_students_sample_full.csv" << 200
                                                         << QByteArray("LOGIN_NAME,PASSWORD,CLASS,");
    QTest::newRow("a hidden folder") << "downloads/.misc/v4/import_students_sample_cloud.csv" << 404 << QByteArray();
    QTest::newRow("a folder, not a file") << "downloads/misc" << 404 << QByteArray();
    QTest::newRow("missing page") << "licence_xx.html" << 404 << QByteArray();
    QTest::newRow("a path out of the folder") << "%2e%2e%2fsupport%2fversions.xml" << 404 << QByteArray();
    QTest::newRow("a hidden file") << ".versions.xml" << 404 << QByteArray();
}

// The support folder as the maker's download site holds it; the versions file names the
// complete content database at the service's own address, which gives the packaged one.
void tst_CloudPeerService::supportFolder()
{
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QByteArray, contains);

    auto get = [this](const QUrl &url, int &code) {
        QNetworkRequest request(url);
        request.setSslConfiguration(mTls);
        QNetworkReply *reply = mNetwork.get(request);
        QEventLoop loop;
        connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        const QByteArray body = reply->readAll();
        reply->deleteLater();
        return body;
    };
    const QString base = QStringLiteral("https://127.0.0.1:%1/support/").arg(mPeer->port());
    int code = 0;
    const QByteArray body = get(QUrl(base + name, QUrl::TolerantMode), code);
    QCOMPARE(code, status);
    QVERIFY(body.contains(contains));
    if (name != QLatin1String("versions.xml"))
        return;

    QVERIFY(!body.contains("{port}") && !body.contains("{content}"));
    QDomDocument versions;
    QVERIFY(versions.setContent(body));
    QList<QSqlRecord> version;
    QVERIFY(localRows(QStringLiteral("SELECT CONTENT_VERSION_NUM FROM G_VERSION"), {}, version));
    const int served = version.value(0).value(0).toInt();
    QVERIFY(served > 0);
    // The program's database version allows the service's content version alone.
    int first = 0;
    int last = 0;
    QVERIFY(versionsContentRange(versions, 760, first, last));
    QCOMPARE(first, served);
    QCOMPARE(last, 0);
    const QDomElement content = versions.documentElement().firstChildElement(QStringLiteral("content"));
    QCOMPARE(content.attribute(QStringLiteral("content_version")).toInt(), served);
    const QString database = content.firstChildElement(QStringLiteral("url_win_db")).text();
    QVERIFY(database.startsWith(base));
    const QByteArray archive = get(QUrl(database), code);
    QCOMPARE(code, 200);
    QVERIFY(archive.startsWith("PK"));
}

// A user's own acceptance of the agreement sets its stamp together with clearing the
// record's request; the stamp alone is the service's. The rows run in order on the same
// users.
void tst_CloudPeerService::agreementAcceptance_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<int>("showLicense");
    QTest::addColumn<bool>("stamped");

    QTest::newRow("a stamp alone") << "licence_stamper"
                                   << "UPDATE G_USER SET LICENSE_TIMESTAMP = CURRENT_TIMESTAMP "
                                      "WHERE LOGIN_NAME = 'licence_stamper'"
                                   << int(etUnauthorized) << 1 << false;
    QTest::newRow("another user's acceptance") << "student"
                                               << "UPDATE G_USER SET SHOW_LICENSE = 0, LICENSE_TIMESTAMP = "
                                                  "CURRENT_TIMESTAMP WHERE LOGIN_NAME = 'licence_stamper'"
                                               << int(etUnauthorized) << 1 << false;
    QTest::newRow("accepted") << "licence_reader"
                              << "UPDATE G_USER SET SHOW_LICENSE = 0, LICENSE_TIMESTAMP = CURRENT_TIMESTAMP "
                                 "WHERE LOGIN_NAME = 'licence_reader'"
                              << int(etNoError) << 0 << true;
    QTest::newRow("the stamp moved afterwards") << "licence_reader"
                                                << "UPDATE G_USER SET LICENSE_TIMESTAMP = NULL "
                                                   "WHERE LOGIN_NAME = 'licence_reader'"
                                                << int(etUnauthorized) << 0 << true;
}

void tst_CloudPeerService::agreementAcceptance()
{
    QFETCH(QString, login);
    QFETCH(QString, statement);
    QFETCH(int, errorType);
    QFETCH(int, showLicense);
    QFETCH(bool, stamped);

    const Session session = sessionOf(login);
    QVERIFY(session.userNum > 0);
    QDomDocument document = request(QStringLiteral("sql"), session);
    addStatement(document.documentElement(), statement, {});
    QCOMPARE(int(post(*mPeer, document).result.errorType()), errorType);

    const QString target = statement.section(QLatin1Char('\''), 1, 1);
    QList<QSqlRecord> rows;
    QVERIFY(serviceRows(*mPeer, sessionOf(QStringLiteral("admin")),
                        QStringLiteral("SELECT SHOW_LICENSE, LICENSE_TIMESTAMP FROM G_USER WHERE LOGIN_NAME = '%1'")
                            .arg(target),
                        {}, rows));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].value(0).toInt(), showLicense);
    QCOMPARE(!rows[0].value(1).isNull(), stamped);
}

// Clients take only responses in the protocol version they speak: the program users run
// names it as the test build does.
void tst_CloudPeerService::productBuildNamesTheProtocolVersion()
{
    const QString copy = QDir(mFolder.path()).filePath(QStringLiteral("product.fdb"));
    QVERIFY(QFile::copy(mLocalCopy, copy));
    qputenv("KD_CLOUD_PEER_PROGRAM", QFile::encodeName(kdTestPath(KD_CLOUD_PEER_PRODUCT_PROGRAM)));
    const std::unique_ptr<TCloudPeerProcess> product = startPeer(copy);
    qunsetenv("KD_CLOUD_PEER_PROGRAM");
    QVERIFY(product);
    const Answer answer = signInAnswer(*product, QStringLiteral("teacher"), passwordOf(QStringLiteral("teacher")));
    QVERIFY2(answer.result.isOk(), qPrintable(answer.result.message()));
    QCOMPARE(answer.document.documentElement().attribute(QStringLiteral("version")), RequestBase::protocolVersion());
}

std::unique_ptr<TCloudPeerProcess> tst_CloudPeerService::startDemoSchool(const QString &name)
{
    const QDir root(mFolder.path());
    if (mDemoTemplate.isEmpty()) {
        const QString folder = root.filePath(QStringLiteral("demo-template"));
        QProcess setUp;
        setUp.start(TCloudPeerProcess::program(),
                    {QStringLiteral("--demo-school"), folder, QStringLiteral("--setup-only")});
        if (!setUp.waitForFinished(120000) || setUp.exitCode() != 0) {
            qWarning().noquote() << "demo school not made:" << setUp.readAllStandardError();
            return nullptr;
        }
        mDemoAccounts = printedAccounts(QString::fromUtf8(setUp.readAllStandardOutput()));
        mTls.addCaCertificates(QDir(folder).filePath(QStringLiteral("demo-ca.pem")));
        mDemoTemplate = folder;
    }
    const QString folder = root.filePath(name);
    if (!QDir().mkpath(folder))
        return nullptr;
    for (const QFileInfo &file : QDir(mDemoTemplate).entryInfoList(QDir::Files)) {
        if (!QFile::copy(file.filePath(), QDir(folder).filePath(file.fileName()))) {
            qWarning().noquote() << "not copied:" << file.filePath();
            return nullptr;
        }
    }
    auto peer = std::make_unique<TCloudPeerProcess>();
    QString error;
    if (!peer->start({QStringLiteral("--demo-school"), folder}, &error)) {
        qWarning().noquote() << error;
        return nullptr;
    }
    return peer;
}

QString tst_CloudPeerService::demoPassword(const QString &loginName) const
{
    for (const auto &[login, password] : mDemoAccounts) {
        if (login == loginName)
            return password;
    }
    return QString();
}

Answer tst_CloudPeerService::execute(const TCloudPeerProcess &peer, const Session &session, const QString &statement,
                                     const QList<RequestBase::Bind> &binds)
{
    QDomDocument document = request(QStringLiteral("sql"), session);
    addStatement(document.documentElement(), statement, binds);
    return post(peer, document);
}

Answer tst_CloudPeerService::storePassword(const TCloudPeerProcess &peer, const Session &session, int userNum,
                                           const QString &current, const QString &newPassword)
{
    QDomDocument document = request(QStringLiteral("changepassword"), session);
    QDomElement root = document.documentElement();
    root.setAttribute(QStringLiteral("userNum"), userNum);
    root.setAttribute(QStringLiteral("password"), current);
    root.setAttribute(QStringLiteral("newpassword"), newPassword);
    return post(peer, document);
}

int tst_CloudPeerService::serviceCount(const TCloudPeerProcess &peer, const Session &session,
                                       const QString &statement, const QList<RequestBase::Bind> &binds)
{
    QList<QSqlRecord> rows;
    if (!serviceRows(peer, session, statement, binds, rows) || rows.size() != 1)
        return -1;
    return rows[0].value(0).toInt();
}

void tst_CloudPeerService::sessionsFollowTheAccount_data()
{
    QTest::addColumn<QString>("holder");  // whose session was begun before the change
    QTest::addColumn<QString>("changer"); // who changes the account; empty: the holder in another session
    QTest::addColumn<QString>("change");  // the changer's statement; empty: a new password for the holder
    QTest::addColumn<QString>("attempt"); // the old session's statement; empty: it sets student2's password

    const QString practice = QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) "
                                            "VALUES (:USER_NUM, 1, CURRENT_DATE)");
    const QString newClass = QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (1000077, 'Taken')");
    const QString demote = QStringLiteral("UPDATE G_USER SET USER_ACCESS = 0 WHERE LOGIN_NAME = 'teacher'");
    QTest::newRow("password reset by a teacher") << "student1" << "teacher" << "" << practice;
    QTest::newRow("login disabled by the administrator")
        << "student1" << "admin" << "UPDATE G_USER SET DISABLE_LOGIN = 1 WHERE LOGIN_NAME = 'student1'" << practice;
    QTest::newRow("teacher demoted to student, creating a class") << "teacher" << "admin" << demote << newClass;
    QTest::newRow("teacher demoted to student, setting a password") << "teacher" << "admin" << demote << "";
    QTest::newRow("user deleted")
        << "student1" << "admin" << "DELETE FROM G_USER WHERE LOGIN_NAME = 'student1'" << practice;
    QTest::newRow("own password changed in another session") << "student1" << "" << "" << practice;
}

// Against a demo school of its own: once the holder's account changed, the session the
// holder began before is ended (its write refused, nothing stored, and it stays ended),
// while the session that made the change goes on working.
void tst_CloudPeerService::sessionsFollowTheAccount()
{
    QFETCH(QString, holder);
    QFETCH(QString, changer);
    QFETCH(QString, change);
    QFETCH(QString, attempt);

    const std::unique_ptr<TCloudPeerProcess> peer =
        startDemoSchool(QStringLiteral("follows-%1").arg(QTest::currentDataTag()).replace(QLatin1Char(' '), '-'));
    QVERIFY(peer);
    const QString adminLogin = QStringLiteral("admin");
    const Session admin = signIn(*peer, adminLogin, demoPassword(adminLogin));
    const Session old = signIn(*peer, holder, demoPassword(holder));
    const Session changing =
        changer.isEmpty() ? signIn(*peer, holder, demoPassword(holder)) : signIn(*peer, changer, demoPassword(changer));
    const QString pupil = QStringLiteral("student2");
    const Session pupilSession = signIn(*peer, pupil, demoPassword(pupil));
    QVERIFY(admin.userNum > 0 && old.userNum > 0 && changing.userNum > 0 && pupilSession.userNum > 0);
    const QString select = QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE");
    QCOMPARE(serviceCount(*peer, old, select), 1);

    const QString newPassword = QStringLiteral("Changed pass 7");
    const Answer changed = change.isEmpty()
        ? storePassword(*peer, changing, old.userNum, changer.isEmpty() ? demoPassword(holder) : QString(), newPassword)
        : execute(*peer, changing, change);
    QVERIFY2(changed.result.isOk(), qPrintable(changed.result.message()));

    const QString stats = QStringLiteral("SELECT COUNT(*) FROM G_STATS WHERE USER_NUM = :USER_NUM");
    const QString classes = QStringLiteral("SELECT COUNT(*) FROM G_CLASS WHERE CLASS_NUM = 1000077");
    const QList<RequestBase::Bind> holderNum{{QStringLiteral(":USER_NUM"), old.userNum}};
    const Answer attempted = attempt.isEmpty()
        ? storePassword(*peer, old, pupilSession.userNum, QString(), QStringLiteral("Taken over 1"))
        : execute(*peer, old, attempt, holderNum);
    QCOMPARE(int(attempted.result.errorType()), int(etSessionTimeout));
    QCOMPARE(attempted.result.message(), QStringLiteral("Your session has ended. Please sign in again."));
    QCOMPARE(int(execute(*peer, old, select).result.errorType()), int(etSessionTimeout));

    // Read back: nothing of the attempt was stored.
    QCOMPARE(serviceCount(*peer, admin, stats, holderNum), 0);
    QCOMPARE(serviceCount(*peer, admin, classes), 0);
    QVERIFY(signIn(*peer, pupil, demoPassword(pupil)).userNum == pupilSession.userNum);
    QCOMPARE(int(signInAnswer(*peer, pupil, QStringLiteral("Taken over 1")).result.errorType()), int(etLoginFailed));

    // The session that made the change writes on.
    const Answer kept = execute(*peer, changing,
                                QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) "
                                               "VALUES (:USER_NUM, 2, CURRENT_DATE)"),
                                {{QStringLiteral(":USER_NUM"), changing.userNum}});
    QVERIFY2(kept.result.isOk(), qPrintable(kept.result.message()));
    QCOMPARE(serviceCount(*peer, admin, stats, {{QStringLiteral(":USER_NUM"), changing.userNum}}), 1);
    QVERIFY(peer->stop());
}

// Asked to change the password after signing in (here by the user's own write), a session
// still needs the current password; a sign-in while asked may change it without.
void tst_CloudPeerService::markSetAfterSignInIsNoLeave()
{
    const QString login = QStringLiteral("marks_self");
    const Session session = signIn(*mPeer, login, passwordOf(login));
    QVERIFY(session.userNum > 0);
    const Answer marked = execute(*mPeer, session, QStringLiteral("UPDATE G_USER SET MUST_CHANGE_PASSWORD = 1 WHERE "
                                                                  "USER_NUM = :USER_NUM"),
                                  {{QStringLiteral(":USER_NUM"), session.userNum}});
    QVERIFY2(marked.result.isOk(), qPrintable(marked.result.message()));
    const QString taken = QStringLiteral("marks self taken");
    QCOMPARE(int(storePassword(*mPeer, session, session.userNum, QString(), taken).result.errorType()),
             int(etLoginFailed));
    QCOMPARE(int(signInAnswer(*mPeer, login, taken).result.errorType()), int(etLoginFailed));

    const Session asked = signIn(*mPeer, login, passwordOf(login));
    QVERIFY(asked.userNum == session.userNum);
    const QString chosen = QStringLiteral("marks self 2");
    const Answer forced = storePassword(*mPeer, asked, asked.userNum, QString(), chosen);
    QVERIFY2(forced.result.isOk(), qPrintable(forced.result.message()));
    QVERIFY(signIn(*mPeer, login, chosen).userNum == session.userNum);
    // Done with it, the same session is asked for the current password again.
    QCOMPARE(int(storePassword(*mPeer, asked, asked.userNum, QString(), taken).result.errorType()),
             int(etLoginFailed));
    QVERIFY(signIn(*mPeer, login, chosen).userNum == session.userNum);
}

// The service's own tables and procedure as an older service left them: sessions without
// the mark of a forced change, and a procedure that stored passwords only. The next start
// brings them up to date, and a new password ends the user's other sessions there too.
void tst_CloudPeerService::olderServiceDatabaseLearnsToEndSessions()
{
    const QString database = QDir(mFolder.path()).filePath(QStringLiteral("older-service.fdb"));
    const TCloudPeerProcess::Account account{QStringLiteral("older"), QStringLiteral("older pass 1"), 0};
    QString error;
    QVERIFY2(TCloudPeerProcess::prepareDatabase(database, {account}, &error), qPrintable(error));
    QVERIFY2(runStatements(database,
                           {QStringLiteral("ALTER TABLE SERVICE_SESSION DROP MUST_CHANGE_PASSWORD"),
                            QStringLiteral("ALTER PROCEDURE SERVICE_STORE_PASSWORD (USER_NUM INTEGER, PASS_WORD "
                                           "VARCHAR(255), KEY_TEXT CHAR(64), OWN_PASSWORD SMALLINT) RETURNS (STORED "
                                           "SMALLINT) AS\nBEGIN\n  STORED = -1;\n  IF (NOT EXISTS (SELECT 1 FROM "
                                           "SERVICE_KEY K WHERE K.KEY_TEXT = :KEY_TEXT)) THEN EXIT;\n  STORED = 0;\n"
                                           "  IF (NOT EXISTS (SELECT 1 FROM G_USER U WHERE U.USER_NUM = :USER_NUM)) "
                                           "THEN EXIT;\n  UPDATE OR INSERT INTO SERVICE_PASSWORD (USER_NUM, PASS_WORD) "
                                           "VALUES (:USER_NUM, :PASS_WORD) MATCHING (USER_NUM);\n  UPDATE G_USER SET "
                                           "PASS_WORD = '*' WHERE USER_NUM = :USER_NUM;\n  STORED = 1;\nEND")},
                           &error),
             qPrintable(error));
    std::unique_ptr<TCloudPeerProcess> peer = startPeer(database);
    QVERIFY(peer);
    const Session other = signIn(*peer, account.loginName, account.password);
    const Session changing = signIn(*peer, account.loginName, account.password);
    QVERIFY(other.userNum > 0 && changing.userNum == other.userNum);
    const Answer changed = storePassword(*peer, changing, changing.userNum, account.password, QStringLiteral("older 2"));
    QVERIFY2(changed.result.isOk(), qPrintable(changed.result.message()));
    const QString select = QStringLiteral("SELECT COUNT(*) FROM RDB$DATABASE");
    QCOMPARE(int(execute(*peer, other, select).result.errorType()), int(etSessionTimeout));
    QCOMPARE(serviceCount(*peer, changing, select), 1);
    QVERIFY(signIn(*peer, account.loginName, QStringLiteral("older 2")).userNum == other.userNum);
}

QTEST_MAIN(tst_CloudPeerService)
#include "tst_cloud_peer_service.moc"
