#include "topics/z_scadeg/z_scadeg_level.h"

#include "cloud_peer_fixture.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_scadeg_level_text.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

// One scale-degree level read through the cloud stand-in's answer to a batch request, as it
// reads from the embedded engine: its own columns, a stored bar count the editor does not
// offer, DEG_8 set, and its keys.

namespace {

constexpr int ScaDegTopicNum = 113;
constexpr int LevelNum = 1000001;
const QString ScaDegTable = QStringLiteral("Z_SCADEG");

QStringList rowStatements()
{
    // The key of level 1000002 belongs to another level and must not turn up in the result, and
    // the two keys of this level are inserted against key order. The L_KEY inserts name no
    // columns, so they depend on the table's column order.
    return {QStringLiteral("INSERT INTO Z_SCADEG (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2, Q2_NUMBER_BAR, TERM_TECHNICAL, "
                           "TERM_NUMERIC, TERM_SOLFEGE, CLEF_TREBLE, CLEF_ALTO, CLEF_TENOR, CLEF_BASS, DEG_1, DEG_2, "
                           "DEG_3, DEG_4, DEG_5, DEG_6, DEG_7, DEG_8) "
                           "VALUES (1000001, 0, 1, 3, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1, 0, 1, 1, 0, 1)"),
            QStringLiteral("INSERT INTO L_KEY VALUES (1000001, 2, 3, 0)"),
            QStringLiteral("INSERT INTO L_KEY VALUES (1000001, 1, 2, 1)"),
            QStringLiteral("INSERT INTO L_KEY VALUES (1000002, 1, 5, 1)")};
}

QString readLevel(const QSqlDatabase &database)
{
    TZScaDegLevel level;
    TTaskResult result;
    // A failed read becomes part of the text, so the comparison shows its message.
    if (!readTestLevel(database, level, LevelNum, ScaDegTopicNum, ScaDegTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    return QStringLiteral("q%1 bars %2 deg %3 term %4 clefs %5 keys %6 check '%7'")
        .arg(digitsOf(level.questionTypes))
        .arg(level.numberOfBars)
        .arg(digitsOf(level.degrees), terminologyLetters(level), clefLetters(level.clefs), keysText(level),
             level.check());
}

} // namespace

class TstZScaDegLevelCloud : public QObject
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
    // Declared after mFolder, so that it is destroyed before the folder holding its database file
    // is removed.
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("scadeg-local")};
};

void TstZScaDegLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZScaDegLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstZScaDegLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("scadeg-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    // Pins the embedded result first, since two readings that are wrong alike would still be
    // equal. The degree flags 1,0,1,0,1,1,0,1 give 1356, with DEG_8 left out.
    QCOMPARE(embedded, QStringLiteral("q2 bars 3 deg 1356 term NS clefs AB keys 1:2#,2:3b check ''"));
    QCOMPARE(readLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZScaDegLevelCloud)
#include "tst_z_scadeg_level_cloud.moc"
