/*
 * Tests how TTimeSigData loads metres, groupings, tempo ranges and tonalities from a database, and
 * what it works out from them. Two databases feed it: the supplied one, whose contents are
 * compared with known values, and a small fixture of 3/4 and 4/4 whose grouping rows are rewritten
 * per test to provoke errors. The loaded data is static and outlives each test, so tests that need
 * the supplied metres load them again first. TTimeSigOptions, which holds the enabled groupings by
 * time signature code, is tested here too.
 */
#include "packaged_test_database.h"

#include "content/music/time_sig_data.h"
#include "content/music/time_sig_options.h"
#include "content/music/tonality_data.h"
#include "core/task_result.h"
#include "database/database/database.h"
#include "test_database.h"

#include <QtCore/QRegularExpression>
#include <QtSql/QSqlError>
#include <QtTest/QTest>

#include <memory>
#include <numeric>

// Qt Test runs the private slots in the order of their declaration and calls each _data slot
// before its test. That order matters here, because a load in one test stays visible in those
// after it.
class TstTimeSigData : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    // Runs before any load: nothing but the built-in item exists yet.
    void unloadedCodesFallBackToFourFour();
    void badRows_data();
    void badRows();
    void unbeamedRowTakesTheGroupingBeforeIt();
    void tonalitiesComeWithTheMetres();
    void suppliedMetres_data();
    void suppliedMetres();
    void suppliedGroupingsAreSound();
    void beatStrengths_data();
    void beatStrengths();
    void tempoRanges();
    void mixedAndSelectorLists();
    void optionsCheck_data();
    void optionsCheck();
    void appendKeepsEachCodesOrder_data();
    void appendKeepsEachCodesOrder();
    void beatNotesAndGroupTicks();
    void fitsGrouping_data();
    void fitsGrouping();
    void defaultTempo_data();
    void defaultTempo();

private:
    bool loadSupplied();
    QSqlDatabase open(TTestDatabase &database, const QString &name);

    // Supplies the connection for loadSupplied(), and a further one with a table dropped for the
    // tonality test.
    TPackagedTestDatabase mSupplied{QStringLiteral("metres")};
    // Lives from initTestCase() to cleanupTestCase(), and must outlast mFixtureConnection, which
    // points into it.
    std::unique_ptr<TTestDatabase> mFixture;
    QSqlDatabase mSuppliedConnection;
    QSqlDatabase mFixtureConnection;
};

// Registers and opens a connection to the given test database. The result of opening is not
// checked here, so the caller has to test isOpen().
QSqlDatabase TstTimeSigData::open(TTestDatabase &database, const QString &name)
{
    // A port of zero or less means that the database names none; 3050 is the usual Firebird port.
    QSqlDatabase connection = TDatabase::addFirebirdConnection(name, database.hostName(), database.filePath(),
                                                               database.userName(), database.password(),
                                                               database.port() > 0 ? database.port() : 3050);
    connection.open();
    return connection;
}

