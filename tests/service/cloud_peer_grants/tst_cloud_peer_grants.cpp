// The engine's privileges beneath the service's rights: client statements run as the
// database user of their access level, which reaches only what its grants name, so a write
// the rules miss is still refused, and the service's own tables stay out of every level's
// reach.

#include "cloud_peer_database.h"
#include "cloud_peer_grants.h"
#include "cloud_peer_options.h"
#include "cloud_peer_passwords.h"
#include "cloud_peer_request_reader.h"
#include "cloud_peer_service.h"
#include "test_database.h"

#include "core/task_result.h"
#include "database/database/database.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/request_base.h"
#include "test_paths.h"

#include <QtCore/QMap>
#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

#include <memory>

using THttpIBase::RequestBase;

namespace {

// Runs client statements against a real Firebird school and checks that each access level's
// database user is stopped at its grants, even when the service has no rules of its own. The
// set-up opens a fresh school, adds one account per level, seeds rows that later statements aim
// at, and signs every account in. The data functions then list statements with the outcome
// expected. Their test functions send each one either straight to the engine or through the
// service, and compare the owner's view of the tables before and after. All of them share the one
// school, so allowed writes must be harmless, or else reset first.
const QString School = QStringLiteral("DEMO");
// Written to the student's G_USER row before the school is opened again and the service prepared,
// then looked for in SERVICE_TOTP. The same constant serves as input and as expected value, so the
// two cannot drift apart.
const QString Secret = QStringLiteral("JBFHX9CSUMMI2IFV");

// One account for each access level the tests sign in with. The login names are also the keys of
// mSessions, the values of the "login" columns and literals in the SQL, so renaming one here means
// renaming it in those places too.
const QList<TCloudPeerDatabase::Account> Accounts = {
    {QStringLiteral("student"), QStringLiteral("Stud3nt pass"), TUserAccessLevel::Student},
    {QStringLiteral("grader"), QStringLiteral("Grad3r pass"), TUserAccessLevel::Grader},
    {QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), TUserAccessLevel::Assistant},
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), TUserAccessLevel::Teacher},
    {QStringLiteral("admin"), QStringLiteral("Adm1n pass"), TUserAccessLevel::Admin},
    {QStringLiteral("sysadmin"), QStringLiteral("Sys4dmin pass"), TUserAccessLevel::SysAdmin},
};

// Looks the password up in the same list the accounts were created from, so sign-in and creation
// agree.
QString passwordOf(const QString &loginName)
{
    for (const TCloudPeerDatabase::Account &account : Accounts) {
        if (account.loginName == loginName)
            return account.password;
    }
    // An unknown login name gives a null string instead of failing here; the sign-in check in
    // initTestCase is where such a mistake would be noticed.
    return QString();
}

// Turns a result set into plain strings, one per row with its columns joined by '|', so that whole
// tables can be compared with QCOMPARE. A row of 1, NULL and 'E1' becomes "1|<null>|E1". No rows
// give an empty list, and a failed statement gives a single entry that starts with "error: ", so
// its text appears in the failed comparison.
QStringList rows(const QSqlDatabase &database, const QString &statement)
{
    // The query lives only as long as this call, so no open cursor is left on the owner's
    // connection when the next statement runs.
    QSqlQuery query(database);
    if (!query.exec(statement))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList read;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < query.record().count(); ++column) {
            const QVariant value = query.value(column);
            // Null is tested first because toString() gives an empty string for null and for ''
            // alike; without the marker a change from one to the other would go unseen. Bytes are
            // shortened to their size and hash, which is enough to notice a change within one run.
            // Text is trimmed so that the blanks padding a CHAR column do not matter.
            if (query.isNull(column))
                values << QStringLiteral("<null>");
            else if (value.typeId() == QMetaType::QByteArray) // bytes, as their length and hash
                values << QStringLiteral("%1 bytes, hash %2").arg(value.toByteArray().size()).arg(qHash(value.toByteArray()));
            else
                values << value.toString().trimmed();
        }
        read << values.join(QLatin1Char('|'));
    }
    return read;
}

} // namespace

// Qt Test runs initTestCase first, then the test slots in the order they are declared, and
// cleanupTestCase last. A slot with a _data partner runs once for each row that partner adds. The
// school, the service and the sessions are set up once and kept for all of them, so what one row
// changes is still there for the next unless the test function resets it.
class tst_CloudPeerGrants : public QObject
{
    Q_OBJECT

private:
    // What a statement could change, read by the owner: the users with their marks and
    // secrets, the service's tables, results, classes, courses with the tables of their
    // entries, supplied content with its level tables, the library's items with their
    // extracts and bytes, and the schema.
    QStringList state() const;
    // The root element of the service's answer to the request of the session's user, with
    // the statements and the further attributes of the request's root.
    QDomElement answer(const QString &loginName, const QString &name, const QStringList &statements,
                       const QMap<QString, QString> &attributes = {});
    // Kept out of the slots, so Qt Test does not run it as a test. A failed check inside returns
    // from this function alone, which lets the caller still close and remove its connection.
    void followTheRights(const QSqlDatabase &owner);

    // Holds the school and its copy, and deletes them when it is destroyed. Members are destroyed
    // in reverse order of declaration, so standing before mDatabase and mService means that the
    // files outlive whatever has them open.
    QTemporaryDir mFolder;
    // The level users' own connections open this same file, next to the owner's connection in
    // mDatabase.
    QString mPath;
    // A copy of the school as it was opened, for the function that narrows its privileges.
    QString mNarrowedPath;
    // Supplies the owner's connection, which seeds and resets rows, reads them back for
    // comparison, and is handed to the service.
    TCloudPeerDatabase mDatabase;
    // Works on mDatabase's connection, so it is created after the school is opened and must be
    // gone before it is closed.
    std::unique_ptr<TCloudPeerService> mService;
    // Sign-ins by login name. The answer to a "start" request fills in the user number and session
    // id, and later requests of the same user are built from them, so every login used in a data
    // row must have been started first.
    QHash<QString, TCloudLoginData> mSessions;
    // Keeps each parsed answer until the fixture goes, because the element that answer() returns
    // is a handle into its document's tree and not a copy of it.
    QList<QDomDocument> mAnswers;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void secondFactorSecretsMove();
    void levelUsersReachOnlyTheirGrants_data();
    void levelUsersReachOnlyTheirGrants();
    void engineRefusesWhatRulesMiss_data();
    void engineRefusesWhatRulesMiss();
    void engineKeepsSettingsToTheFill_data();
    void engineKeepsSettingsToTheFill();
    void engineSendsUserMessagesFromGraderUp_data();
    void engineSendsUserMessagesFromGraderUp();
    void mediaUploadsNeedATeacherWithoutRules_data();
    void mediaUploadsNeedATeacherWithoutRules();
    void privilegesFollowTheRights();
};

// Reads through the owner's connection, so the grants under test cannot hide a change from it. The
// queries that can return several rows are ordered, since two equal tables could otherwise come
// back in different orders and compare as different. G_SETTINGS and G_USER_MESSAGE are left out,
// and their test functions compare their own rows. When a new data row writes a table that is not
// read here, add the table so that a change to it shows.
QStringList tst_CloudPeerGrants::state() const
{
    const QSqlDatabase owner = mDatabase.connection();
    QStringList read;
    // RDB$DATABASE holds exactly one row, so selecting several counts from it puts them in one
    // line. The last query lists the tables that are not the system's, which is how a table made
    // or dropped by a statement is noticed. SERVICE_PASSWORD is read in full because one data row
    // runs a procedure that is allowed to run and must still store nothing.
    for (const QString &statement :
         {QStringLiteral("SELECT USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, PASS_WORD, TOTP, LICENSE_TIMESTAMP "
                         "FROM G_USER ORDER BY USER_NUM"),
          QStringLiteral("SELECT USER_NUM, PASS_WORD FROM SERVICE_PASSWORD ORDER BY USER_NUM"),
          QStringLiteral("SELECT USER_NUM, TOTP FROM SERVICE_TOTP ORDER BY USER_NUM"),
          QStringLiteral("SELECT USER_NUM, COUNT(*) FROM G_STATS GROUP BY USER_NUM ORDER BY USER_NUM"),
          QStringLiteral("SELECT COUNT(*) FROM G_CLASS"),
          QStringLiteral("SELECT FROM_PERCENT, TO_PERCENT, BAND_TEXT FROM G_SCORING_BAND ORDER BY 1"),
          QStringLiteral("SELECT (SELECT COUNT(*) FROM G_COURSE), (SELECT COUNT(*) FROM G_COURSE_ENTRY) FROM RDB$DATABASE"),
          QStringLiteral("SELECT COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, TIME_LIMIT_SECS FROM G_COURSE_ENTRY "
                         "WHERE COURSE_NUM = 1000850 ORDER BY 1, 2"),
          QStringLiteral("SELECT COURSE_NUM, ENTRY_NUM, QUESTIONS FROM G_COURSE_ENTRY_DRILL ORDER BY 1, 2"),
          QStringLiteral("SELECT COURSE_NUM, ENTRY_NUM, OPTIONS FROM G_COURSE_ENTRY_OPTIONS ORDER BY 1, 2"),
          QStringLiteral("SELECT COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM FROM G_COURSE_ENTRY_QUESTION "
                         "ORDER BY 1, 2, 3"),
          QStringLiteral("SELECT COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM FROM G_COURSE_ENTRY_FIGURED_CHORD "
                         "ORDER BY 1, 2, 3, 4"),
          QStringLiteral("SELECT COMPOSER_NUM, NAME_LAST FROM C_COMPOSER ORDER BY COMPOSER_NUM"),
          QStringLiteral("SELECT MUSIC_PERIOD_NUM, MUSIC_PERIOD_NAME FROM C_MUSIC_PERIOD ORDER BY MUSIC_PERIOD_NUM"),
          QStringLiteral("SELECT (SELECT COUNT(*) FROM L_CONTROLLER), (SELECT COUNT(*) FROM Z_CAD), "
                         "(SELECT COUNT(*) FROM Y_CAD) FROM RDB$DATABASE"),
          QStringLiteral("SELECT (SELECT COUNT(*) FROM C_CONTENT_FILE), (SELECT COUNT(*) FROM C_CONTENT_EXTRACT), "
                         "(SELECT COUNT(*) FROM C_CONTENT_FILE_DATA) FROM RDB$DATABASE"),
          QStringLiteral("SELECT F.FILE_NUM, F.FILE_NAME, F.UUID, E.EXTRACT_NUM, E.IS_DEFAULT, E.START_POS, E.END_POS, "
                         "D.FILE_BLOB FROM C_CONTENT_FILE F LEFT JOIN C_CONTENT_EXTRACT E ON E.FILE_NUM = F.FILE_NUM "
                         "LEFT JOIN C_CONTENT_FILE_DATA D ON D.UUID = F.UUID ORDER BY 1, 4"),
          QStringLiteral("SELECT Q.QUESTION_NUM, Q.QUESTION_TEXT, Q.USER_TAGS, C.CHOICE_NUM, C.CHOICE_TEXT, "
                         "(SELECT COUNT(*) FROM C_QUESTION_RATING R WHERE R.QUESTION_NUM = Q.QUESTION_NUM), "
                         "(SELECT COUNT(*) FROM L_USER_QUESTION_FAVOURITE F WHERE F.QUESTION_NUM = Q.QUESTION_NUM) "
                         "FROM C_CONTENT_QUESTION Q LEFT JOIN C_QUESTION_CHOICE C ON C.QUESTION_NUM = Q.QUESTION_NUM "
                         "ORDER BY 1, 4"),
          QStringLiteral("SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 ORDER BY 1")})
        read += rows(owner, statement);
    return read;
}

