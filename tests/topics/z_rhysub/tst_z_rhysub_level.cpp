/*
 * Takes the level through its storage, its validity check and question making. Durations are
 * written as short words, turned into a level's list by durationsOf() and compared as sorted text,
 * because rows come back in no fixed order. The storage tests open a scratch database with a row
 * for a test level, while suppliedLevels() reads the levels already in it and runs a drill on
 * each. Lists are filled with other values before a read, so that a read which changed nothing
 * would show.
 */
#include "topics/z_rhysub/z_rhysub_level.h"

#include "core/random/random.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "topics/z_rhysub/z_rhysub_drill.h"
#include "../duration_words.h"

#include <QtTest/QTest>

#include <set>

namespace {

constexpr int TopicNum = 129;
// Lies outside the 129001 to 129005 of the supplied levels, so the test rows don't meet theirs.
constexpr int LevelNum = 1000001;
const QString Table = QStringLiteral("Z_RHYSUB");

} // namespace

class TstZRhySubLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void newLevelIsEmpty();
    void check_data();
    void check();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    // Made with the test object, where a failure can't be reported; initTestCase() therefore
    // checks it before any test opens a database.
    TPackagedTestDatabase mDatabases{QStringLiteral("rhysub")};
};

void TstZRhySubLevel::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

void TstZRhySubLevel::roundTrip_data()
{
    QTest::addColumn<QString>("durations");

    QTest::newRow("quarter and eighths") << "4 8";
    QTest::newRow("notes and rests of one value") << "4 4r 8 8r";
    QTest::newRow("dotted and double-dotted values") << "1.. 2. 4. 8 16 32";
    QTest::newRow("breve and whole rest") << "0r 1r 5";
}

