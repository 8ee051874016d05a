// The service's answer to requests that are not what a client sends: whatever a request
// body holds, the answer to a document posted to the entry point is one the program reads,
// with the refusal's kind and text.

#include "cloud_peer_database.h"
#include "cloud_peer_options.h"
#include "cloud_peer_passwords.h"
#include "cloud_peer_responder.h"
#include "cloud_peer_service.h"
#include "test_database.h"
#include "test_paths.h"

#include "core/task_result.h"
#include "database/http_ibase_common/cloud_login_data.h"
#include "database/http_ibase_common/cloud_settings.h"
#include "database/http_ibase_common/request_base.h"

#include <QtCore/QTemporaryDir>
#include <QtSql/QSqlRecord>
#include <QtTest/QtTest>
#include <QtXml/QDomDocument>

#include <memory>

using THttpIBase::RequestBase;

namespace {

const QString School = QStringLiteral("DEMO");
const TCloudPeerDatabase::Account Teacher = {QStringLiteral("teacher"), QStringLiteral("Teach3r pass"),
                                             TUserAccessLevel::Teacher};

// The bytes of the literal, NULs and all, without its terminating NUL.
template <qsizetype Size>
QByteArray bytes(const char (&text)[Size])
{
    return QByteArray(text, Size - 1);
}

} // namespace

class tst_CloudPeerResponder : public QObject
{
    Q_OBJECT

private:
    TCloudPeerHttpReply post(const QByteArray &body);

    QTemporaryDir mFolder;
    TCloudPeerDatabase mDatabase;
    std::unique_ptr<TCloudPeerService> mService;
    std::unique_ptr<TCloudPeerResponder> mResponder;
    QByteArray mSessionId;
    QByteArray mUserNum;

private slots:
    void initTestCase();
    void cleanupTestCase();
    void malformedRequestsGetReadableRefusals_data();
    void malformedRequestsGetReadableRefusals();
    void rowsWithTextsXmlCannotCarryAreRead();
};

TCloudPeerHttpReply tst_CloudPeerResponder::post(const QByteArray &body)
{
    TCloudPeerHttpRequest request;
    request.method = "POST";
    request.path = "/httpibase/";
    request.body = body;
    request.clientAddress = "127.0.0.1";
    return mResponder->answer(request);
}

void tst_CloudPeerResponder::initTestCase()
{
    TCloudPeerPasswords::setHashCost({1, 8, 1});
    TTestDatabase::temporaryRoot();
    QVERIFY(mFolder.isValid());
    const QString path = mFolder.filePath(QStringLiteral("school.fdb"));
    QString error;
    bool created = false;
    QVERIFY2(mDatabase.open(path, kdTestPath(KD_PACKAGED_DATABASE), &created, &error), qPrintable(error));
    QVERIFY2(mDatabase.addAccount(Teacher, &error), qPrintable(error));
    TCloudPeerOptions options;
    options.version = RequestBase::protocolVersion();
    options.databaseFile = path;
    options.schoolCode = School;
    mService = std::make_unique<TCloudPeerService>(options, mDatabase.connection());
    QVERIFY2(mService->prepare(&error), qPrintable(error));
    mResponder = std::make_unique<TCloudPeerResponder>(options, *mService);

    // A session of the teacher's, for requests that are read only past their session.
    TCloudLoginData login;
    login.schoolCode = School;
    QDomDocument start;
    QDomElement root = RequestBase::newRequestDoc(start, QStringLiteral("start"), login, 2);
    root.setAttribute(QStringLiteral("loginName"), Teacher.loginName);
    root.setAttribute(QStringLiteral("password"), Teacher.password);
    RequestBase reader;
    QDomDocument response;
    QVERIFY2(reader.readResponse(post(RequestBase::documentBytes(start)).body, QStringLiteral("start"),
                                 TCloudSettings::builtIn().responseKey, response),
             qPrintable(reader.message()));
    mSessionId = response.documentElement().attribute(QStringLiteral("sessionId")).toLatin1();
    mUserNum = response.documentElement().attribute(QStringLiteral("userNum")).toLatin1();
    QVERIFY(!mSessionId.isEmpty());
}

void tst_CloudPeerResponder::cleanupTestCase()
{
    mResponder.reset();
    mService.reset();
    mDatabase.close();
}

// Bodies the fuzzing of the service found, in the smallest form: "{session}" and "{user}"
// stand for the teacher's session and user number.
void tst_CloudPeerResponder::malformedRequestsGetReadableRefusals_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("requestName");
    QTest::addColumn<int>("errorType");
    QTest::addColumn<QString>("message");

    // The reader's reason quotes the malformed processing instruction, control characters and all.
    QTest::newRow("control characters in a processing instruction")
        << bytes("<?xm\0\0\0\x18l version=\"1.0\"?>\n<sql/>") << "sql" << int(TErrorTypeNS::etInvalidRequest)
        << "invalid request: ";
}

void tst_CloudPeerResponder::malformedRequestsGetReadableRefusals()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, requestName);
    QFETCH(int, errorType);
    QFETCH(QString, message);

    body.replace("{session}", mSessionId).replace("{user}", mUserNum);
    const TCloudPeerHttpReply reply = post(body);
    QCOMPARE(reply.status, 200);
    RequestBase reader;
    QDomDocument response;
    QVERIFY(!reader.readResponse(reply.body, requestName, TCloudSettings::builtIn().responseKey, response));
    QVERIFY2(reader.message().startsWith(message), qPrintable(reader.message()));
    QCOMPARE(int(reader.errorType()), errorType);
}

// A select whose rows hold control characters (stored by any means) is answered with rows the
// program reads, the characters it cannot carry as U+FFFD.
void tst_CloudPeerResponder::rowsWithTextsXmlCannotCarryAreRead()
{
    TCloudLoginData login;
    login.schoolCode = School;
    login.userNum = mUserNum.toInt();
    login.sessionId = QString::fromLatin1(mSessionId);
    QDomDocument request;
    QDomElement root = RequestBase::newRequestDoc(request, QStringLiteral("sql"), login, 2);
    RequestBase writer;
    QVERIFY(writer.writeStatement(root, QStringLiteral("SELECT ASCII_CHAR(1) || 'a' || ASCII_CHAR(27) AS T FROM RDB$DATABASE"),
                                  {}));
    const TCloudPeerHttpReply reply = post(RequestBase::documentBytes(request));
    RequestBase reader;
    QDomDocument response;
    QVERIFY2(reader.readResponse(reply.body, QStringLiteral("sql"), TCloudSettings::builtIn().responseKey, response),
             qPrintable(reader.message()));
    TTaskResult result;
    QSqlRecord layout;
    QList<QSqlRecord> rows;
    QVERIFY2(RequestBase::readResultSet(result, response.documentElement(), -1, QVariant(), layout, rows),
             qPrintable(result.message()));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.constFirst().value(0).toString(), QStringLiteral("\uFFFDa\uFFFD"));
}

QTEST_GUILESS_MAIN(tst_CloudPeerResponder)
#include "tst_cloud_peer_responder.moc"
