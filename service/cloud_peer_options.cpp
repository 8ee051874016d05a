/*
 * Turns the command line into the fields of TCloudPeerOptions, or stops with a text in error.
 * parse declares the options, lets Qt split the arguments, copies the values into the fields,
 * checks which options go together and reads the numbers last. Helpers do the parts that need more
 * than a copy: readCount for numbers with a range, readLaunchKind for the data of a launch link,
 * readStartValues for the school's JSON. In the test build, TestOptions adds its options before
 * parsing and overrides fields after the ordinary defaults are set.
 */
#include "cloud_peer_options.h"

#include "cloud_peer_launch_data.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QCommandLineParser>
#include <QtCore/QCoreApplication>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>

#include <limits>
#include <type_traits>

namespace {

// A file the build lays out beside the program, named relative to the program's folder.
// The options are read in main(), once the application object exists.
QString besideProgram(const char *relativePath)
{
    // applicationDirPath needs the application object. parse calls this for the default of
    // --support-folder, so even a run that names each path itself comes through here.
    if (!QCoreApplication::instance())
        qFatal("cloud_peer: the options are read before the application object exists");
    // The relative path may climb: with the program in /opt/peer/bin, "../share/a.db" becomes
    // /opt/peer/share/a.db. An absolute path is kept.
    return QDir::cleanPath(QDir(QCoreApplication::applicationDirPath()).filePath(QString::fromUtf8(relativePath)));
}

bool readFile(const QString &path, QByteArray &bytes, QString *error)
{
    // An empty file is a success with empty bytes. On failure bytes keeps what it held, so a
    // default put there before the call remains.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    bytes = file.readAll();
    return true;
}

// A whole number of at least the least value and at most the most.
template <typename Number>
bool readCount(const QCommandLineParser &parser, const QCommandLineOption &option, std::type_identity_t<Number> least,
               Number &value, QString *error, std::type_identity_t<Number> most = std::numeric_limits<Number>::max())
{
    // The conversion follows the type of value: 64 bits for types wider than int, toUInt for
    // unsigned ones, which refuses "-1", and toInt for the rest. The limits stay out of template
    // deduction, so a plain 0 can go with a 64-bit value. The value is overwritten even when the
    // call fails, so a caller must stop on false.
    bool ok = false;
    if constexpr (sizeof(Number) > sizeof(int))
        value = parser.value(option).toLongLong(&ok);
    else if constexpr (std::is_unsigned_v<Number>)
        value = parser.value(option).toUInt(&ok);
    else
        value = parser.value(option).toInt(&ok);
    // An empty text, letters or a number too large for the conversion leave ok false. For --port,
    // 65536 converts but lies above the most of 65535, and the error reads "invalid --port".
    if (!ok || value < least || value > most) {
        *error = QStringLiteral("invalid --%1").arg(option.names().constFirst());
        return false;
    }
    return true;
}

#ifdef KD_CLOUD_PEER_TEST_BUILD
// The match is exact, case included. With an unknown word fault keeps its value and the caller
// words the error.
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

// The scripted video answers: a JSON object whose every value is an object or a text.
bool readVideoAnswers(const QString &path, TCloudPeerOptions &options, QString *error)
{
    QByteArray bytes;
    if (!readFile(path, bytes, error))
        return false;
    // A text that cannot be parsed gives a null document, so the one test for an object catches
    // both broken JSON and JSON of another kind, such as an array.
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &parseError);
    if (!document.isObject()) {
        *error = QStringLiteral("%1: not a JSON object (%2)").arg(path, parseError.errorString());
        return false;
    }
    const QJsonObject answers = document.object();
    // One answer of another type, such as a number or null, refuses the whole file. The options
    // get the answers only after the loop, so a refused file leaves them untouched.
    for (auto answer = answers.begin(); answer != answers.end(); ++answer) {
        if (!answer.value().isObject() && !answer.value().isString()) {
            *error = QStringLiteral("%1: the answer to %2 is neither an object nor a text").arg(path, answer.key());
            return false;
        }
    }
    options.videoAnswers = answers;
    return true;
}

