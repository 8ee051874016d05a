/*
 * Exercises, without a GUI, a level that is a set of instruments: its storage, its check for
 * enough instruments, and the levels and recordings supplied with the packaged database. The
 * instrument catalogue is one object for the whole process, filled by initTestCase before the
 * tests run. The storage and supplied data tests each open a database from the shared fixture,
 * while the check works on a level held in memory only. Data functions supply lists as
 * comma-separated text, which the tests turn into instruments or compare with the text of what was
 * read.
 */
#include "topics/z_insrec/z_insrec_level.h"

#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_insrec_fixture.h"

#include <QtTest/QTest>

namespace {

constexpr int RecognitionTopicNum = 145;
// The number is repeated as a literal in NewLevelRow and in the L_INSTRUMENT row that roundTrip
// inserts, so all three must change together.
constexpr int LevelNum = 1000001;
const QString LevelTable = QStringLiteral("Z_INSREC");
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_INSREC (LEVEL_DEF_NUM) VALUES (1000001)");

// Gives the instrument numbers as text, one string for each row. The query has no ORDER BY, so a
// caller must sort before comparing.
QStringList storedInstruments(const QSqlDatabase &database, int levelNum)
{
    return TPackagedTestDatabase::rows(
        database, QStringLiteral("SELECT INSTRUMENT_NUM FROM L_INSTRUMENT WHERE LEVEL_DEF_NUM = %1").arg(levelNum));
}

} // namespace

class TstZInsRecLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();
    void suppliedRecordingFiles();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("insrec")};
};

void TstZInsRecLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    TTaskResult result;
    // A failure here stops the run before any test function, so no test works on an unread
    // catalogue.
    QVERIFY2(TInstrumentData::instance().readDB(result, mDatabases.open()), qPrintable(result.fullMessage()));
}

void TstZInsRecLevel::roundTrip_data()
{
    QTest::addColumn<QString>("written");
    QTest::addColumn<QString>("read"); // the catalogue's order

    // Reading does not give back the order of writing: 9,1 returns as 1,9.
    QTest::newRow("two, out of order") << "9,1" << "1,9";
    QTest::newRow("one without recordings kept") << "13,4,5" << "4,5,13";
    QTest::newRow("none") << "" << "";
}

// The instruments go to L_INSTRUMENT, replacing the rows before, and come back through a
// batch; the level row itself holds nothing but its number.
void TstZInsRecLevel::roundTrip()
{
    QFETCH(QString, written);
    QFETCH(QString, read);
    // The level starts with a leftover instrument 7. If writing only added rows, 9,1 would be
    // stored as 1,7,9 and the comparison below would fail.
    const QSqlDatabase database = mDatabases.open(
        {NewLevelRow, QStringLiteral("INSERT INTO L_INSTRUMENT (LEVEL_DEF_NUM, INSTRUMENT_NUM) VALUES (1000001, 7)")});
    QVERIFY(database.isOpen());

    TZInsRecLevel level;
    level.instruments.instruments = instrumentsNumbered(numbersOf(written));
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, level, LevelNum, LevelTable, result), qPrintable(result.fullMessage()));
    // Both sides are sorted as text, so 13 comes before 4 in each, and only the set of numbers
    // matters here.
    QStringList stored = storedInstruments(database, LevelNum);
    stored.sort();
    // Without SkipEmptyParts the empty case would expect one empty string instead of no rows.
    QStringList expected = written.split(u',', Qt::SkipEmptyParts);
    expected.sort();
    QCOMPARE(stored, expected);

    TZInsRecLevel readBack;
    // Instrument 3 is in none of the data rows, so it shows whether reading replaces the old
    // contents. In the empty case, a read that left the list alone would give 3 instead of
    // nothing.
    readBack.instruments.instruments = instrumentsNumbered({3});
    QVERIFY2(readTestLevel(database, readBack, LevelNum, RecognitionTopicNum, LevelTable, result),
             qPrintable(result.fullMessage()));
    // This text is compared unsorted, so the order of the instruments counts too.
    QCOMPARE(numbersText(readBack.instruments.instruments), read);
}

void TstZInsRecLevel::check_data()
{
    QTest::addColumn<QString>("instruments");
    QTest::addColumn<QString>("message");

    const QString tooFew = QStringLiteral("You must select at least 2 instruments!");
    QTest::newRow("a new level") << "" << tooFew;
    // One and two instruments stand on either side of the limit: 4 alone gets the message, 4,5
    // gets an empty one.
    QTest::newRow("one") << "4" << tooFew;
    QTest::newRow("two") << "4,5" << "";
    QTest::newRow("ten") << "1,2,3,4,5,6,7,8,9,10" << "";
}

