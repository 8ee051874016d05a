#pragma once

#include "content/reports/report_params.h"
#include "content/reports/report_type_list.h"
#include "core/task_result.h"
#include "report_fixture.h"

#include <QtCore/QSet>
#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>
#include <QtSql/QSqlRecord>

#include <functional>

// One report run of every builder on the school fixture, shared by the embedded test and
// the test through the cloud stand-in: the choices, the columns its readers need besides
// those its own hints name, and the number of rows the fixture gives.
namespace TReportQueryCases {

struct Case
{
    const char *name;
    int type;
    std::function<void(TReportParams &)> choose;
    // Columns the report definitions, the data source or the result grids read.
    QStringList readColumns;
    int rows;
    // Hint columns the statement does not select (the user list's fixed column list).
    QStringList notSelected = {};
};

// Rows in the fixture's terms (students ann, ben, cleo, dan; teacher tess).
inline QList<Case> cases()
{
    using namespace TReportFixture;
    const QStringList practice{QStringLiteral("USER_REPORT_NAME"), QStringLiteral("PRAC_ATTEMPTED"),
                               QStringLiteral("PRAC_CORRECT"), QStringLiteral("COMPLEX_CORRECT"),
                               QStringLiteral("COMPLEX_TOTAL"), QStringLiteral("TIME_SPENT_SECONDS")};
    const QStringList testEntryGrid{
        QStringLiteral("TEST_NUM"), QStringLiteral("ENTRY_NUM"), QStringLiteral("ENTRY_TYPE"),
        QStringLiteral("ENTRY_TITLE"), QStringLiteral("TOPIC_NAME"), QStringLiteral("ENTRY_QUESTIONS"),
        QStringLiteral("MARKS"), QStringLiteral("COMPLEX_MARKS"), QStringLiteral("CORRECT_MARKS"),
        QStringLiteral("ENTRY_TIME_SPENT_SECONDS"), QStringLiteral("ENTRY_TIME_LIMIT_SECONDS"),
        QStringLiteral("ENTRY_COMPLETED"), QStringLiteral("STATS_DATE"), QStringLiteral("GRADING_STATUS_MAX"),
        QStringLiteral("ATTEMPT_RESULT"), QStringLiteral("USER_REPORT_NAME")};
    return {
        // A user once per class: ann, ben and tess in A; ben (a further class), cleo and dan in B.
        {"user list of class A", Reports::ListUser, [](TReportParams &p) { p.classNum = ClassA; },
         {QStringLiteral("USER_REPORT_NAME"), QStringLiteral("PASS_WORD"), QStringLiteral("LOGIN_NAME")}, 3,
         {QStringLiteral("CLASS_NUM")}},
        {"user list of class B", Reports::ListUser, [](TReportParams &p) { p.classNum = ClassB; }, {}, 3,
         {QStringLiteral("CLASS_NUM")}},
        {"class settings", Reports::ListClassSettings, [](TReportParams &) {},
         {QStringLiteral("SYLLABUS_NAME_LIST")}, 3},
        {"class levels of A", Reports::ListClassLevels, [](TReportParams &p) { p.classNum = ClassA; }, {}, 2},
        {"class topics", Reports::ListClassTopics, [](TReportParams &) {}, {QStringLiteral("TOPIC_NUM")}, 4},
        // The course of the school, once for its one class; course 950000 is never listed.
        {"course list", Reports::ListCourse, [](TReportParams &) {}, {QStringLiteral("START_DATE")}, 1},
        {"course entries", Reports::ListCourseEntries, [](TReportParams &p) { p.courseNum = CourseRhythm; }, {}, 4},
        {"course entries of ann", Reports::ListCourseEntries, [](TReportParams &p) { p.userNum = UserAnn; }, {}, 4},
        // The keys test, once for each of its two classes; the hidden test is left out for
        // application 2.
        {"test list", Reports::ListTest, [](TReportParams &) {}, {}, 2},
        {"test entries", Reports::ListTestEntries, [](TReportParams &p) { p.testNum = TestKeys; },
         {QStringLiteral("QUESTIONS"), QStringLiteral("MARKS")}, 3},
        {"syllabi", Reports::ListSyllabus, [](TReportParams &) {}, {QStringLiteral("RHYTHM_US")}, 3},
        {"syllabus levels", Reports::ListSyllabusDetails,
         [](TReportParams &p) {
             p.syllabusDetails = true;
             p.syllabusNum = SyllabusUk;
         },
         {QStringLiteral("LEVEL_SEQ_NUM")}, 2},
        {"course detailed", Reports::CourseDetailed, [](TReportParams &) {},
         {QStringLiteral("ENTRY_NUM"), QStringLiteral("ATTEMPTED"), QStringLiteral("CORRECT")}, 2},
        {"course overall", Reports::CourseOverall, [](TReportParams &p) { p.courseNum = CourseRhythm; },
         {QStringLiteral("ENTRIES"), QStringLiteral("PERCENTAGE")}, 1},
        {"course overall with those not attempted", Reports::CourseOverall,
         [](TReportParams &p) {
             p.courseNum = CourseRhythm;
             p.classNum = ClassA;
             p.includeNotAttempted = true;
         },
         {}, 2},
        // Ann and ben are the students of class A, which the course is assigned to.
        {"course status", Reports::CourseStatus, [](TReportParams &) {}, {QStringLiteral("USER_REPORT_NAME")}, 2},
        {"practice overall", Reports::PractiseOverall, [](TReportParams &) {}, practice, 3},
        {"practice by syllabus", Reports::PractiseBySyllabus, [](TReportParams &) {}, practice, 3},
        {"practice by topic", Reports::PractiseByTopic, [](TReportParams &) {},
         practice + QStringList{QStringLiteral("TOPIC_NUM"), QStringLiteral("TOPIC_NAME")}, 4},
        {"practice detailed", Reports::PractiseDetailed, [](TReportParams &) {},
         practice + QStringList{QStringLiteral("SYLLABUS_NUM"), QStringLiteral("SYLLABUS_NAME"),
                                QStringLiteral("LEVEL_NAME")},
         4},
        // Dan, of class B's students ben, cleo and dan, never practised.
        {"inactive students of class B", Reports::ListNoActivity,
         [](TReportParams &p) {
             p.inactiveKind = 1;
             p.classNum = ClassB;
         },
         {QStringLiteral("USER_REPORT_NAME")}, 1},
        // Ann's last attempt of the keys test on its own, two entries once the page is left out.
        {"test detailed", Reports::TestDetailed,
         [](TReportParams &p) {
             p.userNum = UserAnn;
             p.testNum = TestKeys;
         },
         testEntryGrid, 2},
        // The last attempt of each of the three students' own runs of the test.
        {"test overall", Reports::TestOverall, [](TReportParams &p) { p.testNum = TestKeys; },
         {QStringLiteral("PERCENTAGE"), QStringLiteral("STATS_DATE")}, 3},
        // The keys test for its classes' students: ann and ben in A, ben, cleo and dan in B.
        {"test status", Reports::TestStatus, [](TReportParams &) {}, {QStringLiteral("USER_REPORT_NAME")}, 5},
        // Ann: two practice days, two attempts of the test alone, one in the course, the course.
        {"activity log of ann", Reports::OverallLog, [](TReportParams &p) { p.userNum = UserAnn; },
         {QStringLiteral("USER_REPORT_NAME"), QStringLiteral("STATS_DATE"), QStringLiteral("ACTIVITY_TYPE")}, 6},
        {"activity log of class B", Reports::OverallLog, [](TReportParams &p) { p.classNum = ClassB; },
         {QStringLiteral("USER_REPORT_NAME")}, 5},
        {"activity summary of class A", Reports::OverallSummary, [](TReportParams &p) { p.classNum = ClassA; },
         {QStringLiteral("USER_REPORT_NAME"), QStringLiteral("LATEST_TIMESTAMP")}, 6},
        {"activity summary of ann", Reports::OverallSummary, [](TReportParams &p) { p.userNum = UserAnn; }, {}, 4},
        {"latest activity", Reports::OverallSummaryScreen, [](TReportParams &p) { p.userNum = UserAnn; },
         {QStringLiteral("STATS_DATE"), QStringLiteral("ACTIVITY_TYPE"), QStringLiteral("DESCRIPTION")}, 6},
    };
}

// The columns the case's hints and readers name.
inline QStringList namedColumns(const TReportParams &params, const Case &c)
{
    QStringList columns = params.csvExcludedColumns + params.booleanColumns + params.durationColumns
        + params.translatedColumns.keys() + params.dateFormats.keys() + c.readColumns;
    for (const QString &column : c.notSelected)
        columns.removeAll(column);
    columns.removeDuplicates();
    return columns;
}

// Builds the case on params (reset first, application 2) and runs it on the connection:
// the number of rows, or -1 with the reason in error; missing lists the named columns
// the result lacks.
inline int run(TReportParams &params, const Case &c, const QSqlDatabase &database, QStringList &missing,
               QString *error)
{
    params.resetDefaults();
    params.appNum = TReportFixture::AppNum;
    params.type = c.type;
    c.choose(params);
    TTaskResult result;
    if (!params.buildQuery(result)) {
        *error = result.fullMessage();
        return -1;
    }
    QSqlQuery query(database);
    query.setForwardOnly(true);
    if (!query.exec(params.sql)) {
        *error = params.sql + QStringLiteral(": ") + query.lastError().text();
        return -1;
    }
    const QSqlRecord record = query.record();
    missing.clear();
    for (const QString &column : namedColumns(params, c)) {
        if (record.indexOf(column) < 0)
            missing.append(column);
    }
    int rows = 0;
    while (query.next())
        ++rows;
    if (query.lastError().isValid()) {
        *error = params.sql + QStringLiteral(": ") + query.lastError().text();
        return -1;
    }
    return rows;
}

// Definitions for every type that has none, so that the reader offers every type; the
// runs here need the types, not their layouts.
inline QString definitionsStatement()
{
    return QStringLiteral("INSERT INTO G_REPORT_XML (REPORT_TYPE_NUM, REPORT_TYPE_INDEX, LANGUAGE_CODE, REPORT_XML) "
                          "SELECT t.REPORT_TYPE_NUM, 0, 'en_US', '<report/>' FROM G_REPORT_TYPE t "
                          "WHERE NOT EXISTS (SELECT 1 FROM G_REPORT_XML x WHERE x.REPORT_TYPE_NUM = t.REPORT_TYPE_NUM "
                          "AND x.REPORT_TYPE_INDEX = 0 AND x.LANGUAGE_CODE = 'en_US')");
}

} // namespace TReportQueryCases
