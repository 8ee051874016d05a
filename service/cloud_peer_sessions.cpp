/*
 * Keeps sign-in sessions in the SERVICE_SESSION table, with a memory of recently used ones in
 * front of it. A session begins in open(), which stores its row and hands out the id; use() turns
 * that id back into a session, from memory while the entry is fresh and from the table otherwise.
 * followsAccount() then compares the session with the user's current account row and ends it when
 * they differ. The memory can be shared by several service objects, so a mutex guards it, and a
 * generation counter keeps a row read before a removal from being put back after it.
 */
#include "cloud_peer_sessions.h"

#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "database/user_access/access_level_codes.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QLoggingCategory>
#include <QtCore/QRandomGenerator>
#include <QtSql/QSqlError>

Q_DECLARE_LOGGING_CATEGORY(lcCloudPeer)

namespace {

// A session nobody used for this long has ended.
constexpr qint64 IdleSeconds = 8 * 60 * 60;
// The last use is written again only when it is older than this, so that requests in quick
// succession do not each write to the database.
constexpr qint64 UseResolutionSeconds = 60;

// The table and the memory are keyed by this SHA-256 in hex, and the id itself goes only to the
// caller of open(). Session::hash already has this form, so it must not be hashed again.
QString storedForm(const QString &sessionId)
{
    return QString::fromLatin1(QCryptographicHash::hash(sessionId.toLatin1(), QCryptographicHash::Sha256).toHex());
}

// In UTC, like the LAST_USE values written here. At 12:00 the limit is 04:00: a row last used at
// exactly 04:00 is still accepted by use() and spared by the DELETE in open().
QDateTime idleSince()
{
    return QDateTime::currentDateTimeUtc().addSecs(-IdleSeconds);
}

} // namespace

// The set must not be null: the methods use it without a check.
TCloudPeerSessions::TCloudPeerSessions(const QSqlDatabase &database, std::shared_ptr<Recent> recent)
    : mDatabase(database)
    , mRecent(std::move(recent))
{
}

// A hit does not move lastUse forward, so even a busy session goes back to the table once its
// entry reaches the resolution. That is what gets LAST_USE renewed; otherwise a session in
// constant use would run into the idle limit. With a resolution of 60, an entry 59 seconds old is
// a hit and one 60 seconds old is erased.
std::optional<TCloudPeerSessions::Session> TCloudPeerSessions::Recent::find(const QString &stored, const QDateTime &now,
                                                                           qint64 resolutionSeconds)
{
    const std::lock_guard lock(mMutex);
    const auto found = mEntries.constFind(stored);
    if (found == mEntries.cend())
        return std::nullopt;
    if (found->lastUse.secsTo(now) < resolutionSeconds)
        return found->session;
    mEntries.erase(found);
    return std::nullopt;
}

quint64 TCloudPeerSessions::Recent::generation()
{
    const std::lock_guard lock(mMutex);
    return mGeneration;
}

void TCloudPeerSessions::Recent::insert(const QString &stored, const Entry &entry)
{
    const std::lock_guard lock(mMutex);
    mEntries.insert(stored, entry);
}

// For rows read from the table outside the lock. If use() notes generation 7 and a removal makes
// it 8 before the insert, the entry is dropped, and the next use reads the table again. The
// counter covers the whole set, so the removal of another session drops it too, at the cost of one
// more read.
void TCloudPeerSessions::Recent::insert(const QString &stored, const Entry &entry, quint64 readAtGeneration)
{
    const std::lock_guard lock(mMutex);
    if (readAtGeneration == mGeneration)
        mEntries.insert(stored, entry);
}

// The generation rises even when there is no entry, since another thread may hold the row and be
// about to insert it.
void TCloudPeerSessions::Recent::remove(const QString &stored)
{
    const std::lock_guard lock(mMutex);
    ++mGeneration;
    mEntries.remove(stored);
}

