/*
 * Exercises the scale settings of a level: storing and reading the direction flags and the scale
 * list, checking that a direction is set, and drawing at random a scale to ask and the answers to
 * offer. initTestCase() loads the scale library once, and scalesOf() takes its scales from there.
 * The database tests open a database with their own extra statements, then go through readLevel()
 * and writeLevel(). The random tests reseed the shared generator for each draw, so a run can be
 * repeated, and compare what came up over all seeds with what may come up.
 */
#include "topics/level_scale/flagged_index.h"
#include "topics/level_scale/level_scale.h"

#include "content/music/pitch_range.h"
#include "content/theory_reference/scale.h"
#include "content/topics/level.h"
#include "content/topics/topic_level.h"
#include "core/random/random.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/topic_levels/topic_level_batch.h"
#include "packaged_test_database.h"
#include "stub_translator.h"

#include <QtCore/QSet>
#include <QtTest/QTest>

#include <algorithm>

namespace {

// The scales topic: its levels' batch holds L_SCALE. A topic of modulations has none.
constexpr int ScalesTopicNum = 112;
// Used in failures() for a batch that runs without error but holds no L_SCALE rows.
constexpr int ModulationTopicNum = 118;
const QString LevelTable = QStringLiteral("Z_SCA");

// A scale level: the scale block's flags in its row, its scales in L_SCALE.
class TScaleTestLevel : public TTopicLevel
{
public:
    // The overrides only forward to the scale block, so readDB() and writeDB() of the base class
    // drive the block's own code.
    QString check() const override { return scale.check(); }
    void bindValues(TSqlQuery &query) const override { scale.bindValues(query); }
    void readValues(TSqlQuery &query) override { scale.readValues(query); }
    bool readChildren(TTaskResult &result, TTopicLevelBatch &batch) override
    {
        return scale.readChildren(result, batch, levelNum);
    }
    bool writeChildren(TTaskResult &result, const QSqlDatabase &database) override
    {
        // Writing goes straight to the database under the level's number, whereas reading takes
        // its rows from the batch.
        return scale.writeChildren(result, database, levelNum);
    }

    TLevelScale scale;
};

// Needs the library that initTestCase() loads. roundTrip() compares the sizes afterwards, so that
// a number missing from the library cannot shorten a list unnoticed.
TScaleList scalesOf(const QList<int> &nums)
{
    return TScaleData::instance()->fromNums(nums);
}

// The choice tests compare these names with those of sorted() to check the order of a list.
QStringList namesOf(const TScaleList &scales)
{
    QStringList names;
    for (const auto &scale : scales)
        names.append(scale->name.text());
    return names;
}

// Test levels are numbered from 1000000, and the condition keeps lower-numbered levels out of the
// comparison. A row reads like "1000002|4". The query sets no order, so a caller expecting several
// rows has to sort them.
QStringList scaleRows(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::rows(database, QStringLiteral("SELECT LEVEL_DEF_NUM, SCALE_NUM FROM L_SCALE WHERE "
                                                                "LEVEL_DEF_NUM >= 1000000"));
}

// The flags come back as "up|down|up-down", for example "0|1|0" for a descending level. Without a
// row for the level the result is an empty string, which then fails the comparison.
QString levelRow(const QSqlDatabase &database)
{
    return TPackagedTestDatabase::rows(database, QStringLiteral("SELECT SCALE_UP, SCALE_DOWN, SCALE_UP_DOWN FROM "
                                                                "Z_SCA WHERE LEVEL_DEF_NUM = 1000001"))
        .value(0);
}

// Only the number is given, so the flags take the column defaults; failures() sees them as
// "1|0|0".
const QStringList LevelRowStatement{QStringLiteral("INSERT INTO Z_SCA (LEVEL_DEF_NUM) VALUES (1000001)")};

// The batch fetches the rows first and readDB() then hands them to the level. Either step may
// fail, in which case the reason is in the result.
bool readLevel(const QSqlDatabase &database, TScaleTestLevel &level, TTaskResult &result)
{
    TTopicLevelBatch batch(database);
    batch.addLevel(1000001, ScalesTopicNum, LevelTable);
    if (!batch.run(result, false))
        return false;
    auto record = QSharedPointer<TLevel>::create();
    record->levelNum = 1000001;
    record->topicNum = ScalesTopicNum;
    level.setLevel(record);
    return level.readDB(result, batch, LevelTable, TPitchRange(), false);
}

// Both marks are set so that the row and the scale list are written alike. failures() checks that
// they are still set after a write that was refused.
bool writeLevel(const QSqlDatabase &database, TScaleTestLevel &level, TTaskResult &result)
{
    level.levelNum = 1000001;
    level.topicNum = ScalesTopicNum;
    level.valuesModified = true;
    level.childrenModified = true;
    return level.writeDB(result, database, LevelTable);
}

// A candidate of the asked scale as "number/direction".
using Candidates = QStringList;

} // namespace

