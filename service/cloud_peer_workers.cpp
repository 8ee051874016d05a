/*
 * Requests that arrive on the callers' threads become jobs in one of two queues; worker threads
 * take them and answer them, each with its own service. The caller waits on the job's answer
 * stream, which tells it whether to return a finished reply or a streamed one. One mutex guards
 * both queues, the stop flag and the counts per session and user, while the work itself runs
 * outside it. start has to come first, since a job posted before it finds no worker, and stop is
 * final: nothing clears its flag.
 */
#include "cloud_peer_workers.h"

#include "cloud_peer_answer_stream.h"

#include "cloud_peer_attachments.h"
#include "cloud_peer_media.h"
#include "cloud_peer_request_reader.h"
#include "cloud_peer_responder.h"
#include "cloud_peer_service.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QThread>
#include <QtSql/QSqlError>

#include <algorithm>

#include <malloc.h>

Q_DECLARE_LOGGING_CATEGORY(lcCloudPeer)

int TCloudPeerWorkers::defaultCount()
{
    return std::max(4, QThread::idealThreadCount());
}

// Only the name of the owner's connection is kept, since a connection belongs to the thread that
// made it; serve clones it by name on each worker's thread. The time limit is widened before it is
// multiplied: 3000000 seconds are 3000000000 milliseconds, more than an int holds.
TCloudPeerWorkers::TCloudPeerWorkers(const TCloudPeerOptions &options, const QSqlDatabase &owner)
    : mOptions(options)
    , mOwnerName(owner.connectionName())
    , mWatch(std::chrono::milliseconds(qint64(options.statementTimeLimitSecs) * 1000))
{
}

// After an explicit stop or a failed start this finds no jobs and no threads left, so the second
// call changes nothing.
TCloudPeerWorkers::~TCloudPeerWorkers()
{
    stop();
}

bool TCloudPeerWorkers::isStoreRequest(const TCloudPeerHttpRequest &request)
{
    if (TCloudPeerMedia::isMediaPath(request.path) || TCloudPeerAttachments::isAttachmentPath(request.path))
        return true;
    // A body whose head cannot be read counts as no store request and goes to a general worker.
    TCloudPeerRequestReader::Head head;
    QString error;
    if (request.method != "POST" || !TCloudPeerRequestReader::readHead(request.body, head, &error))
        return false;
    static const QStringList storeRequests = {QStringLiteral("attachment"), QStringLiteral("mediaupload")};
    return storeRequests.contains(head.name);
}

bool TCloudPeerWorkers::start(quint16 port, QString *error)
{
    const int general = mOptions.workers > 0 ? mOptions.workers : defaultCount();
    // Set before the first thread starts, because withinShares reads it on the workers.
    mGeneralCount = general;
    // One promise for each thread: 8 general workers make 9, with index 0 for the store's worker.
    // The vector is not resized after this, as the threads hold references to its elements.
    std::vector<std::promise<QString>> ready(size_t(general) + 1);
    for (int index = 0; index <= general; ++index) {
        Queue &queue = index == 0 ? mStore : mGeneral;
        std::promise<QString> &started = ready[size_t(index)];
        mThreads.emplace_back(QThread::create([this, index, port, &queue, &started] {
            serve(index, port, queue, started);
        }));
        mThreads.back()->setObjectName(QStringLiteral("cloud_peer worker %1").arg(index));
        mThreads.back()->start();
    }
    QString failed;
    // Each future is waited for even after a failure, because a thread still starting uses its
    // promise in this vector. Of several failures the one with the lowest index is reported.
    for (std::promise<QString> &started : ready) {
        const QString reason = started.get_future().get();
        if (failed.isEmpty())
            failed = reason;
    }
    if (!failed.isEmpty()) {
        *error = failed;
        // The workers that did start are waiting for jobs and have to be ended and joined.
        stop();
        return false;
    }
    qCInfo(lcCloudPeer) << general << "workers answer requests";
    return true;
}

