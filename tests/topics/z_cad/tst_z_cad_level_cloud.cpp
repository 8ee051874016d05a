#include "z_cad_fixture.h"

#include "cloud_peer_fixture.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int LevelNum = 1000001;

// A level of both key modes naming by chord numbers in the third terminology, with name
// and number rows of its own and a number row of another level.
QStringList rowStatements()
{
    return {QStringLiteral("INSERT INTO Z_CAD (LEVEL_DEF_NUM, MAJOR, MINOR, CADENCE_NUMS, TERMINOLOGY, PLAY_ONE_MELODY, "
                           "PLAY_TWO_MELODY) VALUES (1000001, 1, 1, 1, 2, 1, 1)"),
            QStringLiteral("INSERT INTO L_CAD_NUMBER VALUES (1000001, 7)"),
            QStringLiteral("INSERT INTO L_CAD_NUMBER VALUES (1000001, 2)"),
            QStringLiteral("INSERT INTO L_CAD_NAME VALUES (1000001, 3)"),
            QStringLiteral("INSERT INTO L_CAD_NUMBER VALUES (1000002, 4)")};
}

QString readLevel(const QSqlDatabase &database)
{
    TZCadLevel level;
    TTaskResult result;
    if (!readCadenceLevel(database, level, LevelNum, result))
        return QStringLiteral("error: ") + result.fullMessage();
    return levelText(level) + QStringLiteral("; check '%1'").arg(level.check());
}

} // namespace

class TstZCadLevelCloud : public QObject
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
    TPackagedTestDatabase mDatabases{QStringLiteral("cad-local")};
};

void TstZCadLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZCadLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// The level reads the same through the service as from the embedded engine: its own
// columns, the defaults of the others and the names and numbers of its own rows.
void TstZCadLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("cad-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    QCOMPARE(embedded, QStringLiteral("major 1 minor 1 names 0 [3] numbers 1 [2,7] terminology 2 play 011; check ''"));
    QCOMPARE(readLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZCadLevelCloud)
#include "tst_z_cad_level_cloud.moc"
