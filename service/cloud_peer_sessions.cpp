#include "cloud_peer_sessions.h"

#include <QtCore/QRandomGenerator>

namespace {

// A session nobody used for this long has ended.
constexpr qint64 IdleSeconds = 8 * 60 * 60;

} // namespace

void TCloudPeerSessions::dropIdle(const QDateTime &now)
{
    for (auto it = mSessions.begin(); it != mSessions.end();) {
        if (it->lastUse.secsTo(now) > IdleSeconds)
            it = mSessions.erase(it);
        else
            ++it;
    }
}

QString TCloudPeerSessions::open(int userNum, TUserAccessLevel accessLevel, const QString &schoolCode)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    dropIdle(now);
    // 256 bits from the system's source: not to be guessed.
    quint32 words[8];
    QRandomGenerator::system()->fillRange(words);
    const QString id = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
    mSessions.insert(id, Session{userNum, accessLevel, schoolCode, now});
    return id;
}

std::optional<TCloudPeerSessions::Session> TCloudPeerSessions::use(const QString &sessionId)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    dropIdle(now);
    const auto it = mSessions.find(sessionId);
    if (sessionId.isEmpty() || it == mSessions.end())
        return std::nullopt;
    it->lastUse = now;
    return *it;
}
