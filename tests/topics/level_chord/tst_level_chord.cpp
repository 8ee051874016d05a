/*
 * Tests how a level's chords and their contexts are stored, read back, checked against the keys,
 * drawn as answer choices and edited. Most tests state chords as short text, which chordsFrom
 * turns into chords and chordsText turns back for comparison. initTestCase must load the chord
 * library first, because chordsFrom and the default contexts look chords up there. The database
 * tests add their own rows with SQL and go through TChordTestLevel, which joins the chord block to
 * the level's row and child rows.
 */
#include "level_block_fixture.h"

#include "cloud_peer_fixture.h"
#include "content/music/key_list.h"
#include "content/theory_reference/chord_data.h"
#include "core/random/random.h"
#include "packaged_test_database.h"
#include "stub_translator.h"
#include "topics/level_start_note/level_start_note_range.h"

#include <QtCore/QSet>
#include <QtCore/QTemporaryDir>
#include <QtTest/QTest>

#include <algorithm>
#include <memory>

namespace {

// At or above 1000000, so the level falls within the rows that chordRows and contextRows select
// and apart from the supplied levels.
constexpr int LevelNum = 1000001;

// A level's chords as text: "17:1,23 29:" is chord 17 with contexts 1 and 23, then chord
// 29 without contexts. The batch hands out a level's rows by chord number, so that one
// chord's context rows come in no set order: a read is compared with its contexts sorted.
QString chordsText(const TChordList &chords, bool sortContexts = false)
{
    // Both the chord order and repeated contexts are kept, so "17:1,1" differs from "17:1".
    // Sorting works on a copy of the numbers and leaves the chord's own order alone.
    QStringList parts;
    for (const auto &chord : chords) {
        QList<int> numbers;
        for (const auto &context : chord->selectedContexts)
            numbers.append(context->contextNum);
        if (sortContexts)
            std::sort(numbers.begin(), numbers.end());
        QStringList contexts;
        for (const int number : std::as_const(numbers))
            contexts.append(QString::number(number));
        parts.append(QString::number(chord->chordNum) + QLatin1Char(':') + contexts.join(QLatin1Char(',')));
    }
    return parts.join(QLatin1Char(' '));
}

// The opposite of chordsText. The chords are added through a block of their own, so the contexts
// chosen here are set on that block's chords and not on the library's. A chord number must be
// known to the library if contexts follow it, as the chord returned is used without a check.
TChordList chordsFrom(const QString &text)
{
    TLevelChord block;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        // The colon is needed even without contexts. "17:" splits into "17" and an empty part that
        // adds nothing, while in a plain "17" the first and last part are the same, and 17 would
        // be taken as a context too.
        const QStringList numbers = part.split(QLatin1Char(':'));
        const QSharedPointer<TChord> chord = block.addChord(numbers.first().toInt());
        for (const QString &context : numbers.last().split(QLatin1Char(','), Qt::SkipEmptyParts))
            chord->addSelectedContext(TChordData::instance()->findContext(context.toInt()));
    }
    return block.chords;
}

// The rows of the test's levels: level 7 and the school's own, not the supplied levels of the
// chord topics.
QStringList chordRows(const QSqlDatabase &database)
{
    // Levels 7 and 1000001 pass the filter, while numbers from 100000 to 999999 are left out. Each
    // row comes as its values joined by a bar, such as "1000001|17".
    return TPackagedTestDatabase::rows(database, QStringLiteral("SELECT LEVEL_DEF_NUM, CHORD_NUM FROM L_CHORD WHERE "
                                                                "LEVEL_DEF_NUM < 100000 OR LEVEL_DEF_NUM >= 1000000"));
}

QStringList contextRows(const QSqlDatabase &database)
{
    // The same filter as in chordRows, so that both lists speak of the same levels.
    return TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT LEVEL_DEF_NUM, CHORD_NUM, CHORD_CONTEXT_NUM FROM L_CHORD_CONTEXT WHERE "
                                 "LEVEL_DEF_NUM < 100000 OR LEVEL_DEF_NUM >= 1000000"));
}

QString levelRow()
{
    // Only the number is given, so the other columns take the table's defaults. Tests that set
    // more of the row do so with statements placed after this one.
    return QStringLiteral("INSERT INTO Z_CHO (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum);
}

} // namespace

class TstLevelChord : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void readingRules_data();
    void readingRules();
    void directions_data();
    void directions();
    void failuresAreReported();
    void failedWriteKeepsTheStoredRows();
    void readsThroughTheCloudStandIn();

    void check_data();
    void check();
    void checkKeys_data();
    void checkKeys();
    void messagesAreTranslated();

    void chooseChord_data();
    void chooseChord();
    void answerPositionSeldomRepeats();
    void fillStartNoteRange_data();
    void fillStartNoteRange();

    void mergeChords_data();
    void mergeChords();
    void chordByNumber();
    void resetContexts();
    void setChordsCopies();

