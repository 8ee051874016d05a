#pragma once

#include "content/course/grading_task_list.h"
#include "content/lti/lti_launch.h"

#include <QtWidgets/QDialog>

class QLabel;
class QListWidget;
class TAppSession;
class TTaskResult;

// The grading editor: the test attempts handed to it, one after the other, with their
// grading. Mode 0 grades, 1 grades again, 2 only views the grades and 3 is the student's
// review of one attempt.
class TAdminGradingEditor : public QDialog
{
    Q_OBJECT

public:
    TAdminGradingEditor(TAppSession *session, const QList<TCourseGrading::GradingTask> &tasks, int mode,
                        QWidget *parent);
    ~TAdminGradingEditor() override;

    // Runs the editor modally on tasks (never empty) once the sound font is ready; true.
    static bool execEditor(TTaskResult &result, TAppSession *session, QWidget *parent,
                           const QList<TCourseGrading::GradingTask> &tasks, int mode);
    // Reads the grading tasks of the attempts (a learning platform's launch names them) and
    // runs the editor on them. False with result filled when they cannot be read or none of
    // the attempts exists.
    static bool execEditorForAttempts(TTaskResult &result, TAppSession *session, QWidget *parent,
                                      const QList<TLtiLaunch::GradeExam> &attempts, int mode);

    int mode() const { return mMode; }
    const QList<TCourseGrading::GradingTask> &tasks() const { return mTasks; }

protected:
    void changeEvent(QEvent *event) override;

private:
    void retranslateUi();

    TAppSession *mSession;
    QList<TCourseGrading::GradingTask> mTasks;
    int mMode;
    QLabel *mRemarksLabel;
    QListWidget *mTaskList;
};
