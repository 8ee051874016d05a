#include "../cloud_interaction_recorders.h"

#include "core/task_result.h"
#include "database/http_ibase/xml_input_buffer.h"

#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

using THttpIBase::TXmlInputBuffer;

namespace {

// A response of many rows, as long responses are.
QByteArray longResponse(int rows)
{
    QByteArray body = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<sqlResponse version=\"1025\">\n";
    for (int row = 0; row < rows; ++row)
        body += " <record><value type=\"int\" v=\"" + QByteArray::number(row) + "\"/></record>\n";
    body += "</sqlResponse>\n";
    return body;
}

} // namespace

class tst_XmlInputBuffer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cancelDuringParse();
    void parseCallsTheWaitHook();
    void parseWithoutHookLetsNoEventThrough();
};

// A Cancel seen while the response is parsed records its error; the parse stops there.
void tst_XmlInputBuffer::cancelDuringParse()
{
    TTaskResult taskResult;
    TRecordingWaitHook hook;
    hook.action = [&taskResult] { taskResult.setUserCancelled(); };
    const QByteArray body = longResponse(5000);
    TXmlInputBuffer input(body, &taskResult, QEventLoop::AllEvents);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QDomDocument document;
    QVERIFY(!document.setContent(&input, false));
    QCOMPARE(taskResult.errorType(), TErrorTypeNS::etUserCancelled);
    QCOMPARE(hook.calls.size(), 1);
    QVERIFY(input.pos() < body.size());
}

// The hook is called again and again while a long response is read, with the flags of the
// request's wait.
void tst_XmlInputBuffer::parseCallsTheWaitHook()
{
    TTaskResult taskResult;
    TRecordingWaitHook hook;
    const QByteArray body = longResponse(5000);
    TXmlInputBuffer input(body, &taskResult, QEventLoop::ExcludeUserInputEvents);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QCOMPARE(input.size(), body.size());
    QDomDocument document;
    QString error;
    QVERIFY2(document.setContent(&input, false, &error), qPrintable(error));
    QCOMPARE(document.documentElement().elementsByTagName(QStringLiteral("record")).size(), 5000);
    QVERIFY(input.atEnd());
    QVERIFY(hook.calls.size() > 1);
    for (const QEventLoop::ProcessEventsFlags flags : std::as_const(hook.calls))
        QCOMPARE(flags, QEventLoop::ProcessEventsFlags(QEventLoop::ExcludeUserInputEvents));
}

// Without a hook the parse runs no pending event: nothing can re-enter the connection.
void tst_XmlInputBuffer::parseWithoutHookLetsNoEventThrough()
{
    TTaskResult taskResult;
    const QByteArray body = longResponse(5000);
    TXmlInputBuffer input(body, &taskResult, QEventLoop::AllEvents);
    QVERIFY(input.open(QIODevice::ReadOnly));
    bool eventRan = false;
    QMetaObject::invokeMethod(this, [&eventRan] { eventRan = true; }, Qt::QueuedConnection);
    QDomDocument document;
    QVERIFY(document.setContent(&input, false));
    QVERIFY(!eventRan);
    QCoreApplication::processEvents();
    QVERIFY(eventRan);
}

QTEST_MAIN(tst_XmlInputBuffer)
#include "tst_xml_input_buffer.moc"
