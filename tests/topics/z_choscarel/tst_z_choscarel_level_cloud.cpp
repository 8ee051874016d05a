/*
 * Checks that a level read through the cloud service equals the same level read from a local
 * database. Both databases get the same rows, and each read is turned into one text for
 * comparison. Chord and scale data are loaded from the local database only and kept in shared
 * instances, so both reads resolve their chord numbers against the same data. The peer process is
 * started before the test and dropped after it.
 */
#include "topics/z_choscarel/z_choscarel_level.h"

#include "cloud_peer_fixture.h"
#include "content/theory_reference/chord_data.h"
#include "content/theory_reference/scale.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int TopicNum = 116;
constexpr int LevelNum = 1000001;
const QString LevelTable = QStringLiteral("Z_CHOSCAREL");

// A level of three chords, one of them (99999) without relation data, and a row of
// another level.
QStringList rowStatements()
{
    // Chord 30 belongs to level 1000002, so it would turn up in the text if a read ignored the
    // level number.
    return {QStringLiteral("INSERT INTO Z_CHOSCAREL (LEVEL_DEF_NUM) VALUES (1000001)"),
            QStringLiteral("INSERT INTO Z_CHOSCAREL_RELATION VALUES (1000001, 47)"),
            QStringLiteral("INSERT INTO Z_CHOSCAREL_RELATION VALUES (1000001, 99999)"),
            QStringLiteral("INSERT INTO Z_CHOSCAREL_RELATION VALUES (1000001, 29)"),
            QStringLiteral("INSERT INTO Z_CHOSCAREL_RELATION VALUES (1000002, 30)")};
}

// The level as one text: its chords with their scales, and its check.
QString readLevel(const QSqlDatabase &database)
{
    TZChoScaRelLevel level;
    TTaskResult result;
    // A failure becomes the returned text, so a comparison shows its message and does not mistake
    // it for a level without chords.
    if (!readTestLevel(database, level, LevelNum, TopicNum, LevelTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    QStringList parts;
    for (const auto &relation : std::as_const(level.relations)) {
        QStringList scales;
        for (const auto &scale : relation->scales)
            scales.append(QString::number(scale->scaleNum));
        parts.append(QStringLiteral("chord %1/%2").arg(relation->chord->chordNum).arg(scales.join(u',')));
    }
    parts.append(QStringLiteral("check '%1'").arg(level.check()));
    return parts.join(QStringLiteral("; "));
}

} // namespace

class TstZChoScaRelLevelCloud : public QObject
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
    TPackagedTestDatabase mDatabases{QStringLiteral("choscarel-local")};
};

void TstZChoScaRelLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    // The pointer is null on failure, and error then holds the reason that the next check reports.
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZChoScaRelLevelCloud::cleanupTestCase()
{
    // Drops the peer while mFolder, where its database file lies, still exists. Resetting an empty
    // pointer does nothing.
    mStandIn.reset();
}

// The level reads the same through the service as from the embedded engine, in the order
// stored, the chord without relation data left out.
void TstZChoScaRelLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    TTaskResult result;
    // Has to come before the first readLevel(), which can find relations only for chords already
    // loaded.
    QVERIFY2(TChordData::instance()->readDB(result, local) && TScaleData::instance()->readDB(result, local)
                 && TChordScaleRelationData::instance()->readDB(result, local),
             qPrintable(result.fullMessage()));
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("choscarel-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    // The local result is held against a literal first. Comparing only the two reads with each
    // other would also pass if both returned the same error text.
    QCOMPARE(embedded, QStringLiteral("chord 47/22; chord 29/8,19; check ''"));
    QCOMPARE(readLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZChoScaRelLevelCloud)
#include "tst_z_choscarel_level_cloud.moc"
