/*
 * Exercises the symbol class and its drawable items: how bounds grow as lines, glyphs and circles
 * are added, how highlighting picks colours and keeps a list, and how symbols are placed next to
 * each other. Bounds are relative to the symbol's x and y, with exclusive right and lower edges,
 * and placing works on those edges rather than on the origins. The glyph fonts are loaded once
 * beforehand, because the glyph rectangles are looked up from them. Two of the tests also paint a
 * symbol and look at single pixels.
 */
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/fonts/notation_glyph_table.h"
#include "notation/symbols/notation_placed_items.h"
#include "notation/symbols/notation_symbol_list.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

// Lets the rectangle serve as a column of test data; it has to stand at global scope, ahead of the
// first use.
Q_DECLARE_METATYPE(TNotationRect)

namespace {

QImage drawnBackground(TNotationSymbol &symbol, int dx, int dy)
{
    QImage image(60, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    TCanvasQt canvas(&painter);
    // The background goes first, as it would otherwise cover the symbol.
    symbol.BackgroundDraw(&canvas, dx, dy);
    symbol.Draw(&canvas, dx, dy);
    // Painting is finished before the image is returned, so the painter no longer holds on to it.
    painter.end();
    return image;
}

} // namespace

class tst_NotationSymbol : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void freshSymbol();
    void boundsAdd_data();
    void boundsAdd();
    void lineItems();
    void glyphItems();
    void highlight_data();
    void highlight();
    void highlightList();
    void placing();
    void backgroundFill();
};

void tst_NotationSymbol::initTestCase()
{
    notationFontsLoad();
}

void tst_NotationSymbol::freshSymbol()
{
    TNotationSymbol symbol;
    QCOMPARE(symbol.bounds, TNotationRect());
    QCOMPARE(symbol.backgroundColor, QColor(Qt::transparent));
    QCOMPARE(symbol.normalColor, QColor(Qt::black));
    QCOMPARE(symbol.color, QColor(Qt::black));
    QVERIFY(!symbol.highlighted);
    // The bounds cover the pixel checked below, so it stays white only because the background is
    // transparent.
    symbol.bounds = TNotationRect(0, 0, 50, 50);
    const QImage image = drawnBackground(symbol, 5, 5);
    QCOMPARE(image.pixelColor(20, 20), QColor(Qt::white));
    // Recomputing drops bounds set by hand; this symbol has no content of its own, so they end up
    // empty.
    symbol.BoundsUpdate(true);
    QCOMPARE(symbol.bounds, TNotationRect());
}

void tst_NotationSymbol::boundsAdd_data()
{
    QTest::addColumn<TNotationRect>("start");
    QTest::addColumn<TNotationRect>("added");
    QTest::addColumn<TNotationRect>("result");

    QTest::newRow("empty takes the rectangle") << TNotationRect() << TNotationRect(3, 4, 9, 8) << TNotationRect(3, 4, 9, 8);
    QTest::newRow("empty takes an empty one") << TNotationRect() << TNotationRect() << TNotationRect();
    // Equal x1 and x2 leave no width, which makes the rectangle invalid. Joining it would have
    // given (5, 5, 12, 12) instead.
    QTest::newRow("invalid is replaced") << TNotationRect(5, 5, 5, 9) << TNotationRect(10, 10, 12, 12)
                                         << TNotationRect(10, 10, 12, 12);
    // Each edge takes the outer of the two values: the top moves up to -5 and the right edge out
    // to 20, while left and bottom stay.
    QTest::newRow("valid grows") << TNotationRect(0, 0, 10, 10) << TNotationRect(5, -5, 20, 5)
                                 << TNotationRect(0, -5, 20, 10);
    // The added rectangle is all zeros, so it pulls the left and top edges to the origin.
    QTest::newRow("an empty rectangle still counts its point") << TNotationRect(10, 10, 20, 20) << TNotationRect()
                                                               << TNotationRect(0, 0, 20, 20);
}

void tst_NotationSymbol::boundsAdd()
{
    QFETCH(TNotationRect, start);
    QFETCH(TNotationRect, added);
    QFETCH(TNotationRect, result);

    TNotationSymbol symbol;
    symbol.bounds = start;
    symbol.BoundsAdd(added);
    QCOMPARE(symbol.bounds, result);
}

