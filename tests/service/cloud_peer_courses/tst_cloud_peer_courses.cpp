// Courses copied, their entries removed and attempts and platform results removed by
// signed-in clients through the cloud stand-in, the way the program writes them: the copy
// and the removal of an entry are the teacher's and above; another user's attempts and
// platform results are removed by administrators alone, one's own by any level that may
// remove them, and rows that a removal elsewhere takes along through a key are not judged.
// The entries of an imported course that is locked, and of a course that may not be
// deleted (but for their time limits), stay as they are, judged as the course stood before
// the transaction; new entries are added to either. Nothing of a refused transaction stays.

#include "cloud_peer_fixture.h"
#include "content/course/records/course.h"
#include "content/course/records/course_entry_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QString School = QStringLiteral("DEMO");
// Name, password and access level of each user. The teacher, administrator, assistant and student
// sign in during the tests. "pupil" just owns rows that others try to remove, and "leaver" is
// deleted as a user by a row of attemptRemoval(), so neither should be used for a session.
const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
    {QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4},
    {QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2},
    {QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0},
    {QStringLiteral("pupil"), QStringLiteral("Pup1l pass"), 0},
    {QStringLiteral("leaver"), QStringLiteral("Leav3r pass"), 0},
};

// A subselect in brackets, to stand where a statement needs a user number. The numbers are not
// known to the test, so users are found by their login name.
QString userOf(const char *login)
{
    return QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')").arg(QLatin1String(login));
}

// Gives the row of the course alone. Its entries come from entries(), and courses 1020 and 1030 do
// without any. The flags are not named, so the course gets the table's defaults for them.
QString courseWithEntries(int courseNum, const QString &name)
{
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES (%1, 0, 2, '%2')")
        .arg(courseNum)
        .arg(name);
}

QStringList entries(int courseNum)
{
    QStringList statements;
    // "%2" stands twice in the text and both places get the entry number: entry 2 of course 1010
    // becomes VALUES (1010, 2, 0, 'E2'). The title thus tells which entry a row was at first, even
    // after it has been renumbered.
    for (int entry = 1; entry <= 3; ++entry)
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) "
                                     "VALUES (%1, %2, 0, 'E%2')")
                          .arg(courseNum)
                          .arg(entry);
    return statements;
}

// The user number is selected by login name as the row is inserted. A login that is not in G_USER
// selects nothing, so the statement would succeed without adding a row; attemptRemoval() therefore
// checks that its rows exist before it removes them.
QString attempt(int courseUserNum, const char *login, int courseNum)
{
    return QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) SELECT %1, USER_NUM, %2 "
                          "FROM G_USER WHERE LOGIN_NAME = '%3'")
        .arg(courseUserNum)
        .arg(courseNum)
        .arg(QLatin1String(login));
}

// The link is the first placeholder and the login the second, the reverse of the parameter order.
// Like attempt(), it inserts nothing for an unknown login.
QString platformResult(const char *login, const char *link)
{
    return QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) SELECT USER_NUM, '%1', "
                          "1 FROM G_USER WHERE LOGIN_NAME = '%2'")
        .arg(QLatin1String(link), QLatin1String(login));
}

// A course of the school's own with the flags given and three entries: a library drill
// with two questions, transposition options and a figured chord, a level drill and a page
// of text, titled E1 to E3.
QStringList flaggedCourse(int courseNum, int canDelete, int imported, int lockWhenImported, int courseType = 0)
{
    const QString course = QString::number(courseNum);
    return {QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, CAN_DELETE, IMPORTED, "
                           "LOCK_WHEN_IMPORTED) VALUES (%1, %2, 2, 'Flagged %1', %3, %4, %5)")
                .arg(courseNum)
                .arg(courseType)
                .arg(canDelete)
                .arg(imported)
                .arg(lockWhenImported),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (%1, 1, 4, 'E1')")
                .arg(course),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 1, 2)").arg(course),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                           "VALUES (%1, 1, 1, 1000)")
                .arg(course),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                           "VALUES (%1, 1, 2, 1001)")
                .arg(course),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_OPTIONS (COURSE_NUM, ENTRY_NUM, OPTIONS) VALUES (%1, 1, '{}')")
                .arg(course),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD (COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM) "
                           "VALUES (%1, 1, 1, 1)")
                .arg(course),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (%1, 2, 0, 'E2')")
                .arg(course),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (%1, 2, 5)").arg(course),
            QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, DISPLAY_DESC) "
                           "VALUES (%1, 3, 3, 'E3', 'Welcome')")
                .arg(course)};
}

// The courses whose entries are judged by their flags: 1050 to 1052 may not be deleted;
// 1060 and 1066 are imported and locked; 1061 and 1064 are open, 1062 is to be locked when imported
// but was made here, 1063 was imported without the lock. Test 1080 has a student's result
// of its first entry.
QStringList flaggedFixture()
{
    QStringList statements;
    for (const int courseNum : {1050, 1051, 1052})
        statements += flaggedCourse(courseNum, 0, 0, 0);
    for (const int courseNum : {1060, 1066})
        statements += flaggedCourse(courseNum, 1, 1, 1);
    for (const int courseNum : {1061, 1064})
        statements += flaggedCourse(courseNum, 1, 0, 0);
    statements += flaggedCourse(1062, 1, 0, 1);
    statements += flaggedCourse(1063, 1, 1, 0);
    // The last argument makes this one a course of type 1; the others keep the default 0.
    statements += flaggedCourse(1080, 1, 0, 0, 1);
    // The result needs the rows above it: user attempt 2030 at the course, then its attempt 1,
    // then the result of entry 2 in that attempt.
    statements << attempt(2030, "student", 1080)
               << QStringLiteral("INSERT INTO G_COURSE_ATTEMPT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) VALUES (2030, 1)")
               << QStringLiteral("INSERT INTO G_COURSE_RESULT (COURSE_USER_NUM, COURSE_ATTEMPT_NUM, ENTRY_NUM, "
                                 "ENTRY_ATTEMPT_NUM) VALUES (2030, 1, 2, 1)");
    return statements;
}

// What the course's entries hold, row by row: the entries, drills, questions, options and
// figured chords.
QStringList entryStateQueries(int courseNum)
{
    return {QStringLiteral("SELECT ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE, TIME_LIMIT_SECS, WARNING_TIME_SECS, "
                           "TIMER_ALERT_TYPE, DISPLAY_DESC FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 ORDER BY 1")
                .arg(courseNum),
            QStringLiteral("SELECT ENTRY_NUM, QUESTIONS FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = %1 ORDER BY 1")
                .arg(courseNum),
            QStringLiteral("SELECT ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM FROM G_COURSE_ENTRY_QUESTION "
                           "WHERE COURSE_NUM = %1 ORDER BY 1, 2")
                .arg(courseNum),
            QStringLiteral("SELECT ENTRY_NUM, OPTIONS FROM G_COURSE_ENTRY_OPTIONS WHERE COURSE_NUM = %1 ORDER BY 1")
                .arg(courseNum),
            QStringLiteral("SELECT ENTRY_NUM, TONALITY, CHORD_NUM FROM G_COURSE_ENTRY_FIGURED_CHORD "
                           "WHERE COURSE_NUM = %1 ORDER BY 1, 2, 3")
                .arg(courseNum)};
}

// The tests look for these texts inside the full message, so the driver may add words around them,
// but the service's own wording has to match.
const QString LockedRefusal = QStringLiteral("The entries of an imported course that is locked may not be changed");
const QString UndeletableRefusal =
    QStringLiteral("Of the entries of a course that may not be deleted only the time limits may be changed");

