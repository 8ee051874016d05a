#include "forms/admin/pages/admin_grading_editor.h"

#include "application/session/app_session.h"
#include "core/task_result.h"
#include "sound/audio/audio_system.h"

#include <QtCore/QEvent>
#include <QtWidgets/QDialogButtonBox>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int modeStudentReview = 3;

} // namespace

TAdminGradingEditor::TAdminGradingEditor(TAppSession *session, const QList<TCourseGrading::GradingTask> &tasks,
                                         int mode, QWidget *parent)
    : QDialog(parent)
    , mSession(session)
    , mTasks(tasks)
    , mMode(mode)
    , mRemarksLabel(new QLabel(this))
    , mTaskList(new QListWidget(this))
{
    setObjectName(QStringLiteral("AdminGradingEditor"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mTaskList);
    layout->addWidget(mRemarksLabel);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    for (const TCourseGrading::GradingTask &task : std::as_const(mTasks)) {
        const QString name = QStringLiteral("%1 %2").arg(task.userFirstName, task.userLastName).trimmed();
        mTaskList->addItem(name.isEmpty() ? task.userLoginName : name);
    }
    retranslateUi();
}

TAdminGradingEditor::~TAdminGradingEditor() = default;

bool TAdminGradingEditor::execEditor(TTaskResult &result, TAppSession *session, QWidget *parent,
                                     const QList<TCourseGrading::GradingTask> &tasks, int mode)
{
    Q_UNUSED(result)
    TAdminGradingEditor editor(session, tasks, mode, parent);
    TAudioSystem::instance()->waitForSoundFont(parent);
    editor.exec();
    return true;
}

bool TAdminGradingEditor::execEditorForAttempts(TTaskResult &result, TAppSession *session, QWidget *parent,
                                                const QList<TLtiLaunch::GradeExam> &attempts, int mode)
{
    TCourseGrading::GradingTaskFilter filter;
    for (const TLtiLaunch::GradeExam &attempt : attempts)
        filter.attempts.insert({attempt.courseUserNum, attempt.courseAttemptNum});
    QList<TCourseGrading::GradingTask> tasks;
    if (!TCourseGrading::getGradingTaskList(result, session->database(), TCourseGrading::GradingStatus::Any, {},
                                            filter, tasks))
        return false;
    // The editor starts on the first task: without one there is nothing to open.
    if (tasks.isEmpty()) {
        result.setError(tr("None of the attempts to grade was found."), TErrorTypeNS::etEndOfData);
        return false;
    }
    return execEditor(result, session, parent, tasks, mode);
}

void TAdminGradingEditor::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslateUi();
    QDialog::changeEvent(event);
}

void TAdminGradingEditor::retranslateUi()
{
    setWindowTitle(mMode == modeStudentReview ? tr("Review") : tr("Grading"));
    mRemarksLabel->setText(mMode == modeStudentReview ? tr("Comments:") : tr("Remarks:"));
}
