#include "cloud_peer_password_hashes.h"

#include "cloud_peer_passwords.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QThreadPool>

TCloudPeerPasswordHashes::TCloudPeerPasswordHashes(QStringList passwords)
    : mPasswords(std::move(passwords))
    , mHashes(mPasswords.size())
    , mStarted(mPasswords.size(), false)
{
}

TCloudPeerPasswordHashes::~TCloudPeerPasswordHashes()
{
    for (QFuture<QString> &hash : mHashes)
        hash.cancel();
    for (qsizetype index = 0; index < mHashes.size(); ++index) {
        if (mStarted.at(index))
            mHashes[index].waitForFinished();
    }
}

// A pool's threads are one a core unless told otherwise.
QThreadPool &TCloudPeerPasswordHashes::pool()
{
    static QThreadPool threads;
    return threads;
}

void TCloudPeerPasswordHashes::start(int index)
{
    if (mStarted.at(index) || mPasswords.at(index).isEmpty())
        return;
    mStarted[index] = true;
    ++mStartedCount;
    mHashes[index] = QtConcurrent::run(&pool(), [password = mPasswords.at(index)] {
        return TCloudPeerPasswords::hash(password);
    });
}

int TCloudPeerPasswordHashes::started() const
{
    return mStartedCount;
}

QString TCloudPeerPasswordHashes::take(int index)
{
    if (index < 0 || index >= mPasswords.size() || mPasswords.at(index).isEmpty())
        return QString();
    const int last = int(qMin<qsizetype>(mPasswords.size(), qsizetype(index) + pool().maxThreadCount()));
    for (int next = index; next < last; ++next)
        start(next);
    QFuture<QString> &hash = mHashes[index];
    hash.waitForFinished();
    const QString stored = hash.isCanceled() || hash.resultCount() == 0 ? QString() : hash.result();
    // Taken once: the password and its hash are not kept for the rest of the request.
    mPasswords[index].clear();
    hash = QFuture<QString>();
    mStarted[index] = false;
    return stored;
}
