// Students imported through the local cloud service: a teacher's import of a file whose
// third student fails keeps the two above it, who sign in with their passwords, kept as
// the hashes the argon2 tool makes of them; an assistant's import is refused with nothing
// written; students reach the service several to a commit; no password shows in a result or a log line, the driver's included; and the
// sample files the service's support folder offers for download import cleanly.

#include "application/user_import/user_import.h"

#include "application/settings/program_settings.h"
#include "argon2_tool.h"
#include "cloud_peer_fixture.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "python_file.h"
#include "test_database.h"

#include <QtCore/QEventLoop>
#include <QtCore/QFile>
#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QString School = QStringLiteral("DEMO");
const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
    {QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2},
};
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (5, 'Choir', 47)"),
};

QStringList sLogLines;

void recordMessages(QtMsgType, const QMessageLogContext &, const QString &message)
{
    sLogLines << message;
}

} // namespace

class tst_UserImportCloud : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void teacherImportStopsAtThirdStudent();
    void assistantImportIsRefused();
    void studentsGoToTheServiceTogether();
    void downloadedSampleImportsCleanly_data();
    void downloadedSampleImportsCleanly();

private:
    QSqlDatabase signIn(const QString &login, const QString &password);
    void closeConnections();
    // Runs the import of the file as the user, with every log line recorded.
    bool importAs(const QString &login, const QString &path, TUserImport &import, TTaskResult &result);
    // Imports the sample file at path as the teacher: its header is named, it has no problem
    // and every student of students (as downloadedSampleImportsCleanly_data gives them) is
    // stored.
    void checkSampleImport(const QString &path, const QStringList &named, const QStringList &students);

    QTemporaryDir mFolder;
    QString mSchool;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    int mConnections = 0;
};

QSqlDatabase tst_UserImportCloud::signIn(const QString &login, const QString &password)
{
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("user-import-%1").arg(++mConnections), School,
                                                          login, password, 2, true, mStandIn->entryPoint().toString(),
                                                          true);
    database.open();
    return database;
}

void tst_UserImportCloud::closeConnections()
{
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
}

bool tst_UserImportCloud::importAs(const QString &login, const QString &path, TUserImport &import, TTaskResult &result)
{
    QString password;
    for (const TCloudPeerProcess::Account &account : Accounts) {
        if (account.loginName == login)
            password = account.password;
    }
    const QSqlDatabase database = signIn(login, password);
    if (!database.isOpen()) {
        qWarning().noquote() << login << database.lastError().text();
        return false;
    }
    import.classes = TIntTextList{{1, QStringLiteral("Default Class")}, {5, QStringLiteral("Choir")}};
    sLogLines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(recordMessages);
    const bool imported = import.readFile(result, path) && import.importLines(result, database);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QStringLiteral("*.debug=false"));
    return imported;
}

