/*
 * Checks how a level's start-note block and starting-pitch option are stored in and loaded from
 * its database row, and which note the block then picks. A small level class forwards binding and
 * reading to the code under test. The storage tests open a database from a list of SQL statements,
 * write or read the one level row through two helpers, and compare the result with plain text such
 * as "1|O4F#|0". The choice test needs no database: it seeds the random generator and draws notes
 * from a block filled in by hand.
 */
#include "topics/level_start_note/level_start_note_range.h"
#include "topics/level_start_note/starting_pitch.h"

#include "content/music/pitch_range.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "stub_translator.h"
#include "sound/midi/pitch_play_string.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

namespace {

// A topic whose levels' batch holds L_SCALE and L_CONTROLLER; its level rows live in a
// table the test makes.
constexpr int TestTopicNum = 112;
// The same name is spelled out in TableStatements and in the query of rowOf, so a change here has
// to be made there as well.
const QString LevelTable = QStringLiteral("Z_TEST_START_LEVEL");

// The INSERT names only the key, so the row starts from the column defaults: flag 0, an empty note
// and pitch 0. Tests that need other stored values append their own statements to this list, and
// these run after the table exists.
const QStringList TableStatements{
    QStringLiteral("CREATE TABLE Z_TEST_START_LEVEL (LEVEL_DEF_NUM INTEGER NOT NULL PRIMARY KEY, "
                   "START_FIXED INTEGER DEFAULT 0 NOT NULL, STARTING_NOTE VARCHAR(10) DEFAULT '' NOT NULL, "
                   "STARTING_PITCH INTEGER DEFAULT 0 NOT NULL)"),
    QStringLiteral("INSERT INTO Z_TEST_START_LEVEL (LEVEL_DEF_NUM) VALUES (1000001)")};

// A level that keeps the start-note block of every level and the starting-pitch option in
// its row, as the levels that hold them do.
class TStartTestLevel : public TTopicLevel
{
public:
    // Returns no complaint of its own, so the error text that readsStoredRows gets from
    // levelError() cannot come from here.
    QString check() const override { return QString(); }
    void bindValues(TSqlQuery &query) const override
    {
        startNoteRange.bindValues(query);
        bindStartingPitch(startingPitch, query, swapZeroOne);
    }
    void readValues(TSqlQuery &query) override
    {
        startNoteRange.readValues(query);
        readStartingPitch(startingPitch, query, swapZeroOne);
    }
    // This level has no child rows; returning true reports success, so the outcome of a read or
    // write depends on the level row alone.
    bool readChildren(TTaskResult &, TTopicLevelBatch &) override { return true; }
    bool writeChildren(TTaskResult &, const QSqlDatabase &) override { return true; }

    int startingPitch = 0;
    // Chooses the old layout, in which the stored values 0 and 1 change places. It goes to both
    // the bind and the read helper, so it has to be set before the level is written or read, and
    // to the same value for both.
    bool swapZeroOne = false;
};

// Reads the row past the level code, as its columns joined with "|". If the row is missing,
// value(0) gives an empty string, and the caller's comparison fails instead of an index going out
// of range.
QString rowOf(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::rows(database, QStringLiteral("SELECT START_FIXED, STARTING_NOTE, STARTING_PITCH "
                                                                "FROM Z_TEST_START_LEVEL WHERE LEVEL_DEF_NUM = "
                                                                "1000001"))
        .value(0);
}

// "F#4": the spelling, then the octave (5 holds middle C); empty for no note.
TPitch pitchOf(const QString &text)
{
    TNoteName name = TNoteNameNS::nnNone;
    // The empty test has to come first, because chopped(1) needs at least one character. For "F#4"
    // it leaves "F#" as the name, and right(1) below gives the octave 4, so octaves are limited to
    // one digit.
    if (text.isEmpty() || !noteNameFromText(text.chopped(1), name))
        return TPitch();
    return TPitch(name, text.right(1).toInt());
}

// The way back from pitchOf: no note becomes an empty string, so the data tables can use "" for it
// in both directions.
QString textOf(const TPitch &pitch)
{
    return pitch.isNone() ? QString() : pitch.toString();
}

// Loads the row as a batch of one and hands it to the level. The number and topic in the record
// repeat those given to the batch. If the batch fails, the level has not been touched yet.
bool readLevel(const QSqlDatabase &database, TStartTestLevel &level, TTaskResult &result)
{
    TTopicLevelBatch batch(database);
    batch.addLevel(1000001, TestTopicNum, LevelTable);
    if (!batch.run(result, false))
        return false;
    auto record = QSharedPointer<TLevel>::create();
    record->levelNum = 1000001;
    record->topicNum = TestTopicNum;
    level.setLevel(record);
    return level.readDB(result, batch, LevelTable, TPitchRange(), false);
}

bool writeLevel(const QSqlDatabase &database, TStartTestLevel &level, TTaskResult &result)
{
    level.levelNum = 1000001;
    level.topicNum = TestTopicNum;
    // The tests assign the fields directly, so the level is marked as changed by hand before it is
    // written; failedWriteLeavesTheRow checks that the mark survives a refused write.
    level.valuesModified = true;
    return level.writeDB(result, database, LevelTable);
}

} // namespace

