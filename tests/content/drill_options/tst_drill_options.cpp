/*
 * Checks that drill options survive the trip to the database and back, and that the values derived
 * from them come out right. The database tests open a database from mDatabases, some with SQL
 * statements to run on it, then write a set through the write() helper, read it into a fresh
 * object and compare. Change marks decide which parts a write stores, and a rollback has to bring
 * back both the marks and the options number. Time signatures sit in a table shared through
 * TTimeSigData, which initTestCase() loads before the tests that look up groupings. A test that
 * alters shared state puts it back before its own checks, since a failing check leaves the
 * function at once.
 */
#include "content/drill_options.h"
#include "content/music/time_sig_data.h"
#include "content/music/time_sig_options.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"
#include "packaged_time_signatures.h"

#include <QtSql/QSqlRecord>

#include <QtTest/QTest>

namespace {

const QString optionsTable = QStringLiteral("G_DRILL_OPTIONS");
const QString solfegeTable = QStringLiteral("G_DRILL_SOLFEGE");
const QString symbolTable = QStringLiteral("G_DRILL_CHORD_SYMBOL");
const QString groupingTable = QStringLiteral("G_DRILL_TIME_SIG_GROUPING");

// Every stored value of the options in one text, so that two sets compare at once.
QString stored(const TDrillOptions &options)
{
    // The options number and the change marks are left out on purpose: a set not yet stored
    // (number 0) must give the same text as its copy read back under a new number. Both sides of a
    // comparison come through this function, so the order of the parts matters only in being
    // fixed.
    QStringList parts{QString::number(options.rhythmUS),
                      QString::number(options.rhythmUK),
                      QString::number(int(options.solfege.doStyle)),
                      QString::number(options.instrumentNumber),
                      QString::number(options.randomInstrument),
                      QString::number(options.drumNumber),
                      QString::number(options.drumNumberTap),
                      QString::number(options.drumNumberTapLeft),
                      QString::number(options.drumNumberTapRight),
                      QString::number(options.metronomeTypeSimple),
                      QString::number(options.metronomeTypeComp),
                      QString::number(options.metronomeTypeOther),
                      QString::number(options.metronomeStart),
                      QString::number(options.metronomeBeat),
                      QString::number(options.cadenceTerminology),
                      QString::number(options.allowPlayPause),
                      QString::number(options.mixerAvailable),
                      QString::number(options.mixerMinVolume),
                      QString::number(options.parwriRulesetNum),
                      QString::number(options.parwriMaxChecks),
                      QString::number(options.coupoiRulesetNum),
                      QString::number(options.coupoiMaxChecks),
                      QString::number(options.figChordsSystem),
                      QString::number(options.middleCOctaveCode),
                      QString::number(options.keyboardLabels),
                      QString::number(options.pianoRollLabels)};
    parts.append(options.solfege.syllables().join(QLatin1Char('/')));
    // The symbols go in as listed, without sorting, so their order counts in the comparison.
    // changedOptions() sets 9 before 4 and a read gives 4 before 9, so the texts agree only if the
    // set keeps its symbols in number order.
    for (const auto &[symbolNum, enabled] : options.jazzSymbols)
        parts.append(QStringLiteral("s%1=%2").arg(symbolNum).arg(enabled));
    // One code can hold several groupings, and their order here must not matter. Sorting by code
    // and then by grouping makes 3 with 2 and 1, plus 20 with 39, come out as g3=1,g3=2,g20=39
    // however they were inserted.
    QList<QPair<int, int>> groupings;
    for (auto it = options.groupings.cbegin(); it != options.groupings.cend(); ++it)
        groupings.append({it.key(), it.value()});
    std::sort(groupings.begin(), groupings.end());
    for (const auto &[code, groupingNum] : groupings)
        parts.append(QStringLiteral("g%1=%2").arg(code).arg(groupingNum));
    return parts.join(QLatin1Char(','));
}

// One digit per change mark, in the order options row, solfege, chord symbols, groupings. "1001"
// therefore means that the options row and the groupings still wait to be written.
QString marks(const TDrillOptions &options)
{
    return QStringLiteral("%1%2%3%4")
        .arg(int(options.optionsChanged))
        .arg(int(options.solfegeChanged))
        .arg(int(options.symbolsChanged))
        .arg(int(options.groupingsChanged));
}

// A trigger that refuses every row written to the table.
QStringList refusing(const QString &table)
{
    // The exception has to exist before the trigger whose body names it, so the statements must
    // run in this order. Deletes are refused too, which also stops a write that begins by clearing
    // old rows. The names are fixed, so one database can take this list once.
    return {QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused for the test'"),
            QStringLiteral("CREATE TRIGGER T_TEST_REFUSE FOR %1 BEFORE INSERT OR UPDATE OR DELETE AS "
                           "BEGIN EXCEPTION E_TEST_REFUSED; END")
                .arg(table)};
}

// What a copy of an older database lacks: the columns that later versions added to the
// options row (the syllabus copy reads them all, so it goes first).
QStringList olderSchema()
{
    // PIANO_ROLL_OPTIONS holds several values packed in one number, so dropping that one column
    // loses the middle C code and both label settings together.
    return {QStringLiteral("DROP PROCEDURE PROC_SYLLABUS_COPY"),
            QStringLiteral("ALTER TABLE G_DRILL_OPTIONS DROP ALLOW_PLAY_PAUSE, DROP MIXER_AVAILABLE, "
                           "DROP MIXER_MIN_VOLUME, DROP METRONOME_TYPE_SIMPLE, DROP METRONOME_TYPE_COMP, "
                           "DROP METRONOME_TYPE_OTHER, DROP PARWRI_RULESET_NUM, DROP PARWRI_MAX_CHECKS, "
                           "DROP FIG_CHORDS_SYSTEM, DROP COUPOI_RULESET_NUM, DROP COUPOI_MAX_CHECKS, "
                           "DROP PIANO_ROLL_OPTIONS")};
}

// Counts the rows that belong to one set of options; a set without rows in the table gives 0.
int count(const QSqlDatabase &database, const QString &table, int optionsNum)
{
    return TPackagedTestDatabase::value(
               database, QStringLiteral("select count(*) from %1 where DRILL_OPTIONS_NUM = %2").arg(table).arg(optionsNum))
        .toInt();
}

// Every part of the options away from its default.
TDrillOptions changedOptions()
{
    // The fields are assigned directly, which sets no change mark. The set still gets written
    // because its number is 0.
    TDrillOptions options;
    options.rhythmUS = false;
    options.rhythmUK = true;
    options.solfege.doStyle = TSolfegeEnumNS::movableDoLa;
    options.instrumentNumber = 41;
    options.randomInstrument = true;
    options.drumNumberTapLeft = 60;
    options.metronomeTypeComp = 2;
    options.cadenceTerminology = 1;
    options.allowPlayPause = false;
    options.mixerAvailable = 3;
    // Zero is stored as NULL in this column and has to come back as 0, which
    // writesAndReadsEveryPart() checks on both sides.
    options.parwriRulesetNum = 0;
    options.coupoiMaxChecks = -1;
    options.figChordsSystem = 3;
    options.middleCOctaveCode = 5;
    options.pianoRollLabels = 1;
    options.keyboardLabels = 2;
    // Slots 5 and 41 lie in the two different blocks of syllables, so both solfege rows have a
    // text to carry.
    options.solfege.syllableTexts[5] = QStringLiteral("Re b");
    options.solfege.syllableTexts[41] = QStringLiteral("te");
    // Set out of number order, so that a comparison with what a read returns also tests the order
    // of the list.
    options.setSymbolEnabled(9, true);
    options.setSymbolEnabled(4, false);
    // Two groupings under the same code: the second must join the first and not replace it, hence
    // the two rows counted after a write.
    TTimeSigOptions::appendGrouping(options.groupings, 3, 1);
    TTimeSigOptions::appendGrouping(options.groupings, 3, 2);
    return options;
}

// Stores the set in a transaction of its own. The options are not const because a write gives a
// new set its number and clears its marks.
bool write(TTaskResult &result, const QSqlDatabase &database, TDrillOptions &options)
{
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    // If the write fails, the commit is skipped and the transaction is rolled back as it goes out
    // of scope. The query was declared after it, so it is destroyed before that happens.
    return options.writeOptions(result, query) && transaction.commit(result);
}

} // namespace

