/*
 * Feeds note positions into a running summary and checks which stem direction and length follow
 * from it. TNotationPositionStats keeps the count, sum and extremes of the positions, and
 * stemDirectionAndLength() works from that summary rather than from the single notes. Positions
 * grow downwards from the middle line at 0, in steps of 5. The table of cases covers the free
 * choice of direction, beamed events, and stems forced against their natural direction.
 */
#include "notation/model/notation_stem.h"

#include <QtTest/QtTest>

using namespace TNotationStemDirectionNS;

class tst_NotationStem : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void positionStats();
    void directionAndLength_data();
    void directionAndLength();
};

void tst_NotationStem::positionStats()
{
    TNotationPositionStats stats;
    stats.add(10);
    // The first value sets both ends, whatever they held before.
    QCOMPARE(stats.highest, 10);
    QCOMPARE(stats.lowest, 10);
    stats.add(-20);
    stats.add(5);
    QCOMPARE(stats.count, 3);
    // The extremes are numerical: highest is the greatest position, which is the one furthest down
    // the staff.
    QCOMPARE(stats.highest, 10);
    QCOMPARE(stats.lowest, -20);
    // 10 - 20 + 5 = -5.
    QCOMPARE(stats.sum, -5);
    stats.reset();
    QCOMPARE(stats.count, 0);
    QCOMPARE(stats.sum, 0);
    // After a reset the first value sets both ends again.
    stats.add(-30);
    // If the ends had merely been set to zero, highest would stay at 0 here.
    QCOMPARE(stats.highest, -30);
    QCOMPARE(stats.lowest, -30);
}

void tst_NotationStem::directionAndLength_data()
{
    QTest::addColumn<int>("requested");
    QTest::addColumn<QList<int>>("positions");
    QTest::addColumn<bool>("beamed");
    QTest::addColumn<bool>("preferUp");
    // Settles the direction when the notes balance on the middle line; without it the stem goes
    // down.
    QTest::addColumn<int>("code");
    // The code is the note value's denominator, 4 for a quarter and 32 for a thirty-second.
    QTest::addColumn<bool>("flagRoom");
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("length");

    // Free choice: notes below the middle line take the stem up, an octave long.
    QTest::newRow("below middle") << int(StemEither) << QList<int>{20} << false << false << 4 << false
                                  << int(StemUp) << 34;
    QTest::newRow("above middle") << int(StemEither) << QList<int>{-20} << false << false << 4 << false
                                  << int(StemDown) << 34;
    QTest::newRow("on the middle line") << int(StemEither) << QList<int>{0} << false << false << 4 << false
                                        << int(StemDown) << 34;
    QTest::newRow("middle line, one-line staff") << int(StemEither) << QList<int>{0} << false << true << 4 << false
                                                 << int(StemUp) << 34;
    // Far from the staff the stem reaches back to the middle line.
    QTest::newRow("high ledger note") << int(StemEither) << QList<int>{-50} << false << false << 4 << false
                                      << int(StemDown) << 50;
    // The note is 50 below the middle line, further than the usual 34, so the stem grows to 50.
    QTest::newRow("low ledger note") << int(StemEither) << QList<int>{50} << false << false << 4 << false
                                     << int(StemUp) << 50;
    // The positions add up to 15, an average of 7.5 below the middle, so the stem goes up although
    // one note lies above.
    QTest::newRow("chord averaging below") << int(StemEither) << QList<int>{-10, 25} << false << false << 4
                                           << false << int(StemUp) << 34;
    // Beamed events keep the requested direction.
    QTest::newRow("beamed eighth") << int(StemDown) << QList<int>{20} << true << false << 8 << false
                                   << int(StemDown) << 34;
    // Beaming fixes the direction but not the length: a quarter against its natural direction is
    // still shortened to 24, while the eighth above keeps 34.
    QTest::newRow("beamed quarter") << int(StemUp) << QList<int>{-20} << true << false << 4 << false
                                    << int(StemUp) << 24;
    // Against the natural direction the stem shortens as the notes move away.
    QTest::newRow("up against, four steps") << int(StemUp) << QList<int>{-20} << false << false << 4 << false
                                            << int(StemUp) << 24;
    // With the distance from the middle line the length falls from 34 at 0 to 31 at 5, 27 at 10
    // and 24 at 20.
    QTest::newRow("up against, two steps") << int(StemUp) << QList<int>{-10} << false << false << 4 << false
                                           << int(StemUp) << 27;
    QTest::newRow("up against, one step") << int(StemUp) << QList<int>{-5} << false << false << 4 << false
                                          << int(StemUp) << 31;
    QTest::newRow("up against, on the line") << int(StemUp) << QList<int>{0} << false << false << 4 << false
                                             << int(StemUp) << 34;
    QTest::newRow("down against") << int(StemDown) << QList<int>{20} << false << false << 4 << false
                                  << int(StemDown) << 24;
    // Room for a flag keeps the full 34 where a quarter at the same place gets 24.
    QTest::newRow("down against, flag room") << int(StemDown) << QList<int>{20} << false << false << 8 << true
                                             << int(StemDown) << 34;
    // A thirty-second keeps its full length even without the flag room being asked for.
    QTest::newRow("down against, 32nd") << int(StemDown) << QList<int>{20} << false << false << 32 << false
                                        << int(StemDown) << 34;
    // The request agrees with the natural direction, so nothing is shortened and the reach to the
    // middle line applies.
    QTest::newRow("requested as natural") << int(StemUp) << QList<int>{50} << false << false << 4 << false
                                          << int(StemUp) << 50;
}

void tst_NotationStem::directionAndLength()
{
    QFETCH(int, requested);
    QFETCH(QList<int>, positions);
    QFETCH(bool, beamed);
    QFETCH(bool, preferUp);
    QFETCH(int, code);
    QFETCH(bool, flagRoom);
    QFETCH(int, direction);
    QFETCH(int, length);

    TNotationPositionStats stats;
    // Only the summary goes into the call; the list of positions is not needed after this loop.
    for (int position : positions)
        stats.add(position);
    // No row expects StemEither or -1, so a result that was never written cannot pass.
    TNotationStemDirection gotDirection = StemEither;
    int gotLength = -1;
    stemDirectionAndLength(TNotationStemDirection(requested), stats, beamed, preferUp, code, flagRoom, gotDirection,
                           gotLength);
    QCOMPARE(int(gotDirection), direction);
    QCOMPARE(gotLength, length);
}

QTEST_APPLESS_MAIN(tst_NotationStem)
#include "tst_notation_stem.moc"
