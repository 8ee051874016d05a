#pragma once

#include <QtCore/QString>

#include <optional>

// Launch tokens: a link that starts the program signed in as one user. A token is good for
// one sign-in within a few minutes of being issued. Only the SHA-256 of each token is kept,
// with the login name, the time it expires and the learning-platform data of the launch (if
// any), in a file beside the service's database that only its owner may read; the command
// that prints a launch link and the running service share it.
class TCloudPeerLaunchTokens
{
public:
    static constexpr int LifetimeSeconds = 5 * 60;

    // What a token signs in: the user and, for a launch from a learning platform, the data
    // the start response hands the program.
    struct Launch
    {
        QString loginName;
        QString ltiData;
    };

    explicit TCloudPeerLaunchTokens(const QString &file);

    // A new token for the login name (with the launch's data, empty for a plain sign-in);
    // empty with the reason in error when it cannot be kept.
    QString issue(const QString &loginName, QString *error, const QString &ltiData = QString());
    // The launch of a token that is known and has not expired; the token is used up.
    std::optional<Launch> takeLaunch(const QString &token);
    // The login name of such a token.
    std::optional<QString> take(const QString &token);

    // The file of the tokens of a service database.
    static QString fileFor(const QString &databaseFile);

private:
    QString mFile;
};
