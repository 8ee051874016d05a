/*
 * Checks which courses and tests a student may see, by running the SQL conditions built by the
 * visibility functions against a small set of courses. Each course in the fixture differs in one
 * respect, such as application, country or platform, so a number missing from or added to a result
 * points to the rule behind it. The database is filled once and only read afterwards, so the tests
 * can run in any order. Every comparison is of sorted course numbers.
 */
#include "content/course/course_visibility.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

// These two numbers are written out again in the fixture's SQL, so a change here has to be made
// there too.
constexpr int student = 5;
constexpr int otherStudent = 6;

// Student 5 is in class 10 and, further, class 11; student 6 only in the default class.
// Each course says in its comment how student 5 reaches it.
const QStringList fixtureRows{
    QStringLiteral("DELETE FROM G_COURSE"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (10, 'Ten')"),
    QStringLiteral("INSERT INTO G_CLASS (CLASS_NUM, CLASS_NAME) VALUES (11, 'Eleven')"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (5, 'five', 10)"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME, CLASS_NUM) VALUES (6, 'six', 1)"),
    QStringLiteral("INSERT INTO G_USER_CLASS (USER_NUM, CLASS_NUM) VALUES (5, 11)"),
    // Primary class and an enrolment both.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM) VALUES (1000001, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (1000001, 10)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (1, 5, 1000001)"),
    // Enrolment, other application.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM) VALUES (1000002, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (2, 5, 1000002)"),
    // Enrolment, hidden.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, HIDDEN) VALUES (1000003, 2, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (3, 5, 1000003)"),
    // Enrolment, browser only.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, TARGET_PLATFORM) VALUES (1000004, 2, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (4, 5, 1000004)"),
    // Further class, any platform.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, TARGET_PLATFORM) VALUES (1000005, 2, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (1000005, 11)"),
    // Enrolment, for two countries.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM) VALUES (1000006, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (1000006, 'US')"),
    QStringLiteral("INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (1000006, 'CA')"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (6, 5, 1000006)"),
    // Enrolment, for a code with a quote in it.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM) VALUES (1000007, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_COUNTRY (COURSE_NUM, COUNTRY) VALUES (1000007, 'O''')"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (7, 5, 1000007)"),
    // Only student 6's.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM) VALUES (1000008, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (8, 6, 1000008)"),
    // Kept-back band, by class and enrolment.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM) VALUES (900000, 2)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM) VALUES (999999, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (900000, 10)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (9, 5, 999999)"),
    // Just outside the band, supplied.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM) VALUES (899999, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (899999, 10)"),
    // Tests: one taken on its own, one only in student 6's course, one by class.
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE) VALUES (1000010, 2, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES (10, 5, 1000010)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE) VALUES (1000011, 2, 1)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) "
                   "VALUES (11, 6, 1000008, 1000011)"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, APP_NUM, COURSE_TYPE, TARGET_PLATFORM) "
                   "VALUES (1000012, 2, 1, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_CLASS (COURSE_NUM, CLASS_NUM) VALUES (1000012, 11)"),
};

// A row that is not a number is logged and goes in as 0, so the comparison fails with the odd text
// in the output instead of passing over it.
QList<int> numbers(const QStringList &rows)
{
    QList<int> list;
    for (const QString &row : rows) {
        bool ok = false;
        list.append(row.toInt(&ok));
        if (!ok)
            qWarning() << row;
    }
    return list;
}

} // namespace

class TstCourseVisibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void viewListsEachCourseOnce();
    void courseTerms_data();
    void courseTerms();
    void testTerms_data();
    void testTerms();

private:
    TPackagedTestDatabase mCopies{QStringLiteral("visibility")};
    // One connection shared by all tests. It is declared after the copies and so is released
    // before them.
    QSqlDatabase mDatabase;
};

void TstCourseVisibility::initTestCase()
{
    QVERIFY(mCopies.isValid());
    mDatabase = mCopies.open(fixtureRows);
    QVERIFY(mDatabase.isOpen());
}

