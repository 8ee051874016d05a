#pragma once

#include "application/course_runner/course_runner_base.h"
#include "content/course/course_enums.h"
#include "content/lti/lti_task.h"

#include <QtCore/QPointer>

class QWidget;
class TActivityToolBar;
class TAppSession;
class TLessonViewer;

// Runs one course for the signed-in user, entry by entry: drills of a level, drills of
// library questions, lessons, display pages and tests, with the activity toolbar above the
// drill area, the navigator and the countdowns, and records the attempt. A course run for a
// learning-platform task carries that task. The main window makes one per course run and
// deletes it after taskFinished.
class TCourseRunner : public TCourseRunnerBase
{
    Q_OBJECT

public:
    // parentWidget is the runner's parent and that of every message box of the course;
    // the drill forms show in resultWidget.
    TCourseRunner(TAppSession *appSession, QWidget *parentWidget, QWidget *resultWidget, TActivityToolBar *toolBar,
                  const TLtiTaskPtr &ltiTask, bool limitAttempts);
    ~TCourseRunner() override;

    // Loads and checks the course, decides between resuming and a new attempt and starts the
    // current entry. False leaves the reason in taskResult, or the user was told already and
    // taskFinished has been emitted. previewMode stores nothing of the run.
    bool startCourse(int courseNum, bool resumeLatest, bool previewMode);
    // The steps of startCourse; each false with its failure in taskResult.
    bool loadCourse(int courseNum);
    bool prepareCourse();
    bool startChecks(bool resumeLatest);
    // Starts entry curEntryNum.
    bool startEntry();

    // Ends the current entry with entryResult (an action already recorded is kept), writes
    // its result and moves on: the next entry, the same entry again, an earlier lesson, the
    // entry asked for, or the end of the course.
    void finishEntry(TCourseEnumsNS::TCourseDrillAction entryResult);
    // Makes the current entry end in the way lastEntryAction says.
    void changeEntry();
    // The main window is closing: the entry under way ends as left by closing the program
    // and is recorded. True when the course has ended and the window may close now; false
    // while the entry is still ending (an open question ends first, and the course may be
    // continued from the exit question), after which the course ends with closedApp().
    bool closeRequested();
    // The course ended because the program was being closed.
    bool closedApp() const { return mEnded && lastEntryAction == TCourseEnumsNS::cdaUserClosedApp; }

    // The ways a course ends.
    void showEntryTimedOut();
    void showCourseFinished();
    // True when the results form was opened.
    bool showFinalResults();
    // Takes the course's windows down, tells the user text or the failure in taskResult and
    // emits taskFinished.
    void endCourse(const QString &text);

    // The activity toolbar's texts for a drill, a display and a lesson entry, and the
    // navigator's state.
    void updateStatus();
    void updateCaption();
    void updateTitle(const QString &kindText);
    void refreshNavigator();

    int courseNum() const { return course->COURSE_NUM; }
    bool resumeLatest() const { return mResumeLatest; }

    int currentQuestionIndex() const override;
    // The navigator and the lesson viewer re-translate their texts.
    void languageChanged() override;

    // Entry number asked for by a navigation; 0 when none.
    int requestedEntry = 0;
    // How the current entry is ending; starting an entry sets it back to cdaContinue.
    TCourseEnumsNS::TCourseDrillAction lastEntryAction = TCourseEnumsNS::cdaContinue;
    // Shows lesson and display entries; made on first use, kept for the whole course.
    QPointer<TLessonViewer> lessonViewer;
    // American rhythm names in entry texts, from the course's drill options.
    bool rhythmUS = true;
    QPointer<TActivityToolBar> toolBar;
    // 1-based number of the question being asked in the current drill entry.
    int questionNumber = 0;

public Q_SLOTS:
    // The window of the current entry comes to the front.
    void activateEntryWindow() override;
    // A countdown ran out or reached its warning: level 1 the whole course, 0 the entry.
    void countdownExpired(int level);
    void countdownShowWarning(int level);
    // A navigation to an entry, and to one of its questions.
    void gotoEntry(int entryNum, int questionIndex);
    void gotoEntry(int entryNum);
    void drillQuestionEnded(int drillResult);
    void lessonNext();
    void lessonPrevious();
    void lessonFinished(int dialogResult);
    // The test runner of a test entry has finished.
    void testFinished();

private:
    bool mResumeLatest = false;

    // Starting the current entry by its kind.
private:
    bool startCourseDrill();
    bool startCourseLesson();
    bool startCourseTest();

    // An entry of this run has started: a later start that fails ends the run itself.
    bool mEntryStarted = false;
    // How deep finishEntry is running. A countdown that runs out while one of its questions
    // is open only records the new ending, which finishEntry then acts on: ending the entry
    // once more from inside the question would record and restart it twice.
    int mFinishingDepth = 0;
    // The course has ended (taskFinished was emitted).
    bool mEnded = false;
};
