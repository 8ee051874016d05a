/*
 * Tests the melody block of a level, which keeps a list of tonalities, each with its own scale
 * degrees and note sets, in three tables. Blocks are built with tonalityOf(), written with
 * writeChildren() and read back through a batch by readLevel(), with textOf() and melodyRows()
 * giving the texts to compare. Further tests cover copying, the messages of check() and their
 * translation. The last one draws a tonality under many seeds and compares everything drawn with
 * everything possible. The tonality data is loaded once before the tests.
 */
#include "topics/level_melody/level_melody.h"

#include "content/melody/mel_params.h"
#include "content/music/interval.h"
#include "content/music/tonality_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtTest/QTest>

namespace {

constexpr int ClefTranspositionTopicNum = 130;
constexpr int LevelNum = 1000001;

// Made with new, and each caller hands it straight to append(); no test deletes it, as the block
// owns its tonalities.
TLevelMelodyTonality *tonalityOf(int number, int intervalMax, const QList<int> &degrees, const QList<int> &noteSets)
{
    auto *tonality = new TLevelMelodyTonality;
    tonality->tonality = number;
    // The remaining fields are derived from the number so that neighbouring columns differ: number
    // 2 gives selection 20 and required intervals 3 and 4. A mix-up of these columns then changes
    // the text.
    tonality->scaDegSelection = number * 10;
    tonality->intervalMax = intervalMax;
    tonality->intervalReq1 = number + 1;
    tonality->intervalReq2 = number + 2;
    tonality->scaleDegrees = degrees;
    tonality->noteSets = noteSets;
    return tonality;
}

// An empty list gives an empty text, which is why some expected texts have two spaces before the
// bracket, as in "1/0/0/0/0  [4]".
QString numbers(const QList<int> &values)
{
    QStringList texts;
    for (const int value : values)
        texts.append(QString::number(value));
    return texts.join(QLatin1Char(' '));
}

// Each tonality as "number/selection/max/req1/req2 degrees [note sets]", joined by "; ".
QString textOf(const TLevelMelody &block)
{
    QStringList texts;
    for (const TLevelMelodyTonality *tonality : block.tonalities()) {
        // tonalityOf(1, 7, {1, 3, 5}, {2}) becomes "1/10/7/2/3 1 3 5 [2]".
        texts.append(QStringLiteral("%1/%2/%3/%4/%5 %6 [%7]")
                         .arg(tonality->tonality)
                         .arg(tonality->scaDegSelection)
                         .arg(tonality->intervalMax)
                         .arg(tonality->intervalReq1)
                         .arg(tonality->intervalReq2)
                         .arg(numbers(tonality->scaleDegrees), numbers(tonality->noteSets)));
    }
    return texts.join(QStringLiteral("; "));
}

QStringList melodyRows(const QSqlDatabase &database)
{
    QStringList rows;
    // The tables are read in this order and each row starts with its table name, so one list can
    // hold the rows of all three. Expected lists have to follow the same order.
    for (const QString &table : {QStringLiteral("L_MELODY_TONALITY"), QStringLiteral("L_MELODY_SCADEG"),
                                 QStringLiteral("L_MELODY_NOTESET")}) {
        // The lower bound leaves out levels numbered below 1000000 but keeps 1000002, whose rows
        // the tests use to see that other levels are left alone.
        for (const QString &row : TPackagedTestDatabase::rows(
                 database, QStringLiteral("SELECT * FROM %1 WHERE LEVEL_DEF_NUM >= 1000000 ORDER BY 1, 2, 3").arg(table)))
            rows.append(table + QLatin1Char(' ') + row);
    }
    return rows;
}

bool readLevel(const QSqlDatabase &database, TLevelMelody &block, TTaskResult &result)
{
    // The batch gets no name of a level table, since these tests deal with the child rows alone
    // and insert no row for the level itself.
    TTopicLevelBatch batch(database);
    batch.addLevel(LevelNum, ClefTranspositionTopicNum, QString());
    // If the batch fails, the block is not touched and the result holds the batch's error.
    return batch.run(result, false) && block.readChildren(result, batch, LevelNum);
}

} // namespace