// What only the test build of the service accepts: answers that are wrong on purpose,
// protocol variants and the accounts of a new database. The program users run knows none
// of these options.
struct TestOptions
{
    // The options are members so that add and read name the same objects. This one also matters to
    // the checks in parse: plain http needs no certificate and does not go with --demo-school.
    const QCommandLineOption plainOption{QStringLiteral("plain-http"),
                                         QStringLiteral("Serve plain http instead of https.")};
    const QCommandLineOption settingsOption{QStringLiteral("settings"),
                                            QStringLiteral("Cloud settings file shared with the client."),
                                            QStringLiteral("file")};
    const QCommandLineOption delayOption{QStringLiteral("delay"), QStringLiteral("Wait before each answer."),
                                         QStringLiteral("ms"), QStringLiteral("0")};
    // The default is the version parse has already set, so read can copy the value without asking
    // whether the option was given.
    const QCommandLineOption versionOption{QStringLiteral("protocol-version"),
                                           QStringLiteral("Protocol version of responses; empty leaves it out."),
                                           QStringLiteral("text"), THttpIBase::RequestBase::protocolVersion()};
    // Either this or --error-text alone is enough to turn every answer into an error document.
    const QCommandLineOption errorTypeOption{QStringLiteral("error-type"),
                                             QStringLiteral("Answer every request with an error document of this "
                                                            "type attribute (empty leaves it out)."),
                                             QStringLiteral("text")};
    const QCommandLineOption errorTextOption{QStringLiteral("error-text"),
                                             QStringLiteral("Answer every request with an error document with "
                                                            "this message."),
                                             QStringLiteral("text")};
    const QCommandLineOption scrambleOption{QStringLiteral("scramble"),
                                            QStringLiteral("Scramble responses with the response key.")};
    const QCommandLineOption redirectOption{
        QStringLiteral("redirect"),
        QStringLiteral("Redirect requests to the entry point /httpibase/ there (HTTP 307); {port} is this "
                       "service's port."),
        QStringLiteral("url")};
    const QCommandLineOption startRedirectOption{
        QStringLiteral("start-redirect"),
        QStringLiteral("Send every sign-in to this endpoint instead: start responses carry it as their redirect "
                       "and sign no one in; {port} is this service's port."),
        QStringLiteral("url")};
    const QCommandLineOption faultOption{
        QStringLiteral("fault"),
        QStringLiteral("Answer wrongly: empty, html, broken-xml, wrong-tag, http-error or close."),
        QStringLiteral("kind"), QStringLiteral("none")};
    const QCommandLineOption refuseCommitOption{
        QStringLiteral("refuse-commit-switch"),
        QStringLiteral("While this file exists, refuse the commit of the next transaction document and remove "
                       "the file."),
        QStringLiteral("file")};
    const QCommandLineOption dropConnectionOption{
        QStringLiteral("drop-connection-switch"),
        QStringLiteral("While this file exists, drop the connection of every request without an answer."),
        QStringLiteral("file")};
    const QCommandLineOption holdAnswersOption{
        QStringLiteral("hold-answers-switch"),
        QStringLiteral("While this file exists, hold the answer of every request until it is removed."),
        QStringLiteral("file")};
    // Has no default value, unlike --delay, so read must ask whether it is set before converting
    // it.
    const QCommandLineOption timeoutOption{QStringLiteral("response-timeout"),
                                           QStringLiteral("Request time-out that start responses give clients."),
                                           QStringLiteral("seconds")};
    // The same default that parse puts into templateDatabaseFile, so leaving the option out
    // changes nothing.
    const QCommandLineOption templateOption{QStringLiteral("template"),
                                            QStringLiteral("The packaged database that new databases copy."),
                                            QStringLiteral("file"), besideProgram(KD_PACKAGED_DATABASE)};
    const QCommandLineOption rowsOption{QStringLiteral("rows"),
                                        QStringLiteral("How query results carry their rows: plain or compressed."),
                                        QStringLiteral("form"), QStringLiteral("plain")};
    const QCommandLineOption uploadUrlOption{
        QStringLiteral("media-upload-url"),
        QStringLiteral("Announce this address for media uploads instead of the service's own."),
        QStringLiteral("url")};
    const QCommandLineOption eventLogOption{
        QStringLiteral("event-log"),
        QStringLiteral("Append each received event to this file, one JSON object a line."),
        QStringLiteral("file")};
    const QCommandLineOption videoAnswersOption{
        QStringLiteral("video-answers"),
        QStringLiteral("Answer video lookups from this JSON object: by the id or link asked for, the metadata "
                       "answered (an object) or the message of a refusal (a text)."),
        QStringLiteral("file")};
    const QCommandLineOption noDemoContentOption{
        QStringLiteral("demo-without-content"),
        QStringLiteral("Give a demo school no class, syllabus, library topic or lessons of its own: a system "
                       "locale without a territory offers a student the school's syllabus alone.")};
    const QCommandLineOption seedOption{
        QStringLiteral("seed-users"),
        QStringLiteral("Accounts added when the database is made, one a line: login name, access level (0-5), "
                       "password, separated by tabs."),
        QStringLiteral("file")};