class TstLevelScale : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void readsStoredRows_data();
    void readsStoredRows();
    void failures();
    void check_data();
    void check();
    void checkIsTranslated();

    void chooseScale_data();
    void chooseScale();
    void chooseScaleChoices_data();
    void chooseScaleChoices();
    void choicesWithoutAskedScale();

    void chooseFlaggedIndex_data();
    void chooseFlaggedIndex();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("scale")};
};

void TstLevelScale::initTestCase()
{
    QVERIFY(mDatabases.isValid());
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTaskResult result;
    QVERIFY2(TScaleData::instance()->readDB(result, database), qPrintable(result.fullMessage()));
    // The choice tests treat the melodic minor, number 3 in their data, as a special case, so they
    // make no sense without it.
    QVERIFY(TScaleData::instance()->findScale(TScale::MelodicMinorNum));
}

// The last column is the stored row as levelRow() gives it. The scales 7, 1, 3 are out of order on
// purpose: they must be stored as a set of rows and read back as 1, 3, 7.
void TstLevelScale::roundTrip_data()
{
    QTest::addColumn<bool>("up");
    QTest::addColumn<bool>("down");
    QTest::addColumn<bool>("upDown");
    QTest::addColumn<QList<int>>("scales");
    QTest::addColumn<QString>("row");

    QTest::newRow("up, no scales") << true << false << false << QList<int>{} << "1|0|0";
    QTest::newRow("down") << false << true << false << QList<int>{7, 1, 3} << "0|1|0";
    QTest::newRow("every direction") << true << true << true << QList<int>{22, 2} << "1|1|1";
    QTest::newRow("up then down only") << false << false << true << QList<int>{5} << "0|0|1";
}

void TstLevelScale::roundTrip()
{
    QFETCH(bool, up);
    QFETCH(bool, down);
    QFETCH(bool, upDown);
    QFETCH(QList<int>, scales);
    QFETCH(QString, row);
    // Scale 9 is already stored for the level and scale 4 for its neighbour 1000002. Writing has
    // to replace the first and leave the second alone.
    const QSqlDatabase database = mDatabases.open(
        LevelRowStatement + QStringList{QStringLiteral("INSERT INTO L_SCALE VALUES (1000001, 9)"),
                                        QStringLiteral("INSERT INTO L_SCALE VALUES (1000002, 4)")});
    QVERIFY(database.isOpen());

    TScaleTestLevel written;
    written.scale.scaleUp = up;
    written.scale.scaleDown = down;
    written.scale.scaleUpDown = upDown;
    written.scale.scales = scalesOf(scales);
    QCOMPARE(written.scale.scales.size(), scales.size());
    TTaskResult result;
    QVERIFY2(writeLevel(database, written, result), qPrintable(result.fullMessage()));
    QCOMPARE(levelRow(database), row);
    // The neighbour's row is expected to survive. With scales 7, 1, 3 the sorted list is
    // 1000001|1, 1000001|3, 1000001|7, 1000002|4.
    QStringList rows{QStringLiteral("1000002|4")};
    for (const int num : scales)
        rows.append(QStringLiteral("1000001|%1").arg(num));
    QStringList stored = scaleRows(database);
    std::sort(rows.begin(), rows.end());
    std::sort(stored.begin(), stored.end());
    QCOMPARE(stored, rows);

    TScaleTestLevel read;
    // The level starts with every flag inverted and a scale that no data row uses, so a value the
    // read fails to overwrite is noticed.
    read.scale.scaleUp = !up;
    read.scale.scaleDown = !down;
    read.scale.scaleUpDown = !upDown;
    read.scale.scales = scalesOf({13});
    QVERIFY2(readLevel(database, read, result), qPrintable(result.fullMessage()));
    QCOMPARE(read.scale.scaleUp, up);
    QCOMPARE(read.scale.scaleDown, down);
    QCOMPARE(read.scale.scaleUpDown, upDown);
    // The batch gives a level's rows of a child table in the order of their numbers.
    QList<int> ordered = scales;
    std::sort(ordered.begin(), ordered.end());
    QCOMPARE(read.scale.scales.nums(), ordered);
    // Each data row sets at least one direction, so the level that was read has nothing for
    // check() to report.
    QCOMPARE(read.checkError, QString());
}