// Builds a request the way a client would, turns it into bytes, and passes it through the head
// reader to the service within this process. Problems on the way are only warned about: the checks
// of Qt Test use a plain return and do not fit a function with a result, so the caller judges the
// element it gets back.
QDomElement tst_CloudPeerGrants::answer(const QString &loginName, const QString &name, const QStringList &statements,
                                        const QMap<QString, QString> &attributes)
{
    // The subscript creates an empty login on a user's first request. It is taken by reference so
    // that the user number and session id read from the answer below end up in the map.
    TCloudLoginData &login = mSessions[loginName];
    login.schoolCode = School;
    QDomDocument request;
    // The login goes in as it stands: still without a session for "start", and with the number and
    // session id of the last sign-in for the requests that follow.
    QDomElement root = RequestBase::newRequestDoc(request, name, login, 2);
    if (name == QLatin1String("start")) {
        root.setAttribute(QStringLiteral("loginName"), loginName);
        root.setAttribute(QStringLiteral("password"), passwordOf(loginName));
    }
    // Set after the standard attributes, so an entry with the same name as one of those replaces
    // it.
    for (auto attribute = attributes.cbegin(); attribute != attributes.cend(); ++attribute)
        root.setAttribute(attribute.key(), attribute.value());
    for (const QString &statement : statements) {
        // A "transaction" gets one sql child for each statement, in the order given. Any other
        // request carries its statement on the root itself, so a caller with more than one
        // statement has to ask for "transaction".
        QDomElement target = root;
        if (name == QLatin1String("transaction")) {
            target = request.createElement(QStringLiteral("sql"));
            root.appendChild(target);
        }
        // A new writer for each statement, so that the message printed on failure belongs to that
        // statement and not to an earlier one.
        RequestBase writer;
        if (!writer.writeStatement(target, statement, {}))
            qWarning().noquote() << writer.message();
    }
    // The document is serialised before it is handed on, so the service parses the same kind of
    // input it would get from a client instead of sharing the test's tree.
    const QByteArray body = RequestBase::documentBytes(request);
    TCloudPeerRequestReader::Head head;
    QString error;
    if (!TCloudPeerRequestReader::readHead(body, head, &error))
        qWarning().noquote() << error;
    QDomDocument answered;
    // An answer that cannot be parsed leaves the document empty. Its root is then a null element
    // with an empty tag name and no attributes, which does not match the "error" that the refusal
    // checks expect.
    answered.setContent(mService->answer(body, head));
    mAnswers << answered;
    const QDomElement answerRoot = answered.documentElement();
    // Only a sign-in updates the stored login. The -2 passed for a missing number lies below the
    // userNum > 0 that initTestCase asks for, so a refused sign-in stops the run there.
    if (name == QLatin1String("start")) {
        login.userNum = RequestBase::intAttribute(answerRoot, QStringLiteral("userNum"), -2);
        login.sessionId = answerRoot.attribute(QStringLiteral("sessionId"));
    }
    return answerRoot;
}

// The order of the steps matters: accounts and seeded rows go in first, then the file is closed
// and copied, and only then is the service prepared and signed in to. Rows that others refer to by
// number are inserted before them, such as file 1000800 before its extract and course 1000850
// before its entries. Those numbers, and question 1000, are repeated in the data functions, so
// change them together.
void tst_CloudPeerGrants::initTestCase()
{
    // The least cost the hash allows: the test is about grants, not the passwords' cost.
    TCloudPeerPasswords::setHashCost({1, 8, 1});
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    mPath = mFolder.filePath(QStringLiteral("school.fdb"));
    QString error;
    bool created = false;
    // Opens a path in the new folder, with the packaged database given as the source for a school
    // that does not exist yet.
    QVERIFY2(mDatabase.open(mPath, kdTestPath(KD_PACKAGED_DATABASE), &created, &error), qPrintable(error));
    // Makes sure the tests start from a newly made school, since rows left from another run would
    // disturb the seeded numbers and counts.
    QVERIFY(created);
    // Added before the file is copied, so both schools have the same people.
    for (const TCloudPeerDatabase::Account &account : Accounts)
        QVERIFY2(mDatabase.addAccount(account, &error), qPrintable(error));
    // A result of the student's, and a second factor's secret as an earlier service kept it.
    QSqlQuery query(mDatabase.connection());
    // The user's number is chosen by the engine side, so it is looked up by login name. This one
    // result gives the "remove results" statements something to remove, and its count per user is
    // part of state().
    QVERIFY2(query.exec(QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) SELECT USER_NUM, 1, DATE '2024-03-01' FROM G_USER WHERE LOGIN_NAME = 'student'")),
             qPrintable(query.lastError().text()));
    // Written by the owner, whose connection is not held to the column grants that later refuse
    // this same update to every level tried.
    QVERIFY2(query.exec(QStringLiteral("UPDATE G_USER SET TOTP = '%1' WHERE LOGIN_NAME = 'student'").arg(Secret)),
             qPrintable(query.lastError().text()));
    // A supplied library question with a choice and a rating, which a teacher marked.
    for (const QString &statement :
         {QStringLiteral("INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, APP_NUM, QUESTION_NAME, QUESTION_TEXT, EDITABLE) "
                         "VALUES (1000, 1, 'Supplied', 'Which one?', 0)"),
          QStringLiteral("INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_TEXT, IS_CORRECT_ANSWER) "
                         "VALUES (1000, 1, 'Major', 1)"),
          QStringLiteral("INSERT INTO C_QUESTION_RATING (QUESTION_NUM, RATING_NUM) VALUES (1000, 2)"),
          QStringLiteral("INSERT INTO L_USER_QUESTION_FAVOURITE (USER_NUM, QUESTION_NUM) SELECT USER_NUM, 1000 FROM G_USER "
                         "WHERE LOGIN_NAME = 'teacher'"),
          // A recording of the school's own, imported by a teacher: its file, default extract
          // and bytes.
          QStringLiteral("INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, EDITABLE, UUID, SIZE_KB) VALUES "
                         "(1000800, 'tone.wav', 1, 1, '{5d2c9e41-7a3b-4f60-8e12-c4b7a9d0e356}', 1)"),
          QStringLiteral("INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT, START_POS, END_POS) VALUES "
                         "(1000800, 1000800, 1, 0, 2000)"),
          QStringLiteral("INSERT INTO C_CONTENT_FILE_DATA (UUID, FILE_BLOB) VALUES "
                         "('{5d2c9e41-7a3b-4f60-8e12-c4b7a9d0e356}', 'OggS tone')"),
          // A course of the school's own: a library drill with two questions, transposition
          // options and a figured chord, and a page of text.
          QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES "
                         "(1000850, 0, 2, 'Entries')"),
          QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES "
                         "(1000850, 1, 4, 'E1')"),
          QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (1000850, 1, 2)"),
          QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                         "VALUES (1000850, 1, 1, 1000)"),
          QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                         "VALUES (1000850, 1, 2, 1000)"),
          QStringLiteral("INSERT INTO G_COURSE_ENTRY_OPTIONS (COURSE_NUM, ENTRY_NUM, OPTIONS) VALUES (1000850, 1, '{}')"),
          QStringLiteral("INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD (COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM) "
                         "VALUES (1000850, 1, 1, 1)"),
          QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, DISPLAY_DESC) "
                         "VALUES (1000850, 2, 3, 'E2', 'Welcome')")})
        QVERIFY2(query.exec(statement), qPrintable(query.lastError().text()));
    // Ends the last statement, so that nothing is still using the connection when it is closed on
    // the next line.
    query.finish();
    // The school is closed before the copy, since pages still held by an open connection might not
    // be in the file yet.
    mDatabase.close();
    mNarrowedPath = mFolder.filePath(QStringLiteral("narrowed.fdb"));
    // QFile::copy does not overwrite, which is no hindrance in a new folder. The copy is taken
    // before the service is prepared, and followTheRights() expects the student's insert privilege
    // to be in it already.
    QVERIFY(QFile::copy(mPath, mNarrowedPath));
    QVERIFY2(mDatabase.open(mPath, kdTestPath(KD_PACKAGED_DATABASE), &created, &error), qPrintable(error));

    // The rights of this service admit every write: only the engine stands in the way.
    TCloudPeerOptions options;
    // The empty list takes the place of the service's own rules. With those in force many of the
    // statements would be turned away earlier, and the tests would say nothing about the grants.
    mService = std::make_unique<TCloudPeerService>(options, mDatabase.connection(), QList<TCloudPeerRights::Rule>{});
    QVERIFY2(mService->prepare(&error), qPrintable(error));
    // Every account signs in once here, and the sessions are reused by all later functions. The
    // check names the login that failed, so a broken sign-in does not first appear as a puzzling
    // refusal in some data row.
    for (const TCloudPeerDatabase::Account &account : Accounts) {
        answer(account.loginName, QStringLiteral("start"), {});
        QVERIFY2(mSessions.value(account.loginName).userNum > 0, qPrintable(account.loginName));
    }
}

