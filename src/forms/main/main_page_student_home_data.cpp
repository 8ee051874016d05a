/*
 * Reads the signed-in student's courses, tests, attempts, latest activities and practice grids
 * into the page's members and widgets. Each database read starts from fresh report parameters,
 * narrows them, builds the statement and runs it; a failing step leaves its error in the result
 * and returns false. The courses and tests lists are shared state: the activities take their names
 * from them and the attempts are attached to them, so they have to be filled before either of
 * those reads. A results read can also come back through loadMissingCourse to add a single course
 * or test while it is still running.
 */
#include "forms/main/main_page_student_home.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/reports/report_enums.h"
#include "content/reports/report_params.h"
#include "content/topics/topic_manager.h"
#include "content/users/user.h"
#include "core/guards/bool_guard.h"
#include "core/task_result.h"
#include "forms/reports/ncreport_sql_data_source_kd.h"
#include "ui_main_page_student_home.h"

#include <QtSql/QSqlError>
#include <QtSql/QSqlQuery>

// What the home page reads: the student's courses and tests with their attempts, the
// latest activity and the practice results. Every statement comes from the report
// parameters, so that the page and the teachers' reports agree on what a result is.

namespace {

// The administration and all-topics applications filter no courses.
int reportAppNum(int appNum)
{
    // Applications 3 and 4 both give 0, while 5, for example, stays 5. Only the report parameters
    // get this mapped number; reloadTaskList hands the unmapped one to the course list.
    return appNum == 3 || appNum == 4 ? 0 : appNum;
}

// Gives 0 when nobody is signed in, so the reads need no null check of their own.
int currentUserNum(const TAppSession *session)
{
    const QSharedPointer<TUser> user = session->currentUser();
    return user ? user->userNum : 0;
}

int currentClassNum(const TAppSession *session)
{
    const QSharedPointer<TUser> user = session->currentUser();
    return user ? user->classNum : 0;
}

// Milliseconds as whole seconds, a started second counting as one.
int wholeSeconds(int msecs)
{
    // Adding 999 before the integer division rounds up: 0 stays 0, 1 gives 1, 1000 gives 1 and
    // 1001 gives 2.
    return (msecs + 999) / 1000;
}

} // namespace

// Replaces the four members together, because the on-demand sets hold numbers of entries in these
// very lists. The tree is not touched here; its rows come from fillCourseTasks and fillTestTasks.
void TMainPageStudentHome::setTaskLists(const TCourseList &courseList, const TCourseList &testList,
                                        const QSet<int> &onDemandCourseNums, const QSet<int> &onDemandTestNums)
{
    courses = courseList;
    tests = testList;
    onDemandCourses = onDemandCourseNums;
    onDemandTests = onDemandTestNums;
}

// Each read gets an object of its own, so that a choice set for one report, such as a course
// number or a date range, cannot carry over into the next.
std::unique_ptr<TReportParams> TMainPageStudentHome::newReportParams() const
{
    auto params = std::make_unique<TReportParams>(mSession->syllabi(), mSession->systemIso(), mSession->dbVersion());
    params->appNum = reportAppNum(TProgramSettings::instance()->appNum());
    return params;
}