    // Must run before the parser sees the arguments, since an option it does not know makes
    // parsing fail. A new test option needs a place in this list as well as in read.
    void add(QCommandLineParser &parser) const
    {
        parser.addOptions({plainOption, settingsOption, delayOption, versionOption, errorTypeOption, errorTextOption,
                           scrambleOption, redirectOption, startRedirectOption, faultOption, refuseCommitOption,
                           dropConnectionOption, holdAnswersOption,
                           timeoutOption, templateOption, rowsOption, seedOption, uploadUrlOption, eventLogOption,
                           videoAnswersOption, noDemoContentOption});
    }

    // Runs after parse has set the ordinary defaults, as it overwrites version and
    // templateDatabaseFile, and before the checks on combinations, which look at plainHttp. On
    // false, fields read so far keep their new values.
    bool read(const QCommandLineParser &parser, TCloudPeerOptions &options, QString *error) const
    {
        options.plainHttp = parser.isSet(plainOption);
        options.templateDatabaseFile = parser.value(templateOption);
        options.seedUsersFile = parser.value(seedOption);
        options.demoContent = !parser.isSet(noDemoContentOption);
        options.mediaUploadUrl = parser.value(uploadUrlOption);
        options.eventLogFile = parser.value(eventLogOption);
        // The file is opened only when it is named; the short circuit keeps an unset option from
        // being read as an empty path.
        if (parser.isSet(videoAnswersOption) && !readVideoAnswers(parser.value(videoAnswersOption), options, error))
            return false;
        // The default is "plain", so the error branch is reached only by a word that was typed.
        if (parser.value(rowsOption) == QLatin1String("plain")) {
            options.rows = TCloudPeerOptions::Rows::Plain;
        } else if (parser.value(rowsOption) == QLatin1String("compressed")) {
            options.rows = TCloudPeerOptions::Rows::Compressed;
        } else {
            *error = QStringLiteral("unknown --rows %1").arg(parser.value(rowsOption));
            return false;
        }
        if (parser.isSet(settingsOption)
            && !TCloudSettings::load(parser.value(settingsOption), options.cloudSettings, error))
            return false;
        if (!readCount(parser, delayOption, 0, options.delayMs, error))
            return false;
        options.version = parser.value(versionOption);
        // Kept apart from the text because an empty type is a request of its own: it leaves the
        // attribute out, while an option not given does not.
        options.errorTypeGiven = parser.isSet(errorTypeOption);
        options.errorDocument = options.errorTypeGiven || parser.isSet(errorTextOption);
        options.errorType = parser.value(errorTypeOption);
        options.errorText = parser.value(errorTextOption);
        options.scramble = parser.isSet(scrambleOption);
        options.redirectUrl = parser.value(redirectOption);
        options.startRedirectUrl = parser.value(startRedirectOption);
        // Without the option the text is "none", which the table maps to Fault::None.
        if (!parseFault(parser.value(faultOption), options.fault)) {
            *error = QStringLiteral("unknown --fault %1").arg(parser.value(faultOption));
            return false;
        }
        options.refuseCommitSwitch = parser.value(refuseCommitOption);
        options.dropConnectionSwitch = parser.value(dropConnectionOption);
        options.holdAnswersSwitch = parser.value(holdAnswersOption);
        // Unset, the field keeps the value it had; reading the empty text would fail as a number.
        if (parser.isSet(timeoutOption) && !readCount(parser, timeoutOption, 1, options.responseTimeoutSecs, error))
            return false;
        return true;
    }
};
#endif


