// An imported course or syllabus takes the place of the one it copies through the cloud
// stand-in: a teacher's call moves classes, test entries and every reference to replaced
// levels, keeps the used old levels and deletes the rest; an assistant may not call either
// procedure, and a course with results is not replaced.

#include "cloud_peer_fixture.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlError>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>

#include <memory>

namespace {

const QString School = QStringLiteral("DEMO");
// The same list creates the accounts in the database and supplies signIn with their passwords. The
// last value is the access level, where the assistant's 2 lies just below the teacher's 3.
const QList<TCloudPeerProcess::Account> Accounts = {
    {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"), 3},
    {QStringLiteral("assistant"), QStringLiteral("Ass1stant pass"), 2},
};

// Old course 1000001 set for class 1000100 and named by a test entry of course 1000003, its
// copy 1000002, and course 1000004 with a student's attempt and its copy 1000005. Old
// syllabus 1000010 with a level replaced by the copy's level (1000011 by 1000021), a level
// with results that the copy does not replace (1000012) and an unused one (1000013).
const QStringList Fixture = {
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (1000100, 'Class')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, COURSE_NAME) VALUES (1000001, 1, 'Old')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, COURSE_NAME) VALUES (1000002, 1, 'Old (Imported)')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, COURSE_NAME) VALUES (1000003, 0, 'Other')"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE, TEST_NUM) VALUES "
                   "(1000003, 1, 'The test', 2, 1000001)"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (1000001, 1000100)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, COURSE_NAME) VALUES (1000004, 0, 'Taken')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, COURSE_NAME) VALUES (1000005, 0, 'Taken copy')"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (1000001, 1, 1000004)"),
    QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM) VALUES (1000010, 'Old syllabus', 0)"),
    QStringLiteral("INSERT INTO G_SYLLABUS (SYLLABUS_NUM, SYLLABUS_NAME, DRILL_OPTIONS_NUM) VALUES (1000020, 'Copy', 0)"),
    QStringLiteral("INSERT INTO G_CLASS_SYLLABUS (CLASS_NUM, SYLLABUS_NUM) VALUES (1000100, 1000010)"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                   "(1000011, 1000010, 114, 1, 'Replaced')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                   "(1000012, 1000010, 114, 2, 'Used')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                   "(1000013, 1000010, 114, 3, 'Unused')"),
    QStringLiteral("INSERT INTO G_LEVEL (LEVEL_DEF_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_SEQ_NUM, LEVEL_NAME) VALUES "
                   "(1000021, 1000020, 114, 1, 'Replacing')"),
    QStringLiteral("INSERT INTO G_CLASSLEVELS (CLASS_NUM, TOPIC_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM) VALUES (1000100, "
                   "114, 1000010, 1000011)"),
    QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE, PRAC_ATTEMPTED) VALUES (1, 1000011, "
                   "'2026-01-02', 4)"),
    QStringLiteral("INSERT INTO G_STATS (USER_NUM, LEVEL_DEF_NUM, STATS_DATE, PRAC_ATTEMPTED) VALUES (1, 1000012, "
                   "'2026-01-02', 5)"),
    QStringLiteral("INSERT INTO G_PROGRESS (USER_NUM, SYLLABUS_NUM, TOPIC_NUM, LEVEL_DEF_NUM) VALUES (1, 1000010, 114, "
                   "1000011)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TITLE, ENTRY_TYPE) VALUES (1000003, 2, "
                   "'Drill', 0)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM) VALUES (1000003, 2, "
                   "1000011)"),
};

} // namespace

// The order of the slots is part of the tests: moving a teacherReplaces test ahead of
// assistantMayNotReplace would leave the refused calls naming numbers that are already gone.
class tst_CloudPeerReplace : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void assistantMayNotReplace_data();
    void assistantMayNotReplace();
    void courseWithResultsIsNotReplaced();
    void teacherReplacesACourse();
    void teacherReplacesASyllabus();

private:
    QSqlDatabase signIn(const QString &login);
    QStringList rows(const QSqlDatabase &database, const QString &sql);
    QStringList state(const QSqlDatabase &database);

    // Declared before mStandIn and so destroyed after it: members go in reverse order, and the
    // folder that holds the served database outlives the process handle.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
};

