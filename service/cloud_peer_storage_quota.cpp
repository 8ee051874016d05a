/*
 * Counts the bytes in the quota's folders and decides whether a write still fits. The first quota
 * on a list of folders scans them into an index; after that the totals change only through reserve
 * and release, without another look at the disk. A writer therefore reserves before it writes, and
 * a file added or removed without these calls leaves the totals off.
 */
#include "cloud_peer_storage_quota.h"

#include "core/task_result.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QHash>
#include <QtCore/QJsonDocument>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>

#include <map>
#include <mutex>

// The bytes of the files in the folders, in all and by user (-1: no user's).
class TCloudPeerStorageQuota::Index
{
public:
    explicit Index(const QStringList &folders);

    // Under the mutex.
    qint64 total = 0;
    QHash<int, qint64> byUser;
    std::mutex mutex;

private:
    static int ownerOf(const QFileInfo &file);
};

namespace {

// The indexes of the process by their folders, each kept while a quota holds it.
std::mutex indexesMutex;
// Weak, so an index goes with its last quota, and the next quota on those folders scans them
// afresh.
std::map<QString, std::weak_ptr<TCloudPeerStorageQuota::Index>> indexes;

std::shared_ptr<TCloudPeerStorageQuota::Index> indexFor(const QStringList &folders)
{
    // The paths are joined in the order given, so quotas share an index only when they list their
    // folders in the same order.
    QStringList key;
    for (const QString &folder : folders)
        key << QFileInfo(folder).absoluteFilePath();
    const std::lock_guard lock(indexesMutex);
    std::weak_ptr<TCloudPeerStorageQuota::Index> &kept = indexes[key.join(QLatin1Char('\n'))];
    std::shared_ptr<TCloudPeerStorageQuota::Index> index = kept.lock();
    if (!index) {
        // Scanned with indexesMutex still held: a second caller waits and gets this index, where
        // two indexes would each miss the other's writes.
        index = std::make_shared<TCloudPeerStorageQuota::Index>(folders);
        kept = index;
    }
    return index;
}

} // namespace

TCloudPeerStorageQuota::Index::Index(const QStringList &folders)
{
    for (const QString &folder : folders) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QFileInfo file = files.nextFileInfo();
            total += file.size();
            byUser[ownerOf(file)] += file.size();
        }
    }
}

int TCloudPeerStorageQuota::Index::ownerOf(const QFileInfo &file)
{
    // An attachment's data and description: the description names its user.
    if (file.suffix() == QLatin1String("data") || file.suffix() == QLatin1String("json")) {
        // The two files of an attachment share a base name, so both count towards the same user:
        // for a1.data and a1.json alike, a1.json is read.
        QFile description(file.path() + QLatin1Char('/') + file.completeBaseName() + QStringLiteral(".json"));
        if (description.open(QIODevice::ReadOnly)) {
            // A description whose JSON is cut short by this bound does not parse, and its files
            // then count as no user's.
            const QJsonObject described = QJsonDocument::fromJson(description.read(64 * 1024)).object();
            if (described.contains(QStringLiteral("user_num")))
                return described.value(QStringLiteral("user_num")).toInt(-1);
        }
        return -1;
    }
    // An LTI result names its user.
    static const QRegularExpression userNum(QStringLiteral("\\buser_num\\s*=\\s*[\"'](\\d+)[\"']"));
    QFile result(file.filePath());
    if (file.suffix() == QLatin1String("xml") && result.open(QIODevice::ReadOnly)) {
        const QRegularExpressionMatch match = userNum.match(QString::fromUtf8(result.read(4096)));
        if (match.hasMatch())
            return match.captured(1).toInt();
    }
    return -1;
}

TCloudPeerStorageQuota::TCloudPeerStorageQuota(qint64 limitBytes, const QStringList &folders, int userPercent)
    : mLimitBytes(limitBytes)
    , mUserPercent(std::clamp(userPercent, 1, 100))
    , mIndex(indexFor(folders))
{
}

bool TCloudPeerStorageQuota::admits(TTaskResult &result, qint64 bytes, qint64 replacedBytes) const
{
    // Only a look: no room is taken, so another write may use it up before this one is made.
    if (mLimitBytes < 0 || usedBytes() - replacedBytes + bytes <= mLimitBytes)
        return true;
    result.setError(usedUp(), TErrorTypeNS::etGeneralError);
    return false;
}

bool TCloudPeerStorageQuota::reserve(TTaskResult &result, int userNum, qint64 bytes, qint64 replacedBytes)
{
    if (!mIndex)
        return true;
    // The checks and the booking share one lock, so two writes at once cannot both take the last
    // room.
    const std::lock_guard lock(mIndex->mutex);
    const qint64 added = bytes - replacedBytes;
    if (mLimitBytes >= 0) {
        if (mIndex->total + added > mLimitBytes) {
            result.setError(usedUp(), TErrorTypeNS::etGeneralError);
            return false;
        }
        // With a limit of 1000, a share of 25 percent and 200 used, replacing 40 bytes by 100 adds
        // 60, and 260 is over 250: refused.
        if (mIndex->byUser.value(userNum) + added > mLimitBytes * mUserPercent / 100) {
            result.setError(userShareUsedUp(), TErrorTypeNS::etGeneralError);
            return false;
        }
    }
    // Booked without a limit too, so that usedBytes and userBytes still follow the writes.
    mIndex->total += added;
    mIndex->byUser[userNum] += added;
    return true;
}

void TCloudPeerStorageQuota::release(int userNum, qint64 bytes, qint64 replacedBytes)
{
    if (!mIndex)
        return;
    // Undoes a reserve exactly only when given the same user and both the same sizes.
    const std::lock_guard lock(mIndex->mutex);
    mIndex->total -= bytes - replacedBytes;
    mIndex->byUser[userNum] -= bytes - replacedBytes;
}

qint64 TCloudPeerStorageQuota::usedBytes() const
{
    if (!mIndex)
        return 0;
    const std::lock_guard lock(mIndex->mutex);
    return mIndex->total;
}

qint64 TCloudPeerStorageQuota::userBytes(int userNum) const
{
    if (!mIndex)
        return 0;
    const std::lock_guard lock(mIndex->mutex);
    return mIndex->byUser.value(userNum);
}

QString TCloudPeerStorageQuota::usedUp()
{
    return QStringLiteral("The school's storage quota for LTI results and answer attachments has no room for this.");
}

QString TCloudPeerStorageQuota::userShareUsedUp()
{
    return QStringLiteral("Your share of the school's storage quota for LTI results and answer attachments has no "
                          "room for this.");
}
