#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

class TTaskResult;

// What the school may keep in the service's folders of LTI result documents and answer
// attachments, together: the bytes of their files, read from the disk when asked, so that
// every part of the service that keeps files counts the same files. The service serves one
// school, so its folders are that school's.
class TCloudPeerStorageQuota
{
public:
    TCloudPeerStorageQuota() = default;
    TCloudPeerStorageQuota(qint64 limitBytes, const QStringList &folders);

    // Whether a file of the size may be kept in place of one of the replaced size; false
    // with the refusal in result.
    bool admits(TTaskResult &result, qint64 bytes, qint64 replacedBytes = 0) const;
    qint64 usedBytes() const;
    // The refusal's text.
    static QString usedUp();

private:
    qint64 mLimitBytes = -1; // below 0: no limit
    QStringList mFolders;
};
