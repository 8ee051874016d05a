/*
 * Reads the same ornament level over two connections, one to the local packaged database and one
 * to a peer process started in initTestCase, and compares the results as text. Both databases get
 * the statements from rowStatements, so a difference can only come from the path the data takes.
 * The ornament list is loaded once from the local database and serves both reads.
 */
#include "topics/z_orn/z_orn_level.h"

#include "cloud_peer_fixture.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_orn_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int TopicNum = 152;
constexpr int LevelNum = 1000001;
const QString LevelTable = QStringLiteral("Z_ORN");

// A level of its own asking names with the turn pictures, its ornaments stored out of
// order and one that is not in the list.
QStringList rowStatements()
{
    // Ornament 77 is not in the list, so the stored 7, 77, 2 should read as 2,7: the rows test
    // both the dropping and the ordering.
    return {QStringLiteral("INSERT INTO Z_ORN (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2, ACCIDENTALS, TRILLTURNS) "
                           "VALUES (1000001, 0, 1, 0, 1)"),
            QStringLiteral("INSERT INTO L_ORNAMENT (LEVEL_DEF_NUM, ORNAMENT_NUM) VALUES (1000001, 7)"),
            QStringLiteral("INSERT INTO L_ORNAMENT (LEVEL_DEF_NUM, ORNAMENT_NUM) VALUES (1000001, 77)"),
            QStringLiteral("INSERT INTO L_ORNAMENT (LEVEL_DEF_NUM, ORNAMENT_NUM) VALUES (1000001, 2)")};
}

// The level as one text: its flags, its ornaments and its check.
QString readLevel(const QSqlDatabase &database, int levelNum)
{
    TZOrnLevel level;
    TTaskResult result;
    // A failed read becomes part of the returned text, so the comparison in the test prints the
    // reason.
    if (!readTestLevel(database, level, levelNum, TopicNum, LevelTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    return QStringLiteral("kinds %1%2; accidentals %3; turns %4; ornaments %5; check '%6'")
        .arg(int(level.examplesOn))
        .arg(int(level.namesOn))
        .arg(int(level.accidentals))
        .arg(int(level.trillTurns))
        .arg(numbersText(level.ornaments), level.check());
}

} // namespace

class TstZOrnLevelCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameLevelThroughTheService();

private:
    // Holds the peer's files, and is declared before the peer so that it is destroyed after it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("orn-local")};
};

void TstZOrnLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TOrnamentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    QString error;
    // Returns null on failure with the reason in error, which the next line reports.
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZOrnLevelCloud::cleanupTestCase()
{
    // Releases the peer before the temporary folder with its database goes away.
    mStandIn.reset();
}

// A level of the school's own and a supplied one read the same through the service as from
// the embedded engine.
void TstZOrnLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("orn-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local, LevelNum);
    // The local text is checked against a literal first; otherwise two equal error texts would
    // pass the comparison below.
    QCOMPARE(embedded, QStringLiteral("kinds 01; accidentals 0; turns 1; ornaments 2,7; check ''"));
    QCOMPARE(readLevel(cloud, LevelNum), embedded);
    // This level is not in rowStatements; it comes with the database, so the peer must serve
    // supplied content as well.
    QCOMPARE(readLevel(cloud, 152002), QStringLiteral("kinds 11; accidentals 0; turns 0; ornaments 2,3; check ''"));
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZOrnLevelCloud)
#include "tst_z_orn_level_cloud.moc"
