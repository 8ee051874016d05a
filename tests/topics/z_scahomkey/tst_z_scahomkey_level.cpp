/*
 * Takes levels of topic 117 through reading, writing and validation against a packaged test
 * database. The scale and home-key data are loaded once in initTestCase, and the later tests rely
 * on them, since a level turns scale numbers into records of that data. Tests that need rows pass
 * insert statements to mDatabases.open, then move the level with readTestLevel and writeTestLevel.
 * Lists of modes are compared as comma-joined scale numbers, so order and duplicates count as well
 * as content.
 */
#include "topics/z_scahomkey/z_scahomkey_level.h"

#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_scahomkey_fixture.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

namespace {

constexpr int TopicNum = 117;
// The SQL texts below spell this number out as 1000001, so a change here has to be made there too.
constexpr int LevelNum = 1000001;
const QString LevelTable = QStringLiteral("Z_SCAHOMKEY");
// Names no question column, so the row holds whatever the table gives by default; newLevel expects
// that to read as two unticked types.
const QString NewLevelRow = QStringLiteral("INSERT INTO Z_SCAHOMKEY (LEVEL_DEF_NUM) VALUES (1000001)");

// Joins the rows as the query returns them, without sorting or removing duplicates, so a result
// such as 9,9,2 shows order and repetition. A level without rows gives an empty text.
QString storedModes(const QSqlDatabase &database, int levelNum)
{
    return TPackagedTestDatabase::rows(database,
                                       QStringLiteral("SELECT SCALE_NUM FROM Z_SCAHOMKEY_L WHERE LEVEL_DEF_NUM = %1")
                                           .arg(levelNum))
        .join(u',');
}

} // namespace

class TstZScaHomKeyLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void newLevel();
    void roundTrip_data();
    void roundTrip();
    void storedNumberWithoutHomeKey();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();
    void degreeQuestionModes();

private:
    // Its validity is tested first in initTestCase; when that function fails, Qt Test runs none of
    // the tests.
    TPackagedTestDatabase mDatabases{QStringLiteral("scahomkey")};
};

void TstZScaHomKeyLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    // The data goes into process-wide instances, so it stays usable after this temporary
    // connection object is gone.
    QVERIFY(readScaleHomeKeys(mDatabases.open()));
}

