/*
 * Checks that a rhythm topic's level settings survive storage, are validated with the right
 * messages, and yield usable answer choices and generator options. Most tests write their settings
 * as compact text, which blockOf turns into time signature objects, and compare stored settings
 * through describe, so that a failure shows readable text. Tests that touch the tables go through
 * open, writeLevel and readLevel, and storedRows shows what the tables hold. The time signature
 * data and the fragment list are shared by the whole program and loaded once in initTestCase,
 * which the later tests rely on. Tests of random behaviour seed TRandom first, so a run can be
 * repeated.
 */
#include "level_rhythm_fixture.h"

#include "content/music/pitch_range.h"
#include "content/music/time_sig_data.h"
#include "content/rhythm_gen/rhy_db_fragment_list.h"
#include "content/rhythm_gen/rhy_generator.h"
#include "content/topics/level.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

#include <algorithm>
#include <tuple>

namespace {

// A topic whose batch runs without error but has no result for L_RHYTHM_TIME; missingTables needs
// exactly that combination.
constexpr int ModulationTopicNum = 118;

// Skipping empty parts makes an empty field an empty list. Otherwise "" would split into one empty
// item and give a list holding 0, which would look like a fragment number.
QList<int> numbersOf(const QString &text)
{
    QList<int> list;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts))
        list.append(item.toInt());
    return list;
}

// "time signature|note values|fragments|tuplet fragments|flags|bars|tempi|accuracy", the
// flags being letters: A anacrusis, S syncopated, P percussive, M melodic, F specific
// fragments.
TLevelRhythmTimeSig *blockOf(const QString &text)
{
    // Empty parts are kept here so that a field is found by its position: "8|4|||P" gives five
    // parts, with P at index 4. Fields left off the end read as empty through value(), so "8"
    // alone makes a block with no notes, fragments or flags.
    const QStringList parts = text.split(QLatin1Char('|'));
    // The block is handed over as a bare pointer. Callers either append it to a rhythm's timeSigs
    // or hold it in a unique_ptr.
    auto *block = new TLevelRhythmTimeSig;
    block->timeSig = parts.value(0).toInt();
    block->notes = durationsOf(parts.value(1));
    block->fragments = numbersOf(parts.value(2));
    block->tupletFragments = numbersOf(parts.value(3));
    const QString flags = parts.value(4);
    block->anacrusis = flags.contains(u'A');
    block->syncopated = flags.contains(u'S');
    block->playPercussive = flags.contains(u'P');
    block->playMelodic = flags.contains(u'M');
    block->useSpecificFragments = flags.contains(u'F');
    // Bars, tempi and accuracy come together or not at all. Without them the block keeps the
    // values it was constructed with; once a sixth part is present, at(6) and at(7) need all
    // eight, even if the flags before them are empty.
    if (parts.size() > 5) {
        // A range is always written with both ends, since "2" alone would leave the maximum at 0.
        // "2-4" gives 2 and 4.
        const QStringList bars = parts.at(5).split(u'-');
        block->numberBar = bars.value(0).toInt();
        block->numberBarMax = bars.value(1).toInt();
        const QStringList tempi = parts.at(6).split(u'-');
        block->tempo = tempi.value(0).toInt();
        block->tempoMax = tempi.value(1).toInt();
        block->accuracy = parts.at(7).toInt();
    }
    return block;
}

// Replaces whatever the rhythm held, keeping the order of the texts, so it can be called again on
// a rhythm that is already in use.
void fill(TLevelRhythm &rhythm, const QStringList &texts)
{
    rhythm.clearTimeSigs();
    for (const QString &text : texts)
        rhythm.timeSigs.append(blockOf(text));
}

// Follows the sequence for loading a level: register its number with the batch, run the queries,
// give the level its record, then let it pick its rows out of the batch. The record must carry the
// number that was added to the batch. A batch that fails to run ends the read early, with the
// reason in result.
bool readLevel(const QSqlDatabase &database, int topicNum, TMetreTestLevel &level, TTaskResult &result)
{
    TTopicLevelBatch batch(database);
    batch.addLevel(1000001, topicNum, QString());
    if (!batch.run(result, false))
        return false;
    auto record = QSharedPointer<TLevel>::create();
    record->levelNum = 1000001;
    record->topicNum = topicNum;
    level.setLevel(record);
    return level.readDB(result, batch, QString(), TPitchRange(), false);
}

// Stores the level under the number that readLevel asks for. The level is filled by hand and never
// loaded, so childrenModified is set to mark its rhythm rows as waiting to be written.
bool writeLevel(const QSqlDatabase &database, TMetreTestLevel &level, TTaskResult &result)
{
    level.levelNum = 1000001;
    level.topicNum = MetreTopicNum;
    level.childrenModified = true;
    return level.writeDB(result, database, QString());
}