// The view only says how a student reaches a course and applies none of the other rules: hidden,
// browser-only and kept-back courses are listed, and tests as well.
void TstCourseVisibility::viewListsEachCourseOnce()
{
    const QString sql =
        QStringLiteral("select COURSE_NUM from VIEW_USERS_DISTINCT_COURSES where USER_NUM = %1 order by COURSE_NUM");
    // 1000001 is reached both by class and by enrolment but must appear once. 1000010 comes from
    // an enrolment that names only a test.
    QCOMPARE(numbers(TPackagedTestDatabase::rows(mDatabase, sql.arg(student))),
             (QList<int>{899999, 900000, 999999, 1000001, 1000002, 1000003, 1000004, 1000005, 1000006, 1000007,
                         1000010, 1000012}));
    // A single enrolment gives two entries here, the course 1000008 and the test 1000011 taken
    // within it.
    QCOMPARE(numbers(TPackagedTestDatabase::rows(mDatabase, sql.arg(otherStudent))), (QList<int>{1000008, 1000011}));
}

// Numbers from 900000 to 999999 appear in no row, while 899999 just below does. For a student the
// browser-only course 1000004 is missing whatever the application. A course without countries is
// open to all of them; one with countries needs a match.
void TstCourseVisibility::courseTerms_data()
{
    QTest::addColumn<int>("appNum");
    QTest::addColumn<QString>("country");
    QTest::addColumn<int>("userNum");
    QTest::addColumn<QList<int>>("visible");

    using L = QList<int>;
    // 1000006 is in the list because US is one of its two countries; 1000007 is out, as its only
    // code is another.
    QTest::newRow("app 2, US") << 2 << "US" << student << L{899999, 1000001, 1000005, 1000006};
    QTest::newRow("app 2, other country") << 2 << "DE" << student << L{899999, 1000001, 1000005};
    // Codes are compared with their case, so "us" does not match the stored US.
    QTest::newRow("app 2, lower-case code") << 2 << "us" << student << L{899999, 1000001, 1000005};
    // No country gives the same courses as a country that no course names: it does not lift the
    // rule.
    QTest::newRow("app 2, no country") << 2 << "" << student << L{899999, 1000001, 1000005};
    // The quote is part of the code and has to reach the database as such, or 1000007 would not be
    // found.
    QTest::newRow("app 2, quoted code") << 2 << "O'" << student << L{899999, 1000001, 1000005, 1000007};
    // The whole text counts as one country code. No course names it, so the result equals that for
    // DE.
    QTest::newRow("app 2, code that closes the quote")
        << 2 << "' or 1=1 or ''='" << student << L{899999, 1000001, 1000005};
    // Only the course of application 1 is left. It names no country, so CA does not matter.
    QTest::newRow("app 1") << 1 << "CA" << student << L{1000002};
    // Application 0 brings in the hidden course 1000003 and application 1's 1000002, but the
    // country rule still holds and keeps 1000007 out.
    QTest::newRow("app 0: hidden and other apps") << 0 << "US" << student
                                                  << L{899999, 1000001, 1000002, 1000003, 1000005, 1000006};
    QTest::newRow("app 3: hidden and other apps") << 3 << "DE" << student
                                                  << L{899999, 1000001, 1000002, 1000003, 1000005};
    // Application 4 drops the country rule as well: both courses with countries appear for DE,
    // which neither of them names.
    QTest::newRow("app 4: no country rule") << 4 << "DE" << student
                                            << L{899999, 1000001, 1000002, 1000003, 1000005, 1000006, 1000007};
    // Student 6 is only in the default class, so the single enrolment is all there is.
    QTest::newRow("other student") << 2 << "US" << otherStudent << L{1000008};
    // User 0 stands for no particular student. Class and enrolment no longer count, so 1000008
    // appears, and the browser-only course 1000004 is let in too. Hidden courses and those of
    // other applications stay out.
    QTest::newRow("no user, app 2") << 2 << "DE" << 0 << L{899999, 1000001, 1000004, 1000005, 1000008};
    QTest::newRow("no user, app 2, US") << 2 << "US" << 0 << L{899999, 1000001, 1000004, 1000005, 1000006, 1000008};
    // With neither user, application nor country to narrow it, only the kept-back numbers are
    // missing.
    QTest::newRow("no user, app 4")
        << 4 << "" << 0 << L{899999, 1000001, 1000002, 1000003, 1000004, 1000005, 1000006, 1000007, 1000008};
}

