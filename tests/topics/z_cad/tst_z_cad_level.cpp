/*
 * Tests the cadence level: how it is stored, which settings it accepts and how its cadences are
 * worded. Levels are compared through levelText, one line that takes in the columns as well as the
 * name and number lists. The storage tests read into a level that differs from the expected one,
 * so that a value the read leaves alone is noticed. The supplied levels are also held against the
 * examples in the shared TCadenceMidiData, which initTestCase has to load first.
 */
#include "z_cad_fixture.h"

#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

// Number for the rows these tests insert themselves, far above supplied levels such as 137001.
constexpr int LevelNum = 1000001;

// The two lists share no index, so names and numbers stored in each other's table would show in
// the text. Name index 4 needs terminology 1, the one with five names.
void changeEverything(TZCadLevel &level)
{
    setLevel(level, true, true, {0, 2, 4}, {1, 5, 7}, 1, {true, false, true});
}

} // namespace

class TstZCadLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void storedDefaultsAreANewLevel();
    void suppliedLevels_data();
    void suppliedLevels();
    void check_data();
    void check();
    void cadenceTexts_data();
    void cadenceTexts();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("cad-level")};
};

void TstZCadLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QString error = loadCadences(mDatabases.open());
    QVERIFY2(error.isEmpty(), qPrintable(error));
}

void TstZCadLevel::roundTrip_data()
{
    QTest::addColumn<bool>("changed");
    QTest::newRow("new level") << false;
    QTest::newRow("every column changed") << true;
}

// What is written is read back, names and numbers in their own tables, and a write
// replaces the level's earlier rows.
void TstZCadLevel::roundTrip()
{
    QFETCH(bool, changed);
    // The earlier rows use name 3 and number 6, which changeEverything leaves out of its lists, so
    // in the changed row a leftover would appear in the text after the read.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_CAD (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum),
                         QStringLiteral("INSERT INTO L_CAD_NAME VALUES (%1, 3)").arg(LevelNum),
                         QStringLiteral("INSERT INTO L_CAD_NUMBER VALUES (%1, 6)").arg(LevelNum)});
    QVERIFY(database.isOpen());

    TZCadLevel written;
    written.topicNum = CadenceTopicNum;
    if (changed)
        changeEverything(written);
    written.levelNum = LevelNum;
    written.valuesModified = true;
    written.childrenModified = true;
    TTaskResult result;
    QVERIFY2(written.writeDB(result, database, CadenceTable), qPrintable(result.fullMessage()));

    TZCadLevel read;
    // The level read into starts out unlike the written one in both rows: new when everything was
    // changed, changed when the written one is new. Neither can match without being read.
    if (!changed)
        changeEverything(read);
    QVERIFY2(readCadenceLevel(database, read, LevelNum, result), qPrintable(result.fullMessage()));
    QCOMPARE(levelText(read), levelText(written));
}

// A row the database made holds what a new level holds.
void TstZCadLevel::storedDefaultsAreANewLevel()
{
    // Naming just the key column leaves the others to the defaults of the table. The test ties
    // those to the defaults of TZCadLevel, so changing one side alone makes it fail.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_CAD (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZCadLevel level;
    // Starting from a changed level shows that the read also stores default values and empties
    // both lists.
    changeEverything(level);
    TTaskResult result;
    QVERIFY2(readCadenceLevel(database, level, LevelNum, result), qPrintable(result.fullMessage()));
    QCOMPARE(levelText(level), levelText(TZCadLevel()));
}

void TstZCadLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("expected");

    // The three digits after play stand for a lone cadence, a cadence at the end of a melody and
    // two cadences in a melody. 100 is lone cadences only, 011 both melody kinds.
    QTest::newRow("137001") << 137001 << "major 1 minor 0 names 1 [0,1] numbers 0 [] terminology 0 play 100";
    QTest::newRow("137002") << 137002 << "major 1 minor 0 names 1 [0,1,2] numbers 0 [] terminology 0 play 100";
    QTest::newRow("137003") << 137003 << "major 1 minor 0 names 1 [0,1,2,3] numbers 0 [] terminology 0 play 100";
    QTest::newRow("137004") << 137004 << "major 1 minor 1 names 1 [0,1,2,3] numbers 0 [] terminology 0 play 100";
    QTest::newRow("137005") << 137005 << "major 1 minor 1 names 1 [0,1,2,3] numbers 0 [] terminology 0 play 011";
}

