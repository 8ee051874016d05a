/*
 * Asks for name, password, school code and proxy settings and signs in to the cloud database with
 * them. The start button's slot stores changed connection settings, checks the fields and runs
 * tryCloud(), which reports through loginResult: 1 closes the dialog, while 0 counts towards the
 * limit of attempts. tryCloud() gives up the present main connection before it connects and, after
 * a failure, restores it from a clone unless it was a cloud one. The proxy group can be folded
 * away behind a link whose text follows its contents.
 */
#include "application/startup/frm_login.h"

#include "ui_frm_login.h"

#include "application/settings/program_build_settings.h"
#include "application/settings/program_settings.h"
#include "application/startup/program_startup.h"
#include "application/startup/program_startup_log_p.h"
#include "application/startup/sign_in_clone_p.h"
#include "application/startup/startup_connections_p.h"
#include "content/users/user.h"
#include "database/database/database.h"
#include "widget/progress/long_running_task.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QUrlQuery>
#include <QtGui/QDesktopServices>

namespace {

using StartupConnections::mainConnectionName;

QString trLogin(const char *text)
{
    return QCoreApplication::translate("frmLogin", text);
}

} // namespace

TfrmLogin::TfrmLogin(QSqlDatabase &mainDatabase, const QSqlDatabase &localDatabase, QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint
                              | Qt::WindowCloseButtonHint)
    , mMainDatabase(mainDatabase)
    , mLocalDatabase(localDatabase)
    , ui(std::make_unique<Ui::frmLogin>())
{
    ui->setupUi(this);
    const TProgramSettings *settings = TProgramSettings::instance();
    applyForgottenPasswordLink();
    ui->labelForgottenPassword->setOpenExternalLinks(false);
    ui->labelShowProxy->setOpenExternalLinks(false);
    updateProxyLink(false);
    ui->proxyGroup->hide();

    ui->schoolCodeEdit->setEnabled(settings->mCloudUserCanChangeSettings);
    ui->proxyGroup->setEnabled(settings->mCloudUserCanChangeSettings);

    // The limit for the name is asked of the database, which needs an open connection; without
    // one, fixed limits apply.
    if (mMainDatabase.isOpen()) {
        ui->nameEdit->setMaxLength(TUser::loginNameMaxLength(mMainDatabase));
        ui->passwordEdit->setMaxLength(TUser::passwordMaxLength());
    } else {
        ui->nameEdit->setMaxLength(40);
        ui->passwordEdit->setMaxLength(20);
    }
    ui->schoolCodeEdit->setMaxLength(100);
    ui->schoolCodeEdit->setText(settings->mCloudSchool);
    // Wide enough for the longest name in average characters, but for 40 at most: a limit of 30
    // gives 30 widths, a limit of 100 gives 40.
    ui->nameEdit->setMinimumWidth(
        qRound(double(fontMetrics().averageCharWidth()) * double(qMin(ui->nameEdit->maxLength(), 40))));

    // A working copy: the stored proxy settings change only when the start button is clicked.
    proxy = settings->mProxy;
    ui->proxyGroup->showSettings(proxy);

    ui->useCloud->hide();
    ui->useCloud->setChecked(true);
    setCloudMode();
    ui->nameEdit->setFocus();
}

TfrmLogin::~TfrmLogin() = default;

// The label's text as a link to the support page.
void TfrmLogin::applyForgottenPasswordLink()
{
    // Expects the label to hold plain text. A second call in a row would escape the link itself
    // and show its markup, so retranslateUi() lets the generated code restore the text first. Both
    // values go into one arg() call, so a percent sign in the first is not taken for a place
    // marker.
    ui->labelForgottenPassword->setText(QStringLiteral("<a href=\"%2\">%1</a>")
                                            .arg(ui->labelForgottenPassword->text().toHtmlEscaped(),
                                                 TProgramBuildSettings::current().supportPageUrl.toHtmlEscaped()));
}

void TfrmLogin::setCloudMode()
{
    ui->labelSchoolCode->show();
    ui->schoolCodeEdit->show();
    ui->labelForgottenPassword->show();
    ui->btnUserAdd->hide();
    ui->labelShowProxy->setVisible(!TProgramSettings::instance()->mCloudProxyHideDetails);
    ui->proxyGroup->hide();
    updateProxyLink(false);
    adjustSize();
    ui->windowCaption->setText(trLogin("Cloud Login"));
}

void TfrmLogin::updateProxyLink(bool proxyShown)
{
    QString text;
    if (proxyShown) {
        text = trLogin("Hide proxy settings");
    } else {
        // Read from the fields and not from the stored settings, so the link also mentions manual
        // settings that were typed in but not yet used.
        TProxySettings shown;
        ui->proxyGroup->scrapeSettings(shown);
        text = shown.mMode == TProxySettings::ModeManual ? trLogin("Show proxy settings (manual settings are enabled)")
                                                         : trLogin("Show proxy settings");
    }
    // The address only makes the text clickable; the slot ignores it, and opening external links
    // is switched off for this label.
    ui->labelShowProxy->setText(QStringLiteral("<a href='proxy:'>%1</a>").arg(text));
}

// Connected by its name, as setupUi() links slots of the form on_object_signal; renaming the label
// or the slot would break the link without a compile error.
void TfrmLogin::on_labelShowProxy_linkActivated(const QString &)
{
    const bool shown = ui->proxyGroup->isVisible();
    // Invalid proxy settings cannot be folded away, so the fields with the problem stay in view.
    // Unfolding needs no check.
    if (shown && !ui->proxyGroup->validateSettings(*this))
        return;
    updateProxyLink(!shown);
    ui->proxyGroup->setVisible(!shown);
    adjustSize();
}