// Qt Test runs the private slots as tests. A slot whose name ends in _data fills the table for the
// test of the same name, which then runs once per row.
class TstDrillOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newOptions();
    void writesAndReadsEveryPart();
    void writesOnlyWhatChanged();
    void failedWriteKeepsTheMarks();
    void rollbackThenWriteStoresEverything_data();
    void rollbackThenWriteStoresEverything();
    void readRowDefaults();
    void olderSchema();
    void numberZeroReadsNothing();
    void storedSyllablesReadAsStored();
    void suppliedOptionsHoldTheDefaults();
    void groupingsKeyedByTimeSignatureCode();
    void groupingsReadInGroupingOrder();

    void chooseRhythmUS_data();
    void chooseRhythmUS();
    void chooseGroupings();
    void derivedValues_data();
    void derivedValues();
    void chordSymbolOptions_data();
    void chordSymbolOptions();

private:
    // Hands out the databases; the statements passed to open() prepare one for the test at hand.
    TPackagedTestDatabase mDatabases;
    // Kept for the whole run, because groupingsKeyedByTimeSignatureCode() needs its connection to
    // reload the shared time signatures.
    TPackagedTimeSignatures mTimeSignatures;
};

// Qt Test calls this before the tests, and if it fails none of them run. That is wanted here, as
// the grouping tests would otherwise compare against an empty table.
void TstDrillOptions::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QString error = mTimeSignatures.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstDrillOptions::newOptions()
{
    TDrillOptions options;
    QCOMPARE(options.drillOptionsNum, 0);
    QVERIFY(options.isRhythmUS());
    QVERIFY(!options.rhythmUK);
    QCOMPARE(options.solfege.doStyle, TSolfegeEnumNS::movableDo);
    // No mark is set yet: the number 0 alone means that there is no row, so the set has to be
    // written.
    QVERIFY(options.needsWriting());
    options.drillOptionsNum = 5;
    // With a number and no marks there is nothing to store; a single mark is then enough to change
    // that.
    QVERIFY(!options.needsWriting());
    options.groupingsChanged = true;
    QVERIFY(options.needsWriting());
}

