/*
 * Reads one rhythm level and two scale levels twice, from a local database and over a connection
 * to a separately served one, and expects the same text both times. rows() supplies the stored
 * data for both databases, so a difference can only arise on the way back. initTestCase() prepares
 * and serves the second database before the test runs. The test then loads the lookup data for
 * time signatures, fragments and scales from the local database, and readAll() turns each level
 * into lines that can be compared.
 */
#include "cloud_peer_fixture.h"
#include "level_rhythm_fixture.h"

#include "topics/level_scale/level_scale.h"
#include "topics/level_start_note/starting_pitch.h"

#include "content/music/pitch_range.h"
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "content/theory_reference/scale.h"
#include "content/topics/level.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "sound/midi/pitch_play_string.h"

#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <memory>

namespace {

// Scale levels join the batch under this number, which makes it fetch their L_SCALE rows;
// readChildren() depends on them.
constexpr int ScaleTopicNum = 112;
const QString ScaleLevelTable = QStringLiteral("Z_TEST_SCALE_LEVEL");

// A scale level that also starts its scales on a fixed or random note.
class TScaleStartLevel : public TTopicLevel
{
public:
    QString check() const override { return scale.check(); }
    void bindValues(TSqlQuery &query) const override
    {
        // The directions, the start note and the starting pitch share one row, so all three bind
        // to the same query; readValues() takes them back in the same way.
        scale.bindValues(query);
        startNoteRange.bindValues(query);
        bindStartingPitch(startingPitch, query, true);
    }
    void readValues(TSqlQuery &query) override
    {
        scale.readValues(query);
        startNoteRange.readValues(query);
        readStartingPitch(startingPitch, query, true);
    }
    // The scales are the only part kept in a child table. They come from rows the batch has
    // already fetched, so the batch must have run.
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override
    {
        return scale.readChildren(result, batch, levelNum);
    }

    TLevelScale scale;
    // Neither expected line contains -1, so a read that left the pitch alone would show up in the
    // text.
    int startingPitch = -1;
};

// The inserts name no columns, so their values follow the order of the CREATE TABLE: level 1000002
// has up 0, down 1, up-down 1, a fixed start on 'O4E-' and pitch 0. Its scales go in as 4, then 3,
// and come back as 3,4. Fragment 999 is dropped on reading, which leaves frag[2].
QStringList rows()
{
    return timeSigStatements()
        + QStringList{
            QStringLiteral("CREATE TABLE Z_TEST_SCALE_LEVEL (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, "
                           "SCALE_UP INTEGER DEFAULT 1 NOT NULL, SCALE_DOWN INTEGER DEFAULT 0 NOT NULL, "
                           "SCALE_UP_DOWN INTEGER DEFAULT 0 NOT NULL, START_FIXED INTEGER DEFAULT 0 NOT NULL, "
                           "STARTING_NOTE VARCHAR(10) DEFAULT '' NOT NULL, STARTING_PITCH INTEGER DEFAULT 0 NOT "
                           "NULL)"),
            QStringLiteral("INSERT INTO Z_TEST_SCALE_LEVEL VALUES (1000002, 0, 1, 1, 1, 'O4E-', 0)"),
            QStringLiteral("INSERT INTO Z_TEST_SCALE_LEVEL VALUES (1000003, 1, 0, 0, 1, '', 2)"),
            QStringLiteral("INSERT INTO L_SCALE VALUES (1000002, 4)"),
            QStringLiteral("INSERT INTO L_SCALE VALUES (1000002, 3)"),
            QStringLiteral("INSERT INTO L_SCALE VALUES (1000002, 999)"),
            QStringLiteral("INSERT INTO L_RHYTHM_TIME VALUES (1000001, 100, 1, 0, 3, 2, 1, 1, 60, 90, 0, 4)"),
            QStringLiteral("INSERT INTO L_RHYTHM_TIME VALUES (1000001, 8, 0, 1, 2, 4, 0, 1, 80, 70, 1, 2)"),
            QStringLiteral("INSERT INTO L_RHYTHM_NOTE VALUES (1000001, 100, 8, 0, 0)"),
            QStringLiteral("INSERT INTO L_RHYTHM_NOTE VALUES (1000001, 8, 4, 1, 1)"),
            QStringLiteral("INSERT INTO L_RHYTHM_FRAGMENT VALUES (1000001, 100, 42)"),
            QStringLiteral("INSERT INTO L_RHYTHM_FRAGMENT VALUES (1000001, 8, 2)"),
            QStringLiteral("INSERT INTO L_RHYTHM_FRAGMENT VALUES (1000001, 8, 999)")};
}

// Every level of the batch as text: the rhythm level's time signatures, then each scale
// level's directions, scales, start note and starting pitch.
QStringList readAll(const QSqlDatabase &database)
{
    TTopicLevelBatch batch(database);
    batch.addLevel(1000001, MetreTopicNum, QString());
    batch.addLevel(1000002, ScaleTopicNum, ScaleLevelTable);
    batch.addLevel(1000003, ScaleTopicNum, ScaleLevelTable);
    TTaskResult result;
    // A failure is returned as a single line of text, so the caller's QCOMPARE prints the message.
    // QVERIFY would not compile here, since it returns without a value.
    if (!batch.run(result, false))
        return {result.fullMessage()};

    QStringList texts;
    TMetreTestLevel rhythmLevel;
    // The record carries the level number that ties the level to its rows in the batch, so it is
    // set before readDB().
    auto record = QSharedPointer<TLevel>::create();
    record->levelNum = 1000001;
    rhythmLevel.setLevel(record);
    if (!rhythmLevel.readDB(result, batch, QString(), TPitchRange(), false))
        return {result.fullMessage()};
    texts += describe(rhythmLevel.rhythm);
    for (const int levelNum : {1000002, 1000003}) {
        TScaleStartLevel level;
        auto scaleRecord = QSharedPointer<TLevel>::create();
        scaleRecord->levelNum = levelNum;
        level.setLevel(scaleRecord);
        if (!level.readDB(result, batch, ScaleLevelTable, TPitchRange(), false))
            return {result.fullMessage()};
        // The flags print as digits, so "011" is down and up-down without up. value() gives 0 past
        // the end of the list, hence "0,0" for a level that has no scales.
        texts.append(QStringLiteral("%1%2%3 scales %4 start %5 %6 '%7' pitch %8")
                         .arg(int(level.scale.scaleUp))
                         .arg(int(level.scale.scaleDown))
                         .arg(int(level.scale.scaleUpDown))
                         .arg(QString::number(level.scale.scales.nums().value(0)) + QLatin1Char(',')
                              + QString::number(level.scale.scales.nums().value(1)))
                         .arg(int(level.startNoteRange.fixedStart))
                         .arg(TPitchPlayString::toPlayString(level.startNoteRange.startNote))
                         .arg(level.startNoteRange.parseError)
                         .arg(level.startingPitch));
    }
    return texts;
}

} // namespace