// Course 1000 with three entries in the Default Class, which every copy starts from; courses
// 1010 to 1012 with three entries each for the removals of an entry; course 1040 with three
// entries and course 1045 as flaggedCourse makes it, open, for a student's writes; the
// courses of flaggedFixture, and as those courses 1070 to
// 1074 for the moves of an entry (1073 imported without the lock, 1074 imported and locked); the attempts at course
// 1000 of two students and of the teacher; course 1020 with a student's attempt and platform
// result for the administrator's clearing; course 1030 with an attempt that goes with it;
// platform results of the resource links a to d. The school's attempts and platform results
// hang on their users and courses by keys that remove them along, as a school's own keys may.
QStringList fixture()
{
    QStringList statements{courseWithEntries(1000, QStringLiteral("Scales")),
                           QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (1000, 1)")};
    statements += entries(1000);
    // 1010 and 1011 each lose an entry to a removal that succeeds, 1012 serves the two refused
    // ones, and 1040 takes the student's refused writes.
    for (const int courseNum : {1010, 1011, 1012, 1040}) {
        statements << courseWithEntries(courseNum, QStringLiteral("Entries %1").arg(courseNum));
        statements += entries(courseNum);
    }
    // Attempts 2001 to 2004 and 2010 belong to course 1000, 2005 to course 1020 and 2020 to course
    // 1030. The two tasks tie link-a to course 1000 and link-c to course 1020, which is how
    // clearing course 1020 can reach a platform result. link-b and link-d have no task and are
    // removed by statement or along with their user.
    statements << courseWithEntries(1020, QStringLiteral("Cleared")) << courseWithEntries(1030, QStringLiteral("Removed"))
               << attempt(2001, "pupil", 1000) << attempt(2002, "student", 1000) << attempt(2003, "teacher", 1000)
               << attempt(2004, "student", 1000) << attempt(2005, "pupil", 1020) << attempt(2010, "leaver", 1000)
               << attempt(2020, "pupil", 1030)
               << QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, COURSE_NUM) VALUES ('link-a', 1000)")
               << QStringLiteral("INSERT INTO G_LTI_TASK (LTI_RESOURCE_LINK_ID, COURSE_NUM) VALUES ('link-c', 1020)")
               << platformResult("pupil", "link-a") << platformResult("student", "link-b")
               << platformResult("pupil", "link-c") << platformResult("leaver", "link-d")
               << QStringLiteral("ALTER TABLE G_COURSE_USER ADD CONSTRAINT FK_TEST_COURSE_USER_USER FOREIGN KEY (USER_NUM) "
                                 "REFERENCES G_USER (USER_NUM) ON DELETE CASCADE")
               << QStringLiteral("ALTER TABLE G_COURSE_USER ADD CONSTRAINT FK_TEST_COURSE_USER_COURSE FOREIGN KEY "
                                 "(COURSE_NUM) REFERENCES G_COURSE (COURSE_NUM) ON DELETE CASCADE")
               << QStringLiteral("ALTER TABLE G_LTI_RESULT ADD CONSTRAINT FK_TEST_LTI_RESULT_USER FOREIGN KEY (USER_NUM) "
                                 "REFERENCES G_USER (USER_NUM) ON DELETE CASCADE");
    statements += flaggedFixture();
    // The entries page writes of the student test name this course. It has a drill, questions,
    // options and a figured chord, so each of those removals would hit a real row if it were let
    // through.
    statements += flaggedCourse(1045, 1, 0, 0);
    // 1070 and 1071 each take one move that succeeds, and 1072 takes the refused ones. Since every
    // move expects the entries in their first order, a course can take just one successful move.
    for (const int courseNum : {1070, 1071, 1072})
        statements += flaggedCourse(courseNum, 1, 0, 0);
    statements += flaggedCourse(1073, 1, 1, 0);
    statements += flaggedCourse(1074, 1, 1, 1);
    return statements;
}

// Reads the list the database was prepared from, so a stored password and the one used to sign in
// are the same. A login missing from the list gives a null string.
QString passwordOf(const QString &login)
{
    for (const TCloudPeerProcess::Account &account : Accounts) {
        if (account.loginName == login)
            return account.password;
    }
    return QString();
}

// The placeholder takes the table name, G_COURSE_USER or G_LTI_RESULT, when a row of
// attemptRemoval_data() builds its expected refusal.
const QString OthersRemoved = QStringLiteral("Removing other users' rows of %1 needs the access of an administrator.");

} // namespace

// Each test comes as a pair: the _data slot lists users, courses and the expected refusal, and the
// slot itself makes one transaction per row and compares the stored rows. An empty refusal means
// that the transaction has to be committed. All rows work on one database and the slots run in
// declaration order, so a successful write stays for the rest of the run.
class tst_CloudPeerCourses : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void courseCopy_data();
    void courseCopy();
    void entryRemoval_data();
    void entryRemoval();
    void entryMoves_data();
    void entryMoves();
    void flaggedCourseEntryWrites_data();
    void flaggedCourseEntryWrites();
    void timeLimitsOfEntries_data();
    void timeLimitsOfEntries();
    void entryAppended_data();
    // Has to run after flaggedCourseEntryWrites(): a row there expects course 1052 to have exactly
    // three entries, and this test adds a fourth.
    void entryAppended();
    void attemptRemoval_data();
    void attemptRemoval();
    void studentsCourseWritesAreRefused_data();
    void studentsCourseWritesAreRefused();

private:
    QSqlDatabase signIn(const QString &login);
    // The rows the statement reads through the connection, their columns joined by '|'.
    static QStringList read(const QSqlDatabase &database, const QString &statement);
    // One connection of the user, signed in once, for the tests of many rows.
    QSqlDatabase connected(const QString &login);
    // The rows of the queries, read on a teacher's connection of its own.
    QStringList readAll(const QStringList &statements);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    // Raised by each signIn() so that no two connections get the same name.
    int mConnections = 0;
    // Filled by connected(), with the login as key.
    QMap<QString, QSqlDatabase> mConnected;
    // Opened by readAll() when it is first needed and kept for later calls.
    QSqlDatabase mReader;
};

// Each call makes a connection with a name of its own, "courses-1", "courses-2" and so on, so two
// sessions of one user can be open side by side. A failed open is logged and the closed connection
// returned, which is why the tests check isOpen() before they go on.
QSqlDatabase tst_CloudPeerCourses::signIn(const QString &login)
{
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("courses-%1").arg(++mConnections), School, login,
                                                          passwordOf(login), 2, true, mStandIn->entryPoint().toString(),
                                                          true);
    if (!database.open())
        qWarning().noquote() << login << database.lastError().text();
    return database;
}

