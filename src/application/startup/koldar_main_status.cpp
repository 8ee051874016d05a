/*
 * Covers the main window's status line and the commands that change what it shows: language, the
 * user's own details, microphone, content and database settings. They read the shared
 * TProgramSettings instance and the user and databases held by mSession. The commands that open a
 * dialog end in reloadInfo(), and a content update ends in doStartupPostLogin(). Changing the
 * database settings is the one long sequence: it closes the databases, tries the new settings
 * through to a login, and goes back to the saved settings and user if a step before the final
 * write fails.
 */
#include "application/startup/koldar_main.h"

#include "application/course_runner/course_runner.h"
#include "application/i18n/i18n_system.h"
#include "application/runners/lesson_runner.h"
#include "application/runners/practise_runner.h"
#include "application/course_runner/test_runner.h"
#include "application/settings/program_settings.h"
#include "application/startup/koldar_main_log_p.h"
#include "application/updates/content_update.h"
#include "content/users/user.h"
#include "core/program_version.h"
#include "database/database/database.h"
#include "forms/admin/pages/frm_change_details.h"
#include "forms/frm_mic_setup.h"
#include "forms/main/main_pages.h"
#include "widget/message/scripted_answers.h"

#include <QtCore/QDir>
#include <QtWidgets/QLabel>

#include <initializer_list>

QString TKoldarMain::statusText() const
{
    return statusLabel->text();
}

// Builds the text from the current state on every call, so call it again after the user, the
// database or the LTI launch changes.
void TKoldarMain::refreshStatusLine()
{
    const TProgramSettings *settings = TProgramSettings::instance();
    const QSharedPointer<TUser> user = mSession.currentUser();
    // No user and a user with an empty formatted name both end up as "(None)".
    QString name = user ? user->formattedName(false, settings->mLtiSession) : QString();
    if (name.isEmpty())
        name = tr("(None)");

    QString userText;
    // The order of the cases matters: an LTI session is tested before the school code, so a
    // session that has both is shown as "Cloud LTI" and not as "Cloud school". Outside the cloud,
    // a connection without a host name counts as local, as does one whose host is this machine.
    if (!settings->isCloud()) {
        const QSqlDatabase database = mSession.database();
        userText = database.hostName().isEmpty() || TDatabase::isLocalServerHost(database)
            ? tr("User: %1 (Local)").arg(name)
            : tr("User: %1 (Network)").arg(name);
    } else if (settings->mLtiSession) {
        userText = tr("User: %1 (Cloud LTI)").arg(name);
        const QString title = settings->mLtiLaunch.resourceLinkTitle();
        // The title is filled into its own string before it is appended, so a "%1" inside the
        // user's name is never taken for a placeholder.
        userText += settings->mLtiLaunch.resourceGrading() ? tr(" -  (Assessment: %1)").arg(title)
                                                           : tr(" -  (Task: %1)").arg(title);
    } else if (!settings->mCloudSchool.isEmpty()) {
        // Both values go into one arg() call, which replaces them in a single pass. With chained
        // calls a name such as "A%2" would have its "%2" replaced by the school code.
        userText = tr("User: %1 (Cloud school %2)").arg(name, settings->mCloudSchool);
    } else {
        userText = tr("User: %1 (Cloud)").arg(name);
    }
    statusLabel->setText(tr("Version") + QLatin1Char(' ') + TProgramVersion::instance()->versionText()
                         + QStringLiteral(" - ") + userText + QLatin1Char(' '));
    statusLabel->updateGeometry();
}

// Refreshes the texts that were already fetched in the old language: loaded content first, then
// the window title, the session's lists, the pages and the running activities.
void TKoldarMain::languageChanged()
{
    TProgramSettings *settings = TProgramSettings::instance();
    qCDebug(lcKoldarMain) << "languageChanged" << settings->mLangCurrent;
    mStartup.retranslateLoadedContent(mSession);
    setWindowTitle(settings->appName() + QLatin1Char(' ') + tr("Cloud"));
    settings->retranslateRetryText();
    mSession.retranslateLists();
    // There may be no pages yet, and the runners below can be null in the same way.
    if (TMainPages *pages = mainPages())
        pages->retranslate();
    // The running activities; a single drill keeps its texts.
    for (TAsyncTask *runner : std::initializer_list<TAsyncTask *>{mLessonRunner, mPractiseRunner, mTestRunner,
                                                                  mCourseRunner}) {
        if (runner)
            runner->languageChanged();
    }
}

