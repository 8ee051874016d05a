#include "cloud_peer_statement_watch.h"

#include <QtCore/QLoggingCategory>
#include <QtSql/QSqlDriver>

#include <ibase.h>

Q_DECLARE_LOGGING_CATEGORY(lcCloudPeer)

TCloudPeerStatementWatch::TCloudPeerStatementWatch(std::chrono::milliseconds limit)
    : mLimit(limit)
    , mThread([this] { run(); })
{
}

TCloudPeerStatementWatch::~TCloudPeerStatementWatch()
{
    {
        const std::lock_guard lock(mMutex);
        mStopping = true;
    }
    mChanged.notify_all();
    mThread.join();
}

void TCloudPeerStatementWatch::run()
{
    std::unique_lock lock(mMutex);
    while (!mStopping) {
        const auto now = std::chrono::steady_clock::now();
        auto next = std::chrono::steady_clock::time_point::max();
        for (auto &[running, watched] : mWatched) {
            if (watched.tried)
                continue;
            if (watched.deadline <= now) {
                // Under the lock, so that the statement is still the one watched: a cancel
                // that came after it had ended would fail whatever the attachment runs next.
                ISC_STATUS_ARRAY status = {};
                FB_API_HANDLE handle = watched.handle;
                // Tried once: a statement that cannot be cancelled holds its worker until it ends.
                watched.tried = true;
                watched.cancelled = fb_cancel_operation(status, &handle, fb_cancel_raise) == 0;
                if (watched.cancelled) {
                    qCInfo(lcCloudPeer) << "statement cancelled after" << mLimit.count() << "ms";
                } else {
                    qCWarning(lcCloudPeer) << "a statement over the time limit could not be cancelled:" << status[1];
                }
                continue;
            }
            next = std::min(next, watched.deadline);
        }
        if (next == std::chrono::steady_clock::time_point::max())
            mChanged.wait(lock);
        else
            mChanged.wait_until(lock, next);
    }
}

TCloudPeerStatementWatch::Running::Running(TCloudPeerStatementWatch *watch, const QSqlDatabase &database)
    : mWatch(watch)
{
    if (!mWatch)
        return;
    const unsigned handle = database.driver() ? database.driver()->handle().value<uint>() : 0;
    {
        const std::lock_guard lock(mWatch->mMutex);
        mWatch->mWatched[this] = {std::chrono::steady_clock::now() + mWatch->mLimit, handle, false, false};
    }
    mWatch->mChanged.notify_all();
}

TCloudPeerStatementWatch::Running::~Running()
{
    if (!mWatch)
        return;
    const std::lock_guard lock(mWatch->mMutex);
    mWatch->mWatched.erase(this);
}

bool TCloudPeerStatementWatch::Running::cancelled() const
{
    if (!mWatch)
        return false;
    const std::lock_guard lock(mWatch->mMutex);
    const auto found = mWatch->mWatched.find(this);
    return found != mWatch->mWatched.end() && found->second.cancelled;
}
