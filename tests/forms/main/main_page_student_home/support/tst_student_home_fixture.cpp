/*
 * Builds a database from the fixture's statements and compares row counts read back by SQL with
 * the header's constants. The database opened in initTestCase stays open for all the count rows,
 * which only read it. The cloud check opens a second database with an account of its own, because
 * its statements delete and renumber user rows.
 */
#include "packaged_test_database.h"
#include "student_home_fixture.h"

#include <QtTest/QTest>

using namespace TStudentHomeFixture;

// The seeded student's school loads on the packaged database, and the numbers of its header
// describe what the database then holds.
class TstStudentHomeFixture : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void countsMatchTheHeader_data();
    void countsMatchTheHeader();
    void cloudStatementsRenumberTheAccount();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("student-home-fixture")};
    QSqlDatabase mDatabase;
};

void TstStudentHomeFixture::initTestCase()
{
    QString error;
    // An empty script means that reading failed, and the reason is then in error, so the test
    // stops here before a database is opened without the school.
    const QStringList script = statements(&error);
    QVERIFY2(!script.isEmpty(), qPrintable(error));
    mDatabase = mDatabases.open(script);
    QVERIFY(mDatabase.isValid());
}

void TstStudentHomeFixture::cleanupTestCase()
{
    mDatabase.close();
}

void TstStudentHomeFixture::countsMatchTheHeader_data()
{
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("expected");
    // The first arg fills the user and the second the course type: 0 counts the courses, 1 the
    // tests. Hidden ones are left out, as in the header's listed counts.
    const QString visible = QStringLiteral(
        "SELECT COUNT(*) FROM G_COURSE c JOIN VIEW_USERS_DISTINCT_COURSES u ON u.COURSE_NUM = c.COURSE_NUM "
        "WHERE u.USER_NUM = %1 AND c.HIDDEN = 0 AND c.COURSE_TYPE = %2");
    QTest::newRow("listed courses") << visible.arg(UserStella).arg(0) << CoursesListed;
    QTest::newRow("listed tests") << visible.arg(UserStella).arg(1) << TestsListed;
    QTest::newRow("practice rows")
        << QStringLiteral("SELECT COUNT(*) FROM G_STATS WHERE USER_NUM = %1").arg(UserStella) << PractiseRows;
    QTest::newRow("latest activity")
        << QStringLiteral("SELECT COUNT(*) FROM RES_USER_LATEST_ACTIVITY(%1, %2, 20)").arg(UserStella).arg(AppNum)
        << ActivityRows;
    QTest::newRow("three attempts of the scales test")
        << QStringLiteral("SELECT COUNT(*) FROM G_COURSE_ATTEMPT a JOIN G_COURSE_USER cu ON cu.COURSE_USER_NUM = "
                          "a.COURSE_USER_NUM WHERE cu.USER_NUM = %1 AND cu.TEST_NUM = %2")
               .arg(UserStella)
               .arg(TestScales)
        << 3;
    // Counts over courses and tests together: complete, incomplete, not attempted, expired,
    // submitted complete, submitted incomplete and waiting to be submitted make 7.
    QTest::newRow("every attempt result")
        << QStringLiteral("SELECT COUNT(DISTINCT a.ATTEMPT_RESULT) FROM G_COURSE_ATTEMPT a JOIN G_COURSE_USER cu ON "
                          "cu.COURSE_USER_NUM = a.COURSE_USER_NUM WHERE cu.USER_NUM = %1")
               .arg(UserStella)
        << 7;
    QTest::newRow("messages of the student")
        << QStringLiteral("SELECT COUNT(*) FROM G_USER_MESSAGE WHERE USER_NUM = %1").arg(UserStella) << 2;
}

void TstStudentHomeFixture::countsMatchTheHeader()
{
    QFETCH(QString, sql);
    QFETCH(int, expected);
    QCOMPARE(TPackagedTestDatabase::value(mDatabase, sql).toInt(), expected);
}

// The account that the stand-in made gives way to the fixture's student and hands over its
// password row.
void TstStudentHomeFixture::cloudStatementsRenumberTheAccount()
{
    QString error;
    const QStringList cloud = cloudStatements(&error);
    QVERIFY2(!cloud.isEmpty(), qPrintable(error));
    // The account starts as 1000050, unlike UserStella, so a password row left behind would show
    // in the comparison below.
    QSqlDatabase database = mDatabases.open(
        {QStringLiteral("CREATE TABLE SERVICE_PASSWORD (USER_NUM INTEGER NOT NULL PRIMARY KEY, PASS_WORD VARCHAR(255))"),
         QStringLiteral("INSERT INTO G_USER (USER_NUM, USER_ACCESS, LOGIN_NAME) VALUES (1000050, 0, 'stella')"),
         QStringLiteral("INSERT INTO SERVICE_PASSWORD (USER_NUM, PASS_WORD) VALUES (1000050, 'hash')")});
    QVERIFY(database.isValid());
    // The order matters: the password UPDATE finds the account through its row in G_USER, which
    // the DELETE after it removes.
    for (const QString &statement : cloud)
        QVERIFY2(TPackagedTestDatabase::run(database, statement), qPrintable(statement));
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT USER_NUM, PASS_WORD FROM SERVICE_PASSWORD")),
             QStringList{QStringLiteral("%1|hash").arg(UserStella)});
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT USER_NUM FROM G_USER WHERE LOGIN_NAME = "
                                                                   "'stella'"))
                 .toInt(),
             UserStella);
    database.close();
}

// No widget is created here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstStudentHomeFixture)
#include "tst_student_home_fixture.moc"