private:
    // Shared by all tests. Many of them insert the same level row again, so they rely on open()
    // starting from the packaged rows each time.
    TPackagedTestDatabase mDatabases{QStringLiteral("level-chord")};
};

void TstLevelChord::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    // Fills the shared chord library once for the whole run; the tests below find chords and
    // contexts there by number.
    QVERIFY2(TChordData::instance()->readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstLevelChord::roundTrip_data()
{
    // The chords are what is written, the two tables are the rows expected for level 1000001, and
    // readBack is the text after reading, with the contexts of each chord sorted.
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QStringList>("chordTable");
    QTest::addColumn<QStringList>("contextTable");
    QTest::addColumn<QString>("readBack");

    QTest::newRow("no chords") << "" << QStringList() << QStringList() << "";
    QTest::newRow("one chord, two contexts") << "17:1,23" << QStringList{"1000001|17"}
                                             << QStringList{"1000001|17|1", "1000001|17|23"} << "17:1,23";
    // Rows are stored in the level's order and read back by chord number.
    QTest::newRow("several chords")
        << "29:25,5 17:4 18:21" << QStringList{"1000001|29", "1000001|17", "1000001|18"}
        << QStringList{"1000001|29|25", "1000001|29|5", "1000001|17|4", "1000001|18|21"} << "17:4 18:21 29:5,25";
    // Chords stored without contexts come back with their default major and minor ones.
    QTest::newRow("defaults for chords without contexts")
        << "17: 31:" << QStringList{"1000001|17", "1000001|31"} << QStringList() << "17:1,23 31:7,22";
    // Without standard contexts a chord falls back to the first of its contexts.
    QTest::newRow("chromatic chord takes its first context") << "34:" << QStringList{"1000001|34"} << QStringList()
                                                            << "34:5";
    QTest::newRow("altered jazz chord takes its first context") << "60:" << QStringList{"1000001|60"}
                                                               << QStringList() << "60:5";
}

void TstLevelChord::roundTrip()
{
    QFETCH(QString, chords);
    QFETCH(QStringList, chordTable);
    QFETCH(QStringList, contextTable);
    QFETCH(QString, readBack);
    // Another level's rows stay as they are.
    const QSqlDatabase database = mDatabases.open({levelRow(), QStringLiteral("INSERT INTO L_CHORD VALUES (7, 18)"),
                                                   QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (7, 18, 2)")});
    QVERIFY(database.isOpen());

    // The chord list is set directly, without setChords, so the stored order is exactly that of
    // the text.
    TChordTestLevel written;
    written.chord.chords = chordsFrom(chords);
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, chordLevelTable(), result), qPrintable(result.fullMessage()));
    // Writing again replaces the rows rather than adding to them.
    written.childrenModified = true;
    // levelNum is still set from the first write, so writeDB can be called directly. Rows added
    // instead of replaced would show up twice in the comparisons below.
    QVERIFY2(written.writeDB(result, database, chordLevelTable()), qPrintable(result.fullMessage()));
    // Level 7 is expected in front of the level's own rows: replacing the rows must delete by
    // level and not clear the table.
    QCOMPARE(chordRows(database), QStringList{"7|18"} + chordTable);
    QCOMPARE(contextRows(database), QStringList{"7|18|2"} + contextTable);

    // The level to read into starts with chord 19, which no row expects. It shows up in the result
    // if reading adds to the list instead of replacing it.
    TChordTestLevel read;
    read.chord.chords = chordsFrom(QStringLiteral("19:7"));
    QVERIFY2(readTestLevel(database, read, LevelNum, ChordTopicNum, chordLevelTable(), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(chordsText(read.chord.chords, true), readBack);
    QCOMPARE(read.checkError, QString());
    // Each level keeps copies of its own, not the library's records.
    for (const auto &chord : std::as_const(read.chord.chords))
        QVERIFY(chord != TChordData::instance()->chords.findChord(chord->chordNum));
}

void TstLevelChord::readingRules_data()
{
    // These rows are inserted with plain SQL, so they can hold combinations that writing a level
    // would not produce.
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("chords");

    // Chord 999 is not in the library, so it goes together with its context, while chord 18 after
    // it is still read.
    QTest::newRow("unknown chord dropped") << QStringList{"INSERT INTO L_CHORD VALUES (1000001, 999)",
                                                          "INSERT INTO L_CHORD VALUES (1000001, 18)",
                                                          "INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 999, 1)",
                                                          "INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 18, 24)"}
                                           << "18:24";
    QTest::newRow("unknown context dropped") << QStringList{"INSERT INTO L_CHORD VALUES (1000001, 17)",
                                                            "INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 17, 99)",
                                                            "INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 17, 4)"}
                                             << "17:4";
    // An unknown context counts as none, so the chord gets its defaults just like a chord stored
    // without context rows.
    QTest::newRow("only unknown contexts: defaults")
        << QStringList{"INSERT INTO L_CHORD VALUES (1000001, 17)",
                       "INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 17, 99)"}
        << "17:1,23";
    // The rows of L_CHORD alone decide which chords a level has: a context row for chord 18 does
    // not bring that chord in.
    QTest::newRow("context of a chord not in the level ignored")
        << QStringList{"INSERT INTO L_CHORD VALUES (1000001, 17)",
                       "INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 18, 21)",
                       "INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 17, 5)"}
        << "17:5";
    // Reading does not merge equal rows, so two rows for context 1 give the context twice.
    QTest::newRow("repeated context kept") << QStringList{"INSERT INTO L_CHORD VALUES (1000001, 17)",
                                                          "INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 17, 1)",
                                                          "INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 17, 1)"}
                                           << "17:1,1";
    // Level 1000002 is not added to the batch, so its rows must not leak into the level being
    // read, which ends up without chords.
    QTest::newRow("other levels' rows") << QStringList{"INSERT INTO L_CHORD VALUES (1000002, 17)",
                                                       "INSERT INTO L_CHORD_CONTEXT VALUES (1000002, 17, 1)"}
                                        << "";
}

void TstLevelChord::readingRules()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, chords);
    // The level's own row has to be there as well as the child rows, since readDB reads both.
    const QSqlDatabase database = mDatabases.open(QStringList{levelRow()} + rows);
    QVERIFY(database.isOpen());
    TChordTestLevel level;
    // Chord 20 is missing from all the expected texts, so a list that reading failed to replace
    // would be noticed.
    level.chord.chords = chordsFrom(QStringLiteral("20:23"));
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, ChordTopicNum, chordLevelTable(), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(chordsText(level.chord.chords, true), chords);
}

void TstLevelChord::directions_data()
{
    QTest::addColumn<bool>("withDirections");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");

    // In the rows with directions, up and down are the values written and expected back. In the
    // row without, they are the values a new block starts with.
    QTest::newRow("stored") << true << false << true;
    QTest::newRow("both stored") << true << true << true;
    // Without directions the stored columns are neither written nor read.
    QTest::newRow("not asked for") << false << true << false;
}

void TstLevelChord::directions()
{
    QFETCH(bool, withDirections);
    QFETCH(bool, up);
    QFETCH(bool, down);
    // The test adds the two direction columns itself. Their default of 7 is neither 0 nor 1, so a
    // column that the write leaves out shows up as 7. Level 5 stores up 0 and down 1, the reverse
    // of a new block's values.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("ALTER TABLE Z_CHO ADD CHORD_UP INTEGER DEFAULT 7 NOT NULL, ADD CHORD_DOWN INTEGER DEFAULT 7 "
                        "NOT NULL"),
         levelRow(), QStringLiteral("INSERT INTO Z_CHO (LEVEL_DEF_NUM, CHORD_UP, CHORD_DOWN) VALUES (5, 0, 1)")});
    QVERIFY(database.isOpen());

    TTaskResult result;
    if (withDirections) {
        TChordTestLevel written;
        written.withDirections = true;
        written.chord.chordUp = up;
        written.chord.chordDown = down;
        QVERIFY2(writeTestLevel(database, written, LevelNum, chordLevelTable(), result),
                 qPrintable(result.fullMessage()));
        // The stored columns are compared before the level is read, so that two matching mistakes,
        // such as swapping up and down in both writing and reading, cannot cancel out.
        QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT CHORD_UP, CHORD_DOWN FROM Z_CHO "
                                                                      "WHERE LEVEL_DEF_NUM = 1000001")),
                 QStringList{QStringLiteral("%1|%2").arg(int(up)).arg(int(down))});
    }
    TChordTestLevel read;
    read.withDirections = withDirections;
    // Without directions the level read is 5. Had its columns been read, the result would be down
    // only, but the new block's up only is expected.
    QVERIFY2(readTestLevel(database, read, withDirections ? LevelNum : 5, ChordTopicNum, chordLevelTable(), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(read.chord.chordUp, up);
    QCOMPARE(read.chord.chordDown, down);
}

void TstLevelChord::failuresAreReported()
{
    // The note-values topic's batch has no chord tables.
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTopicLevelBatch batch(database);
    batch.addLevel(LevelNum, RhythmTopicNum, rhythmLevelTable());
    TTaskResult result;
    // The batch itself runs without error. The failure comes later, when the chord block asks for
    // a table that this topic's batch does not bring, and the message has to name that table.
    QVERIFY(batch.run(result, false));
    TLevelChord block;
    QVERIFY(!block.readChildren(result, batch, LevelNum));
    QCOMPARE(result.message(), QStringLiteral("Table name L_CHORD not found in results"));
}

// The chords are replaced inside the level's transaction: a context row the database
// refuses leaves the chords stored before, and the level still marked for writing.
void TstLevelChord::failedWriteKeepsTheStoredRows()
{
    // The constraint lets contexts 1 and 2 of the first write pass and refuses 25 in the second.
    // That write therefore fails among the context rows, when the chords may already have been
    // replaced.
    const QSqlDatabase database = mDatabases.open(
        {levelRow(), QStringLiteral("ALTER TABLE L_CHORD_CONTEXT ADD CONSTRAINT C_TEST_CONTEXT CHECK "
                                    "(CHORD_CONTEXT_NUM < 20)")});
    QVERIFY(database.isOpen());
    TChordTestLevel level;
    level.chord.chords = chordsFrom(QStringLiteral("17:1 18:2"));
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, level, LevelNum, chordLevelTable(), result), qPrintable(result.fullMessage()));

    level.chord.chords = chordsFrom(QStringLiteral("29:5,25 19:7"));
    QVERIFY(!writeTestLevel(database, level, LevelNum, chordLevelTable(), result));
    QVERIFY2(result.fullMessage().contains(QStringLiteral("C_TEST_CONTEXT")), qPrintable(result.fullMessage()));
    // The flag has to survive the failure, or a later write would skip the chords that were never
    // stored.
    QVERIFY(level.childrenModified);
    // Both tables show the first write in full: neither the new chords 29 and 19 nor the accepted
    // contexts 5 and 7 remain.
    QCOMPARE(chordRows(database), (QStringList{"1000001|17", "1000001|18"}));
    QCOMPARE(contextRows(database), (QStringList{"1000001|17|1", "1000001|18|2"}));
}