void TstDrillOptions::writesAndReadsEveryPart()
{
    const QSqlDatabase database = mDatabases.open();
    TDrillOptions options = changedOptions();
    TTaskResult result;
    QVERIFY2(write(result, database, options), qPrintable(result.fullMessage()));
    // Numbers drawn for new sets lie at a million or above, well clear of low numbers such as 47,
    // which the supplied options use.
    QVERIFY(options.drillOptionsNum >= 1000000);
    QVERIFY(!options.needsWriting());
    // Three settings share this column, one hexadecimal digit each: keyboardLabels 2,
    // pianoRollLabels 1 and middleCOctaveCode 5, so 2 * 256 + 1 * 16 + 5 gives 0x215. Distinct
    // values show up any swap of the digits.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select PIANO_ROLL_OPTIONS from G_DRILL_OPTIONS "
                                                                   "where DRILL_OPTIONS_NUM = %1")
                                                        .arg(options.drillOptionsNum))
                 .toInt(),
             0x215);
    // The ruleset number 0 means that none is chosen, and the row holds that as NULL.
    QVERIFY(TPackagedTestDatabase::value(database, QStringLiteral("select PARWRI_RULESET_NUM from G_DRILL_OPTIONS "
                                                                  "where DRILL_OPTIONS_NUM = %1")
                                                       .arg(options.drillOptionsNum))
                .isNull());
    // One solfege row for each of the two blocks of syllables.
    QCOMPARE(count(database, QStringLiteral("G_DRILL_SOLFEGE"), options.drillOptionsNum), 2);

    // A fresh object is read into, so a value that was not stored shows up as a default instead of
    // the value left over from writing.
    TDrillOptions read;
    QVERIFY2(read.readOptions(result, database, options.drillOptionsNum), qPrintable(result.fullMessage()));
    QCOMPARE(read.drillOptionsNum, options.drillOptionsNum);
    QVERIFY(!read.rhythmUS && read.rhythmUK);
    QCOMPARE(read.solfege.doStyle, TSolfegeEnumNS::movableDoLa);
    QCOMPARE(read.instrumentNumber, 41);
    QVERIFY(read.randomInstrument);
    QCOMPARE(read.drumNumberTapLeft, 60);
    QCOMPARE(read.metronomeTypeComp, 2);
    QCOMPARE(read.cadenceTerminology, 1);
    QVERIFY(!read.allowPlayPause);
    QCOMPARE(read.mixerAvailable, 3);
    QCOMPARE(read.parwriRulesetNum, 0);
    QCOMPARE(read.coupoiMaxChecks, -1);
    QCOMPARE(read.figChordsSystem, 3);
    QCOMPARE(read.middleCOctaveCode, 5);
    QCOMPARE(read.pianoRollLabels, 1);
    QCOMPARE(read.keyboardLabels, 2);
    QCOMPARE(read.solfege.syllables(), options.solfege.syllables());
    // The symbols come back in number order, together with the one that was switched off: a
    // disabled symbol is stored as such and not just left out.
    QCOMPARE(read.jazzSymbols, (QList<TDrillOptions::SymbolEntry>{{4, false}, {9, true}}));
    QCOMPARE(read.groupings, options.groupings);
}

void TstDrillOptions::writesOnlyWhatChanged()
{
    const QSqlDatabase database = mDatabases.open();
    TDrillOptions options = changedOptions();
    TTaskResult result;
    QVERIFY2(write(result, database, options), qPrintable(result.fullMessage()));
    const int number = options.drillOptionsNum;

    // Marks not set: nothing is written, even what changed in memory.
    options.instrumentNumber = 7;
    // The mark is left unset on purpose, so memory and table now differ and the next write must
    // not notice.
    options.groupings.clear();
    QVERIFY2(write(result, database, options), qPrintable(result.fullMessage()));
    QCOMPARE(count(database, QStringLiteral("G_DRILL_TIME_SIG_GROUPING"), number), 2);

    // The groupings mark: the rows of the options go, the row stays as it was.
    options.groupingsChanged = true;
    // Writing the groupings replaces all rows of this set by what memory holds. Memory holds none,
    // so the two rows go and no new ones come.
    QVERIFY2(write(result, database, options), qPrintable(result.fullMessage()));
    QCOMPARE(count(database, QStringLiteral("G_DRILL_TIME_SIG_GROUPING"), number), 0);
    TDrillOptions read;
    QVERIFY2(read.readOptions(result, database, number), qPrintable(result.fullMessage()));
    // Memory says 7, but the options row had no mark, so the table still has the 41 of the first
    // write.
    QCOMPARE(read.instrumentNumber, 41);
    QVERIFY(read.groupings.isEmpty());
    // A later write updates the same set and must not draw a new number.
    QCOMPARE(options.drillOptionsNum, number);
}

void TstDrillOptions::failedWriteKeepsTheMarks()
{
    // Solfege rows refused by the database: the options row was written, the marks stay and
    // so does the number while the transaction lasts; the rollback takes the number back.
    const QSqlDatabase database = mDatabases.open(refusing(solfegeTable));
    QVERIFY(database.isOpen());
    TDrillOptions options = changedOptions();
    TTaskResult result;
    {
        // The block ends the transaction: without a commit it is rolled back at the closing brace,
        // and the checks after it see the state that follows. The options are declared outside, as
        // the rollback still changes them.
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY(!options.writeOptions(result, query));
        // The number was drawn for the options row, which went in before the solfege rows were
        // refused.
        QVERIFY(options.drillOptionsNum > 0);
        // No mark was set by hand. For a first write all four parts count as changed, since none
        // of them has rows yet.
        QCOMPARE(marks(options), QStringLiteral("1111"));
    }
    QVERIFY(!result.isOk());
    // Nothing was called on the options since the last check, so it is the rollback that took the
    // number back. With the number kept, a later write would take the set for one that already has
    // a row.
    QCOMPARE(options.drillOptionsNum, 0);
    QCOMPARE(marks(options), QStringLiteral("1111"));
    QVERIFY(options.needsWriting());
}

