/*
 * Slows the guessing of passwords by counting failed sign-ins in SERVICE_SIGN_IN_FAILURE under
 * three kinds of subject: a name, an address, and the pair of both. judge() is called before a
 * password is checked; it turns the counts into spacings and takes a turn from mTurns. Afterwards
 * recordFailure() raises the counts and gives the hold of the answer, or recordSuccess() clears
 * those of the name and the pair. load() comes before fits(), which uses the length it reads. The
 * guard itself never sleeps: it returns the waiting times to its caller.
 */
#include "cloud_peer_sign_in_guard.h"

#include "cloud_peer_sign_in_turns.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>

#include <algorithm>

Q_DECLARE_LOGGING_CATEGORY(lcCloudPeer)

namespace {

// A name from an address (IPv6 at most) fits, with its marks.
constexpr int SubjectLength = 160;
// Bounds the address within a pair's subject, so that load() can reckon how much of the column is
// left for the name.
constexpr int AddressLength = 46;

QString nameSubject(const QString &loginName)
{
    // The prefixes N:, A: and P: keep the three kinds apart in one key column, so a login name
    // that looks like an address does not share its count. Upper case makes all spellings of a
    // name one subject.
    return QStringLiteral("N:") + loginName.toUpper();
}

QString addressSubject(const QString &address)
{
    return QStringLiteral("A:") + address;
}

QString pairSubject(const QString &loginName, const QString &address)
{
    return QStringLiteral("P:") + address.left(AddressLength) + QLatin1Char(' ') + loginName.toUpper();
}

// The hold of a wrong answer to a name from an address with its failures.
qint64 pairDelayMs(int failures)
{
    if (failures < TCloudPeerSignInGuard::FreePairFailures)
        return 0;
    // With 3 failures the hold is 250 ms, with 4 it is 500, with 5 it is 1000, and from 6 on the
    // cap of 1500 applies. The limit of 16 doublings keeps the shift within the 64-bit number
    // however high the count goes.
    const int doublings = std::min(failures - TCloudPeerSignInGuard::FreePairFailures, 16);
    return std::min<qint64>(qint64(TCloudPeerSignInGuard::FirstPairDelayMs) << doublings,
                            TCloudPeerSignInGuard::MaxPairDelayMs);
}

// The spacing of the checks of a name or an address with the failures.
int spacingMs(int failures, int limit)
{
    // The limit itself is already slowed: with a limit of 5, four failures give no spacing and the
    // fifth gives 200 ms.
    return failures < limit ? 0 : TCloudPeerSignInGuard::TurnSpacingMs;
}

// A name as the log shows it: on one line, so that a name cannot forge lines of the log.
QString loggedName(const QString &loginName)
{
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    return QString(loginName).replace(control, QStringLiteral("?"));
}

} // namespace

// The guard starts with turns of its own, so judge() works without shareTurns(). Spacing holds
// only among guards that share one TCloudPeerSignInTurns, and so does the lock around the writes
// of the counts.
TCloudPeerSignInGuard::TCloudPeerSignInGuard(const QSqlDatabase &database, Limits limits, Clock clock)
    : mDatabase(database)
    , mLimits(limits)
    , mClock(std::move(clock))
    , mTurns(std::make_shared<TCloudPeerSignInTurns>())
{
}

QString TCloudPeerSignInGuard::tableStatement()
{
    // The primary key gives each subject one row, which recordFailure() finds again by MATCHING
    // (SUBJECT).
    return QStringLiteral("CREATE TABLE SERVICE_SIGN_IN_FAILURE (SUBJECT VARCHAR(%1) NOT NULL PRIMARY KEY, "
                          "FAILURES INTEGER NOT NULL, WINDOW_START TIMESTAMP NOT NULL)")
        .arg(SubjectLength);
}

QString TCloudPeerSignInGuard::waitMessage()
{
    return QStringLiteral("Too many sign-ins of this name or from this address at once. Please wait a few seconds "
                          "and try again.");
}

