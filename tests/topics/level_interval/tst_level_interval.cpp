/*
 * Tests how a level's selections, pairs of a group and an interval, are read, written, counted,
 * ordered and turned into a question with its answer choices. Selections travel as short texts
 * such as "4:43,5:147": selectionsOf parses them into a block, and textOf turns results back for
 * comparison. The database tests send them through L_INTERVAL, where the block's allowed groups
 * and intervals filter what is read. The counting and choosing tests work on blocks in memory.
 * Choices are random, so they are repeated over fixed seeds, checking each result and, at the end,
 * that every candidate was asked.
 */
#include "topics/level_interval/level_interval_group.h"

#include "content/music/interval.h"
#include "content/music/interval_inverse.h"
#include "content/music/interval_name.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_transaction.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtTest/QTest>

#include <algorithm>

using namespace TIntervalNameNS;
using Selection = TLevelIntervalGroup::Selection;

namespace {

constexpr int IntervalTopicNum = 114;
// At or above the 1000000 from which intervalRows lists levels.
constexpr int LevelNum = 1000001;

// Selections written as "group:interval", joined by commas.
QList<Selection> selectionsOf(const QString &text)
{
    // Skipping empty parts makes "" an empty list instead of one broken item. Each item needs both
    // numbers, since parts.at(1) has no fallback; a negative interval such as "5:-1" parses like
    // any other.
    QList<Selection> selections;
    for (const QString &item : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList parts = item.split(QLatin1Char(':'));
        selections.append(Selection{parts.at(0).toInt(), parts.at(1).toInt()});
    }
    return selections;
}

// The inverse of selectionsOf. It keeps the order, so comparing two texts also checks the sequence
// of the selections.
QString textOf(const QList<Selection> &selections)
{
    QStringList texts;
    for (const Selection &selection : selections)
        texts.append(QStringLiteral("%1:%2").arg(selection.group).arg(selection.interval));
    return texts.join(QLatin1Char(','));
}

// A block as the interval level sets it up: groups 1 to 9, and the intervals up to the
// double octave with the two tritones.
TLevelIntervalGroup intervalBlock(const QString &selections = QString())
{
    // The allowed lists do not filter the selections given here: "12:24" goes into the block
    // although group 12 is not allowed. The write failure test relies on that.
    TLevelIntervalGroup block;
    block.allowedGroups = {1, 2, 3, 4, 5, 6, 7, 8, 9};
    // The upper bound is included, so the compound tritone, 148, is the last allowed interval and
    // 149 is the first one outside.
    for (int interval = 0; interval <= intCompTritone; ++interval)
        block.allowedIntervals.append(interval);
    block.selections = selectionsOf(selections);
    return block;
}

// Sorted by level, group and interval, so the expected lists do not depend on the order of
// writing. A row reads like "1000001|3|24".
QStringList intervalRows(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::rows(database, QStringLiteral("SELECT LEVEL_DEF_NUM, GROUP_NUM, INTERVAL_NUM FROM "
                                                                "L_INTERVAL WHERE LEVEL_DEF_NUM >= 1000000 ORDER BY "
                                                                "1, 2, 3"));
}

} // namespace

class TstLevelInterval : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void readKeepsAllowedRows_data();
    void readKeepsAllowedRows();
    void writeReplacesTheLevelsRows();
    void failuresAreReported();

    void counts_data();
    void counts();
    void intervalOrder();
    void groupNames();

    void chooseInterval_data();
    void chooseInterval();
    void chooseIntervalWithoutCandidates();

private:
    // Reads the block of LevelNum through a batch of its own, so each call sees the current table.
    // False when either the batch or the block fails, with the reason in the result.
    bool read(const QSqlDatabase &database, TLevelIntervalGroup &block, TTaskResult &result);

    // The tests insert the same level numbers again and compare complete lists, so each open() has
    // to start without the rows of earlier calls.
    TPackagedTestDatabase mDatabases{QStringLiteral("intervals")};
};