bool TMainPageStudentHome::reloadActivities(TTaskResult &result)
{
    // Cleared before anything can fail: after an error the list holds at most the rows fetched by
    // this call, not those of an earlier one.
    activities.clear();
    const std::unique_ptr<TReportParams> params = newReportParams();
    params->type = Reports::OverallSummaryScreen;
    params->userNum = currentUserNum(mSession);
    params->latestActivityCount = 20;
    if (!params->buildQuery(result)) {
        result.wrapError(tr("Unable to setup activity entries."));
        return false;
    }

    NCReportSQLDataSourceKD source;
    source.setId(QStringLiteral("TMainPageStudentHome::reloadActivities"));
    // The source gets a plain pointer to the parameters. They are declared before it and therefore
    // destroyed after it, an order to keep when moving these lines.
    source.setSession(params.get(), mSession->database().connectionName());
    if (!source.open()) {
        result.setError(source.errorText(), TErrorTypeNS::etGeneralError);
        result.wrapError(tr("Unable to execute activity entries."));
        return false;
    }
    // The column positions are looked up by name once, before the loop, instead of again for each
    // row.
    const auto column = [&source](const char *name) { return source.columnIndexByName(QLatin1String(name)); };
    const int statsDateColumn = column("STATS_DATE");
    const int activityTypeColumn = column("ACTIVITY_TYPE");
    const int msecsColumn = column("TIME_SPENT_MSECS");
    const int topicNumColumn = column("TOPIC_NUM");
    const int courseNumColumn = column("COURSE_NUM");
    const int attemptNumColumn = column("COURSE_ATTEMPT_NUM");
    const int entryMinColumn = column("ENTRY_NUM_MIN");
    const int entryMaxColumn = column("ENTRY_NUM_MAX");
    const int completedColumn = column("ATTEMPT_COMPLETED");
    const int gradingColumn = column("GRADING_STATUS_MAX");
    // A column the statement does not return has a negative index and reads as 0, so its absence
    // leaves a zero field instead of failing the whole read.
    const auto intAt = [&source](int index) { return index >= 0 ? source.value(index).toInt() : 0; };

    const QSharedPointer<TTopicManager> topics = mSession->topicManager();
    using TUserActivityTypeNS::TUserActivityType;
    while (source.next()) {
        THomeActivity activity;
        if (statsDateColumn >= 0)
            activity.statsDate = source.value(statsDateColumn).toDateTime();
        // The cast accepts any number. A type without a case in the switch below keeps its row,
        // only without a topic or course name.
        activity.activityType = TUserActivityType(intAt(activityTypeColumn));
        activity.timeSpentSeconds = wholeSeconds(intAt(msecsColumn));
        activity.topicNum = intAt(topicNumColumn);
        activity.courseNum = intAt(courseNumColumn);
        activity.courseAttemptNum = intAt(attemptNumColumn);
        activity.entryNumMin = intAt(entryMinColumn);
        activity.entryNumMax = intAt(entryMaxColumn);
        activity.attemptCompleted = intAt(completedColumn) != 0;
        activity.gradingStatusMax = intAt(gradingColumn);
        switch (activity.activityType) {
        case TUserActivityType::Practise:
            if (topics) {
                if (const TRegisteredTopicPtr topic = topics->findRegisteredTopic(activity.topicNum))
                    activity.topicName = topic->name.text().trimmed();
            }
            break;
        case TUserActivityType::Course:
            // The name comes from the list already in memory. A course that is not in it leaves
            // courseName empty, and the activity is still added.
            if (const TCoursePtr course = courses.findCourse(activity.courseNum))
                activity.courseName = course->COURSE_NAME.text();
            break;
        case TUserActivityType::Test:
            if (const TCoursePtr test = tests.findCourse(activity.courseNum))
                activity.courseName = test->COURSE_NAME.text();
            break;
        default:
            break;
        }
        activities.append(activity);
    }
    // The loop ends in the same way after the last row and after a fetch error, so the query's
    // last error has to tell them apart. Rows appended before the error stay in activities.
    const QSqlQuery *query = source.query();
    if (query && query->lastError().type() != QSqlError::NoError) {
        result.setError(query->lastError().text(), TErrorTypeNS::etGeneralError);
        result.wrapError(tr("Unable to fetch on activity entries."));
        return false;
    }
    return true;
}