// The learning-platform data of the launch link to print: at most one kind of launch.
bool readLaunchKind(const QCommandLineParser &parser, const QCommandLineOption &task, const QCommandLineOption &grading,
                    const QCommandLineOption &grades, const QCommandLineOption &view, QString &ltiData, QString *error)
{
    // Each given option counts 1, so --launch-task with --launch-view makes 2 and is refused. No
    // kind at all is allowed and means a plain sign-in.
    const int kinds = int(parser.isSet(task)) + int(parser.isSet(grading)) + int(parser.isSet(grades))
                      + int(parser.isSet(view));
    if (kinds > 1) {
        *error = QStringLiteral("a launch link is one kind of launch: --launch-task, --launch-grading, "
                                "--launch-grades or --launch-view");
        return false;
    }
    // Looked up by name, since the option object itself is not among the parameters. Without this
    // test the launch kind would be dropped silently when no link is printed.
    if (kinds == 1 && !parser.isSet(QStringLiteral("print-launch-url"))) {
        *error = QStringLiteral("the launch kinds go with --print-launch-url");
        return false;
    }
    // Empty data stands for a launch without a learning platform, so it must not keep a former
    // value.
    ltiData.clear();
    if (parser.isSet(task)) {
        // Trimmed before both checks, so an id of blanks alone is refused as empty, and the launch
        // carries the trimmed form.
        const QString resourceLinkId = parser.value(task).trimmed();
        QString reason;
        if (resourceLinkId.isEmpty()) {
            *error = QStringLiteral("invalid --launch-task");
            return false;
        }
        // taskLaunch does not test its argument, so text that XML cannot carry has to be stopped
        // here.
        if (!TCloudPeerLaunchData::isResourceLinkId(resourceLinkId, &reason)) {
            *error = QStringLiteral("invalid --launch-task: %1").arg(reason);
            return false;
        }
        ltiData = TCloudPeerLaunchData::taskLaunch(resourceLinkId);
        return true;
    }
    // At most one of the three is set by now, so the order of the tests does not matter. The
    // pointer then says both where the list stands and which launch to build.
    const QCommandLineOption *attemptsOption = parser.isSet(grading) ? &grading
                                               : parser.isSet(grades)  ? &grades
                                               : parser.isSet(view)    ? &view
                                                                       : nullptr;
    if (!attemptsOption)
        return true;
    QString reason;
    const std::optional<QList<TCloudPeerLaunchData::Attempt>> attempts =
        TCloudPeerLaunchData::parseAttempts(parser.value(*attemptsOption), &reason);
    // parseAttempts gives the reason; the name of the option is added here. "--launch-grades
    // 1:2:3" is refused for having three fields, under the name launch-grades.
    if (!attempts) {
        *error = QStringLiteral("invalid --%1: %2").arg(attemptsOption->names().constFirst(), reason);
        return false;
    }
    // The addresses are compared to tell the kinds apart. Grading and grades share one document
    // and differ in the last argument, which is true for grades.
    ltiData = attemptsOption == &view ? TCloudPeerLaunchData::viewLaunch(*attempts)
                                      : TCloudPeerLaunchData::gradingLaunch(*attempts, attemptsOption == &grades);
    return true;
}


} // namespace

