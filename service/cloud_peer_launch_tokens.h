#pragma once

#include <QtCore/QString>

#include <optional>

// Launch tokens: a link that starts the program signed in as one user. A token is good for
// one sign-in within a few minutes of being issued. Only the SHA-256 of each token is kept,
// with the login name and the time it expires, in a file beside the service's database that
// only its owner may read; the command that prints a launch link and the running service
// share it.
class TCloudPeerLaunchTokens
{
public:
    static constexpr int LifetimeSeconds = 5 * 60;

    explicit TCloudPeerLaunchTokens(const QString &file);

    // A new token for the login name; empty with the reason in error when it cannot be kept.
    QString issue(const QString &loginName, QString *error);
    // The login name of a token that is known and has not expired; the token is used up.
    std::optional<QString> take(const QString &token);

    // The file of the tokens of a service database.
    static QString fileFor(const QString &databaseFile);

private:
    QString mFile;
};
