#include "cloud_peer_sign_in_guard.h"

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
constexpr int AddressLength = 46;

QString nameSubject(const QString &loginName)
{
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

// The delay before the next try of a name from an address after its failures.
qint64 pairDelayMs(int failures)
{
    if (failures < TCloudPeerSignInGuard::FreePairFailures)
        return 0;
    const int doublings = std::min(failures - TCloudPeerSignInGuard::FreePairFailures, 16);
    return std::min<qint64>(qint64(TCloudPeerSignInGuard::FirstPairDelayMs) << doublings,
                            TCloudPeerSignInGuard::MaxPairDelayMs);
}

// The hold of an answer for a name or an address with the failures.
int slowMs(int failures, int limit)
{
    if (failures < limit)
        return 0;
    return int(std::min<qint64>(qint64(failures - limit + 1) * TCloudPeerSignInGuard::SlowStepMs,
                                TCloudPeerSignInGuard::MaxSlowMs));
}

// A name as the log shows it: on one line, so that a name cannot forge lines of the log.
QString loggedName(const QString &loginName)
{
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    return QString(loginName).replace(control, QStringLiteral("?"));
}

} // namespace

TCloudPeerSignInGuard::TCloudPeerSignInGuard(const QSqlDatabase &database, Limits limits, Clock clock)
    : mDatabase(database)
    , mLimits(limits)
    , mClock(std::move(clock))
{
}

QString TCloudPeerSignInGuard::tableStatement()
{
    return QStringLiteral("CREATE TABLE SERVICE_SIGN_IN_FAILURE (SUBJECT VARCHAR(%1) NOT NULL PRIMARY KEY, "
                          "FAILURES INTEGER NOT NULL, WINDOW_START TIMESTAMP NOT NULL, NEXT_TRY TIMESTAMP)")
        .arg(SubjectLength);
}

QString TCloudPeerSignInGuard::nextTryStatement()
{
    return QStringLiteral("ALTER TABLE SERVICE_SIGN_IN_FAILURE ADD NEXT_TRY TIMESTAMP");
}

bool TCloudPeerSignInGuard::load(TTaskResult &result)
{
    TSqlQuery query(mDatabase);
    if (!query.exec(result, QStringLiteral("SELECT F.RDB$CHARACTER_LENGTH FROM RDB$RELATION_FIELDS R JOIN RDB$FIELDS F "
                                           "ON F.RDB$FIELD_NAME = R.RDB$FIELD_SOURCE WHERE R.RDB$RELATION_NAME = "
                                           "'G_USER' AND R.RDB$FIELD_NAME = 'LOGIN_NAME'")))
        return false;
    if (!query.next() || query.valueIntAt(0) <= 0) {
        result.setDatabaseError(QStringLiteral("The size of G_USER.LOGIN_NAME cannot be read"), QString(), 0);
        return false;
    }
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
    const QDateTime since = at.addSecs(-WindowSecs);
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    if (!query.prepare(result, QStringLiteral("SELECT SUBJECT, FAILURES FROM SERVICE_SIGN_IN_FAILURE WHERE SUBJECT IN "
                                              "(:NAME, :ADDRESS) AND WINDOW_START > :SINCE")))
        return false;
    query.bindString(QStringLiteral(":NAME"), nameSubject(loginName));
    query.bindString(QStringLiteral(":ADDRESS"), address.isEmpty() ? QString() : addressSubject(address));
    query.bindValue(QStringLiteral(":SINCE"), since);
    if (!query.exec(result))
        return false;
    while (query.next()) {
        const bool isName = query.valueStringAt(0).startsWith(QLatin1String("N:"));
        verdict.holdMs = std::max(verdict.holdMs, slowMs(query.valueIntAt(1), isName ? mLimits.nameFailures
                                                                                     : mLimits.addressFailures));
    }
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    // The name from this address takes its turn: the row is locked as it is read, so that
    // tries at the same time are spaced one by one.
    if (!query.prepare(result, QStringLiteral("SELECT FAILURES, NEXT_TRY FROM SERVICE_SIGN_IN_FAILURE WHERE SUBJECT = "
                                              ":SUBJECT AND WINDOW_START > :SINCE WITH LOCK")))
        return false;
    const QString pair = pairSubject(loginName, address);
    query.bindString(QStringLiteral(":SUBJECT"), pair);
    query.bindValue(QStringLiteral(":SINCE"), since);
    if (!query.exec(result))
        return false;
    const qint64 delay = query.next() ? pairDelayMs(query.valueIntAt(0)) : 0;
    if (delay > 0) {
        const QDateTime nextTry = query.value(1).toDateTime();
        const QDateTime turn = nextTry.isValid() && nextTry > at ? nextTry : at;
        const qint64 wait = at.msecsTo(turn);
        if (wait > MaxPairDelayMs) {
            verdict.refused = true;
            return transaction.commit(result);
        }
        verdict.holdMs = std::max(verdict.holdMs, int(wait));
        if (!query.prepare(result, QStringLiteral("UPDATE SERVICE_SIGN_IN_FAILURE SET NEXT_TRY = :NEXT_TRY WHERE "
                                                  "SUBJECT = :SUBJECT")))
            return false;
        query.bindString(QStringLiteral(":SUBJECT"), pair);
        query.bindValue(QStringLiteral(":NEXT_TRY"), turn.addMSecs(delay));
        if (!query.exec(result))
            return false;
    }
    return transaction.commit(result);
}

