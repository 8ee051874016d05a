#include "application/startup/koldar_main.h"

#include "application/dialogs/license_viewer.h"
#include "application/program_identity.h"
#include "application/settings/program_settings.h"
#include "application/startup/frm_login.h"
#include "application/startup/program_startup_log_p.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "forms/admin/frm_proxy_settings.h"
#include "widget/message/message_routines.h"

#include <QtCore/QTimer>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QStatusBar>

namespace {

const QString mainConnectionName = QStringLiteral("koldar5");
const QString localConnectionName = QStringLiteral("koldar5local");

} // namespace

TKoldarMain::TKoldarMain(const TProgramIdentity *identity)
    : mIdentity(identity)
{
    mStatus = new QLabel(this);
    statusBar()->addWidget(mStatus, 1);
}

TKoldarMain::~TKoldarMain() = default;

bool TKoldarMain::start()
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->initApplication(mIdentity->appNum, mIdentity->appName);
    const QString appName = settings->appName();
    // The product name also names the program in the User-Agent of its requests.
    QCoreApplication::setApplicationName(appName);
    IMessageRoutines::setDetailsAsInformativeText(mIdentity->detailsAsInformativeText);

    if (!mStartup.startupRun())
        return false;
    mSession.resetDatabases();

    setWindowTitle(appName);
    resize(1024, 720);
    show();
    // The sign-in starts from the event loop, once the window is up.
    QTimer::singleShot(10, this, &TKoldarMain::delayedStartup);
    return true;
}

void TKoldarMain::delayedStartup()
{
    const bool signedIn = login();
    Q_EMIT loginFinished(signedIn);
    if (!signedIn)
        close();
}

QString TKoldarMain::statusText() const
{
    return mStatus->text();
}

bool TKoldarMain::login()
{
    TProgramSettings *settings = TProgramSettings::instance();
    mLoggedIn = false;
    mStatus->clear();

    // The cloud connection takes the main connection's name; the local file, which serves
    // the supplied content and takes the content updates, stays open beside it.
    TTaskResult result;
    if (!mSession.localDatabase().isOpen() || mSession.localDatabase().connectionName() != localConnectionName) {
        if (!mStartup.openLocalDatabase(result, localConnectionName, mSession.localDatabaseRef())) {
            IMessageRoutines::showErrorBox(this, tr("Cloud Login"), tr("Reconnecting to local."), result, true);
            return false;
        }
    }
    if (!mSession.database().isValid())
        mSession.setDatabase(mSession.localDatabase());

    int userNum = 0;
    bool signedIn = false;
    if (mStartup.launchedWithToken && mStartup.isLaunchHostAllowed())
        signedIn = loginWithToken(userNum);
    else if (mIdentity->launchOnly)
        IMessageRoutines::warningBox(this, tr("Application launch"), mIdentity->launchOnlyMessage);
    else
        signedIn = loginWithDialog(userNum);
    if (!signedIn)
        return false;

    mSession.resetDatabases();
    if (!settings->readDB(result, mSession.database())) {
        IMessageRoutines::showErrorBox(this, tr("Cloud Login"), tr("Reading cloud program settings."), result, true);
        return false;
    }
    return doStartupPostLogin(userNum);
}

bool TKoldarMain::loginWithToken(int &userNum)
{
    TProgramSettings *settings = TProgramSettings::instance();
    for (;;) {
        bool proxyRequested = false;
        if (TProgramStartup::connectHttpDatabaseToken(mSession.databaseRef(), this, mainConnectionName,
                                                      mStartup.launchHost, mStartup.launchToken,
                                                      mSession.localDatabase(), proxyRequested))
            break;
        if (!proxyRequested)
            return false;
        TfrmProxySettings proxySettings(this);
        if (proxySettings.exec() != QDialog::Accepted)
            return false;
    }
    userNum = settings->mCloudUserNum;
    if (userNum <= 0) {
        IMessageRoutines::errorBox(this, tr("Login"), tr("Sorry.  Internal error during login."), true);
        return false;
    }
    settings->mDatabaseCloud = true;
    return true;
}

bool TKoldarMain::loginWithDialog(int &userNum)
{
    auto *dialog = new TfrmLogin(mSession.databaseRef(), mSession.localDatabase(), this);
    dialog->exec();
    const int outcome = dialog->loginResult;
    userNum = dialog->userNum;
    dialog->deleteLater();
    return outcome == 1;
}

bool TKoldarMain::doStartupPostLogin(int userNum)
{
    TTaskResult result;
    if (!mSession.reloadClasses(true)) {
        IMessageRoutines::showErrorBox(this, tr("Login"), tr("Unable to load classes"), mSession.taskResult(), true);
        return false;
    }
    TUser user;
    user.userNum = userNum;
    if (!user.readUser(result, mSession.database(), TUser::loUser | TUser::loClasses)) {
        IMessageRoutines::showErrorBox(this, tr("Login"), tr("Reading the signed-in user."), result, true);
        return false;
    }
    mSession.setCurrentUser(user, false, false);
    if (!mStartup.doStartupPostLoginLoad(mSession, this))
        return false;
    return postLoginChecks();
}

bool TKoldarMain::postLoginChecks()
{
    TProgramSettings *settings = TProgramSettings::instance();
    const QSharedPointer<TUser> user = mSession.currentUser();
    if (settings->isCloud() && user && user->userNum > 0) {
        TTaskResult result;
        if (user->showLicense) {
            if (!TLicenseViewer::execAgreement(TLicenseViewer::Agreement, this)) {
                qApp->quit();
                return false;
            }
            if (!TUser::acceptLicense(result, user->userNum, mSession.database()))
                IMessageRoutines::showErrorBox(this, tr("Login"), tr("Unable to record the agreement."), result, false);
            user->showLicense = false;
        }
        if (user->showPrivacyPolicy) {
            if (!TLicenseViewer::execAgreement(TLicenseViewer::PrivacyPolicy, this)) {
                qApp->quit();
                return false;
            }
            result.clear();
            if (!TUser::acceptPrivacyPolicy(result, user->userNum, mSession.database()))
                IMessageRoutines::showErrorBox(this, tr("Login"), tr("Unable to record the agreement."), result, false);
            user->showPrivacyPolicy = false;
        }
    }
    mLoggedIn = true;
    settings->setCurrentUserIsStudent(mSession.isStudentLoggedIn());
    if (user && user->userNum > 0) {
        const QString name = QStringLiteral("%1 %2").arg(user->firstName, user->lastName).trimmed();
        mStatus->setText(name.isEmpty() ? tr("Signed in as %1").arg(user->loginName)
                                        : tr("Signed in as %1 (%2)").arg(name, user->loginName));
    }
    qCDebug(lcProgramStartup) << "Signed in user" << (user ? user->userNum : 0);
    return true;
}
