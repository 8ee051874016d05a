/*
 * Sends requests from many simulated clients spread over a few threads and collects latencies and
 * failures. Each client waits for its answer before it sends again, so the number of clients
 * bounds the requests in flight. The constructor starts the threads, run() posts one job to each
 * group and waits for the last to finish, and the destructor stops them. The post, body and
 * answered callbacks run on the group threads, possibly at the same time, so they must tolerate
 * that.
 */
#include "bench_clients.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QEventLoop>
#include <QtCore/QThread>

#include <atomic>

// The clients of one thread; their connections are made on that thread.
struct TBenchClients::Group
{
    QObject context;
    std::vector<int> clients;
    std::vector<std::unique_ptr<QNetworkAccessManager>> networks;

    void run(const Post &post, const Body &body, const Answered &answered, int perClient,
             std::atomic<qint64> &failures, std::vector<double> &latencies)
    {
        // Made on the first run and kept for later ones, so that open connections can be reused.
        while (networks.size() < clients.size())
            networks.push_back(std::make_unique<QNetworkAccessManager>());
        QEventLoop loop;
        int inFlight = 0;
        std::vector<int> sent(clients.size(), 0);
        // Sends one request and is called again from its finished handler. With 2 clients and
        // perClient 3, the sixth answer finds nothing left in flight and ends the loop. Building
        // the body counts towards the latency, and failed requests are timed as well.
        std::function<void(size_t)> next = [&](size_t index) {
            if (sent[index] >= perClient) {
                if (inFlight == 0)
                    loop.quit();
                return;
            }
            ++inFlight;
            QElapsedTimer timer;
            timer.start();
            QNetworkReply *reply = post(*networks[index], body(clients[index], sent[index]++));
            QObject::connect(reply, &QNetworkReply::finished, &loop, [&, reply, index, timer] {
                latencies.push_back(double(timer.nsecsElapsed()) / 1e6);
                const QByteArray answer = reply->readAll();
                if (reply->error() != QNetworkReply::NoError || answer.contains("<error"))
                    ++failures;
                else if (answered)
                    answered(clients[index], answer);
                reply->deleteLater();
                --inFlight;
                next(index);
            });
        };
        for (size_t index = 0; index < clients.size(); ++index)
            next(index);
        // With no clients or a perClient of 0 nothing was sent, and no answer would ever end the
        // loop.
        if (inFlight > 0)
            loop.exec();
    }
};

TBenchClients::TBenchClients(int clients, Post post, int threads)
    : mPost(std::move(post))
    , mClients(clients)
{
    for (int thread = 0; thread < threads; ++thread) {
        mGroups.push_back(std::make_unique<Group>());
        mThreads.push_back(std::make_unique<QThread>());
        mGroups.back()->context.moveToThread(mThreads.back().get());
        mThreads.back()->start();
    }
    // Deals clients out in turn, which needs at least one thread: 10 clients on 4 threads give
    // group 0 the clients 0, 4 and 8.
    for (int client = 0; client < clients; ++client)
        mGroups[size_t(client % threads)]->clients.push_back(client);
}

TBenchClients::~TBenchClients()
{
    for (size_t index = 0; index < mGroups.size(); ++index) {
        Group *group = mGroups[index].get();
        // The connections go on the thread that made them.
        QMetaObject::invokeMethod(&group->context, [group] { group->networks.clear(); }, Qt::BlockingQueuedConnection);
        mThreads[index]->quit();
        mThreads[index]->wait();
    }
}

qint64 TBenchClients::run(int perClient, const Body &body, std::vector<double> *latencies, const Answered &answered)
{
    std::atomic<qint64> failures(0);
    // One list per group, sized beforehand, so the threads write without a lock and the pointers
    // to the lists stay valid.
    std::vector<std::vector<double>> times(mGroups.size());
    // The calling thread goes on with its events meanwhile: the service process started
    // from it writes to pipes that it reads.
    QEventLoop waiting;
    std::atomic<size_t> running(mGroups.size());
    for (size_t index = 0; index < mGroups.size(); ++index) {
        Group *group = mGroups[index].get();
        std::vector<double> *groupTimes = &times[index];
        QMetaObject::invokeMethod(&group->context, [&, group, groupTimes] {
            group->run(mPost, body, answered, perClient, failures, *groupTimes);
            // The quit is queued because the groups may finish before exec() starts, and a direct
            // quit would then be lost.
            if (--running == 0)
                QMetaObject::invokeMethod(&waiting, &QEventLoop::quit, Qt::QueuedConnection);
        });
    }
    waiting.exec();
    // Appends to what the caller already has, group by group and not in order of time.
    if (latencies) {
        for (const std::vector<double> &groupTimes : times)
            latencies->insert(latencies->end(), groupTimes.begin(), groupTimes.end());
    }
    return failures;
}
