/*
 * Reads one level from the same rows in two places, a local packaged database and a peer process
 * reached over a cloud connection, and requires the same text from both. noteValueRowStatements
 * supplies the rows to either side, and readNoteValueLevel does the reading for both. The peer is
 * started once before the tests and must be running before a connection to it is opened.
 */
#include "topics/z_rhynot/z_rhynot_level.h"

#include "cloud_peer_fixture.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "../duration_words.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

// A note value level with its values read through the cloud stand-in's answer to a batch
// request, as it reads from the embedded database.

namespace {

// The statements below spell this number out, so both have to change together.
constexpr int CloudNoteValueLevel = 1000001;

QStringList noteValueRowStatements()
{
    // A dotted quarter, a sixteenth rest and a whole note, deliberately not in sorted order: after
    // sorting they read "16r 4. 1".
    return {QStringLiteral("INSERT INTO Z_RHYNOT (LEVEL_DEF_NUM) VALUES (1000001)"),
            QStringLiteral("INSERT INTO L_DURATION (LEVEL_DEF_NUM, DURATION, DOTTED, REST) VALUES (1000001, 4, 1, 0)"),
            QStringLiteral("INSERT INTO L_DURATION (LEVEL_DEF_NUM, DURATION, DOTTED, REST) VALUES (1000001, 16, 0, 1)"),
            QStringLiteral("INSERT INTO L_DURATION (LEVEL_DEF_NUM, DURATION, DOTTED, REST) VALUES (1000001, 1, 0, 0)")};
}

QString readNoteValueLevel(const QSqlDatabase &database)
{
    TZRhyNotLevel level;
    TTaskResult result;
    // A failed read comes back as text too, so the reason appears in the comparison that fails.
    if (!readTestLevel(database, level, CloudNoteValueLevel, 121, QStringLiteral("Z_RHYNOT"), result))
        return QStringLiteral("error: ") + result.fullMessage();
    TDurationList values;
    values.append(level.duration.durations);
    values.sort();
    return durationsText(values) + QStringLiteral("; check '%1'").arg(level.check());
}

} // namespace

class TstZRhyNotLevelCloud : public QObject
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
    TPackagedTestDatabase mDatabases{QStringLiteral("rhynot-local")};
};

void TstZRhyNotLevelCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")),
                                                noteValueRowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstZRhyNotLevelCloud::cleanupTestCase()
{
    // Ends the peer while mFolder, which holds its database file, still exists.
    mStandIn.reset();
}

void TstZRhyNotLevelCloud::sameLevelThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(noteValueRowStatements());
    QVERIFY(local.isOpen());
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("rhynot-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readNoteValueLevel(local);
    // The local result is pinned to a literal first; otherwise two reads failing with the same
    // message would count as equal.
    QCOMPARE(embedded, QStringLiteral("16r 4. 1; check ''"));
    QCOMPARE(readNoteValueLevel(cloud), embedded);
    cloud.close();
}

QTEST_GUILESS_MAIN(TstZRhyNotLevelCloud)
#include "tst_z_rhynot_level_cloud.moc"
