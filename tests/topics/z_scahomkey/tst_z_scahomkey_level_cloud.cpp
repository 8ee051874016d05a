#include "topics/z_scahomkey/z_scahomkey_level.h"

#include "cloud_peer_fixture.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_scahomkey_fixture.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int TopicNum = 117;
constexpr int LevelNum = 1000001;
const QString LevelTable = QStringLiteral("Z_SCAHOMKEY");

// A level of both question types and three modes, one of them (4, harmonic minor) without
// a home key, and a row of another level.
QStringList rowStatements()
{
    return {QStringLiteral("INSERT INTO Z_SCAHOMKEY (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2) VALUES (1000001, 0, 1)"),
            QStringLiteral("INSERT INTO Z_SCAHOMKEY_L VALUES (1000001, 21)"),
            QStringLiteral("INSERT INTO Z_SCAHOMKEY_L VALUES (1000001, 4)"),
            QStringLiteral("INSERT INTO Z_SCAHOMKEY_L VALUES (1000001, 7)"),
            QStringLiteral("INSERT INTO Z_SCAHOMKEY_L VALUES (1000002, 8)")};
}

// The level as one text: its question types, its modes with source and degree, its check.
QString readLevel(const QSqlDatabase &database)
{
    TZScaHomKeyLevel level;
    TTaskResult result;
    if (!readTestLevel(database, level, LevelNum, TopicNum, LevelTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    QStringList parts{QStringLiteral("types %1%2").arg(int(level.questionTypes[0])).arg(int(level.questionTypes[1]))};
    for (const auto &mode : std::as_const(level.modes))
        parts.append(QStringLiteral("mode %1 from %2/%3")
                         .arg(mode->scale->scaleNum)
                         .arg(mode->sourceScale->scaleNum)
                         .arg(mode->degree));
    parts.append(QStringLiteral("check '%1'").arg(level.check()));
    return parts.join(QStringLiteral("; "));
}

} // namespace

class TstZScaHomKeyLevelCloud : public QObject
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
    TPackagedTestDatabase mDatabases{QStringLiteral("scahomkey-local")};
};

void TstZScaHomKeyLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZScaHomKeyLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// The level reads the same through the service as from the embedded engine, in the order
// stored, the number without a home key left out.
void TstZScaHomKeyLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QVERIFY(readScaleHomeKeys(local));
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("scahomkey-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    QCOMPARE(embedded, QStringLiteral("types 01; mode 21 from 3/6; mode 7 from 1/4; check ''"));
    QCOMPARE(readLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZScaHomKeyLevelCloud)
#include "tst_z_scahomkey_level_cloud.moc"