void tst_UserImportCloud::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    mSchool = mFolder.filePath(QStringLiteral("school.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(mSchool, Accounts, Fixture, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(mSchool, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mDatabaseCloud = true;
    settings->mPwsLength = 6;
    settings->mPwsNumbers = true;
    settings->mPwsUpperLower = true;
}

void tst_UserImportCloud::cleanupTestCase()
{
    closeConnections();
    mStandIn.reset();
}

void tst_UserImportCloud::teacherImportStopsAtThirdStudent()
{
    // A fresh salt each time: imported again, under other names, while the tool cannot be
    // given a salt.
    for (int attempt = 1;; ++attempt) {
        const QString suffix = QString::number(attempt);
        const QList<QPair<QString, QString>> committed{{"ANN" + suffix, "Larkspur-19"}, {"BOB" + suffix, "Sunflower-73"}};
        const QString path = writePythonFixture(mFolder, QStringLiteral("third_fails.csv"),
                                          QStringLiteral("b'LOGIN_NAME,PASSWORD,CLASS\\nann%1,Larkspur-19,choir\\n"
                                                         "bob%1,Sunflower-73,\\ncy%1,daffodil-42,choir\\ndi%1,Tulip-88,\\n'")
                                              .arg(suffix));
        QVERIFY(!path.isEmpty());
        TTaskResult result;
        TUserImport import;
        QVERIFY(!importAs(QStringLiteral("teacher"), path, import, result));
        QCOMPARE(result.fullMessage(), QStringLiteral("The students of lines 2-3 were imported; line 4 and the lines "
                                                      "after it were not.\n\n"
                                                      "Line 4:  the password for CY%1 is not strong enough:\n"
                                                      "must contain both uppercase and lowercase characters")
                                           .arg(suffix));
        QCOMPARE(import.inserted, 2);
        QVERIFY(!sLogLines.isEmpty());
        for (const QString &password : {"Larkspur-19", "Sunflower-73", "daffodil-42", "Tulip-88"}) {
            QVERIFY(!result.fullMessage().contains(password));
            for (const QString &line : std::as_const(sLogLines))
                QVERIFY2(!line.contains(password), qPrintable(line));
        }

        QList<int> userNums;
        for (const auto &[login, password] : committed) {
            const QSqlDatabase student = signIn(login, password);
            QVERIFY2(student.isOpen(), qPrintable(student.lastError().text()));
            TTaskResult read;
            TUser user;
            user.loginName = login;
            QVERIFY2(user.readUser(read, student, TUser::LoadOptions(TUser::loUser | TUser::loClasses)),
                     qPrintable(read.fullMessage()));
            QCOMPARE(user.access, TUserAccessLevel::Student);
            QCOMPARE(user.classes, QSet<int>({login.startsWith("ANN") ? 5 : 1}));
            userNums << user.userNum;
            QVERIFY(!signIn(login, password + QLatin1Char('x')).isOpen());
        }
        QVERIFY(!signIn("CY" + suffix, QStringLiteral("daffodil-42")).isOpen());
        closeConnections();

        QVERIFY(mStandIn->stop());
        QStringList hashes;
        for (const int userNum : userNums)
            hashes << TCloudPeerFixture::storedPasswordHash(mSchool, userNum);
        bool toolTakesAll = true;
        for (const QString &hash : hashes) {
            QVERIFY2(hash.startsWith(QLatin1String("$argon2")), qPrintable(hash));
            toolTakesAll = toolTakesAll && TArgon2Tool::takesSalt(TArgon2Tool::saltOf(hash));
        }
        QString error;
        mStandIn = TCloudPeerFixture::serve(mSchool, mAuthority, &error);
        QVERIFY2(mStandIn, qPrintable(error));
        if (toolTakesAll || attempt == 8) {
            QVERIFY2(toolTakesAll, "eight imports in a row with a salt the tool cannot take");
            for (int index = 0; index < committed.size(); ++index)
                QCOMPARE(TArgon2Tool::hashLike(hashes.at(index), committed.at(index).second), hashes.at(index));
            return;
        }
    }
}

// The service admits new students from teachers up: an assistant's import writes nothing.
void tst_UserImportCloud::assistantImportIsRefused()
{
    const QString path = writePythonFixture(mFolder, QStringLiteral("assistant.csv"),
                                      QStringLiteral("b'LOGIN_NAME,PASSWORD\\nnewcomer,Larkspur-19\\n'"));
    QVERIFY(!path.isEmpty());
    TTaskResult result;
    TUserImport import;
    QVERIFY(!importAs(QStringLiteral("assistant"), path, import, result));
    QVERIFY2(result.fullMessage().contains(QStringLiteral("You may not change G_USER.")), qPrintable(result.fullMessage()));
    QVERIFY(!result.fullMessage().contains(QStringLiteral("Larkspur-19")));
    for (const QString &line : std::as_const(sLogLines))
        QVERIFY2(!line.contains(QStringLiteral("Larkspur-19")), qPrintable(line));
    QCOMPARE(import.inserted, 0);

    const QSqlDatabase teacher = signIn(QStringLiteral("teacher"), Accounts.at(0).password);
    QVERIFY2(teacher.isOpen(), qPrintable(teacher.lastError().text()));
    TTaskResult lookup;
    QVERIFY(!TUser::loginNameInUse(lookup, teacher, QStringLiteral("NEWCOMER"), 0));
    QVERIFY2(lookup.isOk(), qPrintable(lookup.fullMessage()));
    QVERIFY(!signIn(QStringLiteral("NEWCOMER"), QStringLiteral("Larkspur-19")).isOpen());
    closeConnections();
}

// Forty students reach the service a group to a commit, so that it can hash their
// passwords side by side: they are written in a few transactions, each student signs in
// with the password of their own line, and no lookup is sent while a group waits for its
// commit, where it would not see the group's students.
void tst_UserImportCloud::studentsGoToTheServiceTogether()
{
    QByteArray text = "LOGIN_NAME,PASSWORD,CLASS\n";
    QList<QPair<QString, QString>> students;
    for (int student = 1; student <= 40; ++student) {
        students.append({QStringLiteral("GROUPED%1").arg(student), QStringLiteral("Pass%1word").arg(student)});
        text += QStringLiteral("grouped%1,%2,%3\n")
                    .arg(student)
                    .arg(students.constLast().second, student % 2 ? QStringLiteral("Choir") : QString())
                    .toUtf8();
    }
    const QString path = mFolder.filePath(QStringLiteral("forty.csv"));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(text), text.size());
    }
    TTaskResult result;
    TUserImport import;
    QVERIFY2(importAs(QStringLiteral("teacher"), path, import, result), qPrintable(result.fullMessage()));
    QCOMPARE(import.inserted, 40);
    for (const QString &line : std::as_const(sLogLines))
        QVERIFY2(!line.contains(QLatin1String("wait for the commit")), qPrintable(line));

    for (const auto &[login, password] : std::as_const(students)) {
        const QSqlDatabase student = signIn(login, password);
        QVERIFY2(student.isOpen(), qPrintable(login + QLatin1Char(' ') + student.lastError().text()));
    }
    closeConnections();

    // The transaction that wrote each student's row, as the service's database keeps it.
    QVERIFY(mStandIn->stop());
    const QString name = QStringLiteral("user-import-transactions");
    int transactions = 0;
    {
        QSqlDatabase database =
            TDatabase::addFirebirdConnection(name, QString(), mSchool, QStringLiteral("SYSDBA"), QString(), -1);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        QSqlQuery query(database);
        QVERIFY2(query.exec(QStringLiteral("SELECT COUNT(DISTINCT RDB$RECORD_VERSION) FROM G_USER "
                                           "WHERE LOGIN_NAME STARTING WITH 'GROUPED'"))
                     && query.next(),
                 qPrintable(query.lastError().text()));
        transactions = query.value(0).toInt();
        query.finish();
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
    QString error;
    mStandIn = TCloudPeerFixture::serve(mSchool, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
    // Sixteen students to a commit, the last one taking the rest.
    QCOMPARE(transactions, 3);
}

void tst_UserImportCloud::downloadedSampleImportsCleanly_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cloud");
    // Per student: login name, first and last name, e-mail, voice type, applications and
    // external id, as stored.
    QTest::addColumn<QStringList>("students");

    QTest::newRow("cloud sample") << "import_students_sample_cloud.csv" << true
                                  << QStringList{"ASMITH|Anna|Smith|anna.smith@example.com|3|1,2|S1001",
                                                 "BJONES|Ben|Jones||1|2|S1002"};
    QTest::newRow("sample of the other sessions") << "import_students_sample_full.csv" << false
                                                  << QStringList{"CBROWN|Carla|Brown||2|1,2|S2001",
                                                                 "DWHITE|David|White||0|1,2|S2002"};
}