// Opens both databases once for the whole run. If a check fails here, Qt Test runs none of the
// test functions.
void TstTimeSigData::initTestCase()
{
    // The tonalities are read with the metres.
    mSuppliedConnection = mSupplied.open();
    QVERIFY(mSuppliedConnection.isOpen());

    // A 3/4 whose database number differs from its code, and a 4/4, with rows set per test.
    mFixture = std::make_unique<TTestDatabase>(TTestDatabase::Embedded, QStringLiteral("metre-rows"));
    QVERIFY2(mFixture->isValid(), qPrintable(mFixture->errorText()));
    QString error;
    // The numbers 107 and 108 differ from the codes 7 and 8, so a mix-up of the two shows.
    // C_METER_TYPE has no row for type 4, which the 4/4 uses. C_TONALITY must exist, as readDB
    // fails without it. C_TIME_SIG_GROUPING stays empty until a test fills it.
    const QStringList statements{
        QStringLiteral("CREATE TABLE C_METER_TYPE (METER_TYPE_NUM INTEGER, METER_TYPE_NAME VARCHAR(100))"),
        QStringLiteral("CREATE TABLE C_TIME_SIG (TIME_SIG_NUM INTEGER, CODE_TIME_SIG_NUM INTEGER, BEAT_COUNT INTEGER, "
                       "BEAT_TYPE INTEGER, METER_TYPE_NUM INTEGER)"),
        QStringLiteral("CREATE TABLE C_TIME_SIG_GROUPING (GROUPING_NUM INTEGER, TIME_SIG_NUM INTEGER, "
                       "TIME_SIG_GROUPING VARCHAR(60), TIME_SIG_BEAMING VARCHAR(60), BEAT_STRENGTHS VARCHAR(32), "
                       "DEFAULT_GROUPING SMALLINT)"),
        QStringLiteral("CREATE TABLE C_TEMPO_RANGE (TEMPO_RANGE_NUM INTEGER, TEMPO_RANGE_NAME VARCHAR(100), "
                       "TEMPO_RANGE_SEQUENCE INTEGER, TEMPO_RANGE_FROM INTEGER, TEMPO_RANGE_TO INTEGER)"),
        QStringLiteral("CREATE TABLE C_TONALITY (TONALITY_NUM INTEGER, TONALITY_NAME VARCHAR(100), IS_MINOR SMALLINT, "
                       "NUM_STEPS INTEGER, VALID_DEGREES VARCHAR(40), TONALITY_SEQUENCE INTEGER)"),
        QStringLiteral("INSERT INTO C_TONALITY VALUES (1, 'Major', 0, 7, '', 1)"),
        QStringLiteral("INSERT INTO C_METER_TYPE VALUES (2, 'Simple Triple')"),
        QStringLiteral("INSERT INTO C_TIME_SIG VALUES (107, 7, 3, 4, 2)"),
        QStringLiteral("INSERT INTO C_TIME_SIG VALUES (108, 8, 4, 4, 4)"),
    };
    for (const QString &sql : statements)
        QVERIFY2(mFixture->execute(sql, &error), qPrintable(error));
    mFixtureConnection = open(*mFixture, QStringLiteral("metre-rows"));
    QVERIFY2(mFixtureConnection.isOpen(), qPrintable(mFixtureConnection.lastError().text()));
}

void TstTimeSigData::cleanupTestCase()
{
    // Qt warns that a connection is still in use if it is removed while a QSqlDatabase object
    // refers to it, so the members let go first.
    mSuppliedConnection = QSqlDatabase();
    mFixtureConnection = QSqlDatabase();
    for (const QString &name : QSqlDatabase::connectionNames()) {
        // The false argument fetches the connection without opening it again. The temporary object
        // is gone by the end of the statement, so the removal below finds no user left.
        QSqlDatabase::database(name, false).close();
        QSqlDatabase::removeDatabase(name);
    }
    // The database goes last, once no connection to it is left.
    mFixture.reset();
}

// Returns a bool rather than using QVERIFY, because that macro leaves the function with a plain
// return and so only works in void functions. The caller does the check, and the warning gives the
// reason for a failure.
bool TstTimeSigData::loadSupplied()
{
    TTaskResult result;
    const bool loaded = TTimeSigData::readDB(result, mSuppliedConnection);
    if (!loaded)
        qWarning() << result.fullMessage();
    return loaded;
}

// An unknown code yields the 4/4 item instead of an error, so callers can tell a fallback only by
// comparing item.code. Looking up by beats is stricter: 7/16 gives tsNone.
void TstTimeSigData::unloadedCodesFallBackToFourFour()
{
    const TTimeSigItem &item = TTimeSigData::timeSig(TTimeSigNS::ts78);
    QCOMPARE(item.code, int(TTimeSigNS::ts44));
    QCOMPARE(item.beatCount, 4);
    QCOMPARE(item.beatType, 4);
    QCOMPARE(item.groupings.size(), 1);
    QCOMPARE(item.groupings[0].strengths, QList<int>({5, 3, 4, 3}));
    // The label counts quavers, not beats: 4/4 has eight, here in two groups of four.
    QCOMPARE(item.defaultGroupingLabel(), QStringLiteral("4,4"));
    QCOMPARE(TTimeSigData::timeSigName(TTimeSigNS::ts78), QStringLiteral("4/4"));
    QCOMPARE(TTimeSigData::findTimeSigNum(4, 4), int(TTimeSigNS::ts44));
    QCOMPARE(TTimeSigData::findTimeSigNum(7, 16), int(TTimeSigNS::tsNone));
}