// Gives the rows of the three rhythm tables as text, one table after the other. The lower limit of
// 1000000 takes in the test's own levels, 1000001 and 1000002, and leaves out rows with lower
// level numbers.
QStringList storedRows(const QSqlDatabase &database)
{
    QStringList rows;
    for (const QString &table : QStringList{"L_RHYTHM_TIME", "L_RHYTHM_NOTE", "L_RHYTHM_FRAGMENT"}) {
        QStringList tableRows = TPackagedTestDatabase::rows(
            database, QStringLiteral("SELECT * FROM %1 WHERE LEVEL_DEF_NUM >= 1000000").arg(table));
        // The query has no ORDER BY, so the rows are sorted to make two calls comparable. The sort
        // is by text, which puts time signature 100 before 7.
        std::sort(tableRows.begin(), tableRows.end());
        // mid(9) cuts off "L_RHYTHM_", so a row of L_RHYTHM_NOTE starts with "NOTE ".
        for (const QString &row : tableRows)
            rows.append(table.mid(9) + QLatin1Char(' ') + row);
    }
    return rows;
}

// A level of another kind keeps rows in the same tables; they must stay.
const QStringList OtherLevelRows{
    QStringLiteral("INSERT INTO L_RHYTHM_TIME VALUES (1000002, 7, 0, 0, 1, 1, 1, 0, 90, 90, 0, 2)"),
    QStringLiteral("INSERT INTO L_RHYTHM_NOTE VALUES (1000002, 7, 4, 0, 0)"),
    QStringLiteral("INSERT INTO L_RHYTHM_FRAGMENT VALUES (1000002, 7, 1)")};

} // namespace

// Qt Test runs the private slots in the order of their declaration, after initTestCase. A slot
// ending in _data fills the table of rows for the slot of the same name, which then runs once for
// each row and fetches the columns by name.
class TstLevelRhythm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void readsStoredRows_data();
    void readsStoredRows();
    void missingTables_data();
    void missingTables();
    void failedWriteRollsBack();

    void check_data();
    void check();
    void checkTriesToGenerate_data();
    void checkTriesToGenerate();
    void messagesAreTranslated();

    void chooseTimeSigChoices_data();
    void chooseTimeSigChoices();
    void chooseMeterTypeChoices_data();
    void chooseMeterTypeChoices();
    void randomChoices();
    void fillRhythmOptions_data();
    void fillRhythmOptions();
    void testShortestDuration_data();
    void testShortestDuration();

private:
    QSqlDatabase open(const QStringList &statements = {});

    // Shared by all the tests. They insert rows with the same level numbers again and again and
    // compare whole table contents, so they depend on open giving a database without the rows of
    // an earlier test.
    TPackagedTestDatabase mDatabases{QStringLiteral("rhythm")};
};

// The renumbering of 6/8 comes first, so a test's own statements must already use 100 for it.
// Opening databases only through here keeps them in step with the time signature data loaded in
// initTestCase.
QSqlDatabase TstLevelRhythm::open(const QStringList &statements)
{
    return mDatabases.open(timeSigStatements() + statements);
}

// Loads the shared data from a database that already has 6/8 renumbered. If the plain numbers were
// loaded instead, the tests that expect 100 in the tables would no longer exercise the
// translation.
void TstLevelRhythm::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    QVERIFY2(TRhy_DBFragmentList::instance().loadRhythmData(result, database), qPrintable(result.fullMessage()));
    // The lookup takes the program's number 20, while timeSigNum is the number in the database.
    // This makes sure that the two really differ before later tests build on it.
    QCOMPARE(TTimeSigData::timeSig(20).timeSigNum, 100);
    QCOMPARE(TTimeSigData::timeSigName(20), QStringLiteral("6/8"));

    // The supplied fragments written with a tuplet mark, and only those, count as tuplets.
    const TRhy_DBFragmentList &fragments = TRhy_DBFragmentList::instance();
    // Later tests rely on this split: 38, 41 and 42 belong in a block's tuplet list, and 1, 2 and
    // 23 in its list of ordinary fragments.
    for (const TRhy_DBFragment *fragment : fragments)
        QCOMPARE(fragment->hasTuplets, fragment->rhythmNum >= 38 && fragment->rhythmNum <= 46);
}