// The service answers the batch with the same rows: the same chords, contexts and clefs.
void TstLevelChord::readsThroughTheCloudStandIn()
{
    // One set of rows feeds both databases. Chord 999 is unknown and gets dropped, and chord 18
    // has no context rows and so gets its defaults 2 and 21. The UPDATE has no condition and
    // changes the clefs of every level in the table.
    const QStringList rows{levelRow(),
                           QStringLiteral("UPDATE Z_CHO SET CLEF_TREBLE = 0, CLEF_TENOR = 1, CLEF_BASS = 1"),
                           QStringLiteral("INSERT INTO L_CHORD VALUES (1000001, 29)"),
                           QStringLiteral("INSERT INTO L_CHORD VALUES (1000001, 999)"),
                           QStringLiteral("INSERT INTO L_CHORD VALUES (1000001, 18)"),
                           QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 29, 25)"),
                           QStringLiteral("INSERT INTO L_CHORD_CONTEXT VALUES (1000001, 29, 11)"),
                           QStringLiteral("INSERT INTO Z_RHYNOT (LEVEL_DEF_NUM) VALUES (1000002)"),
                           QStringLiteral("INSERT INTO L_DURATION VALUES (1000002, 2, 1, 1)"),
                           QStringLiteral("INSERT INTO L_DURATION VALUES (1000002, 8, 0, 0)")};
    // Locals are destroyed in reverse order, so the connection and the process object go before
    // the folder that holds the served database file.
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    TPeerCertificateAuthority authority;
    TCloudTransportSettings transport;
    QString error;
    QVERIFY2(TCloudPeerFixture::trustAuthority(authority, folder.path(), QStringLiteral("peer"), transport, &error),
             qPrintable(error));
    const QString path = folder.filePath(QStringLiteral("standin.fdb"));
    QVERIFY2(TCloudPeerFixture::prepareDatabase(path, rows, &error), qPrintable(error));
    const std::unique_ptr<TCloudPeerProcess> standIn = TCloudPeerFixture::serve(path, authority, &error);
    QVERIFY2(standIn, qPrintable(error));
    QSqlDatabase cloud = TCloudPeerFixture::openConnection(QStringLiteral("level-chord-cloud"), *standIn, &error);
    QVERIFY2(cloud.isOpen(), qPrintable(error));
    const QSqlDatabase local = mDatabases.open(rows);
    QVERIFY(local.isOpen());

    QStringList reads;
    // The same reading code runs on both connections, and the local one comes first, so
    // reads.at(0) is local and reads.at(1) is the cloud's.
    for (const QSqlDatabase &database : {local, cloud}) {
        // One batch fetches two levels of different topics, each with its own table. Both must be
        // added before run, and readDB then takes each level's rows from the results.
        TTopicLevelBatch batch(database);
        batch.addLevel(LevelNum, ChordTopicNum, chordLevelTable());
        batch.addLevel(1000002, RhythmTopicNum, rhythmLevelTable());
        TTaskResult result;
        QVERIFY2(batch.run(result, false), qPrintable(result.fullMessage()));
        TChordTestLevel chordLevel;
        chordLevel.levelNum = LevelNum;
        TRhythmTestLevel rhythmLevel;
        rhythmLevel.levelNum = 1000002;
        QVERIFY2(chordLevel.readDB(result, batch, chordLevelTable(), TPitchRange(), false),
                 qPrintable(result.fullMessage()));
        QVERIFY2(rhythmLevel.readDB(result, batch, rhythmLevelTable(), TPitchRange(), false),
                 qPrintable(result.fullMessage()));
        // A duration is written as value, dots and rest flag, so the stored row 2, 1, 1 becomes
        // "2.1.1".
        QStringList durations;
        for (const TDuration &value : std::as_const(rhythmLevel.duration.durations))
            durations.append(QStringLiteral("%1.%2.%3").arg(value.duration).arg(value.dotted).arg(int(value.rest)));
        // The clefs are four digits for treble, alto, tenor and bass: "0011" is tenor and bass,
        // with alto at its table default.
        reads.append(QStringLiteral("%1 | %2%3%4%5 | %6")
                         .arg(chordsText(chordLevel.chord.chords, true))
                         .arg(int(chordLevel.clefs.treble))
                         .arg(int(chordLevel.clefs.alto))
                         .arg(int(chordLevel.clefs.tenor))
                         .arg(int(chordLevel.clefs.bass))
                         .arg(durations.join(QLatin1Char(' '))));
    }
    // Closed before the comparisons, because a failing QCOMPARE returns from the test at once and
    // would leave the connection open.
    cloud.close();
    // The local result is compared with a fixed text first; comparing only the two reads with each
    // other would let a mistake common to both pass.
    QCOMPARE(reads.at(0), QStringLiteral("18:2,21 29:11,25 | 0011 | 2.1.1 8.0.0"));
    QCOMPARE(reads.at(1), reads.at(0));
}