void TstLevelScale::readsStoredRows_data()
{
    QTest::addColumn<QString>("flags");
    QTest::addColumn<QList<int>>("stored");
    QTest::addColumn<QString>("directions");
    QTest::addColumn<QList<int>>("scales");

    // Numbers that name no scale of the library are left out.
    QTest::newRow("unknown scale numbers") << "1, 0, 0" << QList<int>{999, 4, 0, 1} << "U" << QList<int>{1, 4};
    QTest::newRow("no rows") << "0, 1, 0" << QList<int>{} << "D" << QList<int>{};
    // A flag counts as set when it is not zero: 2, -1 and 7 all read as true.
    QTest::newRow("flags other than 1") << "2, -1, 7" << QList<int>{3} << "UDB" << QList<int>{3};
}

void TstLevelScale::readsStoredRows()
{
    QFETCH(QString, flags);
    QFETCH(QList<int>, stored);
    QFETCH(QString, directions);
    QFETCH(QList<int>, scales);
    // The flags are put into the statement as text, which allows stored numbers that a bool could
    // not produce.
    QStringList statements{
        QStringLiteral("INSERT INTO Z_SCA (LEVEL_DEF_NUM, SCALE_UP, SCALE_DOWN, SCALE_UP_DOWN) VALUES (1000001, %1)")
            .arg(flags)};
    for (const int num : stored)
        statements.append(QStringLiteral("INSERT INTO L_SCALE VALUES (1000001, %1)").arg(num));
    const QSqlDatabase database = mDatabases.open(statements);
    QVERIFY(database.isOpen());

    TScaleTestLevel level;
    // Scale 13 must be gone after the read, even when the level has no rows in L_SCALE.
    level.scale.scales = scalesOf({13});
    TTaskResult result;
    QVERIFY2(readLevel(database, level, result), qPrintable(result.fullMessage()));
    // Each letter stands for one flag: U for up, D for down and B for up then down. The other data
    // tests use the same letters.
    QCOMPARE(level.scale.scaleUp, directions.contains(u'U'));
    QCOMPARE(level.scale.scaleDown, directions.contains(u'D'));
    QCOMPARE(level.scale.scaleUpDown, directions.contains(u'B'));
    QCOMPARE(level.scale.scales.nums(), scales);
}

void TstLevelScale::failures()
{
    // A batch without L_SCALE cannot give the level its scales.
    {
        const QSqlDatabase database = mDatabases.open();
        QVERIFY(database.isOpen());
        TTopicLevelBatch batch(database);
        batch.addLevel(1000001, ModulationTopicNum, QStringLiteral("Z_MOD"));
        TTaskResult result;
        // The batch itself succeeds. The error appears only when the block asks it for the missing
        // table.
        QVERIFY(batch.run(result, false));
        TLevelScale block;
        QVERIFY(!block.readChildren(result, batch, 1000001));
        QCOMPARE(result.message(), QStringLiteral("Table name L_SCALE not found in results"));
    }

    // A refused scale row rolls the level's transaction back: the row, the scales stored
    // before and the level's marks stay as they were.
    const QSqlDatabase database = mDatabases.open(
        LevelRowStatement
        + QStringList{QStringLiteral("INSERT INTO L_SCALE VALUES (1000001, 2)"),
                      QStringLiteral("ALTER TABLE L_SCALE ADD CONSTRAINT C_TEST_SCALE CHECK (SCALE_NUM <> 9)")});
    QVERIFY(database.isOpen());
    TScaleTestLevel level;
    // The new flags would be stored as "0|1|0", unlike the "1|0|0" already there, so an update
    // that outlived the rollback would be seen. The constraint accepts scale 1 and refuses 9, so
    // the write fails on a list that is only partly bad.
    level.scale.scaleUp = false;
    level.scale.scaleDown = true;
    level.scale.scales = scalesOf({1, 9});
    TTaskResult result;
    QVERIFY(!writeLevel(database, level, result));
    // The constraint's name in the message shows that the write failed for the intended reason and
    // not for some other one.
    QVERIFY2(result.fullMessage().contains(QStringLiteral("C_TEST_SCALE")), qPrintable(result.fullMessage()));
    QCOMPARE(levelRow(database), QStringLiteral("1|0|0"));
    QCOMPARE(scaleRows(database), QStringList{QStringLiteral("1000001|2")});
    // With the marks still set, a later write would again cover both the row and the scales.
    QVERIFY(level.valuesModified);
    QVERIFY(level.childrenModified);
}