// A TIME row holds level, time signature, the anacrusis and syncopation flags, bars from and to,
// percussive, melodic, tempo from and to, specific fragments, and accuracy. A NOTE row ends in
// value, dots and rest, so "4.r" is stored as 4|1|1.
void TstLevelRhythm::roundTrip_data()
{
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<QStringList>("rows");

    QTest::newRow("no time signatures") << QStringList{} << QStringList{};
    QTest::newRow("one time signature") << QStringList{"8|4 8 4r|1,2||PM|2-4|60-100|3"}
                                        << QStringList{"TIME 1000001|8|0|0|2|4|1|1|60|100|0|3",
                                                       "NOTE 1000001|8|4|0|0", "NOTE 1000001|8|4|0|1",
                                                       "NOTE 1000001|8|8|0|0", "FRAGMENT 1000001|8|1",
                                                       "FRAGMENT 1000001|8|2"};
    // 6/8 goes to the tables as its database number; tuplet fragments with the others.
    QTest::newRow("compound time, tuplets, every flag")
        << QStringList{"20|8. 16 4.r|23|42|ASPMF|1-1|40-40|0", "7|2.|||M|3-3|90-120|5"}
        << QStringList{"TIME 1000001|100|1|1|1|1|1|1|40|40|1|0", "TIME 1000001|7|0|0|3|3|0|1|90|120|0|5",
                       "NOTE 1000001|100|16|0|0", "NOTE 1000001|100|4|1|1", "NOTE 1000001|100|8|1|0",
                       "NOTE 1000001|7|2|1|0", "FRAGMENT 1000001|100|23", "FRAGMENT 1000001|100|42"};
}

// What is written reads back the same, through a batch, and replaces only this level's
// rows.
void TstLevelRhythm::roundTrip()
{
    QFETCH(QStringList, blocks);
    QFETCH(QStringList, rows);
    // The level under test starts with stored rows for time signature 9, which none of the blocks
    // use. They must be gone after the write, even when the level has no time signatures at all.
    const QSqlDatabase database = open(OtherLevelRows + QStringList{
        QStringLiteral("INSERT INTO L_RHYTHM_TIME VALUES (1000001, 9, 0, 0, 1, 1, 1, 0, 90, 90, 0, 2)"),
        QStringLiteral("INSERT INTO L_RHYTHM_NOTE VALUES (1000001, 9, 2, 0, 0)"),
        QStringLiteral("INSERT INTO L_RHYTHM_FRAGMENT VALUES (1000001, 9, 9)")});
    QVERIFY(database.isOpen());

    TMetreTestLevel written;
    fill(written.rhythm, blocks);
    TTaskResult result;
    QVERIFY2(writeLevel(database, written, result), qPrintable(result.fullMessage()));
    // The rows of level 1000002 are expected unchanged beside the new ones, which would fail if
    // the write deleted more than its own level.
    QStringList expected = rows;
    expected += {QStringLiteral("TIME 1000002|7|0|0|1|1|1|0|90|90|0|2"), QStringLiteral("NOTE 1000002|7|4|0|0"),
                 QStringLiteral("FRAGMENT 1000002|7|1")};
    QStringList stored = storedRows(database);
    // The expected texts are listed table by table and the other level's rows come last, so both
    // lists are put in one common order before they are compared.
    std::sort(expected.begin(), expected.end());
    std::sort(stored.begin(), stored.end());
    QCOMPARE(stored, expected);

    TMetreTestLevel read;
    // The level that reads is given time signature 11 beforehand. If reading added to the old
    // content instead of replacing it, 11 would show up in the comparison.
    fill(read.rhythm, {QStringLiteral("11|4|1||P")});
    QVERIFY2(readLevel(database, MetreTopicNum, read, result), qPrintable(result.fullMessage()));
    // The batch gives the rows of a table in the order of their first two columns; the
    // note values of one time signature come in no particular order.
    for (TLevelRhythm *rhythm : {&written.rhythm, &read.rhythm}) {
        // Sorts the notes by value, then dots, then rest, so that "4 8 4r" becomes "4 4r 8" on
        // both sides.
        for (TLevelRhythmTimeSig *timeSig : rhythm->timeSigs) {
            std::sort(timeSig->notes.begin(), timeSig->notes.end(), [](const TDuration &a, const TDuration &b) {
                return std::tuple(a.duration, a.dotted, a.rest) < std::tuple(b.duration, b.dotted, b.rest);
            });
        }
    }
    QStringList want = describe(written.rhythm);
    QStringList got = describe(read.rhythm);
    // The time signatures themselves may also come back in another order than they were written
    // in, as 20 is stored as 100 and so sorts after 7 in the table.
    std::sort(want.begin(), want.end());
    std::sort(got.begin(), got.end());
    QCOMPARE(got, want);
}

