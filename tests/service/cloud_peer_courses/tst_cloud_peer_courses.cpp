// Courses copied, their entries removed and attempts and platform results removed by
// signed-in clients through the cloud stand-in, the way the program writes them: the copy
// and the removal of an entry are the teacher's and above; another user's attempts and
// platform results are removed by administrators alone, one's own by any level that may
// remove them, and rows that a removal elsewhere takes along through a key are not judged.
// Nothing of a refused transaction stays.

#include "cloud_peer_fixture.h"
#include "content/course/records/course.h"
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
const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
    {QStringLiteral("admin"), QStringLiteral("Adm1n pass"), 4},
    {QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2},
    {QStringLiteral("student"), QStringLiteral("Stud3nt pass"), 0},
    {QStringLiteral("pupil"), QStringLiteral("Pup1l pass"), 0},
    {QStringLiteral("leaver"), QStringLiteral("Leav3r pass"), 0},
};

QString userOf(const char *login)
{
    return QStringLiteral("(SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = '%1')").arg(QLatin1String(login));
}

QString courseWithEntries(int courseNum, const QString &name)
{
    return QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) VALUES (%1, 0, 2, '%2')")
        .arg(courseNum)
        .arg(name);
}

QStringList entries(int courseNum)
{
    QStringList statements;
    for (int entry = 1; entry <= 3; ++entry)
        statements << QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, ENTRY_TITLE) "
                                     "VALUES (%1, %2, 0, 'E%2')")
                          .arg(courseNum)
                          .arg(entry);
    return statements;
}

QString attempt(int courseUserNum, const char *login, int courseNum)
{
    return QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) SELECT %1, USER_NUM, %2 "
                          "FROM G_USER WHERE LOGIN_NAME = '%3'")
        .arg(courseUserNum)
        .arg(courseNum)
        .arg(QLatin1String(login));
}

QString platformResult(const char *login, const char *link)
{
    return QStringLiteral("INSERT INTO G_LTI_RESULT (USER_NUM, LTI_RESOURCE_LINK_ID, ATTEMPT_NUM) SELECT USER_NUM, '%1', "
                          "1 FROM G_USER WHERE LOGIN_NAME = '%2'")
        .arg(QLatin1String(link), QLatin1String(login));
}

// Course 1000 with three entries in the Default Class, which every copy starts from; courses
// 1010 to 1012 with three entries each for the removals of an entry; course 1040 with three
// entries for a student's writes; the attempts at course
// 1000 of two students and of the teacher; course 1020 with a student's attempt and platform
// result for the administrator's clearing; course 1030 with an attempt that goes with it;
// platform results of the resource links a to d. The school's attempts and platform results
// hang on their users and courses by keys that remove them along, as a school's own keys may.
QStringList fixture()
{
    QStringList statements{courseWithEntries(1000, QStringLiteral("Scales")),
                           QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (1000, 1)")};
    statements += entries(1000);
    for (const int courseNum : {1010, 1011, 1012, 1040}) {
        statements << courseWithEntries(courseNum, QStringLiteral("Entries %1").arg(courseNum));
        statements += entries(courseNum);
    }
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
    return statements;
}

QString passwordOf(const QString &login)
{
    for (const TCloudPeerProcess::Account &account : Accounts) {
        if (account.loginName == login)
            return account.password;
    }
    return QString();
}

const QString OthersRemoved = QStringLiteral("Removing other users' rows of %1 needs the access of an administrator.");

} // namespace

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
    void attemptRemoval_data();
    void attemptRemoval();
    void studentsCourseWritesAreRefused_data();
    void studentsCourseWritesAreRefused();

private:
    QSqlDatabase signIn(const QString &login);
    // The rows the statement reads through the connection, their columns joined by '|'.
    static QStringList read(const QSqlDatabase &database, const QString &statement);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    int mConnections = 0;
};

QSqlDatabase tst_CloudPeerCourses::signIn(const QString &login)
{
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("courses-%1").arg(++mConnections), School, login,
                                                          passwordOf(login), 2, true, mStandIn->entryPoint().toString(),
                                                          true);
    if (!database.open())
        qWarning().noquote() << login << database.lastError().text();
    return database;
}