// An empty message means that the settings are accepted. A single direction is enough, whichever
// it is.
void TstLevelScale::check_data()
{
    QTest::addColumn<QString>("directions");
    QTest::addColumn<QString>("message");

    const QString none = QStringLiteral("You haven't selected a direction for your scales!  Scales must be played "
                                        "either ASCENDING, DESCENDING or ASCENDING, THEN DESCENDING!");
    QTest::newRow("no direction") << "" << none;
    QTest::newRow("up") << "U" << "";
    QTest::newRow("down") << "D" << "";
    QTest::newRow("up then down") << "B" << "";
}

void TstLevelScale::check()
{
    QFETCH(QString, directions);
    QFETCH(QString, message);
    // The block has no scales in any of these cases, yet one direction gives an empty message:
    // check() does not report a missing scale list.
    TLevelScale block;
    block.scaleUp = directions.contains(u'U');
    block.scaleDown = directions.contains(u'D');
    block.scaleUpDown = directions.contains(u'B');
    QCOMPARE(block.check(), message);
}

void TstLevelScale::checkIsTranslated()
{
    // A translation is found by its context and its exact source text, so this entry works only
    // while both match what check() looks up.
    TStubTranslator german({{{"TLevelScale", "You haven't selected a direction for your scales!  Scales must be "
                                             "played either ASCENDING, DESCENDING or ASCENDING, THEN DESCENDING!"},
                             QStringLiteral("Keine Richtung!")}});
    QCoreApplication::installTranslator(&german);
    TLevelScale block;
    // Up is the only direction a new block has set, so clearing it leaves none and brings up the
    // message.
    block.scaleUp = false;
    const QString message = block.check();
    // Removed before the comparison, since a failing QCOMPARE returns at once and would skip this
    // line.
    QCoreApplication::removeTranslator(&german);
    QCOMPARE(message, QStringLiteral("Keine Richtung!"));
}

// The direction after the slash is 0 for up, 1 for down and 2 for up then down. Scales 3 and 7
// with "DB" give 3/2, 7/1 and 7/2: the pair 3/1 is left out, but the melodic minor may still be
// asked up then down.
void TstLevelScale::chooseScale_data()
{
    QTest::addColumn<QList<int>>("scales");
    QTest::addColumn<QString>("directions");
    QTest::addColumn<bool>("allowUpDown");
    QTest::addColumn<Candidates>("candidates");

    QTest::newRow("up") << QList<int>{1, 3} << "U" << true << Candidates{"1/0", "3/0"};
    // The melodic minor comes down as the natural minor, so it is never asked going down.
    QTest::newRow("down skips the melodic minor") << QList<int>{1, 3, 4} << "D" << true << Candidates{"1/1", "4/1"};
    QTest::newRow("only the melodic minor, down") << QList<int>{3} << "D" << true << Candidates{};
    QTest::newRow("up then down allowed") << QList<int>{3, 7} << "DB" << true << Candidates{"3/2", "7/1", "7/2"};
    // Up then down is the only direction set and the caller forbids it, so nothing remains to
    // choose.
    QTest::newRow("up then down not allowed") << QList<int>{2} << "B" << false << Candidates{};
    QTest::newRow("every direction") << QList<int>{2} << "UDB" << true << Candidates{"2/0", "2/1", "2/2"};
    QTest::newRow("no scales") << QList<int>{} << "UDB" << true << Candidates{};
}

