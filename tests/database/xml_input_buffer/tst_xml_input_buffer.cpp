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
    void parsesWhileProcessingEvents();
};

// A Cancel pressed while the response is parsed records its error; the parse stops there.
void tst_XmlInputBuffer::cancelDuringParse()
{
    TTaskResult taskResult;
    const QByteArray body = longResponse(5000);
    TXmlInputBuffer input(body, &taskResult, QEventLoop::AllEvents);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QMetaObject::invokeMethod(this, [&taskResult] { taskResult.setUserCancelled(); }, Qt::QueuedConnection);
    QDomDocument document;
    QVERIFY(!document.setContent(&input, false));
    QCOMPARE(taskResult.errorType(), TErrorTypeNS::etUserCancelled);
    QVERIFY(input.pos() < body.size());
}

void tst_XmlInputBuffer::parsesWhileProcessingEvents()
{
    TTaskResult taskResult;
    const QByteArray body = longResponse(5000);
    TXmlInputBuffer input(body, &taskResult, QEventLoop::ExcludeUserInputEvents);
    QVERIFY(input.open(QIODevice::ReadOnly));
    QCOMPARE(input.size(), body.size());
    bool eventRan = false;
    QMetaObject::invokeMethod(this, [&eventRan] { eventRan = true; }, Qt::QueuedConnection);
    QDomDocument document;
    QString error;
    QVERIFY2(document.setContent(&input, false, &error), qPrintable(error));
    QVERIFY(eventRan);
    QCOMPARE(document.documentElement().elementsByTagName(QStringLiteral("record")).size(), 5000);
    QVERIFY(input.atEnd());
}

QTEST_MAIN(tst_XmlInputBuffer)
#include "tst_xml_input_buffer.moc"