void TstDrillOptions::rollbackThenWriteStoresEverything_data()
{
    // With storedBefore the set is first written successfully and then changed, so the failing
    // write is an update; without it, the failing write is the first one.
    QTest::addColumn<bool>("storedBefore");
    QTest::addColumn<QString>("refusedTable"); // empty: the commit fails
    QTest::addColumn<QString>("marksAfterRollback");

    QTest::newRow("new, options row refused") << false << optionsTable << "1111";
    QTest::newRow("new, syllables refused") << false << solfegeTable << "1111";
    QTest::newRow("new, chord symbols refused") << false << symbolTable << "1111";
    QTest::newRow("new, groupings refused") << false << groupingTable << "1111";
    QTest::newRow("new, commit refused") << false << QString() << "1111";
    // Just the options row and the groupings are changed after the first write, hence "1001". The
    // stored cases leave out the syllables and the symbols, because tables without a mark are not
    // written and a trigger there would refuse nothing.
    QTest::newRow("stored, options row refused") << true << optionsTable << "1001";
    QTest::newRow("stored, groupings refused") << true << groupingTable << "1001";
    QTest::newRow("stored, commit refused") << true << QString() << "1001";
}

// After a failed write or commit and the rollback, the options are as before the write, and
// the next write stores every change.
void TstDrillOptions::rollbackThenWriteStoresEverything()
{
    QFETCH(bool, storedBefore);
    QFETCH(QString, refusedTable);
    QFETCH(QString, marksAfterRollback);

    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    TDrillOptions options = changedOptions();
    int number = 0;
    if (storedBefore) {
        QVERIFY2(write(result, database, options), qPrintable(result.fullMessage()));
        number = options.drillOptionsNum;
        // Assigning a field does not set its mark, so each change here is followed by the mark for
        // its part.
        options.instrumentNumber = 57;
        options.optionsChanged = true;
        options.groupings.insert(20, 39);
        options.groupingsChanged = true;
    }
    const QString before = stored(options);
    // The trigger comes after the first write, which has to succeed in the stored cases. That is
    // why it is not handed to open(), as failedWriteKeepsTheMarks() does.
    if (!refusedTable.isEmpty()) {
        for (const QString &statement : refusing(refusedTable))
            QVERIFY(TPackagedTestDatabase::run(database, statement));
    }

    int drawn = 0;
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        if (refusedTable.isEmpty()) {
            // The harder case: the write succeeds and clears the marks before the commit fails, so
            // the rollback has to set them again. Otherwise the changes would count as stored and
            // be lost.
            QVERIFY2(options.writeOptions(result, query), qPrintable(result.fullMessage()));
            QVERIFY(!options.needsWriting());
            transaction.markFailed(QStringLiteral("made to fail"));
            QVERIFY(!transaction.commit(result));
        } else {
            QVERIFY(!options.writeOptions(result, query));
        }
        // Taken inside the block, since the rollback at its end puts the old number back.
        drawn = options.drillOptionsNum;
    }
    // Holds even where the options row itself was refused: a new set gets its number before the
    // row is inserted.
    QVERIFY(drawn > 0);
    // Back to 0 for a new set, or still the number from the first write for a stored one.
    QCOMPARE(options.drillOptionsNum, number);
    QCOMPARE(marks(options), marksAfterRollback);
    QCOMPARE(stored(options), before);
    // A stored set keeps its row from the first write, so the check for no rows applies to new
    // sets alone.
    if (!storedBefore)
        QCOMPARE(count(database, optionsTable, drawn), 0);

    // With the trigger still there, the next write would be refused as well. The exception can
    // stay, as nothing raises it any more.
    if (!refusedTable.isEmpty())
        QVERIFY(TPackagedTestDatabase::run(database, QStringLiteral("DROP TRIGGER T_TEST_REFUSE")));
    // The result is the one that took the earlier failure, and the write has to succeed all the
    // same.
    QVERIFY2(write(result, database, options), qPrintable(result.fullMessage()));
    QVERIFY(!options.needsWriting());
    // A new set may draw a different number the second time, so its number is not compared.
    if (storedBefore)
        QCOMPARE(options.drillOptionsNum, number);
    TDrillOptions read;
    QVERIFY2(read.readOptions(result, database, options.drillOptionsNum), qPrintable(result.fullMessage()));
    // The read copy must match the set as it was before the failed write, so every change made
    // then has now reached the tables.
    QCOMPARE(stored(read), before);
}

