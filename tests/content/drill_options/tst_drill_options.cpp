#include "content/drill_options.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "packaged_test_database.h"

#include <QtSql/QSqlRecord>

#include <QtTest/QTest>

namespace {

int count(const QSqlDatabase &database, const QString &table, int optionsNum)
{
    return TPackagedTestDatabase::value(
               database, QStringLiteral("select count(*) from %1 where DRILL_OPTIONS_NUM = %2").arg(table).arg(optionsNum))
        .toInt();
}

// Every part of the options away from its default.
TDrillOptions changedOptions()
{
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
    options.parwriRulesetNum = 0;
    options.coupoiMaxChecks = -1;
    options.figChordsSystem = 3;
    options.middleCOctaveCode = 5;
    options.pianoRollLabels = 1;
    options.keyboardLabels = 2;
    options.solfege.syllableTexts[5] = QStringLiteral("Re b");
    options.solfege.syllableTexts[41] = QStringLiteral("te");
    options.setSymbolEnabled(9, true);
    options.setSymbolEnabled(4, false);
    options.groupings.insert(3, 1);
    options.groupings.insert(3, 2);
    return options;
}

bool write(TTaskResult &result, const QSqlDatabase &database, TDrillOptions &options)
{
    TSqlTransaction transaction(database);
    TSqlQuery query(database);
    return options.writeOptions(result, query) && transaction.commit(result);
}

} // namespace

class TstDrillOptions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newOptions();
    void writesAndReadsEveryPart();
    void writesOnlyWhatChanged();
    void failedWriteKeepsTheMarks();
    void readRowDefaults();
    void numberZeroReadsNothing();

private:
    TPackagedTestDatabase mDatabases;
};

void TstDrillOptions::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void TstDrillOptions::newOptions()
{
    TDrillOptions options;
    QCOMPARE(options.drillOptionsNum, 0);
    QVERIFY(options.isRhythmUS());
    QVERIFY(!options.rhythmUK);
    QCOMPARE(options.solfege.doStyle, TSolfegeEnumNS::movableDo);
    QVERIFY(options.needsWriting());
    options.drillOptionsNum = 5;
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
    QVERIFY(options.drillOptionsNum >= 1000000);
    QVERIFY(!options.needsWriting());
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("select PIANO_ROLL_OPTIONS from G_DRILL_OPTIONS "
                                                                   "where DRILL_OPTIONS_NUM = %1")
                                                        .arg(options.drillOptionsNum))
                 .toInt(),
             0x215);
    QVERIFY(TPackagedTestDatabase::value(database, QStringLiteral("select PARWRI_RULESET_NUM from G_DRILL_OPTIONS "
                                                                  "where DRILL_OPTIONS_NUM = %1")
                                                       .arg(options.drillOptionsNum))
                .isNull());
    QCOMPARE(count(database, QStringLiteral("G_DRILL_SOLFEGE"), options.drillOptionsNum), 2);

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
    options.groupings.clear();
    QVERIFY2(write(result, database, options), qPrintable(result.fullMessage()));
    QCOMPARE(count(database, QStringLiteral("G_DRILL_TIME_SIG_GROUPING"), number), 2);

    // The groupings mark: the rows of the options go, the row stays as it was.
    options.groupingsChanged = true;
    QVERIFY2(write(result, database, options), qPrintable(result.fullMessage()));
    QCOMPARE(count(database, QStringLiteral("G_DRILL_TIME_SIG_GROUPING"), number), 0);
    TDrillOptions read;
    QVERIFY2(read.readOptions(result, database, number), qPrintable(result.fullMessage()));
    QCOMPARE(read.instrumentNumber, 41);
    QVERIFY(read.groupings.isEmpty());
    QCOMPARE(options.drillOptionsNum, number);
}

void TstDrillOptions::failedWriteKeepsTheMarks()
{
    // Solfege rows refused by the database: the options row was written, the marks stay.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("CREATE EXCEPTION E_TEST_REFUSED 'refused for the test'"),
         QStringLiteral("CREATE TRIGGER G_DRILL_SOLFEGE_TEST FOR G_DRILL_SOLFEGE BEFORE INSERT OR UPDATE AS "
                        "BEGIN EXCEPTION E_TEST_REFUSED; END")});
    QVERIFY(database.isOpen());
    TDrillOptions options = changedOptions();
    TTaskResult result;
    {
        TSqlTransaction transaction(database);
        TSqlQuery query(database);
        QVERIFY(!options.writeOptions(result, query));
    }
    QVERIFY(!result.isOk());
    QVERIFY(options.drillOptionsNum > 0);
    QVERIFY(options.optionsChanged && options.solfegeChanged && options.symbolsChanged && options.groupingsChanged);
    QVERIFY(options.needsWriting());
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
    QVERIFY2(query.exec(result, QStringLiteral("select DRILL_OPTIONS_NUM, RHYTHM_US, RHYTHM_UK, INSTRUMENT_NUMBER from "
                                               "G_DRILL_OPTIONS where DRILL_OPTIONS_NUM = 70")),
             qPrintable(result.fullMessage()));
    QVERIFY(query.next());
    TDrillOptions::ColumnIndexes columns;
    columns.read(query.record());
    QCOMPARE(columns.mixerAvailable, -1);
    TDrillOptions options;
    options.mixerAvailable = 1;
    options.readRow(query, columns);
    QCOMPARE(options.drillOptionsNum, 70);
    QVERIFY(options.rhythmUS);
    QVERIFY(!options.rhythmUK);
    QCOMPARE(options.mixerAvailable, 1);
    QCOMPARE(options.figChordsSystem, 1);

    // The whole row, read by number.
    TDrillOptions stored;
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
    QVERIFY(options.readOptions(result, QSqlDatabase(), 0));
    QCOMPARE(options.instrumentNumber, 12);
    QCOMPARE(options.drillOptionsNum, 0);
}

QTEST_MAIN(TstDrillOptions)
#include "tst_drill_options.moc"
