/*
 * Plants one set of rows in a local database and in one served by a separate peer process, then
 * expects readChordLevel to give the same text from both. Since rowStatements feeds both sides, a
 * difference must come from the way the data is fetched. initTestCase loads the chord data and
 * starts the peer, which has to stay up until the cloud connection is closed.
 */
#include "z_cho_level_text.h"

#include "cloud_peer_fixture.h"
#include "content/theory_reference/chord_data.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

// The statements below spell this number out, so both have to change together.
constexpr int LevelNum = 1000001;

// The key rows go in as 2:1:1 and then 1:3:0, while the expected text lists them the other way
// round, so the insertion order does not show.
QStringList rowStatements()
{
    return {QStringLiteral("INSERT INTO Z_JAZCHO (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2, IDENTIFY_HIDE_NOTATION, "
                           "SHOW_KEY_SIGNATURE, START_FIXED_NOTENAMES, USE_VOICED, CLEF_TREBLE, CLEF_BASS, "
                           "START_FIXED, STARTING_NOTE) VALUES (1000001, 0, 1, 1, 1, 1, 0, 0, 1, 1, 'O4F#')"),
            QStringLiteral("INSERT INTO L_CHORD VALUES (1000001, 29)"),
            QStringLiteral("INSERT INTO L_CHORD VALUES (1000001, 30)"),
            QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 29, 5)"),
            QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 30, 2)"),
            QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 30, 21)"),
            QStringLiteral("INSERT INTO L_KEY VALUES (1000001, 2, 1, 1)"),
            QStringLiteral("INSERT INTO L_KEY VALUES (1000001, 1, 3, 0)"),
            QStringLiteral("INSERT INTO L_CONTROLLER VALUES (1000001, 1, 0, 1, 0, 2, 1)")};
}

// A failed read becomes text too, so its message appears in the failed comparison.
QString readLevel(const QSqlDatabase &database)
{
    TZChoLevel level;
    TTaskResult result;
    if (!readChordLevel(database, level, JazzChordTopicNum, LevelNum, result))
        return QStringLiteral("error: ") + result.fullMessage();
    return levelText(level);
}

} // namespace

// A jazz chord level reads the same whether its batch runs on the database or goes to the
// service as one request.
class TstZChoLevelCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameLevelThroughTheService();

private:
    // Declared before mStandIn and so destroyed after it, because the peer's database file lies in
    // this folder.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-cho-chord-level-local")};
};

void TstZChoLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZChoLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstZChoLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("dev-cho-chord-level-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    // The local text is first held against a literal, so two equal errors or two equally wrong
    // reads cannot pass. QUESTION_1 = 0 and QUESTION_2 = 1, for example, appear as "questions 01".
    QCOMPARE(embedded, QStringLiteral("chords 29(5),30(2/21); clefs 0001; controllers 10100 default 2 disable 1; "
                                      "hide 1; keys 1:3:0,2:1:1; questions 01; signature 1 in keys 1 voiced 0; "
                                      "start 1 O4F#"));
    QCOMPARE(readLevel(cloud), embedded);
    // Closed here because the peer at the other end is ended in cleanupTestCase.
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZChoLevelCloud)
#include "tst_z_cho_level_cloud.moc"