void TstLevelChord::check_data()
{
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QString>("message");

    QTest::newRow("no chords") << "" << "";
    QTest::newRow("every chord with a context") << "17:1 18:21" << "";
    // Chords 31 and 18 both lack a context, but the check stops at the first in list order, so
    // only 31 is named. An empty level has no such chord and passes.
    QTest::newRow("first chord without context") << "17:1 31: 18:" << "You must select at least one context for chord "
                                                                       "Half-diminished seventh";
}

void TstLevelChord::check()
{
    QFETCH(QString, chords);
    QFETCH(QString, message);
    TLevelChord block;
    block.chords = chordsFrom(chords);
    QCOMPARE(block.check(), message);
}

void TstLevelChord::checkKeys_data()
{
    QTest::addColumn<QString>("chords");
    // M a major key, m a minor key.
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("message");

    // The first two messages are about a context without a fitting key and name the chord. The
    // other two are about a kind of key that no chord has a context for, so they name none.
    const QString minorContext =
        QStringLiteral("Chord '%1' has a minor context selected, but there are no minor keys selected.\n\n"
                       "You can either unselect the minor context, or add some minor keys.");
    const QString majorContext =
        QStringLiteral("Chord '%1' has a major context selected, but there are no major keys selected.\n\n"
                       "You can either unselect the major context, or add some major keys.");
    const QString noMajorContext =
        QStringLiteral("You have selected a major key, but none of the chords have a major context selected.\n\n"
                       "You can either unselect the major keys, or add some major contexts.");
    const QString noMinorContext =
        QStringLiteral("You have selected a minor key, but none of the chords have a minor context selected.\n\n"
                       "You can either unselect the minor keys, or add some minor contexts.");

    QTest::newRow("major keys, minor context") << "17:1 18:21" << "MM" << minorContext.arg("Minor");
    // Chord 18 fits the minor key. Chord 17 has the minor context 23 too, but its major context 1
    // is enough for the message, as each selected context needs its kind of key.
    QTest::newRow("minor keys, major context") << "18:21 17:23,1" << "m" << majorContext.arg("Major");
    QTest::newRow("no keys, major context") << "17:1" << "" << majorContext.arg("Major");
    QTest::newRow("first problem in chord order") << "19:22 18:2" << "M" << minorContext.arg("Diminished");
    // Every context here has a fitting key, so the chords raise no message. The minor key is then
    // left without any minor context.
    QTest::newRow("both keys, major contexts only") << "17:1 18:2" << "Mm" << noMinorContext;
    QTest::newRow("both keys, minor contexts only") << "17:23 18:21" << "mM" << noMajorContext;
    // Chords without contexts cannot clash with the keys, but they do not serve the major key
    // either, so it is the key that is reported.
    QTest::newRow("major key, chords without contexts") << "17: 18:" << "M" << noMajorContext;
    QTest::newRow("both fit") << "17:1 18:21" << "Mm" << "";
    // One chord with both kinds of context is enough for both kinds of key, and repeated keys of
    // one kind change nothing.
    QTest::newRow("both in one chord") << "17:23,1" << "mMm" << "";
    QTest::newRow("minor only") << "18:21 19:27" << "m" << "";
    QTest::newRow("nothing") << "" << "" << "";
}

