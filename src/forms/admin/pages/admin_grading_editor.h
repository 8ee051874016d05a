#pragma once

#include "content/course/course_grading.h"
#include "content/course/grading_task_list.h"
#include "content/lti/lti_launch.h"
#include "forms/admin/pages/admin_grading_attempt_model.h"
#include "widget/forms/koldar_form.h"

#include <QtCore/QHash>

class QLabel;
class QMenu;
class TAppSession;
class TGenericDrillForm;
class TQuestionGradingRunner;
class TTaskResult;
class TTestGradingRunner;

namespace Ui {
class AdminGradingEditor;
}

// The grading editor: the test attempts handed to it, one after the other, question by
// question with the student's answer, the marks and comments of each grading and the
// attempt's status. Mode 0 grades, 1 grades again, 2 only views the grades and 3 is the
// student's review of one attempt; modes 2 and 3 never write. The status a save gives an
// attempt is written back into the opener's task list.
class TAdminGradingEditor : public TKoldarForm
{
    Q_OBJECT

public:
    // tasks belongs to the opener and must outlive the editor.
    TAdminGradingEditor(TAppSession *session, QList<TCourseGrading::GradingTask> *tasks, int mode, QWidget *parent);
    ~TAdminGradingEditor() override;

    // Runs the editor modally on tasks (never empty) once the sound font is ready; true.
    // The grading statuses the editor saved are in tasks afterwards.
    static bool execEditor(TTaskResult &result, TAppSession *session, QWidget *parent,
                           QList<TCourseGrading::GradingTask> &tasks, int mode);
    // Reads the grading tasks of the attempts (a learning platform's launch names them) and
    // runs the editor on them. False with result filled when they cannot be read or none of
    // the attempts exists.
    static bool execEditorForAttempts(TTaskResult &result, TAppSession *session, QWidget *parent,
                                      const QList<TLtiLaunch::GradeExam> &attempts, int mode);

    int mode() const { return mMode; }
    const QList<TCourseGrading::GradingTask> &tasks() const { return *mTasks; }
    const TCourseGrading::Grades &grades() const { return mGrades; }
    const QList<TGradingQuestionRef> &allQuestions() const { return mAllQuestions; }
    const QList<TGradingQuestionRef> &shownQuestions() const { return mShownQuestions; }
    int currentIndex() const { return mCurrent; }
    int taskIndex() const { return mTaskIndex; }

    // The question at the current position of the shown questions, or the empty state.
    void showQuestion();
    // Rebuilds the shown questions from the four filter actions, keeping the question on
    // display when it stays.
    void applyFilter();
    // Puts the shown question's marks and comments into the grades when they were changed.
    void storeCurrentGrade();
    // Computes the attempt's status, writes the grades and reports; true when result is ok.
    bool saveGrades(TTaskResult &result);
    // The display name of a user; empty when the user cannot be read.
    QString userName(int userNum);
    // Tells the student that the test was graded, or regraded.
    void notifyStudent(TTaskResult &result, bool regraded);

public Q_SLOTS:
    // Loads the task after the current one and shows its first question; always false.
    bool setupNextTask();
    void scrollDrillForm(bool vertical, bool up);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnHelp_clicked();
    void on_btnPrev_clicked();
    void on_btnNext_clicked();
    void on_btnNextTask_clicked();
    void on_btnSummary_clicked();
    void on_btnRegrade_clicked();
    void on_newMarks_valueChanged(int value);
    void on_remarks_modificationChanged(bool changed);
    void on_privateRemarks_modificationChanged(bool changed);

private:
    // Leaving the test (Next test, closing): false when the user returns to it.
    bool leaveTask();
    void filterTriggered();
    void applyModeToWindow();
    void setupHistoryTable();
    void fillHistory(const QList<TCourseQuestionGrade> &rows, int marksPerQuestion);
    void showEmptyState();
    // A typed grade the marks box refused: the box's range is told beside it until the
    // grade changes or another question is shown.
    void showMarksBound();
    void updateNextTaskButton();
    // The test, the student and the attempt of the loaded task.
    void showTaskHeader();
    // The grades of the shown question, newest first.
    QList<TCourseQuestionGrade> currentRows() const;
    int marksPerQuestion(int entryNum) const;
    bool gradingAllowed() const { return mMode == gemGrade || mMode == gemRegrade; }
    // A grading event for the current task, in modes 0 and 1 against the cloud service.
    bool sendGradingEvent(TTaskResult &result, int status);

    Ui::AdminGradingEditor *ui;
    TAppSession *mSession;
    QList<TCourseGrading::GradingTask> *mTasks;
    int mMode;
    int mTaskIndex = -1;
    // False until a task has loaded: what is on screen then belongs to no attempt.
    bool mTaskLoaded = false;
    TQuestionGradingRunner *mQuestionRunner = nullptr;
    TTestGradingRunner *mTestRunner = nullptr;
    TGenericDrillForm *mAnswerForm = nullptr;
    TGenericDrillForm *mQuestionForm = nullptr;
    QLabel *mAnswerLabel = nullptr;
    QLabel *mQuestionLabel = nullptr;
    QMenu *mFilterMenu = nullptr;
    TCourseGrading::Grades mGrades;
    bool mModified = false;
    QList<TGradingQuestionRef> mAllQuestions;
    QList<TGradingQuestionRef> mShownQuestions;
    int mCurrent = -1;
    QHash<int, QString> mUserNames;
    // While the widgets are filled, their change signals are not the user's.
    bool mShowing = false;
};