void tst_NotationSymbol::lineItems()
{
    TNotationSymbol symbol;
    TNotationLineItem stem;
    // For a vertical line the arguments are x, top, bottom and thickness. The rectangle ends one
    // past the bottom, -1 + 1 = 0, and one thickness right of x, 7 + 1 = 8.
    symbol.BoundsAddLine(stem, 7, -30, -1, 1);
    QCOMPARE(stem.rect, TNotationRect(7, -30, 8, 0));
    QCOMPARE(symbol.bounds, stem.rect);

    TNotationLineItem ledger;
    // In a horizontal line a and b are the x of its ends and c is its y, so the rectangle runs
    // from -2 to 12 + 1 and from 30 to 30 + 2.
    ledger.a = -2;
    ledger.b = 12;
    ledger.c = 30;
    ledger.thickness = 2;
    // With false the item still gets its rectangle but the symbol's bounds are left alone; the
    // second call, with true, joins the two.
    symbol.BoundsAddHorizontalLine(ledger, false);
    QCOMPARE(ledger.rect, TNotationRect(-2, 30, 13, 32));
    QCOMPARE(symbol.bounds, stem.rect);
    symbol.BoundsAddHorizontalLine(ledger, true);
    QCOMPARE(symbol.bounds, TNotationRect(-2, -30, 13, 32));

    // The same three fields mean different things by orientation: here the first amount shifts a
    // and b and the second shifts c.
    ledger.MoveByHorizontal(5, 10);
    QCOMPARE(ledger.a, 3);
    QCOMPARE(ledger.b, 17);
    QCOMPARE(ledger.c, 40);
    QCOMPARE(ledger.rect, TNotationRect(3, 40, 18, 42));
    // In a vertical line the first amount shifts a alone, 7 to 8, and the second shifts both b and
    // c.
    stem.MoveByVertical(1, 2);
    QCOMPARE(stem.a, 8);
    QCOMPARE(stem.b, -28);
    QCOMPARE(stem.c, 1);
}

void tst_NotationSymbol::glyphItems()
{
    TNotationSymbol symbol;
    TNotationGlyphItem head;
    symbol.BoundsAddGlyphAt(head, 10, 20, 24);
    // The glyph's own box, moved to the point where the glyph is placed.
    QCOMPARE(head.rect, glyphBoundingRect(24).Translated(10, 20));
    QCOMPARE(symbol.bounds, head.rect);
    QVERIFY(head.rect.IsValid());

    // Three dots reach from the first to 14 units right of it.
    const TNotationRect one = dotsRect(1, 0, 0);
    const TNotationRect three = dotsRect(3, 0, 0);
    QCOMPARE(three.x1, one.x1);
    // Two further dots at 7 units each.
    QCOMPARE(three.x2, one.x2 + 14);
    // A count of zero is measured like a single dot.
    QCOMPARE(dotsRect(0, 0, 0), one);
    QCOMPARE(one, glyphBoundingRect(31).Translated(3, -4));

    TNotationCircleItem circle;
    circle.x = 5;
    circle.y = -5;
    circle.radius = 3;
    // The centre plus and minus the radius: 5 - 3 = 2 to 5 + 3 = 8 across, -5 - 3 = -8 to -5 + 3 =
    // -2 down.
    QCOMPARE(circle.RectFromRadius(), TNotationRect(2, -8, 8, -2));
}

void tst_NotationSymbol::highlight_data()
{
    QTest::addColumn<bool>("on");
    QTest::addColumn<bool>("foreground");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("drawing");

    const QColor mark(Qt::green);
    const QColor normal(Qt::darkBlue);
    // The mark goes either to the drawing or to the background, and the other of the two falls
    // back to its normal state. Switching off resets both.
    QTest::newRow("foreground") << true << true << QColor(Qt::transparent) << mark;
    QTest::newRow("background") << true << false << mark << normal;
    QTest::newRow("off") << false << true << QColor(Qt::transparent) << normal;
}

