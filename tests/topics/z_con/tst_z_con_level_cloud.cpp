/*
 * Reads the same concepts level from a local database and through a peer process started for the
 * test, and compares the results as text. Both databases are given the same row statements, so a
 * difference can only come from the way the level is read. The peer is started once, after the
 * concept list is loaded, and stopped when the tests are done.
 */
#include "topics/z_con/z_con_level.h"

#include "cloud_peer_fixture.h"
#include "content/reference/concept.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int TopicNum = 133;
constexpr int LevelNum = 1000001;
const QString LevelTable = QStringLiteral("Z_CON");

// A level of its own with two concepts and one number that is no concept.
QStringList rowStatements()
{
    return {QStringLiteral("INSERT INTO Z_CON (LEVEL_DEF_NUM) VALUES (1000001)"),
            QStringLiteral("INSERT INTO L_CONCEPT (LEVEL_DEF_NUM, CONCEPT_NUM) VALUES (1000001, 8)"),
            QStringLiteral("INSERT INTO L_CONCEPT (LEVEL_DEF_NUM, CONCEPT_NUM) VALUES (1000001, 4040)"),
            QStringLiteral("INSERT INTO L_CONCEPT (LEVEL_DEF_NUM, CONCEPT_NUM) VALUES (1000001, 3)")};
}

// The level as one text: its concepts, sorted, and its check.
QString readLevel(const QSqlDatabase &database, int levelNum)
{
    TZConLevel level;
    TTaskResult result;
    // A failed read becomes part of the text, so a comparison shows the error message instead of
    // just a mismatch.
    if (!readTestLevel(database, level, levelNum, TopicNum, LevelTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    QStringList concepts;
    for (const auto &item : std::as_const(level.concepts))
        concepts.append(item->question.text());
    // Neither database promises an order for the rows, so the questions are sorted before they are
    // joined.
    std::sort(concepts.begin(), concepts.end());
    return QStringLiteral("concepts %1; check '%2'").arg(concepts.join(u'|'), level.check());
}

} // namespace

class TstZConLevelCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameLevelThroughTheService();

private:
    // Members are destroyed in reverse order, so the folder holding the peer's database file
    // outlives the process object.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("con-local")};
};

void TstZConLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TConceptData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    // A null pointer means that the peer did not start. The test function, which dereferences it,
    // is not run when initTestCase fails.
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZConLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// A level of the school's own and a supplied one read the same through the service as from
// the embedded engine.
void TstZConLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("con-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local, LevelNum);
    // The local result is first held against a fixed text, so that two equal errors cannot pass as
    // agreement. Number 4040 is missing from it because it is no concept.
    QCOMPARE(embedded, QStringLiteral("concepts What is a melody?|What is an interval?; check ''"));
    QCOMPARE(readLevel(cloud, LevelNum), embedded);
    // This level is not among the inserted rows, so it shows that the peer also serves the levels
    // supplied with the database.
    QCOMPARE(readLevel(cloud, 133002), QStringLiteral("concepts What is a key signature?|What is a scale?; check ''"));
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZConLevelCloud)
#include "tst_z_con_level_cloud.moc"
