/*
 * Tests how a level's instrument block reads and writes its L_INSTRUMENT rows, enforces a minimum
 * number of instruments and picks a key range in another key. The shared catalogue has to be
 * loaded in initTestCase first, because the blocks and key ranges used later are looked up in it.
 * Database tests insert rows while opening a database, read them through a TTopicLevelBatch, write
 * them back with writeChildren and compare the table by SQL. The tests of the minimum and of the
 * choice build blocks straight from instrument numbers and touch no table. Table-driven tests get
 * their rows from the function of the same name ending in _data.
 */
#include "topics/level_instrument/level_instrument.h"

#include "content/reference/instrument_data.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtTest/QTest>

namespace {

constexpr int InstrumentTransposingTopicNum = 143;
// Has to be 1000000 or more, because instrumentRows leaves out lower level numbers.
constexpr int LevelNum = 1000001;

// Supplied instruments: the violin (one range, C), the clarinet (B flat and A), the
// trumpet (B flat and C), the horn (F), the snare drum (no key range).
constexpr int Violin = 1;
constexpr int Clarinet = 5;
constexpr int Trumpet = 8;
constexpr int Horn = 15;
constexpr int SnareDrum = 23;

TLevelInstrument instrumentsOf(const QList<int> &numbers)
{
    TLevelInstrument block;
    TInstrumentData::instance().instrumentsByNumbers(numbers, block.instruments);
    return block;
}

// The sort makes the result independent of the order in which rows were written, and puts the rows
// of level 1000001 before those of 1000002. Columns are joined by a bar, as in "1000001|1".
QStringList instrumentRows(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::rows(database, QStringLiteral("SELECT LEVEL_DEF_NUM, INSTRUMENT_NUM FROM "
                                                                "L_INSTRUMENT WHERE LEVEL_DEF_NUM >= 1000000 ORDER BY "
                                                                "1, 2"));
}

} // namespace

class TstLevelInstrument : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void failuresAreReported();
    void check_data();
    void check();
    void chooseOtherInstrument_data();
    void chooseOtherInstrument();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("instruments")};
    QSqlDatabase mCatalogue;
};

// Qt Test runs this before the test functions and skips them when it fails, so no test works on an
// empty catalogue.
void TstLevelInstrument::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    mCatalogue = mDatabases.open();
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mCatalogue), qPrintable(result.fullMessage()));
}

void TstLevelInstrument::roundTrip_data()
{
    QTest::addColumn<QList<int>>("stored");
    // Expected after the first read and again after the write and second read. Keep the numbers
    // ascending: they are also compared with rows sorted by SQL.
    QTest::addColumn<QList<int>>("read");

    QTest::newRow("several") << QList<int>{Violin, Clarinet, Horn} << QList<int>{Violin, Clarinet, Horn};
    // The catalogue holds neither 0 nor 999, so the stored rows 0, 8, 15, 999 read as 8, 15.
    QTest::newRow("unknown instruments dropped") << QList<int>{0, Trumpet, Horn, 999} << QList<int>{Trumpet, Horn};
    QTest::newRow("no rows") << QList<int>() << QList<int>();
}

