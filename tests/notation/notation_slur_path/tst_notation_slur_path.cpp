/*
 * Calls slurPath() with known end points and examines the resulting painter path: where its
 * control points lie, to which side it bulges, how thick a tie is, and what an unknown shape
 * leaves behind. points() flattens the path into a list and sideOfLine() judges each point against
 * the line between the ends.
 */
#include "notation/fonts/notation_slur_path.h"

#include <QtTest/QtTest>

namespace {

// The control points and end points of the path, in order.
QList<QPointF> points(const QPainterPath &path)
{
    QList<QPointF> list;
    // Qt stores a move as one element and a curve as three, two control points and an end point;
    // quadratic curves are converted to cubic ones.
    for (int i = 0; i < path.elementCount(); ++i)
        list.append(path.elementAt(i));
    return list;
}

// The signed distance of p from the line through a and b: negative above it (towards
// smaller y).
double sideOfLine(QPointF a, QPointF b, QPointF p)
{
    // Measured vertically at p's x, so a and b must differ in x. For (10, 60), (90, 40) and p =
    // (50, 40), t is 0.5, the line is at 50 and the result is -10.
    const double t = (p.x() - a.x()) / (b.x() - a.x());
    return p.y() - (a.y() + t * (b.y() - a.y()));
}

} // namespace

class tst_NotationSlurPath : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void inset_data();
    void inset();
    void side_data();
    void side();
    void tieThickness();
    void unknownShape();
};

void tst_NotationSlurPath::inset_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("inset");

    // A fifth of 30 would be 6, so the minimum of 10 applies.
    QTest::newRow("short slur keeps the minimum") << 30 << 10;
    QTest::newRow("a fifth of a long slur") << 100 << 20;
}

void tst_NotationSlurPath::inset()
{
    QFETCH(int, length);
    QFETCH(int, inset);

    QPainterPath path;
    slurPath(40, 50, 40 + length, 50, false, path, 1);
    const QList<QPointF> p = points(path);
    // A move and two curves make seven elements; the check also guards the indexes below.
    QVERIFY(p.size() >= 7);
    QCOMPARE(p.at(0), QPointF(40, 50));
    QCOMPARE(p.at(1).x(), 40.0 + inset);
    QCOMPARE(p.at(2).x(), 40.0 + length - inset);
    QCOMPARE(p.at(3), QPointF(40 + length, 50));
}

void tst_NotationSlurPath::side_data()
{
    QTest::addColumn<int>("shape");
    QTest::addColumn<bool>("above");

    for (int shape = 0; shape <= 2; ++shape) {
        QTest::addRow("shape %d above", shape) << shape << true;
        QTest::addRow("shape %d below", shape) << shape << false;
    }
}

void tst_NotationSlurPath::side()
{
    QFETCH(int, shape);
    QFETCH(bool, above);

    // On a sloping line, comparing y alone would not tell the sides apart.
    const QPointF start(10, 60);
    const QPointF end(90, 40);
    QPainterPath path;
    slurPath(int(start.x()), int(start.y()), int(end.x()), int(end.y()), above, path, shape);
    const QList<QPointF> p = points(path);
    int controls = 0;
    for (const QPointF &point : p) {
        // The ends lie on the line itself, on neither side.
        if (point == start || point == end)
            continue;
        ++controls;
        const double side = sideOfLine(start, end, point);
        QVERIFY2(above ? side < 0 : side > 0, qPrintable(QStringLiteral("%1,%2").arg(point.x()).arg(point.y())));
    }
    // Without this a path lacking control points would pass unchecked.
    QVERIFY(controls >= 2);
}

void tst_NotationSlurPath::tieThickness()
{
    // A quadratic curve reaches half its control point's offset at its middle: the
    // inner edge of a tie 15 / 2, the outer 19 / 2 away from the line.
    for (bool above : {false, true}) {
        const double sign = above ? -1.0 : 1.0;
        QPainterPath path;
        slurPath(0, 0, 40, 0, above, path, 0);
        const QRectF box = path.boundingRect();
        QCOMPARE(above ? box.top() : box.bottom(), sign * 9.5);
        // 8.5 lies between the edges at 7.5 and 9.5; 7.0 falls inside the hollow and 10.0 beyond
        // the curve.
        QVERIFY(path.contains(QPointF(20, sign * 8.5)));
        QVERIFY(!path.contains(QPointF(20, sign * 7.0)));
        QVERIFY(!path.contains(QPointF(20, sign * 10.0)));
    }
}

void tst_NotationSlurPath::unknownShape()
{
    QPainterPath path;
    path.addRect(0, 0, 10, 10);
    slurPath(5, 6, 50, 6, true, path, 3);
    // The rectangle added before is gone; only the move to the start remains.
    QCOMPARE(path.elementCount(), 1);
    QCOMPARE(QPointF(path.elementAt(0)), QPointF(5, 6));
}

QTEST_APPLESS_MAIN(tst_NotationSlurPath)
#include "tst_notation_slur_path.moc"
