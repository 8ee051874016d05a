/*
 * Checks a rectangle's arithmetic: validity, intersection, union and movement. Table-driven slots
 * feed rows of left, top, right and bottom edges, and the last slot unites two rectangles and then
 * moves the result.
 */
#include "notation/model/notation_rect.h"

#include <QtTest/QtTest>

Q_DECLARE_METATYPE(TNotationRect)

class tst_NotationRect : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void validity_data();
    void validity();
    void intersects_data();
    void intersects();
    void uniteAndMove();
};

void tst_NotationRect::validity_data()
{
    QTest::addColumn<TNotationRect>("rect");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");

    QTest::newRow("empty") << TNotationRect() << false << 0 << 0;
    // FromSize takes a width and height where the constructor takes edges: left -5 and width 20
    // put the right edge at 15.
    QTest::newRow("from size") << TNotationRect::FromSize(-5, 10, 20, 30) << true << 20 << 30;
    QTest::newRow("zero height") << TNotationRect(0, 4, 10, 4) << false << 10 << 0;
    // The width keeps its sign, 0 - 10 = -10, so a reversed rectangle is invalid rather than
    // normalised.
    QTest::newRow("reversed") << TNotationRect(10, 0, 0, 10) << false << -10 << 10;
}

void tst_NotationRect::validity()
{
    QFETCH(TNotationRect, rect);
    QFETCH(bool, valid);
    QFETCH(int, width);
    QFETCH(int, height);
    QCOMPARE(rect.IsValid(), valid);
    QCOMPARE(rect.Width(), width);
    QCOMPARE(rect.Height(), height);
}

void tst_NotationRect::intersects_data()
{
    QTest::addColumn<TNotationRect>("a");
    QTest::addColumn<TNotationRect>("b");
    QTest::addColumn<bool>("intersects");
    QTest::addColumn<TNotationRect>("overlap");

    QTest::newRow("overlapping") << TNotationRect(0, 0, 10, 10) << TNotationRect(5, -5, 15, 5) << true
                                 << TNotationRect(5, 0, 10, 5);
    // Sharing the edge x = 10 leaves an overlap of zero width, which does not count as a hit.
    QTest::newRow("touching right edge") << TNotationRect(0, 0, 10, 10) << TNotationRect(10, 0, 20, 10) << false
                                         << TNotationRect(10, 0, 10, 10);
    QTest::newRow("touching bottom edge") << TNotationRect(0, 0, 10, 10) << TNotationRect(0, 10, 10, 20) << false
                                          << TNotationRect(0, 10, 10, 10);
    QTest::newRow("inside") << TNotationRect(0, 0, 10, 10) << TNotationRect(2, 3, 4, 5) << true
                            << TNotationRect(2, 3, 4, 5);
    // The overlap is written even for a miss: the larger left, max(0, 20) = 20, and the smaller
    // right, min(10, 30) = 10, give a reversed rectangle.
    QTest::newRow("apart") << TNotationRect(0, 0, 10, 10) << TNotationRect(20, 20, 30, 30) << false
                           << TNotationRect(20, 20, 10, 10);
}

void tst_NotationRect::intersects()
{
    QFETCH(TNotationRect, a);
    QFETCH(TNotationRect, b);
    QFETCH(bool, intersects);
    QFETCH(TNotationRect, overlap);

    QCOMPARE(a.Intersects(b), intersects);
    QCOMPARE(b.Intersects(a), intersects);
    TNotationRect result;
    QCOMPARE(result.Intersect(a, b), intersects);
    QCOMPARE(result, overlap);
}

void tst_NotationRect::uniteAndMove()
{
    TNotationRect rect(0, 0, 10, 10);
    rect.Unite(TNotationRect(-5, 2, 4, 20));
    QCOMPARE(rect, TNotationRect(-5, 0, 10, 20));

    // Translated returns a moved copy, so both checks start from (-5, 0, 10, 20); Translate below
    // changes the rectangle itself.
    QCOMPARE(rect.Translated(3, -4), TNotationRect(-2, -4, 13, 16));
    QCOMPARE(rect.Translated(pointOffset(pointZero(), 1, 2)), TNotationRect(-4, 2, 11, 22));
    rect.Translate(5, 5);
    QCOMPARE(rect, TNotationRect(0, 5, 15, 25));
}

QTEST_APPLESS_MAIN(tst_NotationRect)
#include "tst_notation_rect.moc"
