#pragma once

#include <QtCore/QDateTime>
#include <QtCore/QString>
#include <QtSql/QSqlDatabase>

#include <functional>
#include <memory>

class TCloudPeerSignInTurns;
class TTaskResult;

// What a sign-in with a login name and password may try before a password is compared:
// names no longer than the login-name column, and not faster than failures allow. Failed
// sign-ins are counted per login name (in any letter case), per client address and per name
// from an address, in the service's own table SERVICE_SIGN_IN_FAILURE, each for a window
// after its latest failure. Guessing is slowed, and no try is answered as a wrong password
// without its password checked:
// - a name past its limit of failures, from all addresses together, and an address past its
//   limit, for all names, have their passwords checked one at a time, one each TurnSpacingMs
//   at most (TCloudPeerSignInTurns): a try waits for its turn before its check, on the
//   connection's thread, never a worker's, for at most MaxTurnWaitMs. A try that would wait
//   longer, or whose name from its address holds MaxPairTurns turns already, is answered at
//   once with a message that asks to wait, unchecked and uncounted;
// - a wrong password of a name from one address is answered after a hold that grows with
//   the failures of the name from there (from the third, doubling up to MaxPairDelayMs), so
//   that a client that waits for each answer guesses slower still. A right password is
//   answered at its turn.
// A successful sign-in clears the counts of its name and of its name from that address; an
// address's count ends with its window only, so that signing in with an own account does not
// reset it. Every recorded failure logs the counts (never the password).
class TCloudPeerSignInGuard
{
public:
    using Clock = std::function<QDateTime()>;

    static constexpr int DefaultNameFailures = 5;
    // Every client of a service on the loopback interface, or of a school behind one
    // router, has the same address: its limit is higher.
    static constexpr int DefaultAddressFailures = 20;
    static constexpr qint64 WindowSecs = 15 * 60;
    // The least time between the checks of a name, or of an address, past its limit.
    static constexpr int TurnSpacingMs = 200;
    // The most a try waits for its turn (a name's 20 turns), and the most turns to come of a
    // name from one address: one address's tries of a name keep the owner elsewhere
    // waiting 2 s at most, and eight of them at once the owner at the same address 1.6 s.
    static constexpr int MaxTurnWaitMs = 4000;
    static constexpr int MaxPairTurns = 9;
    // The failures of a name from an address whose wrong answers are not held.
    static constexpr int FreePairFailures = 3;
    static constexpr int FirstPairDelayMs = 250;
    static constexpr int MaxPairDelayMs = 1500;

    struct Limits
    {
        int nameFailures = DefaultNameFailures;
        int addressFailures = DefaultAddressFailures;
    };

    // What becomes of a try before its password is checked.
    struct Verdict
    {
        // Answered at once with the message to wait, without a check.
        bool tooEarly = false;
        // How long it waits for its turn before its check.
        int waitMs = 0;
    };

    // The clock is the system's (UTC) unless a test drives one. The turns are the guard's
    // own unless shared with the guards of other workers (shareTurns).
    TCloudPeerSignInGuard(const QSqlDatabase &database, Limits limits, Clock clock = {});

    // The statement that makes the guard's table.
    static QString tableStatement();
    // The answer to a try that would wait too long for its turn.
    static QString waitMessage();
    // The turns of all guards of a service.
    void shareTurns(std::shared_ptr<TCloudPeerSignInTurns> turns) { mTurns = std::move(turns); }
    // Reads the size of the login-name column; false with the reason.
    bool load(TTaskResult &result);
    // Whether a login name fits its column (a longer one cannot be anyone's).
    bool fits(const QString &loginName) const;
    // What becomes of a try of the name from the address now; a try that is to wait takes
    // its turn, so that tries that come together are checked one by one. False with an
    // error in result when the counts cannot be read.
    bool judge(TTaskResult &result, const QString &loginName, const QString &address, Verdict &verdict);
    // Counts a failed sign-in of the name from the address; holdMs (when given) is how long
    // its answer is held.
    bool recordFailure(TTaskResult &result, const QString &loginName, const QString &address, int *holdMs = nullptr);
    // Clears the counts of the name after a successful sign-in.
    bool recordSuccess(TTaskResult &result, const QString &loginName, const QString &address);

private:
    QDateTime now() const;

    QSqlDatabase mDatabase;
    Limits mLimits;
    Clock mClock;
    std::shared_ptr<TCloudPeerSignInTurns> mTurns;
    int mLoginNameLength = 100;
};