bool TCloudPeerSignInGuard::load(TTaskResult &result)
{
    TSqlQuery query(mDatabase);
    if (!query.exec(result, QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                                           "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = "
                                           "'G_USER' AND R.RDB$FIELD_NAME = 'LOGIN_NAME'")))
        return false;
    // Without a usable length the load fails, as fits() would have no true bound to judge by.
    if (!query.next() || query.valueIntAt(0) <= 0) {
        result.setDatabaseError(QStringLiteral("The size of G_USER.LOGIN_NAME cannot be read"), QString(), 0);
        return false;
    }
    // A pair's subject must fit its column: 2 characters of prefix, 46 of address and 1 space
    // leave 160 - 49 = 111 for the name. A longer login-name column is cut to that here.
    mLoginNameLength = std::min(query.valueIntAt(0), SubjectLength - AddressLength - 3);
    return true;
}

bool TCloudPeerSignInGuard::fits(const QString &loginName) const
{
    // The column counts characters; a character outside the basic plane is two QChars.
    return loginName.size() <= mLoginNameLength
           || (loginName.size() <= 2 * mLoginNameLength && loginName.toUcs4().size() <= mLoginNameLength);
}

bool TCloudPeerSignInGuard::judge(TTaskResult &result, const QString &loginName, const QString &address,
                                  Verdict &verdict)
{
    verdict = Verdict();
    const QDateTime at = now();
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    if (!query.prepare(result, QStringLiteral("SELECT SUBJECT, FAILURES FROM SERVICE_SIGN_IN_FAILURE WHERE SUBJECT IN "
                                              "(:NAME, :ADDRESS) AND WINDOW_START > :SINCE")))
        return false;
    // Both spacings start at 0 and stay so when no row is found: a subject without failures in the
    // window is not slowed.
    TCloudPeerSignInTurns::Subjects subjects{nameSubject(loginName), 0, address.isEmpty() ? QString() : addressSubject(address),
                                             0, pairSubject(loginName, address)};
    query.bindString(QStringLiteral(":NAME"), subjects.name);
    query.bindString(QStringLiteral(":ADDRESS"), subjects.address);
    // A count exactly WindowSecs old is over: this reads only later ones, and recordFailure()
    // deletes those at or before the same bound.
    query.bindValue(QStringLiteral(":SINCE"), at.addSecs(-WindowSecs));
    if (!query.exec(result))
        return false;
    while (query.next()) {
        // Only two subjects are asked for, so a row that is not the name's is the address's.
        if (query.valueStringAt(0) == subjects.name)
            subjects.nameSpacingMs = spacingMs(query.valueIntAt(1), mLimits.nameFailures);
        else
            subjects.addressSpacingMs = spacingMs(query.valueIntAt(1), mLimits.addressFailures);
    }
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    if (!transaction.commit(result))
        return false;
    // The turn is taken only after the counts were read and the transaction committed, so a failed
    // read uses up none. A negative answer means that no turn was given, which becomes tooEarly
    // with a wait of 0.
    const qint64 wait = mTurns->take(subjects, at.toMSecsSinceEpoch(), MaxTurnWaitMs, MaxPairTurns);
    verdict.tooEarly = wait < 0;
    verdict.waitMs = int(std::max<qint64>(wait, 0));
    return true;
}

