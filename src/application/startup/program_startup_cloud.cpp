/*
 * Connects to the cloud service with a school login or a launch token, and ends in either an open
 * database handle or an error box. Both entry points register a connection and pass it to
 * cloudConnectResult, which opens it, takes the wording of a refusal from cloudRefusal and
 * compares the database versions. Only when those agree is the login data applied to the settings
 * and a differing content version handed to the content updater. That last comparison reads
 * mLocalContentVersion, which openLocalDatabase stores, so the local database has to be opened
 * first. Callers get a plain true or false because the user has already been told of a failure.
 */
#include "application/startup/program_startup.h"

#include "application/settings/program_settings.h"
#include "application/startup/program_startup_log_p.h"
#include "application/updates/content_update.h"
#include "core/program_version.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "database/http_ibase/http_ibase_driver.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "widget/message/message_routines.h"

#include <QtCore/QMetaEnum>
#include <QtWidgets/QPushButton>

namespace {

// A service's text shown as it stands: whatever markup it holds is not interpreted.
QString plainText(const QString &text)
{
    // Escaping comes before the line breaks are put in; the other way round the inserted break
    // tags would be escaped too and appear as text. An ampersand or angle bracket sent by the
    // service therefore shows as that character, and each newline starts a new line.
    return QStringLiteral("<html><body>%1</body></html>")
        .arg(text.toHtmlEscaped().replace(QLatin1Char('\n'), QLatin1String("<br>")));
}

} // namespace

// Signs in with a school code, name and password against the host saved in the settings. The proxy
// button is offered in token mode only, so the proxyRequested flag that cloudConnectResult needs
// is a local one here and is dropped.
bool TProgramStartup::connectHttpDatabase(QSqlDatabase &database, QWidget *parent, const QString &connectionName,
                                          const QString &schoolCode, const QString &loginName,
                                          const QString &password, const QSqlDatabase &databaseToUpdate)
{
    TProgramSettings *settings = TProgramSettings::instance();
    // Set before the connection is tried, so it already holds when that attempt fails.
    // connectNetworkDatabase differs: it sets this only once the version has been found to match.
    settings->setContactInstructorOnError(true);
    qCDebug(lcProgramStartup) << "Http DB connection:" << connectionName;
    qCDebug(lcProgramStartup) << "Http DB school code:" << schoolCode;
    qCDebug(lcProgramStartup) << "Http DB login name:" << loginName;
    database = TDatabase::addCloudConnection(connectionName, schoolCode, loginName, password, settings->appNum(),
                                             settings->mCloudV2UseSSL, settings->mCloudHost, false);
    bool proxyRequested = false;
    return cloudConnectResult(database, parent, databaseToUpdate, false, proxyRequested);
}

// Signs in with a launch token against the host the caller passes, not the saved one.
// proxyRequested is written only if the proxy button is offered, so the caller must give it a
// starting value and read it only after a false return.
bool TProgramStartup::connectHttpDatabaseToken(QSqlDatabase &database, QWidget *parent, const QString &connectionName,
                                               const QString &host, const QString &token,
                                               const QSqlDatabase &databaseToUpdate, bool &proxyRequested)
{
    TProgramSettings *settings = TProgramSettings::instance();
    settings->setContactInstructorOnError(true);
    // Stored before the attempt and left in place if the attempt fails.
    settings->mCloudLoginToken = token;
    qCDebug(lcProgramStartup) << "Http DB connection:" << connectionName;
    database = TDatabase::addCloudTokenConnection(connectionName, host, token, settings->appNum(),
                                                  settings->mCloudV2UseSSL);
    return cloudConnectResult(database, parent, databaseToUpdate, true, proxyRequested);
}

