#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QList>
#include <QtCore/QObject>
#include <QtCore/QPair>
#include <QtCore/QSet>
#include <QtCore/QString>

#include <optional>

class QSqlDatabase;
class TTaskResult;

// The list of test attempts that teachers grade: one task per attempt with its latest
// grading, the status classes the grading page offers, and the bulk changes it applies to
// selected tasks.
namespace TCourseGrading {
Q_NAMESPACE

// The classes of tasks the grading page lists.
enum class GradingStatus {
    Any = 0,
    Needed = 1,     // handed in, grading pending or appealed
    Graded = 2,     // graded by a teacher
    AutoGraded = 3, // handed in and marked automatically
    Ignore = 4,     // marked as not to be graded
    Incomplete = 5  // not handed in, and not marked as not to be graded
};
Q_ENUM_NS(GradingStatus)

// One test attempt with its latest grading, the student, the grader and, for attempts made
// through an LTI task, the task's titles.
struct GradingTask
{
    int userNum = -1;
    QString userLoginName;
    QString userFirstName;
    QString userLastName;
    int testNum = 0;
    int courseUserNum = -1;
    int courseAttemptNum = 0;
    int gradingUserNum = -1;
    QString graderLoginName;
    QString graderFirstName;
    QString graderLastName;
    // Only listed for the classes Graded and AutoGraded.
    int marks = 0;
    bool hasManualGrades = false;
    QString ltiResourceLinkTitle;
    QString ltiContextTitle;
    int attemptResult = 1;  // TCourseAttemptResult
    int gradingStatus = 0;  // TCourseGradingStatus
    QDateTime testSubmitted;
    QDateTime gradingTime;
    QDateTime attemptLatest;
    float allowanceChecks = 1.0f;
    float allowancePlays = 1.0f;
    float allowanceTimeLimits = 1.0f;
    std::optional<int> maxAttemptsOverride;

    friend bool operator==(const GradingTask &a, const GradingTask &b) = default;

    // The attempt was handed in, by the student or by the clock.
    bool completed() const;
    GradingStatus statusClass() const;
    // What the grading page shows as the task's status.
    QString gradingStatusTexts() const;
};

// Restrictions of the list; an empty set restricts nothing.
struct GradingTaskFilter
{
    QSet<int> userNums;
    QSet<int> classNums;
    QSet<int> testNums;
    QSet<int> courseUserNums;
    // (COURSE_USER_NUM, COURSE_ATTEMPT_NUM) of single attempts.
    QSet<QPair<int, int>> attempts;
};

// Whether an attempt result is one of those of a handed-in attempt.
bool isFinishedAttemptResult(int attemptResult);

// Replaces tasks with the attempts of the class that pass the filter (and whose test is of
// one of the applications, unless appNums is empty), newest first.
bool getGradingTaskList(TTaskResult &result, const QSqlDatabase &database, GradingStatus status,
                        const QSet<int> &appNums, const GradingTaskFilter &filter, QList<GradingTask> &tasks);
// Fills latest with the highest COURSE_ATTEMPT_NUM of every COURSE_USER_NUM that has an
// attempt: the one attempt of a student at a test that may still be resumed.
bool readLatestAttempts(TTaskResult &result, const QSqlDatabase &database, QHash<int, int> &latest);
// Stores each task's attemptResult and testSubmitted into its attempt: all or nothing.
bool updateAttemptResult(TTaskResult &result, const QSqlDatabase &database, const QList<GradingTask> &tasks);
// Adds a grading by the user with each task's gradingStatus after the attempt's latest:
// all or nothing.
bool updateGradingStatus(TTaskResult &result, const QSqlDatabase &database, int gradingUserNum,
                         const QList<GradingTask> &tasks);

} // namespace TCourseGrading

Q_DECLARE_METATYPE(TCourseGrading::GradingTask)
