#pragma once

#include "application/course_runner/course_runner_base.h"
#include "content/course/course_enums.h"
#include "content/lti/lti_task.h"
#include "content/music/result_counters.h"

#include <QtCore/QList>
#include <QtSql/QSqlDatabase>

class QWidget;
class TActivityToolBar;
class TAppSession;
class TCourseEntryList;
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

public Q_SLOTS:
    // A countdown ran out (level 1 the whole test, 0 the entry): the pending result.
    void countdownExpired(int level);
    void countdownShowWarning(int level);
    // The current question's form comes to the front.
    void activateEntryWindow() override;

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
    // Makes entry curEntryNum the current one and starts it.
    bool startCurrentEntry();
    // Stores the navigator's target and applies it as a course navigation.
    void navigatorActivated(int entryNum, int questionIndex);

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