// The inserts bypass the writing code and can therefore hold values that it would not produce.
// They use database numbers: 100 reads back as 20, while a note stored under 20 itself belongs to
// no time signature of the level and is dropped.
void TstLevelRhythm::readsStoredRows_data()
{
    QTest::addColumn<QStringList>("inserts");
    QTest::addColumn<QStringList>("blocks");

    // A maximum below its minimum is lifted to it: bars 4 and 2 read as 4-4, tempi 100 and 80 as
    // 100-100.
    QTest::newRow("maxima raised to the minima")
        << QStringList{"INSERT INTO L_RHYTHM_TIME VALUES (1000001, 8, 0, 0, 4, 2, 0, 1, 100, 80, 0, 2)"}
        << QStringList{"ts8 [] ana0 syn0 bars4-4 perc0 mel1 tempo100-100 acc2 sel0 frag[] tup[]"};
    // Each flag column holds something other than 0 or 1, such as 2, -1 or 9, and must still read
    // as set.
    QTest::newRow("flags other than 1")
        << QStringList{"INSERT INTO L_RHYTHM_TIME VALUES (1000001, 100, 2, -1, 1, 3, 5, 7, 60, 90, 9, 4)"}
        << QStringList{"ts20 [] ana1 syn1 bars1-3 perc1 mel1 tempo60-90 acc4 sel1 frag[] tup[]"};
    // Rows of time signatures the data does not know, or the level does not hold, and
    // fragments that are not supplied, are left out; tuplet fragments are told apart.
    QTest::newRow("unknown rows dropped")
        << QStringList{"INSERT INTO L_RHYTHM_TIME VALUES (1000001, 7, 0, 0, 2, 2, 1, 0, 90, 90, 0, 2)",
                       "INSERT INTO L_RHYTHM_TIME VALUES (1000001, 77, 0, 0, 2, 2, 1, 0, 90, 90, 0, 2)",
                       "INSERT INTO L_RHYTHM_NOTE VALUES (1000001, 7, 8, 1, 0)",
                       "INSERT INTO L_RHYTHM_NOTE VALUES (1000001, 77, 4, 0, 0)",
                       "INSERT INTO L_RHYTHM_NOTE VALUES (1000001, 20, 4, 0, 0)",
                       "INSERT INTO L_RHYTHM_NOTE VALUES (1000001, 7, 16, 0, 1)",
                       "INSERT INTO L_RHYTHM_FRAGMENT VALUES (1000001, 7, 38)",
                       "INSERT INTO L_RHYTHM_FRAGMENT VALUES (1000001, 7, 999)",
                       "INSERT INTO L_RHYTHM_FRAGMENT VALUES (1000001, 7, 2)",
                       "INSERT INTO L_RHYTHM_FRAGMENT VALUES (1000001, 77, 1)",
                       "INSERT INTO L_RHYTHM_FRAGMENT VALUES (1000001, 7, 41)"}
        << QStringList{"ts7 [8. 16r] ana0 syn0 bars2-2 perc1 mel0 tempo90-90 acc2 sel0 frag[2] tup[38,41]"};
}

// The rows of level 1000002 are in the tables as well, under time signature 7, and must not leak
// into the level that is read.
void TstLevelRhythm::readsStoredRows()
{
    QFETCH(QStringList, inserts);
    QFETCH(QStringList, blocks);
    const QSqlDatabase database = open(OtherLevelRows + inserts);
    QVERIFY(database.isOpen());
    TMetreTestLevel level;
    TTaskResult result;
    QVERIFY2(readLevel(database, MetreTopicNum, level, result), qPrintable(result.fullMessage()));
    QCOMPARE(describe(level.rhythm), blocks);
}

void TstLevelRhythm::missingTables_data()
{
    QTest::addColumn<int>("topicNum");
    QTest::addColumn<QString>("message");

    QTest::newRow("no rhythm tables") << ModulationTopicNum << "Table name L_RHYTHM_TIME not found in results";
}

// Running the batch succeeds; it is readChildren that has to notice the missing result and return
// false with a message. It is called directly, with no topic level around it.
void TstLevelRhythm::missingTables()
{
    QFETCH(int, topicNum);
    QFETCH(QString, message);
    const QSqlDatabase database = open();
    QVERIFY(database.isOpen());
    TTopicLevelBatch batch(database);
    batch.addLevel(1000001, topicNum, QString());
    TTaskResult result;
    QVERIFY(batch.run(result, false));
    TLevelRhythm rhythm;
    // This block makes the last check meaningful: the list ends up empty only if a failed read
    // also drops the old time signatures, so stale settings cannot pass for loaded ones.
    rhythm.timeSigs.append(blockOf(QStringLiteral("8|4|||P")));
    QVERIFY(!rhythm.readChildren(result, batch, 1000001));
    QCOMPARE(result.message(), message);
    QVERIFY(rhythm.timeSigs.isEmpty());
}

// A refused row rolls back the level's transaction: the deleted rows come back and the
// level still knows that it has to write them.
void TstLevelRhythm::failedWriteRollsBack()
{
    // The added constraint refuses fragment 38 alone. The rest of the block, including fragment 1,
    // is acceptable to the tables, so the failure comes from one row of an otherwise good level.
    const QSqlDatabase database = open(OtherLevelRows + QStringList{
        QStringLiteral("INSERT INTO L_RHYTHM_TIME VALUES (1000001, 9, 0, 0, 1, 1, 1, 0, 90, 90, 0, 2)"),
        QStringLiteral("ALTER TABLE L_RHYTHM_FRAGMENT ADD CONSTRAINT C_TEST_FRAGMENT CHECK (RHYTHM_NUM <> 38)")});
    QVERIFY(database.isOpen());
    // Taken before the write, this includes the old rows for time signature 9. Finding them again
    // afterwards shows that their deletion was undone too.
    const QStringList before = storedRows(database);
    TMetreTestLevel level;
    fill(level.rhythm, {QStringLiteral("8|4|1|38|P")});
    TTaskResult result;
    QVERIFY(!writeLevel(database, level, result));
    // Finding the constraint's name in the message proves that the write failed for the planned
    // reason and not for some other error.
    QVERIFY2(result.fullMessage().contains(QStringLiteral("C_TEST_FRAGMENT")), qPrintable(result.fullMessage()));
    QCOMPARE(storedRows(database), before);
    QVERIFY(level.childrenModified);
}

