#include "forms/admin/content_question/admin_content_question.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/library/content_question_data.h"
#include "content/topics/generic_drill.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "forms/admin/content_question/content_question_logging_p.h"
#include "forms/admin/content_question/question_editable_by_user.h"
#include "sound/audio/audio_system.h"

#include "ui_admin_content_question.h"

#include <QtCore/QTimer>
#include <QtGui/QCloseEvent>
#include <QtGui/QKeyEvent>

namespace {

constexpr int closeUsageWarningDelayMs = 10;

// The failure of a test generation as the teacher reads it: the message and its detail.
QString closeFailureText(const TTaskResult &result)
{
    return result.fullMessage();
}

} // namespace

bool TAdminContentQuestion::favouritePending() const
{
    return mFavourite.userNum > 0 && mFavourite.modified();
}

// A locked question's own rows are never written: what its showing marked (the defaults an
// empty options text stands for) is not a change of the teacher's.
bool TAdminContentQuestion::hasWritesPending() const
{
    return mEditable || (mUserTags && mUserTags->modified()) || favouritePending();
}

// The marks of a locked question's own records, its choices and links leave them, so that no
// later save of the library writes them; choices and links never stored leave the question.
void TAdminContentQuestion::forgetQuestionChanges()
{
    if (!mQuestion)
        return;
    const auto forgetLinks = [](TQuestionExtractMap &links) {
        for (auto it = links.begin(); it != links.end();) {
            if (it.value()->insertedFlag()) {
                it = links.erase(it);
                continue;
            }
            it.value()->setModified(false);
            it.value()->setDeleted(false);
            ++it;
        }
    };
    mQuestion->setModified(false);
    mQuestion->setDeleted(false);
    mQuestion->setRatings(mQuestion->savedRatings());
    forgetLinks(mQuestion->extracts);
    mQuestion->choices.removeIf([](const TQuestionChoicePtr &choice) { return choice->insertedFlag(); });
    for (const TQuestionChoicePtr &choice : std::as_const(mQuestion->choices)) {
        choice->setModified(false);
        choice->setDeleted(false);
        forgetLinks(choice->extracts);
    }
}

// The school's tags of a locked question, by themselves in a transaction.
bool TAdminContentQuestion::saveUserTags()
{
    TTaskResult result;
    TSqlTransaction transaction(session->database());
    TSqlQuery query(session->database());
    if (!mUserTags->writeDB(result, query) || !transaction.commit(result)) {
        errorResult(tr("We couldn't save question details."), result);
        return false;
    }
    return true;
}

bool TAdminContentQuestion::saveQuestion()
{
    if (!mQuestion || !session)
        return true;
    const bool deleted = mQuestion->deletedFlag();
    const int questionNum = mQuestion->questionNum;
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    bool wrote = false;
    if (!mEditable) {
        forgetQuestionChanges();
        if (mUserTags && mUserTags->modified()) {
            if (!saveUserTags())
                return false;
            wrote = true;
        }
    } else if (library->isModified()) {
        TTaskResult result;
        if (!library->saveQuestions(result, session->database())) {
            errorResult(tr("We couldn't save question details."), result);
            return false;
        }
        wrote = true;
    }
    // The favourite row is written only for the user signed in now.
    const QSharedPointer<TUser> user = session->currentUser();
    bool committed = false;
    // The favourite of a question not stored yet waits for the question's own row.
    if (!deleted && favouritePending() && user && user->userNum == mFavourite.userNum
        && !library->isHeldBack(questionNum)) {
        TTaskResult result;
        TSqlTransaction transaction(session->database());
        TSqlQuery query(session->database());
        if (!mFavourite.writeDB(result, query)) {
            errorResult(tr("We couldn't save question favorite."), result);
            return false;
        }
        if (!transaction.commit(result)) {
            errorResult(tr("We couldn't commit question favorite."), result);
            return false;
        }
        committed = true;
    }
    if (wrote || committed)
        session->signalQuestionsChanged(questionNum, 0, 0);
    return true;
}

