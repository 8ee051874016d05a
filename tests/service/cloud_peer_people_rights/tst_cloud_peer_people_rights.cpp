// The service's rules on what People writes, as the statements reach it from signed-in
// sessions: an Assistant edits existing users not above its level and the classes, while
// adding and removing users and classes stays with teachers; staff never delete their own
// account, a user above them or (unless the school's start values let them) a frozen
// student; another user's practice results go only by an administrator's hand. A refused
// request is the protocol's error element and leaves nothing of itself behind.

#include "cloud_peer_database.h"
#include "cloud_peer_options.h"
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

// Goes into the login data of each request answer() builds, the sign-ins included.
const QString School = QStringLiteral("DEMO");

// initTestCase adds these before it runs Fixture, whose statements pick users by login name, and
// passwordOf looks up the sign-in password here. Only the grader, the assistant and the teacher
// sign in; the admin is there as a user above the teacher. A user whom a passing row deletes
// (newly_practised, frozen_too, frozen_teacher) can't serve a later row, which is why frozen and
// also_new stand beside them for the refused deletions.
const QList<TCloudPeerDatabase::Account> Accounts = {
    {QStringLiteral("grader"), QStringLiteral("Grad3r pass"), TUserAccessLevel::Grader},
    {QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), TUserAccessLevel::Assistant},
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), TUserAccessLevel::Teacher},
    {QStringLiteral("admin"), QStringLiteral("Adm1n pass"), TUserAccessLevel::Admin},
    // The users the sessions write.
    {QStringLiteral("colleague"), QStringLiteral("Coll3ague pass"), TUserAccessLevel::Teacher},
    {QStringLiteral("pupil"), QStringLiteral("Pup1l pass"), TUserAccessLevel::Student},
    {QStringLiteral("mover"), QStringLiteral("Mov3r pass"), TUserAccessLevel::Student},
    {QStringLiteral("newly_practised"), QStringLiteral("N3wly pass"), TUserAccessLevel::Student},
    {QStringLiteral("also_new"), QStringLiteral("Als0 pass"), TUserAccessLevel::Student},
    {QStringLiteral("frozen"), QStringLiteral("Fr0zen pass"), TUserAccessLevel::Student},
    {QStringLiteral("frozen_too"), QStringLiteral("Fr0zen too pass"), TUserAccessLevel::Student},
    {QStringLiteral("frozen_teacher"), QStringLiteral("Fr0zen teacher"), TUserAccessLevel::Teacher},
};

// A login missing from Accounts gives a null string, so its start request would carry an empty
// password.
QString passwordOf(const QString &loginName)
{
    for (const TCloudPeerDatabase::Account &account : Accounts) {
        if (account.loginName == loginName)
            return account.password;
    }
    return QString();
}

// The user of the login, in a statement.
QString userOf(const char *loginName)
{
    // The parentheses let the result stand wherever a statement takes a value, as in "WHERE
    // USER_NUM = (SELECT ...)". The login name goes in unescaped, so it must hold no quote.
    return QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')").arg(QLatin1String(loginName));
}

// Every user in the Default Class and program 2; the choir (with a syllabus, a minimum
// level and a topic) and the band; a practice result of the pupil's; first results a month
// old (frozen, for a student) and two days old.
const QStringList Fixture = {
    QStringLiteral("DELETE FROM G_USER_APP"),
    QStringLiteral("INSERT INTO G_USER_APP (USER_NUM, APP_NUM) SELECT USER_NUM, 2 FROM G_USER"),
    QStringLiteral("INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) SELECT USER_NUM, 1 FROM G_USER U WHERE NOT EXISTS "
                   "(SELECT 1 FROM G_USER_CLASS C WHERE C.USER_NUM = U.USER_NUM AND C.CLASS_NUM = 1)"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM, PERC_UP) VALUES (1000005, 'Choir', 47, 90)"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (1000006, 'Band', 47)"),
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS (CLASS_NUM, SYLLABUS_NUM) VALUES (1000005, 47)"),
    QStringLiteral("INSERT INTO G_CLASSLEVELS (CLASS_NUM, TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM) VALUES (1000005, 12, 47, 300)"),
    QStringLiteral("INSERT INTO G_CLASSTOPIC (CLASS_NUM, TOPIC_NUM, TOPIC_ACTIVE, NUMRETRIES) VALUES (1000005, 12, 1, 1)"),
    QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE) SELECT USER_NUM, 1, DATE '2026-12-01' "
                   "FROM G_USER WHERE LOGIN_NAME = 'pupil'"),
    QStringLiteral("UPDATE G_USER SET FIRST_RESULT_TIME = DATEADD(-30 DAY TO CURRENT_TIMESTAMP) "
                   "WHERE LOGIN_NAME IN ('frozen', 'frozen_too', 'frozen_teacher')"),
    QStringLiteral("UPDATE G_USER SET FIRST_RESULT_TIME = DATEADD(-2 DAY TO CURRENT_TIMESTAMP) "
                   "WHERE LOGIN_NAME IN ('newly_practised', 'also_new')"),
};

