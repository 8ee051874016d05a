#pragma once

#include "application/course_runner/course_runner_base.h"
#include "content/course/course_enums.h"
#include "content/lti/lti_task.h"
#include "content/music/result_counters.h"

#include <QtCore/QList>
#include <QtCore/QPointer>
#include <QtSql/QSqlDatabase>

class QWidget;
class TActivityToolBar;
class TAppSession;
class TCourseEntryList;
class TDrill;
class TLessonViewer;
class TPitchRange;
class TQuestionRunnerBase;

// What every test runner shares: the test, the attempt, the last action of its drills and
// what happens when the user closes the program during the test.
class TTestRunnerBase : public TCourseRunnerBase
{
    Q_OBJECT

public:
    TTestRunnerBase(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar,
                    const TLtiTaskPtr &task, bool attemptLimits);
    ~TTestRunnerBase() override;

    // Reads and checks the test and the attempt to go on with. attemptNum above 0 is for
    // grading only; a test inside a course passes -1 with the course's number, entry, name
    // and resume flag.
    bool loadTest(int courseNum, int attemptNum, int parentCourseNum, int parentEntryNum,
                  const QString &parentCourseName, bool parentResume);
    // Checks that every entry of the test can run and builds the run-time entries.
    // problemEntry, when given, receives the index of the faulty entry, -1 when all is well;
    // with it the content check stops at the first entry that lacks content.
    static bool validateTest(TTaskResult &result, TAppSession *session, const QSqlDatabase &database,
                             const TCourse &course, const TCourseEntryList &courseEntries,
                             QList<TCourseRunnerEntryPtr> &runnerEntries, const TPitchRange &vocalRange,
                             bool &needsMicSetup, int *problemEntry);
    // False with taskResult filled when the test cannot be started: loads the test, decides
    // between a new attempt and the stored one, tells the student what the attempt holds,
    // writes the new attempt and has the media fetched.
    bool startTest(int courseNum, bool resumeLatest, bool previewMode);
    // Downloads the media of the run, starts the countdowns and the navigator and starts the
    // current entry.
    bool fetchTestMedia(int remainingSecs, bool showNavigator);
    // Whether the program may close now. A test without an action of its own records that
    // the user closed the program, and its current entry ends.
    bool closeRequested();

    int courseNum() const { return course->COURSE_NUM; }
    TCourseEnumsNS::TCourseDrillAction lastDrillAction() const { return mLastDrillAction; }
    bool resumeLatest() const { return mResumeLatest; }

    // The number of the question shown within the current entry.
    int currentQuestionIndex() const override;

    // Starts entry curEntryNum: its countdown, the pending result cleared and its drill or
    // display page shown. False with taskResult filled.
    bool startEntry();
    // Hands the activity toolbar the texts and controls of the current entry.
    void updateStatusTexts();

public Q_SLOTS:
    // The current question or entry ended with drillResult (a TCourseDrillAction); a result
    // already pending wins.
    void questionEnded(int drillResult);
    // The lesson viewer's buttons and its closing on a display entry.
    void lessonNext();
    void lessonPrevious();
    void lessonFinished(int dialogResult);
    // Moves to question questionIndex of entry entryNum (-1: the entry's first).
    void gotoEntry(int entryNum, int questionIndex);
    void gotoEntry(int entryNum);
    // A countdown ran out or reached its warning (level 1 the whole test, 0 the entry).
    void countdownExpired(int level);
    void countdownShowWarning(int level);
    // The current question's form, or the page of a display entry, comes to the front.
    void activateEntryWindow() override;
    // The student asked to submit the test.
    void submitTest() override;

public:
    // The pending TCourseDrillAction of the current question or entry; 0 when none.
    int mDrillResult = 0;
    // 1-based number of the question on screen.
    int questionNumber = 0;
    // The counters of the question last stored into its entry.
    TResultCounters resultCounters;
    // The navigation target: entry 0 and question -1 when none.
    int requestedEntry = 0;
    int requestedQuestion = -1;
    // The run has finished.
    bool finished = false;

protected:
    // For a runner that brings its own question runner (null: one is made).
    TTestRunnerBase(TAppSession *session, TQuestionRunnerBase *questionRunner, QWidget *parent, QWidget *resultWidget,
                    TActivityToolBar *toolBar, const TLtiTaskPtr &task, bool attemptLimits);

    // Continues a stored attempt or begins a new one, with the start text's first sentence
    // and the seconds left of a whole-test limit. False with taskResult set when neither
    // may happen.
    bool chooseAttempt(bool resume, QString &text, int &remaining);
    // The state of a new attempt: entry 1, question 0, nothing spent, every entry reset, and
    // the entries' reset-on-start flags as the test's review rule says.
    void beginNewAttempt();
    // Appends the feedback, time-limit and resume rules of the attempt; false when no time
    // is left.
    bool appendStartRules(QString &text, int remaining, bool resumed);
    // The sentences that announce kB of media to download.
    static QString mediaSizeText(int kB);
    // Stores the navigator's target and applies it as a course navigation.
    void navigatorActivated(int entryNum, int questionIndex);

