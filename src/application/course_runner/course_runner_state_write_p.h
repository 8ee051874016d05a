#pragma once

class QSqlDatabase;
class TCourseRunnerState;
class TSqlQuery;
class TTaskResult;

namespace CourseRunnerWrite {

// Which task a G_COURSE_USER row belongs to: a course, a test on its own, or a test that is
// an entry of a course. Working it out also sets the state's resultsCourseNum.
struct TaskIdentity {
    int courseNum = 0;
    int courseEntryNum = 0;
    int testNum = 0;
};

TaskIdentity taskIdentity(TCourseRunnerState &state);
// Binds the three identity columns, each NULL when 0.
void bindTaskIdentity(TSqlQuery &query, const TaskIdentity &identity);
// Wraps the query layer's error in result with the step's text; returns false.
bool stepFailed(TTaskResult &result, const char *step);
// A new key for a G_COURSE_USER row; 0 with the failure in result.
int newCourseUserNum(TTaskResult &result, const QSqlDatabase &database);
// Takes a new key into courseUserNum and prepares the insert of that G_COURSE_USER row with
// the user and the task bound; false with the failure in result. The caller binds the rest.
bool prepareNewCourseUser(TTaskResult &result, TSqlQuery &query, const QSqlDatabase &database, int &courseUserNum,
                          int userNum, const TaskIdentity &identity);

} // namespace CourseRunnerWrite
