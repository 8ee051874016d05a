#include "topics/z_cletra/z_cletra_level.h"

#include "cloud_peer_fixture.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_cletra_level_text.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int CleTraTopicNum = 130;
constexpr int LevelNum = 1000001;
const QString CleTraTable = QStringLiteral("Z_CLETRA");

// Transposition 1 without its octave flag beside octave flag 4 without its transposition
// tells the interleaved columns apart.
QStringList rowStatements()
{
    return {QStringLiteral("INSERT INTO Z_CLETRA (LEVEL_DEF_NUM, QUESTION_2, TRA_1, TRA_OCT_4, TRA_7, TRA_OCT_7, "
                           "NUMBER_BAR, KEY_SHARP_2, KEY_FLAT_0, SHOW_KEY_SIGNATURE) "
                           "VALUES (1000001, 1, 1, 1, 1, 1, 4, 1, 0, 0)"),
            QStringLiteral("INSERT INTO L_MELODY_TONALITY (LEVEL_DEF_NUM, TONALITY_NUM, INTERVAL_MAX) "
                           "VALUES (1000001, 2, 7)"),
            QStringLiteral("INSERT INTO L_MELODY_NOTESET (LEVEL_DEF_NUM, TONALITY_NUM, NOTESET_NUM) "
                           "VALUES (1000001, 2, 14)")};
}

// The level as one text: question flags, pairs, bars, key signatures, melody, check.
QString readLevel(const QSqlDatabase &database)
{
    TZCleTraLevel level;
    TTaskResult result;
    if (!readTestLevel(database, level, LevelNum, CleTraTopicNum, CleTraTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    return QStringList{QStringLiteral("questions ") + questionDigits(level), QStringLiteral("pairs ") + pairsText(level),
                       QStringLiteral("bars %1").arg(level.numberBar),
                       QStringLiteral("keys ") + keySigsText(level.keySigs),
                       QStringLiteral("melody ") + melodyText(level), QStringLiteral("check '%1'").arg(level.check())}
        .join(QStringLiteral("; "));
}

} // namespace

class TstZCleTraLevelCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameLevelThroughTheService();

private:
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("cletra-local")};
};

void TstZCleTraLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZCleTraLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstZCleTraLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("cletra-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    QCOMPARE(embedded, QStringLiteral("questions 2; pairs 1 -4o 7o; bars 4; keys 0 2# hidden; melody 2:14:7; check ''"));
    QCOMPARE(readLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZCleTraLevelCloud)
#include "tst_z_cletra_level_cloud.moc"