class TstLevelMelody : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void readsStoredRows_data();
    void readsStoredRows();
    void writeRoundTrip();
    void uncommittedWriteIsTakenBack();
    void failuresAreReported();
    void copiesOwnTheirTonalities();
    void check_data();
    void check();
    void checkIsTranslated();
    void chooseTonality_data();
    void chooseTonality();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("melody")};
};

void TstLevelMelody::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    TTaskResult result;
    // Loaded before the tests run, some of which expect messages that name a tonality, such as
    // "Harmonic Minor".
    QVERIFY2(TTonalityData::instance().readDB(result, database), qPrintable(result.fullMessage()));
}

void TstLevelMelody::readsStoredRows_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("read");

    QTest::newRow("no rows") << QStringList() << "";
    // Scale degree 5 is inserted before 1, but the list is expected as "1 5".
    QTest::newRow("tonality with its lists")
        << QStringList{"L_MELODY_TONALITY VALUES (1000001, 2, 3, 7, 4, 5)", "L_MELODY_SCADEG VALUES (1000001, 2, 5)",
                       "L_MELODY_SCADEG VALUES (1000001, 2, 1)", "L_MELODY_NOTESET VALUES (1000001, 2, 12)"}
        << "2/3/7/4/5 1 5 [12]";
    // Lists of a tonality without its row, and rows of another level, are not read.
    QTest::newRow("orphan rows ignored")
        << QStringList{"L_MELODY_TONALITY VALUES (1000001, 1, 0, 0, 0, 0)", "L_MELODY_NOTESET VALUES (1000001, 2, 12)",
                       "L_MELODY_SCADEG VALUES (1000001, 5, 3)", "L_MELODY_NOTESET VALUES (1000001, 1, 4)",
                       "L_MELODY_TONALITY VALUES (1000002, 2, 0, 0, 0, 0)", "L_MELODY_NOTESET VALUES (1000002, 1, 9)"}
        << "1/0/0/0/0  [4]";
    // The note sets of tonality 2 are inserted around that of tonality 1, and 7 before 6. They
    // must still be given to the right tonality and sorted, as "[8]" and "[6 7]".
    QTest::newRow("two tonalities")
        << QStringList{"L_MELODY_TONALITY VALUES (1000001, 1, 1, 5, 0, 0)", "L_MELODY_TONALITY VALUES (1000001, 2, 2, 0, 3, 4)",
                       "L_MELODY_NOTESET VALUES (1000001, 2, 7)", "L_MELODY_NOTESET VALUES (1000001, 1, 8)",
                       "L_MELODY_NOTESET VALUES (1000001, 2, 6)"}
        << "1/1/5/0/0  [8]; 2/2/0/3/4  [6 7]";
}

void TstLevelMelody::readsStoredRows()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, read);
    QStringList statements;
    for (const QString &row : rows)
        statements.append(QStringLiteral("INSERT INTO ") + row);
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());

    // Whatever the block held before is replaced.
    TLevelMelody block;
    // Tonality 9 occurs in none of the expected texts, so it would show at once if reading added
    // to the block.
    block.append(tonalityOf(9, 1, {1}, {1}));
    TTaskResult result;
    QVERIFY2(readLevel(database, block, result), qPrintable(result.fullMessage()));
    QCOMPARE(textOf(block), read);
}