    // The running test: the pending result handed to the open form or straight to
    // questionEnded, and what each pending result leads to.
    void applyDrillResult();
    void continueAfterQuestion();
    void testTimeExpired();
    void entryTimeExpired();
    void resultNavigate();
    // Ends the run after a failure in taskResult, with the entry's result written.
    void finishWithDrillError();
    // Writes the current entry's result with the pending action; true at once before the
    // attempt started.
    bool writeCurrentEntryResult();
    // Prepares the drill of the current drill entry and shows its current question.
    bool startTestDrill();
    // Shows the current question with what its record holds.
    bool copyFromEntry();
    // The 0-based position of the current question in its entry: the question index in a
    // test with review, else the questions the drill has asked.
    int questionPosition(const TDrill &drill) const;
    // Stores the drill's answer into the current question's record; true when the stored
    // answer changed.
    bool copyToEntry();
    // The current entry is done: the next one, the next open one of a reviewable test, or
    // the end of the test.
    void nextEntry();
    void nextReviewableEntry();
    // Starts entry curEntryNum at its first question after the entry before was written; on
    // failure the run ends.
    void startNextEntry();
    // Shows a display entry in the lesson viewer.
    bool showDisplayEntry();
    // Gives the navigator back to the student once the entry is on screen.
    void enableNavigator();
    // Whether the current entry is a drill entry (level or library).
    bool currentIsDrillEntry() const;
    // The drill of the current drill entry; null when there is none.
    TDrill *currentTestDrill() const;
    // A test is loaded and has a current entry.
    bool hasCourseAndEntry() const;
    // Hides the forms of the question runner and the lesson viewer.
    void hideEntryWindows();
    // A countdown warning over the current form, else over the main window.
    void showTimerWarning(const QString &title, const QString &text);
    // The expiry notice in taskResult over widget (or the main window).
    void showExpiryBox(QWidget *widget);
    // Stores the answer of the question on screen, when it was not stored yet, as a
    // countdown ends the entry or the test.
    void storeOpenQuestion();
    // The question on screen keeps its answer as the student leaves it: a drill's answer
    // goes into its record, a display entry counts as seen.
    void keepQuestionOnScreen();

    // The end of a run: the double confirmation of a submission, leaving the test, writing
    // the submission, the closing message and the results form, and the one end that tells
    // the user about a failure, takes the windows down and emits taskFinished.
    void confirmSubmit();
    void confirmExit();
    // False when the submission could not be written; the run has then finished with the error.
    bool submitOrFinish(bool complete);
    void showTestFinished();
    // True when the results form of the attempt was opened.
    bool showTestResults();
    void finishTest();

    QWidget *mPageWidget;
    TActivityToolBar *mToolBar;
    // Shows display entries; made on first use.
    QPointer<TLessonViewer> lessonViewer;
    // When the question on screen was shown, or its answer last stored.
    QDateTime mQuestionShownAt;
    // A question is on screen whose answer has not been stored since.
    bool mQuestionOpen = false;

    // While a box or the result of a question waits for the student, a countdown that runs out
    // only records its result; the code after the wait looks at it.
    class PendingHold
    {
    public:
        explicit PendingHold(TTestRunnerBase &runner)
            : mRunner(runner)
            , mWasHeld(runner.mHoldPending)
        {
            runner.mHoldPending = true;
        }
        ~PendingHold() { mRunner.mHoldPending = mWasHeld; }
        PendingHold(const PendingHold &) = delete;
        PendingHold &operator=(const PendingHold &) = delete;

    private:
        TTestRunnerBase &mRunner;
        bool mWasHeld;
    };
    bool mHoldPending = false;
    TCourseEnumsNS::TCourseDrillAction mLastDrillAction = TCourseEnumsNS::cdaContinue;
    bool mResumeLatest = false;
};

// The test runner of the main window.
class TTestRunner : public TTestRunnerBase
{
    Q_OBJECT

public:
    TTestRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar,
                const TLtiTaskPtr &task, bool attemptLimits);
    ~TTestRunner() override;
};

// The runner of a test that is an entry of a course: the course runner makes one for each
// test entry and keeps it with the entry.
class TCourseTestRunner : public TTestRunnerBase
{
    Q_OBJECT

public:
    TCourseTestRunner(TAppSession *session, QWidget *parent, QWidget *pageWidget, TActivityToolBar *toolBar,
                      const TLtiTaskPtr &task, bool attemptLimits);
    ~TCourseTestRunner() override;

    // Starts the test of the course's entry, or resumes it after asking when the course may be
    // resumed and the test was started in this course attempt. False with taskResult filled;
    // etUserCancelled when the user declined to resume or to download the media.
    bool startCourseEntry(TCourseRunnerEntry &courseEntry, bool previewMode);

private:
    // The sentences that announce kB of media to download before the entry.
    static QString entryMediaText(int kB);
};