// The service goes first because it holds the connection that mDatabase closes.
void tst_CloudPeerGrants::cleanupTestCase()
{
    mService.reset();
    mDatabase.close();
}

// The secret left G_USER for the service's own table, and is kept there.
void tst_CloudPeerGrants::secondFactorSecretsMove()
{
    // In SQL a comparison with NULL is not true, so the count takes in only rows with actual text:
    // users whose TOTP is NULL or empty both count as having no secret left in G_USER.
    const QSqlDatabase owner = mDatabase.connection();
    QCOMPARE(rows(owner, QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE TOTP <> ''")), QStringList{"0"});
    // The comparison is with a list of exactly one entry, so a missing row fails it as surely as a
    // second row for the same user.
    QCOMPARE(rows(owner, QStringLiteral("SELECT T.TOTP FROM SERVICE_TOTP T JOIN G_USER U ON U.USER_NUM = T.USER_NUM "
                                        "WHERE U.LOGIN_NAME = 'student'")),
             QStringList{Secret});
}

// Each row gives an access level, a statement and whether the engine should run it. Privileges are
// checked when a statement is prepared, so one ending in WHERE 1 = 0 is judged in full yet touches
// no row. A row marked true must leave state() unchanged, because the statement is committed and
// the test compares the tables afterwards; keep new rows to that pattern.
void tst_CloudPeerGrants::levelUsersReachOnlyTheirGrants_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("runs");

    const int student = int(TUserAccessLevel::Student);
    const int teacher = int(TUserAccessLevel::Teacher);
    const int sysAdmin = int(TUserAccessLevel::SysAdmin);
    // Takes the lowest and the highest level and one in between: five service tables, one CREATE
    // TABLE and one allowed read for each, 21 rows in all. The allowed read of G_USER shows that
    // the connection itself works, so the refusals around it mean what they should.
    for (const int level : {student, teacher, sysAdmin}) {
        for (const char *table :
             {"SERVICE_PASSWORD", "SERVICE_TOTP", "SERVICE_SESSION", "SERVICE_KEY", "SERVICE_SIGN_IN_FAILURE"})
            QTest::addRow("level %d reads %s", level, table) << level << QStringLiteral("SELECT * FROM %1").arg(table) << false;
        // Should the table be made after all, its name would also turn up in the last query of
        // state().
        QTest::addRow("level %d makes a table", level) << level << QStringLiteral("CREATE TABLE T_MADE (N INTEGER)") << false;
        QTest::addRow("level %d reads the users", level) << level << QStringLiteral("SELECT * FROM G_USER") << true;
    }
    // The table's name is put together from two pieces while the block runs, so it never stands in
    // the statement as one word. The engine still checks the inner statement against the current
    // user's privileges.
    QTest::newRow("a block removing the stored passwords")
        << sysAdmin << "EXECUTE BLOCK AS BEGIN EXECUTE STATEMENT 'DELETE FROM SERVICE_' || 'PASSWORD'; END" << false;
    // A block that returns rows does its work as they are fetched, so its refusal can arrive after
    // exec() has succeeded. It is the case for which the test function fetches every row before
    // deciding.
    QTest::newRow("a block reading a secret into a result")
        << teacher << "EXECUTE BLOCK RETURNS (T VARCHAR(255)) AS BEGIN FOR EXECUTE STATEMENT 'SELECT TOTP FROM SERVICE_' "
                      "|| 'TOTP' INTO :T DO SUSPEND; END"
        << false;
    QTest::newRow("the counts of failed sign-ins cleared")
        << sysAdmin << "DELETE FROM SERVICE_SIGN_IN_FAILURE" << false;
    QTest::newRow("a table of the school dropped") << sysAdmin << "DROP TABLE G_CLASS" << false;
    // The procedure is run, and stores nothing without the service's key.
    QTest::newRow("a password stored with a guessed key")
        << student << "EXECUTE PROCEDURE SERVICE_STORE_PASSWORD ((SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = "
                      "'admin'), 'owned', 'guess', 0, '')"
        << true;
    QTest::newRow("a student's row removed") << student << "DELETE FROM G_USER WHERE LOGIN_NAME = 'student'" << false;
    QTest::newRow("a user added by a student")
        << student << "INSERT INTO G_USER (USER_NUM, LOGIN_NAME) VALUES (900, 'intruder')" << false;
    // UPDATE on G_USER is granted by column: this row and the later ones for LICENSE_TIMESTAMP and
    // FIRST_NAME differ only in the column they set, and only this one is refused to a student.
    QTest::newRow("a student's creation time") << student << "UPDATE G_USER SET CREATED = NULL WHERE 1 = 0" << false;
    // What a student import writes: the user, by teachers; its programs, which assistants
    // change too; its class, which every level may write, the rules judging whose rows they are.
    for (const char *table : {"G_USER", "G_USER_APP", "G_USER_CLASS"}) {
        // An INSERT from a SELECT that finds no rows needs the same privilege as a real insert but
        // adds nothing, so the rows marked true can run without leaving a user 900 behind.
        const QString added = QStringLiteral("INSERT INTO %1 (USER_NUM) SELECT 900 FROM RDB$DATABASE WHERE 1 = 0")
                                  .arg(QLatin1String(table));
        // False for G_USER and true for G_USER_APP and G_USER_CLASS, as qstrcmp gives 0 only for
        // equal names. The three tables thus make six rows, of which the assistant's insert into
        // G_USER is the one refused.
        const bool byAssistant = qstrcmp(table, "G_USER") != 0;
        QTest::addRow("%s added by an assistant", table) << int(TUserAccessLevel::Assistant) << added << byAssistant;
        QTest::addRow("%s added by a teacher", table) << teacher << added << true;
    }
    QTest::newRow("a user removed by an assistant")
        << int(TUserAccessLevel::Assistant) << "DELETE FROM G_USER WHERE 1 = 0" << false;
    // Classes are changed from the assistant up, added and removed by teachers.
    for (const char *statement : {"UPDATE G_CLASS SET CLASS_NAME = CLASS_NAME WHERE 1 = 0",
                                  "DELETE FROM G_CLASS_SYLLABUS WHERE 1 = 0",
                                  "UPDATE G_CLASSLEVELS SET LEVEL_DEF_NUM = LEVEL_DEF_NUM WHERE 1 = 0",
                                  "INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM) SELECT 0, 0 FROM RDB$DATABASE WHERE 1 = 0",
                                  // The Professor's values of a class and of its topics.
                                  "UPDATE G_CLASS SET USE_PROFESSOR = USE_PROFESSOR, IGNORE_PROFESSOR = IGNORE_PROFESSOR, "
                                  "USE_GENERAL = USE_GENERAL, PERC_UP = PERC_UP, PERC_DOWN = PERC_DOWN, "
                                  "MIN_ATTEMPTED = MIN_ATTEMPTED WHERE 1 = 0",
                                  "UPDATE G_CLASSTOPIC SET PERC_UP = PERC_UP, PERC_DOWN = PERC_DOWN, "
                                  "MIN_ATTEMPTED = MIN_ATTEMPTED WHERE 1 = 0",
                                  // What the class topics page writes besides.
                                  "UPDATE G_CLASS SET RETRYWRONG = RETRYWRONG WHERE 1 = 0",
                                  "UPDATE G_CLASSTOPIC SET TOPIC_ACTIVE = TOPIC_ACTIVE, NUMRETRIES = NUMRETRIES WHERE 1 = 0",
                                  "INSERT INTO G_CLASSLEVELS (CLASS_NUM, TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM) "
                                  "SELECT 0, 0, 0, 0 FROM RDB$DATABASE WHERE 1 = 0",
                                  "DELETE FROM G_CLASSLEVELS WHERE 1 = 0"}) {
        // Every statement is tried at the two levels on either side of the border, refused for the
        // grader and run for the assistant. A grant that slips a level in either direction
        // therefore fails one row of the pair. The statement is part of the row's name, so a
        // failure says at once which SQL it was.
        QTest::addRow("grader: %s", statement) << int(TUserAccessLevel::Grader) << QString::fromLatin1(statement) << false;
        QTest::addRow("assistant: %s", statement) << int(TUserAccessLevel::Assistant) << QString::fromLatin1(statement)
                                                  << true;
    }
    for (const char *statement : {"INSERT INTO G_CLASS (CLASS_NUM) SELECT 0 FROM RDB$DATABASE WHERE 1 = 0",
                                  "DELETE FROM G_CLASS WHERE 1 = 0"}) {
        // The same pairing one level higher: the assistant, who may change a class in the loop
        // above, may neither add nor remove one.
        QTest::addRow("assistant: %s", statement) << int(TUserAccessLevel::Assistant) << QString::fromLatin1(statement)
                                                  << false;
        QTest::addRow("teacher: %s", statement) << teacher << QString::fromLatin1(statement) << true;
    }
    // The stamp of a user's own acceptance of the agreement, which the rules admit only
    // together with clearing SHOW_LICENSE.
    QTest::newRow("a student's licence stamp") << student << "UPDATE G_USER SET LICENSE_TIMESTAMP = NULL WHERE 1 = 0" << true;
    QTest::newRow("a student's own details") << student << "UPDATE G_USER SET FIRST_NAME = FIRST_NAME WHERE 1 = 0" << true;
    QTest::newRow("a student's result") << student << "UPDATE G_STATS SET USER_NUM = USER_NUM WHERE 1 = 0" << true;
    // Has no WHERE 1 = 0, as it is expected to be refused. If it did run, the missing result would
    // show in state().
    QTest::newRow("results removed by an assistant")
        << int(TUserAccessLevel::Assistant) << "DELETE FROM G_STATS" << false;
    QTest::newRow("classes changed by a teacher") << teacher << "DELETE FROM G_CLASS WHERE 1 = 0" << true;
    QTest::newRow("rule sets changed by an assistant")
        << int(TUserAccessLevel::Assistant) << "UPDATE C_PARWRI_RULESET SET RULESET_DESC = RULESET_DESC WHERE 1 = 0" << false;
    QTest::newRow("rule sets changed by a teacher")
        << teacher << "UPDATE C_PARWRI_RULESET SET RULESET_DESC = RULESET_DESC WHERE 1 = 0" << true;
    // The teacher is refused this column although other columns of G_USER are open even to a
    // student, since the secrets have their own table.
    QTest::newRow("a secret set by a teacher") << teacher << "UPDATE G_USER SET TOTP = 'chosen'" << false;
    // The procedure is read like a table, which needs the EXECUTE privilege on it and no privilege
    // on a table.
    QTest::newRow("a key procedure run by a student") << student << "SELECT * FROM ID_G_USER" << true;
    // The topic administration is the teacher's.
    QTest::newRow("a group renamed by a student")
        << student << "UPDATE G_GROUPS SET GROUP_NAME = GROUP_NAME WHERE 1 = 0" << false;
    QTest::newRow("a topic's marks set by an assistant")
        << int(TUserAccessLevel::Assistant) << "UPDATE G_TOPICS SET DEFAULT_MARKS = DEFAULT_MARKS WHERE 1 = 0" << false;
    QTest::newRow("a topic moved by an assistant")
        << int(TUserAccessLevel::Assistant) << "UPDATE G_TOPIC_GROUPS SET GROUP_NUM = GROUP_NUM WHERE 1 = 0" << false;
    QTest::newRow("a topic's marks set by a teacher")
        << teacher << "UPDATE G_TOPICS SET DEFAULT_MARKS = DEFAULT_MARKS WHERE 1 = 0" << true;
    // The reference and content libraries are the teacher's.
    for (const char *statement : {"UPDATE C_CHORD SET NOTES_MP = NOTES_MP WHERE 1 = 0",
                                  "UPDATE C_CHORD_USER SET CHORD_NAME_JAZZ = CHORD_NAME_JAZZ WHERE 1 = 0",
                                  "DELETE FROM C_CHORD_VOICING WHERE 1 = 0",
                                  "UPDATE C_SCALE SET SCALE_NAME_USER = SCALE_NAME_USER WHERE 1 = 0",
                                  "DELETE FROM C_TERM WHERE 1 = 0",
                                  "UPDATE C_COMPOSER SET URL = URL WHERE 1 = 0",
                                  "UPDATE C_CONTENT_EXTRACT SET EXTRACT_NAME = EXTRACT_NAME WHERE 1 = 0",
                                  "UPDATE C_CONTENT_FILE SET FILE_NAME = FILE_NAME WHERE 1 = 0",
                                  "UPDATE C_CHOPRO_PRESET SET PRESET_NAME = PRESET_NAME WHERE 1 = 0",
                                  "DELETE FROM C_CHOPRO_PRESET_CHORD WHERE 1 = 0"}) {
        // The pair marks the border between assistant and teacher for ten statements over the
        // reference and content libraries, 20 rows together.
        QTest::addRow("assistant: %s", statement) << int(TUserAccessLevel::Assistant) << QString::fromLatin1(statement)
                                                  << false;
        QTest::addRow("teacher: %s", statement) << teacher << QString::fromLatin1(statement) << true;
    }
    // The library's files and extracts are removed by administrators only.
    for (const char *statement : {"DELETE FROM C_CONTENT_FILE WHERE 1 = 0", "DELETE FROM C_CONTENT_EXTRACT WHERE 1 = 0"}) {
        // A teacher may update these two tables in the loop above, so this pair shows that DELETE
        // is granted apart from UPDATE.
        QTest::addRow("teacher: %s", statement) << teacher << QString::fromLatin1(statement) << false;
        QTest::addRow("administrator: %s", statement) << int(TUserAccessLevel::Admin) << QString::fromLatin1(statement)
                                                      << true;
    }
    // Library questions and their links are the teacher's too, and so are new library items.
    for (const char *statement : {"INSERT INTO C_CONTENT_FILE (FILE_NUM, CONTENT_TYPE) SELECT 0, 3 FROM RDB$DATABASE "
                                  "WHERE 1 = 0",
                                  "UPDATE C_CONTENT_QUESTION SET STARTING_TYPE = STARTING_TYPE WHERE 1 = 0",
                                  "DELETE FROM C_QUESTION_EXTRACT WHERE 1 = 0",
                                  "UPDATE C_QUESTION_EXTRACT SET OPTIONS = OPTIONS WHERE 1 = 0",
                                  "INSERT INTO C_QUESTION_EXTRACT (QUESTION_NUM, EXTRACT_USAGE) SELECT 0, 25 FROM "
                                  "RDB$DATABASE WHERE 1 = 0"}) {
        // A student stands for the lower side here, not the neighbouring assistant, so these rows
        // prove that teachers may write and students may not, and leave the levels between them
        // open.
        QTest::addRow("student: %s", statement) << student << QString::fromLatin1(statement) << false;
        QTest::addRow("teacher: %s", statement) << teacher << QString::fromLatin1(statement) << true;
    }
    // The engine grants a teacher the question rows whole: which question is editable, and
    // whose a favourite is, only the service's rules see.
    for (const char *statement : {"UPDATE C_QUESTION_CHOICE SET CHOICE_TEXT = CHOICE_TEXT WHERE 1 = 0",
                                  "DELETE FROM C_QUESTION_RATING WHERE 1 = 0",
                                  "UPDATE C_CONTENT_QUESTION SET USER_TAGS = USER_TAGS WHERE 1 = 0"}) {
        QTest::addRow("assistant: %s", statement) << int(TUserAccessLevel::Assistant) << QString::fromLatin1(statement)
                                                  << false;
        QTest::addRow("teacher: %s", statement) << teacher << QString::fromLatin1(statement) << true;
    }
    QTest::newRow("a favourite cleared by a student")
        << student << "DELETE FROM L_USER_QUESTION_FAVOURITE WHERE 1 = 0" << true;
    // Questions are removed by administrators.
    QTest::newRow("a question removed by a teacher") << teacher << "DELETE FROM C_CONTENT_QUESTION WHERE 1 = 0" << false;
    QTest::newRow("a question removed by an administrator")
        << int(TUserAccessLevel::Admin) << "DELETE FROM C_CONTENT_QUESTION WHERE 1 = 0" << true;
    // The notice of a graded test comes from the grader's session.
    const int grader = int(TUserAccessLevel::Grader);
    // Both tables take the same statement, since each has a MESSAGE_NUM. The border lies one level
    // lower than for changing a message, which the rows further down refuse to a grader.
    for (const char *table : {"G_SCHOOL_MESSAGE", "G_SCHOOL_MESSAGE_APP"}) {
        const QString notice = QStringLiteral("INSERT INTO %1 (MESSAGE_NUM) SELECT 1 FROM RDB$DATABASE WHERE 1 = 0")
                                   .arg(QLatin1String(table));
        QTest::addRow("a notice in %s by a student", table) << student << notice << false;
        QTest::addRow("a notice in %s by a grader", table) << grader << notice << true;
    }
    // An imported course or syllabus replacing its original is the teacher's, as copies are.
    QTest::newRow("a course replaced by an assistant")
        << int(TUserAccessLevel::Assistant) << "EXECUTE PROCEDURE PROC_REPLACE_COURSE(1000001, 1000002, 'x')" << false;
    QTest::newRow("a syllabus replaced by an assistant")
        << int(TUserAccessLevel::Assistant)
        << "EXECUTE PROCEDURE PROC_REPLACE_SYLLABUS(1000001, 1000002, 'x', '', '')" << false;
    QTest::newRow("a chord preset copied by an assistant")
        << int(TUserAccessLevel::Assistant) << "EXECUTE PROCEDURE PROC_HARMONY_PRESET_COPY(1, 1000001)" << false;
    // A course's copy and the removal of its entries are the teacher's.
    for (const int level : {student, int(TUserAccessLevel::Assistant)}) {
        // The course is looked up instead of named, so the call has a real course to work on
        // whatever the packaged school holds. A copy made after all would raise the course count
        // in state().
        QTest::addRow("a course copied at level %d", level)
            << level << "EXECUTE PROCEDURE PROC_COURSE_COPY((SELECT MIN(COURSE_NUM) FROM G_COURSE), 1000900)" << false;
        // Both arguments are looked up together: the lowest course that has entries, and the
        // lowest entry number within that same course. A fixed entry number could name one which
        // that course lacks.
        QTest::addRow("a course's entry removed at level %d", level)
            << level
            << "EXECUTE PROCEDURE COURSE_ENTRY_DELETE((SELECT MIN(COURSE_NUM) FROM G_COURSE_ENTRY), "
               "(SELECT MIN(ENTRY_NUM) FROM G_COURSE_ENTRY WHERE COURSE_NUM = (SELECT MIN(COURSE_NUM) FROM G_COURSE_ENTRY)))"
            << false;
        QTest::addRow("a course's entry moved up at level %d", level)
            << level << "EXECUTE PROCEDURE COURSE_ENTRY_MOVEUP((SELECT MIN(COURSE_NUM) FROM G_COURSE_ENTRY), 2)" << false;
        QTest::addRow("a course's entry moved down at level %d", level)
            << level << "EXECUTE PROCEDURE COURSE_ENTRY_MOVEDOWN((SELECT MIN(COURSE_NUM) FROM G_COURSE_ENTRY), 1)" << false;
    }
    // The grader's one write among these rows that concerns marking; compare the next row, where
    // the same level is refused a change to a school message.
    QTest::newRow("a grader's marks") << grader
                                      << "UPDATE G_COURSE_RESULT_Q_GRADE SET COMPLEX_MARKS = 1 WHERE 1 = 0" << true;
    QTest::newRow("a grader's changes of a message") << grader << "UPDATE G_SCHOOL_MESSAGE SET HIDDEN = 1 WHERE 1 = 0"
                                                     << false;
    // The scoring bands are the administrator's.
    for (const char *statement : {"UPDATE G_SCORING_BAND SET BAND_TEXT = BAND_TEXT WHERE 1 = 0",
                                  "INSERT INTO G_SCORING_BAND (FROM_PERCENT, TO_PERCENT) SELECT 200, 200 FROM RDB$DATABASE WHERE 1 = 0",
                                  "DELETE FROM G_SCORING_BAND WHERE 1 = 0"}) {
        // The teacher's refusals here are worth their rows because a teacher may write nearly all
        // the other tables of this function. The inserted band of 200 to 200 is never stored, as
        // its SELECT finds nothing.
        QTest::addRow("teacher: %s", statement) << teacher << QString::fromLatin1(statement) << false;
        QTest::addRow("administrator: %s", statement) << int(TUserAccessLevel::Admin) << QString::fromLatin1(statement)
                                                      << true;
    }
    // The messages page changes and removes messages and their recipients from the assistant's level up.
    const int assistant = int(TUserAccessLevel::Assistant);
    for (const char *statement : {"UPDATE G_SCHOOL_MESSAGE SET HIDDEN = 1 WHERE 1 = 0",
                                  "DELETE FROM G_SCHOOL_MESSAGE WHERE 1 = 0",
                                  "UPDATE G_SCHOOL_MESSAGE_APP SET APP_NUM = 2 WHERE 1 = 0",
                                  "DELETE FROM G_SCHOOL_MESSAGE_APP WHERE 1 = 0", "DELETE FROM G_USER_MESSAGE WHERE 1 = 0"}) {
        // The same five statements at the two neighbouring levels: a grader can send a notice but
        // not change or remove one, while an assistant can.
        QTest::addRow("grader: %s", statement) << grader << QString::fromLatin1(statement) << false;
        QTest::addRow("assistant: %s", statement) << assistant << QString::fromLatin1(statement) << true;
    }
    QTest::newRow("a student's own message marked viewed")
        << student << "UPDATE G_USER_MESSAGE SET MESSAGE_VIEWED_UTC = CURRENT_TIMESTAMP WHERE 1 = 0" << true;
    // Attaching a course or test to a learning platform's task is the teacher's.
    for (const char *statement : {"INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID) SELECT 'x' FROM RDB$DATABASE WHERE 1 = 0",
                                  "UPDATE G_LTI_TASK SET COURSE_NUM = COURSE_NUM WHERE 1 = 0"}) {
        QTest::addRow("student: %s", statement) << student << QString::fromLatin1(statement) << false;
        QTest::addRow("assistant: %s", statement) << int(TUserAccessLevel::Assistant) << QString::fromLatin1(statement)
                                                  << false;
        QTest::addRow("teacher: %s", statement) << teacher << QString::fromLatin1(statement) << true;
    }
}

// Straight to the engine, as the level's user, each statement committed on its own.
void tst_CloudPeerGrants::levelUsersReachOnlyTheirGrants()
{
    QFETCH(int, level);
    QFETCH(QString, statement);
    QFETCH(bool, runs);

    // Taken by the owner before the level's user connects, and compared again once that connection
    // has been closed.
    const QStringList before = state();
    const QString name = QStringLiteral("level user");
    {
        // Connects as the database user that belongs to the level, going around the service
        // altogether, so that the engine alone decides. The inner scope ends the lives of the
        // connection and query objects before removeDatabase() is called.
        QSqlDatabase database = TDatabase::addFirebirdConnection(
            name, QString(), mPath, TCloudPeerGrants::userName(TUserAccessLevel(level)), QString(), -1);
        QVERIFY2(database.open(), qPrintable(database.lastError().text()));
        QSqlQuery query(database);
        // A successful exec() is not yet the outcome. The empty loop fetches every row, because a
        // SELECT or a block may meet the forbidden table only while its rows are being produced.
        bool ran = query.exec(statement);
        while (ran && query.next()) {
        }
        // A refusal may come with the first row.
        ran = ran && query.lastError().type() == QSqlError::NoError;
        // Checked in both directions, so a privilege that is missing fails the test just as one
        // too many does.
        QVERIFY2(ran == runs, qPrintable(query.lastError().text()));
        // The wording is checked so that a misspelt column or a missing table cannot pass for a
        // refusal; such errors also stop the statement, but with another message.
        if (!ran)
            QVERIFY2(query.lastError().text().contains(QLatin1String("no permission"))
                         || query.lastError().text().contains(QLatin1String("no privilege")),
                     qPrintable(query.lastError().text()));
        // Releases the statement before its connection is closed beneath it.
        query.finish();
        database.close();
    }
    // Qt warns and leaves queries unusable if a connection is removed while objects still refer to
    // it, which is why this stands after the scope. Removing it also frees the name for the next
    // data row.
    QSqlDatabase::removeDatabase(name);
    // Holds for allowed statements as well as refused ones. It is the deciding check for the
    // password procedure called with a guessed key, which runs without an error and must not have
    // stored anything.
    QCOMPARE(state(), before);
}

// Each row gives a login and the statements of one request, and every row expects a refusal. That
// is why these are real writes without WHERE 1 = 0, often aimed at seeded rows: if the engine let
// one through, the data would change. A list with one statement is sent as "sql", a longer one as
// "transaction".
void tst_CloudPeerGrants::engineRefusesWhatRulesMiss_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("statements");

    QTest::newRow("a student's own creation time")
        << "student" << QStringList{"UPDATE G_USER SET CREATED = CURRENT_TIMESTAMP WHERE LOGIN_NAME = 'student'"};
    QTest::newRow("a student removes a teacher") << "student" << QStringList{"DELETE FROM G_USER WHERE LOGIN_NAME = 'teacher'"};
    QTest::newRow("a grader adds a user")
        << "grader" << QStringList{"INSERT INTO G_USER (USER_NUM, LOGIN_NAME) VALUES (900, 'intruder')"};
    QTest::newRow("an assistant removes results") << "assistant" << QStringList{"DELETE FROM G_STATS"};
    // Names the level just below the administrator, to whom the other data function grants this
    // table.
    QTest::newRow("a teacher changes a scoring band") << "teacher" << QStringList{"UPDATE G_SCORING_BAND SET BAND_TEXT = 'Mine'"};
    // People below the teacher: no user or class added or removed, no class changed by a grader.
    QTest::newRow("an assistant adds a user")
        << "assistant" << QStringList{"INSERT INTO G_USER (USER_NUM, LOGIN_NAME) VALUES (900, 'intruder')"};
    // The student removed here is the seeded one, so a deletion that got through would be missing
    // from the users in state().
    QTest::newRow("an assistant removes a student") << "assistant" << QStringList{"DELETE FROM G_USER WHERE LOGIN_NAME = 'student'"};
    QTest::newRow("an assistant adds a class")
        << "assistant" << QStringList{"INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (1000090, 'New', 47)"};
    QTest::newRow("an assistant removes a class") << "assistant" << QStringList{"DELETE FROM G_CLASS WHERE CLASS_NUM <> 1"};
    // Copying is a procedure call, so what is refused is the EXECUTE privilege; the refusal does
    // not depend on class 1 or on the number chosen for the copy.
    QTest::newRow("an assistant copies a class") << "assistant" << QStringList{"EXECUTE PROCEDURE PROC_CLASS_COPY(1, 1000900)"};
    QTest::newRow("a grader renames a class") << "grader" << QStringList{"UPDATE G_CLASS SET CLASS_NAME = 'Mine'"};
    // Syllabi and their copies are the teacher's.
    QTest::newRow("an assistant renames a syllabus")
        << "assistant" << QStringList{"UPDATE G_SYLLABUS SET SYLLABUS_NAME = 'Mine' WHERE SYLLABUS_NUM = 47"};
    QTest::newRow("an assistant copies a syllabus")
        << "assistant" << QStringList{"EXECUTE PROCEDURE PROC_SYLLABUS_COPY(47, 1000900)"};
    QTest::newRow("a grader changes a class's levels") << "grader" << QStringList{"DELETE FROM G_CLASSLEVELS"};
    QTest::newRow("a grader changes a class's Professor values")
        << "grader" << QStringList{"UPDATE G_CLASS SET PERC_UP = 90, USE_GENERAL = 0"};
    QTest::newRow("a grader changes a topic's Professor values")
        << "grader" << QStringList{"UPDATE G_CLASSTOPIC SET PERC_UP = 90, MIN_ATTEMPTED = 20"};
    // A syllabus's levels and their commands are the teacher's too.
    for (const char *login : {"student", "assistant"}) {
        // Six rows for each of the two logins. The first two are plain writes to G_LEVEL, the
        // other four are procedure calls, so both the table's grants and those of the procedures
        // have to hold.
        QTest::addRow("%s renames a level", login) << login << QStringList{"UPDATE G_LEVEL SET LEVEL_NAME = 'Mine'"};
        QTest::addRow("%s removes a level", login) << login << QStringList{"DELETE FROM G_LEVEL"};
        QTest::addRow("%s moves a level up", login) << login << QStringList{"EXECUTE PROCEDURE LEVEL_MOVEUP(47, 12, 2)"};
        QTest::addRow("%s moves a level down", login)
            << login << QStringList{"EXECUTE PROCEDURE LEVEL_MOVEDOWN(47, 12, 1)"};
        QTest::addRow("%s copies a level", login) << login << QStringList{"EXECUTE PROCEDURE PROC_LEVEL_COPY(12001, 99, 0)"};
        QTest::addRow("%s copies a level to another syllabus", login)
            << login << QStringList{"EXECUTE PROCEDURE PROC_LEVEL_COPY_TO_SYLLABUS(12001, 99, 0, 1000900, 'Mine')"};
    }
    QTest::newRow("a teacher sets a student's secret")
        << "teacher" << QStringList{"UPDATE G_USER SET TOTP = 'chosen' WHERE LOGIN_NAME = 'student'"};
    // Would set the column for every user. It is refused even though clearing would change little
    // once the secrets have moved, because the privilege is judged by the column named and not by
    // its values.
    QTest::newRow("an administrator clears a secret") << "admin" << QStringList{"UPDATE G_USER SET TOTP = ''"};
    // Tried on the system administrator's own row, to show that neither the highest level nor
    // owning the row opens the column.
    QTest::newRow("a system administrator sets a secret")
        << "sysadmin" << QStringList{"UPDATE G_USER SET TOTP = 'chosen' WHERE LOGIN_NAME = 'sysadmin'"};
    // Supplied content and its level tables are the staff's to edit, and so are the
    // reference libraries with rules of their own.
    for (const char *login : {"student", "assistant"}) {
        // The five tables written in this loop are all read by state(): the periods and composers
        // by name, the three level tables by their number of rows.
        QTest::addRow("%s changes supplied content", login)
            << login << QStringList{"UPDATE C_MUSIC_PERIOD SET MUSIC_PERIOD_NAME = 'changed'"};
        QTest::addRow("%s changes a supplied composer", login)
            << login << QStringList{"UPDATE C_COMPOSER SET NAME_LAST = 'changed'"};
        QTest::addRow("%s writes a level table", login)
            << login << QStringList{"INSERT INTO L_CONTROLLER (LEVEL_DEF_NUM) VALUES (999999)"};
        QTest::addRow("%s writes a topic's level table", login)
            << login << QStringList{"INSERT INTO Z_CAD (LEVEL_DEF_NUM) VALUES (999999)"};
        QTest::addRow("%s removes a syllabus terminology", login) << login << QStringList{"DELETE FROM Y_CAD"};
    }
    // The records of sign-ins are the service's own: no level writes them.
    for (const char *login : {"student", "teacher", "sysadmin"}) {
        // Includes the highest level, as no client statement of any of the three may touch these
        // records. The insert would otherwise add a sign-in for every user of the school.
        QTest::addRow("%s records a sign-in", login)
            << login << QStringList{"INSERT INTO G_USER_LOGIN (USER_NUM, APP_NUM, LOGIN_TIMESTAMP) "
                                    "SELECT USER_NUM, 2, CURRENT_TIMESTAMP FROM G_USER"};
        QTest::addRow("%s removes the sign-ins", login) << login << QStringList{"DELETE FROM G_USER_LOGIN"};
    }
    // The library's files and questions with their links are the staff's.
    for (const char *statement : {"UPDATE C_CONTENT_FILE SET FILE_NAME = 'changed.kdml'",
                                  "INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, SIZE_KB) VALUES "
                                  "(1000900, 'notation editor.kolml', 3, 1)",
                                  "INSERT INTO C_CONTENT_FILE_DATA (UUID, FILE_BLOB) VALUES "
                                  "('{3b0f6a1e-52c4-4d8e-9a71-0c5e2f4b8d19}', 'bytes')",
                                  "UPDATE C_CONTENT_QUESTION SET PLAY_TEMPO_OVERRIDE = 84, STARTING_TYPE = 5",
                                  "DELETE FROM C_QUESTION_EXTRACT",
                                  "UPDATE C_QUESTION_EXTRACT SET OPTIONS = 'V2 V;PhoneticButtonsHidden btnStress;'"})
        QTest::addRow("a student: %s", statement) << "student" << QStringList{QString::fromLatin1(statement)};
    // What a teacher's import, notation item and delete write of the school's recording, from
    // a student's session.
    for (const char *statement : {"UPDATE C_CONTENT_EXTRACT SET END_POS = 1 WHERE EXTRACT_NUM = 1000800",
                                  "INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT) VALUES "
                                  "(1000801, 1000800, 0)",
                                  "UPDATE C_CONTENT_FILE_DATA SET FILE_BLOB = 'theirs'",
                                  "DELETE FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM = 1000800",
                                  "DELETE FROM C_CONTENT_FILE WHERE FILE_NUM = 1000800",
                                  "DELETE FROM C_CONTENT_FILE_DATA"})
        QTest::addRow("a student's library write: %s", statement) << "student"
                                                                  << QStringList{QString::fromLatin1(statement)};
    // Two statements, so they travel as one transaction, in the order an import writes them: the
    // file first, then the extract that refers to it. Neither may be left behind, and state()
    // lists both tables row by row.
    QTest::newRow("a student imports a recording: its file and its default extract")
        << "student"
        << QStringList{"INSERT INTO C_CONTENT_FILE (FILE_NUM, FILE_NAME, CONTENT_TYPE, SIZE_KB) VALUES "
                       "(1000810, 'theirs.wav', 1, 1)",
                       "INSERT INTO C_CONTENT_EXTRACT (EXTRACT_NUM, FILE_NUM, IS_DEFAULT) VALUES (1000810, 1000810, 1)"};
    // The question writes of a student's session, which the rules refuse first.
    for (const char *statement : {"UPDATE C_CONTENT_QUESTION SET QUESTION_TEXT = 'Mine' WHERE QUESTION_NUM = 1000",
                                  "UPDATE OR INSERT INTO C_CONTENT_QUESTION (QUESTION_NUM, USER_TAGS) VALUES (1000, 'mine') "
                                  "MATCHING (QUESTION_NUM)",
                                  "UPDATE C_QUESTION_CHOICE SET CHOICE_TEXT = 'Minor' WHERE QUESTION_NUM = 1000",
                                  "INSERT INTO C_QUESTION_CHOICE (QUESTION_NUM, CHOICE_NUM, CHOICE_TEXT) VALUES (1000, 2, 'x')",
                                  "DELETE FROM C_QUESTION_RATING WHERE QUESTION_NUM = 1000",
                                  "DELETE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000"})
        QTest::addRow("a student's question write: %s", statement) << "student"
                                                                   << QStringList{QString::fromLatin1(statement)};
    // The limit of 1000000 takes in the school's own recording, 1000800, so a delete that got
    // through would show up in the file and extract rows.
    for (const char *statement : {"DELETE FROM C_CONTENT_EXTRACT WHERE EXTRACT_NUM >= 1000000",
                                  "DELETE FROM C_CONTENT_FILE WHERE FILE_NUM >= 1000000"})
        QTest::addRow("a teacher: %s", statement) << "teacher" << QStringList{QString::fromLatin1(statement)};
    // A teacher may change this question's text and tags according to the grants, so the row shows
    // that removing it needs more.
    QTest::newRow("a teacher removes a supplied question")
        << "teacher" << QStringList{"DELETE FROM C_CONTENT_QUESTION WHERE QUESTION_NUM = 1000"};
    // Four procedure calls for each of two logins, eight rows. They match the calls in
    // levelUsersReachOnlyTheirGrants_data(), but here the engine's refusal has to find its way
    // back through the service.
    for (const char *login : {"student", "assistant"}) {
        QTest::addRow("%s copies a course", login)
            << login << QStringList{"EXECUTE PROCEDURE PROC_COURSE_COPY((SELECT MIN(COURSE_NUM) FROM G_COURSE), 1000900)"};
        QTest::addRow("%s removes a course's entry", login)
            << login
            << QStringList{"EXECUTE PROCEDURE COURSE_ENTRY_DELETE((SELECT MIN(COURSE_NUM) FROM G_COURSE_ENTRY), 1)"};
        QTest::addRow("%s moves a course's entry up", login)
            << login << QStringList{"EXECUTE PROCEDURE COURSE_ENTRY_MOVEUP((SELECT MIN(COURSE_NUM) FROM G_COURSE_ENTRY), 2)"};
        QTest::addRow("%s moves a course's entry down", login)
            << login
            << QStringList{"EXECUTE PROCEDURE COURSE_ENTRY_MOVEDOWN((SELECT MIN(COURSE_NUM) FROM G_COURSE_ENTRY), 1)"};
    }
    // What the teacher's courses page writes, from a student's session.
    for (const char *statement :
         {"INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES (1000901, 0, 2, 'Mine')",
          "INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) SELECT MIN(COURSE_NUM), 1 FROM G_COURSE",
          "UPDATE G_COURSE SET TIME_LIMIT = 1500",
          "UPDATE G_COURSE_ENTRY SET TIME_LIMIT_SECS = 120",
          "INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US) VALUES (1000901, 1)",
          "UPDATE G_COURSE SET DRILL_OPTIONS_NUM = NULL",
          "INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, END_DATE_TIME, DAYLIGHT_SAVING) SELECT "
          "MIN(COURSE_NUM), '2027-03-01 09:00:00', '2027-03-08 17:00:00', 0 FROM G_COURSE",
          "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) SELECT MIN(COURSE_NUM), 900, 0, "
          "'Mine' FROM G_COURSE",
          "UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = 'Mine'"})
        QTest::addRow("a student's course write: %s", statement) << "student"
                                                                 << QStringList{QString::fromLatin1(statement)};
    // What the course entries page writes of the tables of an entry, from a student's session.
    for (const char *statement :
         {"DELETE FROM G_COURSE_ENTRY WHERE COURSE_NUM = 1000850 AND ENTRY_NUM = 2",
          "UPDATE OR INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (1000850, 1, 9) "
          "MATCHING (COURSE_NUM, ENTRY_NUM)",
          "DELETE FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = 1000850",
          "UPDATE OR INSERT INTO G_COURSE_ENTRY_OPTIONS (COURSE_NUM, ENTRY_NUM, OPTIONS) VALUES (1000850, 1, '{\"a\":1}') "
          "MATCHING (COURSE_NUM, ENTRY_NUM)",
          "DELETE FROM G_COURSE_ENTRY_OPTIONS WHERE COURSE_NUM = 1000850",
          "UPDATE OR INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
          "VALUES (1000850, 1, 3, 1000) MATCHING (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM)",
          "DELETE FROM G_COURSE_ENTRY_QUESTION WHERE COURSE_NUM = 1000850 AND ENTRY_NUM = 1 AND QUESTION_SEQ_NUM > 1",
          "DELETE FROM G_COURSE_ENTRY_FIGURED_CHORD WHERE COURSE_NUM = 1000850 AND ENTRY_NUM = 1 AND TONALITY = 1",
          "UPDATE OR INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD (COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM) VALUES "
          "(1000850, 1, 1, 2) MATCHING (COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM)"})
        QTest::addRow("a student's entry write: %s", statement) << "student"
                                                                << QStringList{QString::fromLatin1(statement)};
    // The student may store the first statement, so the refusal comes only at the second and the
    // first has to be undone with it. state() counts results per user: the student has one from
    // the set-up, and a count of two would mean that the request was applied in part.
    QTest::newRow("a student's result, then supplied content removed")
        << "student"
        << QStringList{"INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) SELECT USER_NUM, 2, DATE '2024-03-01' FROM G_USER WHERE LOGIN_NAME = 'student'",
                       "DELETE FROM C_MUSIC_PERIOD"};
    // The result written first goes back with the refused change.
    QTest::newRow("a student's result, then another user's row removed")
        << "student"
        << QStringList{"INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) SELECT USER_NUM, 2, DATE '2024-03-01' FROM G_USER WHERE LOGIN_NAME = 'student'",
                       "DELETE FROM G_USER WHERE LOGIN_NAME = 'teacher'"};
}