void TstTimeSigData::badRows_data()
{
    QTest::addColumn<QStringList>("groupingRows");
    QTest::addColumn<QString>("message");

    // A valid row for the 4/4, so that the 3/4 is the metre each load stops at. The values are
    // grouping number, database number, beat grouping, beam grouping, strengths and the default
    // flag.
    const QString fourFour = QStringLiteral("(9, 108, '2,2', '4,4', '1323', 1)");
    // The beat grouping must add up to the beat count: 2 + 2 = 4, but 3/4 has 3 beats.
    QTest::newRow("beat grouping adds up to four in 3/4")
        << QStringList{fourFour, QStringLiteral("(1, 107, '2,2', '', '133', 1)")}
        << QStringLiteral("TimeSigData.readDB: Invalid beat grouping '2,2' for db time sig num 107");
    // Beam groups count quavers, of which 3/4 has 6; 2 + 2 = 4 leaves two over.
    QTest::newRow("beam grouping of four subdivisions in 3/4")
        << QStringList{fourFour, QStringLiteral("(1, 107, '1,1,1', '2,2', '133', 1)")}
        << QStringLiteral("TimeSigData.readDB: Invalid beam grouping '2,2' for db time sig num 107");
    // There must be one strength digit for each beat, so three here, and in the next case a digit
    // of 6 is refused.
    QTest::newRow("four strengths in 3/4")
        << QStringList{fourFour, QStringLiteral("(1, 107, '1,1,1', '2,2,2', '1232', 1)")}
        << QStringLiteral("TimeSigData.readDB: Invalid beat strengths '1232' for db time sig num 107");
    QTest::newRow("strength digit beyond 5")
        << QStringList{fourFour, QStringLiteral("(1, 107, '1,1,1', '2,2,2', '136', 1)")}
        << QStringLiteral("TimeSigData.readDB: Invalid beat strengths '136' for db time sig num 107");
    QTest::newRow("3/4 without a grouping") << QStringList{fourFour}
                                           << QStringLiteral("TimeSigData.readDB: No default grouping for db time "
                                                             "sig num 107");
}

void TstTimeSigData::badRows()
{
    QFETCH(QStringList, groupingRows);
    QFETCH(QString, message);

    QString error;
    // Rows of the previous case would otherwise stay in the table and could decide the outcome.
    QVERIFY2(mFixture->execute(QStringLiteral("DELETE FROM C_TIME_SIG_GROUPING"), &error), qPrintable(error));
    for (const QString &row : groupingRows)
        QVERIFY2(mFixture->execute(QStringLiteral("INSERT INTO C_TIME_SIG_GROUPING VALUES ") + row, &error),
                 qPrintable(error));

    TTaskResult result;
    // The SQL itself succeeds here and the content is refused, so the error is a general one and
    // the detail text stays empty. The message names the database number 107, not the code 7.
    QVERIFY(!TTimeSigData::readDB(result, mFixtureConnection));
    QCOMPARE(result.message(), message);
    QCOMPARE(result.errorType(), TErrorTypeNS::etGeneralError);
    QVERIFY(result.detail().isEmpty());
}

// Covers rows with an empty beam text. The first row of a metre derives its beams from its own
// beat groups, and a later row takes over those of the row before it.
void TstTimeSigData::unbeamedRowTakesTheGroupingBeforeIt()
{
    QString error;
    const QStringList rows{
        QStringLiteral("DELETE FROM C_TIME_SIG_GROUPING"),
        QStringLiteral("INSERT INTO C_TIME_SIG_GROUPING VALUES (1, 107, '3', '', '133', 1)"),
        QStringLiteral("INSERT INTO C_TIME_SIG_GROUPING VALUES (2, 107, '1,1,1', '', '133', 0)"),
        QStringLiteral("INSERT INTO C_TIME_SIG_GROUPING VALUES (9, 108, '1,1,1,1', '', '1323', 1)"),
    };
    for (const QString &sql : rows)
        QVERIFY2(mFixture->execute(sql, &error), qPrintable(error));

    TTaskResult result;
    QVERIFY2(TTimeSigData::readDB(result, mFixtureConnection), qPrintable(result.fullMessage()));
    // The first row beams its own groups in quavers; the second copies the first's.
    QCOMPARE(TTimeSigData::timeSig(TTimeSigNS::ts34).groupingTexts(1), (TGroupingPair{"6", "3"}));
    // Deriving the beams from '1,1,1' would give "2,2,2"; the copied "6" shows that the row before
    // it wins.
    QCOMPARE(TTimeSigData::timeSig(TTimeSigNS::ts34).groupingTexts(2), (TGroupingPair{"6", "1,1,1"}));
    // The 4/4 row takes nothing from the 3/4 rows: each beat of two quavers gives its own beam
    // group.
    QCOMPARE(TTimeSigData::timeSig(TTimeSigNS::ts44).defaultGroupingLabel(), QStringLiteral("2,2,2,2"));
    // This lookup goes by database number. 7 is the code of 3/4 but no database number in the
    // fixture, so it yields tsNone.
    QCOMPARE(TTimeSigData::codeForTimeSigNum(107), int(TTimeSigNS::ts34));
    QCOMPARE(TTimeSigData::codeForTimeSigNum(7), int(TTimeSigNS::tsNone));
    QCOMPARE(TTimeSigData::meterTypeName(TTimeSigNS::ts34), QStringLiteral("Simple Triple"));
    // The fixture has no C_METER_TYPE row for this type, so the name does not come from that
    // table.
    QCOMPARE(TTimeSigData::meterTypeName(TTimeSigNS::ts44), QStringLiteral("Simple Quadruple"));
    // Two time signatures, one metre type and three groupings.
    QCOMPARE(TTimeSigData::rowCount(), 6);
}

