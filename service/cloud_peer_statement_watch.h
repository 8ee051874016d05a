#pragma once

#include "cloud_peer_deadlines.h"

#include <QtSql/QSqlDatabase>

#include <atomic>
#include <chrono>

// The watchdog of client statements: a statement that runs longer than the limit is
// cancelled through the engine (fb_cancel_operation on its attachment), so that it fails
// where it runs and its transaction rolls back, and its worker is free again. One watch
// serves every worker of the service from a thread of its own.
class TCloudPeerStatementWatch
{
public:
    explicit TCloudPeerStatementWatch(std::chrono::milliseconds limit);

    // A statement on the connection, watched while the object lives (from before it is
    // executed until its rows are read). Without a watch nothing is watched.
    class Running
    {
    public:
        Running(TCloudPeerStatementWatch *watch, const QSqlDatabase &database);
        ~Running();
        Running(const Running &) = delete;
        Running &operator=(const Running &) = delete;
        // Whether the watch cancelled the statement.
        bool cancelled() const { return mCancelled; }

    private:
        TCloudPeerStatementWatch *mWatch;
        std::atomic<bool> mCancelled = false;
    };

private:
    const std::chrono::milliseconds mLimit;
    TCloudPeerDeadlines mDeadlines;
};
