/*
 * Signs a user in to the main window and out again. login lets loginBySecurityLevel settle who the
 * user is, by dialog, launch token or stored password, then clears the pages, checks a cloud
 * connection and hands over to doStartupPostLogin, which reads user, classes and content in that
 * order and ends in postLoginChecks. Success is carried by loggedIn, which drops to false at the
 * start and turns true once the agreements and any password change are through. The signing-in box
 * and signInSteps span these methods, so a dialog on the way has to take the box down first.
 */
#include "application/startup/koldar_main.h"

#include "application/dialogs/license_viewer.h"
#include "application/i18n/i18n_system.h"
#include "application/program_identity.h"
#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/setup/frm_must_change_password.h"
#include "application/startup/frm_login.h"
#include "application/startup/frm_login_new.h"
#include "application/startup/koldar_main_log_p.h"
#include "application/startup/sign_in_clone_p.h"
#include "application/startup/startup_connections_p.h"
#include "content/school_message_list.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "core/text/scramble.h"
#include "database/sql/sql_transaction.h"
#include "database/user_access/sign_in_record.h"
#include "forms/admin/frm_proxy_settings.h"
#include "forms/lesson_viewer_modal.h"
#include "forms/main/main_pages.h"
#include "widget/help/help_system.h"
#include "widget/message/message_box.h"
#include "widget/message/retry_box.h"
#include "widget/message/scripted_answers.h"
#include "widget/progress/long_running_task.h"
#include "widget/progress/progress_form.h"

#include <QtCore/QDateTime>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QScopeGuard>
#include <QtCore/QThread>
#include <QtGui/QWindow>
#include <QtSql/QSqlDatabase>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>

namespace {

using StartupConnections::mainConnectionName;
using StartupConnections::localConnectionName;
// How long the status line says that the password was changed.
constexpr int PasswordChangedMsecs = 20000;
// How long the sign-in waits at most for its box to be on the screen.
constexpr int BoxShownWaitMsecs = 200;

// Runs a dialog unless the scripted answers give its outcome.
int runDialog(const QString &name, const std::function<int()> &run, const QString &title = QString(),
              const QString &text = QString())
{
    // The dialog's name fills the field that holds "warning" for message boxes, and the last
    // field, the detail text, stays empty.
    return TScriptedAnswers::runDialog({name, title, text, QString()}, run);
}

} // namespace