void TstDrillOptions::readRowDefaults()
{
    // Neither rhythm flag reads as American names; a result without the later columns (an
    // older table) keeps their values, except the six-four labelling, which reads as I64.
    const QSqlDatabase database = mDatabases.open({QStringLiteral(
        "INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, MIXER_AVAILABLE) VALUES (70, 0, 0, 2)")});
    QVERIFY(database.isOpen());
    TSqlQuery query(database);
    TTaskResult result;
    // MIXER_AVAILABLE is left out of the select although the row holds 2. This makes the result
    // look like that of an older table without changing the table.
    QVERIFY2(query.exec(result, QStringLiteral("select DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, INSTRUMENT_NUMBER from "
                                               "G_DRILL_OPTIONS where DRILL_OPTIONS_NUM = 70")),
             qPrintable(result.fullMessage()));
    QVERIFY(query.next());
    TDrillOptions::ColumnIndexes columns;
    // Columns are looked up by name in the record, and one that the result lacks gets the index
    // -1, which tells readRow() to leave its value alone.
    columns.read(query.record());
    QCOMPARE(columns.mixerAvailable, -1);
    TDrillOptions options;
    // Differs from the 2 in the row, so the check below can tell a kept value from one that was
    // read.
    options.mixerAvailable = 1;
    options.readRow(query, columns);
    QCOMPARE(options.drillOptionsNum, 70);
    QVERIFY(options.rhythmUS);
    QVERIFY(!options.rhythmUK);
    QCOMPARE(options.mixerAvailable, 1);
    // Reads as 1 because the result has no such column; the same row read in full gives 2 further
    // down.
    QCOMPARE(options.figChordsSystem, 1);

    // The whole row, read by number.
    TDrillOptions stored;
    // The local name hides the stored() helper in this function, so the fields are compared one by
    // one.
    QVERIFY2(stored.readOptions(result, database, 70), qPrintable(result.fullMessage()));
    QCOMPARE(stored.mixerAvailable, 2);
    QCOMPARE(stored.figChordsSystem, 2);
    QVERIFY(stored.rhythmUS);
}

void TstDrillOptions::numberZeroReadsNothing()
{
    TDrillOptions options;
    options.instrumentNumber = 12;
    TTaskResult result;
    // A default-constructed QSqlDatabase is not valid, so a query on it would fail. Success shows
    // that number 0 returns before the database is used.
    QVERIFY(options.readOptions(result, QSqlDatabase(), 0));
    // The values in memory are kept and not reset to the defaults.
    QCOMPARE(options.instrumentNumber, 12);
    QCOMPARE(options.drillOptionsNum, 0);
}

// Written to and read from a database without the later columns: the rest is stored, the
// later values keep what they were on reading, the six-four labelling reads as I64.
void TstDrillOptions::olderSchema()
{
    // The leading :: picks the helper that lists the statements; inside this member function the
    // plain name means the test itself.
    const QSqlDatabase database = mDatabases.open(::olderSchema());
    QVERIFY(database.isOpen());
    TDrillOptions options = changedOptions();
    TTaskResult result;
    // The write has to leave out the columns that the table lacks, since one unknown name would
    // make the whole statement fail.
    QVERIFY2(write(result, database, options), qPrintable(result.fullMessage()));
    QCOMPARE(count(database, solfegeTable, options.drillOptionsNum), 2);

    TDrillOptions read;
    QVERIFY2(read.readOptions(result, database, options.drillOptionsNum), qPrintable(result.fullMessage()));
    // Compared with a fresh object and not with written-out numbers, so the test still holds if a
    // default changes.
    const TDrillOptions defaults;
    QVERIFY(read.rhythmUK && !read.rhythmUS);
    QCOMPARE(read.instrumentNumber, 41);
    QCOMPARE(read.drumNumberTapLeft, 60);
    QCOMPARE(read.cadenceTerminology, 1);
    QCOMPARE(read.solfege.syllables(), options.solfege.syllables());
    QCOMPARE(read.groupings, options.groupings);
    QCOMPARE(read.allowPlayPause, defaults.allowPlayPause);
    QCOMPARE(read.mixerAvailable, defaults.mixerAvailable);
    QCOMPARE(read.metronomeTypeComp, defaults.metronomeTypeComp);
    QCOMPARE(read.parwriRulesetNum, defaults.parwriRulesetNum);
    QCOMPARE(read.coupoiMaxChecks, defaults.coupoiMaxChecks);
    // Written as 5 and 2, both lost with the column that packs them.
    QCOMPARE(read.middleCOctaveCode, 0);
    QCOMPARE(read.keyboardLabels, 0);
    // Written as 3, but a missing column gives 1 whatever was in memory.
    QCOMPARE(read.figChordsSystem, 1);
}

// Syllables are read as the row holds them: empty slots stay empty, a block without a row
// keeps its texts.
void TstDrillOptions::storedSyllablesReadAsStored()
{
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM, SOLFEGE_DO_STYLE) VALUES (71, 0)"),
         QStringLiteral("INSERT INTO G_DRILL_SOLFEGE (DRILL_OPTIONS_NUM, SYLLABLES_MOVABLE, BASE1, BASE7, SHARP4, "
                        "FLAT2) VALUES (71, 0, 'Ut', 'Si', 'Fi #', 'Re b')")});
    QVERIFY(database.isOpen());
    TDrillOptions options;
    // The first slot of the second block. The database has no row for that block, so this text
    // must survive the read.
    options.solfege.syllableTexts[TSolfegeOptions::DegreeSlotCount] = QStringLiteral("do");
    TTaskResult result;
    QVERIFY2(options.readOptions(result, database, 71), qPrintable(result.fullMessage()));
    // The slots not assigned below are null strings, which QString treats as equal to empty ones.
    std::array<QString, TSolfegeOptions::SyllableCount> expected;
    // A degree takes three slots, in the order base, sharp, flat, starting at 3 * (degree - 1).
    // BASE7 is thus slot 18, SHARP4 is 9 + 1 = 10 and FLAT2 is 3 + 2 = 5.
    expected[0] = QStringLiteral("Ut");
    expected[18] = QStringLiteral("Si");
    expected[10] = QStringLiteral("Fi #");
    expected[5] = QStringLiteral("Re b");
    expected[TSolfegeOptions::DegreeSlotCount] = QStringLiteral("do");
    QCOMPARE(options.solfege.syllableTexts, expected);
    QCOMPARE(options.solfege.doStyle, TSolfegeEnumNS::fixedDo);
    // The do style read from the row is fixed do, so the lookup goes to the first block and finds
    // slot 5.
    QCOMPARE(options.solfege.syllable(2, TSolfegeEnumNS::ssFlat), QStringLiteral("Re b"));
}

