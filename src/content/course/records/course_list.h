#pragma once

#include "content/course/course_type_enums.h"
#include "content/course/records/course.h"
#include "content/files/content_file_data.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

class QSqlDatabase;
class TIntTextList;
class TReportParams;
class TSqlQuery;
class TTaskResult;

// Courses and tests held through shared pointers: copies of a list share the courses. A
// list read from the database is in COURSE_NUM order; sortedByName gives the order in
// which lists show them.
class TCourseList : public QList<TCoursePtr>
{
    Q_DECLARE_TR_FUNCTIONS(TCourseList)

public:
    using QList<TCoursePtr>::QList;

    // Appends the courses of one number (courseNum not 0, nothing else applies), or those
    // of one type that the user may see (userNum not 0), or those of the application. The
    // countries and interests are read only without a user.
    bool readDB(TTaskResult &result, const QSqlDatabase &database, int appNum, const QString &countryCode,
                int courseNum, int userNum, TCourseTypeEnumNS::TCourseType courseType,
                TKoldarContentType contentType);
    // Replaces the list with the courses readDB reads; the custom groups are marked.
    bool readDBAll(TTaskResult &result, const QSqlDatabase &database, int appNum, const QString &countryCode,
                   int userNum, TCourseTypeEnumNS::TCourseType courseType);
    // The course of that number whatever its application or visibility; null, with
    // "Course %1 is not on file." when there is none, or with the failure.
    static TCoursePtr readOneCourse(TTaskResult &result, const QSqlDatabase &database, int courseNum);

    // Fills the time slots of the listed courses.
    bool readTimeslots(TTaskResult &result, TSqlQuery &query);
    // Fills the class links (classNums) of the listed courses from G_COURSE_CLASS.
    bool readRelatedClasses(TTaskResult &result, TSqlQuery &query);
    // The names and texts of the translatable courses in the current language.
    void retranslate();

    // Brings a course or test that result rows name into the list being read; false, with
    // the result set, when that fails.
    class IMissingCourseHandler
    {
    public:
        virtual ~IMissingCourseHandler() = default;
        virtual bool loadMissingCourse(TTaskResult &result, int courseNum, TCourseTypeEnumNS::TCourseType type) = 0;
    };

    // What one student sees of the listed courses and tests, read through the query that
    // the report parameters built (course entries, test entries, course results, test
    // results; TReportParams::buildStatement, as no report definition is printed). The
    // entries and attempts are filled by their numbers; nothing is removed.
    // Defined with the report data source they run on (content_course_progress).
    bool readUserCourseInfo(TTaskResult &result, const QSqlDatabase &database, TReportParams *params);
    bool readUserTestInfo(TTaskResult &result, const QSqlDatabase &database, TReportParams *params);
    bool readUserCourseResults(TTaskResult &result, const QSqlDatabase &database, TReportParams *params,
                               IMissingCourseHandler *handler);
    bool readUserTestResults(TTaskResult &result, const QSqlDatabase &database, TReportParams *params,
                             IMissingCourseHandler *handler);
    // The columns of the course and the test result statement (the test one under its alias
    // v) that the two result readers use, for a select list in place of "*": the engine then
    // passes on no others.
    static QString userCourseResultColumns();
    static QString userTestResultColumns();

    struct CourseQuestionsMarks
    {
        int questions = 0;
        int marks = 0;
    };

    // The courses (tests) the user has course-user rows for, as (number, stored name), in
    // sort-key and name order.
    static bool readCoursesForUser(TTaskResult &result, const QSqlDatabase &database, TIntTextList &list, int userNum);
    static bool readTestsForUser(TTaskResult &result, const QSqlDatabase &database, TIntTextList &list, int userNum);
    // The tests with attempts and the courses with attempts of their own.
    static bool readHasResults(TTaskResult &result, TSqlQuery &query, QSet<int> &courseNums);
    // Questions and marks per course, a test entry counting its test's drills; the map is
    // kept as it was when the statement fails.
    static bool readTotalCourseMarks(TTaskResult &result, const QSqlDatabase &database,
                                     QMap<int, CourseQuestionsMarks> &totals);

    // Memory only: takes the class from the listed courses of the type whose application
    // is appNum (any with -1).
    void removeClass(int classNum, int appNum, TCourseTypeEnumNS::TCourseType courseType);
    QString copyrightMessage(int courseNum) const;
    // The listed courses whose numbers are given, in this list's order.
    TCourseList subset(const QList<int> &courseNums) const;
    void clearUserAttempts();

    TCoursePtr findCourse(int courseNum) const;
    // Sets inCustomGroup of every course: a course is in a custom group when no supplied
    // course shares its group name, or, without a group name, when it is the school's own.
    void markCustomGroups();
    // A copy ordered as lists show it; relies on markCustomGroups.
    TCourseList sortedByName() const;
    // The supplied or translatable courses, of the application unless it sees them all.
    QList<int> translatableCourseNums(int appNum) const;

    // Replaces testNums with the tests (courses of type ctTest) that use any of the library
    // questions, as questions of their entries or through the levels of their drill entries.
    static bool testsNeedingGrading(TTaskResult &result, const QSqlDatabase &database, const QSet<int> &questionNums,
                                    QSet<int> &testNums);
};

// Pages that bring missing courses in answer qt_metacast for the handler.
Q_DECLARE_INTERFACE(TCourseList::IMissingCourseHandler, "TCourseList::IMissingCourseHandler")
