#pragma once

#include "cloud_peer_http_reply.h"
#include "cloud_peer_http_request.h"
#include "cloud_peer_options.h"
#include "cloud_peer_sessions.h"
#include "cloud_peer_sign_in_turns.h"
#include "cloud_peer_statement_watch.h"

#include <QtCore/QHashFunctions>
#include <QtSql/QSqlDatabase>

#include <algorithm>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

class QThread;
class TCloudPeerResponder;
class TCloudPeerService;

// The threads that answer requests. Each worker has a service of its own on its own
// attachment to the database as its owner, and its own attachments per access level
// (opened when the level is first served there), since a connection is used only on the
// thread that made it; a slow statement holds only the worker it runs on.
//
// The media and attachment stores keep one-time tokens in memory and files beside the
// database: their requests, and the protocol requests that issue the stores' tokens, are
// answered by one worker of their own, in the order they come, besides the general workers
// (which answer the received results and events, whose files are safe to write at once).
//
// No session and no user takes the general workers over: a session's requests run on at
// most SessionShare workers at once and a user's (over all of their sessions) on at most a
// quarter of them; further requests wait in the queue, passed over by free workers for
// those of others, and past MaxWaitingPerSession waiting a session's request is refused. A
// request whose client has gone before a worker took it is dropped, body and all.
//
// A worker without a request for the options' idle time closes its connections of the
// access levels (see TCloudPeerLevelConnections) and has the allocator give its free
// memory back, so that the service's memory after a load comes back near its size at start.
class TCloudPeerWorkers
{
public:
    // The number of general workers when the options name none: one a core, at least 4.
    static int defaultCount();
    // The most of a streamed answer that waits for its connection at one time.
    static constexpr qsizetype StreamCapacity = 1024 * 1024;
    // The general workers one session's requests hold at most at once.
    static constexpr int SessionShare = 2;
    // The requests of one session that may wait for a worker.
    static constexpr int MaxWaitingPerSession = 64;
    // How often a waiting request asks whether its client is still there.
    static constexpr std::chrono::milliseconds ClientCheckInterval{200};
    // The general workers one user's requests hold at most at once.
    static int userShare(int workers) { return std::max(1, workers / 4); }

    TCloudPeerWorkers(const TCloudPeerOptions &options, const QSqlDatabase &owner);
    ~TCloudPeerWorkers();
    TCloudPeerWorkers(const TCloudPeerWorkers &) = delete;
    TCloudPeerWorkers &operator=(const TCloudPeerWorkers &) = delete;

    // Starts the workers for a service reached at the port and waits until each is ready;
    // false with the reason when one could not attach or read what it needs.
    bool start(quint16 port, QString *error);
    // The answer to a complete request, worked out by a free worker; blocks the calling
    // thread until then. While the request waits for a worker, clientGone (when given) is
    // asked whether its client has gone: then the request is dropped, and the reply is to
    // close the connection without an answer.
    TCloudPeerHttpReply answer(const TCloudPeerHttpRequest &request, const std::function<bool()> &clientGone = {});
    // Whether the id is that of a live session, asked of a general worker.
    bool knowsSession(const QString &sessionId);
    // Stops the workers: the jobs that wait are answered as by a stopping service, those
    // running are finished.
    void stop();

private:
    struct Worker
    {
        TCloudPeerService &service;
        TCloudPeerResponder &responder;
    };
    struct Job
    {
        std::function<void(Worker &)> work;
        std::promise<void> done;
        // Whose it is: the session's id (none before sign-in) and its user once known.
        QString session;
        int userNum = -2;
        // Ends the job's wait when the workers stop before it ran.
        std::function<void()> cancel;
    };
    struct Queue
    {
        std::deque<std::shared_ptr<Job>> jobs;
        std::condition_variable waiting;
    };

    void answerJobs(Worker &worker, Queue &queue);
    // Whether the job may run now within the shares of its session and user (under mMutex).
    bool withinShares(const Job &job) const;
    // Has a worker of the queue do the work, and waits until it is done.
    void run(Queue &queue, const std::function<void(Worker &)> &work);
    // Hands the work to a worker of the queue; false when the workers are stopping. The
    // job is kept until the worker is done with it, also once the caller has gone on.
    bool post(Queue &queue, std::shared_ptr<Job> job);
    // Takes the job out of the queue; false when a worker has taken it already.
    bool withdraw(Queue &queue, const std::shared_ptr<Job> &job);
    static bool isStoreRequest(const TCloudPeerHttpRequest &request);
    void serve(int index, quint16 port, Queue &queue, std::promise<QString> &ready);

    TCloudPeerOptions mOptions;
    QString mOwnerName;
    TCloudPeerStatementWatch mWatch;
    // One set of recent sessions for all workers, so that a session one of them ends is
    // ended for every worker.
    std::shared_ptr<TCloudPeerSessions::Recent> mRecentSessions = std::make_shared<TCloudPeerSessions::Recent>();
    // One set of turns of slowed sign-ins for all workers.
    std::shared_ptr<TCloudPeerSignInTurns> mSignInTurns = std::make_shared<TCloudPeerSignInTurns>();
    std::mutex mMutex;
    bool mStopping = false;
    Queue mGeneral;
    Queue mStore;
    int mGeneralCount = 0;
    // The general workers' jobs running now by session and by user, the jobs waiting by
    // session, and the user of each session seen answered (under mMutex).
    std::unordered_map<QString, int> mRunningBySession;
    std::unordered_map<int, int> mRunningByUser;
    std::unordered_map<QString, int> mWaitingBySession;
    std::unordered_map<QString, int> mSessionUsers;
    std::vector<std::unique_ptr<QThread>> mThreads;
};