class TstLevelRhythmCloud : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void sameBlocksThroughTheService();

private:
    // Declared first and so destroyed last, after the members that may still use the files in it.
    QTemporaryDir mFolder;
    TPeerCertificateAuthority mAuthority;
    TCloudTransportSettings mTransport;
    std::unique_ptr<TCloudPeerProcess> mStandIn;
    TPackagedTestDatabase mDatabases{QStringLiteral("rhythm-local")};
};

// The order matters: serve() needs both the authority that trustAuthority() sets up and the
// database file that prepareDatabase() writes.
void TstLevelRhythmCloud::initTestCase()
{
    QVERIFY(mFolder.isValid() && mDatabases.isValid());
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(mAuthority, mFolder.path(), QStringLiteral("peer"), mTransport, &error),
             qPrintable(error));
    const QString database = mFolder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(database, rows(), &error), qPrintable(error));
    mStandIn = TCloudPeerFixture::serve(database, mAuthority, &error);
    QVERIFY2(mStandIn, qPrintable(error));
}

void TstLevelRhythmCloud::cleanupTestCase()
{
    // Lets go of the peer while the folder with its database file still exists.
    mStandIn.reset();
}

void TstLevelRhythmCloud::sameBlocksThroughTheService()
{
    const QSqlDatabase local = mDatabases.open(rows());
    QVERIFY(local.isOpen());
    // The lookups are shared by the whole process, so loading them once from the local database
    // serves both reads.
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, local), qPrintable(result.fullMessage()));
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, local), qPrintable(result.fullMessage()));
    QVERIFY2(TScaleData::instance()->readDB(result, local), qPrintable(result.fullMessage()));

    QString error;
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("rhythm-cloud"), *mStandIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));

    // Rows come in the order of their stored time-signature numbers: 6/8 is 100 here.
    const QStringList expected{
        "ts8 [4.r] ana0 syn1 bars2-4 perc0 mel1 tempo80-80 acc2 sel1 frag[2] tup[]",
        "ts20 [8] ana1 syn0 bars3-3 perc1 mel1 tempo60-90 acc4 sel0 frag[] tup[42]",
        "011 scales 3,4 start 1 O4E- '' pitch 1",
        "100 scales 0,0 start 1  'Unable to parse fixed starting note ''' pitch 2"};
    // The local read is compared first: if it fails, the cause lies in the readers or the expected
    // text and not in the connection. A stored starting pitch of 0 is expected back as 1, while 2
    // stays 2. The blank note of level 1000003 gives a parse error, yet the rest of that level is
    // still read.
    QCOMPARE(readAll(local), expected);
    QCOMPARE(readAll(cloud), expected);
    cloud.close();
}

QTEST_MAIN(TstLevelRhythmCloud)
#include "tst_level_rhythm_cloud.moc"