// The level's values go to L_DURATION rows and come back through a batch; a second write
// replaces the rows of the first.
void TstZRhySubLevel::roundTrip()
{
    QFETCH(QString, durations);
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_RHYSUB (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TTaskResult result;
    TZRhySubLevel first;
    // None of these three values occurs in a data row, so a row left over from the first write
    // would turn up as an extra word in the comparison.
    first.durations.durations = durationsOf(QStringLiteral("2 2r 16."));
    QVERIFY2(writeTestLevel(database, first, LevelNum, Table, result), qPrintable(result.fullMessage()));
    TZRhySubLevel written;
    written.durations.durations = durationsOf(durations);
    QVERIFY2(writeTestLevel(database, written, LevelNum, Table, result), qPrintable(result.fullMessage()));

    TZRhySubLevel read;
    // A value that no data row uses: if the read added to the list instead of replacing it, 32r
    // would remain.
    read.durations.durations = durationsOf(QStringLiteral("32r"));
    QVERIFY2(readTestLevel(database, read, LevelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    // Both sides are sorted, so the data rows may list their values in any order.
    QCOMPARE(sortedWords(read.durations.durations), sortedWords(durationsOf(durations)));
}

// A level row without L_DURATION rows reads as the constructor's empty list, which the
// check refuses.
void TstZRhySubLevel::newLevelIsEmpty()
{
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_RHYSUB (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum)});
    QVERIFY(database.isOpen());
    TZRhySubLevel level;
    // These two values would pass the check (see the row "quarter and eighth"), so the refusal
    // below can only come from the list having been emptied by the read.
    level.durations.durations = durationsOf(QStringLiteral("4 8"));
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    QVERIFY(level.durations.durations.isEmpty());
    QVERIFY(TZRhySubLevel().durations.durations.isEmpty());
    QVERIFY(!level.check().isEmpty());
}

void TstZRhySubLevel::check_data()
{
    QTest::addColumn<QString>("durations");
    // An index into the messages of check(), where 0 is the empty text of a valid level.
    QTest::addColumn<int>("message");

    QTest::newRow("empty") << "" << 1;
    QTest::newRow("one value") << "4" << 1;
    QTest::newRow("note and rest of one value") << "4 4r" << 1;
    QTest::newRow("dotted quarter and its rest") << "4. 4.r" << 1;
    // In sixteenths a half is 8 and a dotted eighth 3, and 3 doesn't go evenly into 8. The quarter
    // added two rows down is 4, which does, so that list passes.
    QTest::newRow("half and dotted eighth") << "2 8." << 2;
    QTest::newRow("quarter and dotted quarter") << "4 4." << 2;
    QTest::newRow("half, dotted eighth and quarter") << "2 8. 4" << 0;
    QTest::newRow("quarter and eighth") << "4 8" << 0;
    QTest::newRow("three of one value, a rest among them") << "4 4r 4" << 0;
}

// Two different lengths at least, and one value that others divide evenly.
void TstZRhySubLevel::check()
{
    QFETCH(QString, durations);
    QFETCH(int, message);
    const QStringList messages{
        QString(), QStringLiteral("You must select at least two notes or rests of different durations!"),
        QStringLiteral("At least one of the values that you choose must have other values that will divide evenly "
                       "into it.  For example, if you have a minim (half note) selected, and only have a dotted quaver "
                       "(dotted eighth note) selected, this will not form a valid selection.")};
    TZRhySubLevel level;
    level.durations.durations = durationsOf(durations);
    QCOMPARE(level.check(), messages.at(message));
}

void TstZRhySubLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("name");
    // Compared as it stands with sortedWords(), so it has to be in text order, with "16" before
    // "4".
    QTest::addColumn<QString>("durations");
    // Also in text order, since the counts are collected as strings: "12" comes before "2".
    QTest::addColumn<QString>("counts");

    QTest::newRow("beats and half beats") << 129001 << "Beats and half beats" << "4 4r 8 8r" << "1 2";
    QTest::newRow("quarter beats") << 129002 << "Quarter beats" << "16 16r 4 8 8r" << "1 2 4";
    // In sixteenths the values are 1, 6, 2 and 3. 6 divides by 1, 2 and 3 into 6, 3 and 2; 3 and 2
    // divide by 1; 3 by 2 leaves a rest and gives no question. The count 1 appears only in levels
    // that hold a note and a rest of one length.
    QTest::newRow("dotted subdivisions") << 129003 << "Dotted subdivisions" << "16 4. 8 8." << "2 3 6";
    QTest::newRow("threes and twos") << 129004 << "Threes and twos" << "16 2. 4 4. 8" << "12 2 3 4 6";
    QTest::newRow("compound time") << 129005 << "Compound time" << "16 2. 4. 8" << "12 2 3 6";
}

// The supplied levels hold what their names say, pass the check, and every seeded question
// asks one of the counts the level's values give, never anything else.
void TstZRhySubLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, name);
    QFETCH(QString, durations);
    QFETCH(QString, counts);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Syllabus, topic and name are joined in the query, so one comparison covers all three.
    QCOMPARE(TPackagedTestDatabase::value(database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM || '/' || "
                                                                   "LEVEL_NAME FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                                                        .arg(levelNum))
                 .toString(),
             QStringLiteral("47/%1/%2").arg(TopicNum).arg(name));

    TZRhySubLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, TopicNum, Table, result), qPrintable(result.fullMessage()));
    QCOMPARE(sortedWords(level.durations.durations), durations);
    QCOMPARE(level.check(), QString());

    TZRhySubDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    std::set<QString> asked;
    // A new seed for each question keeps a failure repeatable. The number of seeds has to be large
    // enough for each count to come up, because one that is never asked fails the comparison after
    // the loop just as a foreign one does.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        // Guards the array access in the next line as well as the drill's result.
        QVERIFY(drill.correctIndex >= 0 && drill.correctIndex < int(SUBDIVISION_COUNTS.size()));
        asked.insert(QString::number(SUBDIVISION_COUNTS[std::size_t(drill.correctIndex)]));
    }
    QCOMPARE(QStringList(asked.begin(), asked.end()).join(u' '), counts);
}

// No widget is made here, so the test runs without a GUI application.
QTEST_GUILESS_MAIN(TstZRhySubLevel)
#include "tst_z_rhysub_level.moc"