void TstLevelChord::checkKeys()
{
    QFETCH(QString, chords);
    QFETCH(QString, keys);
    QFETCH(QString, message);
    TLevelChord block;
    block.chords = chordsFrom(chords);
    TKeyList keyList;
    // Each letter adds one key: M a major one and any other letter a harmonic minor one, so an
    // empty text leaves the list without keys.
    for (const QChar letter : keys)
        keyList.appendKey(letter == u'M' ? TTonalityNS::tonMajor : TTonalityNS::tonHarmonicMinor, 2, true);
    QCOMPARE(block.checkKeys(keyList), message);
}

// The messages are translated as the chord block's, and name the chord as the user reads it.
void TstLevelChord::messagesAreTranslated()
{
    // The stub maps a context and source text to a German text. It matches only if the block asks
    // with the context "TLevelChord" and exactly these sources.
    TStubTranslator german(
        {{{"TLevelChord", "You must select at least one context for chord %1"},
          QStringLiteral("Wählen Sie mindestens einen Kontext für den Akkord %1")},
         {{"TLevelChord", "You have selected a major key, but none of the chords have a major context selected.\n\n"
                          "You can either unselect the major keys, or add some major contexts."},
          QStringLiteral("Dur ohne Durkontext.")}});
    QCoreApplication::installTranslator(&german);
    TLevelChord block;
    block.chords = chordsFrom(QStringLiteral("18:21 17:"));
    const QString check = block.check();
    TKeyList keys;
    keys.appendKey(TTonalityNS::tonMajor, 0, true);
    keys.appendKey(TTonalityNS::tonHarmonicMinor, 0, true);
    // The first check needed chord 17 without contexts. With it removed, only the minor context of
    // chord 18 is left, so the major key has no major context.
    block.chords.removeLast();
    const QString checkKeys = block.checkKeys(keys);
    // Removed before the comparisons: a failing QCOMPARE returns at once and would otherwise leave
    // the translator installed for the tests that follow.
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(check, QStringLiteral("Wählen Sie mindestens einen Kontext für den Akkord Major"));
    QCOMPARE(checkKeys, QStringLiteral("Dur ohne Durkontext."));
}