// Turns each row of the result into one string, its columns joined by '|', so that a result
// compares with a plain list: a first name Edited with voice type 2 reads "Edited|2". Nulls read
// "<null>" to differ from empty text, and trimming drops the blanks that pad a fixed-width column.
QStringList rows(const QSqlDatabase &database, const QString &statement)
{
    QSqlQuery query(database);
    // A failed statement gives one entry with the error's text instead of an empty list, so a
    // comparison with the expected rows fails and shows why.
    if (!query.exec(statement))
        return {QStringLiteral("error: ") + query.lastError().text()};
    QStringList read;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < query.record().count(); ++column)
            values << (query.isNull(column) ? QStringLiteral("<null>") : query.value(column).toString().trimmed());
        read << values.join(QLatin1Char('|'));
    }
    return read;
}

} // namespace

// Runs each request through a real service on a real database and judges it by the root of the
// answer and by what the tables hold afterwards. initTestCase fills one school, sets two services
// on it and signs in; answer() then sends requests in those sessions, while rows() and state()
// read the tables directly. Nothing resets the school between data rows, so what a passing row
// wrote stays for the rows after it.
class tst_CloudPeerPeopleRights : public QObject
{
    Q_OBJECT

private:
    // What People's writes could change, read by the owner: the users, their classes,
    // programs, key ranges and stored passwords, the practice results, and the classes with their
    // syllabi, levels and topics.
    QStringList state() const;
    // The root element of the service's answer to the request of the session's user (of
    // the service that lets staff delete frozen students, or of the one that does not).
    QDomElement answer(bool frozenDeletable, const QString &loginName, const QString &name,
                       const QStringList &statements = {}, const QMap<QString, QString> &attributes = {});

    // Holds the school's database file. Members are destroyed in reverse order of declaration, so
    // the folder, declared first, is removed after the services and the database have gone.
    QTemporaryDir mFolder;
    TCloudPeerDatabase mDatabase;
    // The school's two start values of delete_frozen_users: off (the default) and on.
    std::unique_ptr<TCloudPeerService> mService;
    // Works on a second connection to the same school, so both services act on the same users and
    // classes.
    std::unique_ptr<TCloudPeerService> mDeletingService;
    // Keyed by login name, with "deleting " in front for the sessions of mDeletingService:
    // "teacher" and "deleting teacher" are two sessions of one user. answer() fills an entry from
    // the reply to a start request and uses it for the later ones.
    QHash<QString, TCloudLoginData> mSessions;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void writes_data();
    void writes();
    void passwordsOfOthers_data();
    void passwordsOfOthers();
};