// Clears entries that nobody asks for again, which find() would never reach. The generation stays
// as it is, because an aged entry's session has not ended.
void TCloudPeerSessions::Recent::expire(const QDateTime &now, qint64 resolutionSeconds)
{
    const std::lock_guard lock(mMutex);
    mEntries.removeIf([&](const auto &entry) { return entry.value().lastUse.secsTo(now) >= resolutionSeconds; });
}

void TCloudPeerSessions::Recent::forgetUser(int userNum, const QString &keptHash)
{
    const std::lock_guard lock(mMutex);
    ++mGeneration;
    mEntries.removeIf([&](const auto &entry) {
        return entry.value().session.userNum == userNum && entry.key() != keptHash;
    });
}

QString TCloudPeerSessions::open(int userNum, TUserAccessLevel accessLevel, const QString &schoolCode,
                                 bool mustChangePassword)
{
    // 256 bits from the system's source: not to be guessed.
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    const QString id = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
    TTaskResult result;
    // One commit for both: ended sessions go as a new one is stored.
    TSqlTransaction transaction(mDatabase);
    TSqlQuery query(mDatabase);
    if (query.prepare(result, QStringLiteral("DELETE FROM SERVICE_SESSION WHERE LAST_USE < :IDLE_SINCE"))) {
        query.bindValue(QStringLiteral(":IDLE_SINCE"), idleSince());
        query.exec(result);
    }
    if (result.isOk()
        && query.prepare(result, QStringLiteral("INSERT INTO SERVICE_SESSION (SESSION_HASH, USER_NUM, USER_ACCESS, "
                                                "SCHOOL_CODE, LAST_USE, MUST_CHANGE_PASSWORD) VALUES (:SESSION_HASH, "
                                                ":USER_NUM, :USER_ACCESS, :SCHOOL_CODE, :LAST_USE, "
                                                ":MUST_CHANGE_PASSWORD)"))) {
        query.bindString(QStringLiteral(":SESSION_HASH"), storedForm(id));
        query.bindInt(QStringLiteral(":USER_NUM"), userNum);
        query.bindInt(QStringLiteral(":USER_ACCESS"), int(accessLevel));
        query.bindString(QStringLiteral(":SCHOOL_CODE"), schoolCode);
        query.bindValue(QStringLiteral(":LAST_USE"), QDateTime::currentDateTimeUtc());
        query.bindInt(QStringLiteral(":MUST_CHANGE_PASSWORD"), mustChangePassword ? 1 : 0);
        if (query.exec(result))
            transaction.commit(result);
    }
    // The DELETE, the INSERT and the commit report into the same result, so a failure of any of
    // them gives an empty id and leaves the memory untouched.
    if (!result.isOk()) {
        qCWarning(lcCloudPeer) << "session not stored:" << result.message();
        return QString();
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    mRecent->expire(now, UseResolutionSeconds);
    const QString stored = storedForm(id);
    mRecent->insert(stored, Recent::Entry{Session{userNum, accessLevel, schoolCode, stored, mustChangePassword}, now});
    return id;
}

// No session is returned for an empty, unknown or idle id, nor when the database fails. With
// LAST_USE at 12:00:00, a request at 12:00:30 writes nothing and one at 12:01:05 updates the row.
std::optional<TCloudPeerSessions::Session> TCloudPeerSessions::use(const QString &sessionId)
{
    if (sessionId.isEmpty())
        return std::nullopt;
    const QString stored = storedForm(sessionId);
    const QDateTime now = QDateTime::currentDateTimeUtc();
    if (const std::optional<Session> recent = mRecent->find(stored, now, UseResolutionSeconds))
        return recent;
    // Noted before the SELECT: taken later, it would hide a removal that happened while the row
    // was being read.
    const quint64 readAt = mRecent->generation();
    TTaskResult result;
    TSqlQuery query(mDatabase);
    if (!query.prepare(result, QStringLiteral("SELECT USER_NUM, USER_ACCESS, SCHOOL_CODE, LAST_USE, MUST_CHANGE_PASSWORD FROM "
                                              "SERVICE_SESSION "
                                              "WHERE SESSION_HASH = :SESSION_HASH AND LAST_USE >= :IDLE_SINCE")))
        return std::nullopt;
    query.bindString(QStringLiteral(":SESSION_HASH"), stored);
    query.bindValue(QStringLiteral(":IDLE_SINCE"), idleSince());
    if (!query.exec(result) || !query.next()) {
        if (!result.isOk())
            qCWarning(lcCloudPeer) << "session not read:" << result.message();
        return std::nullopt;
    }
    const Session session{query.valueIntAt(0), TUserAccessLevel(query.valueIntAt(1)), query.valueStringAt(2), stored,
                          query.valueIntAt(4) != 0};
    const QDateTime lastUse = query.value(3).toDateTime();
    if (lastUse.secsTo(now) < UseResolutionSeconds) {
        // The entry keeps the time from the table, not the present one: a row 40 seconds old is
        // served from memory for 20 more seconds, then renewed.
        mRecent->insert(stored, Recent::Entry{session, lastUse}, readAt);
        return session;
    }
    if (query.prepare(result, QStringLiteral("UPDATE SERVICE_SESSION SET LAST_USE = :NOW WHERE SESSION_HASH = "
                                             ":SESSION_HASH"))) {
        query.bindValue(QStringLiteral(":NOW"), now);
        query.bindString(QStringLiteral(":SESSION_HASH"), stored);
        query.exec(result);
    }
    if (!result.isOk()) {
        qCWarning(lcCloudPeer) << "session not kept:" << result.message();
        return std::nullopt;
    }
    mRecent->insert(stored, Recent::Entry{session, now}, readAt);
    return session;
}

// Reads the account on the caller's connection but ends the session on mDatabase. False with a
// database error leaves the session in place; false with etSessionTimeout means it has ended.
bool TCloudPeerSessions::followsAccount(TTaskResult &result, const QSqlDatabase &database, const Session &session)
{
    TSqlQuery query(database);
    if (!query.prepare(result, QStringLiteral("SELECT USER_ACCESS, DISABLE_LOGIN, DISABLE_LOGIN_CRM FROM G_USER "
                                              "WHERE USER_NUM = :USER_NUM")))
        return false;
    query.bindInt(QStringLiteral(":USER_NUM"), session.userNum);
    if (!query.exec(result))
        return false;
    const bool exists = query.next();
    // next() is also false when fetching fails; without this check a database error would pass for
    // a missing user and end the session.
    if (query.hasError()) {
        result.setDatabaseError(query.lastError().text(), QString(), 0);
        return false;
    }
    // G_USER holds the level in its database code, hence the conversion before comparing. A change
    // of level in either direction ends the session.
    if (exists && query.valueIntAt(1) == 0 && query.valueIntAt(2) == 0
        && accessLevelFromDb(query.valueIntAt(0)) == int(session.accessLevel))
        return true;
    qCInfo(lcCloudPeer) << "session of user" << session.userNum << "ended:" << (exists ? "account changed" : "no user");
    mRecent->remove(session.hash);
    // Ended whatever becomes of the request's own transaction: an account enabled again
    // or given its level back does not bring the session back.
    TTaskResult ended;
    TSqlTransaction transaction(mDatabase);
    TSqlQuery end(mDatabase);
    if (end.prepare(ended, QStringLiteral("DELETE FROM SERVICE_SESSION WHERE SESSION_HASH = :SESSION_HASH"))) {
        end.bindString(QStringLiteral(":SESSION_HASH"), session.hash);
        if (end.exec(ended))
            transaction.commit(ended);
    }
    // A failed removal is only logged: it has its own result, so the caller still gets the
    // ended-session error.
    if (!ended.isOk())
        qCWarning(lcCloudPeer) << "ended session not removed:" << ended.message();
    result.setError(endedMessage(), TErrorTypeNS::etSessionTimeout);
    return false;
}

// Touches only the memory. Rows still in the table would be read back by the next use(), so their
// removal must be committed first.
void TCloudPeerSessions::forgetUser(int userNum, const QString &keptHash)
{
    mRecent->forgetUser(userNum, keptHash);
}

QString TCloudPeerSessions::endedMessage()
{
    return QStringLiteral("Your session has ended. Please sign in again.");
}