// Shows that one readDB call also fills TTonalityData, and that a failure in the tonalities fails
// the whole load.
void TstTimeSigData::tonalitiesComeWithTheMetres()
{
    QVERIFY(loadSupplied());
    // The default tonality has seven steps; the supplied pentatonic scale has five.
    QCOMPARE(TTonalityData::instance().item(5).numSteps, 5);

    // Without the tonality table the metres do not count as loaded.
    TTaskResult result;
    // Starts as true, so that only a readDB that really returns false meets the check below.
    bool loaded = true;
    {
        // The table is dropped for this connection's database only; the loadSupplied() at the end
        // still finds it through mSuppliedConnection.
        QSqlDatabase connection = mSupplied.open({QStringLiteral("DROP TABLE C_TONALITY")});
        QVERIFY(connection.isOpen());
        // The failed query must log a warning that names the table. Qt Test fails the test if that
        // message never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("(?i)c_tonality")));
        loaded = TTimeSigData::readDB(result, connection);
        connection.close();
    }
    QVERIFY(!loaded);
    QVERIFY(result.message().contains(QLatin1String("C_TONALITY"), Qt::CaseInsensitive));
    // Loads the supplied data again, so that the tests after this one do not start from a failed
    // load.
    QVERIFY(loadSupplied());
}

void TstTimeSigData::suppliedMetres_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("compound");
    QTest::addColumn<bool>("irregular");
    QTest::addColumn<int>("feltBeats");
    QTest::addColumn<int>("feltBeatTicks");
    QTest::addColumn<int>("beatNote");
    QTest::addColumn<int>("beatDotted");
    QTest::addColumn<int>("barTicks");
    QTest::addColumn<int>("subdivisions");

    // A crotchet is 256 ticks and a semibreve 1024. In each row the felt beats times their ticks
    // make the bar, here 2 * 512 = 1024. The subdivisions are quavers of 128 ticks: 1024 / 128 =
    // 8.
    QTest::newRow("2/2") << 0 << "2/2" << false << false << 2 << 512 << 2 << 0 << 1024 << 8;
    QTest::newRow("cut time") << 34 << "CC" << false << false << 2 << 512 << 2 << 0 << 1024 << 8;
    QTest::newRow("3/4") << 7 << "3/4" << false << false << 3 << 256 << 4 << 0 << 768 << 6;
    QTest::newRow("common time") << 33 << "C" << false << false << 4 << 256 << 4 << 0 << 1024 << 8;
    QTest::newRow("5/4") << 9 << "5/4" << false << true << 5 << 256 << 4 << 0 << 1280 << 10;
    // Six crotchets are felt as two dotted minims: 512 * 3 / 2 = 768 ticks, given as note value 2
    // with one dot. 3/4 also has a multiple of three beats, but is not compound.
    QTest::newRow("6/4") << 10 << "6/4" << true << false << 2 << 768 << 2 << 1 << 1536 << 12;
    // An irregular metre feels each written beat: 7 * 128 = 896 ticks.
    QTest::newRow("7/8") << 21 << "7/8" << false << true << 7 << 128 << 8 << 0 << 896 << 7;
    QTest::newRow("6/8") << 20 << "6/8" << true << false << 2 << 384 << 4 << 1 << 768 << 6;
    QTest::newRow("9/8 is compound, not irregular") << 22 << "9/8" << true << false << 3 << 384 << 4 << 1 << 1152 << 9;
    QTest::newRow("12/8") << 23 << "12/8" << true << false << 4 << 384 << 4 << 1 << 1536 << 12;
    QTest::newRow("15/8 is compound, not irregular") << 41 << "15/8" << true << false << 5 << 384 << 4 << 1 << 1920
                                                     << 15;
    // Here the subdivisions are semiquavers of 64 ticks: 384 / 64 = 6.
    QTest::newRow("6/16") << 27 << "6/16" << true << false << 2 << 192 << 8 << 1 << 384 << 6;
}