// An empty message stands for settings that pass. The minimum counts are passed to check by the
// caller, and the wording depends on them: a minimum of 1 has a sentence of its own, while 3 is
// put into the plural one.
void TstLevelRhythm::check_data()
{
    QTest::addColumn<QStringList>("blocks");
    QTest::addColumn<int>("minTimeSigs");
    QTest::addColumn<int>("minNotes");
    QTest::addColumn<QString>("message");

    // Serves as the valid block in other rows too, so that the error in those rows can only come
    // from the count or from the block beside it.
    const QString fine = QStringLiteral("8|4 8|||PM|1-2|60-90|2");
    QTest::newRow("valid") << QStringList{fine} << 1 << 1 << "";
    QTest::newRow("no time signature") << QStringList{} << 1 << 1 << "You must select at least one time signature!";
    QTest::newRow("too few time signatures") << QStringList{fine, fine} << 3 << 1
                                             << "You must select at least 3 time signatures!";
    QTest::newRow("no notes") << QStringList{"7||||P|1-1|60-60|2"} << 1 << 1
                              << "You haven't selected any notes or rests or tuplets for the time signature of 3/4.";
    QTest::newRow("too few notes") << QStringList{"7|4|||P|1-1|60-60|2"} << 1 << 3
                                   << "You must select at least 3 notes or rests or tuplets for the time signature "
                                      "of 3/4.";
    QTest::newRow("only rests") << QStringList{"8|4r 8r|||M|1-1|60-60|2"} << 1 << 1
                                << "You haven't selected any NOTES for the time signature of 4/4.  You have only "
                                   "chosen rests!";
    // The same kind of rests-only selection as above passes here, because tuplet fragment 38
    // supplies something to sound.
    QTest::newRow("rests and a tuplet") << QStringList{"8|4r||38|M|1-1|60-60|2"} << 1 << 1 << "";
    // The block does have tuplet fragment 38, yet the message still appears: only the ordinary
    // list counts as chosen fragments.
    QTest::newRow("specific fragments without fragments")
        << QStringList{"8|4||38|PF|1-1|60-60|2"} << 1 << 1
        << "You have selected to use specific fragments for the time signature of 4/4, but haven't chosen any "
           "fragments.";
    QTest::newRow("neither percussive nor melodic") << QStringList{"8|4||||1-1|60-60|2"} << 1 << 1
                                                    << "You must select either percussive or melodic rhythms for the "
                                                       "time signature of 4/4.";
    QTest::newRow("bars") << QStringList{"8|4|||P|4-2|60-60|2"} << 1 << 1
                          << "The number of bars minimum 4 is greater than the maximum 2 for the time signature of "
                             "4/4.";
    // The first block is valid and the second is not, so check has to go on past the first. The
    // message must name 6/8 from the program's number 20.
    QTest::newRow("tempo") << QStringList{fine, "20|8|||P|1-1|100-90|2"} << 1 << 1
                           << "The tempo minimum 100 is greater than the maximum 90 for the time signature of 6/8.";
}

// Settings that pass the plain checks go on to a trial generation, which draws random numbers. The
// fixed seed keeps the outcome the same from run to run.
void TstLevelRhythm::check()
{
    QFETCH(QStringList, blocks);
    QFETCH(int, minTimeSigs);
    QFETCH(int, minNotes);
    QFETCH(QString, message);
    TLevelRhythm rhythm;
    fill(rhythm, blocks);
    TRandom::seed(5);
    QCOMPARE(rhythm.check(minTimeSigs, minNotes), message);
}

// These blocks pass the checks on counts and ranges and fail only when a rhythm is really tried.
// The expected texts are beginnings, since more text follows the line break.
void TstLevelRhythm::checkTriesToGenerate_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<QString>("message");

    // Only whole notes cannot fill a bar of 3/4.
    QTest::newRow("melody") << "7|1|||PM|1-1|60-60|2"
                            << "Cannot generate a rhythm for melody with these selections for the time signature of "
                               "3/4.\n";
    // Without its rests, and with a duplet that only fits compound time, a drum rhythm
    // has nothing to be made of.
    QTest::newRow("percussion") << "8|4r||42|P|1-1|60-60|2"
                                << "Cannot generate a rhythm for percussion with these selections for the time "
                                   "signature of 4/4!\n";
}

