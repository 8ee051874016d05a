#include "cloud_peer_sign_in_guard.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>

Q_DECLARE_LOGGING_CATEGORY(lcCloudPeer)

namespace {

// A name fits its column; an address (IPv6 at most) is shorter still.
constexpr int SubjectLength = 160;

QString nameSubject(const QString &loginName)
{
    return QStringLiteral("N:") + loginName.toUpper();
}

QString addressSubject(const QString &address)
{
    return QStringLiteral("A:") + address;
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
                          "FAILURES INTEGER NOT NULL, WINDOW_START TIMESTAMP NOT NULL)")
        .arg(SubjectLength);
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
    mLoginNameLength = std::min(query.valueIntAt(0), SubjectLength - 2);
    return true;
}

bool TCloudPeerSignInGuard::fits(const QString &loginName) const
{
    // The column counts characters; a character outside the basic plane is two QChars.
    return loginName.size() <= mLoginNameLength
           || (loginName.size() <= 2 * mLoginNameLength && loginName.toUcs4().size() <= mLoginNameLength);
}

bool TCloudPeerSignInGuard::refuses(TTaskResult &result, const QString &loginName, const QString &address) const
{
    TSqlQuery query(mDatabase);
    if (!query.prepare(result, QStringLiteral("SELECT SUBJECT, FAILURES FROM SERVICE_SIGN_IN_FAILURE WHERE SUBJECT IN "
                                              "(:NAME, :ADDRESS) AND WINDOW_START > :SINCE")))
        return false;
    query.bindString(QStringLiteral(":NAME"), nameSubject(loginName));
    query.bindString(QStringLiteral(":ADDRESS"), address.isEmpty() ? QString() : addressSubject(address));
    query.bindValue(QStringLiteral(":SINCE"), now().addSecs(-WindowSecs));
    if (!query.exec(result))
        return false;
    bool refused = false;
    while (query.next()) {
        const bool isName = query.valueStringAt(0).startsWith(QLatin1String("N:"));
        refused = refused || query.valueIntAt(1) >= (isName ? mLimits.nameFailures : mLimits.addressFailures);
    }
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    return refused;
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
    QList<QPair<QString, int>> subjects = {{nameSubject(loginName), mLimits.nameFailures}};
    if (!address.isEmpty())
        subjects.append({addressSubject(address), mLimits.addressFailures});
    QList<int> counts;
    for (const auto &[subject, limit] : subjects) {
        // The row is locked as it is read, so that failures at the same time count one by one.
        if (!query.prepare(result, QStringLiteral("SELECT FAILURES, WINDOW_START FROM SERVICE_SIGN_IN_FAILURE WHERE "
                                                  "SUBJECT = :SUBJECT WITH LOCK")))
            return false;
        query.bindString(QStringLiteral(":SUBJECT"), subject);
        if (!query.exec(result))
            return false;
        const bool counted = query.next();
        const int failures = counted ? query.valueIntAt(0) + 1 : 1;
        // The failure that reaches the limit starts the window again: the lock lasts a whole window.
        const QDateTime windowStart = counted && failures < limit ? query.value(1).toDateTime() : at;
        if (!query.prepare(result, QStringLiteral("UPDATE OR INSERT INTO SERVICE_SIGN_IN_FAILURE (SUBJECT, FAILURES, "
                                                  "WINDOW_START) VALUES (:SUBJECT, :FAILURES, :WINDOW_START) "
                                                  "MATCHING (SUBJECT)")))
            return false;
        query.bindString(QStringLiteral(":SUBJECT"), subject);
        query.bindInt(QStringLiteral(":FAILURES"), failures);
        query.bindValue(QStringLiteral(":WINDOW_START"), windowStart);
        if (!query.exec(result))
            return false;
        counts.append(failures);
    }
    if (!transaction.commit(result))
        return false;
    qCInfo(lcCloudPeer).noquote() << QStringLiteral("failed sign-in for the name \"%1\": %2 of %3 allowed in %4 minutes")
                                         .arg(loggedName(loginName))
                                         .arg(counts.value(0))
                                         .arg(mLimits.nameFailures)
                                         .arg(WindowSecs / 60);
    if (!address.isEmpty())
        qCInfo(lcCloudPeer).noquote() << QStringLiteral("failed sign-in from the address %1: %2 of %3 allowed in %4 minutes")
                                             .arg(address)
                                             .arg(counts.value(1))
                                             .arg(mLimits.addressFailures)
                                             .arg(WindowSecs / 60);
    return true;
}

bool TCloudPeerSignInGuard::recordSuccess(TTaskResult &result, const QString &loginName, const QString &address)
{
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    if (!query.prepare(result, QStringLiteral("DELETE FROM SERVICE_SIGN_IN_FAILURE WHERE SUBJECT IN (:NAME, :ADDRESS)")))
        return false;
    query.bindString(QStringLiteral(":NAME"), nameSubject(loginName));
    query.bindString(QStringLiteral(":ADDRESS"), address.isEmpty() ? QString() : addressSubject(address));
    return query.exec(result) && transaction.commit(result);
}

QDateTime TCloudPeerSignInGuard::now() const
{
    return mClock ? mClock() : QDateTime::currentDateTimeUtc();
}