void TstTimeSigData::suppliedMetres()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QFETCH(bool, compound);
    QFETCH(bool, irregular);
    QFETCH(int, feltBeats);
    QFETCH(int, feltBeatTicks);
    QFETCH(int, beatNote);
    QFETCH(int, beatDotted);
    QFETCH(int, barTicks);
    QFETCH(int, subdivisions);

    QVERIFY(loadSupplied());
    const TTimeSigItem &item = TTimeSigData::timeSig(code);
    // A metre that did not load would come back as the 4/4 item, so the code is compared before
    // the values.
    QCOMPARE(item.code, code);
    QCOMPARE(item.name.text(), name);
    QCOMPARE(item.compound, compound);
    QCOMPARE(item.irregular, irregular);
    QCOMPARE(item.feltBeatsPerBar, feltBeats);
    QCOMPARE(item.ticksPerFeltBeat, feltBeatTicks);
    QCOMPARE(item.beatNoteValue, beatNote);
    QCOMPARE(item.beatDotted, beatDotted);
    QCOMPARE(item.ticksPerBar, barTicks);
    QCOMPARE(item.subdivisionsPerBar, qint64(subdivisions));
}

// Walks through all the groupings of the supplied metres and checks rules that hold for each,
// rather than fixed values.
void TstTimeSigData::suppliedGroupingsAreSound()
{
    QVERIFY(loadSupplied());
    for (int code = 0; code < TTimeSigNS::NUM_TIME_SIGS_EXCL_NONE_MIXED; ++code) {
        const TTimeSigItem &item = TTimeSigData::timeSig(code);
        QCOMPARE(item.code, code);
        QVERIFY2(!item.groupings.isEmpty() && item.groupings[0].isDefault, qPrintable(item.name.text()));
        for (const TTimeSigGrouping &grouping : item.groupings) {
            const QString what = item.name.text() + QLatin1Char(' ') + grouping.beatGroupingText;
            // Comparing addresses tells whether this is the first element, which works because the
            // loop takes references into the list. The first grouping is thus the default one and
            // the others are not.
            QVERIFY2(grouping.isDefault == (&grouping == &item.groupings[0]), qPrintable(what));
            QCOMPARE(std::accumulate(grouping.groupTicks.cbegin(), grouping.groupTicks.cend(), 0), item.ticksPerBar);
            QCOMPARE(grouping.strengths.size(), item.beatCount);
            // The downbeat is the strongest beat, and every group begins on a beat at least
            // as strong as the units inside it.
            QCOMPARE(grouping.strengths[0], 5);
            // Index of the written beat on which the current group begins. With groups of 3 and 3,
            // beats 1 and 2 are held against beat 0, then 4 and 5 against beat 3.
            int unit = 0;
            for (int group : grouping.groups) {
                for (int inner = unit + 1; inner < unit + group; ++inner)
                    QVERIFY2(grouping.strengths[inner] <= grouping.strengths[unit], qPrintable(what));
                unit += group;
            }
        }
    }
    // 6/8 beats in two dotted crotchets.
    QCOMPARE(TTimeSigData::timeSig(TTimeSigNS::ts68).groupings[0].beatNotes, QList<int>({4, 1, 4, 1}));
}