class TstLevelStartNote : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void readsStoredRows_data();
    void readsStoredRows();
    void failedWriteLeavesTheRow();
    void parseErrorIsTranslated();

    void chooseStartNote_data();
    void chooseStartNote();

private:
    // Shared by the storage tests, which call open() with their own statements. These begin with
    // CREATE TABLE, so a test cannot build on rows left by another one.
    TPackagedTestDatabase mDatabases{QStringLiteral("start-note")};
};

void TstLevelStartNote::initTestCase()
{
    // A failure in initTestCase makes Qt Test skip the test functions, so a missing database setup
    // shows up once and not as a series of odd failures.
    QVERIFY(mDatabases.isValid());
}

void TstLevelStartNote::roundTrip_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<bool>("swap");
    QTest::addColumn<QString>("row");

    // The old layout exchanges only the options 0 and 1, in both directions.
    QTest::newRow("fixed note") << true << "F#4" << 0 << false << "1|O4F#|0";
    // A stored note has the octave first and "-" for a flat: Bb5 becomes O5B-. The note is also
    // kept when the start is random.
    QTest::newRow("random start keeps its note") << false << "Bb5" << 1 << false << "0|O5B-|1";
    QTest::newRow("no note") << false << "" << 2 << false << "0||2";
    // With the swap on, option 0 is stored as 1 and option 1 as 0, while 2 and 3 go through
    // unchanged.
    QTest::newRow("swapped 0") << true << "C5" << 0 << true << "1|O5C|1";
    QTest::newRow("swapped 1") << true << "C5" << 1 << true << "1|O5C|0";
    QTest::newRow("2 not swapped") << true << "C5" << 2 << true << "1|O5C|2";
    QTest::newRow("3 not swapped") << true << "C5" << 3 << true << "1|O5C|3";
}

// The note goes to the row as note-string text and comes back as the same pitch.
void TstLevelStartNote::roundTrip()
{
    QFETCH(bool, fixed);
    QFETCH(QString, note);
    QFETCH(int, pitch);
    QFETCH(bool, swap);
    QFETCH(QString, row);
    const QSqlDatabase database = mDatabases.open(TableStatements);
    QVERIFY(database.isOpen());

    TStartTestLevel written;
    written.startNoteRange.fixedStart = fixed;
    written.startNoteRange.startNote = pitchOf(note);
    // Stops at a note in the data table that pitchOf could not read, before it can look like a
    // storage error.
    QCOMPARE(written.startNoteRange.startNote.isNone(), note.isEmpty());
    written.startingPitch = pitch;
    written.swapZeroOne = swap;
    TTaskResult result;
    QVERIFY2(writeLevel(database, written, result), qPrintable(result.fullMessage()));
    // The stored text is checked on its own, since a mistake made alike in writing and reading
    // would cancel out in the round trip.
    QCOMPARE(rowOf(database), row);

    TStartTestLevel read;
    // The second level starts with values that differ from the expected ones: the opposite flag,
    // an old error text and a pitch of -1. A field that readDB leaves alone, or an error it does
    // not clear, therefore fails the comparison.
    read.startNoteRange.fixedStart = !fixed;
    read.startNoteRange.parseError = QStringLiteral("left over");
    read.startingPitch = -1;
    read.swapZeroOne = swap;
    QVERIFY2(readLevel(database, read, result), qPrintable(result.fullMessage()));
    QCOMPARE(read.startNoteRange.fixedStart, fixed);
    QCOMPARE(read.startNoteRange.startNote, written.startNoteRange.startNote);
    QCOMPARE(read.startNoteRange.parseError, QString());
    QCOMPARE(read.startingPitch, pitch);
}