bool TCloudPeerSignInGuard::recordFailure(TTaskResult &result, const QString &loginName, const QString &address)
{
    const QDateTime at = now();
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    // Counts older than the window are forgotten, here and in the table.
    if (!query.prepare(result, QStringLiteral("DELETE FROM SERVICE_SIGN_IN_FAILURE WHERE WINDOW_START <= :SINCE")))
        return false;
    query.bindValue(QStringLiteral(":SINCE"), at.addSecs(-WindowSecs));
    if (!query.exec(result))
        return false;
    QStringList subjects = {nameSubject(loginName), pairSubject(loginName, address)};
    if (!address.isEmpty())
        subjects.append(addressSubject(address));
    QList<int> counts;
    for (const QString &subject : subjects) {
        // The row is locked as it is read, so that failures at the same time count one by one.
        if (!query.prepare(result, QStringLiteral("SELECT FAILURES, NEXT_TRY FROM SERVICE_SIGN_IN_FAILURE WHERE "
                                                  "SUBJECT = :SUBJECT WITH LOCK")))
            return false;
        query.bindString(QStringLiteral(":SUBJECT"), subject);
        if (!query.exec(result))
            return false;
        const bool counted = query.next();
        const int failures = counted ? query.valueIntAt(0) + 1 : 1;
        // The next try of the name from the address waits from this failure on, or after
        // the turns already given.
        QDateTime nextTry = at.addMSecs(pairDelayMs(failures));
        if (counted && query.value(1).toDateTime().isValid())
            nextTry = std::max(nextTry, query.value(1).toDateTime());
        // Each count lasts a window from its latest failure.
        if (!query.prepare(result, QStringLiteral("UPDATE OR INSERT INTO SERVICE_SIGN_IN_FAILURE (SUBJECT, FAILURES, "
                                                  "WINDOW_START, NEXT_TRY) VALUES (:SUBJECT, :FAILURES, :WINDOW_START, "
                                                  ":NEXT_TRY) MATCHING (SUBJECT)")))
            return false;
        query.bindString(QStringLiteral(":SUBJECT"), subject);
        query.bindInt(QStringLiteral(":FAILURES"), failures);
        query.bindValue(QStringLiteral(":WINDOW_START"), at);
        query.bindValue(QStringLiteral(":NEXT_TRY"), subject.startsWith(QLatin1String("P:")) ? nextTry : QDateTime());
        if (!query.exec(result))
            return false;
        counts.append(failures);
    }
    if (!transaction.commit(result))
        return false;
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
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    if (!query.prepare(result, QStringLiteral("DELETE FROM SERVICE_SIGN_IN_FAILURE WHERE SUBJECT IN (:NAME, :PAIR)")))
        return false;
    query.bindString(QStringLiteral(":NAME"), nameSubject(loginName));
    query.bindString(QStringLiteral(":PAIR"), pairSubject(loginName, address));
    return query.exec(result) && transaction.commit(result);
}

QDateTime TCloudPeerSignInGuard::now() const
{
    return mClock ? mClock() : QDateTime::currentDateTimeUtc();
}