void TKoldarMain::on_actionChangeUserDetails_triggered()
{
    const TProgramSettings *settings = TProgramSettings::instance();
    // The checks run from the general to the particular and each ends the command: with level 1
    // the user gets the login message, even if mUserChangeDetails is set.
    if (settings->mSecurityLevel != 2 && settings->mSecurityLevel != 3) {
        warningBox(this, tr("Change own details"),
                   tr("This function is only available when you have logged in with your name and password!"));
        return;
    }
    if (!settings->mUserChangeDetails) {
        warningBox(this, tr("Change own details"),
                   tr("This function is currently unavailable - check with your administrator"));
        return;
    }
    // The current page stores its edits first; one that cannot be left keeps the window.
    if (!canLeaveCurrentPage())
        return;
    // Without a current user the dialog gets number 0.
    const int userNum = mSession.currentUser() ? mSession.currentUser()->userNum : 0;
    TScriptedAnswers::runDialog({QStringLiteral("TfrmChangeDetails"), QString(), QString(), QString()},
                                [this, userNum] {
                                    // The dialog is released with deleteLater() after exec() has
                                    // returned, so events still queued for it do not meet a
                                    // deleted object.
                                    auto *dialog = new TfrmChangeDetails(userNum, this);
                                    const int outcome = dialog->exec();
                                    dialog->deleteLater();
                                    return outcome;
                                });
    // Runs whatever the outcome was, so a cancelled dialog reloads too.
    reloadInfo(10, this, true, false);
}

void TKoldarMain::micSetup()
{
    // A product that does not record sound leaves without a message.
    if (!TProgramSettings::instance()->appUsesWaveIn())
        return;
    const QSharedPointer<TUser> user = mSession.currentUser();
    auto *dialog = new TfrmMicSetup(user->vocalRange(), user->voiceType, this);
    dialog->exec();
    dialog->deleteLater();
    reloadInfo(10, this, true, false);
}

void TKoldarMain::updateContent()
{
    // An open local database takes precedence as the one to update, the same choice that
    // doStartupPostLoginLoad() makes when it reads the content.
    const QSqlDatabase database =
        mSession.localDatabase().isOpen() ? mSession.localDatabase() : mSession.database();
    TTaskResult result;
    {
        auto *update = new TContentUpdate(this, database);
        result = update->checkForUpdates(0);
        // The update object is gone before the content is loaded again below.
        delete update;
    }
    // Cancelling is handled like success and the content is loaded again; only a real error stops
    // here with a message.
    if (result.isOkOrCancelled()) {
        doStartupPostLogin(this, true, tr("Update content"));
        return;
    }
    showErrorBox(this, tr("Update content"), tr("An error has occurred while updating content."), result, true);
}

// Returns true only when the new settings connected, could be read, led to a login and were
// written to the ini file. A false result does not tell whether the old settings are back: that
// happens when a step before the write fails, while a failed write keeps the new connection and
// login.
bool TKoldarMain::changeDatabaseSettings(const TProgramSettings &settings, QWidget *parent)
{
    mSession.closeDatabases();
    // Full copies, because setInstance() and login() below replace what the shared objects hold.
    const TProgramSettings previousSettings = *TProgramSettings::instance();
    const TUser previousUser = *mSession.currentUser();

    TProgramSettings::setInstance(settings);
    TProgramSettings *current = TProgramSettings::instance();
    TTaskResult result;
    // From here "restore" carries the first failure forward: each later step runs only while it is
    // false. If readDB() fails, for example, its message is shown and the language change, login
    // and write are all skipped.
    bool restore = !mStartup.connectDatabasesAfterSettings(mSession.databaseRef(), mSession.localDatabaseRef(),
                                                           parent);
    if (!restore && !current->readDB(result, mSession.database())) {
        showErrorBox(this, tr("Database Error"), tr("Error reading program settings"), result, false);
        restore = true;
    }
    if (!restore) {
        Ti18nSystem::instance()->changeLanguage(current->mLangCurrent, false, current->appName());
        restore = !login(parent, false);
    }
    if (!restore) {
        // Written last, so settings that cannot connect or log in never reach the ini file.
        if (current->writeINI())
            return true;
        // The file named is the one the settings are written to.
        showErrorBox(this, tr("%1 can't save your changes").arg(current->appName()),
                     tr("Please ensure that you can write to the ini file, shown below.  (This generally means "
                        "having Administrator access on your local machine, but only when making changes to "
                        "settings.)\n\n%1")
                         .arg(QDir::toNativeSeparators(TProgramSettings::userIniFile())),
                     TTaskResult(), true);
        return false;
    }

    // Settings and user go back before the reconnect, so that everything after it works with the
    // old values.
    TProgramSettings::setInstance(previousSettings);
    mSession.setCurrentUser(previousUser, false, false);
    TProgramSettings *restored = TProgramSettings::instance();
    if (mStartup.reconnectDatabases(mSession.databaseRef(), mSession.localDatabaseRef(), parent)) {
        // Drops the error of the failed attempt, so that a message below describes the reread
        // alone.
        result.clear();
        if (!restored->readDB(result, mSession.database())) {
            showErrorBox(this, tr("Database Error"), tr("Error rereading program settings"), result, true);
        } else {
            Ti18nSystem::instance()->changeLanguage(restored->mLangCurrent, false, restored->appName());
            login(parent, true);
        }
    }
    // The change was not made, so this is false even when the old connection and login came back.
    return false;
}
