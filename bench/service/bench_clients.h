#pragma once

#include <QtCore/QByteArray>
#include <QtNetwork/QNetworkAccessManager>
#include <QtNetwork/QNetworkReply>

#include <functional>
#include <memory>
#include <vector>

class QThread;

// Clients of the service over HTTPS, spread over a few threads: each client has a
// connection of its own and posts its next request as soon as the answer to the last one
// is in.
class TBenchClients
{
public:
    using Post = std::function<QNetworkReply *(QNetworkAccessManager &, const QByteArray &)>;
    // The body of a client's next request, by the client's number and the number of its
    // requests sent before.
    using Body = std::function<QByteArray(int client, int sent)>;
    // Told each answer's body, on the client's thread.
    using Answered = std::function<void(int client, const QByteArray &answer)>;

    TBenchClients(int clients, Post post, int threads = 4);
    ~TBenchClients();
    TBenchClients(const TBenchClients &) = delete;
    TBenchClients &operator=(const TBenchClients &) = delete;

    // Every client posts its requests, one after another, and the call waits for their
    // answers; the number that failed (an HTTP failure or an error document). With
    // latencies, each answer's time in milliseconds is added there.
    qint64 run(int perClient, const Body &body, std::vector<double> *latencies = nullptr,
               const Answered &answered = nullptr);
    int clients() const { return mClients; }

private:
    struct Group;
    std::vector<std::unique_ptr<Group>> mGroups;
    std::vector<std::unique_ptr<QThread>> mThreads;
    Post mPost;
    int mClients = 0;
};