// A failure comes back as a single row that starts with "error: ", so a comparison with expected
// rows fails and prints the message. A test that compares two readings with each other has to look
// for that word itself, since the same error twice would be equal.
QStringList tst_CloudPeerCourses::read(const QSqlDatabase &database, const QString &statement)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, statement))
        return {QStringLiteral("error: ") + result.fullMessage()};
    QStringList rows;
    while (query.next()) {
        QStringList values;
        // The column count comes from the query's record, so any select will do. Values are
        // trimmed because fixed-length columns come padded with blanks; a null becomes an empty
        // field between two bars.
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString().trimmed();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QSqlDatabase tst_CloudPeerCourses::connected(const QString &login)
{
    // A connection that was closed, or could not be opened the last time, is replaced by a fresh
    // sign-in under the same key. Signing in once per user spares the long tables of rows a new
    // session each.
    if (!mConnected.contains(login) || !mConnected.value(login).isOpen())
        mConnected.insert(login, signIn(login));
    return mConnected.value(login);
}

// Reads through another session than the one under test, so what it returns has been committed and
// is not just seen inside the writer's own transaction. The rows of the queries follow one another
// in one list, without a mark between the queries.
QStringList tst_CloudPeerCourses::readAll(const QStringList &statements)
{
    if (!mReader.isOpen())
        mReader = signIn(QStringLiteral("teacher"));
    QStringList rows;
    for (const QString &statement : statements)
        rows += read(mReader, statement);
    return rows;
}

void tst_CloudPeerCourses::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString path = mFolder.filePath(QStringLiteral("school.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, Accounts, fixture(), &error), qPrintable(error));
    // Uses the authority that trustAuthority() set up above, so it cannot move before that call.
    // If any check here fails, Qt Test skips the tests.
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void tst_CloudPeerCourses::cleanupTestCase()
{
    // The handles kept in the members have to be let go first: Qt warns that a connection is still
    // in use when removeDatabase() finds a live copy of it.
    mConnected.clear();
    mReader = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mStandIn.reset();
}

void tst_CloudPeerCourses::courseCopy_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QString>("refusal"); // empty: the copy is made
    QTest::newRow("teacher") << "teacher" << "";
    QTest::newRow("administrator") << "admin" << "";
    // The message names the procedure, so the row also fails if the copy is turned down for some
    // other reason.
    QTest::newRow("assistant") << "assistant" << "You may not run PROC_COURSE_COPY";
    QTest::newRow("student") << "student" << "You may not run PROC_COURSE_COPY";
}

// The copy is a course of its own with the source's name, entries and class, and without
// its attempts; a refused copy makes no course.
void tst_CloudPeerCourses::courseCopy()
{
    QFETCH(QString, login);
    QFETCH(QString, refusal);
    const QSqlDatabase cloud = signIn(login);
    QVERIFY(cloud.isOpen());
    // The count before and after is enough to show that a refused copy left no course, whatever
    // number it would have had.
    const QString courses = QStringLiteral("SELECT COUNT(*) FROM G_COURSE");
    const QStringList before = read(cloud, courses);

    TTaskResult result;
    int copyNum = -1;
    bool committed = false;
    {
        TSqlTransaction transaction(cloud);
        // copyCourse() gives the number of the new course. With a number that is not above 0 the
        // commit is not tried, so the result still holds the message of the copy when it is
        // compared with the refusal.
        copyNum = TCourse::copyCourse(result, 1000, cloud);
        committed = copyNum > 0 && transaction.commit(result);
    }
    // One comparison covers both cases: a commit where a refusal was expected fails, and so does a
    // refusal where the copy should have been made.
    QVERIFY2(committed == refusal.isEmpty(), qPrintable(result.fullMessage()));
    if (!refusal.isEmpty()) {
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        QCOMPARE(read(cloud, courses), before);
        return;
    }
    QVERIFY(copyNum != 1000);
    const QString copy = QString::number(copyNum);
    QCOMPARE(read(cloud, QStringLiteral("SELECT COURSE_NAME FROM G_COURSE WHERE COURSE_NUM = ") + copy),
             QStringList{QStringLiteral("Scales")});
    // The titles show that the entries came over in their order, with the numbers starting at 1
    // again as in the source.
    QCOMPARE(read(cloud, QStringLiteral("SELECT ENTRY_NUM, ENTRY_TITLE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 "
                                        "ORDER BY 1")
                             .arg(copy)),
             (QStringList{"1|E1", "2|E2", "3|E3"}));
    QCOMPARE(read(cloud, QStringLiteral("SELECT CLASS_NUM FROM G_COURSE_CLASS WHERE COURSE_NUM = ") + copy),
             QStringList{QStringLiteral("1")});
    // Course 1000 has five attempts in the fixture, so a copy that took attempts along would not
    // give 0 here.
    QCOMPARE(read(cloud, QStringLiteral("SELECT COUNT(*) FROM G_COURSE_USER WHERE COURSE_NUM = ") + copy),
             QStringList{QStringLiteral("0")});
}

void tst_CloudPeerCourses::entryRemoval_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<QString>("refusal"); // empty: the entry is removed
    QTest::newRow("teacher") << "teacher" << 1010 << "";
    QTest::newRow("administrator") << "admin" << 1011 << "";
    // Two refused rows can share course 1012 because neither changes it. A row that succeeds needs
    // a course of its own, since the test starts by expecting E1, E2 and E3.
    QTest::newRow("assistant") << "assistant" << 1012 << "You may not run COURSE_ENTRY_DELETE";
    QTest::newRow("student") << "student" << 1012 << "You may not run COURSE_ENTRY_DELETE";
    // The question review's removal of a test's level drill, whatever the test's results.
    QTest::newRow("a test with results") << "teacher" << 1080 << "";
    // Course 1062 has the lock flag but was not imported. The two flags close a course only
    // together, so this removal goes through.
    QTest::newRow("a course to be locked once imported") << "teacher" << 1062 << "";
    QTest::newRow("an imported course that is locked") << "teacher" << 1060 << LockedRefusal;
    // Run by the administrator to show that the flag is not lifted by a higher level.
    QTest::newRow("a course that may not be deleted") << "admin" << 1050 << UndeletableRefusal;
}

// The first entry goes and the later ones move down to close the gap; a refused removal
// leaves the entries as they were.
void tst_CloudPeerCourses::entryRemoval()
{
    QFETCH(QString, login);
    QFETCH(int, courseNum);
    QFETCH(QString, refusal);
    const QSqlDatabase cloud = signIn(login);
    QVERIFY(cloud.isOpen());
    const QString stored =
        QStringLiteral("SELECT ENTRY_NUM, ENTRY_TITLE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 ORDER BY 1").arg(courseNum);
    // Guards the end of the test: without the three entries at the start, the later lists would
    // prove nothing about the removal.
    QCOMPARE(read(cloud, stored), (QStringList{"1|E1", "2|E2", "3|E3"}));

    TTaskResult result;
    bool committed = false;
    {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        // If the removal fails, the commit is skipped and the message of the removal is the one
        // compared below.
        committed = TCourse::deleteCourseEntries(result, courseNum, {1}, query) && transaction.commit(result);
    }
    QVERIFY2(committed == refusal.isEmpty(), qPrintable(result.fullMessage()));
    if (!refusal.isEmpty()) {
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        QCOMPARE(read(cloud, stored), (QStringList{"1|E1", "2|E2", "3|E3"}));
        return;
    }
    // E1 is gone, E2 has moved from 2 to 1 and E3 from 3 to 2. The titles tell a renumbering from
    // the loss of the last entry, which would leave 1|E1 and 2|E2.
    QCOMPARE(read(cloud, stored), (QStringList{"1|E2", "2|E3"}));
}

void tst_CloudPeerCourses::attemptRemoval_data()
{
    QTest::addColumn<QString>("login");
    // The two columns exclude each other: with a course number the test calls
    // TCourse::clearCourseSingleResults() and ignores the statement, with 0 it runs the statement.
    QTest::addColumn<int>("clearedCourse");  // a course whose results the program clears, or 0
    QTest::addColumn<QString>("statement"); // else the statement run
    QTest::addColumn<QString>("rows");      // what the removal aims at: a count of rows
    QTest::addColumn<QString>("refusal");   // empty: the rows are removed

    const QString courseUsers = QStringLiteral("SELECT COUNT(*) FROM G_COURSE_USER WHERE COURSE_USER_NUM IN (%1)");
    const QString platformResults = QStringLiteral("SELECT COUNT(*) FROM G_LTI_RESULT WHERE LTI_RESOURCE_LINK_ID = '%1'");
    // Counts the four attempts 2001 to 2004, the teacher's own 2003 among them. One attempt of
    // another user is enough for the whole clearing to be refused.
    QTest::newRow("a teacher clears a course's results")
        << "teacher" << 1000 << "" << courseUsers.arg(QStringLiteral("2001, 2002, 2003, 2004"))
        << OthersRemoved.arg(QStringLiteral("G_COURSE_USER"));
    QTest::newRow("a teacher removes a student's attempt")
        << "teacher" << 0 << "DELETE FROM G_COURSE_USER WHERE COURSE_USER_NUM = 2001" << courseUsers.arg(2001)
        << OthersRemoved.arg(QStringLiteral("G_COURSE_USER"));
    // One statement aims at the student's 2002 and the teacher's own 2003. The count has to stay
    // 2: the teacher's own row is not removed when the statement is refused. This row comes before
    // the one that removes 2003, or the mix would no longer be there to test.
    QTest::newRow("a teacher removes its own and a student's attempts")
        << "teacher" << 0 << "DELETE FROM G_COURSE_USER WHERE COURSE_USER_NUM IN (2002, 2003)"
        << courseUsers.arg(QStringLiteral("2002, 2003")) << OthersRemoved.arg(QStringLiteral("G_COURSE_USER"));
    QTest::newRow("a teacher removes a student's platform result")
        << "teacher" << 0 << "DELETE FROM G_LTI_RESULT WHERE LTI_RESOURCE_LINK_ID = 'link-a'"
        << platformResults.arg(QStringLiteral("link-a")) << OthersRemoved.arg(QStringLiteral("G_LTI_RESULT"));
    QTest::newRow("an assistant removes a student's platform result")
        << "assistant" << 0 << "DELETE FROM G_LTI_RESULT WHERE LTI_RESOURCE_LINK_ID = 'link-a'"
        << platformResults.arg(QStringLiteral("link-a")) << OthersRemoved.arg(QStringLiteral("G_LTI_RESULT"));
    // Here the refusal is for the table as a whole and not for other users' rows: a student may
    // not write G_COURSE_USER even where the attempt is its own.
    QTest::newRow("a student removes its own attempt")
        << "student" << 0 << "DELETE FROM G_COURSE_USER WHERE COURSE_USER_NUM = 2004" << courseUsers.arg(2004)
        << "You may not change G_COURSE_USER.";
    // RDB$DATABASE is Firebird's system table of one row, used here to add two counts in a single
    // select. Attempt 2005 and the result of link-c give 1 + 1 = 2 before the clearing and 0 after
    // it, so both tables have to be cleared.
    QTest::newRow("an administrator clears a course's results")
        << "admin" << 1020 << ""
        << QStringLiteral("SELECT (%1) + (%2) FROM RDB$DATABASE")
               .arg(courseUsers.arg(2005), platformResults.arg(QStringLiteral("link-c")))
        << "";
    // The teacher's level is enough because 2003 is its own attempt; compare the refused row for
    // 2001.
    QTest::newRow("a teacher removes its own attempt")
        << "teacher" << 0 << "DELETE FROM G_COURSE_USER WHERE COURSE_USER_NUM = 2003" << courseUsers.arg(2003) << "";
    // The test runner starting a launch over.
    QTest::newRow("a student removes its own platform result")
        << "student" << 0
        << QStringLiteral("DELETE FROM G_LTI_RESULT WHERE USER_NUM = %1 AND LTI_RESOURCE_LINK_ID = 'link-b'")
               .arg(userOf("student"))
        << platformResults.arg(QStringLiteral("link-b")) << "";
    // Rows that go with a removal elsewhere.
    QTest::newRow("an administrator removes a user with its attempts and platform results")
        << "admin" << 0 << "DELETE FROM G_USER WHERE LOGIN_NAME = 'leaver'"
        << QStringLiteral("SELECT (%1) + (%2) FROM RDB$DATABASE")
               .arg(courseUsers.arg(2010), platformResults.arg(QStringLiteral("link-d")))
        << "";
    // Attempt 2020 belongs to another user, and the teacher could not delete it directly. It goes
    // through the key on COURSE_NUM with its cascade when the course is deleted, and is not
    // judged.
    QTest::newRow("a teacher removes a course with a student's attempt")
        << "teacher" << 0 << "DELETE FROM G_COURSE WHERE COURSE_NUM = 1030" << courseUsers.arg(2020) << "";
}

void tst_CloudPeerCourses::attemptRemoval()
{
    QFETCH(QString, login);
    QFETCH(int, clearedCourse);
    QFETCH(QString, statement);
    QFETCH(QString, rows);
    QFETCH(QString, refusal);
    const QSqlDatabase cloud = signIn(login);
    QVERIFY(cloud.isOpen());
    const QStringList before = read(cloud, rows);
    // The rows have to exist, or a count of 0 at the end would prove nothing. A failed query is
    // caught here too: its "error: " text turns into the number 0.
    QVERIFY2(before.size() == 1 && before.first().toInt() > 0, qPrintable(before.join(QLatin1Char(' '))));

    TTaskResult result;
    bool committed = false;
    {
        TSqlTransaction transaction(cloud);
        // The refusals are to be the same whether the program's own clearing or a plain delete is
        // used, so both ways end in the same commit and checks.
        if (clearedCourse > 0) {
            committed = TCourse::clearCourseSingleResults(result, clearedCourse, cloud);
        } else {
            TSqlQuery query(cloud);
            committed = query.exec(result, statement);
        }
        committed = committed && transaction.commit(result);
    }
    QVERIFY2(committed == refusal.isEmpty(), qPrintable(result.fullMessage()));
    if (!refusal.isEmpty()) {
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        QCOMPARE(read(cloud, rows), before);
        return;
    }
    // Every select in the table gives one row with one count, so a complete removal reads as the
    // single row "0".
    QCOMPARE(read(cloud, rows), QStringList{QStringLiteral("0")});
}

void tst_CloudPeerCourses::studentsCourseWritesAreRefused_data()
{
    // The statements run in order and stop at the first that fails, so the refusal expected for a
    // row names the table of its first statement.
    QTest::addColumn<QStringList>("statements"); // committed in one transaction
    QTest::addColumn<QString>("refusal");

    const QString courses = QStringLiteral("You may not change G_COURSE.");
    QTest::newRow("a new course") << QStringList{"INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) "
                                                 "VALUES (1041, 0, 2, 'Mine')"}
                                  << courses;
    // The class link is the second statement, so the message names G_COURSE and not
    // G_COURSE_CLASS.
    QTest::newRow("a new course for every class")
        << QStringList{"INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES (1042, 0, 2, 'Mine')",
                       "INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (1042, 1)"}
        << courses;
    QTest::newRow("a course's time limit and an entry's")
        << QStringList{"UPDATE G_COURSE SET TIME_LIMIT = 1500 WHERE COURSE_NUM = 1040",
                       "UPDATE G_COURSE_ENTRY SET TIME_LIMIT_SECS = 120 WHERE COURSE_NUM = 1040 AND ENTRY_NUM = 1"}
        << courses;
    QTest::newRow("an entry's time limit") << QStringList{"UPDATE G_COURSE_ENTRY SET TIME_LIMIT_SECS = 120 WHERE "
                                                          "COURSE_NUM = 1040 AND ENTRY_NUM = 1"}
                                           << QStringLiteral("You may not change G_COURSE_ENTRY.");
    // The same order decides here: the insert into G_DRILL_OPTIONS comes before the update of the
    // course and gives the message.
    QTest::newRow("a course's drill options")
        << QStringList{"INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US) VALUES (1040, 1)",
                       "UPDATE G_COURSE SET DRILL_OPTIONS_NUM = 1040 WHERE COURSE_NUM = 1040"}
        << QStringLiteral("You may not change G_DRILL_OPTIONS.");
    QTest::newRow("a time slot") << QStringList{"INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, "
                                                "END_DATE_TIME, DAYLIGHT_SAVING) VALUES (1040, '2027-03-01 09:00:00', "
                                                "'2027-03-08 17:00:00', 0)"}
                                 << QStringLiteral("You may not change G_COURSE_TIMESLOT.");
    // Entry 4 would be the next free number of course 1040, so the insert is turned down for the
    // student's level and not for a number already taken.
    QTest::newRow("a new entry") << QStringList{"INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, "
                                                "ENTRY_TITLE) VALUES (1040, 4, 0, 'E4')",
                                                "INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) "
                                                "VALUES (1040, 4, 5)"}
                                 << QStringLiteral("You may not change G_COURSE_ENTRY.");
    QTest::newRow("an entry renamed") << QStringList{"UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = 'Mine' WHERE COURSE_NUM = "
                                                     "1040 AND ENTRY_NUM = 2"}
                                      << QStringLiteral("You may not change G_COURSE_ENTRY.");
    // What the course entries page's writer sends for the tables of an entry, on course 1045.
    const struct
    {
        // The name becomes part of the row's title, and the table is put into the expected
        // refusal.
        const char *name;
        QStringList statements;
        const char *table;
    } entryPageWrites[] = {
        {"an entry removed", {"DELETE FROM G_COURSE_ENTRY WHERE COURSE_NUM = 1045 AND ENTRY_NUM = 3"}, "G_COURSE_ENTRY"},
        {"a drill written back",
         {"UPDATE OR INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (1045, 2, 9) "
          "MATCHING (COURSE_NUM, ENTRY_NUM)"},
         "G_COURSE_ENTRY_DRILL"},
        {"a drill removed", {"DELETE FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = 1045 AND ENTRY_NUM = 2"},
         "G_COURSE_ENTRY_DRILL"},
        {"the transposition options written back",
         {"UPDATE OR INSERT INTO G_COURSE_ENTRY_OPTIONS (COURSE_NUM, ENTRY_NUM, OPTIONS) VALUES (1045, 1, '{\"a\":1}') "
          "MATCHING (COURSE_NUM, ENTRY_NUM)"},
         "G_COURSE_ENTRY_OPTIONS"},
        {"the transposition options removed", {"DELETE FROM G_COURSE_ENTRY_OPTIONS WHERE COURSE_NUM = 1045 AND ENTRY_NUM = 1"},
         "G_COURSE_ENTRY_OPTIONS"},
        {"a library question written back",
         {"UPDATE OR INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
          "VALUES (1045, 1, 3, 1002) MATCHING (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM)"},
         "G_COURSE_ENTRY_QUESTION"},
        {"library questions beyond the list removed",
         {"DELETE FROM G_COURSE_ENTRY_QUESTION WHERE COURSE_NUM = 1045 AND ENTRY_NUM = 1 AND QUESTION_SEQ_NUM > 1"},
         "G_COURSE_ENTRY_QUESTION"},
        {"figured chords written back",
         {"DELETE FROM G_COURSE_ENTRY_FIGURED_CHORD WHERE COURSE_NUM = 1045 AND ENTRY_NUM = 1 AND TONALITY = 1",
          "UPDATE OR INSERT INTO G_COURSE_ENTRY_FIGURED_CHORD (COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM) "
          "VALUES (1045, 1, 1, 2) MATCHING (COURSE_NUM, ENTRY_NUM, TONALITY, CHORD_NUM)"},
         "G_COURSE_ENTRY_FIGURED_CHORD"},
    };
    // addRow() is used in place of newRow() because it formats the title, as in "the entries page:
    // a drill removed".
    for (const auto &write : entryPageWrites)
        QTest::addRow("the entries page: %s", write.name)
            << write.statements << QStringLiteral("You may not change %1.").arg(QLatin1String(write.table));
}

// What the teacher's courses page and course entries page write, from a student's session:
// the service answers with its refusal (the error element of the protocol, whose text the
// driver reports), and none of the courses' rows changes.
void tst_CloudPeerCourses::studentsCourseWritesAreRefused()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, refusal);
    const QSqlDatabase cloud = signIn(QStringLiteral("student"));
    QVERIFY(cloud.isOpen());
    // The first two queries take in all courses from 1040 up, so a course 1041 or 1042 made by a
    // statement would show as an extra row. The others cover the entries, drills, time slots and
    // drill options that the statements for course 1040 aim at.
    QStringList stateQueries{
        QStringLiteral("SELECT COURSE_NUM, COURSE_NAME, TIME_LIMIT, DRILL_OPTIONS_NUM FROM G_COURSE WHERE COURSE_NUM "
                       ">= 1040 ORDER BY 1"),
        QStringLiteral("SELECT COURSE_NUM, CLASS_NUM FROM G_COURSE_CLASS WHERE COURSE_NUM >= 1040 ORDER BY 1, 2"),
        QStringLiteral("SELECT ENTRY_NUM, ENTRY_TITLE, TIME_LIMIT_SECS FROM G_COURSE_ENTRY WHERE COURSE_NUM = 1040 "
                       "ORDER BY 1"),
        QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = 1040"),
        QStringLiteral("SELECT COUNT(*) FROM G_COURSE_TIMESLOT WHERE COURSE_NUM = 1040"),
        QStringLiteral("SELECT COUNT(*) FROM G_DRILL_OPTIONS WHERE DRILL_OPTIONS_NUM = 1040"),
    };
    // The entries page writes go to course 1045, whose five entry tables are read in full.
    stateQueries += entryStateQueries(1045);
    // The state is read by the teacher, in a session apart from the student's, so the comparison
    // does not rest on what a student may read or on what its transaction sees.
    const QSqlDatabase reader = signIn(QStringLiteral("teacher"));
    const auto state = [&reader, &stateQueries] {
        QStringList rows;
        for (const QString &statement : stateQueries)
            rows += read(reader, statement);
        return rows;
    };
    const QStringList before = state();
    // The same error read before and after would count as no change, so an error is ruled out at
    // the start, as is a state with hardly any rows.
    QVERIFY2(before.size() >= 5 && !before.join(QLatin1Char(' ')).contains(QLatin1String("error")),
             qPrintable(before.join(QLatin1Char('\n'))));

    TTaskResult result;
    // Starts true because the loop joins the outcomes with "and": after the first failure no
    // further statement is sent, and the commit is skipped.
    bool committed = true;
    {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        for (const QString &statement : std::as_const(statements))
            committed = committed && query.exec(result, statement);
        committed = committed && transaction.commit(result);
    }
    QVERIFY(!committed);
    QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
    // Compared after the transaction's block has ended, so rows that a partly run transaction had
    // left behind would show up.
    QCOMPARE(state(), before);
}

