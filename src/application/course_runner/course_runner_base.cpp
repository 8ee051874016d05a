#include "application/course_runner/course_runner_base.h"

#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/question_runner.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/files/content_file_data.h"
#include "content/library/content_question_data.h"
#include "content/users/user.h"
#include "core/guards/override_cursor.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "forms/frm_mic_setup.h"

#include <QtCore/QUuid>
#include <QtWidgets/QWidget>

TCourseRunnerBase::TCourseRunnerBase(TAppSession *appSession, TQuestionRunnerBase *givenQuestionRunner,
                                     QWidget *parent, QWidget *resultWidget, const TLtiTaskPtr &ltiTask,
                                     bool limitAttempts)
    : TCourseRunnerState(appSession, ltiTask, limitAttempts, parent)
    , parentWidget(parent)
    , questionRunner(givenQuestionRunner)
{
    if (!questionRunner)
        questionRunner = new TQuestionRunner(appSession, parentWidget, resultWidget, this);
    ensureCourseTree();
}

TCourseRunnerBase::~TCourseRunnerBase()
{
    // The navigator belongs to the main window, and the runner may be deleted from inside
    // one of its events.
    if (courseTree) {
        courseTree->deleteLater();
        courseTree.clear();
    }
    mediaToFetch.clear();
}

void TCourseRunnerBase::ensureCourseTree()
{
    if (courseTree)
        return;
    courseTree = new TCourseTree(parentWidget);
    const QWidget *beside = questionRunner->resultWidget();
    courseTree->move(beside ? beside->mapToGlobal(QPoint(0, 10)) : QPoint(0, 10));
    courseTree->hide();
    // Queued, so that the runner answers after the navigator's own close or click.
    connect(courseTree, &TCourseTree::closed, this, &TCourseRunnerBase::activateEntryWindow, Qt::QueuedConnection);
    connect(courseTree, &TCourseTree::submitTest, this, &TCourseRunnerBase::submitTest, Qt::QueuedConnection);
}

void TCourseRunnerBase::languageChanged()
{
    if (courseTree)
        courseTree->retranslate();
}

void TCourseRunnerBase::checkMicSetup()
{
    const TProgramSettings *settings = TProgramSettings::instance();
    if (settings->hasMicrophoneSettings(settings->mMicInputDevice) || !settings->appUsesWaveIn())
        return;
    const QSharedPointer<TUser> user = appSession ? appSession->currentUser() : QSharedPointer<TUser>();
    const TOverrideCursor arrow(Qt::ArrowCursor);
    auto *dialog = new TfrmMicSetup(user ? user->vocalRange() : vocalRange, user ? user->voiceType : 2, parentWidget);
    dialog->exec();
    dialog->deleteLater();
}

int TCourseRunnerBase::prepareUsedQuestions(bool strictChoiceLinks)
{
    const QSet<int> used = gatherUsedQuestions();
    mediaToFetch.clear();
    int neededKb = 0;
    TContentQuestionData::instance()->loadMissingQuestions(taskResult, database, *TContentFileData::instance(), used,
                                                           strictChoiceLinks, mediaToFetch, neededKb);
    for (const TCourseRunnerEntryPtr &entry : std::as_const(entries))
        entry->checkNeedsGrading();
    qCDebug(lcCourseRunnerBase).nospace() << "TCourseRunnerBase.prepareUsedQuestions: " << used.size()
                                          << " questions, " << mediaToFetch.size() << " files, " << neededKb << " kB";
    return neededKb;
}

void TCourseRunnerBase::clearCourseTimer()
{
    if (!courseTimer)
        return;
    courseTimer->stop();
    courseTimer->deleteLater();
    courseTimer = nullptr;
}

void TCourseRunnerBase::clearCurrentDrill()
{
    questionRunner->clearForms();
    if (!currentDrill)
        return;
    currentDrill->deleteLater();
    currentDrill = nullptr;
}

bool TCourseRunnerBase::canUseAttachments(TTaskResult &result) const
{
    Q_UNUSED(result);
    return database.isValid() && TDatabase::isCloud(database);
}

bool TCourseRunnerBase::getAttachmentDownloadUrl(TTaskResult &result, const QString &location, QString &url) const
{
    if (location.isEmpty()) {
        result.setError(tr("There is no attachment to download."), TErrorTypeNS::etClientLogic);
        return false;
    }
    QString downloadUrl;
    if (!TDatabase::attachmentDownloadUrl(result, database, location, downloadUrl))
        return false;
    if (downloadUrl.isEmpty()) {
        result.setError(tr("The service gave no address for the attachment."), TErrorTypeNS::etInvalidServerResponse);
        return false;
    }
    url = downloadUrl;
    return true;
}

bool TCourseRunnerBase::getAttachmentUpload(TTaskResult &result, QString &location, const QString &mimeType,
                                            QString &url, QMap<QString, QString> &formFields) const
{
    const QString asked = location.isEmpty() ? QUuid::createUuid().toString(QUuid::WithoutBraces) : location;
    QString uploadUrl;
    QMap<QString, QString> fields;
    QString storedLocation;
    if (!TDatabase::attachmentUpload(result, database, asked, mimeType, uploadUrl, fields, storedLocation))
        return false;
    if (uploadUrl.isEmpty()) {
        result.setError(tr("The service gave no address to upload the attachment to."),
                        TErrorTypeNS::etInvalidServerResponse);
        return false;
    }
    location = storedLocation.isEmpty() ? asked : storedLocation;
    url = uploadUrl;
    formFields = fields;
    return true;
}

TDrillForm *TCourseRunnerBase::currentDrillForm() const
{
    return questionRunner ? questionRunner->currentForm() : nullptr;
}

void TCourseRunnerBase::submitTest()
{
}
