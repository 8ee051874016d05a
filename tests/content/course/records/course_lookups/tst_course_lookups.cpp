/*
 * Exercises course lookups in two ways: static readers that run against one packaged database
 * filled from fixtureRows, and list methods and an ordering that work in memory. The database is
 * opened once in initTestCase and shared by the reader tests. Those readers are handed containers
 * that already hold stray values, so the exact comparisons also show that old content is replaced.
 * The ordering test takes its pairs from priorityOrder_data, where the first item must sort before
 * the second.
 */
#include "content/course/records/course_list.h"
#include "content/course/records/course_priority_item.h"
#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

#include <algorithm>

using TCourseTypeEnumNS::TCourseType;

namespace {

// User 5 has two course-user rows for course 1001, a run of test 2001 inside course 1002,
// and test 2002 on its own. Course 1003 has a course-user row only through a test. Course
// 1001 has two level drills of 10 questions at 2 marks and a test entry running test 2003,
// whose drill has 5 questions at 1 mark.
const QStringList fixtureRows{
    QStringLiteral("DELETE FROM G_COURSE"),
    QStringLiteral("INSERT INTO G_USER (USER_NUM, LOGIN_NAME) VALUES (5, 'five')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, COURSE_NAME, SORT_KEY) VALUES (1001, 0, 'beta', 'B')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, COURSE_NAME, SORT_KEY) VALUES (1002, 0, 'Alpha', 'b')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, COURSE_NAME, SORT_KEY) VALUES (1003, 0, 'Gamma', '')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, COURSE_NAME) VALUES (2001, 1, 'Test one')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, COURSE_NAME) VALUES (2002, 1, 'Test two')"),
    QStringLiteral("INSERT INTO G_COURSE (COURSE_NUM, COURSE_TYPE, COURSE_NAME) VALUES (2003, 1, 'Test three')"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (1, 5, 1001)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM) VALUES (2, 5, 1001)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, COURSE_ENTRY_NUM, TEST_NUM) "
                   "VALUES (3, 5, 1002, 1, 2001)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, TEST_NUM) VALUES (4, 5, 2002)"),
    QStringLiteral("INSERT INTO G_COURSE_USER (COURSE_USER_NUM, USER_NUM, COURSE_NUM, TEST_NUM) VALUES (5, 6, 1003, 2001)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (1001, 1, 0)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (1001, 2, 0)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE, TEST_NUM) VALUES (1001, 3, 2, 2003)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY (COURSE_NUM, ENTRY_NUM, ENTRY_TYPE) VALUES (2003, 1, 0)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, MARKS_PER_QUESTION) VALUES "
                   "(1001, 1, 10, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, MARKS_PER_QUESTION) VALUES "
                   "(1001, 2, 10, 2)"),
    QStringLiteral("INSERT INTO G_COURSE_ENTRY_DRILL (COURSE_NUM, ENTRY_NUM, QUESTIONS, MARKS_PER_QUESTION) VALUES "
                   "(2003, 1, 5, 1)"),
};

TCoursePtr listed(int num, TCourseType type, int appNum, QSet<int> classes)
{
    auto course = TCoursePtr::create();
    course->COURSE_NUM = num;
    course->COURSE_TYPE = type;
    course->APP_NUM = appNum;
    course->classNums = classes;
    course->COPYRIGHT_MESSAGE.setText(QStringLiteral("(c) %1").arg(num));
    return course;
}

TCoursePriorityItem item(int num, const QString &name)
{
    TCoursePriorityItem result;
    result.courseNum = num;
    result.name = name;
    return result;
}

} // namespace

Q_DECLARE_METATYPE(TCoursePriorityItem)

class TstCourseLookups : public QObject
{
    Q_OBJECT

private:
    TPackagedTestDatabase mCopies{QStringLiteral("course_lookups")};
    QSqlDatabase mDb;

private Q_SLOTS:
    void initTestCase()
    {
        mDb = mCopies.open(fixtureRows);
        QVERIFY(mDb.isOpen());
    }

    void coursesAndTestsOfUser()
    {
        TIntTextList list{{1, QStringLiteral("stale")}};
        TTaskResult result;
        // Sort keys 'b' and 'B' tie without regard to case, so the names decide and Alpha (1002)
        // precedes beta (1001). The two rows for 1001 give one item, and 1003 is absent because
        // its row belongs to user 6.
        QVERIFY2(TCourseList::readCoursesForUser(result, mDb, list, 5), qPrintable(result.fullMessage()));
        // Listed once, by sort key and then name without regard to case.
        QCOMPARE(list.values(), (QList<int>{1002, 1001}));
        QCOMPARE(list.texts(), (QStringList{"Alpha", "beta"}));
        QVERIFY2(TCourseList::readTestsForUser(result, mDb, list, 5), qPrintable(result.fullMessage()));
        QCOMPARE(list.values(), (QList<int>{2001, 2002}));
        // A user without rows is not an error: the call succeeds and empties the list.
        QVERIFY(TCourseList::readCoursesForUser(result, mDb, list, 99));
        QVERIFY(list.isEmpty());
    }

    void hasResults()
    {
        QSet<int> found{42};
        TTaskResult result;
        TSqlQuery query(mDb);
        QVERIFY2(TCourseList::readHasResults(result, query, found), qPrintable(result.fullMessage()));
        // A row that names a test counts for the test and not for the course around it. Rows 3 and
        // 5 therefore both give 2001, and neither 1002 nor 1003 appears.
        QCOMPARE(found, (QSet<int>{1001, 2001, 2002}));
    }