// The supplied options are new options as the program makes them, with the default
// syllables (Restore Defaults changes nothing), a jazz chord-symbol selection and groupings.
void TstDrillOptions::suppliedOptionsHoldTheDefaults()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TDrillOptions supplied;
    TTaskResult result;
    QVERIFY2(supplied.readOptions(result, database, 47), qPrintable(result.fullMessage()));
    QCOMPARE(supplied.drillOptionsNum, 47);

    TDrillOptions defaults;
    // A new set does not bring the default syllables with it, so they are filled in here before
    // the comparison.
    TSolfegeOptions::syllableChoices(defaults.solfege.syllableTexts);
    // Symbols and groupings are copied over, so they cannot differ in the comparison; the checks
    // at the end look at them separately.
    defaults.jazzSymbols = supplied.jazzSymbols;
    defaults.groupings = supplied.groupings;
    QCOMPARE(stored(supplied), stored(defaults));
    // The default style is movable do, so the lookup takes the second block and finds "ra", while
    // slot 5 in the first block holds "Re b" for the same degree.
    QCOMPARE(supplied.solfege.syllable(2, TSolfegeEnumNS::ssFlat), QStringLiteral("ra"));
    QCOMPARE(supplied.solfege.syllableTexts[5], QStringLiteral("Re b"));
    QVERIFY(std::any_of(supplied.jazzSymbols.cbegin(), supplied.jazzSymbols.cend(),
                        [](const TDrillOptions::SymbolEntry &entry) { return entry.second; }));
    // The codes run from 0 up to tsNone, which stands for no time signature. A code without
    // groupings would give 0, and the message names the code that failed.
    for (int code = 0; code < TTimeSigNS::tsNone; ++code)
        QVERIFY2(supplied.chooseGroupingNum(code) > 0, qPrintable(QString::number(code)));
}

// In memory the groupings are keyed by time-signature code, in the table by TIME_SIG_NUM;
// a number that no time signature has is not written back under another.
void TstDrillOptions::groupingsKeyedByTimeSignatureCode()
{
    // 13/8 and 15/8 swap their codes.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("UPDATE C_TIME_SIG SET CODE_TIME_SIG_NUM = 99 WHERE TIME_SIG_NUM = 40"),
         QStringLiteral("UPDATE C_TIME_SIG SET CODE_TIME_SIG_NUM = 40 WHERE TIME_SIG_NUM = 41"),
         QStringLiteral("UPDATE C_TIME_SIG SET CODE_TIME_SIG_NUM = 41 WHERE TIME_SIG_NUM = 40"),
         QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (72)"),
         QStringLiteral("INSERT INTO G_DRILL_TIME_SIG_GROUPING VALUES (72, 40, 77)"),
         QStringLiteral("INSERT INTO G_DRILL_TIME_SIG_GROUPING VALUES (72, 123, 5)")});
    // The swap goes by way of 99, so that no two time signatures share a code at any step.
    // Afterwards number 40 has code 41 and number 41 has code 40.
    QVERIFY(database.isOpen());
    TTaskResult result;
    // This replaces the time signatures shared by the whole program with the swapped ones, so they
    // must be loaded again before the test ends.
    QVERIFY2(TTimeSigData::readDB(result, database), qPrintable(result.fullMessage()));
    TDrillOptions options;
    // The outcomes are kept in variables and checked further down. A failing QVERIFY here would
    // return at once and leave the swapped codes to the tests that follow.
    const bool read = options.readOptions(result, database, 72);
    options.groupings.insert(40, 79);
    options.groupingsChanged = true;
    const bool written = read && write(result, database, options);
    const QStringList rows = TPackagedTestDatabase::rows(
        database, QStringLiteral("select TIME_SIG_NUM, GROUPING_NUM from G_DRILL_TIME_SIG_GROUPING "
                                 "where DRILL_OPTIONS_NUM = 72 order by TIME_SIG_NUM"));
    TTaskResult restored;
    QVERIFY2(TTimeSigData::readDB(restored, mTimeSignatures.connection()), qPrintable(restored.fullMessage()));

    QVERIFY2(read && written, qPrintable(result.fullMessage()));
    // The row with number 40 is found under code 41, the code which that number has after the
    // swap.
    QCOMPARE(options.groupings.values(41), QList<int>{77});
    // No time signature has the number 123, so its grouping is read under tsNone and stays in
    // memory.
    QCOMPARE(options.groupings.values(TTimeSigNS::tsNone), QList<int>{5});
    // Code 41 goes back to number 40, and the new entry under code 40 goes to number 41. Writing
    // codes as numbers would give 40|79 and 41|77 instead. The entry under tsNone has no number to
    // go to, so its row is gone.
    QCOMPARE(rows, (QStringList{QStringLiteral("40|77"), QStringLiteral("41|79")}));
}