// Joins the rows of all the statements into one list, so two snapshots compare with a single
// QCOMPARE. Each statement is ordered, as the database promises no order otherwise and equal
// contents could compare as different. Practice results are only counted per user, which shows
// added or removed ones. A new refused row that writes a column not read here needs that column
// added, or its comparison can't notice a change.
QStringList tst_CloudPeerPeopleRights::state() const
{
    const QSqlDatabase owner = mDatabase.connection();
    QStringList read;
    for (const QString &statement :
         {QStringLiteral("SELECT USER_NUM, USER_ACCESS, LOGIN_NAME, FIRST_NAME, CLASS_NUM, VOICETYPE FROM G_USER "
                         "ORDER BY USER_NUM"),
          QStringLiteral("SELECT USER_NUM, CLASS_NUM FROM G_USER_CLASS ORDER BY 1, 2"),
          QStringLiteral("SELECT USER_NUM, APP_NUM FROM G_USER_APP ORDER BY 1, 2"),
          QStringLiteral("SELECT USER_NUM, INSTRUMENT_KEY_RANGE_NUM FROM G_USER_INSTRUMENT_KEY_RANGE ORDER BY 1, 2"),
          QStringLiteral("SELECT USER_NUM, PASS_WORD FROM SERVICE_PASSWORD ORDER BY USER_NUM"),
          QStringLiteral("SELECT USER_NUM, COUNT(*) FROM G_STATS GROUP BY USER_NUM ORDER BY USER_NUM"),
          QStringLiteral("SELECT CLASS_NUM, CLASS_NAME, PERC_UP, USE_KEYBOARD, USE_METRO FROM G_CLASS ORDER BY CLASS_NUM"),
          QStringLiteral("SELECT CLASS_NUM, SYLLABUS_NUM FROM G_CLASS_SYLLABUS ORDER BY 1, 2"),
          QStringLiteral("SELECT CLASS_NUM, TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM FROM G_CLASSLEVELS ORDER BY 1, 2, 3"),
          QStringLiteral("SELECT CLASS_NUM, TOPIC_NUM, TOPIC_ACTIVE, NUMRETRIES FROM G_CLASSTOPIC ORDER BY 1, 2")})
        read += rows(owner, statement);
    return read;
}

// Builds the request as a document, turns it into bytes, reads the head back from those bytes and
// hands both to the service. A start request also stores the session it is given, so it must come
// before any other request of the same login to the same service.
QDomElement tst_CloudPeerPeopleRights::answer(bool frozenDeletable, const QString &loginName, const QString &name,
                                              const QStringList &statements, const QMap<QString, QString> &attributes)
{
    TCloudPeerService &service = frozenDeletable ? *mDeletingService : *mService;
    // The first use of a key creates an empty entry, which the start request then fills. The
    // reference holds only as long as nothing else is inserted into mSessions, and nothing is
    // before the function returns.
    TCloudLoginData &login = mSessions[(frozenDeletable ? QStringLiteral("deleting ") : QString()) + loginName];
    login.schoolCode = School;
    QDomDocument request;
    QDomElement root = RequestBase::newRequestDoc(request, name, login, 2);
    // Only the sign-in carries the login name and password; later requests go with the login data
    // kept in mSessions.
    if (name == QLatin1String("start")) {
        root.setAttribute(QStringLiteral("loginName"), loginName);
        root.setAttribute(QStringLiteral("password"), passwordOf(loginName));
    }
    // Set last, so an attribute given by the caller replaces one of the same name already on the
    // root, as the target's userNum in a changepassword request must.
    for (auto attribute = attributes.cbegin(); attribute != attributes.cend(); ++attribute)
        root.setAttribute(attribute.key(), attribute.value());
    for (const QString &statement : statements) {
        QDomElement target = root;
        // In a transaction each statement gets an sql element of its own, in the order of the
        // list. For any other request the statement is written on the root itself, so such a
        // request should bring one statement at most.
        if (name == QLatin1String("transaction")) {
            target = request.createElement(QStringLiteral("sql"));
            root.appendChild(target);
        }
        RequestBase writer;
        // QVERIFY returns without a value and can't stand in a function that returns an element,
        // so a failure is logged and the request still goes out.
        if (!writer.writeStatement(target, statement, {}))
            qWarning().noquote() << writer.message();
    }
    const QByteArray body = RequestBase::documentBytes(request);
    TCloudPeerRequestReader::Head head;
    QString error;
    if (!TCloudPeerRequestReader::readHead(body, head, &error))
        qWarning().noquote() << error;
    QDomDocument answered;
    // An answer that isn't XML leaves a null element with empty tag name and attributes:
    // initTestCase then finds no sessionId, and a refused row finds no "error" tag.
    answered.setContent(service.answer(body, head));
    const QDomElement answerRoot = answered.documentElement();
    // A refused sign-in leaves the sessionId empty here, which initTestCase checks for.
    if (name == QLatin1String("start")) {
        login.userNum = RequestBase::intAttribute(answerRoot, QStringLiteral("userNum"), -2);
        login.sessionId = answerRoot.attribute(QStringLiteral("sessionId"));
    }
    return answerRoot;
}