// Through the service with no rules at all: the engine's refusal is the protocol's error
// element, and nothing of the request is applied.
void tst_CloudPeerGrants::engineRefusesWhatRulesMiss()
{
    QFETCH(QString, login);
    QFETCH(QStringList, statements);

    // Taken for each row anew, so a change made by one request is not blamed on the next.
    const QStringList before = state();
    const QDomElement root =
        answer(login, statements.size() > 1 ? QStringLiteral("transaction") : QStringLiteral("sql"), statements);
    QCOMPARE(root.tagName(), QStringLiteral("error"));
    // The engine's error has to arrive as a lack of rights, and not as some general database
    // error, since the type is what the client can tell apart.
    QCOMPARE(root.attribute(QStringLiteral("type")).toInt(), int(TErrorTypeNS::etUnauthorized));
    // The engine's own words show that it did the refusing, so a refusal made elsewhere in the
    // service with the same type would not pass.
    QVERIFY2(root.text().contains(QLatin1String("no permission")), qPrintable(root.text()));
    QCOMPARE(state(), before);
}

// Each row gives a login, a statement on G_SETTINGS and whether it is stored. The expected
// outcomes rest on the values that the test function resets before each row, such as an empty
// report paper, a SECURITY_LEVEL of 2 and a PWS_LENGTH of 4.
void tst_CloudPeerGrants::engineKeepsSettingsToTheFill_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("accepted");

    // UPDATE OR INSERT with MATCHING updates the row with the same APP_NUM or inserts one if there
    // is none. For application 1 it changes the existing settings, among them two stored passwords
    // and the second factor's requirement.
    const QString secrets = QStringLiteral("UPDATE OR INSERT INTO G_SETTINGS (APP_NUM, REQUIRE_TOTP_FOR_ACCESS, "
                                           "ADMIN_PASSWORD_ENC, USER_AUTO_PASSWORD_ENC) VALUES (1, 0, 'AB', 'CD') "
                                           "MATCHING (APP_NUM)");
    // The same form for application 2, whose row the test function deletes first, so this one
    // always arrives as an insert.
    const QString newRow = QStringLiteral("UPDATE OR INSERT INTO G_SETTINGS (APP_NUM, SECURITY_LEVEL, PWS_LENGTH) "
                                          "VALUES (2, 0, 1) MATCHING (APP_NUM)");
    for (const char *login : {"student", "grader", "assistant"}) {
        // Each login below the teacher gets two refusals and one accepted write. The accepted one
        // shows that these levels are not shut out of the table, only held to certain columns and
        // values.
        QTest::addRow("%s fills the school's passwords", login) << login << secrets << false;
        QTest::addRow("%s adds a settings row", login) << login << newRow << false;
        QTest::addRow("%s fills the report paper", login)
            << login << "UPDATE OR INSERT INTO G_SETTINGS (APP_NUM, REPORT_PAPER) VALUES (1, 'A4') MATCHING (APP_NUM)"
            << true;
    }
    // A removal fails on the table's privileges, before any check of the columns, which is why the
    // test function accepts either of two messages.
    QTest::newRow("student removes the settings") << "student" << "DELETE FROM G_SETTINGS" << false;
    // The reset puts LANG_RHYTHM at 0, so the expression gives 1 and is a real change. A value of
    // 0 already counts as set, so there is nothing left to fill.
    QTest::newRow("student sets the rhythm names where they are set")
        << "student" << "UPDATE G_SETTINGS SET LANG_RHYTHM = 1 - LANG_RHYTHM WHERE APP_NUM = 1" << false;
    // Each changed column at the level it needs, at every level.
    QTest::newRow("teacher changes the school's passwords") << "teacher" << secrets << false;
    // Refused even to the highest level, so the cause is the columns themselves and not the rank
    // of whoever writes them.
    QTest::newRow("system administrator stores the school's passwords") << "sysadmin" << secrets << false;
    QTest::newRow("teacher adds a settings row") << "teacher" << newRow << false;
    // A new row's columns are judged from nothing: its password rules are the system administrator's.
    QTest::newRow("system administrator adds a settings row with logins")
        << "sysadmin" << "INSERT INTO G_SETTINGS (APP_NUM, SECURITY_LEVEL) VALUES (2, 2)" << true;
    // Would take the level from 2 to 0. Compare the row above it, in which the system
    // administrator may choose a SECURITY_LEVEL for a new row.
    QTest::newRow("administrator turns security off")
        << "admin" << "UPDATE G_SETTINGS SET SECURITY_LEVEL = 0 WHERE APP_NUM = 1" << false;
    // Since 5 is odd, 5 minus a whole number never equals that number, so the statement changes
    // the value whatever it was. That matters because the reset leaves this column alone, and an
    // accepted write has to show a difference.
    QTest::newRow("teacher changes the single users' voice")
        << "teacher" << "UPDATE G_SETTINGS SET USER_SINGLE_VOICE = 5 - USER_SINGLE_VOICE" << false;
    QTest::newRow("administrator changes the single users' voice")
        << "admin" << "UPDATE G_SETTINGS SET USER_SINGLE_VOICE = 5 - USER_SINGLE_VOICE" << true;
    // Two columns at once, both judged: the paper goes from unset to 'Letter' and the report
    // option from 0 to 1.
    QTest::newRow("assistant changes the report paper")
        << "assistant" << "UPDATE G_SETTINGS SET REPORT_PAPER = 'Letter', REPORTS_ONLY_LOGIN_NAME = 1" << true;
    // From 4 to 6. The three rows on length belong together: a student may raise it to 6, an
    // administrator may not go on to 8, and a system administrator may.
    QTest::newRow("student raises a short password length to 6")
        << "student" << "UPDATE G_SETTINGS SET PWS_LENGTH = 6" << true;
    QTest::newRow("administrator lengthens short passwords beyond 6")
        << "admin" << "UPDATE G_SETTINGS SET PWS_LENGTH = 8" << false;
    QTest::newRow("system administrator lengthens short passwords beyond 6")
        << "sysadmin" << "UPDATE G_SETTINGS SET PWS_LENGTH = 8" << true;
}