// Works in two steps for courses and tests alike: first the list itself, either whole or with one
// record added, then the entries of its records through a report. The references to the list and
// its on-demand set are chosen once by type, so everything below changes only that pair.
bool TMainPageStudentHome::reloadTaskList(TTaskResult &result, int number, TCourseTypeEnumNS::TCourseType type)
{
    const bool isTest = type == TCourseTypeEnumNS::TCourseType::ctTest;
    TCourseList &list = isTest ? tests : courses;
    QSet<int> &onDemand = isTest ? onDemandTests : onDemandCourses;
    const QSqlDatabase database = mSession->database();
    const int appNum = TProgramSettings::instance()->appNum();
    const int userNum = currentUserNum(mSession);

    QString name;
    if (number < 1) {
        // A full read starts the set anew, so that only records added by number after it count as
        // on demand.
        onDemand.clear();
        if (!list.readDBAll(result, database, appNum, mSession->systemIso(), userNum, type)) {
            result.wrapError(isTest ? tr("Unable to read tests.") : tr("Unable to read all courses."));
            return false;
        }
    } else {
        // The single record is read before the list is touched, so a failure here leaves both the
        // list and the on-demand set as they were.
        const TCoursePtr course = TCourseList::readOneCourse(result, database, number);
        if (!course)
            return false;
        list.append(course);
        // The custom groups are marked again because the list now has a member more than when they
        // were last worked out.
        list.markCustomGroups();
        list = list.sortedByName();
        name = course->COURSE_NAME.text();
        // Remembers that the record was added by its number. The details panel passes it to
        // showTaskProgress as not assigned for that reason.
        onDemand.insert(number);
    }

    const std::unique_ptr<TReportParams> params = newReportParams();
    if (isTest) {
        params->type = Reports::ListTestEntries;
        // Regular test results, not those taken inside a course.
        params->testResultsRegular = true;
        params->testResultsCourse = false;
        if (number >= 1) {
            params->testNum = number;
            params->testCaption = name;
        }
    } else {
        params->type = Reports::ListCourseEntries;
        if (number >= 1) {
            params->courseNum = number;
            params->courseCaption = name;
        }
    }
    // Only the full read is limited to the student. For a single record the number set above
    // selects the entries, and userNum keeps the value that fresh parameters have.
    if (number < 1)
        params->userNum = userNum;
    // Taken from the list after it was filled or extended, so that a record just added is covered
    // too; moving this line above the list read would miss it.
    params->translatedCourseNums = list.translatableCourseNums(appNum);
    if (!params->buildQuery(result)) {
        result.wrapError(isTest ? tr("Unable to setup test entries.") : tr("Unable to setup course entries."));
        return false;
    }
    const bool read = isTest ? list.readUserTestInfo(result, database, params.get())
                             : list.readUserCourseInfo(result, database, params.get());
    if (!read) {
        result.wrapError(isTest ? tr("Unable to fetch test entries.") : tr("Unable to fetch course entries."));
        return false;
    }
    // For a full read this is the only sort. A record added by number was already sorted in above,
    // before its entries were read.
    list = list.sortedByName();
    return true;
}

bool TMainPageStudentHome::reloadCourses(TTaskResult &result, int number)
{
    return reloadTaskList(result, number, TCourseTypeEnumNS::TCourseType::ctCourse);
}

bool TMainPageStudentHome::reloadTests(TTaskResult &result, int number)
{
    return reloadTaskList(result, number, TCourseTypeEnumNS::TCourseType::ctTest);
}

bool TMainPageStudentHome::reloadCourseResults(TTaskResult &result)
{
    // The old attempts go before the new ones are read, so a failed read does not leave outdated
    // results on the courses.
    courses.clearUserAttempts();
    const std::unique_ptr<TReportParams> params = newReportParams();
    params->type = Reports::CourseDetailed;
    params->selectList = TCourseList::userCourseResultColumns();
    params->userNum = currentUserNum(mSession);
    params->courseNum = 0;
    params->setAttemptsMode(int(Reports::AttemptType::All), -1);
    params->studentView = true;
    params->courseEntriesHideLessons = false;
    params->translatedCourseNums = courses.translatableCourseNums(TProgramSettings::instance()->appNum());
    if (!params->buildQuery(result)) {
        result.wrapError(tr("Unable to setup course results."));
        return false;
    }
    // The page passes itself as the handler for courses that have results but are not in the list.
    // Such a call ends in reloadTaskList, which appends to courses and sorts it again, so the list
    // can change while this read is still under way.
    if (!courses.readUserCourseResults(result, mSession->database(), params.get(), this)) {
        result.wrapError(tr("Unable to fetch course results."));
        return false;
    }
    return true;
}