// Chooses the title, the text and the kind of box for a failed connection. It shows nothing
// itself, but it may rewrite result when the service gave no text at all.
TProgramStartup::TCloudRefusal TProgramStartup::cloudRefusal(TTaskResult &result, bool tokenMode)
{
    const TProgramSettings *settings = TProgramSettings::instance();
    const QString appName = settings->appName();
    // The cloud driver keeps the service's text as the message when it sends no detail.
    const QString detail = result.detail().isEmpty() ? result.message() : result.detail();
    if (detail.isEmpty()) {
        // The argument is worked out before setError runs, so the text keeps the number of the old
        // type while the type becomes etGeneralError. The switch below reads the type afterwards
        // and so takes the default branch.
        result.setError(tr("Error type %1 received without error message.").arg(int(result.errorType())),
                        TErrorTypeNS::etGeneralError);
    }
    // The exact text EMPTY stands for a service that has no wording of its own; the two disabled
    // cases below then use the program's sentence instead of showing that word.
    const bool emptyMarker = detail == QLatin1String("EMPTY");

    TCloudRefusal refusal;
    refusal.title = tr("Cloud service not available");
    switch (result.errorType()) {
    case TErrorTypeNS::etNetworkError:
    case TErrorTypeNS::etNetworkKilled:
        refusal.message = tr("%1 couldn't connect to your Cloud service, please check the following items and try "
                             "again later:")
                              .arg(appName)
            + QStringLiteral("\n\n") + tr("- internet connection is working correctly in your browser,")
            + QStringLiteral("\n")
            + tr("- firewall or parental controls are allowing %1 access to the internet,").arg(appName)
            + QStringLiteral("\n") + tr("- proxy server configuration (generally only on school networks).");
        // sharedBox selects the box that also receives the task result. proxyButton is only a
        // wish: cloudConnectResult grants it in token mode when the proxy details aren't hidden.
        refusal.sharedBox = refusal.proxyButton = true;
        break;
    case TErrorTypeNS::etNetworkProxyAuthRequired:
        refusal.message = settings->mProxy.mUseAuth
            ? tr("The proxy server requires authentication and the username and password you supplied are not "
                 "correct.")
            : tr("The proxy server requires authentication.");
        refusal.sharedBox = refusal.proxyButton = true;
        break;
    case TErrorTypeNS::etNetworkProxyNotFound:
        refusal.message = tr("The proxy server could not be found. Please check your proxy settings.");
        refusal.sharedBox = refusal.proxyButton = true;
        break;
    case TErrorTypeNS::etNetworkProxyError:
        refusal.message = tr("An error occurred contacting the proxy server. Please check your proxy settings.");
        refusal.sharedBox = refusal.proxyButton = true;
        break;
    case TErrorTypeNS::etInvalidSchoolCode:
    case TErrorTypeNS::etLoginFailed:
        refusal.title = tr("Login");
        // Nobody typed a name or password for a launch link, so the text speaks of the link. In
        // the other mode an unknown school code and a failed login read the same, without telling
        // which entry was wrong.
        refusal.message = tokenMode ? tr("This launch link cannot sign you in: it is unknown, used or expired.")
                                    : tr("Your school code, user name or password are incorrect!");
        break;
    case TErrorTypeNS::etSchoolDisabled:
        refusal.message =
            emptyMarker ? tr("School code %1 is disabled.").arg(settings->mCloudSchool) : plainText(detail);
        break;
    case TErrorTypeNS::etProgramDisabled:
        refusal.message = emptyMarker
            ? tr("Program %1 is disabled for school code %2.").arg(appName, settings->mCloudSchool)
            : plainText(detail);
        break;
    case TErrorTypeNS::etUserNoProgram:
        refusal.message = tr("You are not authorised for %1.").arg(appName);
        break;
    case TErrorTypeNS::etProgramNoStudents:
        refusal.message = tr("Student logins disabled at school %1 for program %2.").arg(settings->mCloudSchool, appName);
        break;
    case TErrorTypeNS::etUserDisabled:
        refusal.message = tr("Your account is disabled.");
        break;
    case TErrorTypeNS::etUserDisabledCrm:
        refusal.message = tr("Your account has been disabled.");
        break;
    case TErrorTypeNS::etUserCancelled:
        refusal.message = plainText(detail);
        break;
    default:
        refusal.message = tr("%1 couldn't connect to your Cloud service, please try again later.").arg(appName);
        // An unlisted type has no precise explanation here, so the shared box is used to pass on
        // the result, but without a proxy button.
        refusal.sharedBox = true;
        break;
    }
    return refusal;
}