// The "values" column is a piece of SQL for the flag and the note, quotes included. An unreadable
// note is an error only when the start is fixed; with a random start an empty note is accepted
// silently.
void TstLevelStartNote::readsStoredRows_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<int>("storedPitch");
    QTest::addColumn<bool>("swap");
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("note");
    QTest::addColumn<int>("pitch");
    QTest::addColumn<QString>("error");

    QTest::newRow("fixed without a note") << "1, ''" << 0 << false << true << "" << 0
                                          << "Unable to parse fixed starting note ''";
    QTest::newRow("fixed, no note in the text") << "1, 'O4'" << 0 << false << true << "" << 0
                                                << "Unable to parse fixed starting note 'O4'";
    QTest::newRow("random start without a note") << "0, ''" << 0 << false << false << "" << 0 << "";
    // Any flag but 0 should count as fixed, and -3 stands for such a value.
    QTest::newRow("flag other than 1") << "-3, 'O3G'" << 0 << false << true << "G3" << 0 << "";
    QTest::newRow("first note of a longer text") << "1, 'O5D E'" << 0 << false << true << "D5" << 0 << "";
    // Stored 1 reads as option 0 and stored 0 as option 1 with the swap on; the last row shows
    // that without it 1 stays 1.
    QTest::newRow("old layout, stored 1") << "0, ''" << 1 << true << false << "" << 0 << "";
    QTest::newRow("old layout, stored 0") << "0, ''" << 0 << true << false << "" << 1 << "";
    QTest::newRow("stored 1") << "0, ''" << 1 << false << false << "" << 1 << "";
}

void TstLevelStartNote::readsStoredRows()
{
    QFETCH(QString, values);
    QFETCH(int, storedPitch);
    QFETCH(bool, swap);
    QFETCH(bool, fixed);
    QFETCH(QString, note);
    QFETCH(int, pitch);
    QFETCH(QString, error);
    // The statement finds the default row by its primary key and replaces its values. The first
    // arg() fills %1 with two columns at once, the second fills %2: "1, 'O4'" and 0 give VALUES
    // (1000001, 1, 'O4', 0).
    const QSqlDatabase database = mDatabases.open(
        TableStatements
        + QStringList{QStringLiteral("UPDATE OR INSERT INTO Z_TEST_START_LEVEL (LEVEL_DEF_NUM, START_FIXED, STARTING_NOTE, "
                                     "STARTING_PITCH) VALUES (1000001, %1, %2)")
                          .arg(values)
                          .arg(storedPitch)});
    QVERIFY(database.isOpen());

    TStartTestLevel level;
    level.swapZeroOne = swap;
    TTaskResult result;
    // A note that cannot be read does not stop the level from being read.
    QVERIFY2(readLevel(database, level, result), qPrintable(result.fullMessage()));
    QCOMPARE(level.startNoteRange.fixedStart, fixed);
    QCOMPARE(textOf(level.startNoteRange.startNote), note);
    QCOMPARE(level.startNoteRange.parseError, error);
    QCOMPARE(level.startingPitch, pitch);
    // The level has to report the same text through levelError(); rows without an error leave that
    // call unchecked.
    if (!error.isEmpty())
        QCOMPARE(level.levelError(), error);
}

// The level row is written in the level's transaction: a refused row leaves the stored
// one as it was, and the level still knows it has to be written.
void TstLevelStartNote::failedWriteLeavesTheRow()
{
    // The row gets values that differ from the defaults, so it can be recognised afterwards. Its
    // pitch is still 0, which satisfies the constraint added next.
    const QSqlDatabase database = mDatabases.open(
        TableStatements
        + QStringList{QStringLiteral("UPDATE Z_TEST_START_LEVEL SET START_FIXED = 1, STARTING_NOTE = 'O4E'"),
                      QStringLiteral("ALTER TABLE Z_TEST_START_LEVEL ADD CONSTRAINT C_TEST_PITCH CHECK "
                                     "(STARTING_PITCH < 5)")});
    QVERIFY(database.isOpen());
    TStartTestLevel level;
    level.startNoteRange.fixedStart = false;
    level.startNoteRange.startNote = pitchOf(QStringLiteral("A4"));
    // 7 breaks the check STARTING_PITCH < 5, while the flag and the note would be accepted by
    // themselves.
    level.startingPitch = 7;
    TTaskResult result;
    QVERIFY(!writeLevel(database, level, result));
    // The constraint's name in the message shows that the write failed for this reason and not for
    // another one.
    QVERIFY2(result.fullMessage().contains(QStringLiteral("C_TEST_PITCH")), qPrintable(result.fullMessage()));
    QCOMPARE(rowOf(database), QStringLiteral("1|O4E|0"));
    QVERIFY(level.valuesModified);
}