void TstLevelChord::chooseChord_data()
{
    QTest::addColumn<QString>("chords");
    // Chords whose voicings the test takes away.
    QTest::addColumn<QList<int>>("unvoiced");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("voicedOnly");
    // The chords the choices are drawn from, and how many are offered.
    QTest::addColumn<QList<int>>("pool");
    QTest::addColumn<int>("offered");

    // Six are asked for and the level has four chords, so all four are offered. The next row asks
    // for four of five, so one chord is left out each time.
    QTest::newRow("six of four") << "17:1 18:2 19:7 20:23" << QList<int>() << 6 << false
                                 << QList<int>{17, 18, 19, 20} << 4;
    QTest::newRow("four of five") << "17:1 18:2 19:7 20:23 29:5" << QList<int>() << 4 << false
                                  << QList<int>{17, 18, 19, 20, 29} << 4;
    // Clearing the voicings of chord 18 leaves 17 and 19 to draw from, so only two are offered
    // although six are asked for.
    QTest::newRow("voiced only") << "17:1 18:2 19:7" << QList<int>{18} << 6 << true << QList<int>{17, 19} << 2;
    QTest::newRow("unvoiced offered when voicings do not matter") << "17:1 18:2 19:7" << QList<int>{18} << 6 << false
                                                                  << QList<int>{17, 18, 19} << 3;
    // When no chord has voicings the limit is dropped and the level's chords are all used, so a
    // question still has choices.
    QTest::newRow("no voiced chord: every chord") << "17:1 18:2" << QList<int>{17, 18} << 6 << true
                                                  << QList<int>{17, 18} << 2;
    QTest::newRow("no chords") << "" << QList<int>() << 6 << false << QList<int>() << 0;
}

