#include "z_int_level_text.h"

#include "cloud_peer_fixture.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int LevelNum = 1000001;

// The statements write the level number out, so it must stay equal to LevelNum. Keys are inserted
// with tonality 2 first, while the expected text has tonality 1 first, so the read's order is not
// that of insertion.
QStringList rowStatements()
{
    return {QStringLiteral("INSERT INTO Z_INT (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2, QUESTION_3, CLEF_TREBLE, "
                           "CLEF_BASS, IDENTIFY_HIDE_NOTATION, START_RANDOM, START_TONIC, SHOW_KEY_SIGNATURE) "
                           "VALUES (1000001, 0, 1, 1, 0, 1, 1, 0, 1, 0)"),
            QStringLiteral("INSERT INTO L_INTERVAL VALUES (1000001, 6, 24)"),
            QStringLiteral("INSERT INTO L_INTERVAL VALUES (1000001, 9, 43)"),
            QStringLiteral("INSERT INTO L_INTERVAL VALUES (1000001, 4, 148)"),
            QStringLiteral("INSERT INTO L_KEY VALUES (1000001, 2, 1, 1)"),
            QStringLiteral("INSERT INTO L_KEY VALUES (1000001, 1, 3, 0)"),
            QStringLiteral("INSERT INTO L_CONTROLLER VALUES (1000001, 1, 0, 1, 0, 2, 1)")};
}

QString readLevel(const QSqlDatabase &database)
{
    TZIntLevel level;
    TTaskResult result;
    // A failure becomes text, so the comparison prints its reason.
    if (!readIntervalLevel(database, level, LevelNum, result))
        return QStringLiteral("error: ") + result.fullMessage();
    return levelText(level);
}

} // namespace

// An interval level reads the same whether its batch runs on the database or goes to the
// service as one request.
class TstZIntLevelCloud : public QObject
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
    // Declared after mFolder and so destroyed before it, as the process's database lies in that
    // folder.
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("interval-level-local")};
};

void TstZIntLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZIntLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstZIntLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("interval-level-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    // Comparing with a fixed text first rules out that both reads agree merely because both
    // failed.
    const QString embedded = readLevel(local);
    // The compound tritone is no interval the level asks, so its row is not read.
    QCOMPARE(embedded, QStringLiteral("questions 011; intervals 6:24,9:43; clefs 0001; start 01; signature 0; "
                                      "keys 1:3:0,2:1:1; controllers 10100 default 2 disable 1; hide 1"));
    QCOMPARE(readLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZIntLevelCloud)
#include "tst_z_int_level_cloud.moc"
