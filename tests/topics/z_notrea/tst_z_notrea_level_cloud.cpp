/*
 * Checks that a level read through a cloud peer process equals the same level read from a local
 * database. One set of SQL statements fills both databases, and readLevel() turns each result into
 * text for comparison.
 */
#include "topics/z_notrea/z_notrea_level.h"

#include "cloud_peer_fixture.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_notrea_level_text.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int AdvancedTopicNum = 125;
constexpr int LevelNum = 1000001;
const QString AdvancedTable = QStringLiteral("Z_ADVNOTREA");

// Columns left out take the table's defaults, which is where the sharp and the note on lines in
// the expected text come from. LINE_BELOW is 6 on purpose: reading must bring it down to 4 on both
// routes.
QStringList rowStatements()
{
    return {QStringLiteral("INSERT INTO Z_ADVNOTREA (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2, CLEF_TREBLE, CLEF_ALTO, "
                           "CLEF_BASS, ACC_2SHARP, ACC_FLAT, NOTE_SPACE, LINE_ABOVE, LINE_BELOW, "
                           "IDENTIFY_HIDE_NOTATION, KEY_SHARP_2) VALUES (1000001, 0, 1, 0, 1, 0, 1, 0, 1, 3, 6, 1, 1)")};
}

// A failed read comes back as text too, so the comparison prints the error message in place of the
// level.
QString readLevel(const QSqlDatabase &database)
{
    TZNotReaLevel level;
    TTaskResult result;
    if (!readTestLevel(database, level, LevelNum, AdvancedTopicNum, AdvancedTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    return noteReadingLevelText(level)
        + QStringLiteral("; hide %1; key 2# %2; check '%3'")
              .arg(level.identifyHideNotation)
              .arg(level.keySigs.sharps[2])
              .arg(level.check());
}

} // namespace

class TstZNotReaLevelCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameLevelThroughTheService();

private:
    // Declared first and so destroyed last: the folder holds the peer's database file.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("notrea-local")};
};

void TstZNotReaLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZNotReaLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstZNotReaLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("notrea-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    // The local result is pinned to a literal first, so two equally wrong reads cannot pass as
    // agreement.
    QCOMPARE(embedded, QStringLiteral("q2 cA a#x pLS +3 -4; hide 1; key 2# 1; check ''"));
    QCOMPARE(readLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZNotReaLevelCloud)
#include "tst_z_notrea_level_cloud.moc"