// Rows come back as the catalogue's instruments in the batch's order; a number the catalogue
// does not hold is gone after the next write.
void TstLevelInstrument::roundTrip()
{
    QFETCH(QList<int>, stored);
    QFETCH(QList<int>, read);
    // A row of a neighbouring level, which must still be there after level 1000001 is written.
    QStringList statements{QStringLiteral("INSERT INTO L_INSTRUMENT VALUES (1000002, 4)")};
    for (const int number : stored)
        statements.append(QStringLiteral("INSERT INTO L_INSTRUMENT VALUES (%1, %2)").arg(LevelNum).arg(number));
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());

    // Builds a new batch on each call, so the second read sees what the write left in the table
    // and not the results of the first.
    const auto readLevel = [&](TLevelInstrument &block, TTaskResult &result) {
        TTopicLevelBatch batch(database);
        batch.addLevel(LevelNum, InstrumentTransposingTopicNum, QString());
        return batch.run(result, false) && block.readChildren(result, batch, LevelNum);
    };
    // Starts with an instrument that none of the data rows expect: the read must replace the list,
    // not add to it. With "no rows" the snare drum has to disappear as well.
    TLevelInstrument block = instrumentsOf({SnareDrum});
    TTaskResult result;
    QVERIFY2(readLevel(block, result), qPrintable(result.fullMessage()));
    QCOMPARE(block.instruments.numbers(), read);
    // A name shows that the entries are filled from the catalogue and do not carry just a number.
    // An empty list passes.
    QVERIFY(std::all_of(block.instruments.cbegin(), block.instruments.cend(),
                        [](const auto &instrument) { return !instrument->name.text().isEmpty(); }));

    QVERIFY2(block.writeChildren(result, database, LevelNum), qPrintable(result.fullMessage()));
    QStringList rows;
    for (const int number : read)
        rows.append(QStringLiteral("1000001|%1").arg(number));
    // The neighbour's row comes last because of the sort by level. For "unknown instruments
    // dropped" the table must hold 1000001|8, 1000001|15 and 1000002|4, with 0 and 999 gone.
    QCOMPARE(instrumentRows(database), rows + QStringList{QStringLiteral("1000002|4")});
    TLevelInstrument again;
    QVERIFY2(readLevel(again, result), qPrintable(result.fullMessage()));
    QCOMPARE(again.instruments.numbers(), read);
}

void TstLevelInstrument::failuresAreReported()
{
    const QSqlDatabase database = mDatabases.open({QStringLiteral("INSERT INTO L_INSTRUMENT VALUES (1000001, 1)")});
    QVERIFY(database.isOpen());

    // A write left uncommitted is taken back with its transaction.
    TTaskResult result;
    {
        TSqlTransaction transaction(database);
        // The write itself has to succeed, otherwise the unchanged table below would prove nothing
        // about the rollback. The transaction ends with the inner scope, without a commit.
        QVERIFY2(instrumentsOf({Horn, Clarinet}).writeChildren(result, database, LevelNum),
                 qPrintable(result.fullMessage()));
    }
    QCOMPARE(instrumentRows(database), QStringList{QStringLiteral("1000001|1")});

    // The batch of a topic without instruments (intervals) has no L_INSTRUMENT to read.
    TTopicLevelBatch batch(database);
    batch.addLevel(LevelNum, 114, QString());
    // The batch runs without error for this topic; it is readChildren that fails, when it looks
    // for its table.
    QVERIFY(batch.run(result, false));
    // The horn is set beforehand to show that a failed read leaves the block's instruments as they
    // were.
    TLevelInstrument block = instrumentsOf({Horn});
    QVERIFY(!block.readChildren(result, batch, LevelNum));
    QCOMPARE(result.message(), QStringLiteral("Table name L_INSTRUMENT not found in results"));
    QCOMPARE(block.instruments.numbers(), QList<int>{Horn});
}

void TstLevelInstrument::check_data()
{
    QTest::addColumn<QList<int>>("instruments");
    QTest::addColumn<int>("minimum");
    QTest::addColumn<QString>("message");

    // An empty message means the minimum is met. A minimum of 1 has its own singular text; a
    // higher one has the number filled in, so one horn against a minimum of 2 names 2.
    QTest::newRow("one of one") << QList<int>{Horn} << 1 << "";
    QTest::newRow("none of one") << QList<int>() << 1 << "You must select at least one instrument!";
    QTest::newRow("one of two") << QList<int>{Horn} << 2 << "You must select at least 2 instruments!";
    QTest::newRow("two of two") << QList<int>{Horn, Violin} << 2 << "";
}

