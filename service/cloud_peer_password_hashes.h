#pragma once

#include <QtCore/QFuture>
#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

class QThreadPool;

// The stored forms of the new passwords that one request carries (a transaction document
// with a password for each of a teacher's imported students), made side by side on the
// service's hashing threads: one a core, shared by every worker, so that the hashes of all
// requests together never hold more cores (and memory) than that. Asking for one starts
// those after it, up to the number of threads, so that they are made while the request's
// statements run; one that is refused leaves at most that many made for nothing, and
// nothing is started before the first is asked for. The passwords live only as long as
// the object, and no text it makes names them.
class TCloudPeerPasswordHashes
{
public:
    // The passwords in the order the request stores them; an empty one stores nothing.
    explicit TCloudPeerPasswordHashes(QStringList passwords);
    // Those not started are dropped; those started are waited for.
    ~TCloudPeerPasswordHashes();
    TCloudPeerPasswordHashes(const TCloudPeerPasswordHashes &) = delete;
    TCloudPeerPasswordHashes &operator=(const TCloudPeerPasswordHashes &) = delete;

    // The stored form of the password at the index, in the service's form; null when none
    // could be made, or the index is outside the list, or its password is empty.
    QString take(int index);
    // How many hashes are started, those taken included.
    int started() const;
    // The service's hashing threads.
    static QThreadPool &pool();

private:
    void start(int index);

    QStringList mPasswords;
    QList<QFuture<QString>> mHashes;
    QList<bool> mStarted;
    int mStartedCount = 0;
};
