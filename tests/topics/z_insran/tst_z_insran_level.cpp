/*
 * Checks how an instrument ranges level is stored, read back and validated, and what the supplied
 * levels and the bassoon contain. initTestCase loads the instrument catalogue before the tests,
 * which then name instruments by number. The storage tests open a database with a bare level row,
 * go through the level's own reading or writing, and compare with short texts such as "10|1,3,7".
 * Those texts come from direct SQL on one side and from the level object on the other, so a
 * mistake in writing cannot be hidden by the same mistake in reading.
 */
#include "topics/z_insran/z_insran_level.h"

#include "topics/z_insran/z_insran_drill.h"

#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_insran_fixture.h"

#include <QtTest/QTest>

namespace {

constexpr int InsRanTopicNum = 142;
// The same number is spelled out in InsRanNewRow and in the L_INSTRUMENT row that roundTrip
// inserts, so all three must change together.
constexpr int InsRanLevelNum = 1000001;
const QString InsRanTable = QStringLiteral("Z_INSRAN");
// Gives only the level number, so the flags take whatever the table itself supplies.
const QString InsRanNewRow = QStringLiteral("INSERT INTO Z_INSRAN (LEVEL_DEF_NUM) VALUES (1000001)");

// The row's two flags as digits, then the L_INSTRUMENT numbers by number.
QString insRanStoredLevel(const QSqlDatabase &database, int levelNum)
{
    // Flags 1 and 0 are joined to "10". A level without a row leaves nothing before the bar, which
    // differs from "00|", a row with both flags off.
    const QStringList row = TPackagedTestDatabase::rows(
        database,
        QStringLiteral("SELECT RANGE_COMFORTABLE||RANGE_PRO FROM Z_INSRAN WHERE LEVEL_DEF_NUM = %1").arg(levelNum));
    const QStringList children = TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT INSTRUMENT_NUM FROM L_INSTRUMENT WHERE LEVEL_DEF_NUM = %1 "
                                 "ORDER BY INSTRUMENT_NUM")
                      .arg(levelNum));
    // The semicolon would show up only if the query found more than one row for the level.
    return row.join(u';') + u'|' + children.join(u',');
}

// Index 0 is the comfortable range and index 1 the professional one, the same order as the columns
// read by insRanStoredLevel.
QString insRanFlags(const TZInsRanLevel &level)
{
    return QStringLiteral("%1%2").arg(int(level.rangeTypes[0])).arg(int(level.rangeTypes[1]));
}

// Needs at least two characters. "1" switches a flag on and any other character switches it off.
void insRanSetFlags(TZInsRanLevel &level, const QString &digits)
{
    level.rangeTypes[0] = digits.at(0) == u'1';
    level.rangeTypes[1] = digits.at(1) == u'1';
}

QList<int> insRanNumbers(const QString &text)
{
    QList<int> list;
    // Skipping empty parts makes "" an empty list; otherwise the one empty item would be read as
    // instrument 0.
    for (const QString &item : text.split(u',', Qt::SkipEmptyParts))
        list.append(item.toInt());
    return list;
}

} // namespace

// Needs no window, so it runs on the GUI-less main. The tests share only the database helper and
// the loaded catalogue; each builds its own level.
class TstZInsRanLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();
    void bassoonRangeIsSupplied();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("insran")};
};

void TstZInsRanLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
    // An empty catalogue would be read without an error, yet leave the numbers used below with
    // nothing to stand for.
    QVERIFY(!TInstrumentData::instance().instruments.isEmpty());
}

// A new row has both flags off and no instruments, as a new level.
void TstZInsRanLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database = mDatabases.open({InsRanNewRow});
    QVERIFY(database.isOpen());
    QCOMPARE(insRanStoredLevel(database, InsRanLevelNum), QStringLiteral("00|"));
    TZInsRanLevel level;
    // The level starts with the opposite of what the row holds, so the test passes only if reading
    // really clears both flags and the list.
    insRanSetFlags(level, QStringLiteral("11"));
    level.instruments.instruments = insRanInstruments({1, 2});
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, InsRanLevelNum, InsRanTopicNum, InsRanTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(insRanFlags(level), QStringLiteral("00"));
    QCOMPARE(insRanFlags(TZInsRanLevel()), QStringLiteral("00"));
    QVERIFY(level.instruments.instruments.isEmpty());
}

void TstZInsRanLevel::roundTrip_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("instruments");

    QTest::newRow("comfortable only") << "10" << "1,3,7";
    QTest::newRow("professional only") << "01" << "4,12";
    // No instruments is a valid thing to store, though check would refuse the level; the stored
    // text is then "11|".
    QTest::newRow("both, no instruments") << "11" << "";
}

