#pragma once

#include "application/course_runner/course_runner_entry.h"
#include "content/course/course_enums.h"
#include "content/course/records/course.h"
#include "content/lti/lti_task.h"
#include "content/music/pitch_range.h"
#include "content/music/result_counters.h"
#include "core/async_task.h"
#include "topics/drill/drill_runner_attachments.h"

#include <QtCore/QDateTime>
#include <QtCore/QList>
#include <QtCore/QMap>
#include <QtCore/QSet>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <optional>

class TAppSession;
class TSqlQuery;
class TTaskResult;

// The state and database side of one attempt at a course or test: the course being run,
// its run-time entries, the attempt numbers and counters stored with the results, the
// preview and learning-platform circumstances and the user's allowances, with the
// questions about the attempt that the runners ask (its overall result, the next entry to
// offer, whether answers may be shown). Drills reach the runner through their runner pointer
// for the files that go with answers (recordings); the runner base answers for them.
class TCourseRunnerState : public TAsyncTask, public IDrillRunnerAttachments
{
    Q_OBJECT
    Q_INTERFACES(IDrillRunnerAttachments)

public:
    // How much of a stored attempt a restart reads; 1 reads as ldFull.
    enum Load {
        ldFull = 0,
        ldNoObjects = 2,
        ldAttemptOnly = 3
    };

    // The connection and the user come from the session; without a session (tests of the
    // database side alone) the connection stays invalid until it is set.
    TCourseRunnerState(TAppSession *appSession, const TLtiTaskPtr &ltiTask, bool limitAttempts,
                       QObject *parent = nullptr);
    ~TCourseRunnerState() override;

    virtual bool isGrading() const;
    virtual int currentQuestionIndex() const;
    // Returns the attempt's result to the learning platform that launched the session;
    // true with nothing sent outside such a launch.
    virtual bool postLtiResult();

    // --- Questions about the attempt ------------------------------------------------------
    bool isReviewableTest() const;
    // The test runs as an entry of a course.
    bool isCourseTest() const;
    bool currentIsLastEntry() const;
    // "current / total" for the entry count label.
    QString currentOfTotalText() const;
    // Whether the correct answer is shown after a question.
    bool showAnswers() const;
    // The overall result of the attempt so far.
    TCourseEnumsNS::TCourseEntryResult courseResult() const;
    // The first entry not completed yet, optionally only among the drills; 0 when none.
    int firstUnattemptedEntry(bool drillsOnly) const;
    // The first entry from fromEntryNum on, wrapping around, whose time has not run out;
    // 0 when every entry has timed out.
    int skipToAvailableEntry(int fromEntryNum) const;
    // The library question numbers that all entries use.
    QSet<int> gatherUsedQuestions() const;
    // The sum of the result counters of all drill entries.
    TResultCounters drillEntryCounters() const;
    // Debug output of the attempt and of all entries (entryNum 0) or of one entry.
    void dumpState(const QString &label, int entryNum) const;

    // --- State changes --------------------------------------------------------------------
    // Marks the start of the current entry's attempt, elapsedMs milliseconds ago.
    void setStartTime(int elapsedMs);
    void resetEntries();
    void setEntriesValue(bool resetOnStart);
    // Draws the library questions of every drill entry; stops at the first failure.
    bool allocateLibraryQuestions();
    // Checks the library questions of every drill entry, all of them even after a failure.
    bool validateDrillEntries();

    // --- Restart readers and result writers -----------------------------------------------
    bool loadUserRestart(int requestedAttemptNum, Load load);
    // The attempt row of attemptNum, or of the course-user row's latest attempt when empty.
    bool loadCourseAttempt(TSqlQuery &query, std::optional<int> attemptNum);
    bool loadEntriesRestart(TSqlQuery &query, int entryNum);
    bool loadQuestionsRestart(TSqlQuery &query, int entryNum, int entryAttemptNum, bool withObjects);
    bool writeEmptyEntries();
    bool writeEntryResult(TCourseEnumsNS::TCourseDrillAction action, bool stampNow);
    bool writeEntryResultStats();
    bool writeEntryResultQuestions(bool &needsGrading, bool withGrades);
    bool writeAttemptTime(TSqlQuery &query, const QDateTime &latest);
    bool writeLtiResult();
    bool writeTaskCompleted();
    bool writeSubmitted(bool complete);

    bool questionsRestored = false;
    // The session's main connection; the attempt is read and written through it.
    QSqlDatabase database;
    int userNum = 0;
    // The G_COURSE_USER row that owns the user's attempts; 0 until known.
    int courseUserNum = 0;
    int startEntryNum = 0;
    int attemptsMade = 0;
    // COURSE_ATTEMPT_NUM of the attempt being run; above 0 once an attempt exists.
    int attemptNum = 0;
    int nextAttemptNum = 0;
    // 1-based number of the current entry; 0 before the first entry.
    int curEntryNum = 0;
    int entryAttemptNum = 0;
    // 0-based index of the current question within the current entry.
    int questionIndex = 0;
    // The course a test runs in as an entry; 0 for a test or course run on its own.
    int parentCourseNum = 0;
    int parentEntryNum = 0;
    QString parentCourseName;
    bool parentResume = false;
    int highwater = 0;
    QDateTime attemptStarted;
    int timeSpentMs = 0;
    // The course whose results this runner wrote; 0 while nothing was written.
    int resultsCourseNum = 0;
    // A teacher's trial run: nothing of the attempt is written.
    bool previewMode = false;
    bool ltiResultWritten = false;
    bool ltiResultReplace = false;
    bool limitAttempts = false;
    TCourseEnumsNS::TCourseAttemptResult attemptResult = TCourseEnumsNS::carNotAttempted;
    bool useStoredMarks = false;
    // The number of run-time entries; element n-1 of entries belongs to entry number n.
    int entryCount = 0;
    // The course or test being run; a new empty course until it is read.
    TCoursePtr course;
    // The entry of curEntryNum; null before the first entry.
    TCourseRunnerEntryPtr currentEntry;
    QList<TCourseRunnerEntryPtr> entries;
    TAppSession *appSession = nullptr;
    // The learning-platform task the run was launched through; null otherwise.
    TLtiTaskPtr ltiTask;
    TPitchRange vocalRange;
    // Factors on checks, plays and time limits; 1.0 means no allowance.
    float allowanceChecks = 1.0f;
    float allowancePlays = 1.0f;
    float allowanceTimeLimits = 1.0f;
    // Replaces the course's attempt limit when present.
    std::optional<int> maxAttemptsOverride;
};