void TstLevelStartNote::parseErrorIsTranslated()
{
    const QSqlDatabase database = mDatabases.open(
        TableStatements + QStringList{QStringLiteral("UPDATE Z_TEST_START_LEVEL SET START_FIXED = 1, STARTING_NOTE = "
                                                     "'Q'")});
    QVERIFY(database.isOpen());
    // The stub is keyed by context and source text with %1 still in it, so the note must be filled
    // in after translating.
    TStubTranslator german({{{"TLevelStartNoteRange", "Unable to parse fixed starting note '%1'"},
                             QStringLiteral("Startnote \u201e%1\u201c unlesbar")}});
    QCoreApplication::installTranslator(&german);
    TStartTestLevel level;
    TTaskResult result;
    const bool read = readLevel(database, level, result);
    // The translator is removed before the checks, since a failing check leaves the function at
    // once. The German text compared below therefore has to have been stored during the read.
    QCoreApplication::removeTranslator(&german);
    QVERIFY2(read, qPrintable(result.fullMessage()));
    QCOMPARE(level.startNoteRange.parseError, QStringLiteral("Startnote \u201eQ\u201c unlesbar"));
}

void TstLevelStartNote::chooseStartNote_data()
{
    QTest::addColumn<bool>("fixed");
    QTest::addColumn<QString>("fixedNote");
    QTest::addColumn<QString>("bottom");
    QTest::addColumn<QString>("top");
    QTest::addColumn<int>("span");
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("spelling");
    // Every note the choice may give; empty for no note.
    QTest::addColumn<QStringList>("notes");

    QTest::newRow("fixed note") << true << "D4" << "C4" << "C6" << 5 << true << 0 << QStringList{"D4"};
    // A fixed note outside the range is the teacher's choice: the range check is the
    // level editor's.
    QTest::newRow("fixed note outside the range") << true << "G2" << "C4" << "D4" << 0 << true << 0
                                                  << QStringList{"G2"};
    QTest::newRow("fixed without a note draws") << true << "" << "C4" << "D4" << 0 << true << 0
                                                << QStringList{"C4", "C#4", "D4"};
    // The span keeps room for the notes that follow: going up by 1 from the range C4 to E4, the
    // highest start is D#4.
    QTest::newRow("random with sharps") << false << "D4" << "C4" << "E4" << 1 << true << 0
                                        << QStringList{"C4", "C#4", "D4", "D#4"};
    // Going down by 2, the room is needed below, so the lowest start is D4.
    QTest::newRow("random with flats, room below") << false << "" << "C4" << "E4" << 2 << false << 1
                                                   << QStringList{"D4", "Eb4", "E4"};
    // Spelling 2 leaves out C#4 and F#4 but keeps Eb4.
    QTest::newRow("plain names only") << false << "" << "C4" << "F#4" << 0 << true << 2
                                      << QStringList{"C4", "D4", "Eb4", "E4", "F4"};
    // C4 to E4 is 4 semitones, so a span of 5 fits nowhere and the result is no note.
    QTest::newRow("span wider than the range") << false << "" << "C4" << "E4" << 5 << true << 0 << QStringList{""};
    QTest::newRow("no plain name in the range") << false << "" << "C#4" << "C#4" << 0 << true << 2
                                                << QStringList{""};
}

void TstLevelStartNote::chooseStartNote()
{
    QFETCH(bool, fixed);
    QFETCH(QString, fixedNote);
    QFETCH(QString, bottom);
    QFETCH(QString, top);
    QFETCH(int, span);
    QFETCH(bool, up);
    QFETCH(int, spelling);
    QFETCH(QStringList, notes);

    TLevelStartNoteRange block;
    block.fixedStart = fixed;
    block.startNote = pitchOf(fixedNote);
    block.bottom = pitchOf(bottom);
    block.top = pitchOf(top);
    QSet<QString> seen;
    // The seeds are fixed, so a failure can be repeated with the seed named in the message. With
    // at most five notes to choose from, 200 draws leave practically no chance of missing one.
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        const QString note = textOf(block.chooseStartNote(span, up, spelling));
        QVERIFY2(notes.contains(note), qPrintable(QStringLiteral("seed %1 gave '%2'").arg(seed).arg(note)));
        seen.insert(note);
    }
    // Each drawn note was found in the list, so equal sizes mean that each listed note was drawn
    // too. This needs lists without duplicates; "no note" counts as one entry.
    QCOMPARE(seen.size(), notes.size());
}

// Runs with a QCoreApplication, which is enough for the translator and needs no display. The moc
// file is included because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TstLevelStartNote)
#include "tst_level_start_note.moc"
