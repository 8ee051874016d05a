/*
 * Stores one clef-transposition, one interval and one instrument level in two databases, reads
 * them back through the level blocks and compares the results as text. One database is opened
 * directly, the other through a peer process that stands in for the service, and both are filled
 * from the same statements. readBlocks() queues the three levels in one batch, runs it, and lets
 * the blocks take their values from the batch. The direct result is checked against a fixed text
 * first, and the cloud result is then checked against the direct one.
 */
#include "cloud_peer_fixture.h"

#include "content/reference/instrument_data.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "topics/level_instrument/level_instrument.h"
#include "topics/level_interval/level_interval_group.h"
#include "topics/level_keys/level_key_sigs.h"
#include "topics/level_keys/level_keys.h"
#include "topics/level_melody/level_melody.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

// A clef-transposition level (signature flags and melodies), an interval level
// (intervals and keys) and a transposing-instrument level (instruments).
constexpr int ClefLevel = 1000001;
constexpr int IntervalLevel = 1000002;
constexpr int InstrumentLevel = 1000003;

// The keys and the instruments are inserted in descending order, 2 before 1 and 15 before 5, while
// the expected text lists them ascending. A reader that keeps the storage order therefore fails.
// The level numbers are written out and must match the constants above.
QStringList rowStatements()
{
    // KEY_SHARP_0 is stored as 0, yet the expected text has "sig 0/1". The signature without
    // accidentals comes from the flat side here, whose column is left to its default, and it is
    // reported as a sharp one.
    return {QStringLiteral("INSERT INTO Z_CLETRA (LEVEL_DEF_NUM, KEY_SHARP_0, KEY_SHARP_3, KEY_FLAT_5, "
                           "SHOW_KEY_SIGNATURE) VALUES (1000001, 0, 1, 1, 0)"),
            QStringLiteral("INSERT INTO L_MELODY_TONALITY VALUES (1000001, 2, 1, 7, 0, 0)"),
            QStringLiteral("INSERT INTO L_MELODY_NOTESET VALUES (1000001, 2, 14)"),
            QStringLiteral("INSERT INTO L_MELODY_SCADEG VALUES (1000001, 2, 5)"),
            QStringLiteral("INSERT INTO L_INTERVAL VALUES (1000002, 4, 24)"),
            QStringLiteral("INSERT INTO L_INTERVAL VALUES (1000002, 5, 147)"),
            QStringLiteral("INSERT INTO L_KEY VALUES (1000002, 2, 1, 1)"),
            QStringLiteral("INSERT INTO L_KEY VALUES (1000002, 1, 3, 0)"),
            QStringLiteral("INSERT INTO L_INSTRUMENT VALUES (1000003, 15)"),
            QStringLiteral("INSERT INTO L_INSTRUMENT VALUES (1000003, 5)")};
}