void TstLevelRhythm::checkTriesToGenerate()
{
    QFETCH(QString, block);
    QFETCH(QString, message);
    TLevelRhythm rhythm;
    fill(rhythm, {block});
    TRandom::seed(9);
    // The whole text is kept because two things are asked of it: that it starts with the level's
    // message, and that it is longer than that message.
    const QString text = rhythm.check(1, 1);
    QVERIFY2(text.startsWith(message), qPrintable(text));
    // The generator's own account of what went wrong follows.
    QVERIFY2(text.size() > message.size(), qPrintable(text));
}

// The level's messages and those of one time signature have contexts of their own.
void TstLevelRhythm::messagesAreTranslated()
{
    // A message looked up under the wrong context would stay in English and fail the comparison.
    // The source texts must match those in the code to the letter, including the placeholders.
    TStubTranslator german(
        {{{"TLevelRhythm", "You must select at least %1 time signatures!"},
          QStringLiteral("Mindestens %1 Taktarten!")},
         {{"TLevelRhythmTimeSig", "The tempo minimum %1 is greater than the maximum %2 for the time signature of %3."},
          QStringLiteral("Tempo %1 > %2 im %3-Takt.")}});
    QCoreApplication::installTranslator(&german);
    TLevelRhythm rhythm;
    // The rhythm is still empty here, so a minimum of 2 brings up the plural message with 2 in
    // place of %1.
    const QString tooFew = rhythm.check(2, 1);
    fill(rhythm, {QStringLiteral("8|4|||P|1-1|100-90|2")});
    const QString tempo = rhythm.check(1, 1);
    // The translator is a local object and must be removed before the comparisons. A failing
    // QCOMPARE leaves the function at once, and an installed translator would then be destroyed
    // while still registered, and would also change the messages in later tests.
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(tooFew, QStringLiteral("Mindestens 2 Taktarten!"));
    QCOMPARE(tempo, QStringLiteral("Tempo 100 > 90 im 4/4-Takt."));
}

// The count is the correct answer plus the smaller of the wanted wrong answers and those
// available. For 0, 6, 7, 8 with 8 correct, 2/2 is ruled out, 2/4 and 3/4 remain, and so there are
// 3 choices although 5 wrong ones were asked for.
void TstLevelRhythm::chooseTimeSigChoices_data()
{
    QTest::addColumn<QList<int>>("level");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("correct");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<int>("count");

    // 2/2 and 4/4 fill the same bar, and so do 3/4 and 6/8.
    QTest::newRow("4/4 without 2/2") << QList<int>{0, 6, 7, 8} << 5 << 8 << QStringList{"2/4", "3/4", "4/4"} << 3;
    QTest::newRow("2/2 without 4/4") << QList<int>{0, 6, 8} << 5 << 0 << QStringList{"2/2", "2/4"} << 2;
    QTest::newRow("3/4 without 6/8") << QList<int>{7, 20, 17, 9} << 5 << 7 << QStringList{"3/4", "5/4", "3/8"} << 3;
    QTest::newRow("6/8 without 3/4") << QList<int>{7, 20, 22} << 5 << 20 << QStringList{"6/8", "9/8"} << 2;
    QTest::newRow("fewer wrong answers than the level holds")
        << QList<int>{1, 2, 6, 9, 10, 11, 17, 19} << 3 << 6
        << QStringList{"3/2", "4/2", "2/4", "5/4", "6/4", "7/4", "3/8", "5/8"} << 4;
    // The correct answer is offered even when the level does not contain it: 2/4 from the level
    // plus 12/8.
    QTest::newRow("correct one not in the level") << QList<int>{6} << 5 << 23 << QStringList{"2/4", "12/8"} << 2;
}

// Over many seeds: no repeats, no equivalent of the correct answer, ordered by beat unit
// then beat count, and the answer's index pointing at the correct name.
void TstLevelRhythm::chooseTimeSigChoices()
{
    QFETCH(QList<int>, level);
    QFETCH(int, wrong);
    QFETCH(int, correct);
    QFETCH(QStringList, offered);
    QFETCH(int, count);
    TLevelRhythm rhythm;
    // The choices depend only on the time signature numbers, so a block made from the bare number
    // is enough.
    for (const int timeSig : level)
        rhythm.timeSigs.append(blockOf(QString::number(timeSig)));
    const QString correctName = TTimeSigData::timeSigName(correct);
    QSet<QString> seen;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        // The list is passed in with an entry already in it, which must be gone afterwards;
        // otherwise both the size and the lookup in offered would fail.
        QStringList choices{QStringLiteral("left over")};
        const int index = rhythm.chooseTimeSigChoices(choices, wrong, correct);
        QCOMPARE(choices.size(), count);
        QVERIFY(index >= 0 && index < choices.size());
        QCOMPARE(choices.at(index), correctName);
        QCOMPARE(QSet<QString>(choices.cbegin(), choices.cend()).size(), choices.size());
        // The offered names are listed in the required order, so the choices are in order when
        // their positions there keep rising. With the eight names of the longest row, 2/4, 5/4,
        // 7/4, 3/8 stand at 2, 3, 5, 6. A repeated name would fail here as well.
        int previous = -1;
        for (const QString &name : choices) {
            const int position = int(offered.indexOf(name));
            QVERIFY2(position >= 0, qPrintable(name));
            QVERIFY2(position > previous, qPrintable(choices.join(u' ')));
            previous = position;
            seen.insert(name);
        }
    }
    // Checks the other direction: each offered name must have come up for at least one seed, so a
    // choice that never appears is noticed too.
    QCOMPARE(seen, QSet<QString>(offered.cbegin(), offered.cend()));
}

