/*
 * Reads the same symbol levels over two connections, one to a local packaged database and one to a
 * separate peer process, and compares the results as text. rowStatements feeds both databases, so
 * a difference can only come from the way the rows are read. The symbol list is loaded once from
 * the local database and serves both reads. The peer must be running before a connection to it is
 * opened, and is stopped when the tests end.
 */
#include "topics/z_sym/z_sym_level.h"

#include "cloud_peer_fixture.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int TopicNum = 131;
constexpr int LevelNum = 1000001;
const QString LevelTable = QStringLiteral("Z_SYM");

// A level of its own with three symbols, one of them missing from the symbol list.
QStringList rowStatements()
{
    // The Z_SYM row is followed by its symbols in the order 12, 4040, 3. After dropping 4040 and
    // sorting, readLevel gives "symbols 3,12".
    return {QStringLiteral("INSERT INTO Z_SYM (LEVEL_DEF_NUM) VALUES (1000001)"),
            QStringLiteral("INSERT INTO L_SYMBOL (LEVEL_DEF_NUM, SYMBOL_NUM) VALUES (1000001, 12)"),
            QStringLiteral("INSERT INTO L_SYMBOL (LEVEL_DEF_NUM, SYMBOL_NUM) VALUES (1000001, 4040)"),
            QStringLiteral("INSERT INTO L_SYMBOL (LEVEL_DEF_NUM, SYMBOL_NUM) VALUES (1000001, 3)")};
}

// The level as one text: its symbol numbers, sorted, and its check.
QString readLevel(const QSqlDatabase &database, int levelNum)
{
    TZSymLevel level;
    TTaskResult result;
    // A failed read comes back as text too, so the comparison in the test prints the reason.
    if (!readTestLevel(database, level, levelNum, TopicNum, LevelTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    QList<int> list = TSymbolData::nums(level.symbols());
    std::sort(list.begin(), list.end());
    QStringList texts;
    for (int number : list)
        texts.append(QString::number(number));
    return QStringLiteral("symbols %1; check '%2'").arg(texts.join(u','), level.check());
}

} // namespace

class TstZSymLevelCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameLevelThroughTheService();

private:
    // Holds the peer's database file. It is declared before mStandIn and so destroyed after it,
    // which keeps the folder in place while the process lives.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("sym-local")};
};

void TstZSymLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TSymbolData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    // A null pointer means the peer did not start; the reason is in error.
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZSymLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

// A level of the school's own and a supplied one read the same through the service as from
// the embedded engine.
void TstZSymLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("sym-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local, LevelNum);
    // The local text is compared with a literal first. Comparing only the two reads would also
    // pass if both failed with the same error.
    QCOMPARE(embedded, QStringLiteral("symbols 3,12; check ''"));
    QCOMPARE(readLevel(cloud, LevelNum), embedded);
    // Level 131003 is not in rowStatements; it comes with the packaged data, so this also shows
    // that the peer serves the supplied content.
    QCOMPARE(readLevel(cloud, 131003), QStringLiteral("symbols 11,12,13; check ''"));
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZSymLevelCloud)
#include "tst_z_sym_level_cloud.moc"