// Every field and both lists go to their tables and come back; the level's old rows are
// replaced and another level's stay.
void TstLevelMelody::writeRoundTrip()
{
    // The level starts with tonality 5, which the new block does not have. Its rows must disappear
    // from both tables, while the note set of level 1000002 stays.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO L_MELODY_TONALITY VALUES (1000001, 5, 0, 0, 0, 0)"),
                         QStringLiteral("INSERT INTO L_MELODY_NOTESET VALUES (1000001, 5, 3)"),
                         QStringLiteral("INSERT INTO L_MELODY_NOTESET VALUES (1000002, 1, 9)")});
    QVERIFY(database.isOpen());
    TLevelMelody block;
    block.append(tonalityOf(1, 7, {1, 3, 5}, {2}));
    // The second tonality has no scale degrees, so L_MELODY_SCADEG gets no row for it, and it must
    // come back with an empty list.
    block.append(tonalityOf(2, 0, {}, {4, 6}));
    TTaskResult result;
    QVERIFY2(block.writeChildren(result, database, LevelNum), qPrintable(result.fullMessage()));
    // Comparing the raw rows before reading them back shows that each value is in its own column:
    // tonalityOf(1, 7, ...) is stored as 1|10|7|2|3 after the level number.
    QCOMPARE(melodyRows(database),
             (QStringList{"L_MELODY_TONALITY 1000001|1|10|7|2|3", "L_MELODY_TONALITY 1000001|2|20|0|3|4",
                          "L_MELODY_SCADEG 1000001|1|1", "L_MELODY_SCADEG 1000001|1|3", "L_MELODY_SCADEG 1000001|1|5",
                          "L_MELODY_NOTESET 1000001|1|2", "L_MELODY_NOTESET 1000001|2|4",
                          "L_MELODY_NOTESET 1000001|2|6", "L_MELODY_NOTESET 1000002|1|9"}));
    // Read into an empty block, so everything in the text comes from the database.
    TLevelMelody read;
    QVERIFY2(readLevel(database, read, result), qPrintable(result.fullMessage()));
    QCOMPARE(textOf(read), QStringLiteral("1/10/7/2/3 1 3 5 [2]; 2/20/0/3/4  [4 6]"));
}

void TstLevelMelody::uncommittedWriteIsTakenBack()
{
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO L_MELODY_TONALITY VALUES (1000001, 5, 0, 0, 0, 0)"),
                         QStringLiteral("INSERT INTO L_MELODY_NOTESET VALUES (1000001, 5, 3)")});
    QVERIFY(database.isOpen());
    // Taken before the write, so the comparison covers the old rows that the write deletes as well
    // as the new ones it adds.
    const QStringList before = melodyRows(database);
    TTaskResult result;
    {
        // The transaction is never committed, so leaving the inner scope rolls it back. This works
        // only as long as writeChildren() does not commit by itself; the test would fail if it
        // did.
        TSqlTransaction transaction(database);
        TLevelMelody block;
        block.append(tonalityOf(1, 7, {1}, {2}));
        QVERIFY2(block.writeChildren(result, database, LevelNum), qPrintable(result.fullMessage()));
    }
    // Has to come after the closing brace, since the rollback happens when the transaction object
    // is destroyed.
    QCOMPARE(melodyRows(database), before);
}

void TstLevelMelody::failuresAreReported()
{
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("ALTER TABLE L_MELODY_NOTESET ADD CONSTRAINT C_TEST_NOTESET CHECK (NOTESET_NUM > 0)")});
    QVERIFY(database.isOpen());
    TLevelMelody block;
    // Note set 2 satisfies the constraint and -1 breaks it, so the write fails on a single row of
    // an otherwise acceptable tonality.
    block.append(tonalityOf(1, 7, {1}, {2, -1}));
    TTaskResult result;
    QVERIFY(!block.writeChildren(result, database, LevelNum));
    // The name of the constraint shows that the database's own message reaches the result.
    QVERIFY2(result.message().contains(QStringLiteral("C_TEST_NOTESET")), qPrintable(result.message()));

    // The batch of a topic without melodies (intervals) has none of the tables.
    TTopicLevelBatch batch(database);
    batch.addLevel(LevelNum, 114, QString());
    // A separate result, because the first one already holds the error of the failed write.
    TTaskResult readResult;
    QVERIFY(batch.run(readResult, false));
    // The block still has the tonality from above, so the check for an empty list below proves
    // that a failed read clears it.
    QVERIFY(!block.readChildren(readResult, batch, LevelNum));
    QCOMPARE(readResult.message(), QStringLiteral("Table name L_MELODY_TONALITY not found in results"));
    QVERIFY(block.tonalities().isEmpty());
}