void tst_CloudPeerCourses::entryMoves_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<int>("entryNum");
    QTest::addColumn<QString>("refusal");     // empty: the entry moves
    QTest::addColumn<QStringList>("entries"); // as they are after a move
    QTest::addColumn<QStringList>("drills");  // the entries' drills by their numbers, with their questions

    // A refused row expects the very lists it started with, so these two are shared by all of
    // them.
    const QStringList unmoved{"1|E1", "2|E2", "3|E3"};
    const QStringList drills{"1|2", "2|5"};
    // Entry 2 and entry 1 change places: E2 is now number 1 and its drill of 5 questions is 1|5,
    // while E1's drill of 2 has become 2|2. Had the titles moved without the drills, the drill
    // list would still be 1|2 and 2|5.
    QTest::newRow("a teacher moves up") << "teacher" << true << 1070 << 2 << "" << QStringList{"1|E2", "2|E1", "3|E3"}
                                        << QStringList{"1|5", "2|2"};
    // Entry 2 goes down to 3 with its drill, giving 3|5. E3 comes up to 2 and has no drill, so no
    // drill is listed under 2.
    QTest::newRow("an administrator moves down")
        << "admin" << false << 1071 << 2 << "" << QStringList{"1|E1", "2|E3", "3|E2"} << QStringList{"1|2", "3|5"};
    // Moving entry 3 up gives the same end as moving entry 2 down, now from the other side and on
    // an imported course that lacks the lock.
    QTest::newRow("an imported course without the lock")
        << "teacher" << true << 1073 << 3 << "" << QStringList{"1|E1", "2|E3", "3|E2"} << QStringList{"1|2", "3|5"};
    // Course 1072 has no flag that closes it, so the level alone decides in this row and the two
    // after it. Each direction is a procedure of its own, and the message names the one that was
    // run.
    QTest::newRow("an assistant moves up") << "assistant" << true << 1072 << 2 << "You may not run COURSE_ENTRY_MOVEUP"
                                           << unmoved << drills;
    QTest::newRow("a student moves down") << "student" << false << 1072 << 1 << "You may not run COURSE_ENTRY_MOVEDOWN"
                                          << unmoved << drills;
    QTest::newRow("a student moves up") << "student" << true << 1072 << 2 << "You may not run COURSE_ENTRY_MOVEUP"
                                        << unmoved << drills;
    QTest::newRow("an imported course that is locked")
        << "teacher" << false << 1074 << 1 << LockedRefusal << unmoved << drills;
    // A move renumbers entries, which is a change beyond the time limits, so it falls under the
    // same refusal as a removal.
    QTest::newRow("a course that may not be deleted")
        << "teacher" << true << 1050 << 3 << UndeletableRefusal << unmoved << drills;
}