// The 503 reply made here stands whenever no worker replaces it: when the workers are stopping,
// when stop cancels the waiting job, or when the work throws before its reply is stored.
TCloudPeerHttpReply TCloudPeerWorkers::answer(const TCloudPeerHttpRequest &request,
                                              const std::function<bool()> &clientGone)
{
    // A worker that streams its answer goes on writing it after the caller has the reply;
    // the caller keeps the request until the worker is done (see TCloudPeerAnswerStream).
    auto reply = std::make_shared<TCloudPeerHttpReply>(
        plainTextReply(503, "Service Unavailable", "The service is stopping\n"));
    auto stream = std::make_shared<TCloudPeerAnswerStream>(
        StreamCapacity, std::chrono::milliseconds(qint64(mOptions.requestDeadlineSecs) * 1000));
    auto job = std::make_shared<Job>();
    const bool store = isStoreRequest(request);
    // A store job keeps an empty session, which exempts it from the shares and the waiting limit.
    // The same holds for a sign-in ("start") and for a request whose head cannot be read.
    if (!store) {
        TCloudPeerRequestReader::Head head;
        QString error;
        if (request.method == "POST" && TCloudPeerRequestReader::readHead(request.body, head, &error)
            && head.name != QLatin1String("start"))
            job->session = head.sessionId;
    }
    // The session's id is copied rather than reached through the job: a job whose work held the
    // job itself would never be freed.
    job->work = [this, &request, reply, stream, session = job->session](Worker &worker) {
        // Also when the answer throws: the caller waits for this.
        const std::unique_ptr<TCloudPeerAnswerStream, void (*)(TCloudPeerAnswerStream *)> done(
            stream.get(), [](TCloudPeerAnswerStream *ended) { ended->done(); });
        worker.service.setAnswerStream(stream.get());
        TCloudPeerHttpReply answered = worker.responder.answer(request);
        worker.service.setAnswerStream(nullptr);
        // Once the stream has begun, the answer travels through it and the returned reply is not
        // used. Otherwise the reply must be stored before this scope ends, since done then lets
        // the caller read it.
        if (!stream->begun())
            *reply = std::move(answered);
        // The session's user (that of a session a sign-in opened), for the share of that
        // user's later requests.
        const QString whose = session.isEmpty() ? worker.service.openedSessionId() : session;
        if (!whose.isEmpty() && worker.service.answeredUserNum() > 0) {
            const std::lock_guard lock(mMutex);
            // Forgetting every user costs little: a session's user is entered again after its next
            // answered request, and until then its new jobs count against the session's share
            // alone.
            if (mSessionUsers.size() > 100000)
                mSessionUsers.clear();
            mSessionUsers.insert_or_assign(whose, worker.service.answeredUserNum());
        }
    };
    job->cancel = [stream] { stream->done(); };
    if (!job->session.isEmpty()) {
        const std::lock_guard lock(mMutex);
        // Only waiting jobs count, as a worker that takes one lowers the number. With 64 waiting,
        // the next is refused.
        if (mWaitingBySession[job->session] >= MaxWaitingPerSession) {
            qCInfo(lcCloudPeer) << "a request was refused: its session has" << MaxWaitingPerSession << "waiting";
            return plainTextReply(503, "Service Unavailable", "Too many requests of this session at once\n");
        }
        const auto user = mSessionUsers.find(job->session);
        // The user is fixed when the job is made. A job that starts with -2 keeps it, so
        // answerJobs raises and lowers the same counts even if the user becomes known meanwhile.
        job->userNum = user != mSessionUsers.end() ? user->second : -2;
    }
    Queue &queue = store ? mStore : mGeneral;
    if (!post(queue, job))
        return *reply;
    // A request waiting behind its session's or user's others, or for a free worker, holds
    // its body: that of a client who has gone is not kept for nothing.
    while (clientGone && !stream->decidedWithin(ClientCheckInterval)) {
        if (!clientGone())
            continue;
        // When a worker has the job already, it is reading the request, so the caller must stay
        // and wait for the outcome although the client has gone.
        if (withdraw(queue, job)) {
            qCInfo(lcCloudPeer) << "a request was dropped: its client went away before a worker took it";
            TCloudPeerHttpReply dropped;
            dropped.closeWithoutAnswer = true;
            return dropped;
        }
        break;
    }
    if (!stream->waitForBegin())
        return *reply;
    TCloudPeerHttpReply streamed;
    streamed.headers = {{"Content-Type", "application/octet-stream"}};
    streamed.stream = stream;
    return streamed;
}

