#include "cloud_peer_fixture.h"
#include "topic_level_fixture.h"

#include "content/music/pitch_range.h"
#include "content/topics/level.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

// What a level read gives, comparable as one value.
struct LevelRead
{
    bool ok = false;
    QString error;
    int drillType = 0;
    QString startNote;
    QList<int> questions;
    QList<int> major;
    QList<int> minor;
    QList<int> scales;
    QString checkError;

    // A field added to the struct is compared at once, but it shows in a failure text only when
    // toString prints it too.
    bool operator==(const LevelRead &other) const = default;
};

// QCOMPARE finds this overload through the argument's namespace and frees the text with delete[],
// hence qstrdup.
char *toString(const LevelRead &read)
{
    auto numbers = [](const QList<int> &list) {
        QStringList texts;
        for (const int n : list)
            texts.append(QString::number(n));
        return texts.join(QLatin1Char(','));
    };
    return qstrdup(QStringLiteral("ok=%1 error='%2' drill=%3 note=%4 questions=%5 major=%6 minor=%7 scales=%8 "
                                  "check='%9'")
                       .arg(read.ok)
                       .arg(read.error)
                       .arg(read.drillType)
                       .arg(read.startNote, numbers(read.questions), numbers(read.major), numbers(read.minor),
                            numbers(read.scales), read.checkError)
                       .toUtf8()
                       .constData());
}

// A drill's levels, all read from one batch on the connection.
QList<LevelRead> readLevels(const QSqlDatabase &database, const QList<int> &levelNums)
{
    // The levels are registered before the run, since one run fetches the rows for the whole list.
    TTopicLevelBatch batch(database);
    for (const int levelNum : levelNums)
        batch.addLevel(levelNum, FixtureTopicNum, fixtureLevelTable());
    TTaskResult result;
    // A failed run gives a single failed read in place of one per level, which the size checks in
    // the test notice.
    if (!batch.run(result, false))
        return {LevelRead{false, result.fullMessage()}};
    QList<LevelRead> reads;
    for (const int levelNum : levelNums) {
        TFixtureLevel level;
        auto record = QSharedPointer<TLevel>::create();
        record->levelNum = levelNum;
        record->useContentPercentage = 50;
        level.setLevel(record);
        // With a result of its own, a level without a row, such as 7, leaves the reads of the
        // others untouched.
        TTaskResult levelResult;
        LevelRead read;
        read.ok = level.readDB(levelResult, batch, fixtureLevelTable(), TPitchRange(), false);
        read.error = levelResult.message();
        read.drillType = level.drillType;
        read.startNote = level.startNote;
        read.questions = level.contentQuestions;
        read.major = level.majorChords;
        read.minor = level.minorChords;
        read.scales = level.scales;
        read.checkError = level.checkError;
        reads.append(read);
    }
    return reads;
}

} // namespace

// The same rows give the same levels whether the batch runs on the database or goes to
// the service as one "topiclevels" request.
class TstTopicLevelCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameLevelsThroughTheService();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("topic-level-local")};
};

void TstTopicLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, fixtureTableStatements() + fixtureRowStatements(), &error),
             qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstTopicLevelCloud::cleanupTestCase()
{
    // The process object goes while the folder with its database file still exists.
    mStandIn.reset();
}

void TstTopicLevelCloud::sameLevelsThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(fixtureTableStatements() + fixtureRowStatements());
    QVERIFY(local.isOpen());
    const TCloudPeerProcess::Account account = TCloudPeerProcess::defaultAccounts().constFirst();
    QSqlDatabase cloud = TDatabase::addCloudConnection(QStringLiteral("topic-level-cloud"), QStringLiteral("DEMO"),
                                                       account.loginName, account.password, 2, true,
                                                       mStandIn->entryPoint().toString(), true);
    QVERIFY2(cloud.open(), qPrintable(cloud.lastError().text()));

    // Out of numeric order on purpose: index 0 is level 8, 1 is level 5, 2 is level 6, and 3 is
    // level 7, which has no row.
    const QList<int> levels{8, 5, 6, 7};
    const QList<LevelRead> embedded = readLevels(local, levels);
    const QList<LevelRead> service = readLevels(cloud, levels);
    // Sizes come first, because at(i) below would run past the end of a single failed read.
    QCOMPARE(embedded.size(), levels.size());
    QCOMPARE(service.size(), embedded.size());
    for (qsizetype i = 0; i < levels.size(); ++i)
        QCOMPARE(service.at(i), embedded.at(i));

    // The rows themselves, so that equal reads are not equally empty.
    QCOMPARE(service.at(1).questions, (QList<int>{303, 302, 301}));
    QCOMPARE(service.at(1).minor, (QList<int>{21, 22}));
    // Scale 7 was inserted before 2, so the read gives them in ascending order and not in that of
    // insertion.
    QCOMPARE(service.at(1).scales, (QList<int>{2, 7}));
    QCOMPARE(service.at(0).startNote, QStringLiteral("N62"));
    // Level 6 stores drill type 0, which check() refuses, and reading a level keeps that text in
    // checkError.
    QCOMPARE(service.at(2).checkError, QStringLiteral("Choose a drill type."));
    QCOMPARE(service.at(3).error, QStringLiteral("Topic level record missing for key 7"));
    QVERIFY(!service.at(3).ok);
    cloud.close();
}

QTEST_MAIN(TstTopicLevelCloud)
#include "tst_topic_level_cloud.moc"