// Everything the blocks read, as one text.
QString readBlocks(const QSqlDatabase &database)
{
    // All levels have to be added before run(), because the blocks below take their rows from what
    // the batch has fetched.
    TTopicLevelBatch batch(database);
    batch.addLevel(ClefLevel, 130, QStringLiteral("Z_CLETRA"));
    batch.addLevel(IntervalLevel, 114, QString());
    batch.addLevel(InstrumentLevel, 143, QString());
    TTaskResult result;
    // A failure becomes part of the returned text, so the comparison in the test prints the reason
    // instead of a bare false.
    if (!batch.run(result, false))
        return QStringLiteral("error: ") + result.fullMessage();

    TLevelKeySigs keySigs;
    std::unique_ptr<TSqlQuery> row;
    // The signature flags are columns of the level's own row, so they need a query placed on that
    // row by next(). The other blocks find their child rows in the batch by level number.
    if (!batch.tableQuery(result, row, ClefLevel, QStringLiteral("Z_CLETRA")) || !row->next())
        return QStringLiteral("error: no level row ") + result.fullMessage();
    keySigs.readValues(*row);
    TLevelMelody melody;
    TLevelIntervalGroup intervals;
    // These are the groups and intervals of the two stored L_INTERVAL rows, 4 with 24 and 5 with
    // 147, and they are set before readChildren() runs.
    intervals.allowedGroups = {4, 5};
    intervals.allowedIntervals = {24, 147};
    TLevelKeys keys;
    TLevelInstrument instruments;
    if (!melody.readChildren(result, batch, ClefLevel) || !intervals.readChildren(result, batch, IntervalLevel)
        || !keys.readChildren(result, batch, IntervalLevel)
        || !instruments.readChildren(result, batch, InstrumentLevel))
        return QStringLiteral("error: ") + result.fullMessage();

    QStringList parts;
    // The tonality passed here does not show in the text, as the loop prints just the accidental
    // count and the side: 3 sharps give "sig 3/1" and 5 flats "sig 5/0".
    for (const TKey &key : keySigs.selectionGenerator(TTonalityNS::tonMajor))
        parts.append(QStringLiteral("sig %1/%2").arg(key.keySignature.accidentals).arg(key.keySignature.sharps));
    parts.append(QStringLiteral("show %1").arg(keySigs.showKeySignature));
    // value(0) gives 0 for an empty list, so a missing note set or scale degree shows up as a
    // wrong number and not as a failed index.
    for (const TLevelMelodyTonality *tonality : melody.tonalities())
        parts.append(QStringLiteral("melody %1/%2/%3/%4")
                         .arg(tonality->tonality)
                         .arg(tonality->intervalMax)
                         .arg(tonality->noteSets.value(0))
                         .arg(tonality->scaleDegrees.value(0)));
    for (const TLevelIntervalGroup::Selection &selection : std::as_const(intervals.selections))
        parts.append(QStringLiteral("interval %1/%2").arg(selection.group).arg(selection.interval));
    for (const TKey &key : std::as_const(keys.keys))
        parts.append(QStringLiteral("key %1/%2/%3")
                         .arg(int(key.keyTonality))
                         .arg(key.keySignature.accidentals)
                         .arg(key.keySignature.sharps));
    for (const int number : instruments.instruments.numbers())
        parts.append(QStringLiteral("instrument %1").arg(number));
    return parts.join(QStringLiteral("; "));
}

} // namespace

// The blocks read the same levels whether the batch runs on the database or goes to the
// service as one request.
class TstLevelBlocksCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameBlocksThroughTheService();

private:
    // The folder is declared before the process that works in it. Members are destroyed in reverse
    // order, so the folder goes last.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("level-blocks-local")};
};

void TstLevelBlocksCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    mStandIn = TCloudPeerFixture::trustAndServe(mAuthority, mTransport, mFolder.path(), QStringLiteral("peer"),
                                                mFolder.filePath(QStringLiteral("standin.fdb")), rowStatements(), &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstLevelBlocksCloud::cleanupTestCase()
{
    mStandIn.reset();
}

void TstLevelBlocksCloud::sameBlocksThroughTheService()
{
    // Both sides must get the same rowStatements(), otherwise the two texts could differ for
    // reasons unrelated to the transport.
    const QSqlDatabase local = mDatabases.open(rowStatements());
    QVERIFY(local.isOpen());
    TTaskResult result;
    // The instrument data is a shared instance, loaded once from the local database before either
    // call of readBlocks().
    QVERIFY2(TInstrumentData::instance().readDB(result, local), qPrintable(result.fullMessage()));
    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("level-blocks-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    const QString embedded = readBlocks(local);
    // The fixed text keeps two equal error messages, or two equally empty results, from passing as
    // agreement.
    QCOMPARE(embedded, QStringLiteral("sig 0/1; sig 3/1; sig 5/0; show 0; melody 2/7/14/5; interval 4/24; interval 5/147; "
                                      "key 1/3/0; key 2/1/1; instrument 5; instrument 15"));
    QCOMPARE(readBlocks(cloud), embedded);
    // The connection is closed while the peer still runs; cleanupTestCase() ends the peer later.
    cloud.close();
}

QTEST_GUILESS_MAIN(TstLevelBlocksCloud)
#include "tst_level_blocks_cloud.moc"