void TstLevelInterval::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

bool TstLevelInterval::read(const QSqlDatabase &database, TLevelIntervalGroup &block, TTaskResult &result)
{
    TTopicLevelBatch batch(database);
    batch.addLevel(LevelNum, IntervalTopicNum, QString());
    return batch.run(result, false) && block.readChildren(result, batch, LevelNum);
}

void TstLevelInterval::readKeepsAllowedRows_data()
{
    QTest::addColumn<QList<int>>("allowedGroups");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("read");

    // Leaves out groups 1 to 3, which makes a stored 3:24 a row the topic does not allow.
    const QList<int> directions{4, 5, 6, 7, 8, 9};
    QTest::newRow("order received") << directions << "4:43,5:147,6:24" << "4:43,5:147,6:24";
    QTest::newRow("group the topic does not allow") << directions << "3:24,4:43" << "4:43";
    // 149 lies just above the last allowed interval and -1 just below the first, so only 4:43
    // remains.
    QTest::newRow("interval the topic does not allow") << directions << "4:149,4:43,5:-1" << "4:43";
    QTest::newRow("no rows") << directions << "" << "";
}

// Rows outside the topic's groups and intervals are not read, and the next write drops
// them from the table.
void TstLevelInterval::readKeepsAllowedRows()
{
    QFETCH(QList<int>, allowedGroups);
    QFETCH(QString, stored);
    QFETCH(QString, read);
    QStringList statements;
    for (const Selection &selection : selectionsOf(stored))
        statements.append(QStringLiteral("INSERT INTO L_INTERVAL VALUES (%1, %2, %3)")
                              .arg(LevelNum)
                              .arg(selection.group)
                              .arg(selection.interval));
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());

    // The selection set beforehand is in none of the data rows, so it shows up in the comparison
    // if the read adds to the list instead of replacing it.
    TLevelIntervalGroup block = intervalBlock(QStringLiteral("1:4"));
    block.allowedGroups = allowedGroups;
    TTaskResult result;
    // The this-> is needed: QFETCH declares a local string named read, which hides the member
    // function.
    QVERIFY2(this->read(database, block, result), qPrintable(result.fullMessage()));
    QCOMPARE(textOf(block.selections), read);

    QVERIFY2(block.writeChildren(result, database, LevelNum), qPrintable(result.fullMessage()));
    // Read back with all nine groups allowed. With the narrower list, a row such as 3:24 left in
    // the table would be filtered out again and stay unnoticed.
    TLevelIntervalGroup everything = intervalBlock();
    QVERIFY2(this->read(database, everything, result), qPrintable(result.fullMessage()));
    QCOMPARE(textOf(everything.selections), read);
}

void TstLevelInterval::writeReplacesTheLevelsRows()
{
    // Two levels, so that replacing can be told from clearing the table: 1:4 of level 1000001 must
    // go, 2:7 of level 1000002 must stay.
    const QSqlDatabase database = mDatabases.open({QStringLiteral("INSERT INTO L_INTERVAL VALUES (1000001, 1, 4)"),
                                                   QStringLiteral("INSERT INTO L_INTERVAL VALUES (1000002, 2, 7)")});
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(intervalBlock(QStringLiteral("9:16,3:24")).writeChildren(result, database, LevelNum),
             qPrintable(result.fullMessage()));
    QCOMPARE(intervalRows(database), (QStringList{QStringLiteral("1000001|3|24"), QStringLiteral("1000001|9|16"),
                                                  QStringLiteral("1000002|2|7")}));

    // Written inside a transaction that is not committed, nothing of the write remains.
    {
        TSqlTransaction transaction(database);
        QVERIFY2(intervalBlock(QStringLiteral("1:34")).writeChildren(result, database, LevelNum),
                 qPrintable(result.fullMessage()));
    }
    QCOMPARE(intervalRows(database), (QStringList{QStringLiteral("1000001|3|24"), QStringLiteral("1000001|9|16"),
                                                  QStringLiteral("1000002|2|7")}));
}