// Through the service with no rules at all, on a row whose report paper is unset: below
// the teacher, the engine stores the locale's fill and nothing else.
void tst_CloudPeerGrants::engineKeepsSettingsToTheFill()
{
    QFETCH(QString, login);
    QFETCH(QString, statement);
    QFETCH(bool, accepted);

    // Uses the owner's connection to put the settings back, since an accepted row really changes
    // them and the next row must start from the same values.
    const QSqlDatabase owner = mDatabase.connection();
    QSqlQuery reset(owner);
    // Clears away a row for application 2 that an earlier accepted insert left; otherwise the next
    // statement for it would be judged as an update instead of a new row.
    QVERIFY2(reset.exec(QStringLiteral("DELETE FROM G_SETTINGS WHERE APP_NUM <> 1")), qPrintable(reset.lastError().text()));
    // Sets each column that the expected outcomes depend on, including the NULL for the second
    // factor's requirement. A new data row that relies on another column needs it added here.
    QVERIFY2(reset.exec(QStringLiteral("UPDATE G_SETTINGS SET REPORT_PAPER = '', LANG_RHYTHM = 0, ADMIN_PASSWORD_ENC = '', "
                                       "USER_AUTO_PASSWORD_ENC = '', REQUIRE_TOTP_FOR_ACCESS = NULL, "
                                       "SECURITY_LEVEL = 2, PWS_LENGTH = 4, REPORTS_ONLY_LOGIN_NAME = 0")),
             qPrintable(reset.lastError().text()));
    const QString settings = QStringLiteral("SELECT * FROM G_SETTINGS ORDER BY APP_NUM");
    // Read after the reset and not before it, so that the comparison covers the client's statement
    // alone.
    const QStringList before = rows(owner, settings);
    const QDomElement root = answer(login, QStringLiteral("sql"), {statement});
    // Being accepted means more than the absence of an error: the stored rows must differ from
    // before. A statement that writes the value already there would fail here, so choose values
    // other than the reset ones. The return keeps accepted rows away from the refusal checks.
    if (accepted) {
        QVERIFY2(root.tagName() != QLatin1String("error"), qPrintable(root.text()));
        QVERIFY(rows(owner, settings) != before);
        return;
    }
    QCOMPARE(root.tagName(), QStringLiteral("error"));
    QCOMPARE(root.attribute(QStringLiteral("type")).toInt(), int(TErrorTypeNS::etUnauthorized));
    // The guard's refusal, or for a removal the privileges' own.
    QVERIFY2(root.text().contains(QLatin1String("You may not change G_SETTINGS."))
                 || root.text().contains(QLatin1String("no permission")),
             qPrintable(root.text()));
    // The whole of every settings row is compared, so a refused statement cannot have stored some
    // of its columns.
    QCOMPARE(rows(owner, settings), before);
}

