/*
 * Checks how a modulation level is stored, read back and validated, and that the supplied levels
 * hold what their names say. Tests that write or read a new level open a database with a fresh row
 * for it and go through the shared fixture functions, with TTaskResult carrying any error text.
 * Before reading, a level is filled with differing values, so that a column that is not read shows
 * up as a wrong value. No window is needed.
 */
#include "topics/z_mod/z_mod_level.h"

#include "level_block_fixture.h"
#include "modulation_level_text.h"
#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

constexpr int ModTopicNum = 118;
constexpr int LevelNum = 1000001;
const QString ModTable = QStringLiteral("Z_MOD");
// The number written in this statement has to match LevelNum, by which the row is later found. No
// other column is named, so the rest of the row comes from the table's defaults.
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_MOD (LEVEL_DEF_NUM) VALUES (1000001)");

// Reads the row past the level's own code, as one text such as "10|100000001|0|7|0". The nine kind
// columns stand in the order of the modulation flags 0 to 8, so swapped columns are noticed even
// if writing and reading swap them alike.
QString storedRow(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::value(
               database, QStringLiteral("SELECT ASK_MODTYPE||ASK_FINALKEY||'|'||MOD_MAJTON_MAJSUB||MOD_MAJTON_MAJDOM||"
                                        "MOD_MAJTON_RELMIN||MOD_MAJTON_MINSUPER||MOD_MINTON_MINDOM||MOD_MINTON_MINSUB||"
                                        "MOD_MINTON_MAJTON||MOD_MINOR_RELMAJ||MOD_MINTON_MAJNAT7||'|'||SHARPS||'|'||"
                                        "FLATS||'|'||SHOWKEYSIG FROM Z_MOD WHERE LEVEL_DEF_NUM = %1")
                             .arg(LevelNum))
        .toString();
}

} // namespace

class TstZModLevel : public QObject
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

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("z_mod_level")};
};

void TstZModLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

// The row the database makes for a new level holds the constructor's values.
void TstZModLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());
    TZModLevel level;
    // The level starts with every flag set, so the cleared flags expected below must really come
    // from the row.
    setFlags(level, QStringLiteral("11"), QStringLiteral("111111111"));
    level.sharps = 5;
    level.flats = 6;
    level.showKeySignature = true;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, ModTopicNum, ModTable, result), qPrintable(result.fullMessage()));

    const TZModLevel constructed;
    QCOMPARE(questionDigits(level), questionDigits(constructed));
    QCOMPARE(typeDigits(level), typeDigits(constructed));
    QCOMPARE(level.sharps, constructed.sharps);
    QCOMPARE(level.flats, constructed.flats);
    QCOMPARE(level.showKeySignature, constructed.showKeySignature);
    // Comparing the two levels would also succeed if both had the same kinds enabled; this settles
    // that a new level has none.
    QCOMPARE(typeDigits(constructed), QStringLiteral("000000000"));
}

void TstZModLevel::roundTrip_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("sharps");
    QTest::addColumn<int>("flats");
    QTest::addColumn<bool>("showKeySig");

    // The rows set the outer flags, then an inner group, then all of them, and take sharps and
    // flats to both 0 and 7, so a shifted or swapped column changes the stored text.
    QTest::newRow("type question, first and last kinds") << "10" << "100000001" << 0 << 7 << false;
    QTest::newRow("final key, minor starts, key signature shown") << "01" << "000011110" << 7 << 0 << true;
    QTest::newRow("both questions, every kind") << "11" << "111111111" << 3 << 2 << true;
}