void TstLevelInstrument::check()
{
    QFETCH(QList<int>, instruments);
    QFETCH(int, minimum);
    QFETCH(QString, message);
    QCOMPARE(instrumentsOf(instruments).check(minimum), message);

    if (!message.isEmpty()) {
        // The second key contains %1, so the text is looked up with its placeholder and the number
        // goes in after translation. Both German texts share the beginning that is checked below.
        TStubTranslator german({{{"TLevelInstrument", "You must select at least one instrument!"},
                                 QStringLiteral("Wähle mindestens ein Instrument!")},
                                {{"TLevelInstrument", "You must select at least %1 instruments!"},
                                 QStringLiteral("Wähle mindestens %1 Instrumente!")}});
        QCoreApplication::installTranslator(&german);
        const QString translated = instrumentsOf(instruments).check(minimum);
        // Taken out before the check, since a failing QVERIFY2 returns from the function at once.
        QCoreApplication::removeTranslator(&german);
        QVERIFY2(translated.startsWith(QStringLiteral("Wähle mindestens ")), qPrintable(translated));
    }
}

void TstLevelInstrument::chooseOtherInstrument_data()
{
    QTest::addColumn<QList<int>>("instruments");
    // The key range whose key is excluded.
    QTest::addColumn<int>("excludedRange");
    // The key ranges the choice may give; none: it always gives null.
    QTest::addColumn<QList<int>>("allowed");

    QTest::newRow("no instruments") << QList<int>() << 6 << QList<int>();
    QTest::newRow("the only range is the excluded key") << QList<int>{Violin} << 1 << QList<int>();
    // Range 10 is the trumpet in C. The comparison is by key and not by range number, so the
    // violin's range 1, also in C, is ruled out too.
    QTest::newRow("another instrument in the same key") << QList<int>{Violin} << 10 << QList<int>();
    QTest::newRow("instrument without key ranges") << QList<int>{SnareDrum} << 6 << QList<int>();
    QTest::newRow("the other key of the clarinet") << QList<int>{Clarinet} << 6 << QList<int>{7};
    // The trumpet in B flat has the key of the clarinet in B flat.
    QTest::newRow("same key on another instrument") << QList<int>{Clarinet, Trumpet, SnareDrum} << 6
                                                    << QList<int>{7, 10};
    // Excluding range 1 removes the trumpet's range 10 as well, both being in C. Left are the
    // clarinet's 6 and 7, the trumpet's 9 and the horn's 16.
    QTest::newRow("every key but C") << QList<int>{Violin, Clarinet, Trumpet, Horn} << 1 << QList<int>{6, 7, 9, 16};
}

// Over many seeds the choice gives only ranges of the level's instruments in another key,
// each of them, or null when there is none.
void TstLevelInstrument::chooseOtherInstrument()
{
    QFETCH(QList<int>, instruments);
    QFETCH(int, excludedRange);
    QFETCH(QList<int>, allowed);
    // The result is dereferenced on the next line, so a data row must name a range the catalogue
    // holds, even when no choice is expected.
    const QSharedPointer<TInstrumentKeyRange> excluded = TInstrumentData::instance().findKeyRange(excludedRange);
    QCOMPARE(excluded->number, excludedRange);
    const TLevelInstrument block = instrumentsOf(instruments);
    QSet<int> seen;
    for (unsigned seed = 1; seed <= 100; ++seed) {
        // Fixed seeds make a failure repeatable.
        TRandom::seed(seed);
        const QSharedPointer<TInstrumentKeyRange> chosen = block.chooseOtherInstrument(*excluded);
        if (allowed.isEmpty()) {
            QVERIFY(chosen.isNull());
            continue;
        }
        QVERIFY(chosen);
        QVERIFY2(allowed.contains(chosen->number), qPrintable(QString::number(chosen->number)));
        QVERIFY(!(chosen->key == excluded->key));
        seen.insert(chosen->number);
    }
    // The loop has let only allowed numbers into the set, so equal sizes mean that each allowed
    // range was chosen at least once. When nothing is allowed, both sizes are 0.
    QCOMPARE(seen.size(), allowed.size());
}

// Runs with a QCoreApplication, without a GUI. The moc include is needed because the Q_OBJECT
// class is declared in this source file.
QTEST_GUILESS_MAIN(TstLevelInstrument)
#include "tst_level_instrument.moc"