// The flags go to their own columns and the instruments to L_INSTRUMENT, replacing the
// rows before; both come back through a batch.
void TstZInsRanLevel::roundTrip()
{
    QFETCH(QString, flags);
    QFETCH(QString, instruments);
    // Instrument 9 is there beforehand and in none of the rows' lists. If writing only added, the
    // first row would store "10|1,3,7,9".
    const QSqlDatabase database = mDatabases.open(
        {InsRanNewRow, QStringLiteral("INSERT INTO L_INSTRUMENT (LEVEL_DEF_NUM, INSTRUMENT_NUM) VALUES (1000001, 9)")});
    QVERIFY(database.isOpen());

    TZInsRanLevel written;
    insRanSetFlags(written, flags);
    written.instruments.instruments = insRanInstruments(insRanNumbers(instruments));
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, InsRanLevelNum, InsRanTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(insRanStoredLevel(database, InsRanLevelNum), flags + u'|' + instruments);

    TZInsRanLevel readBack;
    // Each flag starts reversed, "10" as "01", and the list holds an instrument none of the rows
    // use, so a value that reading leaves alone shows as a difference.
    insRanSetFlags(readBack, QStringLiteral("%1%2").arg(flags.at(0) == u'1' ? 0 : 1).arg(flags.at(1) == u'1' ? 0 : 1));
    readBack.instruments.instruments = insRanInstruments({15});
    QVERIFY2(readTestLevel(database, readBack, InsRanLevelNum, InsRanTopicNum, InsRanTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(insRanFlags(readBack), flags);
    QCOMPARE(insRanNumbersText(readBack.instruments.instruments), instruments);
}

void TstZInsRanLevel::check_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QString>("instruments");
    QTest::addColumn<QString>("message");

    const QString noType = QStringLiteral("You must select at least one range type!");
    const QString fewInstruments = QStringLiteral("You must select at least 2 instruments!");
    // An empty message means the level passes.
    QTest::newRow("both, two instruments") << "11" << "1,2" << "";
    QTest::newRow("comfortable, two instruments") << "10" << "1,2" << "";
    QTest::newRow("professional, one instrument") << "01" << "1" << fewInstruments;
    QTest::newRow("both, none") << "11" << "" << fewInstruments;
    QTest::newRow("no type, two instruments") << "00" << "1,2" << noType;
    // Both rules are broken here, which fixes their order: the missing range type is reported
    // before the instruments are counted.
    QTest::newRow("no type, one instrument: the type first") << "00" << "1" << noType;
}

void TstZInsRanLevel::check()
{
    QFETCH(QString, flags);
    QFETCH(QString, instruments);
    QFETCH(QString, message);
    TZInsRanLevel level;
    insRanSetFlags(level, flags);
    level.instruments.instruments = insRanInstruments(insRanNumbers(instruments));
    QCOMPARE(level.check(), message);
}

void TstZInsRanLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("instruments");

    QTest::newRow("strings") << 142001 << "Strings" << "Violin,Viola,Cello,Double Bass";
    QTest::newRow("woodwind") << 142002 << "Woodwind" << "Flute,Clarinet,Oboe,Bassoon";
    QTest::newRow("brass") << 142003 << "Brass" << "Trumpet,Trombone,Tuba,Horn";
    QTest::newRow("orchestra") << 142004 << "The orchestra"
                               << "Violin,Viola,Cello,Flute,Clarinet,Oboe,Bassoon,Trumpet,Trombone,Tuba,Double Bass,"
                                  "Piccolo,Horn,English Horn,Bass Clarinet";
}

// The supplied syllabus's range levels ask both range types of the instruments their names
// promise, each of which can be asked, and pass the level's check.
void TstZInsRanLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, name);
    QFETCH(QString, instruments);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Comparing with a list of one entry, such as "47/142/Strings", also proves that the level
    // number has exactly one row.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT SYLLABUS_NUM||'/'||TOPIC_NUM||'/'||LEVEL_NAME "
                                                                  "FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                       .arg(levelNum)),
             QStringList{QStringLiteral("47/142/") + name});
    TZInsRanLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, InsRanTopicNum, InsRanTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(insRanFlags(level), QStringLiteral("11"));
    QStringList names;
    for (const auto &instrument : std::as_const(level.instruments.instruments)) {
        names.append(instrument->name.text());
        const auto range = instrument->rangeKeyRange();
        // An instrument may have no usable key range, so the pointer is checked before the line
        // that follows it. The instrument's name is given as the message to show which one failed.
        QVERIFY2(range, qPrintable(instrument->name.text()));
        QVERIFY2(range->pitchRange(false).isValid() && range->pitchRange(true).isValid(),
                 qPrintable(instrument->name.text()));
    }
    // The order counts too, since the names are joined as the level lists them.
    QCOMPARE(names.join(u','), instruments);

    TInstrumentList available;
    // Collects the instruments that can be asked. Equal sizes mean that none of the level's
    // instruments was left out.
    level.instruments.instruments.withRanges(available);
    QCOMPARE(available.size(), level.instruments.instruments.size());
}

// The bassoon sounds as written in C, in the bass and tenor clefs, from B flat 1 up.
void TstZInsRanLevel::bassoonRangeIsSupplied()
{
    // value gives a null pointer for an empty list, where at would stop the program, so a missing
    // bassoon ends as a failed check.
    const auto bassoon = insRanInstruments({7}).value(0);
    QVERIFY(bassoon);
    QCOMPARE(bassoon->name.text(), QStringLiteral("Bassoon"));
    const auto range = bassoon->commonKeyRange();
    QVERIFY(range);
    QVERIFY(range->hasAllRanges());
    QCOMPARE(range->key.tonicText(), QStringLiteral("C"));
    QCOMPARE(range->octave, 0);
    QVERIFY(range->clefBass && range->clefTenor && !range->clefTreble && !range->clefAlto);
    // The first argument chooses one of the two ranges, the second its lower end (true) or upper
    // end (false). With 60 as middle C, 34 is B flat 1, and the upper ends 76 and 72 are E5 and
    // C5.
    QCOMPARE(range->rangeMidiNote(true, true), 34);
    QCOMPARE(range->rangeMidiNote(true, false), 76);
    QCOMPARE(range->rangeMidiNote(false, false), 72);
    // An instrument that sounds as written gets its own key back from the transposition.
    QCOMPARE(range->transposeKey(range->key).tonicText(), QStringLiteral("C"));
}

QTEST_GUILESS_MAIN(TstZInsRanLevel)
#include "tst_z_insran_level.moc"