bool TCloudPeerSignInGuard::recordFailure(TTaskResult &result, const QString &loginName, const QString &address,
                                          int *holdMs)
{
    // Held until the method returns, so that two failures of one name in this service cannot both
    // read 4 and both store 5.
    const std::lock_guard oneByOne(mTurns->countsWrite());
    const QDateTime at = now();
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    // Counts older than the window are forgotten, here and in the table.
    if (!query.prepare(result, QStringLiteral("DELETE FROM SERVICE_SIGN_IN_FAILURE WHERE WINDOW_START <= :SINCE")))
        return false;
    // Clearing old rows first makes a late failure start again at 1. After a failure at 12:00, one
    // at 12:10 counts 2 and lasts until 12:25; one at 12:16 finds no row.
    query.bindValue(QStringLiteral(":SINCE"), at.addSecs(-WindowSecs));
    if (!query.exec(result))
        return false;
    // The order matters: counts is filled in step with it and read by position below, 0 for the
    // name, 1 for the pair and 2 for the address, which is last because it may be absent.
    QStringList subjects = {nameSubject(loginName), pairSubject(loginName, address)};
    if (!address.isEmpty())
        subjects.append(addressSubject(address));
    QList<int> counts;
    for (const QString &subject : subjects) {
        // The row is locked as it is read, also against another process on the database.
        if (!query.prepare(result, QStringLiteral("SELECT FAILURES FROM SERVICE_SIGN_IN_FAILURE WHERE SUBJECT = :SUBJECT "
                                                  "WITH LOCK")))
            return false;
        query.bindString(QStringLiteral(":SUBJECT"), subject);
        if (!query.exec(result))
            return false;
        const int failures = query.next() ? query.valueIntAt(0) + 1 : 1;
        // Each count lasts a window from its latest failure.
        if (!query.prepare(result, QStringLiteral("UPDATE OR INSERT INTO SERVICE_SIGN_IN_FAILURE (SUBJECT, FAILURES, "
                                                  "WINDOW_START) VALUES (:SUBJECT, :FAILURES, :WINDOW_START) "
                                                  "MATCHING (SUBJECT)")))
            return false;
        query.bindString(QStringLiteral(":SUBJECT"), subject);
        query.bindInt(QStringLiteral(":FAILURES"), failures);
        query.bindValue(QStringLiteral(":WINDOW_START"), at);
        if (!query.exec(result))
            return false;
        counts.append(failures);
    }
    if (!transaction.commit(result))
        return false;
    // Set only once the counts are committed; when the method returns false, holdMs keeps what the
    // caller had in it.
    if (holdMs)
        *holdMs = int(pairDelayMs(counts.value(1)));
    qCInfo(lcCloudPeer).noquote() << QStringLiteral("failed sign-in for the name \"%1\": %2, slowed from %3 in %4 minutes")
                                         .arg(loggedName(loginName))
                                         .arg(counts.value(0))
                                         .arg(mLimits.nameFailures)
                                         .arg(WindowSecs / 60);
    if (!address.isEmpty())
        qCInfo(lcCloudPeer).noquote() << QStringLiteral("failed sign-in from the address %1: %2, slowed from %3 in %4 "
                                                        "minutes; %5 for the name from there")
                                             .arg(address)
                                             .arg(counts.value(2))
                                             .arg(mLimits.addressFailures)
                                             .arg(WindowSecs / 60)
                                             .arg(counts.value(1));
    return true;
}

bool TCloudPeerSignInGuard::recordSuccess(TTaskResult &result, const QString &loginName, const QString &address)
{
    const std::lock_guard oneByOne(mTurns->countsWrite());
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    // Only this address's pair is cleared. Pairs of the same name from other addresses keep their
    // counts, and so their holds, until their window ends.
    if (!query.prepare(result, QStringLiteral("DELETE FROM SERVICE_SIGN_IN_FAILURE WHERE SUBJECT IN (:NAME, :PAIR)")))
        return false;
    query.bindString(QStringLiteral(":NAME"), nameSubject(loginName));
    query.bindString(QStringLiteral(":PAIR"), pairSubject(loginName, address));
    return query.exec(result) && transaction.commit(result);
}

QDateTime TCloudPeerSignInGuard::now() const
{
    // All times stored and compared come from here and not from the database's clock, so a clock
    // given by a test moves the windows and the turns together.
    return mClock ? mClock() : QDateTime::currentDateTimeUtc();
}