// The program's moves of an entry: the entry changes places with its neighbour, whose rows
// go with it; a refused move leaves the entries where they were.
void tst_CloudPeerCourses::entryMoves()
{
    QFETCH(QString, login);
    QFETCH(bool, up);
    QFETCH(int, courseNum);
    QFETCH(int, entryNum);
    QFETCH(QString, refusal);
    QFETCH(QStringList, entries);
    QFETCH(QStringList, drills);
    const QSqlDatabase cloud = connected(login);
    QVERIFY(cloud.isOpen());
    const QString stored =
        QStringLiteral("SELECT ENTRY_NUM, ENTRY_TITLE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 ORDER BY 1").arg(courseNum);
    // The full rows are kept for the refused case, where more has to stay than the titles and
    // drills compared for every row.
    const QStringList before = readAll(entryStateQueries(courseNum));
    QCOMPARE(read(cloud, stored), (QStringList{"1|E1", "2|E2", "3|E3"}));

    TTaskResult result;
    bool committed = false;
    {
        TSqlTransaction transaction(cloud);
        // Both calls return whether the move worked, and the commit is tried only if it did.
        committed = (up ? TCourse::moveCourseEntryUp(result, courseNum, entryNum, cloud)
                        : TCourse::moveCourseEntryDown(result, courseNum, entryNum, cloud))
            && transaction.commit(result);
    }
    QVERIFY2(committed == refusal.isEmpty(), qPrintable(result.fullMessage()));
    // Checked for refused moves as well: their rows list the unmoved entries and drills.
    QCOMPARE(read(cloud, stored), entries);
    QCOMPARE(read(cloud, QStringLiteral("SELECT ENTRY_NUM, QUESTIONS FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = %1 "
                                        "ORDER BY 1")
                             .arg(courseNum)),
             drills);
    if (!refusal.isEmpty()) {
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        QCOMPARE(readAll(entryStateQueries(courseNum)), before);
    }
}

