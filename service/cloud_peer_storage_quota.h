#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>

#include <memory>

class TTaskResult;

// What the school may keep in the service's folders of LTI result documents and answer
// attachments, together, and what one user's files may take of it (a share in percent). The
// bytes are kept in an index by user, made from the folders once (the owner of an LTI result
// is its user_num, of an attachment the user_num of its description) and then brought up to
// date by each write, so that a request costs the same however many files there are. Every
// quota on the same folders in the process shares one index, so that every part of the
// service that keeps files counts the same files. The service serves one school, so its
// folders are that school's.
class TCloudPeerStorageQuota
{
public:
    TCloudPeerStorageQuota() = default;
    TCloudPeerStorageQuota(qint64 limitBytes, const QStringList &folders, int userPercent = 100);

    // Whether the school's quota has room for a file of the size in place of one of the
    // replaced size; false with the refusal in result.
    bool admits(TTaskResult &result, qint64 bytes, qint64 replacedBytes = 0) const;
    // Takes room for the user's file of the size in place of one of theirs of the replaced
    // size, within the school's quota and the user's share of it; false with the refusal in
    // result. A write that then fails gives the room back (release).
    bool reserve(TTaskResult &result, int userNum, qint64 bytes, qint64 replacedBytes = 0);
    void release(int userNum, qint64 bytes, qint64 replacedBytes = 0);
    qint64 usedBytes() const;
    qint64 userBytes(int userNum) const;
    // The refusals' texts.
    static QString usedUp();
    static QString userShareUsedUp();

    class Index;

private:
    qint64 mLimitBytes = -1; // below 0: no limit
    int mUserPercent = 100;
    std::shared_ptr<Index> mIndex;
};