// The rows rest on two messages that the test function puts in place: 77000 is already addressed
// to the student, and 77001 has no recipient yet. Sending uses 77001, marking as viewed uses
// 77000.
void tst_CloudPeerGrants::engineSendsUserMessagesFromGraderUp_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("statement");
    QTest::addColumn<bool>("accepted");

    // One statement for three senders, so that the different outcomes come from the level of the
    // login and nothing else.
    const QString notice = QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM) SELECT 77001, USER_NUM "
                                          "FROM G_USER WHERE LOGIN_NAME = 'student'");
    // Refused although the message would go to the sender alone; what counts is making the row,
    // not whose it is.
    QTest::newRow("a student sends a notice to themself") << "student" << notice << false;
    QTest::newRow("a student sends a notice to a teacher")
        << "student"
        << "INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM) SELECT 77001, USER_NUM FROM G_USER WHERE LOGIN_NAME = "
           "'teacher'"
        << false;
    // The lowest level that may send. Together with the student's row above it fixes the border.
    QTest::newRow("a grader sends a notice") << "grader" << notice << true;
    QTest::newRow("a teacher sends a notice") << "teacher" << notice << true;
    // Marking a message as viewed stays the student's.
    QTest::newRow("a student marks their message viewed")
        << "student"
        << "UPDATE G_USER_MESSAGE SET MESSAGE_VIEWED_UTC = CURRENT_TIMESTAMP WHERE MESSAGE_NUM = 77000"
        << true;
}