// Adds one header line, one numbered line for each Qt connection and an empty line. Successive
// calls append to the same list, so the detail text of the retry box shows how the connections
// changed from step to step.
void TKoldarMain::appendConnectionDiagnostics(QStringList &lines, const QString &step) const
{
    const QStringList names = QSqlDatabase::connectionNames();
    // Whether a cloud session is held, never the text that identifies it.
    const bool sessionHeld = !TProgramSettings::instance()->mCloudLoginToken.isEmpty()
        || (mSession.isHttpDatabase() && mSession.database().isOpen());
    lines.append(QStringLiteral("%1 %2 database info count %3 session %4")
                     .arg(QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz")), step)
                     .arg(names.size())
                     .arg(sessionHeld ? QStringLiteral("held") : QStringLiteral("none")));
    int number = 0;
    for (const QString &name : names) {
        // The false keeps Qt from opening a closed connection, which would change the very state
        // being listed.
        const QSqlDatabase database = QSqlDatabase::database(name, false);
        lines.append(QStringLiteral("%1: %2 %3 %4 %5 %6")
                         .arg(++number)
                         .arg(name, database.isValid() ? QStringLiteral("valid") : QStringLiteral("invalid"),
                              database.driverName(), database.userName(),
                              database.isOpen() ? QStringLiteral("isopen") : QStringLiteral("closed")));
    }
    lines.append(QString());
}

// Can be called repeatedly in either direction: a second true keeps the box that is up, and a
// second false resets an empty pointer. Callers can therefore take the box down without knowing
// whether it is there.
void TKoldarMain::showSigningIn(bool shown)
{
    if (!shown) {
        signingInBox.reset();
        return;
    }
    if (signingInBox)
        return;
    signingInBox = std::make_unique<TLongRunningTask>(this, tr("Signing in"), true, 0);
    // The work that follows may hold the GUI thread (the wait of the connection check): the
    // box is drawn first.
    TProgressForm *box = TLongRunningTask::sharedForm();
    const QDeadlineTimer deadline(BoxShownWaitMsecs);
    // Ends when the window is exposed or 200 ms have passed, and is skipped when there is no
    // visible box with a window handle. User input is held back meanwhile, so that no click can
    // start something else in the middle of a sign-in, and the short sleep keeps the loop from
    // spinning.
    while (box && box->isVisible() && box->windowHandle() && !box->windowHandle()->isExposed()
           && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        QThread::msleep(1);
    }
    // Being exposed does not yet mean being painted; this last pass lets the pending paint events
    // run.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Comes before a dialog in the middle of the sign-in. The running step ends here under the given
// name, and the box goes so that it does not stand over the dialog. afterSignInDialog brings the
// box back when work follows.
void TKoldarMain::beforeSignInDialog(const QString &step)
{
    signInSteps.endStep(step);
    showSigningIn(false);
}

void TKoldarMain::afterSignInDialog()
{
    showSigningIn(true);
}

// Returns true only with the user, classes and content read and the checks passed. The callers in
// the window close it on false, apart from any message that was shown on the way. The order
// matters: the pages are cleared before the databases are reset, because pages may hold handles of
// the old connection.
bool TKoldarMain::login(QWidget *parent, bool showErrors)
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->mCloudLoginToken.clear();
    // Nothing of the session before reads through the connection that the sign-in replaces.
    TProgramStartup::endContentFileStore();
    // Covers the early returns too. On the successful path postLoginChecks has already taken the
    // box down.
    const auto endBox = qScopeGuard([this] {
        showSigningIn(false);
        signInSteps.finish();
    });

    if (!loginBySecurityLevel(parent, showErrors))
        return false;
    // loginInteractive starts the steps itself once its dialogs are done. Security levels 0, 1 and
    // 3 get here without that, so the steps start now.
    if (!signInSteps.isRunning())
        signInSteps.start();
    signInSteps.endStep(QStringLiteral("settings"));
    showSigningIn(true);

    QStringList diagnostics;
    appendConnectionDiagnostics(diagnostics, QStringLiteral("b4clear"));
    if (TMainPages *pages = mainPages())
        pages->clearPages();
    appendConnectionDiagnostics(diagnostics, QStringLiteral("b4setdb"));

    // A cloud sign-in has already reset the databases in loginInteractive, before it read the
    // cloud settings.
    if (!settings->isCloud())
        mSession.resetDatabases();
    qCDebug(lcKoldarMain) << "before doStartupPostLogin" << mSession.database().connectionName();

    if (settings->isCloud() && !keepCloudConnection(parent, diagnostics))
        return false;
    signInSteps.endStep(QStringLiteral("connection check"));
    return doStartupPostLogin(parent, showErrors, tr("Login"));
}

// Returns true once the session's connection is valid and open, asking the user before each new
// attempt. There is no upper limit on the tries. It returns false when the user declines or when
// connecting again fails, and only the first of these also quits the program.
bool TKoldarMain::keepCloudConnection(QWidget *parent, QStringList &diagnostics)
{
    QThread::msleep(500);
    int tries = 0;
    for (;;) {
        if (mSession.database().isValid() && mSession.database().isOpen())
            return true;
        ++tries;
        // On the second failure this adds the step "b4chord2", and the box shows "Try #2" above
        // the lines gathered since login began.
        appendConnectionDiagnostics(diagnostics, QStringLiteral("b4chord%1").arg(tries));
        const QString detail = tr("Try #%1").arg(tries) + QLatin1Char('\n') + diagnostics.join(QStringLiteral("\r\n"));
        const QString title = tr("Cloud connection");
        const QString text =
            tr("We're having problems connecting to your Cloud service, during the step 'preload'.")
            + QStringLiteral("\n\n") + tr("These problems are usually temporary, we recommend that you try again.");
        beforeSignInDialog(QStringLiteral("connection check"));

        int answer = QMessageBox::Close;
        if (const std::optional<int> scripted =
                TScriptedAnswers::answer({QStringLiteral("warning"), title, text, detail})) {
            answer = *scripted;
        } else {
            answer = execRetryBox(this, title, text, detail, QMessageBox::Close, QMessageBox::Warning);
        }
        // Closing the box counts as declining. quit() only asks the event loop to end, so the
        // false is still needed to stop the sign-in here.
        if (answer != QMessageBox::Retry) {
            QCoreApplication::quit();
            return false;
        }
        afterSignInDialog();
        // The connection keeps the school code, name and password it was made with. The
        // lost one is let go before the new one takes its name.
        QSqlDatabase &previous = mSession.databaseRef();
        // A connection that has lost its database name falls back on the school code in the
        // settings.
        const QString schoolCode = previous.databaseName().isEmpty() ? TProgramSettings::instance()->mCloudSchool
                                                                     : previous.databaseName();
        const QString loginName = previous.userName();
        const QString password = previous.password();
        // previous is a reference to the session's own handle, so this assignment empties that
        // handle. The school code, name and password have to be copied out before it.
        previous = QSqlDatabase();
        if (!TProgramStartup::connectHttpDatabase(mSession.databaseRef(), parent, mainConnectionName, schoolCode,
                                                  loginName, password, mSession.localDatabase()))
            return false;
    }
}

// Starts from nobody signed in, then picks the way in. A cloud database leads to the interactive
// sign-in whatever the level says; a local one asks nobody at levels 0 and 1, shows the dialog at
// 2 and uses the stored user at 3.
bool TKoldarMain::loginBySecurityLevel(QWidget *parent, bool showErrors)
{
    loggedIn = false;
    mSession.setCurrentUser(TUser(), false, false);

    TProgramSettings *settings = TProgramSettings::instance();
    TTaskResult result;
    if (settings->isCloud())
        return loginInteractive(result, parent, showErrors);
    switch (settings->mSecurityLevel) {
    case 0:
    case 1:
        // The session goes on with the blank user set above. postLoginChecks skips what needs a
        // real user whenever the user number is not above zero.
        return true;
    case 2:
        return loginInteractive(result, parent, showErrors);
    case 3:
        return loginAutomatically(parent);
    default:
        IMessageRoutines::errorBox(this, tr("Login"), tr("Internal error - unhandled security level."), true);
        return false;
    }
}

// Returns true even when the stored user is gone or the password no longer matches. The user is
// then warned, the level drops to 0 and the start goes on with nobody signed in.
bool TKoldarMain::loginAutomatically(QWidget *parent)
{
    Q_UNUSED(parent)
    TProgramSettings *settings = TProgramSettings::instance();
    const QSqlDatabase database = mSession.database();
    TTaskResult result;
    const int userNum = settings->mUserAutoNum;
    QString message;
    if (!TUser::userExistNumber(result, database, userNum)) {
        message = tr("You have previously setup the software to automatically login a specified user.  "
                     "Unfortunately, we can't find the user you specified in our database.  This is probably as "
                     "a result of somebody deleting the user from the database.  Please contact your teacher or "
                     "administrator for further assistance.\n\nYour security level has been reset to 'No "
                     "Security'.  If you wish, you can re-enter your login details on the 'Adminstration -> "
                     "General -> Security' menu.");
    } else {
        // The stored password is deciphered only here, in memory.
        const QString password =
            unscrambleHexText(settings->mUserAutoPasswordEnc, TProgramBuildSettings::builtIn().connectionKey);
        result.clear();
        if (TUser::passwordMatches(result, database, userNum, password)) {
            // The pointer is shared with the session, so setting the number here marks the
            // session's user. The other details are read later by reloadInfo.
            QSharedPointer<TUser> user = mSession.currentUser();
            user->userNum = userNum;
            return true;
        }
        message = tr("You have previously setup the software to automatically login a specified user.  "
                     "Unfortunately, the password you specified is no longer valid.  Please contact your teacher "
                     "or administrator for further assistance.\n\nYour security level has been reset to 'No "
                     "Security'.  If you wish, you can re-enter your login details on the 'Adminstration -> "
                     "General -> Security' menu.");
    }
    IMessageRoutines::warningBox(this, tr("Login"), message);

    result.clear();
    {
        TSqlTransaction transaction(database);
        // The settings object is changed before it is written. If the write fails, nothing is
        // committed, yet this run still goes on with level 0 and no stored user.
        settings->mSecurityLevel = 0;
        settings->mUserAutoNum = 0;
        settings->mUserAutoPasswordEnc.clear();
        if (settings->writeDB(result, database))
            transaction.commit(result);
    }
    if (!result.isOk())
        IMessageRoutines::showErrorBox(this, tr("Login"), tr("Unable to clear auto. login details."), result, false);
    return true;
}

// Gets a user number by token or dialog and, for the cloud, makes the new connection ready for
// use. An outcome of 1 means signed in and 2 means that a new user is wanted; what is left after
// that step must be 1, or the sign-in fails.
bool TKoldarMain::loginInteractive(TTaskResult &result, QWidget *parent, bool showErrors)
{
    TProgramSettings *settings = TProgramSettings::instance();
    int outcome = 0;
    int userNum = 0;

    // The cloud connection takes the main connection's name: the local file, which serves
    // the supplied content and takes the content updates, moves beside it first.
    if (settings->isCloud()
        && (!mSession.localDatabase().isOpen() || mSession.localDatabase().connectionName() != localConnectionName)) {
        if (!mStartup.openLocalDatabase(result, localConnectionName, mSession.localDatabaseRef())) {
            IMessageRoutines::showErrorBox(this, tr("Cloud Login"), tr("Reconnecting to local."), result, showErrors);
            return false;
        }
        // A session whose handle is invalid or still carries the main name is pointed at the local
        // file, since the cloud connection is about to take that name.
        if (!mSession.database().isValid() || mSession.database().connectionName() == mainConnectionName)
            mSession.setDatabase(mSession.localDatabase());
    }

    signedInWithToken = false;
    // The launch token is tried once in the life of the window. A sign-in after a logout therefore
    // goes on to the branches below instead of bringing back the launched user.
    if (mStartup.launchedWithToken && !launchTokenTried && mStartup.isLaunchHostAllowed()) {
        launchTokenTried = true;
        // The clone keeps a connection of the same kind beside the one the token replaces,
        // while the sign-in runs.
        const TSignInClone clone(mSession.database());
        for (;;) {
            bool proxyRequested = false;
            if (TProgramStartup::connectHttpDatabaseToken(mSession.databaseRef(), this, mainConnectionName,
                                                          mStartup.launchHost, mStartup.launchToken,
                                                          mSession.localDatabase(), proxyRequested))
                break;
            // The loop goes round again only if the connection asked for proxy settings and the
            // user accepted them; any other failure ends the sign-in.
            if (!proxyRequested)
                return false;
            const int connect = runDialog(QStringLiteral("TfrmProxySettings"), [this] {
                TfrmProxySettings proxySettings(this);
                return proxySettings.exec();
            });
            if (connect != QDialog::Accepted)
                return false;
        }
        userNum = settings->mCloudUserNum;
        if (userNum <= 0) {
            IMessageRoutines::errorBox(this, tr("Login"), tr("Sorry.  Internal error during login."), true);
            return false;
        }
        settings->mDatabaseCloud = true;
        signedInWithToken = true;
        // The same value as a successful dialog gives, so that the steps below serve both ways in.
        outcome = 1;
    } else if (mIdentity->launchOnly) {
        IMessageRoutines::warningBox(this, tr("Application launch"), mIdentity->launchOnlyMessage);
        return false;
    } else {
        QString password;
        // The dialog's user number and password are written through references. If a scripted
        // answer takes the dialog's place they keep their starting values, 0 and empty.
        outcome = runDialog(QStringLiteral("TfrmLogin"), [&] {
            auto *dialog = new TfrmLogin(mSession.databaseRef(), mSession.localDatabase(), parent);
            // A sign-in asked for by a settings form gets one attempt.
            if (parent != this)
                dialog->maxLoginAttempts = 1;
            dialog->exec();
            const int dialogOutcome = dialog->loginResult;
            userNum = dialog->userNum;
            password = dialog->password;
            dialog->deleteLater();
            return dialogOutcome;
        });
        // Kept until postLoginChecks, which tests its strength once the user's access is known.
        typedPassword = password;
        // A new user wanted: that dialog's outcome and user take the place of the login's.
        if (outcome == 2) {
            outcome = runDialog(QStringLiteral("TfrmLoginNew"), [&] {
                auto *dialog = new TfrmLoginNew(mSession.database(), parent);
                dialog->exec();
                const int dialogOutcome = dialog->loginResult;
                userNum = dialog->userNum;
                dialog->deleteLater();
                return dialogOutcome;
            });
        }
    }
    mSession.currentUser()->userNum = userNum;

    if (outcome != 1)
        return false;
    // Started after the dialogs, so that the time spent typing is not part of the first step.
    signInSteps.start();
    showSigningIn(true);
    if (!settings->isCloud())
        return true;

    mSession.resetDatabases();
    // The reset may have left the local file closed, and it is needed again below to take the copy
    // of the cloud settings.
    if (!mSession.localDatabase().isOpen()
        && !mStartup.openLocalDatabase(result, localConnectionName, mSession.localDatabaseRef())) {
        showSigningIn(false);
        IMessageRoutines::showErrorBox(this, tr("Cloud Login"), tr("Reconnecting to local."), result, showErrors);
        return false;
    }
    Ti18nSystem::instance()->retranslate();
    if (!settings->readDB(result, mSession.database())) {
        showSigningIn(false);
        IMessageRoutines::showErrorBox(this, tr("Cloud Login"), tr("Reading cloud program settings."), result,
                                       showErrors);
        return false;
    }
    // Set after readDB, which may have brought in another level. The language also has to wait for
    // the settings just read.
    settings->mSecurityLevel = 2;
    Ti18nSystem::instance()->changeLanguage(settings->mLangCurrent, false, settings->appName());
    settings->copyCloudSettingsToLocal(result, mSession.localDatabase());
    // A failed copy to the local file does not stop the sign-in; its error is dropped here.
    result.clear();
    return true;
}

// Each load that fails ends the sign-in with false and leaves the later ones undone. The checks
// return nothing themselves: they report through loggedIn, which is why that is the final result.
bool TKoldarMain::doStartupPostLogin(QWidget *parent, bool showErrors, const QString &title)
{
    // The user's details are read first: the classes the session holds follow the user's
    // access and class links (a student's own classes, staff every class). Read before them,
    // the list held the primary class alone: the practice page offered that class's syllabi
    // only, and the grading and reports pages no other class's students.
    if (!reloadInfo(10, parent, showErrors, true))
        return false;
    signInSteps.endStep(QStringLiteral("user"));
    if (!mSession.reloadClasses(true)) {
        showSigningIn(false);
        IMessageRoutines::showErrorBox(this, title, tr("Unable to load classes"), mSession.taskResult(), showErrors);
        return false;
    }
    signInSteps.endStep(QStringLiteral("classes"));
    if (!mStartup.doStartupPostLoginLoad(mSession, parent))
        return false;
    signInSteps.endStep(QStringLiteral("content"));
    postLoginChecks(parent, title);
    // A declined agreement or password change leaves nobody signed in: the program closes,
    // and nothing that follows a sign-in (the welcome page and its flag) may run first.
    return loggedIn;
}

// Runs the steps that may involve the user: password, agreements, start page, then messages. An
// early return leaves out all that follows, and the guard still takes the box down.
// currentUserChanged can also call this, outside a full login.
void TKoldarMain::postLoginChecks(QWidget *parent, const QString &title)
{
    Q_UNUSED(title)
    TProgramSettings *settings = TProgramSettings::instance();
    const auto endBox = qScopeGuard([this] { showSigningIn(false); });
    mSession.reloadUserData();

    const QSharedPointer<TUser> user = mSession.currentUser();
    const bool signedIn = user && user->userNum > 0;
    bool passwordChanged = false;
    // A password that must change is changed first, before the agreements, the messages and
    // the start page.
    if (!settings->mLtiSession) {
        QStringList failedRules;
        // With no typed password, as after an automatic sign-in, there is nothing to test and
        // failedRules stays empty.
        if (signedIn && !typedPassword.isEmpty()) {
            failedRules = TUser::checkPassword(typedPassword, user->access, *settings, false);
            if (!failedRules.isEmpty()) {
                beforeSignInDialog(QStringLiteral("checks"));
                const QString text = tr("Your password is not strong enough and must be changed.\n\n")
                    + failedRules.join(QLatin1Char('\n'));
                if (!TScriptedAnswers::answer({QStringLiteral("warning"), tr("Password strength"), text, QString()}))
                    QMessageBox::warning(this, tr("Password strength"), text, QMessageBox::Ok);
            }
        }
        // The cloud service stores a new password of one's own with the current one.
        const QString signInPassword = settings->isCloud() ? typedPassword : QString();
        typedPassword.clear();
        // Either reason is enough: a password marked for change, or one that broke a rule. A user
        // with mustChangePassword false and one failed rule still gets the dialog, while a token
        // sign-in skips it.
        if (signedIn && !signedInWithToken && (user->mustChangePassword || !failedRules.isEmpty())) {
            beforeSignInDialog(QStringLiteral("checks"));
            const int changed = runDialog(QStringLiteral("TfrmMustChangePassword"), [&] {
                return TfrmMustChangePassword::run(mSession.database(), user, 3, true, this, signInPassword) ? 1 : 0;
            });
            if (changed != 1) {
                // During a login loggedIn is still false here, so doStartupPostLogin reports
                // failure as well.
                close();
                return;
            }
            user->mustChangePassword = false;
            afterSignInDialog();
            // The user list is read again only if it had been read before.
            if (!mSession.users().isEmpty())
                mSession.reloadUsers(true, user->userNum);
            passwordChanged = true;
        }
    }

    if (settings->isCloud() && signedIn) {
        TTaskResult result;
        if (user->showLicense) {
            beforeSignInDialog(QStringLiteral("checks"));
            // A zero outcome means declined. The flag goes down and the program quits before the
            // start page is shown.
            if (!runDialog(QStringLiteral("TLicenseViewer"),
                           [this] { return int(TLicenseViewer::execAgreement(TLicenseViewer::Agreement, this)); },
                           tr("Terms of use"))) {
                loggedIn = false;
                QCoreApplication::quit();
                return;
            }
            afterSignInDialog();
            // Failing to record the agreement is reported but does not end the sign-in, since the
            // user has accepted.
            if (!TUser::acceptLicense(result, user->userNum, mSession.database())) {
                showSigningIn(false);
                IMessageRoutines::showErrorBox(this, tr("Login"), tr("Unable to record the agreement."), result, false);
            }
            user->showLicense = false;
        }
        if (user->showPrivacyPolicy) {
            beforeSignInDialog(QStringLiteral("checks"));
            if (!runDialog(QStringLiteral("TLicenseViewer"),
                           [this] { return int(TLicenseViewer::execAgreement(TLicenseViewer::PrivacyPolicy, this)); },
                           tr("Privacy policy"))) {
                loggedIn = false;
                QCoreApplication::quit();
                return;
            }
            afterSignInDialog();
            // The same result served the terms of use, and an error left from there must not show
            // up in this message.
            result.clear();
            if (!TUser::acceptPrivacyPolicy(result, user->userNum, mSession.database())) {
                showSigningIn(false);
                IMessageRoutines::showErrorBox(this, tr("Login"), tr("Unable to record the agreement."), result, false);
            }
            user->showPrivacyPolicy = false;
        }
    }

    if (TMainPages *pages = mainPages())
        pages->showStartPage(0, mStartup.localFallbackUsed);
    showSigningIn(false);
    signInSteps.endStep(QStringLiteral("start page"));

    // From here on the sign-in counts as done. What follows may report an error but cannot undo
    // it.
    loggedIn = true;
    settings->setCurrentUserIsStudent(mSession.isStudentLoggedIn());
    // Only a student is sent to an instructor when something fails.
    settings->setContactInstructorOnError(mSession.isStudentLoggedIn());
    // A student's help lists no staff page.
    THelpSystem::instance()->setStudentHelp(mSession.isStudentLoggedIn());
    // The cloud service records its sign-ins itself.
    if (signedIn && !settings->isCloud()) {
        TTaskResult result;
        // A sign-in that cannot be recorded is only logged; the user is not interrupted for it.
        if (!recordSignIn(result, mSession.database(), user->userNum, settings->appNum()))
            qCWarning(lcKoldarMain) << "The sign-in was not recorded:" << result.fullMessage();
    }

    bool messagesStamped = false;
    if (signedIn) {
        TTaskResult result;
        TSchoolMessageList messages;
        if (!messages.readUser(result, mSession.database(), user->userNum, settings->appNum())) {
            IMessageRoutines::showErrorBox(this, tr("Login"), tr("Reading messages"), result, false);
        } else if (const QString html = messages.toHtml(); !html.isEmpty()) {
            runDialog(
                QStringLiteral("TLessonViewerModal"),
                [&] {
                    TLessonViewerModal::showPage(html, tr("Messages"), this);
                    return 0;
                },
                tr("Messages"), html);
            // The messages are marked after the viewer has returned, and the pages are told only
            // if the marks were saved.
            messages.markViewed();
            if (!messages.saveDB(result, mSession.database()))
                IMessageRoutines::showErrorBox(this, tr("Login"), tr("Unable to update message details."), result,
                                               false);
            else
                messagesStamped = true;
        }
    }
    signInSteps.endStep(QStringLiteral("messages"));
    signInSteps.finish();
    // The pages that list the messages read them again with the stamps the sign-in gave.
    if (messagesStamped)
        Q_EMIT mSession.messagesChanged();
    // Said where it interrupts nothing, once the start page is up: the new password is in force.
    if (passwordChanged) {
        statusBar()->showMessage(tr("Your password has been changed."), PasswordChangedMsecs);
        // Runs as long as the message itself, so showCopyrightText protects the notice for exactly
        // the time it is meant to be seen.
        signInNoticeUntil = QDeadlineTimer(PasswordChangedMsecs);
    }
    Q_UNUSED(parent)
}

// Reads the user without error boxes or session signals. The checks follow only if that read
// succeeded and the caller wants them. The active window is asked for twice because it may have
// changed during the reload.
void TKoldarMain::currentUserChanged(bool needAfterLogin)
{
    if (reloadInfo(10, QApplication::activeWindow(), false, false) && needAfterLogin)
        postLoginChecks(QApplication::activeWindow(), tr("Login"));
}

void TKoldarMain::currentClassChanged()
{
    reloadInfo(13, QApplication::activeWindow(), false, false);
}

void TKoldarMain::showNoUser()
{
    if (TMainPages *pages = mainPages()) {
        pages->clearPages();
        pages->hideToolBarButtons();
    }
}

void TKoldarMain::on_actionLogout_triggered()
{
    TMainPages *pages = mainPages();
    // If the pages refuse to go to page 61, the logout stops before anything has been cleared and
    // the session goes on.
    if (pages && !pages->showPage(61))
        return;
    // Nothing of this user stays behind the login dialog for the next one to see.
    showNoUser();
    statusLabel->clear();
    statusBar()->clearMessage();
    // The sign-in follows once the event that asked for the logout has been handled: the
    // pages of the session that ends (one of them asked) are deleted first, and their
    // handles of the connection that the sign-in replaces with them.
    startSingleShot(0, [this] {
        // Deferred deletions otherwise wait for the event loop, and login would replace the
        // connection while old pages still hold handles of it. The null receiver covers the
        // pending deletions of all objects in this thread.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (!login(this, true)) {
            close();
            return;
        }
        welcomeOnce();
    });
}