void TstLevelInterval::failuresAreReported()
{
    // The added constraint gives the write a way to fail: 1:24 satisfies GROUP_NUM < 10, 12:24
    // does not.
    const QSqlDatabase database = mDatabases.open(
        {QStringLiteral("ALTER TABLE L_INTERVAL ADD CONSTRAINT C_TEST_GROUP CHECK (GROUP_NUM < 10)")});
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY(!intervalBlock(QStringLiteral("1:24,12:24")).writeChildren(result, database, LevelNum));
    // Finding the constraint's name shows that the database's own error text reaches the result.
    QVERIFY2(result.message().contains(QStringLiteral("C_TEST_GROUP")), qPrintable(result.message()));

    // The batch of a topic without intervals (note reading) has no L_INTERVAL to read.
    TTopicLevelBatch batch(database);
    batch.addLevel(LevelNum, 123, QString());
    // A result of its own, because the one above already holds the write error and the message
    // below is compared in full.
    TTaskResult readResult;
    QVERIFY(batch.run(readResult, false));
    TLevelIntervalGroup block = intervalBlock(QStringLiteral("1:24"));
    QVERIFY(!block.readChildren(readResult, batch, LevelNum));
    QCOMPARE(readResult.message(), QStringLiteral("Table name L_INTERVAL not found in results"));
}

void TstLevelInterval::counts_data()
{
    QTest::addColumn<QString>("selections");
    QTest::addColumn<int>("inGroup4");
    // Expected from countIntervals, which counts only compound intervals: three simple selections
    // in groups 4 and 5 give 0. It counts selections one by one, even where two of them sound
    // alike.
    QTest::addColumn<int>("compound");
    // Expected from countDistinctIntervals: an interval selected in both directions counts once,
    // and so do intervals that sound alike.
    QTest::addColumn<int>("distinct");

    // Counted over groups 4 and 5.
    QTest::newRow("empty") << "" << 0 << 0 << 0;
    QTest::newRow("augmented 4th up, tritone down") << "4:34,5:147" << 1 << 0 << 1;
    // Both selections are in group 4, so that count is 2, but 147 and 43 sound alike and make one
    // distinct interval.
    QTest::newRow("diminished 5th and tritone") << "4:147,4:43" << 2 << 0 << 1;
    QTest::newRow("same interval in both directions") << "4:24,5:24,4:44" << 2 << 0 << 2;
    QTest::newRow("diminished and augmented unison") << "4:3,5:5" << 1 << 0 << 1;
    // The pairs 12 and 15, 22 and 25, 32 and 34 each count as one interval, which turns six
    // selections into 3. Four of the six are in group 4.
    QTest::newRow("diminished and augmented 2nd, 3rd, 4th") << "4:12,4:15,5:22,5:25,4:32,4:34" << 4 << 0 << 3;
    // All three are compound. 148 and 103 fall together as one sound and 112 stays apart, so 2 are
    // distinct.
    QTest::newRow("compound tritone with augmented 11th") << "4:148,5:103,4:112" << 2 << 3 << 2;
    // Only 4:84 lies in groups 4 and 5, so each count is 1.
    QTest::newRow("other groups left out") << "6:24,7:147,3:34,4:84" << 1 << 1 << 1;
    // 12 is merged with 15 in the row above, but not with its neighbour 13.
    QTest::newRow("diminished 2nd alone stays") << "4:12,4:13" << 2 << 0 << 2;
}

void TstLevelInterval::counts()
{
    QFETCH(QString, selections);
    QFETCH(int, inGroup4);
    QFETCH(int, compound);
    QFETCH(int, distinct);
    const TLevelIntervalGroup block = intervalBlock(selections);
    QCOMPARE(block.countInGroup(4), inGroup4);
    QCOMPARE(block.countIntervals(4, 5), compound);
    QCOMPARE(block.countDistinctIntervals(4, 5), distinct);
}