    void totalCourseMarks()
    {
        QMap<int, TCourseList::CourseQuestionsMarks> totals{{7, {1, 1}}};
        TTaskResult result;
        QVERIFY2(TCourseList::readTotalCourseMarks(result, mDb, totals), qPrintable(result.fullMessage()));
        QCOMPARE(totals.keys(), (QList<int>{1001, 2003}));
        // Two drills of 10 questions plus the 5 of test 2003 make 25 questions. Marks are 10 x 2 +
        // 10 x 2 + 5 x 1 = 45, so the test an entry points to is added to the course as well as
        // being totalled on its own.
        QCOMPARE(totals[1001].questions, 25);
        QCOMPARE(totals[1001].marks, 45);
        QCOMPARE(totals[2003].questions, 5);
        QCOMPARE(totals[2003].marks, 5);
    }

    void listInMemory()
    {
        TCourseList list{listed(3, TCourseType::ctCourse, 1, {1, 2}), listed(5, TCourseType::ctTest, 1, {1}),
                         listed(7, TCourseType::ctCourse, 2, {1})};
        // Numbers without a course, such as 9, are skipped, and the result keeps the order of the
        // list: 3 comes before 7 although 7 is asked for first.
        const TCourseList part = list.subset({7, 3, 9});
        QCOMPARE(part.size(), 2);
        QCOMPARE(part[0]->COURSE_NUM, 3);
        // The subset shares the course objects, so a change made through it shows in the full list
        // too.
        QCOMPARE(part[1].data(), list[2].data());

        QCOMPARE(list.copyrightMessage(5), QStringLiteral("(c) 5"));
        QCOMPARE(list.copyrightMessage(6), QString());

        // Only course 3 matches both application 1 and the course type. Item 5 is a test and item
        // 7 belongs to application 2, so both keep class 1.
        list.removeClass(1, 1, TCourseType::ctCourse);
        QCOMPARE(list[0]->classNums, QSet<int>{2});
        QCOMPARE(list[1]->classNums, QSet<int>{1});
        QCOMPARE(list[2]->classNums, QSet<int>{1});
        // An application number of -1 matches any application, so course 7 now loses its class as
        // well.
        list.removeClass(1, -1, TCourseType::ctCourse);
        QVERIFY(list[2]->classNums.isEmpty());

        list[0]->userAttempts.append(TCourse::UserAttempt());
        list.clearUserAttempts();
        QVERIFY(list[0]->userAttempts.isEmpty());
    }

    void priorityOrder_data()
    {
        QTest::addColumn<TCoursePriorityItem>("first");
        QTest::addColumn<TCoursePriorityItem>("second");

        // Here and in the next rows the first item has the later name and the higher number, so
        // the rule being tested must outrank both.
        TCoursePriorityItem open = item(2, "b");
        open.openNow = true;
        QTest::newRow("open now") << open << item(1, "a");
        TCoursePriorityItem started = item(2, "b");
        started.lastAttemptOpen = true;
        QTest::newRow("in progress") << started << item(1, "a");
        TCoursePriorityItem blocked = item(1, "a");
        blocked.allAttemptsCompleted = true;
        QTest::newRow("attempt available") << item(2, "b") << blocked;

        TCoursePriorityItem early = item(2, "b");
        TCoursePriorityItem late = item(1, "a");
        for (TCoursePriorityItem *one : {&early, &late}) {
            one->openNow = true;
            one->notAttempted = true;
        }
        early.slotEnd = QDateTime(QDate(2025, 3, 1), QTime(9, 0));
        late.slotEnd = QDateTime(QDate(2025, 3, 1), QTime(10, 0));
        QTest::newRow("earlier slot end") << early << late;
        // Copied before late gets a start, so both share the end of 10:00 and the name, and the
        // start alone can favour number 3 over number 1. The row added above is not affected,
        // since each row stores its own copies.
        TCoursePriorityItem startsEarly = late;
        startsEarly.courseNum = 3;
        startsEarly.slotStart = QDateTime(QDate(2025, 2, 1), QTime(9, 0));
        late.slotStart = QDateTime(QDate(2025, 2, 2), QTime(9, 0));
        QTest::newRow("earlier slot start") << startsEarly << late;
        TCoursePriorityItem sorted = item(2, "b");
        sorted.extraText = "A";
        TCoursePriorityItem unsorted = item(1, "a");
        unsorted.extraText = "b";
        QTest::newRow("extra text") << sorted << unsorted;
        // By character code 'B' sorts before 'a', so apple comes first only if case is ignored.
        QTest::newRow("name without case") << item(2, "apple") << item(1, "Banana");
        QTest::newRow("number") << item(1, "Same") << item(2, "same");
    }

    void priorityOrder()
    {
        QFETCH(TCoursePriorityItem, first);
        QFETCH(TCoursePriorityItem, second);
        const auto lessThan = TCoursePriorityItem::lessThan();
        QVERIFY(lessThan(first, second));
        // Sorting needs a strict order: never true both ways round, and false for an item against
        // itself.
        QVERIFY(!lessThan(second, first));
        QVERIFY(!lessThan(first, first));
    }
};

QTEST_GUILESS_MAIN(TstCourseLookups)
#include "tst_course_lookups.moc"
