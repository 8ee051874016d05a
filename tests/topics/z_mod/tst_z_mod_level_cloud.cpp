#include "topics/z_mod/z_mod_level.h"

#include "cloud_peer_fixture.h"
#include "level_block_fixture.h"
#include "modulation_level_text.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int ModTopicNum = 118;
constexpr int LevelNum = 1000001;
const QString ModTable = QStringLiteral("Z_MOD");

// Kinds not named here read back as 0. Of the nine kinds the third, seventh and ninth are set,
// which gives 001000101, and the final key alone gives questions 01.
QStringList rowStatements()
{
    return {QStringLiteral("INSERT INTO Z_MOD (LEVEL_DEF_NUM, ASK_FINALKEY, MOD_MAJTON_RELMIN, MOD_MINTON_MAJTON, "
                           "MOD_MINTON_MAJNAT7, SHARPS, FLATS, SHOWKEYSIG) VALUES (1000001, 1, 1, 1, 1, 5, 2, 1)")};
}

// The level as one text: question flags, kinds, sharps, flats, the key-signature flag and
// the check.
QString readLevel(const QSqlDatabase &database)
{
    TZModLevel level;
    TTaskResult result;
    // A failed read becomes text too, so the comparison prints the reason instead of a bare
    // mismatch.
    if (!readTestLevel(database, level, LevelNum, ModTopicNum, ModTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    return QStringLiteral("questions %1; kinds %2; sharps %3; flats %4; shown %5; check '%6'")
        .arg(questionDigits(level), typeDigits(level))
        .arg(level.sharps)
        .arg(level.flats)
        .arg(level.showKeySignature)
        .arg(level.check());
}

} // namespace

class TstZModLevelCloud : public QObject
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
    TPackagedTestDatabase mDatabases{QStringLiteral("z_mod_local")};
};

void TstZModLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZModLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// One modulation level read through the cloud stand-in's answer to a batch request, as it
// reads from the database.
void TstZModLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("z_mod_cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    // The literal is checked first: two equal but wrong readings, such as the same error text on
    // both sides, would pass the comparison below.
    QCOMPARE(embedded, QStringLiteral("questions 01; kinds 001000101; sharps 5; flats 2; shown 1; check ''"));
    QCOMPARE(readLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZModLevelCloud)
#include "tst_z_mod_level_cloud.moc"