void TstTimeSigData::beatStrengths_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("strength");

    // Offsets are ticks from the start of the bar. 4/4 has a beat every 256 ticks; an offset
    // between beats, before the bar or from its end at 1024 onwards has strength 0.
    QTest::newRow("4/4 downbeat") << 8 << 0 << 5;
    QTest::newRow("4/4 second beat") << 8 << 256 << 3;
    QTest::newRow("4/4 third beat") << 8 << 512 << 4;
    QTest::newRow("4/4 between beats") << 8 << 128 << 0;
    QTest::newRow("4/4 next bar") << 8 << 1024 << 0;
    QTest::newRow("before the bar") << 8 << -256 << 0;
    QTest::newRow("6/8 second beat") << 20 << 384 << 3;
    // 128 ticks is the second quaver. It lies inside the first felt beat, but strengths are kept
    // for each of the six written beats, so it has one of its own.
    QTest::newRow("6/8 inside a beat") << 20 << 128 << 2;
}

void TstTimeSigData::beatStrengths()
{
    QFETCH(int, code);
    QFETCH(int, offset);
    QFETCH(int, strength);

    QVERIFY(loadSupplied());
    QCOMPARE(TTimeSigData::beatStrengthAt(code, offset), strength);
}

void TstTimeSigData::tempoRanges()
{
    QVERIFY(loadSupplied());
    // 66 is both Larghetto (up to 66) and Adagio (from 66); Adagio has the higher sequence.
    QCOMPARE(TTimeSigData::tempoRangeFor(66), 4);
    QCOMPARE(TTimeSigData::tempoRangeFor(120), 7);
    // The slowest range begins at 20, so 10 belongs to none and gives 0.
    QCOMPARE(TTimeSigData::tempoRangeFor(10), 0);
    const TIntTextList ranges = TTimeSigData::tempoRangeListWithBpm();
    // The list runs from the fastest range to the slowest.
    QCOMPARE(ranges.first().text, QStringLiteral("Prestissimo 200-240"));
    QCOMPARE(ranges.last().text, QStringLiteral("Grave 20-40"));
}

void TstTimeSigData::mixedAndSelectorLists()
{
    QVERIFY(loadSupplied());
    const TTimeSigItem &mixed = TTimeSigData::timeSig(TTimeSigNS::tsMixed);
    QCOMPARE(mixed.code, int(TTimeSigNS::tsMixed));
    QVERIFY(mixed.irregular);
    // Mixed has no bar length of its own to derive, yet it reports that of a 4/4 bar: 4 * 256.
    QCOMPARE(mixed.ticksPerBar, 1024);
    QCOMPARE(mixed.name.text(), QStringLiteral("Mixed"));

    const TIntTextList list = TTimeSigData::timeSigList();
    QCOMPARE(list.size(), 42);
    // The selector spells out the names of the two symbols, while the items themselves are named
    // "C" and "CC".
    QCOMPARE(list.textOf(TTimeSigNS::tsC), QStringLiteral("Common"));
    QCOMPARE(list.textOf(TTimeSigNS::tsCC), QStringLiteral("Cut common"));
    QCOMPARE(list.textOf(TTimeSigNS::ts98), QStringLiteral("9/8"));
    QCOMPARE(TTimeSigData::timeSigListWithMixed().last().value, int(TTimeSigNS::tsMixed));
    // The unknown code 99 is dropped, and tsNone moves to the end although it was asked for first.
    const TIntTextList some = TTimeSigData::timeSigListWithNone({TTimeSigNS::tsNone, TTimeSigNS::ts68, 99});
    QCOMPARE(some.values(), QList<int>({TTimeSigNS::ts68, TTimeSigNS::tsNone}));
    QCOMPARE(some.textOf(TTimeSigNS::tsNone), QStringLiteral("None"));
    QCOMPARE(TTimeSigData::findTimeSigNum(12, 8), int(TTimeSigNS::ts128));
}

void TstTimeSigData::optionsCheck_data()
{
    QTest::addColumn<QList<int>>("enabledCodes");
    QTest::addColumn<QString>("message");

    // The codes run without a gap from 0 to 41, as many as timeSigList() has entries.
    QList<int> all(42);
    std::iota(all.begin(), all.end(), 0);
    QList<int> allButThreeFour = all;
    allButThreeFour.removeOne(TTimeSigNS::ts34);
    // Only one missing time signature is reported at a time. With nothing enabled that is code 0,
    // the 2/2.
    QTest::newRow("nothing enabled") << QList<int>() << "You must enable at least one grouping for the 2/2 time signature!";
    QTest::newRow("3/4 missing") << allButThreeFour << "You must enable at least one grouping for the 3/4 time signature!";
    QTest::newRow("every time signature") << all << QString();
}

