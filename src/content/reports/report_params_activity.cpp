// The statements of the activity log and summary, the latest-activity list, the practice
// results, the inactive students and the test results, with the captions of the chosen
// test attempts and result sources.
#include "content/reports/report_params.h"
#include "content/reports/report_params_builders_p.h"

#include "content/course/course_visibility.h"
#include "content/course/date_time_format.h"

#include <QtCore/QLocale>

using namespace TReportBuilders;

namespace {

// Tests' pages of text, which the detailed test results leave out by default.
constexpr int DisplayEntry = 3;

// Databases before this version order the activity log's levels by name.
constexpr int FirstDbVersionWithLevelOrder = 750;

// Returns the pattern, such as dd/MM/yyyy, and not a formatted date; the dateFormats entries need
// the pattern.
QString shortDateFormat()
{
    return QLocale::system().dateFormat(QLocale::ShortFormat);
}

} // namespace

void TReportParams::buildActivityByDate()
{
    // Version 749 sorts by UPPER(LEVEL_NAME), version 750 by LEVEL_SEQ_NUM. The choice is a column
    // expression and so goes in unquoted.
    const QString levelOrder =
        dbVersion < FirstDbVersionWithLevelOrder ? QStringLiteral("UPPER(LEVEL_NAME)") : QStringLiteral("LEVEL_SEQ_NUM");
    // One template serves both procedures, because they take the same arguments after the class or
    // user number. Markers may have two digits: %10 is read as the tenth value, not as %1 followed
    // by a 0. The order runs by user, then from the newest day back, and forward in time within a
    // day and activity type.
    const QString statement = QStringLiteral(
        "SELECT %1 FROM %2( %3, %4, %5, %6, %7, %8, %9 ) ORDER BY UPPER(USER_REPORT_NAME), STATS_DATE DESC, "
        "ACTIVITY_TYPE ASC, STATS_TIMESTAMP ASC, UPPER(TOPIC_NAME), %10");
    // The class wins: with classNum 12 and userNum 7 the statement covers class 12 and the user
    // number does not enter it. One of the two must be above 0, as there is no statement for
    // neither.
    if (classNum > 0) {
        sql = fillSql(statement, selectList, QStringLiteral("RES_CLASS_ACTIVITY_BY_DATE"), sqlInt(classNum),
                      sqlInt(appNum), dateFromSql(), dateToSql(), sqlInt(nameOrderNumber()), firstNamePlaceholderSql(),
                      lastNamePlaceholderSql(), levelOrder);
        reportParameters.insert(QStringLiteral("className"), classCaption);
    } else if (userNum > 0) {
        sql = fillSql(statement, selectList, QStringLiteral("RES_USER_ACTIVITY_BY_DATE"), sqlInt(userNum),
                      sqlInt(appNum), dateFromSql(), dateToSql(), sqlInt(nameOrderNumber()), firstNamePlaceholderSql(),
                      lastNamePlaceholderSql(), levelOrder);
        reportParameters.insert(QStringLiteral("loginName"), userCaption);
    }
    reportParameters.insert(QStringLiteral("dateRange"), dateRangeCaption());
}