void TfrmLogin::on_labelForgottenPassword_linkActivated(const QString &link)
{
    QUrl url(link);
    const QString school = ui->schoolCodeEdit->text().trimmed().toUpper();
    if (!school.isEmpty()) {
        // Built from the link's own address, so parameters it already has are kept beside the
        // school code.
        QUrlQuery query(url);
        query.addQueryItem(QStringLiteral("school_code"), school);
        url.setQuery(query);
    }
    QDesktopServices::openUrl(url);
}

void TfrmLogin::on_btnStart_clicked()
{
    loginResult = 0;
    // Name and school code lose outer blanks and become upper case, so " abc " is sent as "ABC".
    // The password keeps its letter case.
    userName = ui->nameEdit->text().trimmed().toUpper();
    password = ui->passwordEdit->text().trimmed();
    schoolCode = ui->schoolCodeEdit->text().trimmed().toUpper();
    ui->proxyGroup->scrapeSettings(proxy);

    // What the user changed of the connection is kept, whatever becomes of the attempt.
    TProgramSettings *settings = TProgramSettings::instance();
    // Compared first, so that another attempt with the same connection does not write the file
    // again.
    if (!settings->mDatabaseCloud || schoolCode != settings->mCloudSchool || !(proxy == settings->mProxy)) {
        settings->mDatabaseCloud = true;
        settings->mCloudSchool = schoolCode;
        settings->mProxy = proxy;
        settings->writeIniUser(false);
    }

    // The checks from here on return before loginAttempts is raised, so an empty field or a bad
    // proxy setting costs no attempt.
    if (userName.isEmpty()) {
        warning(trLogin("You must enter a name!"));
        ui->nameEdit->setFocus();
        return;
    }
    if (password.isEmpty()) {
        warning(trLogin("You must enter a password!"));
        ui->passwordEdit->setFocus();
        return;
    }
    if (schoolCode.isEmpty()) {
        warning(trLogin("You must enter a cloud school code!"));
        ui->schoolCodeEdit->setFocus();
        return;
    }
    if (!ui->proxyGroup->validateSettings(*this))
        return;

    {
        // The enclosing block destroys the progress object before the result is handled below.
        TLongRunningTask task(true, this, trLogin("Connecting to cloud"), true, 0);
        tryCloud();
    }

    ++loginAttempts;
    if (loginResult == 1) {
        close();
        return;
    }
    // With a limit of 3, the first two failures leave the dialog open and the third shows the
    // message and closes it. With a limit of 1 it closes without that message.
    if (loginAttempts < maxLoginAttempts)
        return;
    if (maxLoginAttempts > 1)
        error(trLogin("Too many login attempts."), true);
    loginResult = 0;
    close();
}

void TfrmLogin::tryCloud()
{
    TProgramSettings *settings = TProgramSettings::instance();
    // Noted before connecting, so that afterwards the INI file is written only if the host has
    // changed or the cloud was not in use.
    const QString cloudHostBefore = settings->mCloudHost;
    const bool cloudBefore = settings->mDatabaseCloud;

    mMainDatabase.close();
    // The connection that was open before, kept for this attempt only.
    const TSignInClone clone(mMainDatabase);
    const QSqlDatabase &fallback = clone.database();
    // Drops this handle on the connection, because Qt warns when a connection's name is removed or
    // reused while a QSqlDatabase still refers to it.
    mMainDatabase = QSqlDatabase();

    // An empty database name means that there is no local database to hand over, so the previous
    // connection is used in its place.
    const QSqlDatabase update = mLocalDatabase.databaseName().isEmpty() ? fallback : mLocalDatabase;
    qCDebug(lcProgramStartup).noquote() << "TfrmLogin::tryCloud - localDBUpgrade name: " << update.databaseName();

    if (TProgramStartup::connectHttpDatabase(mMainDatabase, this, mainConnectionName, schoolCode, userName, password,
                                             update)) {
        userNum = settings->mCloudUserNum;
        // A connection without a user number is no sign-in: loginResult stays 0 and the code below
        // puts the previous connection back.
        if (userNum > 0) {
            loginResult = 1;
            if (settings->mCloudHost != cloudHostBefore || !cloudBefore) {
                settings->mDatabaseCloud = true;
                settings->writeIniUser(false);
            }
        } else {
            error(trLogin("Sorry.  Internal error during login."), true);
        }
    }

    if (loginResult == 1)
        return;
    // The connection that was open before is back under its usual name; a cloud one is not
    // opened again without a sign-in.
    mMainDatabase.close();
    mMainDatabase = QSqlDatabase();
    if (!fallback.isValid() || TDatabase::isHttpDriver(fallback))
        return;
    // The refused connection gives its name back.
    QSqlDatabase::removeDatabase(mainConnectionName);
    // A cloned connection takes over the driver and parameters but starts closed, so it has to be
    // opened here.
    mMainDatabase = QSqlDatabase::cloneDatabase(fallback, mainConnectionName);
    if (!mMainDatabase.open())
        error(trLogin("Sorry.  Unable to reopen previous database."), true);
}

void TfrmLogin::retranslateUi()
{
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    // The translated text stays a link.
    applyForgottenPasswordLink();
    // Keeps the wording in step with whether the group is shown at the moment of the language
    // change.
    updateProxyLink(ui->proxyGroup->isVisible());
}
