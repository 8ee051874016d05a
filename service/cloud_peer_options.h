#pragma once

#include "cloud_peer_sign_in_guard.h"

#include "database/http_ibase_common/cloud_settings.h"

#include <QtCore/QByteArray>
#include <QtCore/QJsonObject>
#include <QtCore/QList>
#include <QtCore/QPair>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <optional>

// How the service runs, from its command line: where it listens, with which identity and
// database. The test build of the same sources (cloud_peer_test) can besides be told to
// misbehave the way a real service or the network between may, so that the client's
// handling of each case can be seen; the program users run accepts none of that.
struct TCloudPeerOptions
{
    // Answers that are wrong on purpose.
    enum class Fault {
        None,
        EmptyBody,    // 200 without a body
        HtmlPage,     // 200 with an HTML page, as a captive portal or a proxy sends
        BrokenXml,    // an XML declaration followed by a document that is not well formed
        WrongTag,     // the response element's name in another letter case
        HttpError,    // 503 Service Unavailable
        CloseConnection // drop the connection without an answer
    };

    // How result sets carry their rows.
    enum class Rows { Plain, Compressed };

    // Reads the options; false with the reason in error when they do not fit.
    bool parse(const QStringList &arguments, QString *error);

    QString certificateFile;
    QString keyFile;
    bool plainHttp = false;
    quint16 port = 0;
    QString portFile;
    TCloudSettings cloudSettings = TCloudSettings::builtIn();
    int delayMs = 0;
    QString version;
    bool errorDocument = false;
    bool errorTypeGiven = false;
    QString errorType;
    QString errorText;
    bool scramble = false;
    QString redirectUrl;
    // Sends every sign-in elsewhere: start responses carry only this redirecturl.
    QString startRedirectUrl;
    Fault fault = Fault::None;
    // A switch: while this file exists, the next transaction document runs its statements
    // but its commit is refused (the transaction rolls back), and the file is removed.
    QString refuseCommitSwitch;
    // A switch: while this file exists, the connection of every request to the entry point
    // is dropped without an answer (a client that sends a request again on a new connection
    // loses that one too).
    QString dropConnectionSwitch;
    // A switch: while this file exists, the answer of every request waits (a slow answer
    // that the test that made the file ends when it removes it).
    QString holdAnswersSwitch;
    int responseTimeoutSecs = -1; // below 0: the start response leaves it out
    // Announced for media uploads in place of the service's own address.
    QString mediaUploadUrl;
    // Where received events are kept, one JSON object a line: {"type": n, "event": {...}}.
    QString eventLogFile;
    // Scripted answers to video lookups, by the id or link asked for: an object is the
    // video's metadata as answered, a text the message of a refusal. Without any, every
    // lookup is refused, as the service has no connection to video sites.
    QJsonObject videoAnswers;

    // The service's own database; made from the packaged one when it is missing.
    QString databaseFile;
    QString templateDatabaseFile;
    // The threads that answer requests at once; 0: one a core, at least 4.
    int workers = 0;
    // A client statement that runs longer than this is cancelled.
    int statementTimeLimitSecs = 30;
    // The most the rows of a select's answer may hold; past it the select is answered
    // with an error.
    int selectAnswerLimitBytes = 64 * 1024 * 1024;
    // A select whose rows hold more than this is answered as its rows are read, rather
    // than from memory: read once to count its rows, which the answer names before them,
    // and again to send them. Past the limit above its rows then stop with an error.
    int selectStreamFromBytes = 1024 * 1024;
    // A worker that has had no request for this long closes its connections of the access
    // levels, and the memory the engine and the allocator keep for them goes back to the
    // system once the load is over; the next request of a level opens its connection again.
    int idleLevelConnectionsMs = 10000;
    // A request must arrive whole within this, however its bytes come.
    int requestDeadlineSecs = 30;
    // Its TLS handshake and its head (request line and header fields) within this.
    int headDeadlineSecs = 5;
    // Connections at once, in all and from one client address (every client of a school
    // behind one router, and every local client, has the same address).
    int maxConnections = 2048;
    int maxConnectionsPerAddress = 1024;

    // The one school this service serves.
    QString schoolCode = QStringLiteral("DEMO");
    Rows rows = Rows::Plain;
    // Accounts to add when the database is made (tests); see TCloudPeerDatabase.
    QString seedUsersFile;
    // Demo mode: everything (database, certificate authority, port) in this folder.
    QString demoFolder;
    // Demo mode: the school gets its class, syllabus, library topic and lessons; tests of the
    // supplied topics' roads leave them out (test build only).
    bool demoContent = true;
    // Make the database (and in demo mode the authority) and stop without serving.
    bool setupOnly = false;

    // The school's values that start responses carry (see readStartValues); a value not
    // given is left out, so the client takes its default.
    QList<QPair<QString, QString>> startAttributes;
    // The media download addresses; when not given, the service's own media address.
    std::optional<QStringList> downloadUrls;
    // The LTI launch text of the sign-in; when not given, the session is no LTI session.
    std::optional<QString> ltiData;
    // The browser-content file served under the support path.
    QByteArray browserContent;
    // The folder served under the support path: the versions file, content updates and
    // complete content databases, the agreement pages, the download files in their folders
    // (downloads/misc/v4/). Empty: none.
    QString supportFolder;
    // Print a launch link that signs this user in, and stop without serving.
    QString printLaunchUrlFor;
    // The learning-platform data the printed launch link carries; empty for a plain sign-in.
    QString printLaunchLtiData;
    // The product whose link it is ("zentoria" or "yarvela").
    QString launchScheme = QStringLiteral("zentoria");
    // Failed sign-ins allowed per login name and per client address within the guard's window.
    TCloudPeerSignInGuard::Limits signInLimits;
    // What the school may keep of LTI result documents and answer attachments together.
    qint64 schoolQuotaBytes = qint64(10) * 1024 * 1024 * 1024;
    // The share of it, in percent, that one user's files may take.
    int userQuotaPercent = 10;

    // Reads the start values from a JSON object: the attributes media_item_size_limit,
    // media_item_size_warning_limit and recording_time_limit (integers), browser_enabled,
    // lms_launch_chooser, library_questions_all, library_content_edit, library_media_edit,
    // load_koldar_data_from_cloud and delete_frozen_users (booleans), download_urls (an
    // array of texts; an empty one leaves the element out) and lti_data (a text).
    bool readStartValues(const QByteArray &json, QString *error);
    // Whether the start values switch the boolean on.
    bool startSwitch(const QString &name) const
    {
        for (const auto &[key, value] : startAttributes) {
            if (key == name)
                return value == QLatin1String("true");
        }
        return false;
    }
    // The browser-content file the service publishes unless told otherwise.
    static QByteArray defaultBrowserContent();
};