void tst_NotationSymbol::highlight()
{
    QFETCH(bool, on);
    QFETCH(bool, foreground);
    QFETCH(QColor, background);
    QFETCH(QColor, drawing);

    TNotationSymbol symbol;
    symbol.normalColor = Qt::darkBlue;
    // Yellow and cyan are not expected in any row, so both colours must really be set by the call.
    symbol.color = Qt::yellow;
    symbol.backgroundColor = Qt::cyan;
    // The list of highlighted symbols may be null; the colours are set all the same.
    symbol.HighlightSet(on, foreground, Qt::green, nullptr);
    QCOMPARE(symbol.highlighted, on);
    QCOMPARE(symbol.backgroundColor, background);
    QCOMPARE(symbol.color, drawing);
}

void tst_NotationSymbol::highlightList()
{
    TNotationSymbolRefList highlighted;
    TNotationSymbol symbol;
    symbol.bounds = TNotationRect(0, 0, 4, 4);
    symbol.HighlightSet(true, true, Qt::red, &highlighted);
    symbol.HighlightSet(true, false, Qt::red, &highlighted);
    // Highlighting the same symbol again, even in the other style, does not enter it twice.
    QCOMPARE(highlighted.Count(), 1);
    QCOMPARE(highlighted.bounds, symbol.bounds);

    TNotationSymbol other;
    // Switching off a symbol that was never listed leaves the list as it is.
    other.HighlightSet(false, true, Qt::red, &highlighted);
    QCOMPARE(highlighted.Count(), 1);
    QCOMPARE(other.color, QColor(Qt::black));

    symbol.HighlightSet(false, true, Qt::red, &highlighted);
    QCOMPARE(highlighted.Count(), 0);
}

void tst_NotationSymbol::placing()
{
    TNotationSymbol previous;
    previous.x = 10;
    previous.y = 100;
    previous.bounds = TNotationRect(-3, -5, 7, 15);
    TNotationSymbol next;
    next.bounds = TNotationRect(-4, -2, 4, 2);

    next.PlaceRightOf(&previous, 5);
    QCOMPARE(next.x, 5 + 17 + 4); // left edge 22 = previous's right edge 17 + 5
    QCOMPARE(next.x + next.bounds.x1, previous.x + previous.bounds.x2 + 5);
    // The lower edge of the previous symbol is 100 + 15 = 115, so the upper edge goes to 118 and y
    // becomes 120.
    next.PlaceBelow(&previous, 3);
    QCOMPARE(next.y + next.bounds.y1, previous.y + previous.bounds.y2 + 3);

    TNotationSymbol first;
    first.bounds = TNotationRect(-4, -2, 4, 2);
    // Without a predecessor the gap counts from 0: the left edge stands at 6 and x at 10, which
    // the move by -1 turns into 9.
    first.PlaceRightOf(nullptr, 6);
    QCOMPARE(first.x + first.bounds.x1, 6);
    first.MoveBy(-1, 2);
    QCOMPARE(first.x, 9);
    QCOMPARE(first.y, 2);
    // Width and height come from the bounds alone, so moving the symbol does not change them.
    QCOMPARE(first.Width(), 8);
    QCOMPARE(first.Height(), 4);
}

void tst_NotationSymbol::backgroundFill()
{
    TNotationSymbol symbol;
    symbol.x = 10;
    symbol.y = 20;
    symbol.bounds = TNotationRect(-5, -5, 5, 5);
    symbol.backgroundColor = Qt::blue;
    // Position, bounds and drawing offset add up: 10 - 5 + 3 = 8 on the left and 20 - 5 + 4 = 19
    // at the top.
    const QImage image = drawnBackground(symbol, 3, 4);
    // Filled from (8, 19) to (18, 29), exclusive.
    QCOMPARE(image.pixelColor(8, 19), QColor(Qt::blue));
    // The last pixel inside; the checks after it step just over the right, left and lower edges.
    QCOMPARE(image.pixelColor(17, 28), QColor(Qt::blue));
    QCOMPARE(image.pixelColor(18, 28), QColor(Qt::white));
    QCOMPARE(image.pixelColor(7, 19), QColor(Qt::white));
    QCOMPARE(image.pixelColor(17, 29), QColor(Qt::white));
}

QTEST_MAIN(tst_NotationSymbol)
#include "tst_notation_symbol.moc"
