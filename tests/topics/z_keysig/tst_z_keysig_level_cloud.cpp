/*
 * Seeds the same rows into a packaged local database and into a database behind a cloud peer
 * process, then checks that the level reads identically through both. initTestCase starts the peer
 * with the rows once; the test opens the local database itself and connects to the running peer.
 * Both connections pass through readLevel, which flattens a level into one line of text, so a
 * single string comparison covers all the fields it prints.
 */
#include "topics/z_keysig/z_keysig_level.h"

#include "cloud_peer_fixture.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int KeySigTopicNum = 111;
constexpr int LevelNum = 1000001;
const QString KeySigTable = QStringLiteral("Z_KEYSIG");

// CLEF_ALTO and QUESTION_3 are left out of the insert, so the test also covers how unset columns
// read back. The keys go in with tonality 2 before tonality 1, and the last row belongs to level
// 1000002, which must not turn up in level 1000001.
QStringList rowStatements()
{
    return {QStringLiteral("INSERT INTO Z_KEYSIG (LEVEL_DEF_NUM, CLEF_TREBLE, CLEF_TENOR, CLEF_BASS, QUESTION_1, "
                           "QUESTION_2, QUESTION_4, SHOW_BAR_LINE_FINAL) VALUES (1000001, 0, 1, 1, 0, 1, 1, 1)"),
            QStringLiteral("INSERT INTO L_KEY VALUES (1000001, 2, 3, 0)"),
            QStringLiteral("INSERT INTO L_KEY VALUES (1000001, 1, 0, 1)"),
            QStringLiteral("INSERT INTO L_KEY VALUES (1000002, 1, 5, 1)")};
}

// The level as one text: clef flags, question flags, final bar line and keys.
QString readLevel(const QSqlDatabase &database)
{
    TZKeySigLevel level;
    level.initDefaults();
    TTaskResult result;
    // A failed read becomes text as well, so the comparison in the test fails with the reason in
    // its output.
    if (!readTestLevel(database, level, LevelNum, KeySigTopicNum, KeySigTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    QStringList parts{QStringLiteral("clefs %1%2%3%4")
                          .arg(level.clefs.treble)
                          .arg(level.clefs.alto)
                          .arg(level.clefs.tenor)
                          .arg(level.clefs.bass)};
    QString questions;
    for (const bool on : level.questionTypes)
        questions.append(on ? u'1' : u'0');
    parts.append(QStringLiteral("questions ") + questions);
    parts.append(QStringLiteral("final %1").arg(level.showBarLineFinal));
    for (const TKey &key : std::as_const(level.keys.keys))
        parts.append(QStringLiteral("key %1/%2/%3")
                         .arg(int(key.keyTonality))
                         .arg(key.keySignature.accidentals)
                         .arg(key.keySignature.sharps));
    parts.append(QStringLiteral("check '%1'").arg(level.check()));
    return parts.join(QStringLiteral("; "));
}

} // namespace

class TstZKeySigLevelCloud : public QObject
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
    TPackagedTestDatabase mDatabases{QStringLiteral("keysig-local")};
};

void TstZKeySigLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZKeySigLevelCloud::cleanupTestCase()
{
    // The peer's database path lies inside mFolder, so the peer is released while that folder
    // still exists.
    mStandIn.reset();
}

void TstZKeySigLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("keysig-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    // Treble 0, alto unset, tenor 1 and bass 1 give "0011"; questions 2 and 4 give "0101". Key
    // 1/0/1 comes first although it was inserted second.
    QCOMPARE(embedded, QStringLiteral("clefs 0011; questions 0101; final 1; key 1/0/1; key 2/3/0; check ''"));
    QCOMPARE(readLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZKeySigLevelCloud)
#include "tst_z_keysig_level_cloud.moc"