// False means that the program should not go on and that error holds what to show, which for
// --help is the help text. Fields may be partly filled by then, so the object should not be used
// after false.
bool TCloudPeerOptions::parse(const QStringList &arguments, QString *error)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Local stand-in of the cloud service (loopback only)."));
    parser.addHelpOption();
    // The options alike in shape are each their own: names, texts and defaults are all they hold.
    const QCommandLineOption certOption(QStringLiteral("cert"), QStringLiteral("Server certificate (PEM)."),
                                        QStringLiteral("file"));
    const QCommandLineOption keyOption(QStringLiteral("key"), QStringLiteral("Server private key (PEM)."),
                                       QStringLiteral("file"));
    // Defaults are given as text, as the parser keeps them, and go through the same conversion as
    // typed values.
    const QCommandLineOption portOption(QStringLiteral("port"), QStringLiteral("Port; 0 picks a free one."),
                                        QStringLiteral("number"), QStringLiteral("0"));
    const QCommandLineOption portFileOption(QStringLiteral("port-file"),
                                            QStringLiteral("Write the port to this file once listening."),
                                            QStringLiteral("file"));
    const QCommandLineOption databaseOption(
        QStringLiteral("database"),
        QStringLiteral("The service's database file; made from the packaged database when missing."),
        QStringLiteral("file"));
    // The default applies only when the option is left out. An empty or blank code given on
    // purpose is refused further down.
    const QCommandLineOption schoolOption(QStringLiteral("school"), QStringLiteral("The school code served."),
                                          QStringLiteral("code"), QStringLiteral("DEMO"));
    const QCommandLineOption demoOption(
        QStringLiteral("demo-school"),
        QStringLiteral("Serve the demo school kept in this folder: its database, certificate authority and "
                       "port; made at first start, when the accounts' passwords are printed once."),
        QStringLiteral("folder"));
    // Also lifts the demand for a certificate and key below, since nothing is served.
    const QCommandLineOption setupOption(QStringLiteral("setup-only"),
                                         QStringLiteral("Make what is missing and stop without serving."));
    const QCommandLineOption startValuesOption(
        QStringLiteral("start-values"),
        QStringLiteral("The school's values that start responses carry (a JSON object: media limits, switches, "
                       "recording time limit, download_urls, lti_data)."),
        QStringLiteral("file"));
    const QCommandLineOption browserContentOption(
        QStringLiteral("browser-content"),
        QStringLiteral("The browser-content file served as support/browser_content_v6.json."),
        QStringLiteral("file"));
    const QCommandLineOption supportOption(
        QStringLiteral("support-folder"),
        QStringLiteral("The folder served under support/: versions.xml, content updates, complete content "
                       "databases, the agreement pages and the download files in their folders."),
        QStringLiteral("folder"), besideProgram(KD_SUPPORT_FOLDER));
    // The login is trimmed when read, and an empty result counts as no link asked for in the
    // certificate check below.
    const QCommandLineOption launchOption(
        QStringLiteral("print-launch-url"),
        QStringLiteral("Print a launch link that signs the user in once within five minutes, and stop; the port "
                       "is that of --port, else the one in --port-file."),
        QStringLiteral("login"));
    const QCommandLineOption schemeOption(QStringLiteral("launch-scheme"),
                                          QStringLiteral("The product of the launch link: zentoria or yarvela."),
                                          QStringLiteral("name"), QStringLiteral("zentoria"));
    const QCommandLineOption launchTaskOption(
        QStringLiteral("launch-task"),
        QStringLiteral("With --print-launch-url: the link launches the learning-platform task of the resource "
                       "link id."),
        QStringLiteral("resource-link-id"));
    const QCommandLineOption launchGradingOption(
        QStringLiteral("launch-grading"),
        QStringLiteral("With --print-launch-url: the link launches the grading of the attempts, each "
                       "test:user:course user:attempt, separated by commas."),
        QStringLiteral("attempts"));
    const QCommandLineOption launchGradesOption(
        QStringLiteral("launch-grades"),
        QStringLiteral("With --print-launch-url: the link shows the grades of the attempts only."),
        QStringLiteral("attempts"));
    const QCommandLineOption launchViewOption(
        QStringLiteral("launch-view"),
        QStringLiteral("With --print-launch-url: the link shows the tasks of the attempts without grading."),
        QStringLiteral("attempts"));
    const QCommandLineOption nameFailuresOption(
        QStringLiteral("sign-in-failures"),
        QStringLiteral("Failed sign-ins of a login name within 15 minutes after which its passwords are checked "
                       "one at a time, 5 a second at most (a right password is still admitted)."),
        QStringLiteral("count"), QString::number(TCloudPeerSignInGuard::DefaultNameFailures));
    const QCommandLineOption addressFailuresOption(
        QStringLiteral("sign-in-address-failures"),
        QStringLiteral("The same for the failed sign-ins from one client address."), QStringLiteral("count"),
        QString::number(TCloudPeerSignInGuard::DefaultAddressFailures));
    // The default is the field's own value at this moment, turned into text. Leaving the option
    // out therefore writes the same number back, and the figure has one place where it is set. The
    // same holds for the percentage below.
    const QCommandLineOption quotaOption(
        QStringLiteral("school-quota-bytes"),
        QStringLiteral("What the school may keep of LTI results and answer attachments together."),
        QStringLiteral("bytes"), QString::number(schoolQuotaBytes));
    const QCommandLineOption userQuotaOption(
        QStringLiteral("user-quota-percent"),
        QStringLiteral("The share of the school's quota, in percent, that one user's files may take."),
        QStringLiteral("percent"), QString::number(userQuotaPercent));
    // The 0 is passed on in the field as it is; no number of threads is worked out here.
    const QCommandLineOption workersOption(
        QStringLiteral("workers"),
        QStringLiteral("The threads that answer requests at once; 0 is one a core, at least 4."),
        QStringLiteral("count"), QStringLiteral("0"));
    const QCommandLineOption statementLimitOption(
        QStringLiteral("statement-time-limit"),
        QStringLiteral("Cancel a client's statement that runs longer than this."), QStringLiteral("seconds"),
        QStringLiteral("30"));
    // The default comes to 67108864 bytes.
    const QCommandLineOption selectLimitOption(
        QStringLiteral("select-answer-limit"),
        QStringLiteral("Answer a select whose rows hold more than this with an error instead."),
        QStringLiteral("bytes"), QString::number(64 * 1024 * 1024));
    // The default of 1048576 bytes lies below the select limit, so with the defaults an answer can
    // start streaming long before it reaches that limit. The two values are not checked against
    // each other.
    const QCommandLineOption streamFromOption(
        QStringLiteral("select-stream-from"),
        QStringLiteral("Send a select's answer while its rows are read once they hold more than this."),
        QStringLiteral("bytes"), QString::number(1024 * 1024));
    const QCommandLineOption deadlineOption(
        QStringLiteral("request-deadline"),
        QStringLiteral("Close a connection whose request has not arrived whole this long after the connection "
                       "opened or its last answer went."),
        QStringLiteral("seconds"), QStringLiteral("30"));
    // Shorter than the deadline for the whole request, of which the head is the first part;
    // nothing below compares the two when they are given.
    const QCommandLineOption headDeadlineOption(
        QStringLiteral("head-deadline"),
        QStringLiteral("Close a connection whose TLS handshake and request head have not arrived this long after "
                       "the connection opened or its last answer went."),
        QStringLiteral("seconds"), QStringLiteral("5"));
    const QCommandLineOption connectionsOption(QStringLiteral("max-connections"),
                                               QStringLiteral("Connections at once, in all."),
                                               QStringLiteral("count"), QStringLiteral("2048"));
    // Half of the default total, so with the defaults one address cannot take up all the
    // connections.
    const QCommandLineOption addressConnectionsOption(QStringLiteral("max-connections-per-address"),
                                                      QStringLiteral("Connections at once from one client address."),
                                                      QStringLiteral("count"), QStringLiteral("1024"));
    // A new option needs three things: its declaration above, a place in this list, and a line
    // below that reads it. Left out of the list, it would be refused as unknown.
    parser.addOptions({certOption, keyOption, portOption, portFileOption, databaseOption, schoolOption, demoOption,
                       setupOption, startValuesOption, browserContentOption, supportOption, launchOption,
                       schemeOption, launchTaskOption, launchGradingOption, launchGradesOption, launchViewOption,
                       nameFailuresOption, addressFailuresOption, quotaOption, userQuotaOption, workersOption, statementLimitOption,
                       selectLimitOption, streamFromOption, deadlineOption, headDeadlineOption, connectionsOption,
                       addressConnectionsOption});
