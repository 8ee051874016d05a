/*
 * Reads one supplied level twice, from a local database and through a connection to a peer process
 * standing in for the cloud service, and requires the same result. readLevel() flattens the level
 * to a single text, so one string comparison covers flags, time signatures and check. The peer is
 * started in initTestCase(), before a cloud connection can be opened, and ended in
 * cleanupTestCase().
 */
#include "topics/z_metrec/z_metrec_level.h"

#include "cloud_peer_fixture.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "level_block_fixture.h"
#include "metre_level_text.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int MetRecTopicNum = 122;
// 6/8, 9/8 and 12/8 beside the simple metres.
constexpr int LevelNum = 122004;

// The level as one text: question flags, time signatures with their settings, the check.
QString readLevel(const QSqlDatabase &database)
{
    TZMetRecLevel level;
    TTaskResult result;
    // A failed read is returned as text too, so the comparison shows its reason. Two equal errors
    // cannot pass as agreement, since the local text must begin with "questions 111".
    if (!readTestLevel(database, level, LevelNum, MetRecTopicNum, QStringLiteral("Z_METREC"), result))
        return QStringLiteral("error: ") + result.fullMessage();
    return QStringLiteral("questions %1; %2; check '%3'")
        .arg(questionDigits(level), timeSigsText(level), level.check());
}

} // namespace

class TstZMetRecLevelCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameLevelThroughTheService();

private:
    // The peer's database path lies in this folder, which is removed on destruction. Members go in
    // reverse order, so mStandIn, declared later, is gone first.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTimeSignatures mSupplied;
    TPackagedTestDatabase mDatabases{QStringLiteral("z_metrec_local")};
};

void TstZMetRecLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QCOMPARE(mSupplied.load(), QString());
    TTaskResult result;
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, mSupplied.connection()),
             qPrintable(result.fullMessage()));
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), {}, &error);
    // A null pointer means the peer did not start, and error then says why.
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZMetRecLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// A supplied metre level, with its rhythm block's rows, read through the cloud stand-in's
// answer to a batch request as it reads from the database.
void TstZMetRecLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open();
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("z_metrec_cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    // The local text is checked by itself first, so that the cloud is compared with a level known
    // to ask every type and pass its check.
    QVERIFY2(embedded.startsWith(QLatin1String("questions 111; 6:")) && embedded.endsWith(QLatin1String("check ''")),
             qPrintable(embedded));
    // The leading space ties the match to the start of an entry, so a code merely ending in 23
    // would not do.
    QVERIFY2(embedded.contains(QLatin1String(" 23:4,4.,8|2-3|60-80")), qPrintable(embedded));
    QCOMPARE(readLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZMetRecLevelCloud)
#include "tst_z_metrec_level_cloud.moc"