// Over many seeds every answer is a candidate, and every candidate comes up.
void TstLevelScale::chooseScale()
{
    QFETCH(QList<int>, scales);
    QFETCH(QString, directions);
    QFETCH(bool, allowUpDown);
    QFETCH(Candidates, candidates);
    TLevelScale block;
    block.scales = scalesOf(scales);
    block.scaleUp = directions.contains(u'U');
    block.scaleDown = directions.contains(u'D');
    block.scaleUpDown = directions.contains(u'B');

    QSet<QString> seen;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TRandom::seed(seed);
        // -7 is no direction. If there is nothing to choose, the scale is null and this value must
        // be left as it was.
        int direction = -7;
        const QSharedPointer<TScale> scale = block.chooseScale(direction, allowUpDown);
        if (candidates.isEmpty()) {
            QVERIFY(!scale);
            QCOMPARE(direction, -7);
            continue;
        }
        QVERIFY(scale);
        const QString chosen = QStringLiteral("%1/%2").arg(scale->scaleNum).arg(direction);
        QVERIFY2(candidates.contains(chosen), qPrintable(chosen));
        seen.insert(chosen);
    }
    // Everything in the set is known to be a candidate, so equal sizes mean that each candidate
    // came up at least once.
    QCOMPARE(seen.size(), candidates.size());
}

// The column "others" is the number of wrong answers wanted. It is an upper limit: the level may
// hold too few scales, and a draw can be lost to the asked scale.
void TstLevelScale::chooseScaleChoices_data()
{
    QTest::addColumn<QList<int>>("scales");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("others");
    QTest::addColumn<int>("asked");
    // The numbers that may be offered besides the asked scale, and how many of them a
    // list holds at least and at most.
    QTest::addColumn<QList<int>>("offered");
    QTest::addColumn<int>("least");
    QTest::addColumn<int>("most");

    // Fewer scales than wrong answers wanted: every other one, once.
    QTest::newRow("fewer scales than wanted") << QList<int>{1, 2, 4, 7} << 0 << 5 << 2 << QList<int>{1, 4, 7} << 3
                                              << 3;
    QTest::newRow("descending leaves out the melodic minor")
        << QList<int>{1, 2, 3, 4, 7} << 1 << 5 << 1 << QList<int>{2, 4, 7} << 3 << 3;
    QTest::newRow("ascending offers the melodic minor")
        << QList<int>{1, 2, 3, 4, 7} << 0 << 5 << 1 << QList<int>{2, 3, 4, 7} << 4 << 4;
    // A draw of the asked scale is spent: one wrong answer fewer.
    QTest::newRow("draws spent on the asked scale")
        << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9} << 0 << 5 << 6 << QList<int>{1, 2, 3, 4, 5, 7, 8, 9} << 4 << 5;
    // The asked scale is offered even though the level lacks it, which gives a list of three: 1, 2
    // and 9.
    QTest::newRow("asked scale not in the level") << QList<int>{1, 2} << 2 << 5 << 9 << QList<int>{1, 2} << 2 << 2;
    // With no wrong answers wanted, the list holds just the asked scale.
    QTest::newRow("no wrong answers wanted") << QList<int>{1, 2} << 0 << 0 << 2 << QList<int>{} << 0 << 0;
}

