#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <functional>

class TTaskResult;

// What a sign-in with a login name and password may try before a password is compared:
// names no longer than the login-name column, and not faster than failures allow. Failed
// sign-ins are counted per login name (in any letter case), per client address and per name
// from an address, in the service's own table SERVICE_SIGN_IN_FAILURE, each for a window
// after its latest failure. Guessing is slowed, never locked out:
// - a name from one address: past a few failures each further try waits for a delay that
//   doubles with each failure up to MaxPairDelayMs; tries that come faster than that (many
//   at once) get the answer of a wrong password without a password check, uncounted;
// - a name from all addresses together, and an address for all names: past their limits
//   each answer is held a while longer (up to MaxSlowMs), whatever its outcome, so that a
//   right password is always admitted and the hold does not tell whether it was right.
// Holding is done by the connection's thread, never a worker's. A successful sign-in clears
// the counts of its name and of its name from that address; an address's count ends with
// its window only, so that signing in with an own account does not reset it. Every recorded
// failure logs the counts (never the password).
class TCloudPeerSignInGuard
{
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int DefaultNameFailures = 5;
    // Every client of a service on the loopback interface, or of a school behind one
    // router, has the same address: its limit is higher.
    static constexpr int DefaultAddressFailures = 20;
    static constexpr qint64 WindowSecs = 15 * 60;
    // The failures of a name from an address that cost no delay.
    static constexpr int FreePairFailures = 3;
    static constexpr int FirstPairDelayMs = 250;
    static constexpr int MaxPairDelayMs = 1500;
    // The hold added for each failure past a name's or an address's limit, and the most.
    static constexpr int SlowStepMs = 100;
    static constexpr int MaxSlowMs = 1000;

    struct Limits
    {
        int nameFailures = DefaultNameFailures;
        int addressFailures = DefaultAddressFailures;
    };

    // What becomes of a try.
    struct Verdict
    {
        // Answered as a wrong password without a check.
        bool refused = false;
        // How long its answer is held.
        int holdMs = 0;
    };

    // The clock is the system's (UTC) unless a test drives one.
    TCloudPeerSignInGuard(const QSqlDatabase &database, Limits limits, Clock clock = {});

    // The statement that makes the guard's table.
    static QString tableStatement();
    // The statement that brings a table of an older service up to date.
    static QString nextTryStatement();
    // Reads the size of the login-name column; false with the reason.
    bool load(TTaskResult &result);
    // Whether a login name fits its column (a longer one cannot be anyone's).
    bool fits(const QString &loginName) const;
    // What becomes of a try of the name from the address now; a try admitted after a delay
    // takes its turn, so that tries that come together are spaced. False with an error in
    // result when the counts cannot be read.
    bool judge(TTaskResult &result, const QString &loginName, const QString &address, Verdict &verdict);
    // Counts a failed sign-in of the name from the address.
    bool recordFailure(TTaskResult &result, const QString &loginName, const QString &address);
    // Clears the counts of the name after a successful sign-in.
    bool recordSuccess(TTaskResult &result, const QString &loginName, const QString &address);

private:
    QDateTime now() const;

    QSqlDatabase mDatabase;
    Limits mLimits;
    Clock mClock;
    int mLoginNameLength = 100;
};
