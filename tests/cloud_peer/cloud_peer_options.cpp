#include "cloud_peer_options.h"

#include "database/http_ibase_common/request_base.h"

#include <QtCore/QCommandLineParser>

namespace {

bool parseFault(const QString &text, TCloudPeerOptions::Fault &fault)
{
    using Fault = TCloudPeerOptions::Fault;
    static const QList<QPair<QString, Fault>> names = {
        {QStringLiteral("none"), Fault::None},           {QStringLiteral("empty"), Fault::EmptyBody},
        {QStringLiteral("html"), Fault::HtmlPage},       {QStringLiteral("broken-xml"), Fault::BrokenXml},
        {QStringLiteral("wrong-tag"), Fault::WrongTag},  {QStringLiteral("http-error"), Fault::HttpError},
        {QStringLiteral("close"), Fault::CloseConnection}};
    for (const auto &[name, value] : names) {
        if (name == text) {
            fault = value;
            return true;
        }
    }
    return false;
}

} // namespace

bool TCloudPeerOptions::parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the cloud service (loopback only)."));
    parser.addHelpOption();
    const QCommandLineOption certOption(QStringLiteral("cert"), QStringLiteral("Server certificate (PEM)."),
                                        QStringLiteral("file"));
    const QCommandLineOption keyOption(QStringLiteral("key"), QStringLiteral("Server private key (PEM)."),
                                       QStringLiteral("file"));
    const QCommandLineOption plainOption(QStringLiteral("plain-http"),
                                         QStringLiteral("Serve plain http instead of https (developer setting)."));
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port; 0 picks a free one."),
                                        QStringLiteral("number"), QStringLiteral("0"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("Write the port to this file once listening."),
                                            QStringLiteral("file"));
    const QCommandLineOption settingsOption(QStringLiteral("settings"),
                                            QStringLiteral("Cloud settings file shared with the client."),
                                            QStringLiteral("file"));
    const QCommandLineOption delayOption(QStringLiteral("delay"), QStringLiteral("Wait before each answer."),
                                         QStringLiteral("ms"), QStringLiteral("0"));
    const QCommandLineOption versionOption(QStringLiteral("protocol-version"),
                                           QStringLiteral("Protocol version of responses; empty leaves it out."),
                                           QStringLiteral("text"), THttpIBase::RequestBase::protocolVersion());
    const QCommandLineOption errorTypeOption(QStringLiteral("error-type"),
                                             QStringLiteral("Answer every request with an error document of this "
                                                            "type attribute (empty leaves it out)."),
                                             QStringLiteral("text"));
    const QCommandLineOption errorTextOption(QStringLiteral("error-text"),
                                             QStringLiteral("Answer every request with an error document with "
                                                            "this message."),
                                             QStringLiteral("text"));
    const QCommandLineOption scrambleOption(QStringLiteral("scramble"),
                                            QStringLiteral("Scramble responses with the response key."));
    const QCommandLineOption redirectOption(
        QStringLiteral("redirect"),
        QStringLiteral("Redirect requests to the entry point /httpibase/ there (HTTP 307); {port} is this "
                       "service's port."),
        QStringLiteral("url"));
    const QCommandLineOption startRedirectOption(
        QStringLiteral("start-redirect"),
        QStringLiteral("Send every sign-in to this endpoint instead: start responses carry it as their redirect "
                       "and sign no one in; {port} is this service's port."),
        QStringLiteral("url"));
    const QCommandLineOption faultOption(
        QStringLiteral("fault"),
        QStringLiteral("Answer wrongly: empty, html, broken-xml, wrong-tag, http-error or close."),
        QStringLiteral("kind"), QStringLiteral("none"));
    const QCommandLineOption timeoutOption(QStringLiteral("response-timeout"),
                                           QStringLiteral("Request time-out that start responses give clients."),
                                           QStringLiteral("seconds"));
    const QCommandLineOption databaseOption(
        QStringLiteral("database"),
        QStringLiteral("The service's database file; made from the packaged database when missing."),
        QStringLiteral("file"));
    const QCommandLineOption templateOption(QStringLiteral("template"),
                                            QStringLiteral("The packaged database that new databases copy."),
                                            QStringLiteral("file"), QStringLiteral(KD_PACKAGED_DATABASE));
    const QCommandLineOption schoolOption(QStringLiteral("school"), QStringLiteral("The school code served."),
                                          QStringLiteral("code"), QStringLiteral("DEMO"));
    const QCommandLineOption rowsOption(QStringLiteral("rows"),
                                        QStringLiteral("How query results carry their rows: plain or compressed."),
                                        QStringLiteral("form"), QStringLiteral("plain"));
    const QCommandLineOption seedOption(
        QStringLiteral("seed-users"),
        QStringLiteral("For tests: accounts added when the database is made, one a line: login name, access "
                       "level (0-5), password, separated by tabs."),
        QStringLiteral("file"));
    const QCommandLineOption demoOption(
        QStringLiteral("demo-school"),
        QStringLiteral("Serve the demo school kept in this folder: its database, certificate authority and "
                       "port; made at first start, when the accounts' passwords are printed once."),
        QStringLiteral("folder"));
    const QCommandLineOption setupOption(QStringLiteral("setup-only"),
                                         QStringLiteral("Make what is missing and stop without serving."));
    parser.addOptions({certOption, keyOption, plainOption, portOption, portFileOption, settingsOption, delayOption,
                       versionOption, errorTypeOption, errorTextOption, scrambleOption, redirectOption,
                       startRedirectOption, faultOption, timeoutOption, databaseOption, templateOption, schoolOption,
                       rowsOption, seedOption, demoOption, setupOption});
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    if (parser.isSet(QStringLiteral("help"))) {
        *error = parser.helpText();
        return false;
    }

    certificateFile = parser.value(certOption);
    keyFile = parser.value(keyOption);
    plainHttp = parser.isSet(plainOption);
    demoFolder = parser.value(demoOption);
    setupOnly = parser.isSet(setupOption);
    databaseFile = parser.value(databaseOption);
    templateDatabaseFile = parser.value(templateOption);
    schoolCode = parser.value(schoolOption).trimmed();
    seedUsersFile = parser.value(seedOption);
    if (demoFolder.isEmpty() && databaseFile.isEmpty()) {
        *error = QStringLiteral("the service needs --database or --demo-school");
        return false;
    }
    if (!demoFolder.isEmpty() && (!databaseFile.isEmpty() || !certificateFile.isEmpty() || plainHttp)) {
        *error = QStringLiteral("--demo-school keeps its own database and certificate");
        return false;
    }
    if (schoolCode.isEmpty()) {
        *error = QStringLiteral("invalid --school");
        return false;
    }
    if (parser.value(rowsOption) == QLatin1String("plain")) {
        rows = Rows::Plain;
    } else if (parser.value(rowsOption) == QLatin1String("compressed")) {
        rows = Rows::Compressed;
    } else {
        *error = QStringLiteral("unknown --rows %1").arg(parser.value(rowsOption));
        return false;
    }
    if (!setupOnly && demoFolder.isEmpty() && !plainHttp && (certificateFile.isEmpty() || keyFile.isEmpty())) {
        *error = QStringLiteral("https needs --cert and --key");
        return false;
    }
    bool ok = false;
    const uint portValue = parser.value(portOption).toUInt(&ok);
    if (!ok || portValue > 65535) {
        *error = QStringLiteral("invalid --port");
        return false;
    }
    port = quint16(portValue);
    portFile = parser.value(portFileOption);
    if (parser.isSet(settingsOption)
        && !TCloudSettings::load(parser.value(settingsOption), cloudSettings, error))
        return false;
    delayMs = parser.value(delayOption).toInt(&ok);
    if (!ok || delayMs < 0) {
        *error = QStringLiteral("invalid --delay");
        return false;
    }
    version = parser.value(versionOption);
    errorTypeGiven = parser.isSet(errorTypeOption);
    errorDocument = errorTypeGiven || parser.isSet(errorTextOption);
    errorType = parser.value(errorTypeOption);
    errorText = parser.value(errorTextOption);
    scramble = parser.isSet(scrambleOption);
    redirectUrl = parser.value(redirectOption);
    startRedirectUrl = parser.value(startRedirectOption);
    if (!parseFault(parser.value(faultOption), fault)) {
        *error = QStringLiteral("unknown --fault %1").arg(parser.value(faultOption));
        return false;
    }
    if (parser.isSet(timeoutOption)) {
        responseTimeoutSecs = parser.value(timeoutOption).toInt(&ok);
        if (!ok || responseTimeoutSecs <= 0) {
            *error = QStringLiteral("invalid --response-timeout");
            return false;
        }
    }
    return true;
}