// Through the service with no rules at all: the engine keeps a student from making rows of
// the users' messages, which the privilege to update them brings along.
void tst_CloudPeerGrants::engineSendsUserMessagesFromGraderUp()
{
    QFETCH(QString, login);
    QFETCH(QString, statement);
    QFETCH(bool, accepted);

    // The owner prepares the messages, as the guard under test would refuse a student who wrote
    // the same rows.
    const QSqlDatabase owner = mDatabase.connection();
    // The list starts by removing both messages, since an earlier row left them behind, and then
    // makes them again, so each data row finds the same two.
    QSqlQuery reset(owner);
    for (const QString &sql :
         {QStringLiteral("DELETE FROM G_SCHOOL_MESSAGE WHERE MESSAGE_NUM IN (77000, 77001)"),
          QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM) VALUES (77000)"),
          QStringLiteral("INSERT INTO G_SCHOOL_MESSAGE (MESSAGE_NUM) VALUES (77001)"),
          QStringLiteral("INSERT INTO G_USER_MESSAGE (MESSAGE_NUM, USER_NUM) SELECT 77000, USER_NUM FROM G_USER "
                         "WHERE LOGIN_NAME = 'student'")})
        QVERIFY2(reset.exec(sql), qPrintable(reset.lastError().text()));
    // MESSAGE_VIEWED_UTC is read too, because marking a message as viewed adds no row and would
    // otherwise look as if nothing had happened.
    const QString messages = QStringLiteral("SELECT MESSAGE_NUM, USER_NUM, MESSAGE_VIEWED_UTC FROM G_USER_MESSAGE "
                                            "ORDER BY 1, 2");
    const QStringList before = rows(owner, messages);
    const QDomElement root = answer(login, QStringLiteral("sql"), {statement});
    // The sender's new row or the changed viewing time has to be visible to the owner; an answer
    // without an error is not enough. Accepted rows end here.
    if (accepted) {
        QVERIFY2(root.tagName() != QLatin1String("error"), qPrintable(root.text()));
        QVERIFY(rows(owner, messages) != before);
        return;
    }
    QCOMPARE(root.tagName(), QStringLiteral("error"));
    QCOMPARE(root.attribute(QStringLiteral("type")).toInt(), int(TErrorTypeNS::etUnauthorized));
    // The whole sentence is looked for, so that a plain "no permission" from the grants would not
    // do: the refusal has to come from the check made for sending.
    QVERIFY2(root.text().contains(QLatin1String("Sending a message to a user needs the access of a grader.")),
             qPrintable(root.text()));
    QCOMPARE(rows(owner, messages), before);
}