// The names column lists the level's metre types in order of first appearance, while offered is
// the set that may be drawn from. In the first row five time signatures share three types, so even
// 5 wanted wrong answers give only 3 choices.
void TstLevelRhythm::chooseMeterTypeChoices_data()
{
    QTest::addColumn<QList<int>>("level");
    QTest::addColumn<int>("wrong");
    QTest::addColumn<int>("correct");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<int>("count");

    // 2/4 and 2/2 are both simple duple; 6/8 and 6/4 both compound duple.
    QTest::newRow("duplicates merged") << QList<int>{6, 0, 20, 10, 7} << 5 << 6
                                       << QStringList{"Simple Duple", "Compound Duple", "Simple Triple"}
                                       << QStringList{"Compound Duple", "Simple Duple", "Simple Triple"} << 3;
    QTest::newRow("one wrong answer") << QList<int>{8, 7, 20, 11} << 1 << 11
                                      << QStringList{"Simple Quadruple", "Simple Triple", "Compound Duple",
                                                     "Irregular Septuple"}
                                      << QStringList{"Compound Duple", "Irregular Septuple", "Simple Quadruple",
                                                     "Simple Triple"}
                                      << 2;
}

// Two time signatures of the same metre type would be two equally right answers, so the names must
// be merged before choices are drawn. The comparison with names tests that merging on its own,
// before any random choice.
void TstLevelRhythm::chooseMeterTypeChoices()
{
    QFETCH(QList<int>, level);
    QFETCH(int, wrong);
    QFETCH(int, correct);
    QFETCH(QStringList, names);
    QFETCH(QStringList, offered);
    QFETCH(int, count);
    TLevelRhythm rhythm;
    for (const int timeSig : level)
        rhythm.timeSigs.append(blockOf(QString::number(timeSig)));
    QCOMPARE(rhythm.meterTypeNames(), names);

    const QString correctName = TTimeSigData::meterTypeName(correct);
    QSet<QString> seen;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        QStringList choices{QStringLiteral("left over")};
        const int index = rhythm.chooseMeterTypeChoices(choices, wrong, correct);
        QCOMPARE(choices.size(), count);
        QCOMPARE(choices.at(index), correctName);
        // These choices are sorted by name, unlike those for time signatures, which follow beat
        // unit and beat count.
        QStringList sorted = choices;
        std::sort(sorted.begin(), sorted.end());
        QCOMPARE(choices, sorted);
        QCOMPARE(QSet<QString>(choices.cbegin(), choices.cend()).size(), choices.size());
        for (const QString &name : choices) {
            QVERIFY2(offered.contains(name), qPrintable(name));
            seen.insert(name);
        }
    }
    QCOMPARE(seen, QSet<QString>(offered.cbegin(), offered.cend()));
}

// An empty rhythm has nothing to choose from and gives a null pointer. After that, the three
// blocks cover both modes, percussive only and melodic only.
void TstLevelRhythm::randomChoices()
{
    TLevelRhythm rhythm;
    QVERIFY(!rhythm.chooseTimeSig());
    fill(rhythm, {QStringLiteral("8|4|||PM|1-1|60-62|2"), QStringLiteral("7|4|||P|1-1|60-60|2"),
                  QStringLiteral("20|4|||M|1-1|60-60|2")});
    QSet<int> timeSigs;
    QSet<int> tempi;
    QSet<bool> bothModes;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        const TLevelRhythmTimeSig *chosen = rhythm.chooseTimeSig();
        QVERIFY(chosen);
        timeSigs.insert(chosen->timeSig);
        // The tempo and mode are asked of fixed blocks, not of the one just chosen, as only the
        // first has a tempo range and both modes. Both ends of the range count: 60-62 must give
        // 60, 61 and 62.
        const int tempo = rhythm.timeSigs.at(0)->chooseTempo();
        QVERIFY(tempo >= 60 && tempo <= 62);
        tempi.insert(tempo);
        bothModes.insert(rhythm.timeSigs.at(0)->chooseMelodic());
        // With one mode allowed there is nothing to draw, so the answer must be the same for each
        // seed.
        QVERIFY(!rhythm.timeSigs.at(1)->chooseMelodic());
        QVERIFY(rhythm.timeSigs.at(2)->chooseMelodic());
    }
    QCOMPARE(timeSigs, (QSet<int>{8, 7, 20}));
    QCOMPARE(tempi, (QSet<int>{60, 61, 62}));
    QCOMPARE(bothModes, (QSet<bool>{false, true}));
}

