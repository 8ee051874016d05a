#pragma once

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QCommandLineParser;
class QUrl;

// The program's command line: -h/--help, -d/--dpi <dpi> (a simulated DPI),
// -hc/--high-contrast (simulated high contrast) and, among the positional arguments, a
// launch URL "<product>...://host/...?token=..." that signs in to the cloud service with
// its token.
class TProgramCommandLine
{
    Q_DECLARE_TR_FUNCTIONS(TProgramCommandLine)

public:
    TProgramCommandLine() = default;

    // Recognises a launch URL for the product and keeps its token and host; false
    // changes nothing. The token never reaches the log.
    bool checkLaunchUrl(const QUrl &url, const QString &appName);
    // Parses without side effects on the process; false with the parser's message in
    // errorText for an unknown option or a missing value.
    bool parse(const QStringList &arguments, const QString &appName, QString *errorText = nullptr);
    // Parses the application's arguments; help, and errors, are shown and end the process
    // as the platform does it.
    void process(const QCoreApplication &application, const QString &appName);

    bool launchedWithToken = false;
    QString launchHost;
    QString launchToken;
    bool simulatedHighContrast = false;
    // 0 when none was given (or the value was not a positive number).
    int simulatedDpi = 0;

private:
    void addOptions(QCommandLineParser &parser, const QString &appName) const;
    void takeValues(const QCommandLineParser &parser, const QString &appName);
};
