/*
 * Compares a terms level read through a cloud connection with the same level read from a local
 * database. Both sides start from the same row statements, and readLevel turns each result, or its
 * error, into one text that can be compared directly. The peer process is started once, before the
 * test, and released at the end while the temporary folder still exists.
 */
#include "topics/z_ter/z_ter_level.h"

#include "cloud_peer_fixture.h"
#include "content/reference/term.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

namespace {

constexpr int TopicNum = 132;
constexpr int LevelNum = 1000001;
const QString LevelTable = QStringLiteral("Z_TER");

// A level of its own with two terms and one number that is no term.
QStringList rowStatements()
{
    // The number must equal LevelNum, which the test reads back. Term 4040 is there to be dropped
    // on reading.
    return {QStringLiteral("INSERT INTO Z_TER (LEVEL_DEF_NUM) VALUES (1000001)"),
            QStringLiteral("INSERT INTO L_TERM (LEVEL_DEF_NUM, TERM_NUM) VALUES (1000001, 8)"),
            QStringLiteral("INSERT INTO L_TERM (LEVEL_DEF_NUM, TERM_NUM) VALUES (1000001, 4040)"),
            QStringLiteral("INSERT INTO L_TERM (LEVEL_DEF_NUM, TERM_NUM) VALUES (1000001, 3)")};
}

// The level as one text: its terms, sorted, and its check.
QString readLevel(const QSqlDatabase &database, int levelNum)
{
    // A failed read comes back as text too, so a comparison shows the error message instead of
    // just failing.
    TZTerLevel level;
    TTaskResult result;
    if (!readTestLevel(database, level, levelNum, TopicNum, LevelTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    QStringList terms;
    for (const auto &term : std::as_const(level.terms))
        terms.append(term->question);
    std::sort(terms.begin(), terms.end());
    return QStringLiteral("terms %1; check '%2'").arg(terms.join(u','), level.check());
}

} // namespace

class TstZTerLevelCloud : public QObject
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
    // Declared after the folder, the authority and the transport settings it was started with, so
    // it would be destroyed before them even without the reset in cleanupTestCase.
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("ter-local")};
};

void TstZTerLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TTermData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZTerLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// A level of the school's own and a supplied one read the same through the service as from
// the embedded engine.
void TstZTerLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("ter-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local, LevelNum);
    // The local result is pinned to a literal first; otherwise two identical errors would count as
    // agreement. Terms 3 and 8 appear as Adagio and Staccato, and 4040 is gone.
    QCOMPARE(embedded, QStringLiteral("terms Adagio,Staccato; check ''"));
    QCOMPARE(readLevel(cloud, LevelNum), embedded);
    // A supplied level needs none of the inserted rows, so this covers data that the service's
    // database already holds.
    QCOMPARE(readLevel(cloud, 132002), QStringLiteral("terms Crescendo,Pianissimo; check ''"));
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZTerLevelCloud)
#include "tst_z_ter_level_cloud.moc"