// Serves both summary types, which differ in scope: the screen type lists one user's latest
// entries up to a count, while the report type covers a class or a user within the date range.
void TReportParams::buildActivitySummary()
{
    // With userNum 7, appNum 0 and the default count the call reads RES_USER_LATEST_ACTIVITY( 7,
    // 0, 20 ). Class, dates and name order are not passed on, so setting them does not narrow this
    // list.
    if (type == Reports::OverallSummaryScreen) {
        sql = fillSql(QStringLiteral("SELECT %1 FROM RES_USER_LATEST_ACTIVITY( %2, %3, %4 ) ORDER BY STATS_DATE DESC, "
                                     "ACTIVITY_TYPE DESC"),
                      selectList, sqlInt(userNum), sqlInt(appNum), sqlInt(latestActivityCount));
    } else {
        const QString statement = QStringLiteral(
            "SELECT %1 FROM %2( %3, %4, %5, %6, %7, %8, %9, %10, %11 ) ORDER BY UPPER(USER_REPORT_NAME), "
            "ACTIVITY_TYPE, UPPER(TOPIC_NAME), UPPER(COURSE_NAME), LATEST_TIMESTAMP");
        // testIncompleteUse is a plain int, hence the cast of the scoped enum. The procedure is
        // told only whether the choice is UseTotal; every other value goes in as 0.
        const QString useTotal = sqlFlag(testIncompleteUse == int(Reports::IncompleteTotal::UseTotal));
        // The same precedence as in buildActivityByDate: the class number is tried first, and the
        // heading parameter inserted, className or loginName, tells which of the two was used.
        if (classNum > 0) {
            sql = fillSql(statement, selectList, QStringLiteral("RES_CLASS_ACTIVITY_SUMMARY"), sqlInt(classNum),
                          sqlInt(appNum), dateFromSql(), dateToSql(), sqlInt(nameOrderNumber()),
                          firstNamePlaceholderSql(), lastNamePlaceholderSql(), sqlFlag(testResultsCompletedOnly),
                          useTotal);
            reportParameters.insert(QStringLiteral("className"), classCaption);
        } else if (userNum > 0) {
            sql = fillSql(statement, selectList, QStringLiteral("RES_USER_ACTIVITY_SUMMARY"), sqlInt(userNum),
                          sqlInt(appNum), dateFromSql(), dateToSql(), sqlInt(nameOrderNumber()),
                          firstNamePlaceholderSql(), lastNamePlaceholderSql(), sqlFlag(testResultsCompletedOnly),
                          useTotal);
            reportParameters.insert(QStringLiteral("loginName"), userCaption);
        }
    }
    reportParameters.insert(QStringLiteral("dateRange"), dateRangeCaption());
    // The hint only concerns the export. The statement still selects these columns, so code that
    // reads the result can use the numbers.
    append(csvExcludedColumns, {"CLASS_NUM", "USER_NUM", "SYLLABUS_NUM", "TOPIC_NUM", "LEVEL_DEF_NUM", "COURSE_NUM"});
}

// Copies the captions as they stand at the build, so callers must set them beforehand. A heading
// that is switched off gets no key at all, whereas percentageWarning is inserted even when it is
// empty.
void TReportParams::insertPractiseCaptions(bool withTopic, bool withSyllabus)
{
    reportParameters.insert(QStringLiteral("dateRange"), dateRangeCaption());
    reportParameters.insert(QStringLiteral("loginName"), userCaption);
    reportParameters.insert(QStringLiteral("className"), classCaption);
    if (withTopic)
        reportParameters.insert(QStringLiteral("topicName"), topicCaption);
    if (withSyllabus)
        reportParameters.insert(QStringLiteral("syllabusName"), syllabusCaption);
    reportParameters.insert(QStringLiteral("percentageCutoff"), percentCaption());
    reportParameters.insert(QStringLiteral("percentageWarning"), percentageWarning);
}

// The statement has no ORDER BY; the row order is left to the procedure, which is handed the name
// order. percent goes in with its sign, so -60 and 60 are different cut-offs, matching the "below"
// and "above" of percentCaption.
void TReportParams::buildPractiseOverall()
{
    sql = fillSql(QStringLiteral("SELECT %1 FROM RES_PRAC_OVERALL( %2, %3, %4, %5, %6, %7, %8, %9, %10, %11 )"),
                  selectList, sqlInt(appNum), dateFromSql(), dateToSql(), sqlInt(userNum), sqlInt(classNum),
                  sqlInt(nameOrderNumber()), firstNamePlaceholderSql(), lastNamePlaceholderSql(), sqlInt(percent),
                  sqlFlag(percentDetailed));
    insertPractiseCaptions(false, false);
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField}});
}