// The editors compare a code's groupings by position: a read gives them in one order,
// whatever order the rows were stored in.
void TstDrillOptions::groupingsReadInGroupingOrder()
{
    // The rows for 19 are stored as 38, 37, 36 with one for 20 in between, so neither the stored
    // order nor the plain reverse of a sorted insert can pass by luck unnoticed in the list below.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO G_DRILL_OPTIONS (DRILL_OPTIONS_NUM) VALUES (73)"),
                         QStringLiteral("INSERT INTO G_DRILL_TIME_SIG_GROUPING VALUES (73, 19, 38)"),
                         QStringLiteral("INSERT INTO G_DRILL_TIME_SIG_GROUPING VALUES (73, 20, 39)"),
                         QStringLiteral("INSERT INTO G_DRILL_TIME_SIG_GROUPING VALUES (73, 19, 37)"),
                         QStringLiteral("INSERT INTO G_DRILL_TIME_SIG_GROUPING VALUES (73, 19, 36)")});
    QVERIFY(database.isOpen());
    TTaskResult result;
    TDrillOptions options;
    QVERIFY2(options.readOptions(result, database, 73), qPrintable(result.fullMessage()));
    QCOMPARE(options.groupings.values(19), (QList<int>{36, 37, 38}));
    QCOMPARE(options.groupings.values(20), QList<int>{39});
    // A second read adds nothing and keeps the order.
    QVERIFY2(options.readOptions(result, database, 73), qPrintable(result.fullMessage()));
    // A read replaces the groupings in memory; if it added to them there would be eight values
    // here.
    QCOMPARE(options.groupings.values(), (QList<int>{36, 37, 38, 39}));
}

void TstDrillOptions::chooseRhythmUS_data()
{
    QTest::addColumn<bool>("us");
    QTest::addColumn<bool>("uk");
    QTest::addColumn<int>("usAnswers"); // of 400; -1 for both answers

    QTest::newRow("US only") << true << false << 400;
    QTest::newRow("UK only") << false << true << 0;
    // With neither flag set the answer is the American names, just as when reading a row with both
    // flags 0.
    QTest::newRow("neither") << false << false << 400;
    QTest::newRow("both") << true << true << -1;
}

// With both names allowed each comes, and the same one seldom comes many times running.
void TstDrillOptions::chooseRhythmUS()
{
    QFETCH(bool, us);
    QFETCH(bool, uk);
    QFETCH(int, usAnswers);
    TDrillOptions options;
    options.rhythmUS = us;
    options.rhythmUK = uk;
    int usCount = 0;
    int run = 0;
    int longestRun = 0;
    bool last = false;
    for (int i = 0; i < 400; ++i) {
        const bool answer = options.chooseRhythmUS();
        usCount += answer ? 1 : 0;
        // Counts how often the same answer came in a row. US, US, UK gives 1, 2, 1 and a longest
        // run of 2. The test for i > 0 keeps the starting value of last from counting as an
        // answer.
        run = i > 0 && answer == last ? run + 1 : 1;
        longestRun = std::max(longestRun, run);
        last = answer;
    }
    if (usAnswers >= 0) {
        QCOMPARE(usCount, usAnswers);
    } else {
        // An even split would be 200 of 400, and the limits leave room for chance on both sides.
        QVERIFY2(usCount > 150 && usCount < 250, qPrintable(QString::number(usCount)));
        // A fair coin runs to eight or more in 400 throws about as often as not.
        QVERIFY2(longestRun <= 5, qPrintable(QString::number(longestRun)));
    }
}

void TstDrillOptions::chooseGroupings()
{
    TDrillOptions options;
    // Code 19 gets two groupings to choose from and code 20 just one, while code 8 stays without
    // any.
    options.groupings.insert(19, 37);
    options.groupings.insert(19, 38);
    options.groupings.insert(20, 39);
    const TTimeSigItem &fiveEight = TTimeSigData::timeSig(19);

    QSet<int> drawn;
    for (int i = 0; i < 100; ++i) {
        drawn.insert(options.chooseGroupingNum(19));
        // This call draws afresh and need not agree with the number drawn on the line before, so
        // its texts may be those of either grouping.
        const TGroupingPair texts = options.chooseGrouping(19);
        QVERIFY(texts == fiveEight.groupingTexts(37) || texts == fiveEight.groupingTexts(38));
    }
    // If both are equally likely, the chance that 100 draws miss one of them is 2 in 2^100, so a
    // failure here points to the choice and not to bad luck.
    QCOMPARE(drawn, (QSet<int>{37, 38}));
    // Guards the comparisons above, which would also pass if unknown groupings gave empty texts on
    // both sides.
    QVERIFY(!fiveEight.groupingTexts(37).beat.isEmpty());
    QCOMPARE(options.chooseGroupingNum(8), 0);
    QCOMPARE(options.chooseGrouping(8), TGroupingPair());

    // The list is indexed by time-signature code, with 0 for a code that has no grouping. Of the
    // 42 entries just 19 and 20 are filled, which leaves 40 zeros.
    const QList<int> chosen = options.chooseAllGroupings();
    QCOMPARE(chosen.size(), 42);
    QVERIFY(chosen.at(19) == 37 || chosen.at(19) == 38);
    QCOMPARE(chosen.at(20), 39);
    QCOMPARE(chosen.count(0), 40);
    // groupingText() draws nothing: it looks up the number already chosen in the list, so repeated
    // calls for one list agree.
    QCOMPARE(TDrillOptions::groupingText(chosen, 20), TTimeSigData::timeSig(20).groupingTexts(39));
    QCOMPARE(TDrillOptions::groupingText(chosen, 19), fiveEight.groupingTexts(chosen.at(19)));
    QCOMPARE(TDrillOptions::groupingText(chosen, 8), TGroupingPair());
    // A list too short for the code gives an empty pair instead of reading past its end.
    QCOMPARE(TDrillOptions::groupingText({}, 20), TGroupingPair());
}

