/*
 * Keeps one-time sign-in tokens in a small text file that separate processes can use at once.
 * issue and takeLaunch work alike: take the lock file, read the entries that have not expired,
 * change the list and write the whole file back before the lock goes. take is takeLaunch with the
 * launch data left out. The object holds only the path, so the file is the whole state.
 */
#include "cloud_peer_launch_tokens.h"

#include <QtCore/QCryptographicHash>
#include <QtCore/QDateTime>
#include <QtCore/QFile>
#include <QtCore/QLockFile>
#include <QtCore/QRandomGenerator>
#include <QtCore/QSaveFile>
#include <QtCore/QStringList>

namespace {

struct Entry
{
    QByteArray hash;
    qint64 expires = 0;
    QString loginName;
    QString ltiData;
};

// Hex digits hold no tab or line break, so the hash fits the line format as it is.
QByteArray hashOf(const QString &token)
{
    return QCryptographicHash::hash(token.toLatin1(), QCryptographicHash::Sha256).toHex();
}

// One line a token: hash, expiry (seconds since the epoch, UTC), login name and, for a
// launch with learning-platform data, that data in base64; tab-separated. Expired tokens
// are dropped as the file is read.
QList<Entry> readEntries(const QString &path)
{
    QList<Entry> entries;
    QFile file(path);
    // A file that does not exist yet reads as an empty list, which is how the first token gets its
    // file.
    if (!file.open(QIODevice::ReadOnly))
        return entries;
    const qint64 now = QDateTime::currentSecsSinceEpoch();
    while (!file.atEnd()) {
        const QList<QByteArray> fields = file.readLine().trimmed().split('\t');
        if (fields.size() != 3 && fields.size() != 4)
            continue;
        // An expiry that is not a number converts to 0, which lies in the past, so the test below
        // drops such a line.
        Entry entry{fields[0], fields[1].toLongLong(), QString::fromUtf8(fields[2]),
                    fields.size() == 4 ? QString::fromUtf8(QByteArray::fromBase64(fields[3])) : QString()};
        if (entry.expires > now)
            entries.append(entry);
    }
    return entries;
}

bool writeEntries(const QString &path, const QList<Entry> &entries, QString *error)
{
    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure before
    // that leaves the former tokens as they were.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    // Set before the first line goes out, so that the entries are not written under wider
    // permissions.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    for (const Entry &entry : entries) {
        QByteArray line = entry.hash + '\t' + QByteArray::number(entry.expires) + '\t' + entry.loginName.toUtf8();
        if (!entry.ltiData.isEmpty())
            line += '\t' + entry.ltiData.toUtf8().toBase64();
        file.write(line + '\n');
    }
    if (!file.commit()) {
        *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return true;
}

} // namespace

TCloudPeerLaunchTokens::TCloudPeerLaunchTokens(const QString &file)
    : mFile(file)
{
}

QString TCloudPeerLaunchTokens::fileFor(const QString &databaseFile)
{
    return databaseFile + QStringLiteral(".launch-tokens");
}

QString TCloudPeerLaunchTokens::issue(const QString &loginName, QString *error, const QString &ltiData)
{
    // A tab or line break in the name would split its line into other fields or entries when read
    // back.
    if (loginName.trimmed().isEmpty() || loginName.contains(QLatin1Char('\t')) || loginName.contains(QLatin1Char('\n'))) {
        *error = QStringLiteral("invalid login name");
        return QString();
    }
    // Held until return, over both reading and writing. Without it, two processes could read the
    // same list and the later write would lose the other's token.
    QLockFile lock(mFile + QStringLiteral(".lock"));
    if (!lock.lock()) {
        *error = QStringLiteral("%1 is locked").arg(mFile);
        return QString();
    }
    // 256 bits from the system's source: not to be guessed.
    quint32 words[8];
    // Eight words of 32 bits make 32 bytes, so the token is 64 hex digits.
    QRandomGenerator::system()->fillRange(words);
    const QString token = QString::fromLatin1(QByteArray(reinterpret_cast<const char *>(words), sizeof words).toHex());
    QList<Entry> entries = readEntries(mFile);
    entries.append(
        Entry{hashOf(token), QDateTime::currentSecsSinceEpoch() + LifetimeSeconds, loginName.trimmed(), ltiData});
    // The token leaves only once its hash is on disk.
    return writeEntries(mFile, entries, error) ? token : QString();
}

std::optional<QString> TCloudPeerLaunchTokens::take(const QString &token)
{
    const std::optional<Launch> launch = takeLaunch(token);
    return launch ? std::optional<QString>(launch->loginName) : std::nullopt;
}

std::optional<TCloudPeerLaunchTokens::Launch> TCloudPeerLaunchTokens::takeLaunch(const QString &token)
{
    if (token.isEmpty())
        return std::nullopt;
    QLockFile lock(mFile + QStringLiteral(".lock"));
    if (!lock.lock())
        return std::nullopt;
    QList<Entry> entries = readEntries(mFile);
    // The file holds hashes, so the offered token is hashed the same way and compared with them.
    const QByteArray hash = hashOf(token);
    std::optional<Launch> launch;
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (entries[index].hash == hash) {
            // Copied out as it is removed, since the list no longer holds it when the launch is
            // filled in.
            const Entry entry = entries.takeAt(index);
            launch = Launch{entry.loginName, entry.ltiData};
            break;
        }
    }
    // Used and expired tokens leave the file; a token whose removal cannot be written is not taken.
    QString error;
    if (!writeEntries(mFile, entries, &error))
        return std::nullopt;
    return launch;
}
