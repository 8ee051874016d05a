/*
 * Exercises a level that is a set of note and rest values: it is written to a database and read
 * back, checked for being empty, asked to pick answer choices, and, for the supplied levels, run
 * through a real drill. The data-driven tests fetch their row's columns by name, and Qt Test runs
 * them once per row. Values travel as words such as "4.r", which durationsOf turns into durations
 * and durationsText or durationWord turns back, so a failure can be read directly. TRandom is
 * seeded before the draws, which makes a failing choice repeatable.
 */
#include "topics/z_rhynot/z_rhynot_level.h"

#include "core/random/random.h"
#include "level_block_fixture.h"
#include "packaged_test_database.h"
#include "topics/drill/drill_question.h"
#include "topics/z_rhynot/z_rhynot_drill.h"
#include "../duration_words.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

namespace {

// Given to readTestLevel for every level read here, and the same number that the "47/121"
// comparison expects in G_LEVEL.
constexpr int NoteValueTopicNum = 121;
// Key of the rows the round trip writes. The supplied levels are read under 121001 to 121005, so
// the two do not meet.
constexpr int NoteValueLevelNum = 1000001;
const QString NoteValueTable = QStringLiteral("Z_RHYNOT");

} // namespace

class TstZRhyNotLevel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void roundTrip_data();
    void roundTrip();
    void check_data();
    void check();
    void chooseDurations_data();
    void chooseDurations();
    void answerPositionSeldomRepeats();
    void suppliedLevels_data();
    void suppliedLevels();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("dev-rhynot-level")};
};

void TstZRhyNotLevel::roundTrip_data()
{
    QTest::addColumn<QString>("values");
    QTest::newRow("one value") << QStringLiteral("4");
    QTest::newRow("notes and rests, dotted") << QStringLiteral("1 2. 4.r 8 16r 32");
    QTest::newRow("none") << QString();
}

// The values written with the level read back, by note value; writing the level again
// with fewer values leaves no stale rows.
void TstZRhyNotLevel::roundTrip()
{
    QFETCH(QString, values);
    // Only the level's row in Z_RHYNOT is inserted at opening. The values are kept in L_DURATION,
    // one row each, and get there through writeTestLevel.
    const QSqlDatabase database =
        mDatabases.open({QStringLiteral("INSERT INTO Z_RHYNOT (LEVEL_DEF_NUM) VALUES (%1)").arg(NoteValueLevelNum)});
    QVERIFY(database.isOpen());
    TZRhyNotLevel level;
    level.duration.durations = durationsOf(values);
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, level, NoteValueLevelNum, NoteValueTable, result), qPrintable(result.fullMessage()));
    TZRhyNotLevel read;
    QVERIFY2(readTestLevel(database, read, NoteValueLevelNum, NoteValueTopicNum, NoteValueTable, result), qPrintable(result.fullMessage()));
    // Both lists are sorted before they are compared, so the test demands the same values but not
    // the same order of rows.
    TDurationList sortedRead;
    sortedRead.append(read.duration.durations);
    sortedRead.sort();
    TDurationList sortedWritten = durationsOf(values);
    sortedWritten.sort();
    QCOMPARE(durationsText(sortedRead), durationsText(sortedWritten));

    // The six-value row goes on with five values and "4" with none. The row without values has
    // nothing to remove, and removeFirst needs a non-empty list.
    if (!read.duration.durations.isEmpty())
        read.duration.durations.removeFirst();
    QVERIFY2(writeTestLevel(database, read, NoteValueLevelNum, NoteValueTable, result), qPrintable(result.fullMessage()));
    // After the six-value case five rows must be left; any row surviving from the first write
    // would raise the count.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT COUNT(*) FROM L_DURATION WHERE LEVEL_DEF_NUM = %1").arg(NoteValueLevelNum))
                 .toInt(),
             read.duration.durations.size());
}

void TstZRhyNotLevel::check_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<QString>("expected");
    // check() answers with a message, and an empty one means that the level is acceptable. A
    // single rest is enough, no note is needed beside it.
    QTest::newRow("no values") << QString() << QStringLiteral("You must select at least one note or rest!");
    QTest::newRow("a rest alone") << QStringLiteral("8r") << QString();
}

void TstZRhyNotLevel::check()
{
    QFETCH(QString, values);
    QFETCH(QString, expected);
    TZRhyNotLevel level;
    level.duration.durations = durationsOf(values);
    QCOMPARE(level.check(), expected);
}

void TstZRhyNotLevel::chooseDurations_data()
{
    QTest::addColumn<QString>("values");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("count");
    QTest::newRow("one value") << QStringLiteral("2.") << 6 << 1;
    QTest::newRow("note and its rest") << QStringLiteral("4r 4") << 6 << 2;
    // Fourteen values with a maximum of 6 must give a list of 6; the rows above have fewer values
    // than the maximum and must give all of them.
    QTest::newRow("more than six") << QStringLiteral("1 2 4 8 16 32 1r 2r 4r 8r 16r 32r 2. 4.") << 6 << 6;
    QTest::newRow("maximum 0") << QStringLiteral("1 2") << 0 << 0;
    QTest::newRow("no values") << QString() << 6 << 0;
}