// Takes the arguments of buildPractiseOverall with the syllabus number put in before the name
// order, which moves all later ones by one place. topicNum is not passed, and so the headings name
// no topic.
void TReportParams::buildPractiseBySyllabus()
{
    sql = fillSql(QStringLiteral("SELECT %1 FROM RES_PRAC_SYLLABUS( %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12 )"),
                  selectList, sqlInt(appNum), dateFromSql(), dateToSql(), sqlInt(userNum), sqlInt(classNum),
                  sqlInt(syllabusNum), sqlInt(nameOrderNumber()), firstNamePlaceholderSql(), lastNamePlaceholderSql(),
                  sqlInt(percent), sqlFlag(percentDetailed));
    insertPractiseCaptions(false, true);
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField},
                                  {"SYLLABUS_COPYRIGHT", SyllabusCopyrightField},
                                  {"SYLLABUS_NAME", SyllabusNameField}});
}

// The one practice statement that takes hideTopicsWithoutResults. The flag sits at %9, between the
// syllabus number and the name order.
void TReportParams::buildPractiseByTopic()
{
    sql = fillSql(
        QStringLiteral("SELECT %1 FROM RES_PRAC_TOPIC( %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, %14 )"),
        selectList, sqlInt(appNum), dateFromSql(), dateToSql(), sqlInt(userNum), sqlInt(classNum), sqlInt(topicNum),
        sqlInt(syllabusNum), sqlFlag(hideTopicsWithoutResults), sqlInt(nameOrderNumber()), firstNamePlaceholderSql(),
        lastNamePlaceholderSql(), sqlInt(percent), sqlFlag(percentDetailed));
    insertPractiseCaptions(true, true);
    append(csvExcludedColumns, {"TOPIC_NUM"});
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField}, {"TOPIC_NAME", TopicNameField}});
}

// Takes the filters of buildPractiseByTopic without the flag for topics without results, so the
// name order is %9 here and %10 there. Arguments are matched by position alone; copying a list
// from one builder to the other would shift the values without an error from fillSql.
void TReportParams::buildPractiseDetailed()
{
    sql = fillSql(
        QStringLiteral("SELECT %1 FROM RES_PRAC_DETAILED( %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13 ) "),
        selectList, sqlInt(appNum), dateFromSql(), dateToSql(), sqlInt(userNum), sqlInt(classNum), sqlInt(topicNum),
        sqlInt(syllabusNum), sqlInt(nameOrderNumber()), firstNamePlaceholderSql(), lastNamePlaceholderSql(),
        sqlInt(percent), sqlFlag(percentDetailed));
    insertPractiseCaptions(true, true);
    append(csvExcludedColumns, {"SYLLABUS_NUM"});
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField},
                                  {"LEVEL_NAME", LevelNameField},
                                  {"SYLLABUS_COPYRIGHT", SyllabusCopyrightField},
                                  {"SYLLABUS_NAME", SyllabusNameField},
                                  {"TOPIC_NAME", TopicNameField}});
}

// Filters by class and dates but not by user, so userNum has no effect. inactiveKind is used
// twice, as a number for the procedure and for the report's title, and the two must keep the same
// meaning when a kind is added.
void TReportParams::buildNoActivity()
{
    sql = fillSql(QStringLiteral("SELECT %1 FROM REP_INACTIVE_STUDENTS( %2, %3, %4, %5, %6, %7, %8, %9, %10 )"),
                  selectList, sqlInt(appNum), dateFromSql(), dateToSql(), sqlInt(classNum), sqlInt(nameOrderNumber()),
                  firstNamePlaceholderSql(), lastNamePlaceholderSql(), sqlInt(inactiveKind), sqlInt(0));
    QString reportName;
    // A kind outside 1 to 4, the default 0 among them, leaves the title empty; the reportName
    // parameter is inserted all the same.
    switch (inactiveKind) {
    case 1: reportName = tr("Students with no practice results"); break;
    case 2: reportName = tr("Students with no test results"); break;
    case 3: reportName = tr("Students with no course results"); break;
    case 4: reportName = tr("Students that have not logged in"); break;
    default: break;
    }
    reportParameters.insert(QStringLiteral("reportName"), reportName);
    reportParameters.insert(QStringLiteral("dateRange"), dateRangeCaption());
    reportParameters.insert(QStringLiteral("className"), classCaption);
    append(csvExcludedColumns, {"USER_NUM", "CLASS_NUM"});
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField}, {"VOICE_NAME", VoiceNameField}});
}