// Both rows use the same block and differ only in whether rests are wanted, so the missing "4.r"
// in the second can only come from that argument.
void TstLevelRhythm::fillRhythmOptions_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<bool>("includeRests");
    QTest::addColumn<QString>("durations");

    QTest::newRow("melody keeps rests") << "20|8 4.r 16|1,2|42|ASF|2-4|60-60|2" << true << "8 4.r 16";
    QTest::newRow("drum rhythm without rests") << "20|8 4.r 16|1,2|42|ASF|2-4|60-60|2" << false << "8 16";
}

void TstLevelRhythm::fillRhythmOptions()
{
    QFETCH(QString, block);
    QFETCH(bool, includeRests);
    QFETCH(QString, durations);
    std::unique_ptr<TLevelRhythmTimeSig> timeSig(blockOf(block));
    QSet<int> bars;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        TRandom::seed(seed);
        // A new generator for each seed keeps lists filled in one round from hiding a fault in the
        // next.
        TRhy_Generator generator;
        // Set to another value on purpose, so the later check for "S" shows that the options
        // overwrite the beat grouping.
        generator.beatGrouping = QStringLiteral("3+3");
        timeSig->fillRhythmOptions(generator, includeRests);
        // The generator gets the program's number 20, not the 100 under which the database keeps
        // 6/8.
        QCOMPARE(generator.timeSigNum, 20);
        QVERIFY(generator.numBars >= 2 && generator.numBars <= 4);
        // The number of bars is drawn anew for each call, with both ends included; the final
        // comparison wants 2, 3 and 4 all to have occurred.
        bars.insert(generator.numBars);
        QVERIFY(generator.anacrusis);
        QVERIFY(generator.syncopation);
        QVERIFY(generator.useFragmentSelection);
        QCOMPARE(generator.selectedFragments, (QList<int>{1, 2}));
        QCOMPARE(generator.selectedTupletFragments, QList<int>{42});
        QCOMPARE(generator.beatGrouping, QStringLiteral("S"));
        QCOMPARE(textOf(generator.durations), durations);
    }
    QCOMPARE(bars, (QSet<int>{2, 3, 4}));
}

// The blocks start with tempo 10-20, which none of the expected new tempi fall into, so a change
// is always visible. Rests count towards the shortest value: "4 16r" gives 16. A block with no
// note values gives 0 and still gets a tempo.
void TstLevelRhythm::testShortestDuration_data()
{
    QTest::addColumn<QString>("block");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<int>("tempo");

    QTest::newRow("4/4, eighths") << "8|4 8 2||||1-1|10-20|2" << 8 << true << 80;
    QTest::newRow("4/4, sixteenth rest") << "8|4 16r||||1-1|10-20|2" << 16 << true << 70;
    QTest::newRow("a dotted eighth is longer than a sixteenth") << "8|8. 16||||1-1|10-20|2" << 16 << true << 70;
    QTest::newRow("3/8, thirty-seconds") << "17|8 32||||1-1|10-20|2" << 32 << true << 70;
    QTest::newRow("6/8, quarters") << "20|4 4.||||1-1|10-20|2" << 4 << true << 53;
    QTest::newRow("no note values") << "9|||||1-1|10-20|2" << 0 << true << 80;
    // The case where nothing is set: the function returns false and the range stays at 10-20.
    QTest::newRow("no tempo for 8/4") << "12|4||||1-1|10-20|2" << 4 << false << 10;
}

// Despite its name, testShortestDuration changes the block: on success it sets both ends of the
// tempo range to the same value. For 4/4 with eighths, 10-20 becomes 80-80.
void TstLevelRhythm::testShortestDuration()
{
    QFETCH(QString, block);
    QFETCH(int, shortest);
    QFETCH(bool, changed);
    QFETCH(int, tempo);
    std::unique_ptr<TLevelRhythmTimeSig> timeSig(blockOf(block));
    QCOMPARE(timeSig->shortestDuration(), shortest);
    QCOMPARE(timeSig->testShortestDuration(), changed);
    QCOMPARE(timeSig->tempo, tempo);
    QCOMPARE(timeSig->tempoMax, changed ? tempo : 20);
}

// Starts the tests with a QCoreApplication and no user interface; messagesAreTranslated needs that
// application to install its translator. The moc file is included below because the class with
// Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TstLevelRhythm)
#include "tst_level_rhythm.moc"
