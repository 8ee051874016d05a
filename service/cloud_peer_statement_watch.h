#pragma once

#include <QtSql/QSqlDatabase>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

// The watchdog of client statements: a statement that runs longer than the limit is
// cancelled through the engine (fb_cancel_operation on its attachment), so that it fails
// where it runs and its transaction rolls back, and its worker is free again. One watch
// serves every worker of the service from a thread of its own.
class TCloudPeerStatementWatch
{
public:
    explicit TCloudPeerStatementWatch(std::chrono::milliseconds limit);
    ~TCloudPeerStatementWatch();
    TCloudPeerStatementWatch(const TCloudPeerStatementWatch &) = delete;
    TCloudPeerStatementWatch &operator=(const TCloudPeerStatementWatch &) = delete;

    std::chrono::milliseconds limit() const { return mLimit; }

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
        bool cancelled() const;

    private:
        TCloudPeerStatementWatch *mWatch;
    };

private:
    struct Watched
    {
        std::chrono::steady_clock::time_point deadline;
        unsigned handle = 0;
        bool tried = false;
        bool cancelled = false;
    };

    void run();

    const std::chrono::milliseconds mLimit;
    mutable std::mutex mMutex;
    std::condition_variable mChanged;
    std::map<const Running *, Watched> mWatched;
    bool mStopping = false;
    std::thread mThread;
};