#ifdef KD_CLOUD_PEER_TEST_BUILD
    TestOptions testOptions;
    // The members must be known to the parser before the arguments are split, and testOptions has
    // to live on until its read further down.
    testOptions.add(parser);
#endif
    // parse only reports a failure, where QCommandLineParser::process would print a message and
    // end the program itself. Here the caller decides.
    if (!parser.parse(arguments)) {
        *error = parser.errorText();
        return false;
    }
    // Asked before any value is checked, so that --help works without --database and beside a
    // wrong value.
    if (parser.isSet(QStringLiteral("help"))) {
        *error = parser.helpText();
        return false;
    }

    certificateFile = parser.value(certOption);
    keyFile = parser.value(keyOption);
    demoFolder = parser.value(demoOption);
    setupOnly = parser.isSet(setupOption);
    databaseFile = parser.value(databaseOption);
    // In the test build --template may replace this.
    templateDatabaseFile = besideProgram(KD_PACKAGED_DATABASE);
    schoolCode = parser.value(schoolOption).trimmed();
    if (parser.isSet(startValuesOption)) {
        QByteArray json;
        // The fields that readStartValues fills stay as they were when the option is not given.
        if (!readFile(parser.value(startValuesOption), json, error) || !readStartValues(json, error))
            return false;
    }
    // Set first, so that the file of --browser-content, read further down, replaces it.
    browserContent = defaultBrowserContent();
    supportFolder = parser.value(supportOption);
    printLaunchUrlFor = parser.value(launchOption).trimmed();
    launchScheme = parser.value(schemeOption);
    // Passes on the four option objects by reference, so that their addresses can serve to tell
    // them apart.
    if (!readLaunchKind(parser, launchTaskOption, launchGradingOption, launchGradesOption, launchViewOption,
                        printLaunchLtiData, error))
        return false;
    // Checked even when no link is printed, so a mistyped product does not go unnoticed. The match
    // is exact, case included.
    if (launchScheme != QLatin1String("zentoria") && launchScheme != QLatin1String("yarvela")) {
        *error = QStringLiteral("invalid --launch-scheme");
        return false;
    }
    // Clients accept only responses that name the protocol version they speak.
    version = THttpIBase::RequestBase::protocolVersion();
    if (parser.isSet(browserContentOption) && !readFile(parser.value(browserContentOption), browserContent, error))
        return false;