void TstZInsRecLevel::check()
{
    QFETCH(QString, instruments);
    QFETCH(QString, message);
    TZInsRecLevel level;
    level.instruments.instruments = instrumentsNumbered(numbersOf(instruments));
    // An empty message means that the level passes.
    QCOMPARE(level.check(), message);
}

void TstZInsRecLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("instruments");

    // The names are compared with a sorted list joined by commas without spaces, so a new name
    // must go in at its sorted place.
    QTest::newRow("families") << 145001 << "Instrument families"
                              << "Cello,Clarinet,Flute,Horn,Organ,Piano,Timpani,Trumpet,Violin,Xylophone";
    QTest::newRow("strings and woodwind") << 145002 << "Strings and woodwind"
                                          << "Bassoon,Cello,Clarinet,Double Bass,Flute,Oboe,Viola,Violin";
    QTest::newRow("brass and percussion") << 145003 << "Brass and percussion"
                                          << "Glockenspiel,Horn,Snare Drum,Timpani,Trombone,Trumpet,Tuba,Xylophone";
    QTest::newRow("orchestra") << 145004 << "The orchestra"
                               << "Bassoon,Cello,Clarinet,Double Bass,English Horn,Flute,Glockenspiel,Harp,Horn,Oboe,"
                                  "Piccolo,Snare Drum,Timpani,Trombone,Trumpet,Tuba,Viola,Violin,Xylophone";
    QTest::newRow("jazz and popular") << 145005 << "Jazz and popular instruments"
                                      << "Alto Saxophone,Baritone Saxophone,Crash Cymbal,Double Bass,Guitar,Organ,"
                                         "Piano,Snare Drum,Soprano Saxophone,Tenor Saxophone,Trombone,Trumpet";
}

// The supplied syllabus's recognition levels hold the instruments their names promise,
// pass the level's check, and every one of their instruments has recordings, each named
// by a content file.
void TstZInsRecLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, name);
    QFETCH(QString, instruments);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // The three columns are joined into one string, such as 47/145/Instrument families for level
    // 145001. A missing level gives no row and fails as well.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT SYLLABUS_NUM||'/'||TOPIC_NUM||'/'||LEVEL_NAME "
                                                                  "FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                       .arg(levelNum)),
             QStringList{QStringLiteral("47/145/") + name});
    TZInsRecLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, RecognitionTopicNum, LevelTable, result),
             qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(namesText(level.instruments.instruments.sorted()), instruments);
    for (const auto &instrument : std::as_const(level.instruments.instruments)) {
        // This has to be checked first: with zero recordings and an empty list, the size
        // comparison would hold and the loop over the identifiers would test nothing.
        QVERIFY2(instrument->numberWaveFiles > 0, qPrintable(instrument->name.text()));
        QCOMPARE(instrument->soundItems.size(), qsizetype(instrument->numberWaveFiles));
        for (const QUuid &uuid : std::as_const(instrument->soundItems))
            QVERIFY2(!uuid.isNull(), qPrintable(instrument->name.text()));
    }
}

// Every supplied recording names a content file of its own: a recording that no school can
// edit, hidden from the library, with its bytes and one default extract, the whole of it.
void TstZInsRecLevel::suppliedRecordingFiles()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // The query selects the recordings that break a rule, as instrument/recording, so an empty
    // result is a pass. The left joins keep a recording whose file or data row is missing, with
    // NULL in its columns; inner joins would drop it unnoticed. The extract count must be exactly
    // one, so both no matching default extract and two of them are reported.
    const QStringList wrong = TPackagedTestDatabase::rows(
        database,
        QStringLiteral("SELECT R.INSTRUMENT_NUM || '/' || R.RECORDING_NUM FROM C_INSTRUMENT_RECORDING R "
                       "LEFT JOIN C_CONTENT_FILE F ON F.UUID = R.FILE_UUID "
                       "LEFT JOIN C_CONTENT_FILE_DATA D ON D.UUID = R.FILE_UUID "
                       "WHERE F.FILE_NUM IS NULL OR F.CONTENT_TYPE <> 1 OR F.EDITABLE <> 0 OR F.HIDDEN <> 1 "
                       "OR D.FILE_BLOB IS NULL OR (SELECT COUNT(*) FROM C_CONTENT_EXTRACT E WHERE E.FILE_NUM = "
                       "F.FILE_NUM AND E.IS_DEFAULT = 1 AND E.START_POS = 0 AND E.END_POS BETWEEN 1000 AND 6000) <> 1"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong.join(u' ')));
    // Two recordings sharing a file would lower this distinct count. The number is also the total
    // in everyRecordingServed of the recordings test, so a change to the supplied recordings
    // touches both.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT COUNT(DISTINCT FILE_UUID) FROM "
                                                                  "C_INSTRUMENT_RECORDING")),
             QStringList{QStringLiteral("61")});
}

QTEST_GUILESS_MAIN(TstZInsRecLevel)
#include "tst_z_insrec_level.moc"