// Over many seeds: the choices are distinct chords of the pool, as many as asked for or
// available, sorted by name, every chord of the pool offered at some time, and the answer
// a position among them.
void TstLevelChord::chooseChord()
{
    QFETCH(QString, chords);
    QFETCH(QList<int>, unvoiced);
    QFETCH(int, count);
    QFETCH(bool, voicedOnly);
    QFETCH(QList<int>, pool);
    QFETCH(int, offered);
    TLevelChord block;
    block.chords = chordsFrom(chords);
    // These are the block's own chords, so taking their voicings away does not touch the library
    // that the other tests use.
    for (const auto &chord : std::as_const(block.chords)) {
        if (unvoiced.contains(chord->chordNum))
            chord->voicings.clear();
    }

    QSet<int> seen;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        // The list handed in holds chord 54, which is in none of the pools. If chooseChord added
        // to the list instead of replacing it, the size and pool checks would fail.
        TChordList choices = chordsFrom(QStringLiteral("54:2"));
        const qint64 answer = block.chooseChord(choices, count, voicedOnly);
        QCOMPARE(choices.size(), offered);
        if (offered == 0) {
            // With no chord to offer, the answer is -1 and not a position.
            QCOMPARE(answer, qint64(-1));
            continue;
        }
        QVERIFY2(answer >= 0 && answer < offered, qPrintable(QString::number(answer)));
        // Sorting the choices again must change nothing. The order shown therefore comes from the
        // names and gives no hint of the answer.
        QCOMPARE(chordsText(choices), chordsText(choices.sorted()));
        const QList<int> numbers = choices.chordNumbers();
        QCOMPARE(QSet<int>(numbers.cbegin(), numbers.cend()).size(), offered);
        for (const int number : numbers) {
            QVERIFY2(pool.contains(number), qPrintable(QString::number(number)));
            seen.insert(number);
        }
    }
    // With four offered out of five, each draw leaves one chord out; over all the seeds none may
    // be left out every time.
    QCOMPARE(seen, QSet<int>(pool.cbegin(), pool.cend()));
}

// The right answer moves: a uniform draw over four places would repeat one question in
// four (about 500 of 2,000), the level's answer generator one in eight.
void TstLevelChord::answerPositionSeldomRepeats()
{
    TRandom::seed(53);
    // One block serves all the questions, because avoiding a repeat needs a memory of the earlier
    // answers. A new block for each question would start afresh.
    TLevelChord block;
    block.chords = chordsFrom(QStringLiteral("17:1 18:2 19:7 20:23"));
    TChordList choices;
    QList<int> places(4, 0);
    int repeats = 0;
    // No answer is -1, so the first question can never count as a repeat.
    qint64 last = -1;
    for (int question = 0; question < 2000; ++question) {
        const qint64 answer = block.chooseChord(choices, 6, false);
        QVERIFY(answer >= 0 && answer < 4);
        ++places[int(answer)];
        repeats += answer == last ? 1 : 0;
        last = answer;
    }
    // One repeat in eight would be about 250 of the 2,000, so 375 lies halfway between that and
    // the 500 of a uniform draw.
    QVERIFY2(repeats < 375, qPrintable(QString::number(repeats)));
    // An even share is 500 for each of the four places. The bound of 350 allows for chance but
    // catches a generator that avoids repeats by neglecting a place.
    for (const int times : std::as_const(places))
        QVERIFY2(times > 350, qPrintable(QString::number(times)));
}

void TstLevelChord::fillStartNoteRange_data()
{
    QTest::addColumn<QString>("chords");
    QTest::addColumn<bool>("upOnly");
    QTest::addColumn<bool>("chordUp");
    QTest::addColumn<bool>("chordDown");
    QTest::addColumn<int>("semitones");
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");

    // Major triad 7 semitones, major ninth 14, minor thirteenth 21.
    QTest::newRow("widest chord, upwards only") << "17:1 37:1" << true << false << true << 14 << true << false;
    // The widest chord counts wherever it stands: chord 37 comes first here and last in the row
    // above, and both give 14 semitones.
    QTest::newRow("level's directions") << "37:1 17:1" << false << false << true << 14 << false << true;
    QTest::newRow("both directions") << "54:2 17:1" << false << true << true << 21 << true << true;
    // Without chords the width is 0. The block's chordDown is set, but upOnly overrules it, so
    // down is still false.
    QTest::newRow("no chords") << "" << true << true << true << 0 << true << false;
}