// Every column goes to its place in the row and comes back through a batch.
void TstZModLevel::roundTrip()
{
    QFETCH(QString, questions);
    QFETCH(QString, types);
    QFETCH(int, sharps);
    QFETCH(int, flats);
    QFETCH(bool, showKeySig);
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());

    TZModLevel written;
    setFlags(written, questions, types);
    written.sharps = sharps;
    written.flats = flats;
    written.showKeySignature = showKeySig;
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, ModTable, result), qPrintable(result.fullMessage()));
    // The two strings are put in together and the numbers follow one by one, each taking the
    // lowest place marker left. The flag is written as 0 or 1, as the column holds it.
    QCOMPARE(storedRow(database), QStringLiteral("%1|%2|%3|%4|%5").arg(questions, types).arg(sharps).arg(flats).arg(int(showKeySig)));

    TZModLevel read;
    // The kinds are inverted, with 2 as a go-between so that new ones are not turned back:
    // "100000001" becomes "122222221", then "022222220", then "011111110". For the questions, "11"
    // contains neither "10" nor "01" and stays as it is, while removing "11" leaves an empty
    // string, which clears both flags.
    setFlags(read, QStringLiteral("11").remove(questions), QString(types).replace(u'0', u'2').replace(u'1', u'0').replace(u'2', u'1'));
    // Since 7 is odd, 7 - n differs from n for every whole number: 3 starts as 4, and 0 as 7.
    read.sharps = 7 - sharps;
    read.flats = 7 - flats;
    read.showKeySignature = !showKeySig;
    QVERIFY2(readTestLevel(database, read, LevelNum, ModTopicNum, ModTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(questionDigits(read), questions);
    QCOMPARE(typeDigits(read), types);
    QCOMPARE(read.sharps, sharps);
    QCOMPARE(read.flats, flats);
    QCOMPARE(read.showKeySignature, showKeySig);
}

void TstZModLevel::check_data()
{
    QTest::addColumn<QString>("questions");
    QTest::addColumn<QString>("types");
    QTest::addColumn<QString>("message");

    const QString noQuestion = QStringLiteral("You must select at least one question type!");
    const QString tooFewTypes = QStringLiteral("You must select at least two modulation types!");
    QTest::newRow("no question type, every kind") << "00" << "111111111" << noQuestion;
    // Both rules are broken in this row, and the expected message shows that the question types
    // are checked first.
    QTest::newRow("no question type, no kind") << "00" << "000000000" << noQuestion;
    QTest::newRow("one kind") << "10" << "000000001" << tooFewTypes;
    QTest::newRow("no kind") << "01" << "000000000" << tooFewTypes;
    // Two kinds are the least that passes, as one kind would leave a single answer to choose.
    QTest::newRow("two kinds") << "01" << "100000001" << QString();
    QTest::newRow("both questions, two kinds") << "11" << "010010000" << QString();
}

void TstZModLevel::check()
{
    QFETCH(QString, questions);
    QFETCH(QString, types);
    QFETCH(QString, message);
    TZModLevel level;
    setFlags(level, questions, types);
    QCOMPARE(level.check(), message);
}

void TstZModLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("types");
    QTest::addColumn<int>("accidentals");

    // The digits name the kinds by place: "010010000" is the dominant from a major and from a
    // minor start, and "001000010" is the relative key both ways. In 118004 the one kind left out
    // is number 6, minor to tonic major.
    QTest::newRow("118001") << 118001 << "To the dominant" << "010010000" << 1;
    QTest::newRow("118002") << 118002 << "To the dominant or subdominant" << "110000000" << 2;
    QTest::newRow("118003") << 118003 << "To the relative key" << "001000010" << 3;
    QTest::newRow("118004") << 118004 << "All closely related keys" << "111111011" << 4;
    QTest::newRow("118005") << 118005 << "All modulations" << "111111111" << 7;
}

// The supplied levels of the syllabus ask both kinds of question about the kinds of
// modulation their names promise, and pass the level's validation.
void TstZModLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, name);
    QFETCH(QString, types);
    QFETCH(int, accidentals);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // The syllabus, the topic and the name are read as one text, so a level filed in the wrong
    // place fails as well as one that is misnamed.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM || '/' || LEVEL_NAME FROM G_LEVEL "
                                          "WHERE LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toString(),
             QStringLiteral("47/118/") + name);

    TZModLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, ModTopicNum, ModTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(questionDigits(level), QStringLiteral("11"));
    QCOMPARE(typeDigits(level), types);
    // The supplied levels allow as many flats as sharps, so one column serves for both.
    QCOMPARE(level.sharps, accidentals);
    QCOMPARE(level.flats, accidentals);
}

QTEST_GUILESS_MAIN(TstZModLevel)
#include "tst_z_mod_level.moc"