void tst_CloudPeerCourses::flaggedCourseEntryWrites_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<QStringList>("statements"); // committed in one transaction
    QTest::addColumn<int>("courseNum");          // whose entries a refusal leaves as they were
    QTest::addColumn<QString>("refusal");        // empty: the statements are committed
    QTest::addColumn<QString>("check");          // then the query reads
    QTest::addColumn<QStringList>("rows");

    // Refused for an imported course that is locked: any change or removal of its entries.
    const struct
    {
        // A name for the row's title and the one statement to be refused. All of them are run by
        // the teacher, whose level would do, so that the course's flags are what turns them down.
        const char *name;
        const char *statement;
    } lockedWrites[] = {
        {"an entry renamed", "UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = 'Mine' WHERE COURSE_NUM = 1060 AND ENTRY_NUM = 2"},
        {"an entry's time limit", "UPDATE G_COURSE_ENTRY SET TIME_LIMIT_SECS = 120 WHERE COURSE_NUM = 1060"},
        {"an entry written back as a whole", "UPDATE OR INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, "
                                             "ENTRY_TITLE) VALUES (1060, 2, 0, 'Mine') MATCHING (COURSE_NUM, ENTRY_NUM)"},
        {"an entry removed", "DELETE FROM G_COURSE_ENTRY WHERE COURSE_NUM = 1060 AND ENTRY_NUM = 3"},
        {"an entry removed by the procedure", "EXECUTE PROCEDURE COURSE_ENTRY_DELETE(1060, 3)"},
        {"a drill's questions", "UPDATE G_COURSE_ENTRY_DRILL SET QUESTIONS = 7 WHERE COURSE_NUM = 1060"},
        {"a library question", "UPDATE G_COURSE_ENTRY_QUESTION SET QUESTION_NUM = 1002 WHERE COURSE_NUM = 1060"},
        {"a library question removed", "DELETE FROM G_COURSE_ENTRY_QUESTION WHERE COURSE_NUM = 1060 AND QUESTION_SEQ_NUM = 2"},
        {"the transposition options", "UPDATE G_COURSE_ENTRY_OPTIONS SET OPTIONS = '{\"a\":1}' WHERE COURSE_NUM = 1060"},
        {"a figured chord removed", "DELETE FROM G_COURSE_ENTRY_FIGURED_CHORD WHERE COURSE_NUM = 1060"},
    };
    // Every statement works on course 1060. They can share it because a refused transaction leaves
    // it as it was, which the test checks after each one.
    for (const auto &write : lockedWrites)
        QTest::addRow("locked: %s", write.name)
            << "teacher" << QStringList{QString::fromLatin1(write.statement)} << 1060 << LockedRefusal << "" << QStringList();
    // Judged as the course stood before the transaction.
    QTest::newRow("locked: unlocked in the transaction, then an entry renamed")
        << "admin"
        << QStringList{"UPDATE G_COURSE SET LOCK_WHEN_IMPORTED = 0 WHERE COURSE_NUM = 1060",
                       "UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = 'Mine' WHERE COURSE_NUM = 1060 AND ENTRY_NUM = 1"}
        << 1060 << LockedRefusal << "" << QStringList();

    // Refused for a course that may not be deleted: removals and changes beyond the time limits.
    const struct
    {
        // These aim at course 1050, which may not be deleted but is neither imported nor locked.
        // The second one changes an allowed column and another one together, which has to be
        // refused as a whole.
        const char *name;
        const char *statement;
    } undeletableWrites[] = {
        {"an entry renamed", "UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = 'Mine' WHERE COURSE_NUM = 1050 AND ENTRY_NUM = 2"},
        {"a time limit with a new indent",
         "UPDATE G_COURSE_ENTRY SET TIME_LIMIT_SECS = 120, ENTRY_INDENT = 1 WHERE COURSE_NUM = 1050 AND ENTRY_NUM = 2"},
        {"a page's text", "UPDATE G_COURSE_ENTRY SET DISPLAY_DESC = 'Bye' WHERE COURSE_NUM = 1050 AND ENTRY_NUM = 3"},
        {"an entry renumbered", "UPDATE G_COURSE_ENTRY SET ENTRY_NUM = 9 WHERE COURSE_NUM = 1050 AND ENTRY_NUM = 3"},
        {"an entry removed", "DELETE FROM G_COURSE_ENTRY WHERE COURSE_NUM = 1050 AND ENTRY_NUM = 3"},
        {"a drill's questions", "UPDATE G_COURSE_ENTRY_DRILL SET QUESTIONS = 7 WHERE COURSE_NUM = 1050 AND ENTRY_NUM = 2"},
        {"a library question removed", "DELETE FROM G_COURSE_ENTRY_QUESTION WHERE COURSE_NUM = 1050 AND QUESTION_SEQ_NUM = 2"},
        {"the transposition options removed", "DELETE FROM G_COURSE_ENTRY_OPTIONS WHERE COURSE_NUM = 1050"},
        {"a figured chord", "UPDATE G_COURSE_ENTRY_FIGURED_CHORD SET CHORD_NUM = 2 WHERE COURSE_NUM = 1050"},
    };
    for (const auto &write : undeletableWrites)
        QTest::addRow("undeletable: %s", write.name)
            << "teacher" << QStringList{QString::fromLatin1(write.statement)} << 1050 << UndeletableRefusal << ""
            << QStringList();
    // The flag is changed first, so a judgement by the course's state at the time of the delete
    // would let it through. The refusal shows that the state before the transaction counts.
    QTest::newRow("undeletable: made deletable in the transaction, then an entry removed")
        << "teacher"
        << QStringList{"UPDATE G_COURSE SET CAN_DELETE = 1 WHERE COURSE_NUM = 1050",
                       "DELETE FROM G_COURSE_ENTRY WHERE COURSE_NUM = 1050 AND ENTRY_NUM = 3"}
        << 1050 << UndeletableRefusal << "" << QStringList();

    // Below the teacher no entry is written, whatever the course.
    const struct
    {
        // Course 1061 is open in every flag, so these refusals come from the assistant's level
        // alone. Each statement has its own expected text, as the message names the table or
        // procedure it used.
        const char *statement;
        const char *refusal;
    } assistantsWrites[] = {
        {"INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (1061, 4, 3, 'E4')",
         "You may not change G_COURSE_ENTRY."},
        {"UPDATE G_COURSE_ENTRY_QUESTION SET QUESTION_NUM = 1002 WHERE COURSE_NUM = 1061",
         "You may not change G_COURSE_ENTRY_QUESTION."},
        {"DELETE FROM G_COURSE_ENTRY_FIGURED_CHORD WHERE COURSE_NUM = 1061",
         "You may not change G_COURSE_ENTRY_FIGURED_CHORD."},
        {"UPDATE G_COURSE_ENTRY_OPTIONS SET OPTIONS = '{\"a\":1}' WHERE COURSE_NUM = 1061",
         "You may not change G_COURSE_ENTRY_OPTIONS."},
        {"EXECUTE PROCEDURE COURSE_ENTRY_DELETE(1061, 1)", "You may not run COURSE_ENTRY_DELETE."},
    };
    for (const auto &write : assistantsWrites)
        QTest::addRow("an assistant: %s", write.statement)
            << "assistant" << QStringList{QString::fromLatin1(write.statement)} << 1061
            << QString::fromLatin1(write.refusal) << "" << QStringList();

    // Open writes.
    QTest::newRow("undeletable: the time limits of an entry")
        << "teacher"
        << QStringList{"UPDATE G_COURSE_ENTRY SET TIME_LIMIT_SECS = 90, WARNING_TIME_SECS = 30, TIMER_ALERT_TYPE = 1 "
                       "WHERE COURSE_NUM = 1052 AND ENTRY_NUM = 2"}
        << 1052 << ""
        << "SELECT ENTRY_NUM, ENTRY_TITLE, TIME_LIMIT_SECS, WARNING_TIME_SECS, TIMER_ALERT_TYPE FROM G_COURSE_ENTRY "
           "WHERE COURSE_NUM = 1052 ORDER BY 1"
        << QStringList{"1|E1|0|60|0", "2|E2|90|30|1", "3|E3|0|60|0"};
    // Course 1090 has both closing flags but does not exist before the transaction, so the update
    // and the delete in the same transaction are let through. In the expected rows entry 1 has one
    // question and entry 2 none. The options are counted for the whole course, and the delete
    // leaves 0 in both rows.
    QTest::newRow("an import: a locked course with its entries, written over in the transaction")
        << "teacher"
        << QStringList{"INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME, CAN_DELETE, IMPORTED, "
                       "LOCK_WHEN_IMPORTED) VALUES (1090, 0, 2, 'Imported', 0, 1, 1)",
                       "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (1090, 1, 4, 'I1')",
                       "INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) VALUES (1090, 1, 2)",
                       "INSERT INTO G_COURSE_ENTRY_QUESTION (COURSE_NUM, ENTRY_NUM, QUESTION_SEQ_NUM, QUESTION_NUM) "
                       "VALUES (1090, 1, 1, 1000)",
                       "INSERT INTO G_COURSE_ENTRY_OPTIONS (COURSE_NUM, ENTRY_NUM, OPTIONS) VALUES (1090, 1, '{}')",
                       "INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) VALUES (1090, 2, 3, 'I2')",
                       "UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = 'Renamed' WHERE COURSE_NUM = 1090 AND ENTRY_NUM = 2",
                       "DELETE FROM G_COURSE_ENTRY_OPTIONS WHERE COURSE_NUM = 1090"}
        << 1090 << ""
        << "SELECT E.ENTRY_NUM, E.ENTRY_TITLE, (SELECT COUNT(*) FROM G_COURSE_ENTRY_QUESTION Q WHERE Q.COURSE_NUM = "
           "E.COURSE_NUM AND Q.ENTRY_NUM = E.ENTRY_NUM), (SELECT COUNT(*) FROM G_COURSE_ENTRY_OPTIONS O WHERE "
           "O.COURSE_NUM = E.COURSE_NUM) FROM G_COURSE_ENTRY E WHERE E.COURSE_NUM = 1090 ORDER BY 1"
        << QStringList{"1|I1|1|0", "2|Renamed|0|0"};
    // The opposite of the refused rows that open a course first: 1064 was open before the
    // transaction, so closing it in the first statement does not stop the two after it. "Mine|0"
    // is the new title and the count of figured chords, of which the fixture had one.
    QTest::newRow("locked in the transaction, then an entry renamed")
        << "teacher"
        << QStringList{"UPDATE G_COURSE SET IMPORTED = 1, LOCK_WHEN_IMPORTED = 1, CAN_DELETE = 0 WHERE COURSE_NUM = 1064",
                       "UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = 'Mine' WHERE COURSE_NUM = 1064 AND ENTRY_NUM = 2",
                       "DELETE FROM G_COURSE_ENTRY_FIGURED_CHORD WHERE COURSE_NUM = 1064"}
        << 1064 << ""
        << "SELECT ENTRY_TITLE, (SELECT COUNT(*) FROM G_COURSE_ENTRY_FIGURED_CHORD WHERE COURSE_NUM = 1064) "
           "FROM G_COURSE_ENTRY WHERE COURSE_NUM = 1064 AND ENTRY_NUM = 2"
        << QStringList{"Mine|0"};
    // Imported alone does not close a course. The fixture gives it two questions with sequence
    // numbers 1 and 2, and the delete takes number 2, so "Mine|1" is left.
    QTest::newRow("imported without the lock: an entry renamed and a question removed")
        << "teacher"
        << QStringList{"UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = 'Mine' WHERE COURSE_NUM = 1063 AND ENTRY_NUM = 1",
                       "DELETE FROM G_COURSE_ENTRY_QUESTION WHERE COURSE_NUM = 1063 AND QUESTION_SEQ_NUM = 2"}
        << 1063 << ""
        << "SELECT E.ENTRY_TITLE, (SELECT COUNT(*) FROM G_COURSE_ENTRY_QUESTION Q WHERE Q.COURSE_NUM = 1063) "
           "FROM G_COURSE_ENTRY E WHERE E.COURSE_NUM = 1063 AND E.ENTRY_NUM = 1"
        << QStringList{"Mine|1"};
}