// The order matters: accounts, then Fixture, then the services, then the sign-ins. A failure here
// keeps the data rows from running at all.
void tst_CloudPeerPeopleRights::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    const QString path = mFolder.filePath(QStringLiteral("school.fdb"));
    QString error;
    bool created = false;
    QVERIFY2(mDatabase.open(path, kdTestPath(KD_PACKAGED_DATABASE), &created, &error), qPrintable(error));
    // The file must be new, as Fixture inserts rows with fixed numbers, such as class 1000005.
    QVERIFY(created);
    // Before Fixture, which gives a class and a program to the users found in G_USER and sets
    // first results by login name; an account added later would have neither from it.
    for (const TCloudPeerDatabase::Account &account : Accounts)
        QVERIFY2(mDatabase.addAccount(account, &error), qPrintable(error));
    QSqlQuery query(mDatabase.connection());
    for (const QString &statement : Fixture)
        QVERIFY2(query.exec(statement), qPrintable(statement + QLatin1Char(' ') + query.lastError().text()));
    // Releases the last statement before mService takes over this same connection.
    query.finish();

    TCloudPeerOptions options;
    mService = std::make_unique<TCloudPeerService>(options, mDatabase.connection());
    QVERIFY2(mService->prepare(&error), qPrintable(error));
    // The second service on a connection of its own to the same school.
    QSqlDatabase second = TDatabase::addFirebirdConnection(QStringLiteral("people-rights-second"), QString(), path,
                                                           QStringLiteral("SYSDBA"), QString(), -1);
    QVERIFY2(second.open(), qPrintable(second.lastError().text()));
    // Appended only after mService was made and prepared, so the first service starts without the
    // setting and the second with it.
    options.startAttributes.append({QStringLiteral("delete_frozen_users"), QStringLiteral("true")});
    mDeletingService = std::make_unique<TCloudPeerService>(options, second);
    QVERIFY2(mDeletingService->prepare(&error), qPrintable(error));
    // Three logins at two services make six sessions. Each sign-in is checked here, so a refusal
    // in a later row can't come from a session that was never opened.
    for (const bool deletable : {false, true}) {
        for (const char *login : {"grader", "assistant", "teacher"}) {
            const QDomElement started = answer(deletable, QString::fromLatin1(login), QStringLiteral("start"));
            QVERIFY2(!started.attribute(QStringLiteral("sessionId")).isEmpty(), login);
        }
    }
}

// The services go first because they work on the connections closed below. removeDatabase comes
// once no QSqlDatabase copy of the second connection is left: the one used for close() is a
// temporary that ends with its statement, and passing false keeps that lookup from opening the
// connection again.
void tst_CloudPeerPeopleRights::cleanupTestCase()
{
    mDeletingService.reset();
    mService.reset();
    QSqlDatabase::database(QStringLiteral("people-rights-second"), false).close();
    QSqlDatabase::removeDatabase(QStringLiteral("people-rights-second"));
    mDatabase.close();
}

