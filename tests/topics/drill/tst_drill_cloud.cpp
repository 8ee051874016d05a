#include "cloud_peer_fixture.h"
#include "drill_test_topic.h"

#include "content/topics/level.h"
#include "content/topics/topic_manager.h"
#include "database/http_ibase/http_ibase_driver.h"
#include "database/http_ibase/request_transport.h"
#include "database/sql/sql_schema.h"
#include "packaged_test_database.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

TDrillTestTopic drillTestTopic;

// Shared at namespace level because a Qt message handler is a plain function with no place for a
// context pointer. readLevels empties the list before each read.
QStringList sentRequests;
QtMessageHandler previousHandler = nullptr;
QLoggingCategory::CategoryFilter previousFilter = nullptr;

void traceClientRequests(QLoggingCategory *category)
{
    // Only this one category is switched on; the rest go to the filter that was installed before,
    // so their output stays as configured.
    if (qstrcmp(category->categoryName(), "kd.ibase.client") == 0)
        category->setEnabled(QtDebugMsg, true);
    else if (previousFilter)
        previousFilter(category);
}

void captureRequests(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    // The request name is the second word: "sendRequest: topiclevels" is stored as "topiclevels".
    // Such lines are swallowed here, other messages still reach the previous handler.
    if (message.startsWith(QLatin1String("sendRequest:")))
        sentRequests.append(message.section(QLatin1Char(' '), 1, 1));
    else if (previousHandler)
        previousHandler(type, context, message);
}

QSharedPointer<TLevel> levelRecord(int levelNum)
{
    auto level = QSharedPointer<TLevel>::create();
    level->levelNum = levelNum;
    level->topicNum = DrillTestTopicNum;
    return level;
}

// What one read produced. drillTypes and questions run in parallel, one entry per level.
struct ReadLevels
{
    QList<int> drillTypes;
    QList<QList<int>> questions;
    QStringList requests;
};

} // namespace

// A drill reads its levels through the service exactly as from the database, and in one
// request however many levels there are.
class TstDrillCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void levelsThroughTheServiceInOneRequest();

private:
    bool readLevels(const QSqlDatabase &database, ReadLevels &read, QString &error);

    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("drill-local")};
};

void TstDrillCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, drillTestStatements() + drillTestRows(), &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstDrillCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// Reports failure through the return value and error, because QVERIFY returns without a value and
// so cannot be used in a function that returns bool.
bool TstDrillCloud::readLevels(const QSqlDatabase &database, ReadLevels &read, QString &error)
{
    TTopicManager manager;
    std::unique_ptr<TDrill> drill(manager.createTopicDrill(DrillTestTopicNum, nullptr));
    drill->levels = {levelRecord(1000007), levelRecord(5), levelRecord(6)};

    sentRequests.clear();
    previousFilter = QLoggingCategory::installFilter(traceClientRequests);
    previousHandler = qInstallMessageHandler(captureRequests);
    TTaskResult result;
    const bool ok = drill->readTopicLevel(result, database);
    // Both hooks are put back before the result is looked at, so a failed read leaves no handler
    // behind either.
    qInstallMessageHandler(previousHandler);
    QLoggingCategory::installFilter(previousFilter);
    read.requests = sentRequests;
    if (!ok) {
        error = result.fullMessage();
        return false;
    }
    for (TTopicLevel *level : drill->topicLevels()) {
        // The cast is unchecked: it relies on the drill of DrillTestTopicNum building its levels
        // as TDrillTestLevel.
        read.drillTypes.append(static_cast<TDrillTestLevel *>(level)->drillType);
        read.questions.append(level->contentQuestions);
    }
    return true;
}

void TstDrillCloud::levelsThroughTheServiceInOneRequest()
{
    const QSqlDatabase local = mDatabases.open(drillTestStatements() + drillTestRows());
    QVERIFY(local.isOpen());
    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    QSqlDatabase cloud = TDatabase::addCloudConnection(QStringLiteral("drill-cloud"), QStringLiteral("DEMO"),
                                                       account.loginName, account.password, 2, true,
                                                       mStandIn->entryPoint().toString(), true);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));
    // Every request the connection sends is traced, and counted from the trace.
    auto *driver = qobject_cast<THttpIBase::Driver *>(cloud.driver());
    QVERIFY(driver);
    auto *transport = driver->findChild<THttpIBase::TRequestTransport *>();
    QVERIFY(transport);
    // Without tracing the transport would log no requests, and the count below would have nothing
    // to work on.
    transport->setTrace(true);
    // The connection's schema is read once per session, at its first use; a session has it
    // long before a drill starts.
    QVERIFY(TSqlSchema::hasTable(cloud, QStringLiteral("G_LEVEL")));

    ReadLevels embedded;
    ReadLevels service;
    QString error;
    QVERIFY2(readLevels(local, embedded, error), qPrintable(error));
    QVERIFY2(readLevels(cloud, service, error), qPrintable(error));

    // The literal values come first, since two reads that both returned nothing would still be
    // equal to each other. The middle entry has type 3 and questions 301 and 302, the last has
    // type 0 and none.
    QCOMPARE(service.drillTypes, (QList<int>{2, 3, 0}));
    QCOMPARE(service.questions, (QList<QList<int>>{{}, {301, 302}, {}}));
    QCOMPARE(service.drillTypes, embedded.drillTypes);
    QCOMPARE(service.questions, embedded.questions);
    QVERIFY(embedded.requests.isEmpty());
    // Three levels, one name: a request per level would give a joined text with commas in it.
    QCOMPARE(service.requests.join(QLatin1Char(',')), QStringLiteral("topiclevels"));
    cloud.close();
}

QTEST_MAIN(TstDrillCloud)
#include "tst_drill_cloud.moc"
