#include "cloud_peer_storage_quota.h"

#include "core/task_result.h"

#include <QtCore/QDirIterator>
#include <QtCore/QFileInfo>

TCloudPeerStorageQuota::TCloudPeerStorageQuota(qint64 limitBytes, const QStringList &folders)
    : mLimitBytes(limitBytes)
    , mFolders(folders)
{
}

bool TCloudPeerStorageQuota::admits(TTaskResult &result, qint64 bytes, qint64 replacedBytes) const
{
    if (mLimitBytes < 0 || usedBytes() - replacedBytes + bytes <= mLimitBytes)
        return true;
    result.setError(usedUp(), TErrorTypeNS::etGeneralError);
    return false;
}

qint64 TCloudPeerStorageQuota::usedBytes() const
{
    qint64 used = 0;
    for (const QString &folder : mFolders) {
        QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext())
            used += files.nextFileInfo().size();
    }
    return used;
}

QString TCloudPeerStorageQuota::usedUp()
{
    return QStringLiteral("The school's storage quota for LTI results and answer attachments has no room for this.");
}