// An empty refusal marks a row that must pass, judged by check and expected; any other text marks
// one that must be refused, judged by that text and an unchanged state(). The rows run in this
// order on one school, so the passing ones must not remove a user or class that a later row needs.
void tst_CloudPeerPeopleRights::writes_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("frozenDeletable"); // the school's delete_frozen_users
    QTest::addColumn<QStringList>("statements");
    QTest::addColumn<QString>("refusal"); // empty: the write passes
    QTest::addColumn<QString>("check");   // read by the owner once a write passed
    QTest::addColumn<QStringList>("expected");

    // These hold subselects, not numbers: the user's number is looked up when the statement runs,
    // so the rows needn't know which numbers addAccount gave.
    const QString pupil = userOf("pupil");
    const QString colleague = userOf("colleague");
    const QString mover = userOf("mover");
    const QString frozen = userOf("frozen");
    // The class Fixture inserts as 'Choir', written as text because it goes into statements.
    const QString choir = QStringLiteral("1000005");

    // What the users page writes of an existing student, and the class page of a class.
    QTest::newRow("an assistant edits a student's details")
        << "assistant" << false
        << QStringList{QStringLiteral("UPDATE G_USER SET FIRST_NAME = 'Edited', VOICETYPE = 2 WHERE USER_NUM = %1").arg(pupil)}
        << "" << QStringLiteral("SELECT FIRST_NAME, VOICETYPE FROM G_USER WHERE USER_NUM = %1").arg(pupil)
        << QStringList{"Edited|2"};
    // Fixture put the mover in class 1 and program 2. After the five statements the user has one
    // class row and one program row, so the join gives just "1000005|1000005|1"; an old row left
    // behind would add a second line.
    QTest::newRow("an assistant moves a student to another class and program")
        << "assistant" << false
        << QStringList{QStringLiteral("UPDATE G_USER SET CLASS_NUM = %1 WHERE USER_NUM = %2").arg(choir, mover),
                       QStringLiteral("DELETE FROM G_USER_CLASS WHERE USER_NUM = %1").arg(mover),
                       QStringLiteral("INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) VALUES (%1, %2)").arg(mover, choir),
                       QStringLiteral("DELETE FROM G_USER_APP WHERE USER_NUM = %1").arg(mover),
                       QStringLiteral("INSERT INTO G_USER_APP (USER_NUM, APP_NUM) VALUES (%1, 1)").arg(mover)}
        << ""
        << QStringLiteral("SELECT U.CLASS_NUM, C.CLASS_NUM, A.APP_NUM FROM G_USER U JOIN G_USER_CLASS C ON C.USER_NUM = "
                          "U.USER_NUM JOIN G_USER_APP A ON A.USER_NUM = U.USER_NUM WHERE U.USER_NUM = %1")
               .arg(mover)
        << QStringList{"1000005|1000005|1"};
    // The levels' UPDATE names no topic, so it must precede the INSERT: topic 12 goes from 300 to
    // 301, then topic 14 arrives with 302. Run the other way round, both would end at 301. The
    // join multiplies one syllabus, two levels and one topic setting into two lines; syllabus 47
    // left in place would make four.
    QTest::newRow("an assistant edits a class with its syllabi, levels and topics")
        << "assistant" << false
        << QStringList{QStringLiteral("UPDATE G_CLASS SET CLASS_NAME = 'Chorus', PERC_UP = 85 WHERE CLASS_NUM = %1").arg(choir),
                       QStringLiteral("DELETE FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = %1").arg(choir),
                       QStringLiteral("INSERT INTO G_CLASS_SYLLABUS (CLASS_NUM, SYLLABUS_NUM) VALUES (%1, 48)").arg(choir),
                       QStringLiteral("UPDATE G_CLASSLEVELS SET LEVEL_DEF_NUM = 301 WHERE CLASS_NUM = %1").arg(choir),
                       QStringLiteral("INSERT INTO G_CLASSLEVELS (CLASS_NUM, TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM) "
                                      "VALUES (%1, 14, 48, 302)")
                           .arg(choir),
                       QStringLiteral("UPDATE G_CLASSTOPIC SET TOPIC_ACTIVE = 0 WHERE CLASS_NUM = %1").arg(choir)}
        << ""
        << QStringLiteral("SELECT C.CLASS_NAME, C.PERC_UP, S.SYLLABUS_NUM, L.TOPIC_NUM, L.LEVEL_DEF_NUM, T.TOPIC_ACTIVE "
                          "FROM G_CLASS C JOIN G_CLASS_SYLLABUS S ON S.CLASS_NUM = C.CLASS_NUM JOIN G_CLASSLEVELS L ON "
                          "L.CLASS_NUM = C.CLASS_NUM JOIN G_CLASSTOPIC T ON T.CLASS_NUM = C.CLASS_NUM WHERE C.CLASS_NUM = "
                          "%1 ORDER BY L.TOPIC_NUM")
               .arg(choir)
        << QStringList{"Chorus|85|48|12|301|0", "Chorus|85|48|14|302|0"};
    // The metronome and controllers page of a class: the two bits of USE_KEYBOARD and a switch.
    QTest::newRow("an assistant switches a class's controllers")
        << "assistant" << false
        << QStringList{QStringLiteral("UPDATE G_CLASS SET USE_KEYBOARD = 1, USE_METRO = 0 WHERE CLASS_NUM = %1").arg(choir)}
        << "" << QStringLiteral("SELECT USE_KEYBOARD, USE_METRO FROM G_CLASS WHERE CLASS_NUM = %1").arg(choir)
        << QStringList{"1|0"};
    // The instrument changed on the users page: the user's row and the key range.
    QTest::newRow("an assistant changes a student's instrument")
        << "assistant" << false
        << QStringList{QStringLiteral("UPDATE G_USER SET INSTRUMENT1 = 2 WHERE USER_NUM = %1").arg(mover),
                       QStringLiteral("DELETE FROM G_USER_INSTRUMENT_KEY_RANGE WHERE USER_NUM = %1").arg(mover),
                       QStringLiteral("INSERT INTO G_USER_INSTRUMENT_KEY_RANGE (USER_NUM, INSTRUMENT_KEY_RANGE_NUM) "
                                      "VALUES (%1, 2)")
                           .arg(mover)}
        << ""
        << QStringLiteral("SELECT U.INSTRUMENT1, K.INSTRUMENT_KEY_RANGE_NUM FROM G_USER U JOIN "
                          "G_USER_INSTRUMENT_KEY_RANGE K ON K.USER_NUM = U.USER_NUM WHERE U.USER_NUM = %1")
               .arg(mover)
        << QStringList{"2|2"};
    // A student whose first result is two days old is not frozen yet.
    QTest::newRow("a teacher deletes a student of recent results")
        << "teacher" << false
        << QStringList{QStringLiteral("DELETE FROM G_USER WHERE LOGIN_NAME = 'newly_practised'")} << ""
        << QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE LOGIN_NAME = 'newly_practised'") << QStringList{"0"};
    // The counterpart of the refused deletion of 'frozen' below: the same age of first result and
    // the same teacher, but sent to the service with delete_frozen_users on. It uses a student of
    // its own because the deletion is real.
    QTest::newRow("a teacher deletes a frozen student where the school lets them")
        << "teacher" << true << QStringList{QStringLiteral("DELETE FROM G_USER WHERE LOGIN_NAME = 'frozen_too'")} << ""
        << QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE LOGIN_NAME = 'frozen_too'") << QStringList{"0"};
    // Only students freeze.
    QTest::newRow("a teacher deletes a teacher of old results")
        << "teacher" << false << QStringList{QStringLiteral("DELETE FROM G_USER WHERE LOGIN_NAME = 'frozen_teacher'")}
        << "" << QStringLiteral("SELECT COUNT(*) FROM G_USER WHERE LOGIN_NAME = 'frozen_teacher'") << QStringList{"0"};

    // The refusals are looked for inside the answer's text, so they may be part of a longer
    // message, but their wording must match the service's exactly.
    const QString staffClasses = QStringLiteral("Adding and removing classes needs the access of a teacher.");
    // One message for three tables: an assistant gets it when writing a teacher's row in G_USER,
    // G_USER_APP or G_USER_INSTRUMENT_KEY_RANGE.
    const QString classesOnly = QStringLiteral("You may change only the classes of a user whose access level is above yours.");
    const QString frozenKept = QStringLiteral("You may not delete a student who has stored results.");
    // Adds a row for the service that keeps frozen students, with no check or expected rows, since
    // writes() compares state() instead. The refusal must not be empty, or the row would count as
    // one that passes.
    const auto refused = [](const char *name, const char *login, const QStringList &statements, const QString &refusal) {
        QTest::newRow(name) << QString::fromLatin1(login) << false << statements << refusal << QString() << QStringList();
    };
    // The refusal names the whole table, although the same assistant may update rows of G_USER:
    // the kind of write decides, not the table alone.
    refused("an assistant adds a user", "assistant",
            {"INSERT INTO G_USER (USER_NUM, LOGIN_NAME, USER_ACCESS, CLASS_NUM) VALUES (1000290, 'newcomer', 0, 1)"},
            "You may not change G_USER.");
    refused("an assistant deletes a student", "assistant", {QStringLiteral("DELETE FROM G_USER WHERE USER_NUM = %1").arg(pupil)},
            "You may not change G_USER.");
    // No class of Fixture has the number 1000090, so a clash of keys can't be what stops the
    // insert.
    refused("an assistant adds a class", "assistant",
            {"INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME, SYLLABUS_NUM) VALUES (1000090, 'New', 47)"}, staffClasses);
    // The band exists and no passing row touches it, so the deletion would remove a real class if
    // it went through.
    refused("an assistant removes a class", "assistant", {"DELETE FROM G_CLASS WHERE CLASS_NUM = 1000006"}, staffClasses);
    refused("a grader renames a class", "grader", {"UPDATE G_CLASS SET CLASS_NAME = 'Mine' WHERE CLASS_NUM = 1000005"},
            "You may not change G_CLASS.");
    refused("a grader switches a class's controllers", "grader",
            {"UPDATE G_CLASS SET USE_KEYBOARD = 2, USE_METRO = 0 WHERE CLASS_NUM = 1000006"}, "You may not change G_CLASS.");
    refused("a grader changes a class's syllabi", "grader", {"DELETE FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = 1000005"},
            "You may not change G_CLASS_SYLLABUS.");
    refused("a grader changes a class's topics", "grader",
            {"UPDATE G_CLASSTOPIC SET NUMRETRIES = 5 WHERE CLASS_NUM = 1000005"}, "You may not change G_CLASSTOPIC.");
    // The same kind of edit passes for the pupil; here only the level of the user written differs.
    refused("an assistant renames a teacher", "assistant",
            {QStringLiteral("UPDATE G_USER SET FIRST_NAME = 'Renamed' WHERE USER_NUM = %1").arg(colleague)}, classesOnly);
    // Fixture gave each user program 2, so there is a row for this deletion to hit and state()
    // would show its loss.
    refused("an assistant takes a teacher's program", "assistant",
            {QStringLiteral("DELETE FROM G_USER_APP WHERE USER_NUM = %1").arg(colleague)}, classesOnly);
    refused("an assistant gives a teacher an instrument's key range", "assistant",
            {QStringLiteral("INSERT INTO G_USER_INSTRUMENT_KEY_RANGE (USER_NUM, INSTRUMENT_KEY_RANGE_NUM) VALUES (%1, 3)")
                 .arg(colleague)},
            classesOnly);
    // A grader is told of own rows, not of levels, even though the pupil's level is below the
    // grader's.
    refused("a grader gives a student an instrument's key range", "grader",
            {QStringLiteral("INSERT INTO G_USER_INSTRUMENT_KEY_RANGE (USER_NUM, INSTRUMENT_KEY_RANGE_NUM) VALUES (%1, 3)")
                 .arg(pupil)},
            "You may change only your own rows of G_USER_INSTRUMENT_KEY_RANGE.");
    // The pupil is a user the assistant may edit; it is the new value of USER_ACCESS that is
    // refused.
    refused("an assistant makes a student a teacher", "assistant",
            {QStringLiteral("UPDATE G_USER SET USER_ACCESS = 1 WHERE USER_NUM = %1").arg(pupil)},
            "You may not give an access level above your own.");
    // The pupil has one practice result from Fixture, so a deletion let through would change the
    // count in state().
    refused("a teacher clears a student's practice", "teacher",
            {QStringLiteral("DELETE FROM G_STATS WHERE USER_NUM = %1").arg(pupil)},
            "Removing other users' rows of G_STATS needs the access of an administrator.");
    refused("a teacher deletes their own account", "teacher", {"DELETE FROM G_USER WHERE LOGIN_NAME = 'teacher'"},
            "You may not delete your own account.");
    refused("a teacher deletes an administrator", "teacher", {"DELETE FROM G_USER WHERE LOGIN_NAME = 'admin'"},
            "You may not delete a user whose access level is above yours.");
    refused("a teacher deletes a frozen student", "teacher",
            {QStringLiteral("DELETE FROM G_USER WHERE USER_NUM = %1").arg(frozen)}, frozenKept);
    // One frozen student among the removed rows keeps them all.
    refused("a teacher deletes students, one of them frozen", "teacher",
            {"DELETE FROM G_USER WHERE LOGIN_NAME IN ('also_new', 'frozen')"}, frozenKept);
    // A write that passed goes back with the refused one.
    refused("a teacher's edit, then a frozen student's deletion", "teacher",
            {QStringLiteral("UPDATE G_USER SET FIRST_NAME = 'Kept?' WHERE USER_NUM = %1").arg(pupil),
             QStringLiteral("DELETE FROM G_USER WHERE USER_NUM = %1").arg(frozen)},
            frozenKept);
}