// Stays false when the workers are stopping, as the work is not run then. It must not be called
// from a job of the general queue: with one general worker it would wait for itself.
bool TCloudPeerWorkers::knowsSession(const QString &sessionId)
{
    bool known = false;
    run(mGeneral, [&](Worker &worker) { known = worker.service.hasSession(sessionId); });
    return known;
}

// The work may refer to the caller's locals, because this returns only once the job was run,
// dropped by stop or refused. An exception in the work is logged by the worker and not passed on
// here.
void TCloudPeerWorkers::run(Queue &queue, const std::function<void(Worker &)> &work)
{
    auto job = std::make_shared<Job>();
    job->work = work;
    std::future<void> done = job->done.get_future();
    if (post(queue, job))
        done.get();
}

// The stop flag is tested under the same lock that queues the job, so a job is either refused or
// found by stop; none is left behind for workers that have ended.
bool TCloudPeerWorkers::post(Queue &queue, std::shared_ptr<Job> job)
{
    {
        const std::lock_guard lock(mMutex);
        if (mStopping)
            return false;
        if (!job->session.isEmpty())
            ++mWaitingBySession[job->session];
        queue.jobs.push_back(std::move(job));
    }
    queue.waiting.notify_one();
    return true;
}

bool TCloudPeerWorkers::withdraw(Queue &queue, const std::shared_ptr<Job> &job)
{
    const std::lock_guard lock(mMutex);
    const auto waiting = std::find(queue.jobs.begin(), queue.jobs.end(), job);
    if (waiting == queue.jobs.end())
        return false;
    queue.jobs.erase(waiting);
    // Undoes the count made in post. Entries at zero are erased, so that the map does not grow
    // with each session ever served.
    if (!job->session.isEmpty() && --mWaitingBySession[job->session] <= 0)
        mWaitingBySession.erase(job->session);
    return true;
}

bool TCloudPeerWorkers::withinShares(const Job &job) const
{
    if (job.session.isEmpty())
        return true;
    const auto session = mRunningBySession.find(job.session);
    if (session != mRunningBySession.end() && session->second >= SessionShare)
        return false;
    // A job whose user is unknown is held to its session's share alone. A user's share of 12
    // workers is 3, and of 3 workers it is max(1, 0) = 1, so a user can always run something.
    const auto user = job.userNum > 0 ? mRunningByUser.find(job.userNum) : mRunningByUser.end();
    return user == mRunningByUser.end() || user->second < userShare(mGeneralCount);
}

// The body of a worker's thread. Each way through it sets ready exactly once, because start blocks
// until it is set. The nested scopes fix the order at the end: responder and service go first,
// then the connection closes, and its last handle is gone before removeDatabase.
void TCloudPeerWorkers::serve(int index, quint16 port, Queue &queue, std::promise<QString> &ready)
{
    const QString name = mOwnerName + QStringLiteral("_worker_%1").arg(index);
    {
        QSqlDatabase database = QSqlDatabase::cloneDatabase(mOwnerName, name);
        if (!database.open()) {
            ready.set_value(QStringLiteral("a worker could not attach the database: %1").arg(database.lastError().text()));
            // Lets go of the handle, as removeDatabase expects the connection to be out of use.
            database = QSqlDatabase();
            QSqlDatabase::removeDatabase(name);
            return;
        }
        {
            TCloudPeerService service(mOptions, database);
            service.setStatementWatch(&mWatch);
            service.shareSessions(mRecentSessions);
            service.shareSignInTurns(mSignInTurns);
            QString error;
            if (!service.prepare(&error)) {
                ready.set_value(error);
            } else {
                TCloudPeerResponder responder(mOptions, service);
                responder.setPort(port);
                ready.set_value(QString());
                Worker worker{service, responder};
                answerJobs(worker, queue);
            }
        }
        database.close();
    }
    QSqlDatabase::removeDatabase(name);
}