#ifdef KD_CLOUD_PEER_TEST_BUILD
    // Placed between the defaults above and the checks below. Earlier, its version would be
    // overwritten; later, the checks would not see --plain-http.
    if (!testOptions.read(parser, *this, error))
        return false;
#endif
    // One of the two has to say where the data is, also for --setup-only and for printing a link.
    if (demoFolder.isEmpty() && databaseFile.isEmpty()) {
        *error = QStringLiteral("the service needs --database or --demo-school");
        return false;
    }
    // The demo folder brings its own database and certificate, so options that name others would
    // contradict it.
    if (!demoFolder.isEmpty() && (!databaseFile.isEmpty() || !certificateFile.isEmpty() || plainHttp)) {
        *error = QStringLiteral("--demo-school keeps its own database and certificate");
        return false;
    }
    if (schoolCode.isEmpty()) {
        *error = QStringLiteral("invalid --school");
        return false;
    }
    // Certificate and key are needed only for serving https with files of one's own. Setting up,
    // printing a link, the demo school and plain http each do without; otherwise one without the
    // other is refused.
    if (!setupOnly && printLaunchUrlFor.isEmpty() && demoFolder.isEmpty() && !plainHttp
        && (certificateFile.isEmpty() || keyFile.isEmpty())) {
        *error = QStringLiteral("https needs --cert and --key");
        return false;
    }
    // Read into a wider variable than the field. Converted straight into 16 bits, 70000 would turn
    // into 4464 before the range is tested and pass as a port.
    uint portValue = 0;
    if (!readCount(parser, portOption, 0, portValue, error, 65535))
        return false;
    port = quint16(portValue);
    portFile = parser.value(portFileOption);
    // The chain stops at the first failure, so error names that option and the fields after it are
    // not read. The third argument is the least value: 0 is accepted for the school quota, the
    // workers and the two select sizes, while times, connections and failure counts start at 1.
    // The user's share must lie between 1 and 100.
    if (!readCount(parser, nameFailuresOption, 1, signInLimits.nameFailures, error)
        || !readCount(parser, addressFailuresOption, 1, signInLimits.addressFailures, error)
        || !readCount(parser, quotaOption, 0, schoolQuotaBytes, error)
        || !readCount(parser, userQuotaOption, 1, userQuotaPercent, error, 100)
        || !readCount(parser, workersOption, 0, workers, error)
        || !readCount(parser, statementLimitOption, 1, statementTimeLimitSecs, error)
        || !readCount(parser, selectLimitOption, 0, selectAnswerLimitBytes, error)
        || !readCount(parser, streamFromOption, 0, selectStreamFromBytes, error)
        || !readCount(parser, deadlineOption, 1, requestDeadlineSecs, error)
        || !readCount(parser, headDeadlineOption, 1, headDeadlineSecs, error)
        || !readCount(parser, connectionsOption, 1, maxConnections, error)
        || !readCount(parser, addressConnectionsOption, 1, maxConnectionsPerAddress, error))
        return false;
    return true;
}