// Returns the login's connection, whether it opened or not, so callers check isOpen themselves.
QSqlDatabase tst_CloudPeerReplace::signIn(const QString &login)
{
    // Stays empty for a login that is not in Accounts, and the sign-in then goes out without a
    // password.
    QString password;
    for (const TCloudPeerProcess::Account &account : Accounts) {
        if (account.loginName == login)
            password = account.password;
    }
    const QString name = QStringLiteral("replace-") + login;
    // Adding a connection under a name already in use would replace the one an earlier test
    // opened. The lookup hands that one back instead, and Qt opens it again if it was closed.
    if (QSqlDatabase::contains(name))
        return QSqlDatabase::database(name);
    QSqlDatabase database = TDatabase::addCloudConnection(name, School, login, password, 2, true,
                                                          mStandIn->entryPoint().toString(), true);
    // A failed sign-in only leaves a warning with the driver's reason, as the callers' QVERIFY on
    // isOpen would not show it.
    if (!database.open())
        qWarning().noquote() << login << database.lastError().text();
    return database;
}

// Turns each row into one string with its columns joined by bars, so that 1000002 and 'Old' become
// 1000002|Old and whole results compare as string lists.
QStringList tst_CloudPeerReplace::rows(const QSqlDatabase &database, const QString &sql)
{
    TTaskResult result;
    TSqlQuery query(database);
    // The error text comes back as the only row: a comparison with expected rows then fails and
    // prints the reason.
    if (!query.exec(result, sql))
        return {result.fullMessage()};
    QStringList found;
    while (query.next()) {
        QStringList values;
        // NULL gets a text of its own, which keeps it apart from an empty string. Trimming drops
        // the blanks that pad fixed-width columns.
        for (int i = 0; i < query.record().count(); ++i)
            values << (query.isNull(i) ? QStringLiteral("<null>") : query.value(i).toString().trimmed());
        found << values.join(QLatin1Char('|'));
    }
    return found;
}

// Everything the two procedures could change.
QStringList tst_CloudPeerReplace::state(const QSqlDatabase &database)
{
    QStringList all;
    // The statements sort their rows, since without ORDER BY the server may return the same rows
    // in another order and two equal states would differ. The bound of 1000000 keeps to the
    // numbers the fixture uses. Each statement's text goes in ahead of its rows, so a mismatch
    // shows which table it belongs to.
    for (const char *sql :
         {"SELECT COURSE_NUM, COURSE_NAME FROM G_COURSE WHERE COURSE_NUM >= 1000000 ORDER BY 1",
          "SELECT COURSE_NUM, CLASS_NUM FROM G_COURSE_CLASS ORDER BY 1, 2",
          "SELECT COURSE_NUM, ENTRY_NUM, TEST_NUM FROM G_COURSE_ENTRY WHERE COURSE_NUM >= 1000000 ORDER BY 1, 2",
          "SELECT COURSE_NUM, ENTRY_NUM, LEVEL_DEF_NUM FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM >= 1000000 ORDER BY 1, 2",
          "SELECT SYLLABUS_NUM, SYLLABUS_NAME FROM G_SYLLABUS WHERE SYLLABUS_NUM >= 1000000 ORDER BY 1",
          "SELECT LEVEL_DEF_NUM, SYLLABUS_NUM, LEVEL_SEQ_NUM FROM G_LEVEL WHERE LEVEL_DEF_NUM >= 1000000 ORDER BY 1",
          "SELECT CLASS_NUM, SYLLABUS_NUM FROM G_CLASS_SYLLABUS ORDER BY 1, 2",
          "SELECT CLASS_NUM, SYLLABUS_NUM, LEVEL_DEF_NUM FROM G_CLASSLEVELS ORDER BY 1, 2, 3",
          "SELECT LEVEL_DEF_NUM, PRAC_ATTEMPTED FROM G_STATS WHERE USER_NUM = 1 ORDER BY 1",
          "SELECT SYLLABUS_NUM, LEVEL_DEF_NUM FROM G_PROGRESS WHERE USER_NUM = 1 ORDER BY 1"})
        all << QLatin1String(sql) << rows(database, QLatin1String(sql));
    return all;
}