void TstLevelMelody::copiesOwnTheirTonalities()
{
    TLevelMelody block;
    block.append(tonalityOf(1, 7, {1}, {2}));
    TLevelMelody copy(block);
    // Changes a list inside the copied tonality. If the copy shared its tonality objects with the
    // block, the first comparison would show "[2 5]" for both.
    copy.tonalities().first()->noteSets.append(5);
    TLevelMelody assigned;
    // The target of the assignment is not empty, so tonality 3 has to be replaced and not kept
    // beside the copied one.
    assigned.append(tonalityOf(3, 0, {}, {}));
    assigned = copy;
    // Clearing the source after the assignment shows that the assigned block has tonalities of its
    // own. With shared pointers it would now refer to deleted objects.
    copy.clear();
    QCOMPARE(textOf(block), QStringLiteral("1/10/7/2/3 1 [2]"));
    QCOMPARE(textOf(assigned), QStringLiteral("1/10/7/2/3 1 [2 5]"));
    QVERIFY(copy.tonalities().isEmpty());
}

void TstLevelMelody::check_data()
{
    QTest::addColumn<QList<int>>("tonalities");
    QTest::addColumn<QList<bool>>("withNoteSets");
    QTest::addColumn<QString>("message");

    QTest::newRow("no tonality") << QList<int>() << QList<bool>()
                                 << "You must select at least one tonality for your melodies!";
    QTest::newRow("valid") << QList<int>{1, 2} << QList<bool>{true, true} << "";
    // Tonality 2 comes first in the block, so "first" means the order in the block and not the
    // lowest number: the message names Harmonic Minor, not Major.
    QTest::newRow("all without note sets, the first named")
        << QList<int>{2, 1} << QList<bool>{false, false}
        << "You haven't selected any scale degree GROUPs for the tonality of Harmonic Minor.";
    // The first tonality is complete, so the check has to go on to the second one to find the gap.
    QTest::newRow("second without note sets") << QList<int>{1, 5} << QList<bool>{true, false}
                                              << "You haven't selected any scale degree GROUPs for the tonality of "
                                                 "Major Pentatonic.";
}

void TstLevelMelody::check()
{
    QFETCH(QList<int>, tonalities);
    QFETCH(QList<bool>, withNoteSets);
    QFETCH(QString, message);
    TLevelMelody block;
    // The two lists run in parallel, one flag for each tonality. A scale degree is set in all of
    // them, so missing note sets are the one difference between the cases.
    for (qsizetype i = 0; i < tonalities.size(); ++i)
        block.append(tonalityOf(tonalities.at(i), 0, {1}, withNoteSets.at(i) ? QList<int>{1} : QList<int>()));
    QCOMPARE(block.check(), message);
}

void TstLevelMelody::checkIsTranslated()
{
    // The two messages are looked up in different translation contexts, that of the block and that
    // of the tonality. The placeholder belongs to the source text and is filled in after the
    // lookup, so the translation must contain it too.
    TStubTranslator german(
        {{{"TLevelMelody", "You must select at least one tonality for your melodies!"}, QStringLiteral("Keine Tonart!")},
         {{"TLevelMelodyTonality", "You haven't selected any scale degree GROUPs for the tonality of %1."},
          QStringLiteral("Keine Gruppen für %1.")}});
    QCoreApplication::installTranslator(&german);
    TLevelMelody block;
    // Both texts are fetched while the translator is installed and compared after it has been
    // removed, as the lookup takes place when check() is called.
    const QString none = block.check();
    block.append(tonalityOf(1, 0, {}, {}));
    const QString groups = block.check();
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(none, QStringLiteral("Keine Tonart!"));
    // The tonality's name stays as it is, since the stub has no translation for it.
    QCOMPARE(groups, QStringLiteral("Keine Gruppen für Major."));
}

