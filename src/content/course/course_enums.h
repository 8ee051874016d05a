#pragma once

#include <QtCore/QObject>

// Enumerations of course records. Registered with the meta-object system so that
// their key names can travel as JSON and appear in reports.
namespace TCourseEnumsNS {
Q_NAMESPACE

// The outcome of a course or test attempt. The numbers are stored in the database.
enum TCourseAttemptResult : int {
    carIncomplete = 0,
    carComplete = 1,
    carCourseExpired = 2,
    carNotAttempted = 3,
    carWaitingSubmit = 4,
    carSubmittedIncomplete = 5,
    carSubmittedComplete = 6
};
Q_ENUM_NS(TCourseAttemptResult)

// The grading state of a result. The numbers are stored in the database.
enum TCourseGradingStatus : int {
    cgsAuto = 0,
    cgsPending = 1,
    cgsIgnore = 2,
    cgsAppealed = 3,
    cgsGraded = 4,
    cgsStatusMax = cgsGraded
};
Q_ENUM_NS(TCourseGradingStatus)

// What the user chose to do next after a drill of a course. Stored with answers.
enum TCourseDrillAction : int {
    cdaContinue = 0,
    cdaRepeatDrill,
    cdaReviewLesson,
    cdaUserQuit,
    cdaCourseFinished,
    cdaCourseExpired,
    cdaEntryExpired,
    cdaCourseNavigation,
    cdaDrillError,
    cdaTestError,
    cdaNotAttempted,
    cdaSubmitted,
    cdaUserClosedApp
};
Q_ENUM_NS(TCourseDrillAction)

// How an entry of a course ended.
enum TCourseEntryResult : int {
    cerUserQuit = 0,
    cerCompletedButFailed,
    cerCompletedAndPassed,
    cerCourseExpired,
    cerEntryExpired,
    cerResultMax = cerEntryExpired
};
Q_ENUM_NS(TCourseEntryResult)
} // namespace TCourseEnumsNS