// Builds what the tests share, in the order of need: the certificate authority, then the filled
// database, then the process that serves both. When a step fails, Qt runs none of the test
// functions.
void tst_CloudPeerReplace::initTestCase()
{
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString path = mFolder.filePath(QStringLiteral("school.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, Accounts, Fixture, &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(path, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void tst_CloudPeerReplace::cleanupTestCase()
{
    // connectionNames returns a copy, so removing connections inside the loop is fine. Passing
    // false keeps Qt from opening a closed connection merely to close it, and the temporary handle
    // is gone before removeDatabase, which warns about connections still in use.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    mStandIn.reset();
}

void tst_CloudPeerReplace::assistantMayNotReplace_data()
{
    QTest::addColumn<QString>("statement");
    // Both calls name the same numbers that the teacher replaces later with success, so the
    // caller's level is what makes them fail.
    QTest::newRow("course") << QStringLiteral("EXECUTE PROCEDURE PROC_REPLACE_COURSE(1000001, 1000002, 'Mine')");
    QTest::newRow("syllabus")
        << QStringLiteral("EXECUTE PROCEDURE PROC_REPLACE_SYLLABUS(1000010, 1000020, 'Mine', '1000011', '1000021')");
}

void tst_CloudPeerReplace::assistantMayNotReplace()
{
    QFETCH(QString, statement);
    const QSqlDatabase teacher = signIn(QStringLiteral("teacher"));
    const QSqlDatabase assistant = signIn(QStringLiteral("assistant"));
    QVERIFY(teacher.isOpen() && assistant.isOpen());
    // Both snapshots are read through the teacher's connection, which keeps them independent of
    // the session whose call is refused.
    const QStringList before = state(teacher);
    TTaskResult result;
    TSqlQuery query(assistant);
    // The refusal comes from exec itself; there is no transaction here whose commit could bring
    // it.
    QVERIFY(!query.exec(result, statement));
    QVERIFY2(result.fullMessage().contains(QStringLiteral("You may not run")), qPrintable(result.fullMessage()));
    QCOMPARE(state(teacher), before);
}

void tst_CloudPeerReplace::courseWithResultsIsNotReplaced()
{
    const QSqlDatabase teacher = signIn(QStringLiteral("teacher"));
    QVERIFY(teacher.isOpen());
    const QStringList before = state(teacher);
    TTaskResult result;
    TSqlQuery query(teacher);
    // Course 1000004 has a row in G_COURSE_USER, which course 1000001 lacks. The account is the
    // one that may replace 1000001, so the refusal depends on the course and not on the caller.
    QVERIFY(!query.exec(result, QStringLiteral("EXECUTE PROCEDURE PROC_REPLACE_COURSE(1000004, 1000005, 'Taken')")));
    QVERIFY2(result.fullMessage().contains(QStringLiteral("has results")), qPrintable(result.fullMessage()));
    QCOMPARE(state(teacher), before);
}

void tst_CloudPeerReplace::teacherReplacesACourse()
{
    const QSqlDatabase teacher = signIn(QStringLiteral("teacher"));
    QVERIFY(teacher.isOpen());
    TTaskResult result;
    TSqlQuery query(teacher);
    // The third argument is the name the copy ends up with: 1000002 starts as 'Old (Imported)' and
    // is read back below as 'Old'.
    QVERIFY2(query.exec(result, QStringLiteral("EXECUTE PROCEDURE PROC_REPLACE_COURSE(1000001, 1000002, 'Old')")),
             qPrintable(result.fullMessage()));
    // Lets go of the executed statement before the same connection runs the checks.
    query.finish();
    // Asks for both numbers at once, so the single expected row proves two things: 1000001 is gone
    // and 1000002 carries its name.
    QCOMPARE(rows(teacher, QStringLiteral("SELECT COURSE_NUM, COURSE_NAME FROM G_COURSE WHERE COURSE_NUM IN (1000001, "
                                          "1000002)")),
             QStringList{QStringLiteral("1000002|Old")});
    // A list of exactly one row also rules out that the class keeps its old course beside the new
    // one.
    QCOMPARE(rows(teacher, QStringLiteral("SELECT COURSE_NUM FROM G_COURSE_CLASS WHERE CLASS_NUM = 1000100")),
             QStringList{QStringLiteral("1000002")});
    // Entry 1 belongs to course 1000003, which takes no part in the replacement; its reference has
    // to move from 1000001 to 1000002 all the same.
    QCOMPARE(rows(teacher, QStringLiteral("SELECT TEST_NUM FROM G_COURSE_ENTRY WHERE COURSE_NUM = 1000003 AND "
                                          "ENTRY_NUM = 1")),
             QStringList{QStringLiteral("1000002")});
}

void tst_CloudPeerReplace::teacherReplacesASyllabus()
{
    const QSqlDatabase teacher = signIn(QStringLiteral("teacher"));
    QVERIFY(teacher.isOpen());
    TTaskResult result;
    TSqlQuery query(teacher);
    // The last two arguments are texts that pair an old level with the one taking its place, here
    // 1000011 with 1000021. Levels 1000012 and 1000013 are not named, so the procedure has to
    // decide about them by their use.
    QVERIFY2(query.exec(result, QStringLiteral("EXECUTE PROCEDURE PROC_REPLACE_SYLLABUS(1000010, 1000020, 'Old "
                                               "syllabus', '1000011', '1000021')")),
             qPrintable(result.fullMessage()));
    query.finish();
    QCOMPARE(rows(teacher, QStringLiteral("SELECT SYLLABUS_NUM, SYLLABUS_NAME FROM G_SYLLABUS WHERE SYLLABUS_NUM IN "
                                          "(1000010, 1000020)")),
             QStringList{QStringLiteral("1000020|Old syllabus")});
    // The replaced and the unused old level are gone; the used one follows the copy's level.
    QCOMPARE(rows(teacher, QStringLiteral("SELECT LEVEL_DEF_NUM, SYLLABUS_NUM, LEVEL_SEQ_NUM FROM G_LEVEL WHERE "
                                          "LEVEL_DEF_NUM >= 1000011 AND LEVEL_DEF_NUM <= 1000021 ORDER BY 1")),
             (QStringList{QStringLiteral("1000012|1000020|2"), QStringLiteral("1000021|1000020|1")}));
    // No result is lost: the replaced level's statistics and progress are the new level's.
    QCOMPARE(rows(teacher, QStringLiteral("SELECT LEVEL_DEF_NUM, PRAC_ATTEMPTED FROM G_STATS WHERE USER_NUM = 1 "
                                          "ORDER BY 1")),
             (QStringList{QStringLiteral("1000012|5"), QStringLiteral("1000021|4")}));
    // Both numbers of the progress row have to change together, from 1000010 and 1000011 to
    // 1000020 and 1000021.
    QCOMPARE(rows(teacher, QStringLiteral("SELECT SYLLABUS_NUM, LEVEL_DEF_NUM FROM G_PROGRESS WHERE USER_NUM = 1")),
             QStringList{QStringLiteral("1000020|1000021")});
    QCOMPARE(rows(teacher, QStringLiteral("SELECT SYLLABUS_NUM FROM G_CLASS_SYLLABUS WHERE CLASS_NUM = 1000100")),
             QStringList{QStringLiteral("1000020")});
    // The class's chosen level moves with its syllabus; a row with only one of the two changed
    // would pair a level with a syllabus it does not belong to.
    QCOMPARE(rows(teacher, QStringLiteral("SELECT SYLLABUS_NUM, LEVEL_DEF_NUM FROM G_CLASSLEVELS WHERE CLASS_NUM = "
                                          "1000100")),
             QStringList{QStringLiteral("1000020|1000021")});
    // The drill entry lies in a course outside the syllabus, which shows that references from
    // other courses follow as well.
    QCOMPARE(rows(teacher, QStringLiteral("SELECT LEVEL_DEF_NUM FROM G_COURSE_ENTRY_DRILL WHERE COURSE_NUM = 1000003")),
             QStringList{QStringLiteral("1000021")});
}

QTEST_MAIN(tst_CloudPeerReplace)
#include "tst_cloud_peer_replace.moc"