// The entries of a course whose flags close them, written through the service: a refusal
// is the service's error element, and every row of the course's entries stays.
void tst_CloudPeerCourses::flaggedCourseEntryWrites()
{
    QFETCH(QString, login);
    QFETCH(QStringList, statements);
    QFETCH(int, courseNum);
    QFETCH(QString, refusal);
    QFETCH(QString, check);
    QFETCH(QStringList, rows);
    const QSqlDatabase cloud = connected(login);
    QVERIFY(cloud.isOpen());
    // For the import row this is an empty list, since course 1090 is not there yet. That is why
    // the next check looks for an error and does not ask for a number of rows.
    const QStringList before = readAll(entryStateQueries(courseNum));
    QVERIFY2(!before.join(QLatin1Char(' ')).contains(QLatin1String("error")), qPrintable(before.join(QLatin1Char('\n'))));

    TTaskResult result;
    bool committed = true;
    {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        for (const QString &statement : std::as_const(statements))
            committed = committed && query.exec(result, statement);
        // A refusal may come from a statement or from the commit; the test takes both alike and
        // looks at the message.
        committed = committed && transaction.commit(result);
    }
    QVERIFY2(committed == refusal.isEmpty(), qPrintable(result.fullMessage()));
    if (!refusal.isEmpty()) {
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        QCOMPARE(readAll(entryStateQueries(courseNum)), before);
        // Two rows change a flag before the refused statement. The session that wrote it and the
        // teacher's reader have to agree on the flags afterwards: if the change to course 1060
        // still stood in the administrator's session, that would read 1|1|0 against the reader's
        // 1|1|1.
        QCOMPARE(read(cloud, QStringLiteral("SELECT CAN_DELETE, IMPORTED, LOCK_WHEN_IMPORTED FROM G_COURSE "
                                            "WHERE COURSE_NUM = %1")
                                 .arg(courseNum)),
                 readAll({QStringLiteral("SELECT CAN_DELETE, IMPORTED, LOCK_WHEN_IMPORTED FROM G_COURSE "
                                         "WHERE COURSE_NUM = %1")
                              .arg(courseNum)}));
        return;
    }
    // Read through the writer's session once its transaction has been committed.
    QCOMPARE(read(cloud, check), rows);
}