// Sends the row's statements and judges the outcome both ways: a pass by reading back what was
// written, a refusal by its error and by an unchanged school.
void tst_CloudPeerPeopleRights::writes()
{
    QFETCH(QString, login);
    QFETCH(bool, frozenDeletable);
    QFETCH(QStringList, statements);
    QFETCH(QString, refusal);
    QFETCH(QString, check);
    QFETCH(QStringList, expected);

    // Taken anew for each row, as earlier rows have already changed the school; a refusal is
    // measured against the moment before it, not against Fixture.
    const QStringList before = state();
    // Several statements go as one transaction, so a refusal of the last must also undo those
    // before it; a single one goes as a plain sql request.
    const QDomElement root = answer(frozenDeletable, login,
                                    statements.size() > 1 ? QStringLiteral("transaction") : QStringLiteral("sql"),
                                    statements);
    if (refusal.isEmpty()) {
        QVERIFY2(root.tagName() != QLatin1String("error"), qPrintable(root.text()));
        // Read from the tables and not through the service, so a reply without an error isn't
        // enough: the write must really be there.
        QCOMPARE(rows(mDatabase.connection(), check), expected);
        return;
    }
    QCOMPARE(root.tagName(), QStringLiteral("error"));
    // The type tells a refusal for lack of rights from a statement that failed for another reason,
    // such as a wrong column name.
    QCOMPARE(root.attribute(QStringLiteral("type")).toInt(), int(TErrorTypeNS::etUnauthorized));
    QVERIFY2(root.text().contains(refusal), qPrintable(root.text()));
    QCOMPARE(state(), before);
}