// Shared by the detailed and overall test results; the attempt and result captions are worked out
// from the same flags that go into the statements. buildTestStatus sets its own shorter list, as
// it passes no attempt choice.
void TReportParams::insertTestCaptions(bool withCourse)
{
    reportParameters.insert(QStringLiteral("loginName"), userCaption);
    reportParameters.insert(QStringLiteral("testName"), testCaption);
    reportParameters.insert(QStringLiteral("className"), classCaption);
    reportParameters.insert(QStringLiteral("testAttempt"), testAttemptCaption());
    // A marker for the report definition and not a text to read, hence no tr. The key is absent
    // for other attempt choices, and nothing here removes it, so a "Y" from an earlier build stays
    // until resetDefaults.
    if (testAttemptCombined)
        reportParameters.insert(QStringLiteral("testAttemptCombined"), QStringLiteral("Y"));
    reportParameters.insert(QStringLiteral("testResults"), testResultsCaption());
    if (withCourse)
        reportParameters.insert(QStringLiteral("courseName"), courseCaption);
    reportParameters.insert(QStringLiteral("dateRange"), dateRangeCaption());
    reportParameters.insert(QStringLiteral("percentageCutoff"), percentCaption());
    reportParameters.insert(QStringLiteral("percentageWarning"), percentageWarning);
}

// Builds the statement in steps: the call up to its last argument, then the closing bracket with
// the alias v, the join, and the optional filter. The order is fixed by SQL, and each piece brings
// its own leading space.
void TReportParams::buildTestDetailed()
{
    const QString useTotal = sqlFlag(testIncompleteUse == int(Reports::IncompleteTotal::UseTotal));
    // testAttemptAll has no argument in this call; after setCompletedMode has chosen it, the last,
    // combined, best and worst flags and the attempt number all go in as 0. The number is also
    // sent as 0 unless testAttemptSingle is set, so a 3 left in testAttemptNumber does no
    // filtering by itself.
    sql = fillSql(QStringLiteral("select %1 from res_test_entry( %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, "
                                 "%14, %15, %16, %17, %18, %19, %20, %21, %22, %23, %24, %25 "),
                  selectList, sqlInt(userNum), sqlInt(testNum), sqlInt(classNum), sqlFlag(testAttemptLast),
                  sqlFlag(testAttemptCombined), sqlInt(testAttemptSingle ? testAttemptNumber : 0),
                  sqlFlag(testResultsRegular), sqlFlag(testResultsCourse), sqlInt(appNum), sqlInt(courseNum),
                  sqlInt(courseEntryNum), dateFromSql(), dateToSql(), sqlInt(nameOrderNumber()),
                  firstNamePlaceholderSql(), lastNamePlaceholderSql(), sqlFlag(testResultsCompletedOnly),
                  sqlFlag(testAttemptBest), sqlFlag(percentDetailed), sqlInt(percent), sqlFlag(testAttemptWorst),
                  sqlText(QString()), sqlFlag(studentView), useTotal);
    sql += QStringLiteral(" ) v");
    // An inner join, so result rows without a matching g_course_user row drop out. Both sides have
    // course_user_num; a selectList that names this column must put v. or gcu. before it, or the
    // name is ambiguous.
    sql += QStringLiteral(" join g_course_user gcu on gcu.course_user_num = v.course_user_num");
    // Adds "where ENTRY_TYPE <> 3". A comparison with NULL is not true in SQL, so rows with no
    // entry type are left out as well.
    if (testEntriesHideDisplays)
        sql += fillSql(QStringLiteral(" where ENTRY_TYPE <> %1 "), sqlInt(DisplayEntry));
    insertTestCaptions(true);
    // Date and time together, as the detailed results show when an entry was done;
    // buildTestOverall formats the same column as a date only.
    if (formatDateColumns)
        dateFormats.insert(QStringLiteral("STATS_DATE"), shortDateFormat() + QLatin1Char(' ') + timeFormatNoSeconds());
    append(csvExcludedColumns, {"TEST_NUM", "COURSE_NUM", "COURSE_ENTRY_NUM", "COURSE_USER_NUM", "APP_NUM"});
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField},
                                  {"LEVEL_NAME", LevelNameField},
                                  {"SYLLABUS_NAME", SyllabusNameField},
                                  {"TEST_NAME", CourseNameField},
                                  {"TEST_COPYRIGHT", CourseCopyrightField},
                                  {"TOPIC_NAME", TopicNameField}});
}