bool TMainPageStudentHome::reloadTestResults(TTaskResult &result)
{
    tests.clearUserAttempts();
    const std::unique_ptr<TReportParams> params = newReportParams();
    params->type = Reports::TestDetailed;
    params->selectList = TCourseList::userTestResultColumns();
    params->userNum = currentUserNum(mSession);
    params->testNum = 0;
    params->setCompletedMode(int(Reports::AttemptType::All), 0, true);
    // The same pair of switches as for the test entries in reloadTaskList, so that entries and
    // results cover the same kind of test.
    params->testResultsRegular = true;
    params->testResultsCourse = false;
    params->studentView = true;
    params->testIncompleteUse = int(Reports::IncompleteTotal::UseAttempted);
    params->testEntriesHideDisplays = false;
    params->translatedCourseNums = tests.translatableCourseNums(TProgramSettings::instance()->appNum());
    if (!params->buildQuery(result)) {
        result.wrapError(tr("Unable to setup test results."));
        return false;
    }
    if (!tests.readUserTestResults(result, mSession->database(), params.get(), this)) {
        result.wrapError(tr("Unable to fetch test results."));
        return false;
    }
    return true;
}

// Shared by the topic grid and the level grid, so that both cover the same student, dates and
// syllabus. A choice that is not made, such as the dates when all dates are selected, leaves the
// field as fresh parameters have it.
void TMainPageStudentHome::setPractiseChoices(TReportParams &params) const
{
    params.userNum = currentUserNum(mSession);
    params.classNum = currentClassNum(mSession);
    if (!ui->selectDateRangePractise->isAllDates()) {
        params.dateTo = ui->selectDateRangePractise->dateTo();
        params.dateFrom = ui->selectDateRangePractise->dateFrom();
    }
    if (ui->selectSyllabusPractise->mode() == 1)
        params.syllabusNum = ui->selectSyllabusPractise->currentValue();
}

// Fills the topic grid and then the level grid that depends on it. If the topics fail, the levels
// are not read and keep their former content.
bool TMainPageStudentHome::reloadPractiseTopics(TTaskResult &result)
{
    const std::unique_ptr<TReportParams> params = newReportParams();
    params->type = Reports::PractiseByTopic;
    setPractiseChoices(*params);
    const bool hideEmpty = ui->actionHideTopicsNoResultsPractise->isChecked();
    params->hideTopicsWithoutResults = hideEmpty;
    params->topicNum = hideEmpty ? 0 : -2;
    if (!ui->pracTopics->setReport(params.get(), result, mSession->database())) {
        result.wrapError(tr("Error running practice topics"));
        return false;
    }
    {
        // Filling moves the selection; the levels are read once below instead of from the slot.
        const TBoolGuard filling(&constructing);
        ui->pracTopics->fillTopics();
    }
    // Has to follow the filling, because the levels are read for whichever topic is selected in
    // the grid by then.
    return reloadPractiseLevels(result);
}

bool TMainPageStudentHome::reloadPractiseLevels(TTaskResult &result)
{
    const std::unique_ptr<TReportParams> params = newReportParams();
    params->type = Reports::PractiseDetailed;
    setPractiseChoices(*params);
    params->topicNum = ui->pracTopics->selectedValue();
    if (!ui->pracLevels->setReport(params.get(), result, mSession->database())) {
        result.wrapError(tr("Error running practice levels"));
        return false;
    }
    ui->pracLevels->fillSyllabusLevels();
    return true;
}

bool TMainPageStudentHome::loadMissingCourse(TTaskResult &result, int courseNum, TCourseTypeEnumNS::TCourseType type)
{
    return missingCourse(result, courseNum, type);
}

// Adds the one record through the same path as a full reload. The number must be 1 or more, since
// reloadTaskList takes anything lower as a request to read the whole list.
bool TMainPageStudentHome::missingCourse(TTaskResult &result, int courseNum, TCourseTypeEnumNS::TCourseType type)
{
    switch (type) {
    case TCourseTypeEnumNS::TCourseType::ctTest:
        return reloadTests(result, courseNum);
    case TCourseTypeEnumNS::TCourseType::ctCourse:
        return reloadCourses(result, courseNum);
    default:
        // Other types have no list on this page. Nothing is loaded, and returning true lets the
        // caller's read go on.
        return true;
    }
}
