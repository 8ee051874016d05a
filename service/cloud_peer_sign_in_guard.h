#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <functional>

class TTaskResult;

// What a sign-in with a login name and password may try before a password is compared:
// names no longer than the login-name column, and not after too many failures. Failed
// sign-ins are counted per login name (in any letter case) and per client address in the
// service's own table SERVICE_SIGN_IN_FAILURE. A name or an address with the allowed number
// of failures within the window is refused, with the same answer as a wrong password and
// without a password check, until the window has passed since the failure that reached the
// limit; refused attempts are not counted, so that the lock ends for a client that keeps
// trying. Refusing holds no thread (nothing sleeps). A successful sign-in clears the counts
// of its name and its address: every client of a service on the loopback interface has the
// same address, and a school whose users sign in is not to be locked out by a few mistyped
// passwords. Every recorded failure logs both counts (never the password).
class TCloudPeerSignInGuard
{
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int DefaultNameFailures = 5;
    // Every client of a service on the loopback interface has the same address: a higher
    // limit keeps the mistyped passwords of a class from locking the whole school out.
    static constexpr int DefaultAddressFailures = 20;
    static constexpr qint64 WindowSecs = 15 * 60;

    struct Limits
    {
        int nameFailures = DefaultNameFailures;
        int addressFailures = DefaultAddressFailures;
    };

    // The clock is the system's (UTC) unless a test drives one.
    TCloudPeerSignInGuard(const QSqlDatabase &database, Limits limits, Clock clock = {});

    // The statement that makes the guard's table.
    static QString tableStatement();
    // Reads the size of the login-name column; false with the reason.
    bool load(TTaskResult &result);
    // Whether a login name fits its column (a longer one cannot be anyone's).
    bool fits(const QString &loginName) const;
    // Whether attempts for the name or from the address are refused now; false with an
    // error in result when the counts cannot be read.
    bool refuses(TTaskResult &result, const QString &loginName, const QString &address) const;
    // Counts a failed sign-in of the name from the address.
    bool recordFailure(TTaskResult &result, const QString &loginName, const QString &address);
    // Clears the counts of the name and the address after a successful sign-in.
    bool recordSuccess(TTaskResult &result, const QString &loginName, const QString &address);

private:
    QDateTime now() const;

    QSqlDatabase mDatabase;
    Limits mLimits;
    Clock mClock;
    int mLoginNameLength = 100;
};