// A new level asks nothing and has no mode, and a row written without the topic's
// columns reads the same.
void TstZScaHomKeyLevel::newLevel()
{
    TZScaHomKeyLevel level;
    QCOMPARE(level.check(), QStringLiteral("You must select a question type!"));
    QVERIFY(level.modes.isEmpty());
    const QSqlDatabase database = mDatabases.open({NewLevelRow});
    QVERIFY(database.isOpen());
    TZScaHomKeyLevel read;
    // Both flags start as true so that the comparisons below prove the read sets them to false,
    // not that they kept their defaults.
    read.questionTypes = {true, true};
    TTaskResult result;
    QVERIFY2(readTestLevel(database, read, LevelNum, TopicNum, LevelTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(read.questionTypes[0], false);
    QCOMPARE(read.questionTypes[1], false);
    QVERIFY(read.modes.isEmpty());
}

void TstZScaHomKeyLevel::roundTrip_data()
{
    QTest::addColumn<bool>("type1");
    QTest::addColumn<bool>("type2");
    QTest::addColumn<QString>("modes");
    // What the table and the level read back must both hold. It differs from the modes column
    // where a number has no home key: 3,23,99999,1 becomes 23,1.
    QTest::addColumn<QString>("stored");

    QTest::newRow("type 1, two major modes") << true << false << "5,8" << "5,8";
    // The numbers are not ascending, so storing or reading them sorted would fail this row.
    QTest::newRow("type 2, modes of one source as their own numbers") << false << true << "17,22,18" << "17,22,18";
    QTest::newRow("both types, a duplicate kept") << true << true << "9,9,2" << "9,9,2";
    // 3 and 99999 are no mode of the home-key data.
    QTest::newRow("numbers without home key dropped") << true << false << "3,23,99999,1" << "23,1";
    // The empty text becomes an empty list, so the write must remove the row with mode 7 that
    // roundTrip inserts beforehand, and the read must empty the list of modes. Writing does not
    // depend on check, which would refuse this level.
    QTest::newRow("no modes") << false << false << "" << "";
}

// The question types go to the level row, the modes' own scale numbers to Z_SCAHOMKEY_L in
// order, and both come back through a batch as records of the home-key data.
void TstZScaHomKeyLevel::roundTrip()
{
    QFETCH(bool, type1);
    QFETCH(bool, type2);
    QFETCH(QString, modes);
    QFETCH(QString, stored);
    // The row with mode 7 stands for an earlier save of the same level and must be gone after the
    // write. The row of level 1000002 must survive it, which shows that the removal is limited to
    // one level number.
    const QSqlDatabase database = mDatabases.open(
        {NewLevelRow, QStringLiteral("INSERT INTO Z_SCAHOMKEY_L VALUES (1000001, 7)"),
         QStringLiteral("INSERT INTO Z_SCAHOMKEY_L VALUES (1000002, 6)")});
    QVERIFY(database.isOpen());

    TZScaHomKeyLevel written;
    written.questionTypes = {type1, type2};
    written.setModeScaleNums(numbersOf(modes));
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, LevelTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(storedModes(database, LevelNum), stored);
    QCOMPARE(storedModes(database, 1000002), QStringLiteral("6"));
    // The two columns are joined into one text, so type 1 without type 2 is expected as 1/0.
    QCOMPARE(TPackagedTestDatabase::rows(database, QStringLiteral("SELECT QUESTION_1 || '/' || QUESTION_2 FROM "
                                                                  "Z_SCAHOMKEY WHERE LEVEL_DEF_NUM = 1000001")),
             QStringList{QStringLiteral("%1/%2").arg(int(type1)).arg(int(type2))});

    TZScaHomKeyLevel read;
    // Starts from the opposite flags and from modes 20 and 21, which no data row stores, so a
    // field that the read leaves untouched makes a comparison fail.
    read.questionTypes = {!type1, !type2};
    read.setModeScaleNums({20, 21});
    QVERIFY2(readTestLevel(database, read, LevelNum, TopicNum, LevelTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(read.questionTypes[0], type1);
    QCOMPARE(read.questionTypes[1], type2);
    QCOMPARE(numbersText(read.modeScaleNums()), stored);
    for (const auto &mode : read.modes)
        QCOMPARE(mode, TScaleHomeKeyData::instance()->findByScale(mode->scale->scaleNum));
}

// Stored rows naming a number that has no home key read as a level without it, and the
// next save removes its row.
void TstZScaHomKeyLevel::storedNumberWithoutHomeKey()
{
    // Of the three stored numbers, 12 is the one without a home key. The rows around it show that
    // dropping it keeps the order of the others.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO Z_SCAHOMKEY (LEVEL_DEF_NUM, QUESTION_1) VALUES (1000001, 1)"),
         QStringLiteral("INSERT INTO Z_SCAHOMKEY_L VALUES (1000001, 6)"),
         QStringLiteral("INSERT INTO Z_SCAHOMKEY_L VALUES (1000001, 12)"),
         QStringLiteral("INSERT INTO Z_SCAHOMKEY_L VALUES (1000001, 19)")});
    QVERIFY(database.isOpen());
    TZScaHomKeyLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, TopicNum, LevelTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(numbersText(level.modeScaleNums()), QStringLiteral("6,19"));
    // Type 1 is on and two modes, 6 and 19, are left, which is just enough for the level to pass.
    QCOMPARE(level.check(), QString());
    QVERIFY2(writeTestLevel(database, level, LevelNum, LevelTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(storedModes(database, LevelNum), QStringLiteral("6,19"));
}

void TstZScaHomKeyLevel::check_data()
{
    QTest::addColumn<bool>("type1");
    QTest::addColumn<bool>("type2");
    QTest::addColumn<QString>("modes");
    QTest::addColumn<QString>("message");
    const QString noType = QStringLiteral("You must select a question type!");
    const QString twoScales = QStringLiteral("You must select at least two scales!");
    // The question type is tested before the scales: four modes do not help while no type is
    // selected.
    QTest::newRow("no type, many modes") << false << false << "5,6,7,8" << noType;
    QTest::newRow("type 1, one mode") << true << false << "5" << twoScales;
    QTest::newRow("type 2, no mode") << false << true << "" << twoScales;
    // Two modes are the lower limit, so this row passes where the row with the single mode 5 is
    // refused.
    QTest::newRow("type 1, two modes") << true << false << "5,6" << "";
    // The rule counts entries, not different scales: 5,5 has two entries and passes.
    QTest::newRow("both types, the same mode twice") << true << true << "5,5" << "";
}

// Needs no database, but does need the home keys read in initTestCase: without them the numbers
// would be dropped and the rows with two modes would be refused.
void TstZScaHomKeyLevel::check()
{
    QFETCH(bool, type1);
    QFETCH(bool, type2);
    QFETCH(QString, modes);
    QFETCH(QString, message);
    TZScaHomKeyLevel level;
    level.questionTypes = {type1, type2};
    level.setModeScaleNums(numbersOf(modes));
    QCOMPARE(level.check(), message);
}

void TstZScaHomKeyLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<bool>("type1");
    QTest::addColumn<bool>("type2");
    QTest::addColumn<QString>("modes");
    // The source scale number of every mode.
    QTest::addColumn<QString>("sources");

    QTest::newRow("Dorian and Mixolydian") << 117001 << true << false << "5,8" << "1,1";
    // Modes are listed in the order in which the level reads them, here 1,5,6,7,8,2,9, and sources
    // has one entry for each, hence seven times 1.
    QTest::newRow("the seven modes of major") << 117002 << true << true << "1,5,6,7,8,2,9" << "1,1,1,1,1,1,1";
    QTest::newRow("modes of melodic minor") << 117003 << true << true << "17,18,19,20,21,22" << "3,3,3,3,3,3";
    QTest::newRow("modes of harmonic minor") << 117004 << true << false << "24,25,26,23,27" << "4,4,4,4,4";
}

// The complete syllabus's home-key levels ask what their names say and pass validation.
void TstZScaHomKeyLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(bool, type1);
    QFETCH(bool, type2);
    QFETCH(QString, modes);
    QFETCH(QString, sources);
    // Opened without extra statements, so the levels come from the packaged data alone.
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Confirms that the number belongs to syllabus 47 and topic 117 before the topic's own rows
    // are read.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM "
                                                                   "G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/117"));
    TZScaHomKeyLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, TopicNum, LevelTable, result), qPrintable(result.fullMessage()));
    QCOMPARE(level.check(), QString());
    QCOMPARE(level.questionTypes[0], type1);
    QCOMPARE(level.questionTypes[1], type2);
    QCOMPARE(numbersText(level.modeScaleNums()), modes);
    // Collected in the order of the modes, so the text lines up entry by entry with the sources
    // column.
    QList<int> sourceNums;
    for (const auto &mode : level.modes)
        sourceNums.append(mode->sourceScale->scaleNum);
    QCOMPARE(numbersText(sourceNums), sources);
}

