#pragma once

#include "cloud_peer_http_reply.h"
#include "cloud_peer_http_request.h"
#include "cloud_peer_options.h"
#include "cloud_peer_sessions.h"
#include "cloud_peer_statement_watch.h"

#include <QtSql/QSqlDatabase>

#include <condition_variable>
#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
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
// database, and received results and events go to files: those requests, and the protocol
// requests that issue the stores' tokens, are answered by one worker of their own, in the
// order they come, besides the general workers.
class TCloudPeerWorkers
{
public:
    // The number of general workers when the options name none: one a core, at least 4.
    static int defaultCount();
    // The most of a streamed answer that waits for its connection at one time.
    static constexpr qsizetype StreamCapacity = 1024 * 1024;

    TCloudPeerWorkers(const TCloudPeerOptions &options, const QSqlDatabase &owner);
    ~TCloudPeerWorkers();
    TCloudPeerWorkers(const TCloudPeerWorkers &) = delete;
    TCloudPeerWorkers &operator=(const TCloudPeerWorkers &) = delete;

    // Starts the workers for a service reached at the port and waits until each is ready;
    // false with the reason when one could not attach or read what it needs.
    bool start(quint16 port, QString *error);
    // The answer to a complete request, worked out by a free worker; blocks the calling
    // thread until then.
    TCloudPeerHttpReply answer(const TCloudPeerHttpRequest &request);
    // Whether the id is that of a live session, asked of a general worker.
    bool knowsSession(const QString &sessionId);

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
    };
    struct Queue
    {
        std::deque<std::shared_ptr<Job>> jobs;
        std::condition_variable waiting;
    };

    void answerJobs(Worker &worker, Queue &queue);
    // Has a worker of the queue do the work, and waits until it is done.
    void run(Queue &queue, const std::function<void(Worker &)> &work);
    // Hands the work to a worker of the queue; false when the workers are stopping. The
    // job is kept until the worker is done with it, also once the caller has gone on.
    bool post(Queue &queue, std::shared_ptr<Job> job);
    static bool isStoreRequest(const TCloudPeerHttpRequest &request);
    void serve(int index, quint16 port, Queue &queue, std::promise<QString> &ready);
    void stop();

    TCloudPeerOptions mOptions;
    QString mOwnerName;
    TCloudPeerStatementWatch mWatch;
    // One set of recent sessions for all workers, so that a session one of them ends is
    // ended for every worker.
    std::shared_ptr<TCloudPeerSessions::Recent> mRecentSessions = std::make_shared<TCloudPeerSessions::Recent>();
    std::mutex mMutex;
    bool mStopping = false;
    Queue mGeneral;
    Queue mStore;
    std::vector<std::unique_ptr<QThread>> mThreads;
};
