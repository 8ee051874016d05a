/*
 * Reads the same levels from a local database and through a cloud peer process, and compares them
 * as text. initTestCase loads the catalogue and starts the peer with the rows that the local
 * database also gets, so a difference can come only from the way the data travels. The peer serves
 * until cleanupTestCase ends it.
 */
#include "topics/z_insran/z_insran_level.h"

#include "cloud_peer_fixture.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_insran_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int InsRanCloudTopicNum = 142;
constexpr int InsRanCloudLevelNum = 1000001;
const QString InsRanCloudTable = QStringLiteral("Z_INSRAN");

// A level of its own asking the professional range, its instruments stored out of order and
// one that is not in the catalogue.
QStringList insRanCloudRows()
{
    // Expected back as "7,15": sorted by number, with the unknown 999 dropped and no error raised.
    return {QStringLiteral("INSERT INTO Z_INSRAN (LEVEL_DEF_NUM, RANGE_COMFORTABLE, RANGE_PRO) VALUES (1000001, 0, 1)"),
            QStringLiteral("INSERT INTO L_INSTRUMENT (LEVEL_DEF_NUM, INSTRUMENT_NUM) VALUES (1000001, 15)"),
            QStringLiteral("INSERT INTO L_INSTRUMENT (LEVEL_DEF_NUM, INSTRUMENT_NUM) VALUES (1000001, 999)"),
            QStringLiteral("INSERT INTO L_INSTRUMENT (LEVEL_DEF_NUM, INSTRUMENT_NUM) VALUES (1000001, 7)")};
}

// The level as one text: its flags, its instruments and its check.
QString insRanCloudLevel(const QSqlDatabase &database, int levelNum)
{
    TZInsRanLevel level;
    TTaskResult result;
    // A failed read becomes part of the text, so the comparison shows its message.
    if (!readTestLevel(database, level, levelNum, InsRanCloudTopicNum, InsRanCloudTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    // The quotes make an empty check result visible as ''. The last two values go in with one
    // call, so a percent sign in the first is not taken for a place marker.
    return QStringLiteral("types %1%2; instruments %3; check '%4'")
        .arg(int(level.rangeTypes[0]))
        .arg(int(level.rangeTypes[1]))
        .arg(insRanNumbersText(level.instruments.instruments), level.check());
}

} // namespace

class TstZInsRanLevelCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameLevelThroughTheService();

private:
    // Declared before the peer and so destroyed after it, because the peer's database file lies in
    // this folder.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("insran-local")};
};

void TstZInsRanLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), insRanCloudRows(),
                                                &error);
    // The pointer is null when the peer could not be set up, and error then tells why.
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZInsRanLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// A level of the school's own and a supplied one read the same through the service as from
// the embedded engine.
void TstZInsRanLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(insRanCloudRows());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("insran-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = insRanCloudLevel(local, InsRanCloudLevelNum);
    // Fixing the local text first matters: two reads that failed in the same way would otherwise
    // count as equal.
    QCOMPARE(embedded, QStringLiteral("types 01; instruments 7,15; check ''"));
    QCOMPARE(insRanCloudLevel(cloud, InsRanCloudLevelNum), embedded);
    QCOMPARE(insRanCloudLevel(cloud, 142003), QStringLiteral("types 11; instruments 8,9,10,15; check ''"));
    // Closed while the peer is still running.
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZInsRanLevelCloud)
#include "tst_z_insran_level_cloud.moc"
