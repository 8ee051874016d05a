#include "topics/z_drusti/z_drusti_level.h"

#include "content/content_settings.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "z_drusti_level_text.h"

#include <QtTest/QTest>

namespace {

constexpr int TopicNum = 146;
constexpr int LevelNum = 1000001;
const QString Table = QStringLiteral("Z_DRUSTI");

QList<int> numbersOf(const QString &text)
{
    QList<int> numbers;
    for (const QString &part : text.split(u',', Qt::SkipEmptyParts))
        numbers.append(part.toInt());
    return numbers;
}

} // namespace

class TstZDruStiLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void newRowReadsAsConstructed();
    void roundTrip_data();
    void roundTrip();
    void unknownPatternIsDropped();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-drusti-level")};
};

void TstZDruStiLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TDrumStickingData::instance().readDB(result, database), qPrintable(result.fullMessage()));
    TContentSettings::instance().americanRhythmNames = false;
}

// The row the database makes for a new level holds the values of a new level object.
void TstZDruStiLevel::newRowReadsAsConstructed()
{
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_DRUSTI (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZDruStiLevel level;
    level.repetitions = 9;
    level.patternSingle = false;
    level.patternCombine = false;
    level.patternCombineBars = 4;
    level.accuracy = 0;
    setStickingPatterns(level, {1, 9});
    level.blocks[2].tempo = 100;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    const TZDruStiLevel constructed;
    QCOMPARE(stickingLevelText(level), stickingLevelText(constructed));
    QCOMPARE(stickingLevelText(constructed),
             QStringLiteral("rep2 single1 combine1 bars1 acc2 -1@60[] -1@60[] -1@60[] -1@60[]"));
}

void TstZDruStiLevel::roundTrip_data()
{
    QTest::addColumn<int>("repetitions");
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("combine");
    QTest::addColumn<int>("bars");
    QTest::addColumn<int>("accuracy");
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<QString>("expected");
    QTest::newRow("every note value")
        << 3 << true << false << 1 << 4 << QStringLiteral("1,9,14,20")
        << QStringLiteral("rep3 single1 combine0 bars1 acc4 1@72[1] 2@84[9] 3@96[14] 4@108[20]");
    QTest::newRow("combined, two blocks")
        << 16 << false << true << 8 << 0 << QStringLiteral("2,7,8,15,19")
        << QStringLiteral("rep16 single0 combine1 bars8 acc0 1@72[2,7,8] -1@84[] 3@96[15,19] -1@108[]");
    QTest::newRow("no pattern") << 2 << true << true << 2 << 1 << QString()
                                << QStringLiteral("rep2 single1 combine1 bars2 acc1 -1@72[] -1@84[] -1@96[] -1@108[]");
}

// A level written with its patterns reads back the same; the tempos of unused blocks stay.
void TstZDruStiLevel::roundTrip()
{
    QFETCH(int, repetitions);
    QFETCH(bool, single);
    QFETCH(bool, combine);
    QFETCH(int, bars);
    QFETCH(int, accuracy);
    QFETCH(QString, patterns);
    QFETCH(QString, expected);
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_DRUSTI (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZDruStiLevel level;
    level.repetitions = repetitions;
    level.patternSingle = single;
    level.patternCombine = combine;
    level.patternCombineBars = bars;
    level.accuracy = accuracy;
    setStickingPatterns(level, numbersOf(patterns));
    for (int i = 0; i < TZDruStiLevel::BlockCount; ++i)
        level.blocks[i].tempo = 72 + 12 * i;
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, level, LevelNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT COUNT(*) FROM L_DRUSTI_PATTERN WHERE LEVEL_DEF_NUM = %1").arg(LevelNum))
                 .toInt(),
             numbersOf(patterns).size());
    TZDruStiLevel read;
    QVERIFY2(readTestLevel(database, read, LevelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(stickingLevelText(read), expected);

    // Written again with one block no longer used, its patterns leave the child table.
    read.blocks[0].noteValue = -1;
    QVERIFY2(writeTestLevel(database, read, LevelNum, Table, result), qPrintable(result.fullMessage()));
    TZDruStiLevel again;
    QVERIFY2(readTestLevel(database, again, LevelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(again.blocks[0].size(), 0);
    QCOMPARE(again.blocks[0].noteValue, -1);
    QCOMPARE(again.blocks[2].size(), read.blocks[2].size());
}

// A child row naming a pattern that the reference data does not hold is skipped.
void TstZDruStiLevel::unknownPatternIsDropped()
{
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("INSERT INTO Z_DRUSTI (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum),
         QStringLiteral("INSERT INTO L_DRUSTI_PATTERN (LEVEL_DEF_NUM, PATTERN_NUM) VALUES (%1, 999)").arg(LevelNum),
         QStringLiteral("INSERT INTO L_DRUSTI_PATTERN (LEVEL_DEF_NUM, PATTERN_NUM) VALUES (%1, 16)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZDruStiLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(stickingLevelText(level), QStringLiteral("rep2 single1 combine1 bars1 acc2 -1@60[] -1@60[] 3@60[16] -1@60[]"));
}

void TstZDruStiLevel::check_data()
{
    QTest::addColumn<bool>("single");
    QTest::addColumn<bool>("combine");
    QTest::addColumn<int>("bars");
    QTest::addColumn<QString>("patterns");
    QTest::addColumn<int>("emptyUsedBlock"); // note value of a used block left without patterns, 0 none
    QTest::addColumn<bool>("american");
    QTest::addColumn<QString>("expected");
    QTest::newRow("no pattern use") << false << false << 1 << QStringLiteral("1") << 0 << false
                                    << QStringLiteral("You must choose to use Single Patterns or Combined Patterns.");
    QTest::newRow("used value without patterns, British")
        << true << false << 1 << QStringLiteral("1") << 3 << false
        << QStringLiteral("You haven't chosen any patterns for note value: Semiquavers.");
    QTest::newRow("used value without patterns, American")
        << true << false << 1 << QString() << 2 << true
        << QStringLiteral("You haven't chosen any patterns for note value: Eighth Note Triplets.");
    QTest::newRow("nothing used") << true << true << 1 << QString() << 0 << false
                                  << QStringLiteral("You must choose at least one note value, and some patterns for it.");
    QTest::newRow("valid single") << true << false << 1 << QStringLiteral("3,16") << 0 << false << QString();
    QTest::newRow("valid combined over two bars") << false << true << 2 << QStringLiteral("1,2") << 0 << false
                                                  << QString();
}

void TstZDruStiLevel::check()
{
    QFETCH(bool, single);
    QFETCH(bool, combine);
    QFETCH(int, bars);
    QFETCH(QString, patterns);
    QFETCH(int, emptyUsedBlock);
    QFETCH(bool, american);
    QFETCH(QString, expected);
    TContentSettings::instance().americanRhythmNames = american;
    TZDruStiLevel level;
    level.patternSingle = single;
    level.patternCombine = combine;
    level.patternCombineBars = bars;
    setStickingPatterns(level, numbersOf(patterns));
    if (emptyUsedBlock > 0)
        level.blocks[emptyUsedBlock - 1].noteValue = emptyUsedBlock;
    const QString message = level.check();
    TContentSettings::instance().americanRhythmNames = false;
    QCOMPARE(message, expected);
}

void TstZDruStiLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("expected");
    QTest::newRow("single strokes") << 146001 << QStringLiteral("rep4 single1 combine0 bars1 acc2 1@72[1] -1@60[] 3@60[14] -1@60[]");
    QTest::newRow("double strokes") << 146002 << QStringLiteral("rep4 single1 combine0 bars1 acc2 1@72[2] -1@60[] 3@60[15] -1@60[]");
    QTest::newRow("paradiddles") << 146003 << QStringLiteral("rep2 single1 combine0 bars1 acc2 1@72[3,4] -1@60[] 3@60[16] -1@60[]");
    QTest::newRow("mixed stickings")
        << 146004 << QStringLiteral("rep2 single1 combine0 bars1 acc2 -1@60[] 2@60[10,11] 3@60[17,18] -1@60[]");
    QTest::newRow("combined stickings")
        << 146005 << QStringLiteral("rep2 single1 combine1 bars2 acc2 1@80[1,2,7,8] -1@60[] 3@60[14,15,16,19] -1@60[]");
}

// The supplied levels of the complete syllabus read as written and pass the check; their
// patterns' letters are what the level's name and description say.
void TstZDruStiLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, expected);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toString(),
             QStringLiteral("47/146"));
    TZDruStiLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(stickingLevelText(level), expected);
    QCOMPARE(level.check(), QString());
}

QTEST_GUILESS_MAIN(TstZDruStiLevel)
#include "tst_z_drusti_level.moc"