void TstLevelChord::fillStartNoteRange()
{
    QFETCH(QString, chords);
    QFETCH(bool, upOnly);
    QFETCH(bool, chordUp);
    QFETCH(bool, chordDown);
    QFETCH(int, semitones);
    QFETCH(bool, up);
    QFETCH(bool, down);
    TLevelChord block;
    block.chords = chordsFrom(chords);
    block.chordUp = chordUp;
    block.chordDown = chordDown;
    // The range starts with values that differ from all the expected ones, 99 semitones and both
    // directions reversed, so a field that the call leaves alone is noticed.
    TLevelStartNoteRange range;
    range.semitones = 99;
    range.up = !up;
    range.down = !down;
    block.fillStartNoteRange(range, upOnly);
    QCOMPARE(range.semitones, semitones);
    QCOMPARE(range.up, up);
    QCOMPARE(range.down, down);
}

void TstLevelChord::mergeChords_data()
{
    QTest::addColumn<QString>("chords");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<QString>("merged");

    // Chords 17 and 29 stay in their old order with their contexts, whatever the order of the new
    // numbers. Chord 18 is removed, 20 is added at the end without contexts, and the unknown 999
    // is skipped.
    QTest::newRow("kept, removed, added") << "17:4 18:21 29:5" << QList<int>{29, 20, 17, 999} << "17:4 29:5 20:";
    QTest::newRow("everything removed") << "17:4 18:21" << QList<int>() << "";
    // With nothing to keep, the new chords follow the order of the numbers given, so 18 stands
    // before 17.
    QTest::newRow("all new") << "" << QList<int>{18, 17} << "18: 17:";
}

void TstLevelChord::mergeChords()
{
    QFETCH(QString, chords);
    QFETCH(QList<int>, numbers);
    QFETCH(QString, merged);
    TLevelChord block;
    block.chords = chordsFrom(chords);
    block.mergeChords(numbers);
    QCOMPARE(chordsText(block.chords), merged);
    QCOMPARE(block.chordNumbers(), block.chords.chordNumbers());
}

void TstLevelChord::chordByNumber()
{
    TLevelChord block;
    block.chords = chordsFrom(QStringLiteral("17:4"));
    const QSharedPointer<TChord> held = block.chords.first();
    // Shared pointers compare by address, so this asks for the very chord the level holds: a
    // change made through the result must reach the level.
    QCOMPARE(block.chordByNumber(17), held);
    // Chord 31 is not in the level yet, so asking for it adds it at the end, without contexts.
    const QSharedPointer<TChord> added = block.chordByNumber(31);
    QVERIFY(added);
    QCOMPARE(chordsText(block.chords), QStringLiteral("17:4 31:"));
    // An unknown number gives null and adds nothing, as the two numbers in the next check show.
    QVERIFY(!block.chordByNumber(999));
    QCOMPARE(block.chordNumbers(), (QList<int>{17, 31}));
}

void TstLevelChord::resetContexts()
{
    TLevelChord block;
    // Chord 17 has contexts other than its defaults, 34 one other than its first, 18 none at all,
    // and 57 already the one it will be given.
    block.chords = chordsFrom(QStringLiteral("17:4,5 34:25 18: 57:5"));
    block.resetContexts();
    // The contexts are compared unsorted, so their order counts as well: the major default comes
    // before the minor one, as in "17:1,23".
    QCOMPARE(chordsText(block.chords), QStringLiteral("17:1,23 34:5 18:2,21 57:5"));
}

// The level's chords are copies: choosing contexts in one level changes neither the list
// it was given nor the library.
void TstLevelChord::setChordsCopies()
{
    const TChordList given = chordsFrom(QStringLiteral("17:1 18:21"));
    TLevelChord block;
    block.setChords(given);
    QCOMPARE(chordsText(block.chords), QStringLiteral("17:1 18:21"));
    // One context is removed and one added after the copy, so that sharing in either direction
    // would show up in the list that was given.
    block.chords.first()->clearSelectedContexts();
    block.chords.last()->addSelectedContext(TChordData::instance()->findContext(24));
    QCOMPARE(chordsText(given), QStringLiteral("17:1 18:21"));
    // Many tests select contexts for chord 18 in their own lists; the library's record must still
    // have none.
    QVERIFY(TChordData::instance()->chords.findChord(18)->selectedContexts.isEmpty());
}

// No test here uses widgets or windows, so a QCoreApplication is enough and the test runs without
// a display.
QTEST_GUILESS_MAIN(TstLevelChord)
#include "tst_level_chord.moc"
