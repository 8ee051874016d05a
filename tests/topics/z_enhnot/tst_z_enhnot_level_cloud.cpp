
#include "cloud_peer_fixture.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_enhnot_level_text.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

constexpr int EnharmonicTopicNum = 154;
constexpr int LevelNum = 1000001;
const QString EnharmonicTable = QStringLiteral("Z_ENHNOT");

QStringList rowStatements()
{
    return {QStringLiteral("INSERT INTO Z_ENHNOT (LEVEL_DEF_NUM, QUESTION_1, QUESTION_2, CLEF_TREBLE, CLEF_TENOR, "
                           "DBL_FLAT, DBL_SHARP, NOTE_1_4, NOTE_3_1, NOTE_7_3, NOTE_4_5) "
                           "VALUES (1000001, 0, 1, 0, 1, 1, 0, 1, 1, 1, 1)")};
}

QString readLevel(const QSqlDatabase &database)
{
    TZEnhNotLevel level;
    TTaskResult result;
    // A failed read becomes the returned text, so the comparison in the test shows its message.
    if (!readTestLevel(database, level, LevelNum, EnharmonicTopicNum, EnharmonicTable, result))
        return QStringLiteral("error: ") + result.fullMessage();
    return levelText(level) + QStringLiteral("; check '%1'").arg(level.check());
}

} // namespace

class TstZEnhNotLevelCloud : public QObject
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
    TPackagedTestDatabase mDatabases{QStringLiteral("enhnot-local")};
};

void TstZEnhNotLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZEnhNotLevelCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstZEnhNotLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("enhnot-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readLevel(local);
    // The note columns count the letter first, then the accidental: NOTE_3_1 is Ebb, NOTE_7_3 is
    // B, NOTE_1_4 is C# and NOTE_4_5 is F##. The expected order follows the accidental number (1,
    // 3, 4, 5), not the letter or the order in the INSERT.
    QCOMPARE(embedded, QStringLiteral("q2 cN dF nEbb,B,C#,F##; check ''"));
    QCOMPARE(readLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZEnhNotLevelCloud)
#include "tst_z_enhnot_level_cloud.moc"