// Accepts only the keys it knows, each with its own JSON type. A misspelt key or a value of the
// wrong type fails the whole text, so that a setting is not dropped without notice.
bool TCloudPeerOptions::readStartValues(const QByteArray &json, QString *error)
{
    // These two lists decide which keys become attributes and in which type. A new whole number or
    // switch needs only its name added here.
    static const QStringList integers = {QStringLiteral("media_item_size_limit"),
                                         QStringLiteral("media_item_size_warning_limit"),
                                         QStringLiteral("recording_time_limit")};
    static const QStringList switches = {
        QStringLiteral("browser_enabled"),       QStringLiteral("lms_launch_chooser"),
        QStringLiteral("library_questions_all"), QStringLiteral("library_content_edit"),
        QStringLiteral("library_media_edit"),    QStringLiteral("load_koldar_data_from_cloud"),
        QStringLiteral("delete_frozen_users")};
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(json, &parseError);
    // Broken JSON is reported in the parser's words; valid JSON that is not an object, such as
    // [1], gets the other text.
    if (!document.isObject()) {
        *error = QStringLiteral("start values: %1").arg(parseError.error != QJsonParseError::NoError
                                                             ? parseError.errorString()
                                                             : QStringLiteral("not a JSON object"));
        return false;
    }
    const QJsonObject object = document.object();
    // Cleared only once the text is known to be an object, so broken JSON leaves the former values
    // in place. A bad entry found later leaves what was read before it.
    startAttributes.clear();
    downloadUrls.reset();
    ltiData.reset();
    // The object gives its keys in sorted order, so the attributes come out in that order and not
    // in the order of the file.
    for (auto it = object.begin(); it != object.end(); ++it) {
        const QString &key = it.key();
        const QJsonValue &value = it.value();
        if (integers.contains(key) && value.isDouble()) {
            // Going through an integer keeps the digits: 52428800 is written as such, where the
            // text of a double would be "5.24288e+07".
            startAttributes.append({key, QString::number(value.toInteger())});
        } else if (switches.contains(key) && value.isBool()) {
            // Only JSON true and false come here; 1 or "true" in quotes falls through to the
            // error.
            startAttributes.append({key, value.toBool() ? QStringLiteral("true") : QStringLiteral("false")});
        } else if (key == QLatin1String("download_urls") && value.isArray()) {
            // Set even for an empty array, so that an empty list given on purpose differs from a
            // key left out, for which the optional stays unset.
            downloadUrls.emplace();
            for (const QJsonValue &url : value.toArray())
                downloadUrls->append(url.toString());
        } else if (key == QLatin1String("lti_data") && value.isString()) {
            // Taken as it stands; whether the text is a valid launch document is not looked at
            // here.
            ltiData = value.toString();
        } else {
            *error = QStringLiteral("start values: %1 is not a start value of its type").arg(key);
            return false;
        }
    }
    return true;
}

QByteArray TCloudPeerOptions::defaultBrowserContent()
{
    // The path starting with ":/" is a Qt resource built into the program. When it cannot be
    // opened, the content is empty and no error is raised.
    QFile file(QStringLiteral(":/cloud_peer/browser_content_v6.json"));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