void tst_CloudPeerCourses::timeLimitsOfEntries_data()
{
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<QString>("refusal"); // empty: the limits are stored

    // 1051 is kept for this row, because the limits stay changed. 1060 can be shared with the
    // other tests, since its write is refused.
    QTest::newRow("a course that may not be deleted") << 1051 << "";
    QTest::newRow("an imported course that is locked") << 1060 << LockedRefusal;
}

// The courses page's timer editor: every entry of the course read by the program's reader,
// given its limit, warning and alert, and written back by the program's writer in one
// transaction.
void tst_CloudPeerCourses::timeLimitsOfEntries()
{
    QFETCH(int, courseNum);
    QFETCH(QString, refusal);
    const QSqlDatabase cloud = connected(QStringLiteral("teacher"));
    QVERIFY(cloud.isOpen());
    const QStringList before = readAll(entryStateQueries(courseNum));

    TTaskResult result;
    TCourseEntryList entries;
    {
        // The query lives in a block of its own, so it is gone before the transaction for the
        // writes is opened.
        TSqlQuery query(cloud);
        QVERIFY2(entries.readDB(result, query, courseNum, false), qPrintable(result.fullMessage()));
    }
    QCOMPARE(entries.size(), 3);
    for (const TCourseEntryPtr &entry : std::as_const(entries)) {
        // The limit depends on the entry number, giving 101, 102 and 103, so limits written to the
        // wrong entry would show. Warning and alert are the same for each.
        entry->TIME_LIMIT_SECS = 100 + entry->ENTRY_NUM;
        entry->WARNING_TIME_SECS = 20;
        entry->TIMER_ALERT_TYPE = TCourseEntry::TCourseTimerAlertType::Highlight;
        // The fields are set directly, so the entry is marked as modified by hand before it goes
        // to the writer.
        entry->setModified();
    }
    bool committed = true;
    {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        // The entries are written one by one and the first failure stops the rest, so either all
        // three are committed or none is.
        for (const TCourseEntryPtr &entry : std::as_const(entries))
            committed = committed && entry->writeDB(result, query);
        committed = committed && transaction.commit(result);
    }
    QVERIFY2(committed == refusal.isEmpty(), qPrintable(result.fullMessage()));
    if (!refusal.isEmpty()) {
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        QCOMPARE(readAll(entryStateQueries(courseNum)), before);
        return;
    }
    // Only the limits changed: the first query's rows are the entries, their limits in columns 3 to 5.
    QStringList expected = before;
    // Counts the rows rewritten below, so that a filter that no longer fits the query is noticed.
    int changed = 0;
    for (QString &row : expected) {
        QStringList columns = row.split(QLatin1Char('|'));
        // The list mixes the rows of five queries, and just the entries have seven columns with a
        // title that is "E" and the entry's number. Rows of drills and options have two columns,
        // those of questions and chords three, and they have to stay as they are. Empty fields
        // count as columns, since split() keeps them by default.
        if (columns.size() != 7 || columns.at(2) != QStringLiteral("E") + columns.at(0))
            continue;
        // For entry 3 the row 3|3|E3|0|60|0|Welcome becomes 3|3|E3|103|20|1|Welcome. The 1 in the
        // last of the three columns is how the alert type Highlight is stored.
        columns[3] = QString::number(100 + columns.at(0).toInt());
        columns[4] = QStringLiteral("20");
        columns[5] = QStringLiteral("1");
        row = columns.join(QLatin1Char('|'));
        ++changed;
    }
    QCOMPARE(changed, 3);
    // Everything outside the three columns comes from the state before, so this also shows that
    // the writer left types, titles, texts, drills, questions, options and chords alone.
    QCOMPARE(readAll(entryStateQueries(courseNum)), expected);
}

void tst_CloudPeerCourses::entryAppended_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("courseNum");
    QTest::addColumn<QString>("refusal"); // empty: the entry is added

    // The course is locked, yet the entry is let in: the flags protect the entries that are there
    // and do not stop new ones. A course can serve for one successful row, as entry 4 is taken
    // afterwards.
    QTest::newRow("an imported course that is locked") << "teacher" << 1066 << "";
    QTest::newRow("a course that may not be deleted") << "admin" << 1052 << "";
    // The course is open and is also the source of the copy, so the refusal is for the level.
    QTest::newRow("an assistant") << "assistant" << 1061 << "You may not change G_COURSE_ENTRY.";
}

// An entry copied to the end of another course, as the program's writer inserts it: a
// library drill with its questions and options.
void tst_CloudPeerCourses::entryAppended()
{
    QFETCH(QString, login);
    QFETCH(int, courseNum);
    QFETCH(QString, refusal);
    const QSqlDatabase cloud = connected(login);
    QVERIFY(cloud.isOpen());
    const QStringList before = readAll(entryStateQueries(courseNum));

    TTaskResult result;
    TCourseEntryList source;
    {
        // Course 1061 is a dependable source because the other tests send it nothing but refused
        // writes: its first entry still has the fixture's two questions and its options.
        TSqlQuery query(cloud);
        QVERIFY2(source.readDB(result, query, 1061, false), qPrintable(result.fullMessage()));
    }
    // The checks keep the calls below from working on an empty list or on an entry without a
    // drill.
    QVERIFY(!source.isEmpty() && source.first()->drill());
    TCourseEntry copy(*source.first());
    // The courses have the entries 1 to 3, so 4 is the next number at the end. The new key sets
    // the copy apart from its source, which stays in course 1061.
    copy.setKey(courseNum, 4);
    copy.ENTRY_TITLE.setSource(QStringLiteral("Copied"), false);
    // The options were read and not edited, so they are marked by hand to be written along with
    // the copy.
    copy.drill()->setOptionsModified();
    bool committed = false;
    {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        committed = copy.writeDB(result, query) && transaction.commit(result);
    }
    QVERIFY2(committed == refusal.isEmpty(), qPrintable(result.fullMessage()));
    if (!refusal.isEmpty()) {
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        QCOMPARE(readAll(entryStateQueries(courseNum)), before);
        return;
    }
    // The joined select gives a row only if both the entry and its drill were stored. "Copied|2|2"
    // is the title, the drill's question count and the number of question rows, the last two being
    // equal as in the source.
    QCOMPARE(read(cloud, QStringLiteral("SELECT E.ENTRY_TITLE, D.QUESTIONS, (SELECT COUNT(*) FROM G_COURSE_ENTRY_QUESTION Q "
                                        "WHERE Q.COURSE_NUM = E.COURSE_NUM AND Q.ENTRY_NUM = 4) FROM G_COURSE_ENTRY E "
                                        "JOIN G_COURSE_ENTRY_DRILL D ON D.COURSE_NUM = E.COURSE_NUM AND D.ENTRY_NUM = 4 "
                                        "WHERE E.COURSE_NUM = %1 AND E.ENTRY_NUM = 4")
                             .arg(courseNum)),
             QStringList{QStringLiteral("Copied|2|2")});
    // The entries that were there stay as they were.
    const QStringList after = readAll(entryStateQueries(courseNum));
    // The lists cannot be equal now, since the new entry adds rows, so each earlier row is looked
    // for. The added rows begin with entry number 4 and cannot stand in for one that was lost.
    for (const QString &row : before)
        QVERIFY2(after.contains(row), qPrintable(row));
}

// Makes the program's main() for this test class. The moc output is included after it because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_CloudPeerCourses)
#include "tst_cloud_peer_courses.moc"