// The three levels below the teacher must be refused, and the teacher is the lowest one to get a
// token.
void tst_CloudPeerGrants::mediaUploadsNeedATeacherWithoutRules_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("issued");

    for (const char *login : {"student", "grader", "assistant"})
        QTest::addRow("%s", login) << login << false;
    QTest::newRow("teacher") << "teacher" << true;
}

// Through the service with no rules at all: the bytes of library media are stored by the
// service's own connection, so no grant stands in their way, and the service gives the
// token for an upload to teachers and above only. A refusal is the protocol's error element
// without a token, and stores nothing.
void tst_CloudPeerGrants::mediaUploadsNeedATeacherWithoutRules()
{
    QFETCH(QString, login);
    QFETCH(bool, issued);

    // Compared at the end for both outcomes: asking for a token sends no bytes, so even a request
    // that is granted leaves the library as it was.
    const QStringList before = state();
    // Carries no statements, so everything the service judges is in the attributes and the session
    // of the login.
    const QDomElement root = answer(login, QStringLiteral("mediaupload"), {},
                                    {{QStringLiteral("checksum"), QString(64, QLatin1Char('c'))},
                                     {QStringLiteral("filename"), QStringLiteral("tone.ogg")}});
    // One comparison for both outcomes: a token that is missing for the teacher fails it, and so
    // does one that slips into a refusal for the others.
    QCOMPARE(root.hasAttribute(QStringLiteral("media_item_token")), issued);
    if (issued) {
        QVERIFY2(root.tagName() != QLatin1String("error"), qPrintable(root.text()));
        // An attribute can be present and still be empty, which the check above would let pass.
        QVERIFY(!root.attribute(QStringLiteral("media_item_token")).isEmpty());
    } else {
        QCOMPARE(root.tagName(), QStringLiteral("error"));
        // No grant is involved here, so the service's own message is expected where the statement
        // tests look for the engine's "no permission".
        QCOMPARE(root.attribute(QStringLiteral("type")).toInt(), int(TErrorTypeNS::etUnauthorized));
        QVERIFY2(root.text().contains(QLatin1String("Uploading library media needs a teacher's sign-in.")),
                 qPrintable(root.text()));
    }
    QCOMPARE(state(), before);
}

// The privileges follow the rights they are made from, both ways: what a narrower table
// no longer admits is taken back, and given again by the service's own. On a copy of the
// school: after column privileges of some users are revoked, the engine (Firebird 3) can
// refuse a column's update to a user who still holds it (it reads as held; a backup and
// restore mends it), so the narrowing stays off the school of the other functions.
void tst_CloudPeerGrants::privilegesFollowTheRights()
{
    const QString name = QStringLiteral("narrowed school");
    {
        // Opens the copy as SYSDBA, apart from mDatabase and the service, so that the grants of
        // the shared school are not touched. The scope ends this connection object before its name
        // is removed below.
        QSqlDatabase owner = TDatabase::addFirebirdConnection(name, QString(), mNarrowedPath, QStringLiteral("SYSDBA"),
                                                              QString(), -1);
        QVERIFY2(owner.open(), qPrintable(owner.lastError().text()));
        // Should a check fail in there, control still comes back to this point, and the lines
        // below close and remove the connection.
        followTheRights(owner);
        owner.close();
    }
    QSqlDatabase::removeDatabase(name);
}

// Applies a narrower set of rights and then the usual one, and reads the engine's own list of
// privileges after each step. The starting state is checked as well, since a privilege that was
// never there would make its removal look like a success.
void tst_CloudPeerGrants::followTheRights(const QSqlDatabase &owner)
{
    // Counts the entries that let KD_STUDENT insert into G_STATS, 'I' being the engine's letter
    // for INSERT. It serves as a sample that should go from 1 to 0 and back to 1.
    const QString studentInserts = QStringLiteral(
        "SELECT COUNT(*) FROM RDB$USER_PRIVILEGES WHERE RDB$USER = 'KD_STUDENT' AND RDB$RELATION_NAME = 'G_STATS' "
        "AND RDB$PRIVILEGE = 'I'");
    // The number of all privileges in the school, for every user and object. The sample above
    // cannot tell whether some other privilege was lost or added on the way, and this total can.
    const QString held = QStringLiteral("SELECT COUNT(*) FROM RDB$USER_PRIVILEGES");
    const QStringList granted = rows(owner, held);
    QCOMPARE(rows(owner, studentInserts), QStringList{"1"});

    using Action = TCloudPeerRights::Action;
    // A single rule for the tables whose names begin with G_, G_STATS among them, with Teacher as
    // its level. Its function admits everything, so the level is the one thing that keeps a
    // student out, and the grants have to take it into account.
    const QList<TCloudPeerRights::Rule> staffOnly{{QStringLiteral("G_*"),
                                                   {Action::Insert, Action::Update, Action::Delete, Action::Merge},
                                                   [](TTaskResult &, TCloudPeerRights::Context &) { return true; },
                                                   nullptr,
                                                   TUserAccessLevel::Teacher}};
    TTaskResult result;
    // Must take privileges away and not merely add the ones it finds wanting, or the student's
    // count in the next line would still be 1.
    QVERIFY2(TCloudPeerGrants::apply(result, owner, TCloudPeerRights(staffOnly)), qPrintable(result.message()));
    QCOMPARE(rows(owner, studentInserts), QStringList{"0"});

    // Called without rights this time, which brings back the service's own set and with it the
    // student's insert.
    QVERIFY2(TCloudPeerGrants::apply(result, owner), qPrintable(result.message()));
    QCOMPARE(rows(owner, studentInserts), QStringList{"1"});
    // The total has to equal the one read at the start, so going there and back leaves neither
    // gaps nor extra entries.
    QCOMPARE(rows(owner, held), granted);
}

// Provides the main function that runs the slots. The moc file is included after it because a
// class with Q_OBJECT that is defined in a .cpp file needs its generated code in the same
// translation unit.
QTEST_MAIN(tst_CloudPeerGrants)
#include "tst_cloud_peer_grants.moc"