// Every mode that a supplied level asks by degree can be answered: its source is one of
// the scales 1 to 3 that the question offers, and its tonic lies at a distance the
// transposition table names (the unison only for the first degree).
void TstZScaHomKeyLevel::degreeQuestionModes()
{
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // The join leaves out topic rows that have no entry in G_LEVEL, and the filter keeps levels
    // with the second question type on. Level 117004, whose modes come from source 4, has that
    // type off and is therefore not held to the limit of 1 to 3 below.
    const QList<int> levelNums = [&database] {
        QList<int> numbers;
        for (const QString &row : TPackagedTestDatabase::rows(
                 database, QStringLiteral("SELECT L.LEVEL_DEF_NUM FROM G_LEVEL L JOIN Z_SCAHOMKEY Z ON "
                                          "Z.LEVEL_DEF_NUM = L.LEVEL_DEF_NUM WHERE Z.QUESTION_2 = 1 ORDER BY 1")))
            numbers.append(row.toInt());
        return numbers;
    }();
    // Without this the loop would run zero times and the test would pass having checked nothing.
    QVERIFY(!levelNums.isEmpty());
    // The distances accepted for degrees 2 to 7. Zero is not among them, so a mode on a later
    // degree with no distance from its source fails.
    const QSet<int> named{1, 3, 5, 7, 8, 9, 10};
    for (const int levelNum : levelNums) {
        TZScaHomKeyLevel level;
        TTaskResult result;
        QVERIFY2(readTestLevel(database, level, levelNum, TopicNum, LevelTable, result),
                 qPrintable(result.fullMessage()));
        QVERIFY(!level.modes.isEmpty());
        for (const auto &mode : level.modes) {
            // Names the failing case, for example "level 117002, scale 5", since the line number
            // alone would not tell which pass of the two loops failed.
            const QString what = QStringLiteral("level %1, scale %2").arg(levelNum).arg(mode->scale->scaleNum);
            // The pointer is tested first, so a mode without a source fails here with its text
            // instead of being dereferenced.
            QVERIFY2(mode->sourceScale && mode->sourceScale->scaleNum >= 1 && mode->sourceScale->scaleNum <= 3,
                     qPrintable(what));
            QVERIFY2(mode->degree >= 1 && mode->degree <= 7, qPrintable(what));
            if (mode->degree == 1)
                QVERIFY2(mode->transpose == 0, qPrintable(what));
            else
                QVERIFY2(named.contains(mode->transpose), qPrintable(what));
        }
    }
}

// No widget is created here, so an application object without a GUI is enough. The moc output
// follows the class because the class is declared in this source file.
QTEST_GUILESS_MAIN(TstZScaHomKeyLevel)
#include "tst_z_scahomkey_level.moc"