void TstLevelInterval::intervalOrder()
{
    // The tritones are numbered 147 and 148, past the other intervals, so sorting by plain number
    // would put them last. intervalLess places 147 between 38 and 39, after the augmented 4th and
    // before the diminished 5th, and 148 between 107 and 108. The neighbouring numbers in the list
    // pin down both positions exactly.
    QList<int> intervals{intDim12, intDim5, intCompTritone, intTritone, intAug4, 39, 38, 108, 107, intAug11, 4};
    std::sort(intervals.begin(), intervals.end(), TLevelIntervalGroup::intervalLess);
    QCOMPARE(intervals, (QList<int>{4, intAug4, 38, intTritone, 39, intDim5, intAug11, 107, intCompTritone, 108,
                                    intDim12}));
}

void TstLevelInterval::groupNames()
{
    QCOMPARE(TLevelIntervalGroup::groupName(0), QStringLiteral("None"));
    QCOMPARE(TLevelIntervalGroup::groupName(3), QStringLiteral("Harmonic"));
    // Numbers on either side of the known groups give an empty name and no error.
    QCOMPARE(TLevelIntervalGroup::groupName(10), QString());
    QCOMPARE(TLevelIntervalGroup::groupName(-1), QString());
    // "Harmonic" is left without a translation and must come back in its source text. The loop
    // also shows that groups 4, 6 and 8 share the text of group 1, and groups 5, 7 and 9 that of
    // group 2.
    TStubTranslator german({{{"TLevelIntervalGroup", "Asc."}, QStringLiteral("Aufw.")},
                            {{"TLevelIntervalGroup", "Desc."}, QStringLiteral("Abw.")}});
    QCoreApplication::installTranslator(&german);
    QStringList names;
    for (int group = 1; group <= 9; ++group)
        names.append(TLevelIntervalGroup::groupName(group));
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(names, (QStringList{"Aufw.", "Abw.", "Harmonic", "Aufw.", "Abw.", "Aufw.", "Abw.", "Aufw.", "Abw."}));
}

void TstLevelInterval::chooseInterval_data()
{
    QTest::addColumn<QString>("selections");
    QTest::addColumn<int>("maxChoices");
    QTest::addColumn<bool>("withInversions");
    QTest::addColumn<bool>("allowUnison");
    // Every selection of groups 6 and 7 that may be the question.
    QTest::addColumn<QString>("questions");
    // The intervals the choices may hold.
    QTest::addColumn<QList<int>>("pool");
    // The size every choice list has.
    QTest::addColumn<int>("size");

    // The test asks for groups 6 to 7, so 4:14 is neither a question nor a choice.
    QTest::newRow("one candidate") << "6:24,4:14" << 26 << false << false << "6:24" << QList<int>{24} << 1;
    QTest::newRow("one candidate with its inversion")
        << "6:24" << 26 << true << false << "6:24" << QList<int>{24, 53} << 2;
    // Interval 4 is the unison. Without allowUnison it is dropped both as a question and as a
    // choice, leaving 24 and 44.
    QTest::newRow("unison left out") << "6:4,7:24,7:44" << 26 << false << false << "7:24,7:44" << QList<int>{24, 44}
                                     << 2;
    QTest::newRow("unison allowed") << "6:4,7:24" << 26 << false << true << "6:4,7:24" << QList<int>{4, 24} << 2;
    QTest::newRow("cut to the maximum") << "6:13,6:14,6:23,6:24,6:33,6:44,6:53,6:54" << 3 << false << false
                                        << "6:13,6:14,6:23,6:24,6:33,6:44,6:53,6:54"
                                        << QList<int>{13, 14, 23, 24, 33, 44, 53, 54} << 3;
    // The maximum of 2 is used up by the question's interval and its inversion: a question of 24
    // gives exactly 24 and 53. The pool is wider because it covers all four possible questions.
    QTest::newRow("inversions, then the cut") << "6:13,7:14,6:23,7:24" << 2 << true << false
                                              << "6:13,7:14,6:23,7:24"
                                              << QList<int>{13, 14, 23, 24, 53, 54, 63, 64} << 2;
    // Compound intervals invert like their simple forms: a major 9th to a minor 7th, a
    // major 10th to a minor 6th, the compound tritone to the tritone.
    QTest::newRow("compound inversions") << "6:83,7:93,6:148" << 26 << true << false << "6:83,7:93,6:148"
                                         << QList<int>{83, 93, 148, 63, 53, 147} << 6;
    // A maximum below what the question needs keeps the question and its inversion.
    QTest::newRow("maximum below two") << "6:24,6:14,7:44" << 1 << true << false << "6:24,6:14,7:44"
                                       << QList<int>{24, 14, 44, 53, 63, 33} << 2;
    // The tritone and the augmented 4th sound alike: only one of them is a choice, and
    // it is the question's when the question is one of them.
    QTest::newRow("pairs kept apart") << "6:34,7:147,6:44" << 26 << false << false << "6:34,7:147,6:44"
                                      << QList<int>{34, 147, 44} << 2;
}