void TstTimeSigData::optionsCheck()
{
    QFETCH(QList<int>, enabledCodes);
    QFETCH(QString, message);

    QVERIFY(loadSupplied());
    TTimeSigOptions options;
    // Each code gets the same grouping number, 1; an entry under the code is enough for check().
    for (int code : enabledCodes)
        options.groupings.insert(code, 1);
    QCOMPARE(options.check(), message);
    // These two need no grouping, so they pass even in the row where nothing is enabled.
    QVERIFY(options.checkTimeSig(TTimeSigNS::tsNone).isEmpty());
    QVERIFY(options.checkTimeSig(TTimeSigNS::tsMixed).isEmpty());
}

void TstTimeSigData::appendKeepsEachCodesOrder_data()
{
    using Pairs = QList<QPair<int, int>>;
    QTest::addColumn<Pairs>("existing");
    QTest::addColumn<Pairs>("appended");
    QTest::addColumn<QList<int>>("fiveEight");
    QTest::addColumn<QList<int>>("allInKeyOrder");

    // The numbers are not in ascending order, so a container that sorted or reversed the entries
    // of one code would fail.
    QTest::newRow("one code") << Pairs() << Pairs{{19, 38}, {19, 37}, {19, 40}} << QList<int>{38, 37, 40}
                              << QList<int>{38, 37, 40};
    // values() goes through the codes in ascending order: 1 for code 18, then 37, 38, 36 for 19,
    // then 39, 41 for 20. Within a code the order of appending holds, whatever came between.
    QTest::newRow("codes interleaved") << Pairs() << Pairs{{20, 39}, {19, 37}, {18, 1}, {19, 38}, {20, 41}, {19, 36}}
                                       << QList<int>{37, 38, 36} << QList<int>{1, 37, 38, 36, 39, 41};
    QTest::newRow("after a shared copy's entries") << Pairs{{19, 38}, {20, 39}} << Pairs{{19, 40}}
                                                   << QList<int>{38, 40} << QList<int>{38, 40, 39};
}

// The drill options compare groupings by position, so each code keeps the order it was
// filled in.
void TstTimeSigData::appendKeepsEachCodesOrder()
{
    using Pairs = QList<QPair<int, int>>;
    // The alias is needed because QFETCH is a macro: the comma inside QPair<int, int> would split
    // its argument in two.
    QFETCH(Pairs, existing);
    QFETCH(Pairs, appended);
    QFETCH(QList<int>, fiveEight);
    QFETCH(QList<int>, allInKeyOrder);

    TTimeSigOptions options;
    for (const auto &[code, groupingNum] : existing)
        options.append(code, groupingNum);
    // A copy shares the data: appending to one must leave the other alone.
    const TTimeSigOptions before = options;
    for (const auto &[code, groupingNum] : appended)
        options.append(code, groupingNum);
    QCOMPARE(options.groupings.values(19), fiveEight);
    QCOMPARE(options.groupings.values(), allInKeyOrder);
    // The copy taken before the second loop must still have just the first entries.
    QCOMPARE(before.groupings.size(), existing.size());
}

// Both functions return false for a text that does not suit the metre, so the return value has to
// be checked before the list is used.
void TstTimeSigData::beatNotesAndGroupTicks()
{
    QVERIFY(loadSupplied());
    const TTimeSigItem &sixEight = TTimeSigData::timeSig(TTimeSigNS::ts68);
    QList<int> notes;
    QVERIFY(sixEight.beatNotesFor(notes, QStringLiteral("S")));
    QCOMPARE(notes, QList<int>({4, 1, 4, 1}));
    // Not a stored grouping: worked out from the text.
    QVERIFY(sixEight.beatNotesFor(notes, QStringLiteral("2,2,2")));
    // In 6/8 the text counts quavers: each 2 is a plain crotchet, note value 4 with no dot.
    QCOMPARE(notes, QList<int>({4, 0, 4, 0, 4, 0}));
    // 5 + 1 does fill the bar, but five quavers are 640 ticks, which no single plain or dotted
    // note has. The next text fails for another reason: 2 + 2 is 4, not 6.
    QVERIFY(!sixEight.beatNotesFor(notes, QStringLiteral("5,1")));
    QVERIFY(!sixEight.beatNotesFor(notes, QStringLiteral("2,2")));
    QList<int> ticks;
    QVERIFY(sixEight.groupTicksFor(ticks, QStringLiteral("2,2,2")));
    QCOMPARE(ticks, QList<int>({256, 256, 256}));
    QVERIFY(!sixEight.groupTicksFor(ticks, QStringLiteral("4")));
    // The failed call leaves the list from the call before it in place.
    QCOMPARE(ticks, QList<int>({256, 256, 256}));
    // 4/4 beamed in halves beats in minims; the 4 group of 4/4 in a semibreve.
    QVERIFY(TTimeSigData::timeSig(TTimeSigNS::ts44).beatNotesFor(notes, QStringLiteral("4")));
    QCOMPARE(notes, QList<int>({1, 0}));
}