bool TAdminContentQuestion::validateForClose(QCloseEvent *event)
{
    if (!session || mShownQuestionNum == 0 || !mQuestion || !mUserTags)
        return true;
    if (!mEditable)
        forgetQuestionChanges();
    if (!hasWritesPending())
        return true;
    TTaskResult result;
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    if (!TGenericDrill::testGenerate(result, *session, mQuestion->questionNum)) {
        const QString failure = closeFailureText(result);
        const QString title = tr("Validate question");
        if (!mEditable) {
            // A locked question carries only the user's favourite mark and the school's
            // tags, which the teacher cannot mend by editing: they are saved, and the form
            // closes after the warning.
            warningTitled(title, failure);
            saveQuestion();
            return true;
        }
        if (!questionEditableByUser(*session, *mQuestion)) {
            warningTitled(title, failure);
            event->ignore();
            return false;
        }
        // Continue editing is the default and the answer to Escape: the question is kept.
        const QString text = tr("Your question is not yet ready to be used.") + QStringLiteral("\n\n") + failure
            + QStringLiteral("\n\n") + tr("Would you like to continue editing, or discard this question and exit?");
        const bool discard = questionBox(messageParent(), title, text, TTaskResult(), tr("Discard question and exit"),
                                         tr("Continue editing"), QMessageBox::No, QString(), QString(), nullptr);
        if (!discard) {
            event->ignore();
            return false;
        }
        mQuestion->setModified(false);
        mQuestion->setDeleted();
    }
    // Only a question that may be changed loses the links and choices it no longer uses.
    if (mEditable)
        mQuestion->removeUnusedContent();
    // A question made for this form is stored now (or, discarded, never).
    library->release(mQuestion->questionNum);
    // What a failed save could not write keeps its marks for the next save of the library.
    saveQuestion();
    return true;
}

bool TAdminContentQuestion::discardChanges()
{
    if (!session || !mQuestion || mShownQuestionNum == 0)
        return true;
    const int questionNum = mQuestion->questionNum;
    TTaskResult result;
    const QSharedPointer<TContentQuestionData> library = TContentQuestionData::instance();
    // A question the list made for this form and that was never stored goes whatever the
    // user's level, as nothing of it reaches the database; a stored new one goes where the
    // user may discard questions. Either goes as the discard of a question that is not
    // ready goes, deleted or never written.
    const bool neverStored = library->isHeldBack(questionNum);
    if (neverStored || (mNewQuestion && questionEditableByUser(*session, *mQuestion))) {
        forgetQuestionChanges();
        mQuestion->setDeleted();
        const bool favourite = library->heldAsFavourite(questionNum);
        library->release(questionNum);
        if (!library->saveQuestions(result, session->database())) {
            mQuestion->setDeleted(false);
            if (neverStored) {
                if (mUserTags)
                    mUserTags->setDeleted(false);
                library->holdBack(questionNum, favourite);
            }
            errorResult(tr("We couldn't save question details."), result);
            return false;
        }
    } else {
        // Any other question, a stored new one too where the user may not discard
        // questions, is what the database holds of it.
        forgetQuestionChanges();
        if (mUserTags)
            mUserTags->setModified(false);
        // The stored question replaces the edited record in the library, in place.
        if (!TContentQuestionData::instance()->readFromDatabases(result, session->database(),
                                                                 TProgramSettings::instance()->appNum(),
                                                                 QSet<int>{questionNum})) {
            errorResult(tr("We couldn't read the question again."), result);
            return false;
        }
    }
    mFavourite.setInserted(false);
    mFavourite.setDeleted(false);
    mFavourite.setModified(false);
    session->signalQuestionsChanged(questionNum, 0, 0);
    return true;
}

void TAdminContentQuestion::on_btnSave_clicked()
{
    close();
}

void TAdminContentQuestion::on_btnCancel_clicked()
{
    stopSound();
    if (!discardChanges())
        return;
    mCancelling = true;
    const bool closed = close();
    mCancelling = false;
    if (!closed)
        qCWarning(lcAdminContentQuestion) << "on_btnCancel_clicked: the form did not close";
}

void TAdminContentQuestion::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        close();
        return;
    }
    TAdminForm::keyPressEvent(event);
}

void TAdminContentQuestion::closeEvent(QCloseEvent *event)
{
    qDebug();
    qCDebug(lcAdminContentQuestion) << objectName() << "closeEvent";
    stopSound();
    if (!mCancelling) {
        scrapeQuestionNoSave();
        if (!validateForClose(event))
            return;
    }
    mShownQuestionNum = 0;
    TAdminForm::closeEvent(event);
}

void TAdminContentQuestion::stopSound()
{
    TAudioSystem::instance()->stopAll();
}

void TAdminContentQuestion::paintEvent(QPaintEvent *event)
{
    TAdminForm::paintEvent(event);
    if (!mUsageWarningPending || !mQuestion || mShownQuestionNum == 0 || !mQuestion->hasPracticeResults
        || !mEditable)
        return;
    mUsageWarningPending = false;
    QTimer::singleShot(closeUsageWarningDelayMs, this, &TAdminContentQuestion::showUsageWarning);
}

void TAdminContentQuestion::showUsageWarning()
{
    warning(QStringLiteral(
        "Please note that this custom question has been used during practice and has some results stored against "
        "it.  You can still edit the question, however please be aware that some students may have completed the "
        "old version of the question, whilst others henceforth will only attempt the updated version."));
}
