/*
 * Checks that a hand-sign level reads alike from a local database and through a cloud peer
 * process. The same rowStatements go to both sides, readLevel turns each outcome into one text,
 * and the texts are compared. The peer is started once in initTestCase and has to run until
 * cleanupTestCase.
 */
#include "topics/z_sol/z_sol_level.h"

#include "cloud_peer_fixture.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_sol_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int TopicNum = 135;
constexpr int LevelNum = 1000001;
const QString LevelTable = QStringLiteral("Z_SOL");

// A level of its own with the question off and degrees 2, 4 and 6, its DEG_8 set.
QStringList rowStatements()
{
    // The set DEG_8 must leave no trace in the level: the degrees expected below are 246.
    return {QStringLiteral("INSERT INTO Z_SOL (LEVEL_DEF_NUM, QUESTION_1, DEG_1, DEG_2, DEG_3, DEG_4, DEG_5, DEG_6, "
                           "DEG_7, DEG_8) VALUES (1000001, 0, 0, 1, 0, 1, 0, 1, 0, 1)")};
}

// The level as one text: its question flag, its degrees and its check.
QString readLevel(const QSqlDatabase &database, int levelNum)
{
    TZSolLevel level;
    TTaskResult result;
    // A failed read becomes text too, so the comparison shows the reason.
    if (!readTestLevel(database, level, levelNum, TopicNum, LevelTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    // The last two texts go in with one arg call, so a percent sign in them would not be taken for
    // a place marker.
    return QStringLiteral("question %1; degrees %2; check '%3'")
        .arg(int(level.question))
        .arg(degreeDigits(level), level.check());
}

} // namespace

class TstZSolLevelCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameLevelThroughTheService();

private:
    // Declared before mStandIn and so destroyed after it, which keeps the peer's files in place
    // while the peer object exists.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("sol-local")};
};

void TstZSolLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZSolLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// A level of the school's own and a supplied one read the same through the service as from
// the embedded engine.
void TstZSolLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("sol-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local, LevelNum);
    // Pinned to a fixed text first, so that two equal errors cannot pass as agreement.
    QCOMPARE(embedded, QStringLiteral("question 0; degrees 246; check 'You must select at least one question type!'"));
    QCOMPARE(readLevel(cloud, LevelNum), embedded);
    QCOMPARE(readLevel(cloud, 135001), QStringLiteral("question 1; degrees 135; check ''"));
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZSolLevelCloud)
#include "tst_z_sol_level_cloud.moc"