// Differs from buildTestDetailed in passing testAttemptAll and includeNotAttempted, and in
// filtering by test visibility instead of joining g_course_user. It does filter by courseNum and
// courseEntryNum, although the headings are asked for without the course name.
void TReportParams::buildTestOverall()
{
    const QString useTotal = sqlFlag(testIncompleteUse == int(Reports::IncompleteTotal::UseTotal));
    // The argument order is not that of res_test_entry: the use-total flag is %22 here and %25
    // there, and the two course numbers close this list but stand at %11 and %12 in the other.
    // Check each value against its marker when adding one.
    sql = fillSql(QStringLiteral("select %1 from res_test_overall( %2, %3, %4, %5, %6, %7, %8, %9, %10, %11, %12, %13, "
                                 "%14, %15, %16, %17, %18, %19, %20, %21, %22, %23, %24, %25, %26, %27"),
                  selectList, sqlInt(userNum), sqlInt(testNum), sqlInt(classNum), sqlFlag(testAttemptLast),
                  sqlFlag(testAttemptAll), sqlFlag(testAttemptCombined),
                  sqlInt(testAttemptSingle ? testAttemptNumber : 0), sqlFlag(testResultsRegular),
                  sqlFlag(testResultsCourse), sqlInt(appNum), dateFromSql(), dateToSql(), sqlInt(nameOrderNumber()),
                  firstNamePlaceholderSql(), lastNamePlaceholderSql(), sqlFlag(testResultsCompletedOnly),
                  sqlFlag(testAttemptBest), sqlFlag(percentDetailed), sqlInt(percent), sqlFlag(testAttemptWorst),
                  useTotal, sqlFlag(includeNotAttempted), sqlText(QString()), sqlFlag(studentView), sqlInt(courseNum),
                  sqlInt(courseEntryNum));
    sql += QStringLiteral(" ) v");
    // The fragment refers to the result by its alias, so the "v" given here must match the one
    // after the closing bracket. The always true 1 = 1 lets the fragment follow as further
    // conditions, which means it has to open with its own connective.
    const QString visibility = sqlTestVisibility(QStringLiteral("v"), countryCode, appNum, 0);
    if (!visibility.isEmpty())
        sql += QStringLiteral(" where 1 = 1 ") + visibility;
    insertTestCaptions(false);
    append(csvExcludedColumns, {"TEST_NUM", "USER_NUM", "CLASS_NUM", "COURSE_NUM", "COURSE_ENTRY_NUM", "COURSE_USER_NUM",
                                "HIDDEN", "APP_NUM"});
    // HIDDEN is left out of the CSV export but stays in the result, where the hint still makes its
    // 1 and 0 read as yes and no.
    append(booleanColumns, {"HIDDEN"});
    // Test names use the same translated field as course names, so TEST_NAME and COURSE_NAME both
    // map to CourseNameField.
    translate(translatedColumns, {{"CLASS_NAME", ClassNameField},
                                  {"COURSE_NAME", CourseNameField},
                                  {"TEST_NAME", CourseNameField},
                                  {"TEST_COPYRIGHT", CourseCopyrightField}});
    if (formatDateColumns) {
        dateFormats.insert(QStringLiteral("STATS_DATE"), shortDateFormat());
        dateFormats.insert(QStringLiteral("STATS_DATE_START"), shortDateFormat());
    }
}

