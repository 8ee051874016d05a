// Small lookups beside the full course list reader: the courses and tests of a user, the
// courses with results, question and mark totals, and operations on a list in memory.
#include "content/course/records/course_list.h"

#include "core/int_text_list.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"

namespace {

// Gives the number stored in COURSE_TYPE, for use in statement text.
int typeNumber(TCourseTypeEnumNS::TCourseType type)
{
    return int(type);
}

// The courses or tests (by COURSE_NUM or TEST_NUM of the course-user rows) of one user.
bool readForUser(TTaskResult &result, const QSqlDatabase &database, TIntTextList &list, int userNum,
                 TCourseTypeEnumNS::TCourseType type, const QString &linkColumn)
{
    // Cleared before the statement runs, so after a failure the list is empty or holds only the
    // rows read so far.
    list.clear();
    TSqlQuery query(database);
    query.setForwardOnly(true);
    // EXISTS yields a course once, however many course-user rows link to it. The column name
    // becomes part of the statement itself, so callers pass fixed names only. The upper-case
    // columns serve just the ordering by position and are not read.
    const QString sql = QStringLiteral("SELECT c.COURSE_NUM, c.COURSE_NAME, UPPER(c.SORT_KEY), UPPER(c.COURSE_NAME) "
                                       "FROM G_COURSE c WHERE c.COURSE_TYPE = %1 AND EXISTS (SELECT 1 FROM "
                                       "G_COURSE_USER cu WHERE cu.USER_NUM = %2 AND cu.%3 = c.COURSE_NUM) "
                                       "ORDER BY 3, 4")
                            .arg(typeNumber(type))
                            .arg(userNum)
                            .arg(linkColumn);
    if (!query.exec(result, sql))
        return false;
    while (query.next())
        list.add(query.valueIntAt(0), query.valueStringAt(1));
    // Tells a complete read from one that broke off, as next() returns false for both.
    return query.fetchEnded(result);
}

} // namespace

// A course is listed even when its only rows for the user also name a test, because TEST_NUM is
// not looked at here.
bool TCourseList::readCoursesForUser(TTaskResult &result, const QSqlDatabase &database, TIntTextList &list,
                                     int userNum)
{
    return readForUser(result, database, list, userNum, TCourseTypeEnumNS::TCourseType::ctCourse,
                       QStringLiteral("COURSE_NUM"));
}

bool TCourseList::readTestsForUser(TTaskResult &result, const QSqlDatabase &database, TIntTextList &list,
                                   int userNum)
{
    return readForUser(result, database, list, userNum, TCourseTypeEnumNS::TCourseType::ctTest,
                       QStringLiteral("TEST_NUM"));
}

// A row that names a test counts for the test, not for the course around it. A row with COURSE_NUM
// 12 and TEST_NUM 30 brings in test 30 but not course 12, which needs a row whose TEST_NUM is
// null.
bool TCourseList::readHasResults(TTaskResult &result, TSqlQuery &query, QSet<int> &courseNums)
{
    // The caller's set is emptied first and may be partly filled after a failure; the query's
    // previous result is lost.
    courseNums.clear();
    query.setForwardOnly(true);
    const QString sql =
        QStringLiteral("SELECT c.COURSE_NUM FROM G_COURSE c WHERE "
                       "(c.COURSE_TYPE = %1 AND EXISTS (SELECT 1 FROM G_COURSE_USER cu "
                       "WHERE cu.TEST_NUM = c.COURSE_NUM)) "
                       "OR (c.COURSE_TYPE = %2 AND EXISTS (SELECT 1 FROM G_COURSE_USER cu "
                       "WHERE cu.COURSE_NUM = c.COURSE_NUM AND cu.TEST_NUM IS NULL))")
            .arg(typeNumber(TCourseTypeEnumNS::TCourseType::ctTest))
            .arg(typeNumber(TCourseTypeEnumNS::TCourseType::ctCourse));
    if (!query.exec(result, sql))
        return false;
    while (query.next())
        courseNums.insert(query.valueIntAt(0));
    return query.fetchEnded(result);
}

bool TCourseList::readTotalCourseMarks(TTaskResult &result, const QSqlDatabase &database,
                                       QMap<int, CourseQuestionsMarks> &totals)
{
    TSqlQuery query(database);
    query.setForwardOnly(true);
    // UNION ALL matters: two drills of 10 questions at 2 marks give 20 questions and 40 marks,
    // where UNION would merge the equal rows into one. If a course has one drill of 10 questions
    // at 2 marks and a test entry whose test has 5 at 1, it totals 15 questions and 25 marks.
    // Courses without any drills get no row and so no map entry.
    const QString sql =
        QStringLiteral("SELECT x.COURSE_NUM, SUM(x.QUESTIONS) AS QUESTIONS, "
                       "SUM(x.QUESTIONS * x.MARKS_PER_QUESTION) AS MARKS FROM ("
                       "SELECT d.COURSE_NUM, d.QUESTIONS, d.MARKS_PER_QUESTION FROM G_COURSE_ENTRY_DRILL d "
                       "UNION ALL "
                       "SELECT e.COURSE_NUM, d.QUESTIONS, d.MARKS_PER_QUESTION FROM G_COURSE_ENTRY e "
                       "JOIN G_COURSE_ENTRY_DRILL d ON d.COURSE_NUM = e.TEST_NUM WHERE e.ENTRY_TYPE = %1"
                       ") x GROUP BY x.COURSE_NUM ORDER BY x.COURSE_NUM")
            .arg(int(TCourseTypeEnumNS::TCourseEntryType::cetTest));
    if (!query.exec(result, sql))
        return false;
    // Collected in a local map and handed over only after a complete read, so a fetch that breaks
    // off leaves the caller's totals untouched too.
    QMap<int, CourseQuestionsMarks> read;
    while (query.next())
        read.insert(query.valueIntAt(0), CourseQuestionsMarks{query.valueIntAt(1), query.valueIntAt(2)});
    if (!query.fetchEnded(result))
        return false;
    totals = read;
    return true;
}

void TCourseList::removeClass(int classNum, int appNum, TCourseTypeEnumNS::TCourseType courseType)
{
    for (const TCoursePtr &course : std::as_const(*this)) {
        // An appNum of -1 matches every application, but the course type must always match.
        if (course->COURSE_TYPE == courseType && (appNum == -1 || course->APP_NUM == appNum))
            course->classNums.remove(classNum);
    }
}

QString TCourseList::copyrightMessage(int courseNum) const
{
    const TCoursePtr course = findCourse(courseNum);
    // An unlisted number gives an empty string, the same as a course without a message.
    return course ? course->COPYRIGHT_MESSAGE.text() : QString();
}

TCourseList TCourseList::subset(const QList<int> &courseNums) const
{
    // A set makes repeated numbers harmless: asking for 7, 3, 7 from a list holding 3, 5, 7
    // returns 3 and 7. Numbers not in the list are skipped without an error.
    const QSet<int> wanted(courseNums.cbegin(), courseNums.cend());
    TCourseList list;
    for (const TCoursePtr &course : *this) {
        if (wanted.contains(course->COURSE_NUM))
            list.append(course);
    }
    return list;
}

void TCourseList::clearUserAttempts()
{
    // The attempts belong to the shared courses, so other lists holding the same courses lose them
    // as well.
    for (const TCoursePtr &course : std::as_const(*this))
        course->userAttempts.clear();
}