// Over many seeds: distinct values of the level, as many as there are up to the maximum,
// shortest first with a note before its rest, and the answer index inside the list (-1
// for an empty list).
void TstZRhyNotLevel::chooseDurations()
{
    QFETCH(QString, values);
    QFETCH(int, maximum);
    QFETCH(int, count);
    TZRhyNotLevel level;
    level.duration.durations = durationsOf(values);
    // Skipping empty parts makes the row without values an empty list and not one empty word. The
    // rows must not name a value twice, because the size of this list is compared with that of a
    // set at the end.
    const QStringList offered = values.split(u' ', Qt::SkipEmptyParts);
    QSet<QString> seenValues;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        TDurationList list;
        const int answer = level.chooseDurations(list, maximum);
        QCOMPARE(list.size(), count);
        // With nothing to choose from there is no valid index, so the range and order checks below
        // do not apply.
        if (count == 0) {
            QCOMPARE(answer, -1);
            continue;
        }
        QVERIFY(answer >= 0 && answer < count);
        QSet<QString> distinct;
        for (int i = 0; i < list.size(); ++i) {
            const QString word = durationWord(list.at(i));
            QVERIFY2(offered.contains(word), qPrintable(word));
            distinct.insert(word);
            seenValues.insert(word);
            // Neighbours must grow in ticks. Equal ticks pass only as a note followed by a rest,
            // so "4r 4" has to come back as 4, 4r.
            if (i > 0) {
                const TDuration &before = list.at(i - 1);
                const TDuration &after = list.at(i);
                QVERIFY2(before.ticks() < after.ticks() || (before.ticks() == after.ticks() && !before.rest && after.rest),
                         qPrintable(durationsText(list)));
            }
        }
        // A value listed twice would leave the set smaller than the list.
        QCOMPARE(distinct.size(), count);
    }
    // Every value of the level comes up among the choices in a run of questions.
    if (count > 0)
        QCOMPARE(seenValues.size(), offered.size());
}

// The decaying repeat generator makes the same answer position coming twice in a row
// rarer than a uniform draw would (one in six for six choices).
void TstZRhyNotLevel::answerPositionSeldomRepeats()
{
    TZRhyNotLevel level;
    level.duration.durations = durationsOf(QStringLiteral("1 2 4 8 16 32"));
    // Seeded once, ahead of the loop: a repeat is a matter between one call and the next on the
    // same level, so the 600 draws have to form one sequence.
    TRandom::seed(11);
    int repeats = 0;
    // No position in a list of six equals -1, so the first draw cannot count as a repeat.
    int last = -1;
    QSet<int> positions;
    constexpr int Draws = 600;
    for (int i = 0; i < Draws; ++i) {
        TDurationList list;
        const int answer = level.chooseDurations(list, 6);
        positions.insert(answer);
        repeats += answer == last ? 1 : 0;
        last = answer;
    }
    QCOMPARE(positions.size(), 6);
    // A uniform draw would repeat about 600 / 6 = 100 times; the limit here is half of that, 50.
    QVERIFY2(repeats < Draws / 12, qPrintable(QString::number(repeats)));
}

void TstZRhyNotLevel::suppliedLevels_data()
{
    QTest::addColumn<int>("levelNum");
    QTest::addColumn<QString>("expected");
    // The expected words stand in the order that sort() gives, shortest value first.
    QTest::newRow("whole, half and quarter") << 121001 << QStringLiteral("4 2 1");
    QTest::newRow("adding eighths") << 121002 << QStringLiteral("8 4 2 1");
    QTest::newRow("rests") << 121003 << QStringLiteral("8 8r 4 4r 2 2r 1 1r");
    QTest::newRow("dotted and sixteenths") << 121004 << QStringLiteral("16 16r 4. 2.");
    QTest::newRow("all") << 121005
                         << QStringLiteral("32 32r 16 16r 16. 16.r 8 8r 8. 8.r 4 4r 4. 4.r 2 2r 2. 2.r 1 1r");
}

// The supplied levels of the complete syllabus hold the values their names give, pass the
// check, and every one of them gives questions that ask one of its values.
void TstZRhyNotLevel::suppliedLevels()
{
    QFETCH(int, levelNum);
    QFETCH(QString, expected);
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    // Syllabus and topic number are joined in the query, so that one comparison covers both.
    QCOMPARE(TPackagedTestDatabase::value(
                 database, QStringLiteral("SELECT SYLLABUS_NUM || '/' || TOPIC_NUM FROM G_LEVEL WHERE LEVEL_DEF_NUM = %1")
                               .arg(levelNum))
                 .toString(),
             QStringLiteral("47/121"));
    TZRhyNotLevel level;
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, levelNum, NoteValueTopicNum, NoteValueTable, result), qPrintable(result.fullMessage()));
    TDurationList values;
    values.append(level.duration.durations);
    values.sort();
    QCOMPARE(durationsText(values), expected);
    QCOMPARE(level.check(), QString());

    // The drill is handed the address of level. Being declared later, the drill is destroyed first
    // and the level outlives it.
    TZRhyNotDrill drill(nullptr, nullptr);
    drill.setSingleLevel(&level, {});
    const QStringList words = expected.split(u' ');
    QSet<QString> asked;
    // The largest level has 20 values, so 300 questions ask each about 15 times on average, enough
    // for the count after the loop to expect all of them.
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TRandom::seed(seed);
        QCOMPARE(drill.generateQuestion(), QString());
        const QString word = durationWord(TDuration(drill.questionNote.duration, drill.questionNote.dotted,
                                                    drill.questionNote.rest));
        QVERIFY2(words.contains(word), qPrintable(word));
        asked.insert(word);
        TDrill::Question question;
        QVERIFY(drill.fillQuestion(question, nullptr));
    }
    QCOMPARE(asked.size(), words.size());
}

QTEST_GUILESS_MAIN(TstZRhyNotLevel)
#include "tst_z_rhynot_level.moc"