void TstDrillOptions::derivedValues_data()
{
    QTest::addColumn<int>("middleC");
    QTest::addColumn<int>("figChords");
    QTest::addColumn<int>("parwri");
    QTest::addColumn<int>("coupoi");
    QTest::addColumn<int>("octaveAdjust");
    QTest::addColumn<int>("figuredSystem");
    QTest::addColumn<int>("partWritingRuleset");
    QTest::addColumn<int>("counterpointRuleset");

    // In these rows the codes 2 to 5 give the code minus 5, so 2 gives -3 and 5 gives 0, while 0,
    // 1 and 15 give -1.
    QTest::newRow("defaults") << 0 << 2 << 1 << 1000 << -1 << 2 << 1 << 1000;
    QTest::newRow("middle C 1") << 1 << 3 << 5 << 1005 << -1 << 3 << 5 << 1005;
    // Zero means that nothing is stored, and the derived values fall back to 1, 1 and 1000. The
    // next row shows that rulesets below zero do the same.
    QTest::newRow("middle C 2, nothing stored") << 2 << 0 << 0 << 0 << -3 << 1 << 1 << 1000;
    QTest::newRow("middle C 3, below zero") << 3 << 1 << -1 << -1 << -2 << 1 << 1 << 1000;
    QTest::newRow("middle C 4") << 4 << 2 << 1 << 1000 << -1 << 2 << 1 << 1000;
    QTest::newRow("middle C 5") << 5 << 2 << 1 << 1000 << 0 << 2 << 1 << 1000;
    QTest::newRow("middle C 15") << 15 << 2 << 1 << 1000 << -1 << 2 << 1 << 1000;
}

void TstDrillOptions::derivedValues()
{
    QFETCH(int, middleC);
    QFETCH(int, figChords);
    QFETCH(int, parwri);
    QFETCH(int, coupoi);
    TDrillOptions options;
    options.middleCOctaveCode = middleC;
    options.figChordsSystem = figChords;
    options.parwriRulesetNum = parwri;
    options.coupoiRulesetNum = coupoi;
    // QTEST compares with the named column of the current row, so the expected values need no
    // QFETCH.
    QTEST(options.pianoRollOctaveAdjust(), "octaveAdjust");
    QTEST(options.figuredChordsSystem(), "figuredSystem");
    QTEST(options.partWritingRulesetNum(), "partWritingRuleset");
    QTEST(options.counterpointRulesetNum(), "counterpointRuleset");
}

void TstDrillOptions::chordSymbolOptions_data()
{
    QTest::addColumn<int>("reader"); // 0 none, 1 figured bass, 2 letters
    QTest::addColumn<int>("figChords");
    QTest::addColumn<bool>("figuredBass");
    QTest::addColumn<FiguredSystemNS::FiguredSystem>("system");

    // Without a reader the labels use figured bass.
    QTest::newRow("no setting") << 0 << 2 << true << FiguredSystemNS::FiguredSystem::V64;
    QTest::newRow("figured bass") << 1 << 3 << true << FiguredSystemNS::FiguredSystem::Cad64;
    QTest::newRow("letters") << 2 << 0 << false << FiguredSystemNS::FiguredSystem::I64;
}

void TstDrillOptions::chordSymbolOptions()
{
    QFETCH(int, reader);
    QFETCH(int, figChords);
    // Indexed by the reader column, so the order must match the numbers given there.
    const TDrillOptions::FiguredBassReader readers[] = {nullptr, [] { return true; }, [] { return false; }};
    TDrillOptions::setFiguredBassReader(readers[reader]);
    TDrillOptions options;
    options.figChordsSystem = figChords;
    const TChordLabelOptions labels = options.chordSymbolOptions();
    // The reader is shared by all sets of options, so it is taken away before the checks; a
    // failing one would otherwise leave it in place for later tests.
    TDrillOptions::setFiguredBassReader(nullptr);
    QCOMPARE(labels.labelKind, 0);
    QCOMPARE(labels.terminology, 0);
    QVERIFY(!labels.germanInversionNames);
    QTEST(labels.figuredBass, "figuredBass");
    QTEST(labels.figuredSystem, "system");
}

// Supplies main(), which runs the tests. The moc output is included below because the Q_OBJECT
// class is defined in this source file and not in a header.
QTEST_MAIN(TstDrillOptions)
#include "tst_drill_options.moc"