void TstLevelScale::chooseScaleChoices()
{
    QFETCH(QList<int>, scales);
    QFETCH(int, direction);
    QFETCH(int, others);
    QFETCH(int, asked);
    QFETCH(QList<int>, offered);
    QFETCH(int, least);
    QFETCH(int, most);
    TLevelScale block;
    block.scales = scalesOf(scales);
    // Taken from the library and not from the level, because one case asks a scale that the level
    // does not have.
    const QSharedPointer<TScale> askedScale = TScaleData::instance()->findScale(asked);
    QVERIFY(askedScale);

    QSet<int> seen;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        // The list starts with scale 13, which no case offers, so an entry that was not cleared
        // would fail the check of the offered numbers.
        TScaleList choices = scalesOf({13});
        const int index = block.chooseScaleChoices(choices, direction, others, askedScale);
        QVERIFY(index >= 0 && index < choices.size());
        // The returned index has to point at the asked scale after sorting, and that scale may
        // appear only once.
        QCOMPARE(choices.at(index)->scaleNum, asked);
        QCOMPARE(choices.nums().count(asked), 1);
        QCOMPARE(namesOf(choices), namesOf(choices.sorted()));
        // With nine scales and five draws this is 4 when scale 6 is among the draws and 5 when it
        // is not.
        const qsizetype wrong = choices.size() - 1;
        QVERIFY2(wrong >= least && wrong <= most, qPrintable(QString::number(wrong)));
        for (const int num : choices.nums()) {
            if (num == asked)
                continue;
            QVERIFY2(offered.contains(num), qPrintable(QString::number(num)));
            seen.insert(num);
        }
        const QList<int> nums = choices.nums();
        // A set drops duplicates, so equal sizes mean that no scale is offered twice.
        QCOMPARE(QSet<int>(nums.cbegin(), nums.cend()).size(), nums.size());
    }
    // Over all seeds, each scale that may be offered has to turn up at least once.
    QCOMPARE(seen, QSet<int>(offered.cbegin(), offered.cend()));
}

// Without an asked scale the list is the drawn scales, sorted, and the index a random
// position in it.
void TstLevelScale::choicesWithoutAskedScale()
{
    // Direction 1 leaves out scale 3, so four of the five scales remain. Five are wanted, so each
    // list holds all four and only the index varies.
    TLevelScale block;
    block.scales = scalesOf({1, 2, 3, 4, 7});
    QSet<int> indexes;
    for (unsigned seed = 1; seed <= 200; ++seed) {
        TRandom::seed(seed);
        TScaleList choices;
        const int index = block.chooseScaleChoices(choices, 1, 5, {});
        QCOMPARE(choices.nums().size(), 4);
        QVERIFY(!choices.nums().contains(TScale::MelodicMinorNum));
        QCOMPARE(namesOf(choices), namesOf(choices.sorted()));
        QVERIFY(index >= 0 && index < 4);
        indexes.insert(index);
    }
    // All positions from 0 to 3 have to come up.
    QCOMPARE(indexes.size(), 4);

    TLevelScale empty;
    TScaleList choices = scalesOf({1});
    // Without scales there is no index to return, so the result is -1, and the list passed in is
    // emptied.
    QCOMPARE(empty.chooseScaleChoices(choices, 0, 5, {}), -1);
    QVERIFY(choices.isEmpty());
}

// The cases include both ends of the twelve flags, 0 and 11, where a range that is off by one
// would show.
void TstLevelScale::chooseFlaggedIndex_data()
{
    QTest::addColumn<QList<int>>("set");

    QTest::newRow("none") << QList<int>{};
    QTest::newRow("first") << QList<int>{0};
    QTest::newRow("last") << QList<int>{11};
    QTest::newRow("some") << QList<int>{1, 4, 5, 10};
    QTest::newRow("all") << QList<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
}

void TstLevelScale::chooseFlaggedIndex()
{
    QFETCH(QList<int>, set);
    std::array<bool, 12> flags{};
    for (const int index : set)
        flags[index] = true;
    // One generator serves all the seeds; what changes from draw to draw is the seed of TRandom.
    TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<int>> generator;
    QSet<int> seen;
    for (unsigned seed = 1; seed <= 300; ++seed) {
        TRandom::seed(seed);
        // The leading :: selects the free function, since the test method has the same name and
        // would hide it.
        const int index = ::chooseFlaggedIndex(flags, generator);
        if (set.isEmpty()) {
            QCOMPARE(index, -1);
            continue;
        }
        QVERIFY2(set.contains(index), qPrintable(QString::number(index)));
        seen.insert(index);
    }
    // Each index seen belongs to a set flag, so equal sizes mean that every set flag can be
    // chosen.
    QCOMPARE(seen.size(), set.size());
}

QTEST_GUILESS_MAIN(TstLevelScale)
#include "tst_level_scale.moc"
