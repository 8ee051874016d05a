/*
 * Turns the command line into the launch and simulation values that the start-up reads. parse()
 * and process() set up a parser with the same options and then hand it to takeValues(), which
 * looks for a launch URL and checks the numbers. checkLaunchUrl() can also be called alone, for a
 * URL that arrives by another route.
 */
#include "application/startup/program_command_line.h"

#include "application/startup/program_startup_log_p.h"
#include "core/program_version.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QUrl>
#include <QtCore/QUrlQuery>

namespace {

// Shared by addOptions() and takeValues(): a name that differed between them would be an unknown
// option when it is read.
const QString dpiOption = QStringLiteral("dpi");
const QString highContrastOption = QStringLiteral("high-contrast");
const QString tokenItem = QStringLiteral("token");

// A launch URL for the log: the token is a credential.
QString redactedUrl(const QUrl &url)
{
    QUrl shown(url);
    QUrlQuery query(shown);
    if (query.hasQueryItem(tokenItem)) {
        // Removes every token, not just the first, before a single masked one is put back.
        query.removeAllQueryItems(tokenItem);
        query.addQueryItem(tokenItem, QStringLiteral("***"));
        shown.setQuery(query);
    }
    return shown.toString();
}

} // namespace

void TProgramCommandLine::addOptions(QCommandLineParser &parser, const QString &appName) const
{
    // The options are written with one dash ("-hc"), which must not read as "-h -c".
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(appName + QLatin1Char(' ') + TProgramVersion::instance()->versionText());
    parser.addHelpOption();
    parser.addOption(QCommandLineOption({QStringLiteral("d"), dpiOption}, tr("Simulated DPI."), QStringLiteral("dpi")));
    parser.addOption(QCommandLineOption({QStringLiteral("hc"), highContrastOption}, tr("Simulated high contrast.")));
    parser.addPositionalArgument(QStringLiteral("url"), tr("Launch URL."), QStringLiteral("[url]"));
}

bool TProgramCommandLine::checkLaunchUrl(const QUrl &url, const QString &appName)
{
    if (!url.isValid())
        return false;
    // A prefix match: the name "Ear Trainer" becomes "eartrainer", which accepts the schemes
    // "eartrainer" and "eartrainer-cloud". QUrl keeps schemes in lower case, hence the toLower().
    const QString schemePrefix = appName.toLower().remove(QLatin1Char(' '));
    const QUrlQuery query(url);
    if (!url.scheme().startsWith(schemePrefix) || !query.hasQueryItem(tokenItem))
        return false;

    // Decoded in full, so "%2B" in the URL becomes "+" in the token.
    launchToken = query.queryItemValue(tokenItem, QUrl::FullyDecoded);
    launchedWithToken = true;
    QUrl host(url);
    // The product's scheme only serves to start the program, so the address is kept as https.
    // Host, port and path stay, and dropping the query keeps the token out of launchHost.
    host.setScheme(QStringLiteral("https"));
    host.setQuery(QString());
    launchHost = host.toString();
    qCDebug(lcProgramStartup) << "Host" << host.host();
    return true;
}

bool TProgramCommandLine::parse(const QStringList &arguments, const QString &appName, QString *errorText)
{
    QCommandLineParser parser;
    addOptions(parser, appName);
    // On an error nothing is taken over, so the members keep their former values.
    if (!parser.parse(arguments)) {
        if (errorText)
            *errorText = parser.errorText();
        return false;
    }
    takeValues(parser, appName);
    return true;
}

void TProgramCommandLine::process(const QCoreApplication &application, const QString &appName)
{
    QCommandLineParser parser;
    addOptions(parser, appName);
    // Does not return for help or for an error, so takeValues() sees only a valid command line.
    parser.process(application);
    takeValues(parser, appName);
}

void TProgramCommandLine::takeValues(const QCommandLineParser &parser, const QString &appName)
{
    // The first argument accepted as a launch URL wins; others before it are passed over silently.
    for (const QString &argument : parser.positionalArguments()) {
        const QUrl url(argument, QUrl::TolerantMode);
        if (checkLaunchUrl(url, appName)) {
            qCDebug(lcProgramStartup).noquote() << "Found launch url" << redactedUrl(url);
            break;
        }
    }

    if (parser.isSet(dpiOption)) {
        const QString value = parser.value(dpiOption);
        bool ok = false;
        // Base 10 only: "120" gives 120, while "0x78", "-5" and "abc" are logged and leave
        // simulatedDpi as it was.
        const int dpi = value.toInt(&ok, 10);
        // A scale of zero or below would collapse every size drawn from it.
        if (ok && dpi > 0)
            simulatedDpi = dpi;
        else
            qCWarning(lcProgramStartup) << "Ignoring the simulated DPI" << value;
    }
    if (parser.isSet(highContrastOption))
        simulatedHighContrast = true;
}