// Over many seeds: the question is a candidate; the choices hold its interval (and its
// inversion when asked for), only intervals of the pool, no pair that sounds alike, no
// more than the maximum, in interval order.
void TstLevelInterval::chooseInterval()
{
    QFETCH(QString, selections);
    QFETCH(int, maxChoices);
    QFETCH(bool, withInversions);
    QFETCH(bool, allowUnison);
    QFETCH(QString, questions);
    QFETCH(QList<int>, pool);
    QFETCH(int, size);
    const QList<Selection> candidates = selectionsOf(questions);
    QSet<QString> asked;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        const TLevelIntervalGroup block = intervalBlock(selections);
        Selection out;
        // 99 is in none of the pools, so a list that is not cleared before it is filled fails the
        // pool check.
        QList<int> choices{99};
        block.chooseInterval(out, 6, 7, choices, maxChoices, withInversions, allowUnison);
        const QString question = textOf({out});
        QVERIFY2(candidates.contains(out), qPrintable(question));
        asked.insert(question);
        QVERIFY2(choices.contains(out.interval), qPrintable(question));
        // The simple inversion is what the choices must hold even for a compound question: 148
        // asks for 147, not for another compound interval.
        if (withInversions)
            QVERIFY2(choices.contains(intervalSimpleInversion(out.interval)), qPrintable(question));
        // An exact size and not just an upper limit, so a list that comes out too short fails as
        // well.
        QCOMPARE(choices.size(), size);
        QVERIFY(std::is_sorted(choices.cbegin(), choices.cend(), TLevelIntervalGroup::intervalLess));
        for (const int choice : std::as_const(choices)) {
            QVERIFY2(pool.contains(choice), qPrintable(QString::number(choice)));
            QCOMPARE(choices.count(choice), 1);
        }
        QVERIFY(!(choices.contains(intTritone) && (choices.contains(intAug4) || choices.contains(intDim5))));
    }
    // Each question was checked to be a candidate, so equal sizes mean that all of them came up
    // within the 200 seeds, from both groups where both have candidates.
    QCOMPARE(asked.size(), candidates.size());
}

void TstLevelInterval::chooseIntervalWithoutCandidates()
{
    // 4:24 is outside groups 6 and 7, and 6:4 is a unison, which the call does not allow, so
    // nothing can be asked.
    const TLevelIntervalGroup block = intervalBlock(QStringLiteral("4:24,6:4"));
    // Both outputs start with values, to show that the call resets them when there is no
    // candidate: the selection becomes group 0 with interval -1, and the choices become empty.
    Selection out{3, 24};
    QList<int> choices{24};
    block.chooseInterval(out, 6, 7, choices, 26, true, false);
    QCOMPARE(textOf({out}), QStringLiteral("0:-1"));
    QVERIFY(choices.isEmpty());
}

QTEST_GUILESS_MAIN(TstLevelInterval)
#include "tst_level_interval.moc"