void TCloudPeerWorkers::answerJobs(Worker &worker, Queue &queue)
{
    for (;;) {
        std::shared_ptr<Job> job;
        const bool shared = &queue == &mGeneral;
        {
            std::unique_lock lock(mMutex);
            // The first job in the order they came whose session and user have room.
            auto next = queue.jobs.end();
            // The test also sets next. A push into the deque invalidates its iterators, so next
            // holds only for the test just made and while the lock is kept.
            const auto ready = [&] {
                next = std::find_if(queue.jobs.begin(), queue.jobs.end(), [this, shared](const std::shared_ptr<Job> &waiting) {
                    return !shared || withinShares(*waiting);
                });
                return mStopping || next != queue.jobs.end();
            };
            if (!queue.waiting.wait_for(lock, std::chrono::milliseconds(mOptions.idleLevelConnectionsMs), ready)) {
                // Idle: the engine's memory for the level connections, and what the
                // allocator holds free, go back until the next request.
                lock.unlock();
                // Done without the lock, so that other workers go on. A job that arrives meanwhile
                // is not missed, since the wait below tests before it sleeps; that wait has no
                // time limit, so this runs once per idle spell.
                if (worker.service.closeLevelConnections())
                    malloc_trim(0);
                lock.lock();
                queue.waiting.wait(lock, ready);
            }
            // Tested before next is used, which may be the end of the queue when stopping.
            if (mStopping)
                return;
            job = *next;
            queue.jobs.erase(next);
            // The job moves from waiting to running under the lock that took it, so two workers
            // cannot both fill the last place of a share.
            if (!job->session.isEmpty()) {
                if (--mWaitingBySession[job->session] <= 0)
                    mWaitingBySession.erase(job->session);
                ++mRunningBySession[job->session];
                if (job->userNum > 0)
                    ++mRunningByUser[job->userNum];
            }
        }
        try {
            job->work(worker);
        } catch (const std::exception &exception) {
            qCWarning(lcCloudPeer) << "a request failed:" << exception.what();
        }
        if (!job->session.isEmpty()) {
            {
                const std::lock_guard lock(mMutex);
                if (--mRunningBySession[job->session] <= 0)
                    mRunningBySession.erase(job->session);
                if (job->userNum > 0 && --mRunningByUser[job->userNum] <= 0)
                    mRunningByUser.erase(job->userNum);
            }
            // Jobs passed over for this one's session or user may run now.
            queue.waiting.notify_all();
        }
        // Releases a caller in run; answer waits on the stream instead.
        job->done.set_value();
    }
}

// Ends in three steps: the flag is set and the queues emptied under the lock, the callers of the
// dropped jobs are released, then the threads are woken and joined. It waits for running jobs, so
// it must not be called from a worker.
void TCloudPeerWorkers::stop()
{
    std::deque<std::shared_ptr<Job>> left;
    {
        const std::lock_guard lock(mMutex);
        mStopping = true;
        for (Queue *queue : {&mGeneral, &mStore}) {
            left.insert(left.end(), queue->jobs.begin(), queue->jobs.end());
            queue->jobs.clear();
        }
    }
    for (const std::shared_ptr<Job> &job : left) {
        if (job->cancel)
            job->cancel();
        // A promise can be set only once. A job leaves its queue under the mutex either here or in
        // answerJobs, so the two never set the same one.
        job->done.set_value();
    }
    mGeneral.waiting.notify_all();
    mStore.waiting.notify_all();
    for (const std::unique_ptr<QThread> &thread : mThreads)
        thread->wait();
    mThreads.clear();
}