// Filters by test, class and dates; userNum and the attempt, result and percentage choices are not
// passed, and so have no effect on this report.
void TReportParams::buildTestStatus()
{
    sql = fillSql(QStringLiteral("select %1 from res_test_status (%2, %3, %4, %5, %6, %7, %8, %9, %10) v"), selectList,
                  sqlInt(appNum), sqlInt(testNum), sqlInt(classNum), dateFromSql(), dateToSql(),
                  sqlInt(nameOrderNumber()), firstNamePlaceholderSql(), lastNamePlaceholderSql(), sqlText(QString()));
    const QString visibility = sqlTestVisibility(QStringLiteral("v"), countryCode, appNum, 0);
    if (!visibility.isEmpty())
        sql += QStringLiteral(" where 1 = 1 ") + visibility;
    // Has to follow the optional where clause. Unlike the overall results, this statement sorts
    // for itself: by class, then test, then the user name terms, which get no prefix because they
    // name columns of the result directly. The space after the last comma separates them.
    sql += QStringLiteral(" order by upper(class_name), upper(test_name), ") + nameOrderSql(QString());
    reportParameters.insert(QStringLiteral("testName"), testCaption);
    reportParameters.insert(QStringLiteral("className"), classCaption);
    reportParameters.insert(QStringLiteral("dateRange"), dateRangeCaption());
    append(csvExcludedColumns, {"TEST_NUM", "USER_NUM", "CLASS_NUM", "HIDDEN", "APP_NUM"});
    append(booleanColumns, {"ATTEMPTED", "HIDDEN"});
    translate(translatedColumns,
              {{"CLASS_NAME", ClassNameField}, {"TEST_NAME", CourseNameField}, {"TEST_COPYRIGHT", CourseCopyrightField}});
}

// The first flag set decides, and testAttemptLast comes before best and worst. As it is true by
// default, a caller that sets testAttemptBest by hand must clear it, or the heading reads
// "Latest"; setCompletedMode does this. The wording then follows two more flags: best, completed
// only and detailed gives "Best Completed Detailed Score". A single attempt reads "#2" for number
// 2 with or without completed only.
QString TReportParams::testAttemptCaption() const
{
    if (testAttemptSingle)
        return tr("#%1").arg(testAttemptNumber);
    if (testAttemptAll)
        return testResultsCompletedOnly ? tr("All Completed") : tr("All");
    if (testAttemptCombined)
        return testResultsCompletedOnly ? tr("Combined Completed (average)") : tr("Combined (average)");
    if (testAttemptLast)
        return testResultsCompletedOnly ? tr("Latest Completed") : tr("Latest");
    if (testAttemptBest) {
        if (testResultsCompletedOnly)
            return percentDetailed ? tr("Best Completed Detailed Score") : tr("Best Completed Score");
        return percentDetailed ? tr("Best Detailed Score") : tr("Best Score");
    }
    if (testAttemptWorst) {
        if (testResultsCompletedOnly)
            return percentDetailed ? tr("Worst Completed Detailed Score") : tr("Worst Completed Score");
        return percentDetailed ? tr("Worst Detailed Score") : tr("Worst Score");
    }
    return tr("Unknown");
}

QString TReportParams::testResultsCaption() const
{
    // Both flags are tested together first, since either single test would otherwise match and
    // hide the other source. The defaults give "Regular only", and neither flag gives "Unknown".
    if (testResultsRegular && testResultsCourse)
        return tr("Regular and Course");
    if (testResultsRegular)
        return tr("Regular only");
    if (testResultsCourse)
        return tr("Course only");
    return tr("Unknown");
}
