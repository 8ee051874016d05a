/*
 * Checks that course events turn into the expected JSON, that a session on a local database
 * refuses to record them, and that a cloud connection carries them to a service process. One such
 * process is started before the tests and writes what it receives to a log file in the temporary
 * folder. The last test records two events through the current course session and then reads that
 * log back. As it expects exactly two lines there, no other test may send an event to the same
 * process.
 */
#include "application/session/app_session.h"
#include "cloud_peer_fixture.h"
#include "content/course/course_session.h"
#include "content/course/grading_events.h"
#include "core/task_result.h"
#include "packaged_test_database.h"

#include <QtCore/QFile>
#include <QtCore/QJsonArray>
#include <QtCore/QJsonObject>
#include <QtCore/QRegularExpression>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

// Events are QObjects: filled in place.
void fill(TGradingEvent &event)
{
    // The object name belongs to QObject, not to the event. It is set so that the comparison with
    // gradingJson fails if inherited properties slip into the JSON.
    event.setObjectName(QStringLiteral("kept here"));
    event.reporter_token = QStringLiteral("token-17");
    event.course_user_num = 41;
    event.course_attempt_num = 3;
    event.status = 2;
}

// Expected form of an event set up by fill(), used both for the direct conversion and for the
// logged event. The values must stay in step with fill(), and the numbers must arrive as JSON
// numbers, not strings.
const QJsonObject gradingJson{{QStringLiteral("reporter_token"), QStringLiteral("token-17")},
                              {QStringLiteral("course_user_num"), 41},
                              {QStringLiteral("course_attempt_num"), 3},
                              {QStringLiteral("status"), 2}};

} // namespace

class TstGradingEvents : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void jsonForms();
    void localFileCannotRecord();
    void eventsReachTheService();

private:
    // Declared first and so destroyed last: the database and log of the process lie in this
    // folder.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    QString mEventLog;
};

void TstGradingEvents::initTestCase()
{
    QVERIFY(mFolder.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, {}, &error), qPrintable(error));
    mEventLog = mFolder.filePath(QStringLiteral("events.jsonl"));
    // The authority must be set up and the database prepared before this call, which uses both. A
    // null pointer means the start failed, with the reason in error.
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error, {QStringLiteral("--event-log"), mEventLog});
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstGradingEvents::cleanupTestCase()
{
    mStandIn.reset();
}

void TstGradingEvents::jsonForms()
{
    TGradingEvent grading;
    fill(grading);
    QCOMPARE(grading.eventType(), 0);
    QCOMPARE(grading.toJsonDocument().object(), gradingJson);

    TResubmitResultRequestEvent resubmit;
    resubmit.resource_link_id = QStringLiteral("link-9");
    QCOMPARE(resubmit.eventType(), 1);
    QCOMPARE(resubmit.toJsonDocument().object(),
             (QJsonObject{{QStringLiteral("resource_link_id"), QStringLiteral("link-9")}}));
}

void TstGradingEvents::localFileCannotRecord()
{
    TPackagedTestDatabase databases(QStringLiteral("grading_events"));
    const QSqlDatabase database = databases.open();
    QVERIFY(database.isOpen());
    TAppSession session(false);
    session.setDatabase(database);
    TCourseSession *courseSession = TCourseSession::current();
    QVERIFY(courseSession);

    TTaskResult result;
    TGradingEvent event;
    fill(event);
    // Must come before the call that warns. QtTest also fails the test if the announced warning
    // never appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("Cannot record events with this driver")));
    QVERIFY(!courseSession->recordEvent(result, &event));
    QCOMPARE(result.message(), QStringLiteral("Cannot record events with this driver"));
    QCOMPARE(result.errorType(), TErrorTypeNS::etDatabaseError);

    // Without this, the message checked below could be left over from the first refusal.
    result.clear();
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("No event to record")));
    QVERIFY(!courseSession->recordEvent(result, nullptr));
    QCOMPARE(result.message(), QStringLiteral("No event to record"));
}

void TstGradingEvents::eventsReachTheService()
{
    const TCloudPeerProcess::Account teacher = TCloudPeerProcess::defaultAccounts().constFirst();
    QSqlDatabase database = TDatabase::addCloudConnection(QStringLiteral("grading-events"), QStringLiteral("DEMO"),
                                                          teacher.loginName, teacher.password, 2, true,
                                                          mStandIn->entryPoint().toString(), true);
    QVERIFY2(database.open(), qPrintable(database.lastError().text()));
    TAppSession session(false);
    session.setDatabase(database);

    TTaskResult result;
    TGradingEvent grading;
    fill(grading);
    QVERIFY2(TCourseSession::current()->recordEvent(result, &grading), qPrintable(result.fullMessage()));
    // The link id would end the CDATA section that carries the event.
    TResubmitResultRequestEvent resubmit;
    // The terminator stands once in the middle and once at the very end, so both positions have to
    // survive the transport.
    resubmit.resource_link_id = QStringLiteral("course]]>link]]>");
    QVERIFY2(TCourseSession::current()->recordEvent(result, &resubmit), qPrintable(result.fullMessage()));

    QFile log(mEventLog);
    QVERIFY2(log.open(QIODevice::ReadOnly), qPrintable(log.errorString()));
    const QList<QByteArray> lines = log.readAll().split('\n');
    // Two events, each ended by a newline, split into three pieces with an empty last one. A lost
    // event, an extra one or a missing final newline changes the count or the last piece.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines.at(2), QByteArray());
    // The log wraps each event in an object whose type is the number that eventType() returns,
    // here 0, and whose event is the same JSON as toJsonDocument() gives.
    QCOMPARE(QJsonDocument::fromJson(lines.at(0)).object(),
             (QJsonObject{{QStringLiteral("type"), 0}, {QStringLiteral("event"), gradingJson}}));
    QCOMPARE(QJsonDocument::fromJson(lines.at(1)).object(),
             (QJsonObject{{QStringLiteral("type"), 1},
                          {QStringLiteral("event"),
                           QJsonObject{{QStringLiteral("resource_link_id"), QStringLiteral("course]]>link]]>")}}}}));
}

QTEST_GUILESS_MAIN(TstGradingEvents)
#include "tst_grading_events.moc"