QStringList tst_CloudPeerCourses::read(const QSqlDatabase &database, const QString &statement)
{
    TTaskResult result;
    TSqlQuery query(database);
    if (!query.exec(result, statement))
        return {QStringLiteral("error: ") + result.fullMessage()};
    QStringList rows;
    while (query.next()) {
        QStringList values;
        for (int column = 0; column < query.record().count(); ++column)
            values << query.value(column).toString().trimmed();
        rows << values.join(QLatin1Char('|'));
    }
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
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void tst_CloudPeerCourses::cleanupTestCase()
{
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
    const QString courses = QStringLiteral("SELECT COUNT(*) FROM G_COURSE");
    const QStringList before = read(cloud, courses);

    TTaskResult result;
    int copyNum = -1;
    bool committed = false;
    {
        TSqlTransaction transaction(cloud);
        copyNum = TCourse::copyCourse(result, 1000, cloud);
        committed = copyNum > 0 && transaction.commit(result);
    }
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
    QCOMPARE(read(cloud, QStringLiteral("SELECT ENTRY_NUM, ENTRY_TITLE FROM G_COURSE_ENTRY WHERE COURSE_NUM = %1 "
                                        "ORDER BY 1")
                             .arg(copy)),
             (QStringList{"1|E1", "2|E2", "3|E3"}));
    QCOMPARE(read(cloud, QStringLiteral("SELECT CLASS_NUM FROM G_COURSE_CLASS WHERE COURSE_NUM = ") + copy),
             QStringList{QStringLiteral("1")});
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
    QTest::newRow("assistant") << "assistant" << 1012 << "You may not run COURSE_ENTRY_DELETE";
    QTest::newRow("student") << "student" << 1012 << "You may not run COURSE_ENTRY_DELETE";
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
    QCOMPARE(read(cloud, stored), (QStringList{"1|E1", "2|E2", "3|E3"}));

    TTaskResult result;
    bool committed = false;
    {
        TSqlTransaction transaction(cloud);
        TSqlQuery query(cloud);
        committed = TCourse::deleteCourseEntries(result, courseNum, {1}, query) && transaction.commit(result);
    }
    QVERIFY2(committed == refusal.isEmpty(), qPrintable(result.fullMessage()));
    if (!refusal.isEmpty()) {
        QVERIFY2(result.fullMessage().contains(refusal), qPrintable(result.fullMessage()));
        QCOMPARE(read(cloud, stored), (QStringList{"1|E1", "2|E2", "3|E3"}));
        return;
    }
    QCOMPARE(read(cloud, stored), (QStringList{"1|E2", "2|E3"}));
}

void tst_CloudPeerCourses::attemptRemoval_data()
{
    QTest::addColumn<QString>("login");
    QTest::addColumn<int>("clearedCourse");  // a course whose results the program clears, or 0
    QTest::addColumn<QString>("statement"); // else the statement run
    QTest::addColumn<QString>("rows");      // what the removal aims at: a count of rows
    QTest::addColumn<QString>("refusal");   // empty: the rows are removed

    const QString courseUsers = QStringLiteral("SELECT COUNT(*) FROM G_COURSE_USER WHERE COURSE_USER_NUM IN (%1)");
    const QString platformResults = QStringLiteral("SELECT COUNT(*) FROM G_LTI_RESULT WHERE LTI_RESOURCE_LINK_ID = '%1'");
    QTest::newRow("a teacher clears a course's results")
        << "teacher" << 1000 << "" << courseUsers.arg(QStringLiteral("2001, 2002, 2003, 2004"))
        << OthersRemoved.arg(QStringLiteral("G_COURSE_USER"));
    QTest::newRow("a teacher removes a student's attempt")
        << "teacher" << 0 << "DELETE FROM G_COURSE_USER WHERE COURSE_USER_NUM = 2001" << courseUsers.arg(2001)
        << OthersRemoved.arg(QStringLiteral("G_COURSE_USER"));
    QTest::newRow("a teacher removes its own and a student's attempts")
        << "teacher" << 0 << "DELETE FROM G_COURSE_USER WHERE COURSE_USER_NUM IN (2002, 2003)"
        << courseUsers.arg(QStringLiteral("2002, 2003")) << OthersRemoved.arg(QStringLiteral("G_COURSE_USER"));
    QTest::newRow("a teacher removes a student's platform result")
        << "teacher" << 0 << "DELETE FROM G_LTI_RESULT WHERE LTI_RESOURCE_LINK_ID = 'link-a'"
        << platformResults.arg(QStringLiteral("link-a")) << OthersRemoved.arg(QStringLiteral("G_LTI_RESULT"));
    QTest::newRow("an assistant removes a student's platform result")
        << "assistant" << 0 << "DELETE FROM G_LTI_RESULT WHERE LTI_RESOURCE_LINK_ID = 'link-a'"
        << platformResults.arg(QStringLiteral("link-a")) << OthersRemoved.arg(QStringLiteral("G_LTI_RESULT"));
    QTest::newRow("a student removes its own attempt")
        << "student" << 0 << "DELETE FROM G_COURSE_USER WHERE COURSE_USER_NUM = 2004" << courseUsers.arg(2004)
        << "You may not change G_COURSE_USER.";
    QTest::newRow("an administrator clears a course's results")
        << "admin" << 1020 << ""
        << QStringLiteral("SELECT (%1) + (%2) FROM RDB$DATABASE")
               .arg(courseUsers.arg(2005), platformResults.arg(QStringLiteral("link-c")))
        << "";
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
    QVERIFY2(before.size() == 1 && before.first().toInt() > 0, qPrintable(before.join(QLatin1Char(' '))));

    TTaskResult result;
    bool committed = false;
    {
        TSqlTransaction transaction(cloud);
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
    QCOMPARE(read(cloud, rows), QStringList{QStringLiteral("0")});
}

void tst_CloudPeerCourses::studentsCourseWritesAreRefused_data()
{
    QTest::addColumn<QStringList>("statements"); // committed in one transaction
    QTest::addColumn<QString>("refusal");

    const QString courses = QStringLiteral("You may not change G_COURSE.");
    QTest::newRow("a new course") << QStringList{"INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, APP_NUM, COURSE_NAME) "
                                                 "VALUES (1041, 0, 2, 'Mine')"}
                                  << courses;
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
    QTest::newRow("a course's drill options")
        << QStringList{"INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US) VALUES (1040, 1)",
                       "UPDATE G_COURSE SET DRILL_OPTIONS_NUM = 1040 WHERE COURSE_NUM = 1040"}
        << QStringLiteral("You may not change G_DRILL_OPTIONS.");
    QTest::newRow("a time slot") << QStringList{"INSERT INTO G_COURSE_TIMESLOT (COURSE_NUM, START_DATE_TIME, "
                                                "END_DATE_TIME, DAYLIGHT_SAVING) VALUES (1040, '2027-03-01 09:00:00', "
                                                "'2027-03-08 17:00:00', 0)"}
                                 << QStringLiteral("You may not change G_COURSE_TIMESLOT.");
    QTest::newRow("a new entry") << QStringList{"INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, "
                                                "ENTRY_TITLE) VALUES (1040, 4, 0, 'E4')",
                                                "INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS) "
                                                "VALUES (1040, 4, 5)"}
                                 << QStringLiteral("You may not change G_COURSE_ENTRY.");
    QTest::newRow("an entry renamed") << QStringList{"UPDATE G_COURSE_ENTRY SET ENTRY_TITLE = 'Mine' WHERE COURSE_NUM = "
                                                     "1040 AND ENTRY_NUM = 2"}
                                      << QStringLiteral("You may not change G_COURSE_ENTRY.");
}

// What the teacher's courses page writes, from a student's session: the service answers with
// its refusal (the error element of the protocol, whose text the driver reports), and none
// of the course's rows changes.
void tst_CloudPeerCourses::studentsCourseWritesAreRefused()
{
    QFETCH(QStringList, statements);
    QFETCH(QString, refusal);
    const QSqlDatabase cloud = signIn(QStringLiteral("student"));
    QVERIFY(cloud.isOpen());
    const QStringList stateQueries{
        QStringLiteral("SELECT COURSE_NUM, COURSE_NAME, TIME_LIMIT, DRILL_OPTIONS_NUM FROM G_COURSE WHERE COURSE_NUM "
                       ">= 1040 ORDER BY 1"),
        QStringLiteral("SELECT COURSE_NUM, CLASS_NUM FROM G_COURSE_CLASS WHERE COURSE_NUM >= 1040 ORDER BY 1, 2"),
        QStringLiteral("SELECT ENTRY_NUM, ENTRY_TITLE, TIME_LIMIT_SECS FROM G_COURSE_ENTRY WHERE COURSE_NUM = 1040 "
                       "ORDER BY 1"),
        QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = 1040"),
        QStringLiteral("SELECT COUNT(*) FROM G_COURSE_TIMESLOT WHERE COURSE_NUM = 1040"),
        QStringLiteral("SELECT COUNT(*) FROM G_DRILL_OPTIONS WHERE DRILL_OPTIONS_NUM = 1040"),
    };
    const QSqlDatabase reader = signIn(QStringLiteral("teacher"));
    const auto state = [&reader, &stateQueries] {
        QStringList rows;
        for (const QString &statement : stateQueries)
            rows += read(reader, statement);
        return rows;
    };
    const QStringList before = state();
    QVERIFY2(before.size() >= 5 && !before.join(QLatin1Char(' ')).contains(QLatin1String("error")),
             qPrintable(before.join(QLatin1Char('\n'))));

    TTaskResult result;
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
    QCOMPARE(state(), before);
}

QTEST_MAIN(tst_CloudPeerCourses)
#include "tst_cloud_peer_courses.moc"
