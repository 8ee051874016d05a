/*
 * Checks how a rhythm level's list of allowed durations is kept as rows of L_DURATION. Short texts
 * such as "4.0.1" are turned into durations, written or read through the fixture helpers, and
 * turned back into text or compared with the raw rows. The tests cover replacing a level's rows,
 * leaving other levels alone, reading odd flag values, and what remains after a failed read or
 * write.
 */
#include "level_block_fixture.h"

#include "packaged_test_database.h"

#include <QtTest/QTest>

namespace {

// The expected rows and some SQL texts spell this number out, so they have to change with it.
constexpr int LevelNum = 1000001;

// Durations as text: "2.1.1" is a dotted half-note rest (note value, dots, rest).
QList<TDuration> durationsFrom(const QString &text)
{
    // Each part needs all three values, since they are taken by position. "8.0.0 4.0.1" gives a
    // plain eighth note and a quarter rest, in that order. Skipping empty parts makes an empty
    // text an empty list instead of one part without its values.
    QList<TDuration> durations;
    for (const QString &part : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const QStringList values = part.split(QLatin1Char('.'));
        durations.append(TDuration(values.at(0).toInt(), values.at(1).toInt(), values.at(2) != u"0"));
    }
    return durations;
}

// Turns durations back into the notation of durationsFrom, keeping the list's order, so a
// comparison checks the order as well as the values.
QString durationsText(const QList<TDuration> &durations)
{
    QStringList parts;
    for (const TDuration &value : durations) {
        // A stored duration has no tuplet and no partner.
        if (value.tupletBase != -1 || value.tupletPosition != TDuration::NotInTuplet || value.partnerIndex != -1)
            parts.append(QStringLiteral("tuplet?"));
        // The entry follows any "tuplet?" marker. No expected text contains that marker, so a
        // leftover tuplet or partner value fails the comparison and shows up in its output.
        parts.append(QStringLiteral("%1.%2.%3").arg(value.duration).arg(value.dotted).arg(int(value.rest)));
    }
    return parts.join(QLatin1Char(' '));
}

QStringList durationRows(const QSqlDatabase &database)
{
    // Only the rows of this test's two levels: the packaged database holds supplied levels' rows too.
    return TPackagedTestDatabase::rows(database,
                                       QStringLiteral("SELECT LEVEL_DEF_NUM, DURATION, DOTTED, REST FROM L_DURATION "
                                                      "WHERE LEVEL_DEF_NUM IN (7, %1)")
                                           .arg(LevelNum));
}

QString levelRow()
{
    return QStringLiteral("INSERT INTO Z_RHYNOT (LEVEL_DEF_NUM) VALUES (%1)").arg(LevelNum);
}

} // namespace

class TstLevelDuration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();

    void roundTrip_data();
    void roundTrip();
    void readsStoredRows_data();
    void readsStoredRows();
    void failuresAreReported();
    void failedWriteKeepsTheStoredRows();

private:
    TPackagedTestDatabase mDatabases{QStringLiteral("level-duration")};
};

void TstLevelDuration::initTestCase()
{
    QVERIFY(mDatabases.isValid());
}

// The rows column is the stored form, level|duration|dotted|rest, and readBack is the list after
// reading. They differ in order: 8, 4, 16 is stored as given but read as 4, 8, 16.
void TstLevelDuration::roundTrip_data()
{
    QTest::addColumn<QString>("durations");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("readBack");

    // The test writes two other durations first, so this case checks that saving an empty list
    // removes them.
    QTest::newRow("none") << "" << QStringList() << "";
    QTest::newRow("dotted half-note rest") << "2.1.1" << QStringList{"1000001|2|1|1"} << "2.1.1";
    // Stored in the level's order; the batch hands the rows out by note value.
    QTest::newRow("several") << "8.0.0 4.0.1 16.0.0" << QStringList{"1000001|8|0|0", "1000001|4|0|1", "1000001|16|0|0"}
                             << "4.0.1 8.0.0 16.0.0";
    // The breve is stored as 5 and sorts by that number, between 4 and 32, not by its length.
    QTest::newRow("breve, double dot, thirty-second")
        << "5.0.0 4.2.0 32.0.1" << QStringList{"1000001|5|0|0", "1000001|4|2|0", "1000001|32|0|1"}
        << "4.2.0 5.0.0 32.0.1";
}