// Qt Test runs the slots in the order they are declared, so these rows meet the school as writes()
// left it: the pupil, the colleague and the mover must still exist then. The stored column says
// whether the new password must be taken.
void tst_CloudPeerPeopleRights::passwordsOfOthers_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("stored");
    QTest::newRow("an assistant sets a student's") << "assistant" << "pupil" << true;
    QTest::newRow("an assistant sets a teacher's") << "assistant" << "colleague" << false;
    QTest::newRow("a grader sets a student's") << "grader" << "mover" << false;
}

// The password change of another user, which the users page sends with the user's details.
void tst_CloudPeerPeopleRights::passwordsOfOthers()
{
    QFETCH(QString, login);
    QFETCH(QString, target);
    QFETCH(bool, stored);

    const QSqlDatabase owner = mDatabase.connection();
    const QString hash = QStringLiteral("SELECT P.PASS_WORD FROM SERVICE_PASSWORD P JOIN G_USER U ON U.USER_NUM = "
                                        "P.USER_NUM WHERE U.LOGIN_NAME = '%1'")
                             .arg(target);
    const QStringList userNum = rows(owner, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1'").arg(target));
    // The number is passed on as the request's userNum, so the login must match exactly one user.
    QCOMPARE(userNum.size(), 1);
    const QStringList before = state();
    const QStringList hashBefore = rows(owner, hash);
    // The target must have a stored password already, so that there is an old value for the new
    // one to differ from.
    QCOMPARE(hashBefore.size(), 1);

    // The session is that of the login while userNum names the target. The new password, such as
    // "Chang3d by assistant", differs from the one the target's account was made with.
    const QDomElement root = answer(false, login, QStringLiteral("changepassword"), {},
                                    {{QStringLiteral("userNum"), userNum.constFirst()},
                                     {QStringLiteral("newpassword"), QStringLiteral("Chang3d by %1").arg(login)}});
    if (stored) {
        QVERIFY2(root.tagName() != QLatin1String("error"), qPrintable(root.text()));
        QVERIFY(rows(owner, hash) != hashBefore);
        return;
    }
    QCOMPARE(root.tagName(), QStringLiteral("error"));
    QCOMPARE(root.attribute(QStringLiteral("type")).toInt(), int(TErrorTypeNS::etUnauthorized));
    QVERIFY2(root.text().contains(QLatin1String("You may not change the password of this user.")), qPrintable(root.text()));
    // The snapshot holds the stored passwords of all users, so it would also show a change that
    // landed on someone other than the target.
    QCOMPARE(state(), before);
}

QTEST_MAIN(tst_CloudPeerPeopleRights)
#include "tst_cloud_peer_people_rights.moc"