// The sample file the users page links to, downloaded from the support folder the service
// serves as the maker's site: its header is the list of columns the page names for the
// session, and the teacher's import of it writes every student with no warning.
void tst_UserImportCloud::downloadedSampleImportsCleanly()
{
    QFETCH(QString, name);
    QFETCH(bool, cloud);
    QFETCH(QStringList, students);

    QNetworkAccessManager network;
    QNetworkReply *reply = network.get(QNetworkRequest(
        QUrl(QStringLiteral("https://127.0.0.1:%1/support/downloads/misc/v4/%2").arg(mStandIn->port()).arg(name))));
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    QVERIFY2(reply->header(QNetworkRequest::ContentTypeHeader).toString().startsWith(QLatin1String("text/csv")),
             qPrintable(reply->header(QNetworkRequest::ContentTypeHeader).toString()));
    const QByteArray body = reply->readAll();
    reply->deleteLater();
    const QString path = mFolder.filePath(name);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        QCOMPARE(file.write(body), body.size());
    }

    QStringList named;
    for (int index = 0; index < TUserImport::ColumnCount; ++index) {
        if (cloud || !TUserImport::columnOptional(index))
            named << QString::fromLatin1(TUserImport::columnName(index));
    }
    checkSampleImport(path, named, students);
    closeConnections();
}

void tst_UserImportCloud::checkSampleImport(const QString &path, const QStringList &named, const QStringList &students)
{
    const QSqlDatabase teacher = signIn(QStringLiteral("teacher"), Accounts.at(0).password);
    QVERIFY2(teacher.isOpen(), qPrintable(teacher.lastError().text()));
    TUserImport import;
    import.classes = TIntTextList{{1, QStringLiteral("Default Class")}, {5, QStringLiteral("Choir")}};
    TTaskResult result;
    QVERIFY2(import.readFile(result, path), qPrintable(result.fullMessage()));
    QCOMPARE(import.readHeader(), QString());
    QCOMPARE(import.headerNames(), named);
    QCOMPARE(import.unknownClasses(), QStringList());
    QVERIFY2(import.importLines(result, teacher), qPrintable(result.fullMessage()));
    QCOMPARE(import.inserted, int(students.size()));
    QCOMPARE(import.duplicates, 0);

    for (const QString &student : std::as_const(students)) {
        const QStringList expected = student.split(QLatin1Char('|'));
        TTaskResult read;
        TUser user;
        user.loginName = expected.at(0);
        QVERIFY2(user.readUser(read, teacher, TUser::LoadOptions(TUser::loUser | TUser::loClasses | TUser::loApplications)),
                 qPrintable(read.fullMessage()));
        QStringList applications;
        for (const int application : std::as_const(user.applications))
            applications << QString::number(application);
        applications.sort();
        QCOMPARE((QStringList{user.loginName, user.firstName, user.lastName, user.email,
                              QString::number(user.voiceType), applications.join(QLatin1Char(',')), user.externalId}),
                 expected);
        QCOMPARE(user.access, TUserAccessLevel::Student);
        QCOMPARE(user.classes, QSet<int>({1}));
    }
}

QTEST_MAIN(tst_UserImportCloud)
#include "tst_user_import_cloud.moc"