// Opens the registered connection and decides whether the program may work with it. The tests run
// in a fixed order: login, database version, then content version, and the first that fails shows
// its box and returns false.
bool TProgramStartup::cloudConnectResult(QSqlDatabase &database, QWidget *parent,
                                         const QSqlDatabase &databaseToUpdate, bool tokenMode, bool &proxyRequested)
{
    TProgramSettings *settings = TProgramSettings::instance();
    // Applied before open(), so that the first request already goes out under the current proxy
    // settings.
    settings->applyNetworkProxy();
    const QString serviceError = tr("Cloud Service Error");

    TTaskResult result;
    TCloudLoginData loginData;
    if (auto *driver = qobject_cast<THttpIBase::Driver *>(database.driver())) {
        // The return value of open() isn't needed: the driver's task result, read next, decides,
        // and unlike QSqlError it carries the error type that cloudRefusal switches on.
        database.open();
        result = driver->taskResult();
        loginData = driver->loginData();
    } else {
        result.setError(tr("No database driver for cloud connection."), TErrorTypeNS::etSqlErrorConnection);
    }

    if (!result.isOk()) {
        // The settings stay as they were: a refusal (wrong name or password, a disabled
        // account) says nothing against the host that answered, and a service out of reach
        // has had its other hosts tried by the driver after the saved one, which is tried
        // first again next time.
        const TCloudRefusal refusal = cloudRefusal(result, tokenMode);
        if (refusal.sharedBox) {
            QList<QAbstractButton *> buttons;
            if (refusal.proxyButton && tokenMode && !settings->mCloudProxyHideDetails) {
                // Cleared before the box appears, so true can only mean that the button was
                // clicked this time. The click handler writes straight into the caller's variable.
                proxyRequested = false;
                auto *proxyButton = new QPushButton(tr("Proxy settings..."));
                QObject::connect(proxyButton, &QPushButton::clicked, [&proxyRequested] { proxyRequested = true; });
                buttons.append(proxyButton);
            }
            IMessageRoutines::showErrorBox(parent, refusal.title, refusal.message, result, false, buttons);
        } else {
            IMessageRoutines::errorBox(parent, refusal.title, refusal.message, false);
        }
        return false;
    }

    int dbVersion = 0;
    int contentVersion = 0;
    if (!TDatabase::dbVersions(result, database, dbVersion, contentVersion)) {
        IMessageRoutines::showErrorBox(parent, serviceError, tr("Cannot get cloud service version."), result, true);
        return false;
    }
    qCDebug(lcProgramStartup) << "HTTP DB Version:" << dbVersion << "content" << contentVersion;

    const QString appName = settings->appName();
    // The school's page, built from the code the service returned, is the link target in both
    // messages below, while downloadPage is the address the user reads.
    const QString schoolPage = schoolDownloadPage(loginData.schoolCode);
    const QString downloadPage = cloudDownloadPage();
    // The versions must be equal. If requiredDbVersion were 12, a service at 11 would stop here,
    // one at 13 would stop at the next test, and only 12 would go on.
    if (dbVersion < requiredDbVersion) {
        IMessageRoutines::errorBox(
            parent, serviceError,
            QStringLiteral("<html><body>")
                + tr("You have a later version of %1 than your cloud service supports.<p>Your cloud service needs to "
                     "be upgraded to suit this version of %1 (%2).<p>Download the correct version of %1 for your "
                     "cloud service from <a href=\"%3\">%4</a>.<p>")
                      .arg(appName, TProgramVersion::instance()->versionText(), schoolPage.toHtmlEscaped(),
                           downloadPage.toHtmlEscaped())
                + QStringLiteral("</body></html>"));
        return false;
    }
    if (dbVersion > requiredDbVersion) {
        IMessageRoutines::errorBox(
            parent, serviceError,
            QStringLiteral("<html><body>")
                + tr("Your cloud service requires a later version of %1.<p>Download the correct version of %1 for "
                     "your cloud service from <a href=\"%2\">%3</a>.<p>")
                      .arg(appName, schoolPage.toHtmlEscaped(), downloadPage.toHtmlEscaped())
                + QStringLiteral("</body></html>"));
        return false;
    }

    // Reached only after the login and the version test have passed, so a refused service can't
    // change the settings through its response.
    settings->applyCloudStartResponse(loginData);
    // Any difference counts, not just a newer service: with local content 41, a service at 40 or
    // 42 starts the check and one at 41 skips it.
    if (settings->mLocalContentVersion != contentVersion) {
        TTaskResult updateResult;
        {
            // The inner block destroys the updater before the error box below opens; only its
            // result is carried out.
            TContentUpdate update(parent, databaseToUpdate);
            updateResult = update.checkForUpdates(contentVersion);
        }
        if (!updateResult.isOk()) {
            IMessageRoutines::showErrorBox(parent, serviceError, tr("An error has occurred while updating content."),
                                           updateResult, true);
            return false;
        }
    }
    return true;
}