void TstCourseVisibility::courseTerms()
{
    QFETCH(int, appNum);
    QFETCH(QString, country);
    QFETCH(int, userNum);
    QFETCH(QList<int>, visible);

    // The conditions are appended straight after an existing where clause, so the function's text
    // has to carry on from it by itself. The columns are reached through the alias c.
    const QString sql = QStringLiteral("select c.COURSE_NUM from G_COURSE c where c.COURSE_TYPE = 0") +
                        sqlCourseVisibility(QStringLiteral("c"), country, appNum, userNum) +
                        QStringLiteral(" order by c.COURSE_NUM");
    QCOMPARE(numbers(TPackagedTestDatabase::rows(mDatabase, sql)), visible);
}

// Tests are reached in the same ways as courses, and also through an enrolment that names them as
// its test. The conditions have to work for two sources whose number column is named differently.
void TstCourseVisibility::testTerms_data()
{
    QTest::addColumn<QString>("select");
    QTest::addColumn<QString>("alias");
    QTest::addColumn<int>("appNum");
    QTest::addColumn<int>("userNum");
    QTest::addColumn<QList<int>>("visible");

    const QString courses = QStringLiteral("select t.COURSE_NUM from G_COURSE t where t.COURSE_TYPE = 1");
    // The test views of the reports carry the test in TEST_NUM and have no COURSE_NUM.
    const QString testView = QStringLiteral("select v.TEST_NUM from (select COURSE_NUM as TEST_NUM, HIDDEN, APP_NUM, "
                                            "TARGET_PLATFORM, COURSE_TYPE from G_COURSE) v where v.COURSE_TYPE = 1");
    using L = QList<int>;
    // 1000012 belongs to the student's further class but is for browsers only, so just the test
    // taken on its own remains.
    QTest::newRow("course alias, student") << courses << "t" << 2 << student << L{1000010};
    // This test is reached through the enrolment in course 1000008, which names it as its test.
    QTest::newRow("course alias, other student") << courses << "t" << 2 << otherStudent << L{1000011};
    // Without a user the browser-only test 1000012 appears too, as with courses.
    QTest::newRow("course alias, no user") << courses << "t" << 2 << 0 << L{1000010, 1000011, 1000012};
    // Same answer as for the course alias. A condition on v.COURSE_NUM would be an SQL error here,
    // as this select does not offer that column.
    QTest::newRow("test view, student") << testView << "v" << 2 << student << L{1000010};
    // All three tests belong to application 2, so an empty list is right here, not a sign of a
    // failed select.
    QTest::newRow("test view, app 1") << testView << "v" << 1 << student << L{};
    QTest::newRow("test view, no user") << testView << "v" << 4 << 0 << L{1000010, 1000011, 1000012};
}

void TstCourseVisibility::testTerms()
{
    QFETCH(QString, select);
    QFETCH(QString, alias);
    QFETCH(int, appNum);
    QFETCH(int, userNum);
    QFETCH(QList<int>, visible);

    // Ordered by position, because the number column is COURSE_NUM in one select and TEST_NUM in
    // the other. The country is fixed, as no test in the fixture names one.
    const QString sql = select + sqlTestVisibility(alias, QStringLiteral("US"), appNum, userNum) +
                        QStringLiteral(" order by 1");
    QCOMPARE(numbers(TPackagedTestDatabase::rows(mDatabase, sql)), visible);
}

QTEST_GUILESS_MAIN(TstCourseVisibility)
#include "tst_course_visibility.moc"