// Every cadence level of the supplied syllabus may be practised, asks what its description
// says, and every cadence it can ask, in each key mode, way of playing and second cadence,
// has an example among the supplied cadence files.
void TstZCadLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, expected);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Confirms that the number belongs to a cadence level before its rows are read as one.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT TOPIC_NUM FROM G_LEVEL WHERE SYLLABUS_NUM = 47 AND LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toInt(),
             CadenceTopicNum);
    TZCadLevel level;
    TTaskResult result;
    QVERIFY2(readCadenceLevel(database, level, levelNum, result), qPrintable(result.fullMessage()));
    QVERIFY2(level.check().isEmpty(), qPrintable(level.check()));
    // The expected lists are ascending, so the names are sorted instead of relying on the order in
    // which the rows arrive.
    std::sort(level.nameIndexes.begin(), level.nameIndexes.end());
    QCOMPARE(levelText(level), expected);

    // Walks through naming, key mode, way of playing, first and second cadence, passing over what
    // the level has switched off. For 137005 that is 2 key modes times (4 first cadences with no
    // second + 4 with 2 seconds each), or 24 filters.
    for (const bool byName : {true, false}) {
        if (!(byName ? level.cadenceNames : level.cadenceNums))
            continue;
        for (const bool major : {true, false}) {
            if (!(major ? level.major : level.minor))
                continue;
            for (int kind = 0; kind < 3; ++kind) {
                if (!level.playMethods[size_t(kind)])
                    continue;
                const int seconds = kind < 2 ? 1 : byName && level.terminology == 1 ? 3 : 2;
                for (const int first : byName ? level.nameIndexes : level.numberIndexes) {
                    // This chord number is asked in minor keys only, so its pairing with major
                    // needs no example.
                    if (!byName && major && first == TZCadLevel::MinorOnlyNumber)
                        continue;
                    for (int second = 0; second < seconds; ++second) {
                        TCadenceFilter filter;
                        filter.cadType1 = first;
                        // -1 marks a question without a second cadence; 0 would demand the first
                        // cadence of the list.
                        filter.cadType2 = kind < 2 ? -1 : second;
                        filter.terminology = level.terminology;
                        filter.useMajor = major;
                        filter.useMelody = kind > 0;
                        filter.useNames = byName;
                        QVERIFY2(TCadenceMidiData::instance().randomFile(filter),
                                 qPrintable(QStringLiteral("no file for %1 %2 kind %3 cadences %4, %5")
                                                .arg(byName ? "names" : "numbers", major ? "major" : "minor")
                                                .arg(kind)
                                                .arg(first)
                                                .arg(filter.cadType2)));
                    }
                }
            }
        }
    }
}

void TstZCadLevel::check_data()
{
    // An empty list stands for a naming that is not in use. A list with a single index is a naming
    // in use with too few cadences, which brings the message for that list.
    QTest::addColumn<QList<int>>("names");
    QTest::addColumn<QList<int>>("numbers");
    QTest::addColumn<bool>("play");
    QTest::addColumn<bool>("major");
    QTest::addColumn<QString>("message");

    const QList<int> two{0, 1};
    QTest::newRow("valid names") << two << QList<int>() << true << true << "";
    QTest::newRow("valid numbers") << QList<int>() << two << true << true << "";
    QTest::newRow("one name") << QList<int>{2} << QList<int>() << true << true
                              << "You must select at least two types of cadences in the Cadence Names list.";
    // Each naming in use needs two cadences of its own, so a valid name list does not make up for
    // a short number list.
    QTest::newRow("names and one number")
        << two << QList<int>{7} << true << true
        << "You must select at least two types of cadences in the Chord Numbers list.";
    QTest::newRow("neither naming") << QList<int>() << QList<int>() << true << true
                                    << "You must select to use either cadence names or chord numbers!";
    QTest::newRow("no play method") << two << QList<int>() << false << true
                                    << "You must select at least one method of playing your cadences!";
    QTest::newRow("no key mode") << two << QList<int>() << true << false
                                 << "You haven't selected either major or minor keys!";
}

void TstZCadLevel::check()
{
    QFETCH(QList<int>, names);
    QFETCH(QList<int>, numbers);
    QFETCH(bool, play);
    QFETCH(bool, major);
    QFETCH(QString, message);
    TZCadLevel level;
    // Minor stays off and the other two ways of playing stay false, so a false play leaves no way
    // of playing and a false major leaves no key mode.
    setLevel(level, major, false, names, numbers, 0, {false, play, false});
    QCOMPARE(level.check(), message);
}

void TstZCadLevel::cadenceTexts_data()
{
    // Tonality 1 gives the major form of a chord number and 2 the minor form. The name rows go
    // through 1, 2 and 0 and expect plain names each time.
    QTest::addColumn<bool>("byName");
    QTest::addColumn<int>("terminology");
    QTest::addColumn<int>("tonality");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("UK") << true << 0 << 1 << QStringList{"Perfect", "Plagal", "Imperfect", "Interrupted"};
    QTest::newRow("US perfect authentic") << true << 1 << 2
                                          << QStringList{"Perfect Authentic", "Imperfect Authentic", "Plagal", "Half",
                                                         "Deceptive"};
    QTest::newRow("US authentic") << true << 2 << 0 << QStringList{"Authentic", "Plagal", "Half", "Deceptive"};
    // Terminologies run from 0 to 2. Another value gives an empty list and does not fall back to
    // one of the three.
    QTest::newRow("unknown terminology") << true << 3 << 1 << QStringList();
    QTest::newRow("numbers in major") << false << 2 << 1
                                      << QStringList{"V - I", "IV - I", "V - vi", "I - V", "ii - V", "IV - V",
                                                     "vi - V", "IV6 - V"};
    QTest::newRow("numbers in minor") << false << 0 << 2
                                      << QStringList{"V - i", "iv - i", "V - VI", "i - V", "ii\u00B0 - V", "iv - V",
                                                     "VI - V", "iv6 - V"};
}

// The names in index order for each terminology, and chord numbers in major, minor and
// (tonality 0) both.
void TstZCadLevel::cadenceTexts()
{
    QFETCH(bool, byName);
    QFETCH(int, terminology);
    QFETCH(int, tonality);
    QFETCH(QStringList, texts);
    QCOMPARE(TZCadLevel::cadenceTextList(byName, terminology, tonality), texts);
    // Does not depend on the row: tonality 0 puts the major form first and the minor form after it
    // in brackets.
    QCOMPARE(TZCadLevel::cadenceText(7, false, 0, 0), QStringLiteral("IV6 - V (iv6 - V)"));
    // The size of the list is the first index past its end and has to give an empty text. For the
    // unknown terminology that is index 0.
    QVERIFY(TZCadLevel::cadenceText(int(texts.size()), byName, terminology, tonality).isEmpty());
}

QTEST_GUILESS_MAIN(TstZCadLevel)
#include "tst_z_cad_level.moc"