void TstLevelDuration::roundTrip()
{
    QFETCH(QString, durations);
    QFETCH(QStringList, rows);
    QFETCH(QString, readBack);
    // Level 7 gets a row of its own, to show that writing one level does not touch another's
    // durations.
    const QSqlDatabase database =
        mDatabases.open({levelRow(), QStringLiteral("INSERT INTO L_DURATION VALUES (7, 1, 0, 0)")});
    QVERIFY(database.isOpen());

    TRhythmTestLevel written;
    // These two durations are there to be replaced: neither 1.1.1 nor 2.0.0 may remain after the
    // second write.
    written.duration.durations = durationsFrom(QStringLiteral("1.1.1 2.0.0"));
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, written, LevelNum, rhythmLevelTable(), result),
             qPrintable(result.fullMessage()));
    // Writing again replaces the level's rows and leaves the other level's.
    written.duration.durations = durationsFrom(durations);
    QVERIFY2(writeTestLevel(database, written, LevelNum, rhythmLevelTable(), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(durationRows(database), QStringList{"7|1|0|0"} + rows);

    TRhythmTestLevel read;
    // The level starts with a duration that the read must replace, not add to. In the "none" case
    // the list has to end up empty.
    read.duration.durations = durationsFrom(QStringLiteral("4.0.0"));
    QVERIFY2(readTestLevel(database, read, LevelNum, RhythmTopicNum, rhythmLevelTable(), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(durationsText(read.duration.durations), readBack);
}

void TstLevelDuration::readsStoredRows_data()
{
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("durations");

    // The rest flag counts as set whenever it is not 0.
    QTest::newRow("rest flag not 0 or 1") << QStringList{"INSERT INTO L_DURATION VALUES (1000001, 4, 0, 2)",
                                                         "INSERT INTO L_DURATION VALUES (1000001, 8, 1, -1)"}
                                          << "4.0.1 8.1.1";
    // A level without stored durations is no error: the read succeeds and empties the list that
    // the test filled beforehand.
    QTest::newRow("only other levels") << QStringList{"INSERT INTO L_DURATION VALUES (1000002, 4, 0, 0)"} << "";
}

void TstLevelDuration::readsStoredRows()
{
    QFETCH(QStringList, rows);
    QFETCH(QString, durations);
    const QSqlDatabase database = mDatabases.open(QStringList{levelRow()} + rows);
    QVERIFY(database.isOpen());
    TRhythmTestLevel level;
    level.duration.durations = durationsFrom(QStringLiteral("2.0.0"));
    TTaskResult result;
    QVERIFY2(readTestLevel(database, level, LevelNum, RhythmTopicNum, rhythmLevelTable(), result),
             qPrintable(result.fullMessage()));
    QCOMPARE(durationsText(level.duration.durations), durations);
}

void TstLevelDuration::failuresAreReported()
{
    // The chords topic's batch has no L_DURATION.
    const QSqlDatabase database = mDatabases.open();
    QVERIFY(database.isOpen());
    TTopicLevelBatch batch(database);
    batch.addLevel(LevelNum, ChordTopicNum, chordLevelTable());
    TTaskResult result;
    // The run itself has to succeed, so that the failure checked next comes from readChildren and
    // not from the batch.
    QVERIFY(batch.run(result, false));
    TLevelDuration block;
    QVERIFY(!block.readChildren(result, batch, LevelNum));
    QCOMPARE(result.message(), QStringLiteral("Table name L_DURATION not found in results"));
}

// A row the database refuses fails the level's write and leaves the durations stored
// before.
void TstLevelDuration::failedWriteKeepsTheStoredRows()
{
    // The constraint refuses only the value 32, and its name gives the test something to look for
    // in the error text.
    const QSqlDatabase database = mDatabases.open(
        {levelRow(), QStringLiteral("ALTER TABLE L_DURATION ADD CONSTRAINT C_TEST_DURATION CHECK (DURATION <> 32)")});
    QVERIFY(database.isOpen());
    TRhythmTestLevel level;
    level.duration.durations = durationsFrom(QStringLiteral("2.0.0 4.1.0"));
    TTaskResult result;
    QVERIFY2(writeTestLevel(database, level, LevelNum, rhythmLevelTable(), result), qPrintable(result.fullMessage()));

    // The 8.0.0 is acceptable and comes before the refused 32.0.1, so the write can fail after
    // part of its work is done. The old rows must survive even then, and the 8 must not appear
    // beside them.
    level.duration.durations = durationsFrom(QStringLiteral("8.0.0 32.0.1"));
    QVERIFY(!writeTestLevel(database, level, LevelNum, rhythmLevelTable(), result));
    QVERIFY2(result.fullMessage().contains(QStringLiteral("C_TEST_DURATION")), qPrintable(result.fullMessage()));
    // After the failed write the level's children must still be marked as modified.
    QVERIFY(level.childrenModified);
    // The parentheses keep the commas inside the braces from being taken as separators of the
    // macro's arguments.
    QCOMPARE(durationRows(database), (QStringList{"1000001|2|0|0", "1000001|4|1|0"}));
}

QTEST_GUILESS_MAIN(TstLevelDuration)
#include "tst_level_duration.moc"