void TstTimeSigData::fitsGrouping_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QList<int>>("groupTicks");
    QTest::addColumn<int>("ticks");
    QTest::addColumn<bool>("fits");

    // ticks is the length to place. It fits if it is no longer than a group, or if it exactly
    // fills a run of neighbouring groups.
    QTest::newRow("inside a group") << 8 << QList<int>{512, 512} << 256 << true;
    QTest::newRow("two groups exactly") << 8 << QList<int>{512, 512} << 1024 << true;
    // 768 is longer than one group of 512 but short of both together, so it would end in the
    // middle of the second.
    QTest::newRow("dotted minim across halves") << 8 << QList<int>{512, 512} << 768 << false;
    // From the first group the sums are 256, 512 and 896, which pass over 640. From the second,
    // 256 + 384 = 640 fits.
    QTest::newRow("run starting later") << 21 << QList<int>{256, 256, 384} << 640 << true;
    // A minim in 6/8 fits once it is taken at one and a half times its length.
    QTest::newRow("compound second try") << 20 << QList<int>{384, 384} << 512 << true;
    QTest::newRow("simple has no second try") << 8 << QList<int>{384, 384} << 512 << false;
}

void TstTimeSigData::fitsGrouping()
{
    QFETCH(int, code);
    QFETCH(QList<int>, groupTicks);
    QFETCH(int, ticks);
    QFETCH(bool, fits);

    QVERIFY(loadSupplied());
    QCOMPARE(TTimeSigData::timeSig(code).fitsGrouping(ticks, groupTicks), fits);
}

void TstTimeSigData::defaultTempo_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("shortest");
    QTest::addColumn<bool>("known");
    QTest::addColumn<int>("tempo");
    QTest::addColumn<int>("upper");

    QTest::newRow("4/4 quavers") << 8 << 8 << true << 80 << 160;
    // A shortest value of a crotchet gives the same tempo and upper limit as quavers, and so does
    // 0 in the row below.
    QTest::newRow("4/4 crotchets count as quavers") << 8 << 4 << true << 80 << 160;
    QTest::newRow("no shortest value") << 7 << 0 << true << 80 << 160;
    QTest::newRow("6/8 semiquavers") << 20 << 16 << true << 47 << 280;
    QTest::newRow("2/2 demisemiquavers") << 0 << 32 << true << 18 << 300;
    QTest::newRow("6/4 quavers") << 10 << 8 << true << 27 << 160;
    // The call returns false because there is no tempo, but it still delivers the upper limit. For
    // hemidemisemiquavers neither value is delivered.
    QTest::newRow("1/4 has none") << 5 << 8 << false << -1 << 160;
    QTest::newRow("hemidemisemiquavers") << 8 << 64 << false << -1 << -1;
}

void TstTimeSigData::defaultTempo()
{
    QFETCH(int, code);
    QFETCH(int, shortest);
    QFETCH(bool, known);
    QFETCH(int, tempo);
    QFETCH(int, upper);

    // Both start at -1, the same value that the rows expect where the call has nothing to give.
    int gotTempo = -1;
    int gotUpper = -1;
    QCOMPARE(TTimeSigData::defaultTempo(code, shortest, gotTempo, gotUpper), known);
    QCOMPARE(gotTempo, tempo);
    QCOMPARE(gotUpper, upper);
}

// Starts a QCoreApplication, which Qt needs for loading the SQL driver plugin; no display is used.
QTEST_GUILESS_MAIN(TstTimeSigData)
#include "tst_time_sig_data.moc"