void TstLevelMelody::chooseTonality_data()
{
    QTest::addColumn<QList<int>>("intervalMaxima");
    QTest::addColumn<QList<int>>("noteSetCounts");

    // Tonality n has INTERVAL_MAX intervalMaxima[n - 1] and note sets n * 10 + 1 ....
    QTest::newRow("no tonality") << QList<int>() << QList<int>();
    // A maximum of 0 means that there is no limit and is expected as intNone, not as an interval
    // of no semitones.
    QTest::newRow("one tonality, no limit") << QList<int>{0} << QList<int>{1};
    QTest::newRow("fifth as the largest interval") << QList<int>{7} << QList<int>{3};
    // The note sets add up to 2 + 1 + 4 = 7 pairs of tonality and note set, all of which have to
    // be drawn.
    QTest::newRow("three tonalities") << QList<int>{0, 7, 12} << QList<int>{2, 1, 4};
    // Tonality 1 can be drawn although it has no note sets; the note set number in the parameters
    // then keeps its earlier value.
    QTest::newRow("tonality without note sets") << QList<int>{4, 5} << QList<int>{0, 2};
}

// Over many seeds every tonality and every note set of it is chosen, and nothing else;
// the largest interval follows the tonality.
void TstLevelMelody::chooseTonality()
{
    QFETCH(QList<int>, intervalMaxima);
    QFETCH(QList<int>, noteSetCounts);
    TLevelMelody block;
    QSet<QPair<int, int>> expected;
    for (int n = 1; n <= intervalMaxima.size(); ++n) {
        QList<int> noteSets;
        for (int k = 1; k <= noteSetCounts.at(n - 1); ++k) {
            // The number tells which tonality the note set belongs to: the fourth set of tonality
            // 3 is 34. A set drawn from the wrong tonality makes a pair that is not expected.
            noteSets.append(n * 10 + k);
            expected.insert({n, n * 10 + k});
        }
        // -7 is the value put into the parameters before the draw, so this pair stands for a
        // tonality that leaves the note set unchanged.
        if (noteSets.isEmpty())
            expected.insert({n, -7});
        block.append(tonalityOf(n, intervalMaxima.at(n - 1), {}, noteSets));
    }
    // Without tonalities the call must leave the parameters alone. The pair is then the number of
    // melodic minor, 3, and the untouched -7.
    if (intervalMaxima.isEmpty())
        expected.insert({3, -7});

    QSet<QPair<int, int>> seen;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        // The seed is set before each single draw, so a run always gives the same 300 choices and
        // a failure can be repeated.
        TRandom::seed(seed);
        // The parameters are made anew for each seed and filled with values to recognise, so
        // nothing is carried over from the draw before.
        TMel_Params parameters;
        parameters.key.keyTonality = TTonalityNS::tonMelodicMinor;
        parameters.noteSetNum = -7;
        parameters.maxInterval = 99;
        block.chooseTonality(parameters);
        const int tonality = int(parameters.key.keyTonality);
        const QPair<int, int> chosen{tonality, parameters.noteSetNum};
        // Checked before the tonality is used as an index below: an expected tonality is at least
        // 1 and at most the size of the list.
        QVERIFY2(expected.contains(chosen), qPrintable(QStringLiteral("%1 %2").arg(chosen.first).arg(chosen.second)));
        seen.insert(chosen);
        if (intervalMaxima.isEmpty()) {
            QCOMPARE(parameters.maxInterval, 99);
        } else {
            // Tonality n has its maximum at index n - 1. The block stores semitones and the
            // parameters take an interval, so 7 is converted before it is compared.
            const int semitones = intervalMaxima.at(tonality - 1);
            QCOMPARE(parameters.maxInterval,
                     semitones > 0 ? int(intervalFromSemitones(semitones)) : int(TIntervalNameNS::intNone));
        }
    }
    // Unexpected pairs have already failed in the loop, so a difference here means that some
    // tonality or note set was never drawn in 300 tries.
    QCOMPARE(seen, expected);
}

// checkIsTranslated() needs the application object made here, as translators are installed on it.
QTEST_GUILESS_MAIN(TstLevelMelody)
#include "tst_level_melody.moc"
