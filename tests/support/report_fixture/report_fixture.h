#pragma once

#include "sql_script.h"
#include "test_paths.h"

#include <QtCore/QFile>
#include <QtCore/QRegularExpression>
#include <QtCore/QString>
#include <QtCore/QStringList>

// The school of the report tests (report_fixture.sql beside this header): its statements
// for TPackagedTestDatabase::open and TCloudPeerFixture::prepareDatabase. Header-only;
// tests link kd_report_fixture, which names the script's place.
namespace TReportFixture {

// Fixed numbers of the fixture's records.
constexpr int ClassA = 1100001;
constexpr int ClassB = 1100002;
constexpr int UserAnn = 1100011;
constexpr int UserBen = 1100012; // no first name
constexpr int UserCleo = 1100013;
constexpr int UserDan = 1100014; // no results
constexpr int UserTess = 1100015; // a teacher
constexpr int SyllabusUs = 1100101;
constexpr int SyllabusUk = 1100102;
constexpr int SyllabusHidden = 1100103;
constexpr int LevelUsKeys = 1100201;
constexpr int TopicKeys = 111;
constexpr int CourseRhythm = 1100301;
constexpr int CourseReserved = 950000;
constexpr int TestKeys = 1100311;
constexpr int TestHidden = 1100312;
constexpr int AppNum = 2;

// The statements of the script, comments left out; empty with the reason in error when the
// script cannot be read.
inline QStringList statements(QString *error = nullptr)
{
    return sqlScriptStatements(kdTestPath(KD_REPORT_FIXTURE_SQL), error);
}

// Statements that drop every report procedure, function and view of the packaged database,
// dependents first, for tests that drop a table on purpose: the engine drops no table that
// a routine or view reads.
inline QStringList dropReportObjects()
{
    QStringList drops;
    for (const char *procedure :
         {"RES_CLASS_ACTIVITY_SUMMARY", "RES_USER_ACTIVITY_SUMMARY", "REP_ACTIVITY_SUMMARY", "RES_CLASS_ACTIVITY_BY_DATE",
          "RES_USER_ACTIVITY_BY_DATE", "RES_USER_LATEST_ACTIVITY", "REP_ACTIVITY", "RES_TEST_ENTRY", "RES_TEST_OVERALL",
          "RES_COURSE_ENTRY", "RES_COURSE_OVERALL", "REP_ATTEMPTS", "RES_TEST_STATUS", "RES_COURSE_STATUS",
          "RES_PRAC_OVERALL", "RES_PRAC_SYLLABUS", "RES_PRAC_TOPIC", "RES_PRAC_DETAILED", "REP_PRAC_ROWS",
          "REP_INACTIVE_STUDENTS", "REP_USERS", "FORMAT_NAME", "PROC_COURSE_VIEW", "PROC_TEST_VIEW",
          "PROC_TEST_ENTRIES_VIEW", "LIST_SYLLABUSLEVELS", "LIST_SYLLABUSLEVELS_ALL"})
        drops.append(QStringLiteral("DROP PROCEDURE ") + QLatin1String(procedure));
    for (const char *function : {"REP_RATIO", "REP_PERCENT_PASSES"})
        drops.append(QStringLiteral("DROP FUNCTION ") + QLatin1String(function));
    for (const char *view : {"VIEW_CLASS_LEVELS", "VIEW_CLASS_SYLLABI", "VIEW_CLASS_TOPICS", "VIEW_USERS_CLASSES",
                             "VIEW_SYLLABUS", "VIEW_COURSE_ENTRIES"})
        drops.append(QStringLiteral("DROP VIEW ") + QLatin1String(view));
    // The course entry view reads its entry rows through this procedure.
    drops.append(QStringLiteral("DROP PROCEDURE PROC_COURSE_ENTRY_ROWS"));
    return drops;
}

} // namespace TReportFixture
