/*
 * Checks that one stored level gives the same text whether it is read from a local test database
 * or over a connection to a separate peer process. Both sides get the same rows from
 * rowStatements(), and readLevel() turns either a level or an error into one string, so a single
 * comparison covers every setting. The peer must be running before the test connects, which
 * initTestCase() sees to.
 */
#include "z_diacho_fixture.h"

#include "cloud_peer_fixture.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int LevelNum = 1000001;

// A level of both tonalities with its own naming options, and chord rows of another level.
QStringList rowStatements()
{
    // Chord 13 goes in before chord 1, yet the expected text has "1:1,13", so the order of
    // insertion must not show. The row of level 1000002 would add chord 4 to tonality 1 if the
    // read ignored the level number.
    return {QStringLiteral("INSERT INTO Z_DIACHO (LEVEL_DEF_NUM, QUESTION_1, TERMINOLOGY_3, CS_ROMAN, CLEF_BASS, "
                           "KEY_SHARP_2, DISPLAY_FIRST_NOTE) VALUES (1000001, 0, 1, 2, 1, 1, 0)"),
            QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (1000001, 1, 13)"),
            QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (1000001, 1, 1)"),
            QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (1000001, 2, 104)"),
            QStringLiteral("INSERT INTO L_HARMONY_CHORD VALUES (1000002, 1, 4)")};
}

QString readLevel(const QSqlDatabase &database)
{
    TZDiaChoLevel level;
    TTaskResult result;
    // A failed read becomes text as well, so QCOMPARE prints the error message instead of a bare
    // false.
    if (!readDiatonicLevel(database, level, LevelNum, result))
        return QStringLiteral("error: ") + result.fullMessage();
    return levelText(level) + QStringLiteral("; check '%1'").arg(level.check());
}

} // namespace

class TstZDiaChoLevelCloud : public QObject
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
    TPackagedTestDatabase mDatabases{QStringLiteral("diacho-local")};
};

void TstZDiaChoLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZDiaChoLevelCloud::cleanupTestCase()
{
    // Ends the peer while mFolder, which holds its database file, still exists.
    mStandIn.reset();
}

// The level reads the same through the service as from the embedded engine: its own
// columns, the defaults of the others and the chords of each tonality.
void TstZDiaChoLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("diacho-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    // QUESTION_1 = 0 gives "01", and KEY_SHARP_2 = 1 sets index 2 of the sharps, beside index 0
    // that is on by default: "10100000".
    QCOMPARE(embedded, QStringLiteral("questions 01; terms 101; clefs 1001; roman 2 figured 1 alternate 0; "
                                      "keys 10100000/10000000 shown 1; first note 0; tonalities 1:1,13 2:104; "
                                      "check ''"));
    QCOMPARE(readLevel(cloud), embedded);
    // Closed here because the peer behind this connection goes away in cleanupTestCase().
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZDiaChoLevelCloud)
#include "tst_z_diacho_level_cloud.moc"
