// The stream between a worker that writes an answer and the connection that sends it: the
// bytes arrive whole and in order, a writer ahead of its connection waits, and a writer
// whose connection has gone or stalled is told so instead of waiting for ever.

#include "cloud_peer_answer_stream.h"

#include <QtTest/QtTest>

#include <chrono>
#include <future>
#include <thread>

using namespace std::chrono_literals;

class tst_CloudPeerAnswerStream : public QObject
{
    Q_OBJECT

private slots:
    void bytesArriveInOrder_data();
    void bytesArriveInOrder();
    void writerAheadWaitsForTheConnection();
    void writerIsToldWhenTheConnectionGoes_data();
    void writerIsToldWhenTheConnectionGoes();
    void connectionLearnsHowTheAnswerGoes_data();
    void connectionLearnsHowTheAnswerGoes();
};

void tst_CloudPeerAnswerStream::bytesArriveInOrder_data()
{
    QTest::addColumn<int>("readSize");
    QTest::newRow("reads smaller than the pieces") << 7;
    QTest::newRow("reads larger than the pieces") << 5000;
}

// Pieces written by one thread come out of reads of another size, whole and in order,
// and the end is told only once everything is read.
void tst_CloudPeerAnswerStream::bytesArriveInOrder()
{
    QFETCH(int, readSize);
    TCloudPeerAnswerStream stream(256, 10s);
    QByteArray expected;
    for (int piece = 0; piece < 200; ++piece)
        expected += QByteArray::number(piece).repeated(piece % 13 + 1) + ';';
    bool allWritten = true;
    std::thread writer([&stream, &allWritten] {
        stream.begin();
        for (int piece = 0; piece < 200; ++piece)
            allWritten = stream.write(QByteArray::number(piece).repeated(piece % 13 + 1) + ';') && allWritten;
        stream.finish();
    });
    QVERIFY(stream.waitForBegin());
    QByteArray received;
    QByteArray buffer(readSize, '\0');
    qsizetype read = 0;
    while ((read = stream.read(buffer.data(), buffer.size())) > 0)
        received.append(buffer.constData(), read);
    writer.join();
    QVERIFY(allWritten);
    QCOMPARE(read, qsizetype(0));
    QCOMPARE(received, expected);
}

// A writer more than the capacity ahead waits until the connection reads.
void tst_CloudPeerAnswerStream::writerAheadWaitsForTheConnection()
{
    TCloudPeerAnswerStream stream(100, 30s);
    QVERIFY(stream.write(QByteArray(150, 'a')));
    auto second = std::async(std::launch::async, [&stream] { return stream.write(QByteArray(10, 'b')); });
    QCOMPARE(second.wait_for(200ms), std::future_status::timeout);
    char buffer[200];
    QCOMPARE(stream.read(buffer, 100), qsizetype(100));
    QCOMPARE(second.wait_for(10s), std::future_status::ready);
    QVERIFY(second.get());
    QCOMPARE(stream.read(buffer, 200), qsizetype(60));
}

void tst_CloudPeerAnswerStream::writerIsToldWhenTheConnectionGoes_data()
{
    QTest::addColumn<bool>("abandoned");
    QTest::newRow("the connection is gone") << true;
    QTest::newRow("the connection takes nothing") << false;
}

// A writer that waits for a connection that is gone, or that takes nothing for the stall
// limit, gets false, and so does every later write.
void tst_CloudPeerAnswerStream::writerIsToldWhenTheConnectionGoes()
{
    QFETCH(bool, abandoned);
    TCloudPeerAnswerStream stream(10, abandoned ? 60s : 100ms);
    QVERIFY(stream.write(QByteArray(20, 'a')));
    auto waiting = std::async(std::launch::async, [&stream] { return stream.write(QByteArray(5, 'b')); });
    if (abandoned) {
        QCOMPARE(waiting.wait_for(100ms), std::future_status::timeout);
        stream.abandon();
    }
    QCOMPARE(waiting.wait_for(30s), std::future_status::ready);
    QVERIFY(!waiting.get());
    QVERIFY(!stream.write(QByteArray(1, 'c')));
}

void tst_CloudPeerAnswerStream::connectionLearnsHowTheAnswerGoes_data()
{
    QTest::addColumn<bool>("begins");
    QTest::addColumn<bool>("finishes");
    QTest::newRow("answered whole") << false << false;
    QTest::newRow("streamed to its end") << true << true;
    QTest::newRow("stopped by the worker") << true << false;
}

// The connection waits until the worker has begun the stream or is done with the request;
// a stream that the worker left without finishing reads as an error at its end.
void tst_CloudPeerAnswerStream::connectionLearnsHowTheAnswerGoes()
{
    QFETCH(bool, begins);
    QFETCH(bool, finishes);
    TCloudPeerAnswerStream stream(1024, 10s);
    std::thread worker([&] {
        std::this_thread::sleep_for(20ms);
        if (begins) {
            stream.begin();
            stream.write("rows");
        }
        if (finishes)
            stream.finish();
        stream.done();
    });
    QCOMPARE(stream.waitForBegin(), begins);
    if (begins) {
        char buffer[16];
        QCOMPARE(stream.read(buffer, sizeof buffer), qsizetype(4));
        QCOMPARE(stream.read(buffer, sizeof buffer), finishes ? qsizetype(0) : qsizetype(-1));
    }
    stream.waitUntilDone();
    worker.join();
}

QTEST_GUILESS_MAIN(tst_CloudPeerAnswerStream)
#include "tst_cloud_peer_answer_stream.moc"
