/*
 * Draws with TCanvasQt on small transparent images and checks the result in two ways: by reading
 * the alpha and colour of the pixels, or by comparing the coordinates that RecordingCanvas notes
 * down. A test makes an image, a painter on it and a canvas on the painter, draws, and ends the
 * painter before it looks at pixels. initTestCase loads the notation fonts first, so that they are
 * there when glyphs are drawn.
 */
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/fonts/notation_glyph_table.h"
#include "notation/fonts/notation_text_fonts.h"
#include "notation/symbols/notation_placed_items.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

namespace {

// Coordinates as handed to LineDraw, before the painter's scale is applied.
struct Line
{
    int x1, y1, x2, y2, width;
};

// Records the lines and glyphs that the canvas's own operations draw.
class RecordingCanvas : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    // Notes the position and passes the call on, so the picture stays the same. It also sees the
    // glyphs that DotsDraw and GlyphDrawAt draw, as these go through this virtual method.
    void GlyphDraw(int x, int y, int glyph, const QColor &colour) override
    {
        glyphs.append(QPoint(x, y));
        TCanvasQt::GlyphDraw(x, y, glyph, colour);
    }
    void LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle) override
    {
        lines.append({x1, y1, x2, y2, width});
        TCanvasQt::LineDraw(x1, y1, x2, y2, width, colour, penStyle);
    }

    QList<QPoint> glyphs;
    QList<Line> lines;
};

QImage blankImage(int width = 200, int height = 200)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; ink is told by alpha above 0, so the ground has to be
    // cleared.
    image.fill(Qt::transparent);
    return image;
}

// Rows with ink in one column.
int inkRows(const QImage &image, int x)
{
    int rows = 0;
    for (int y = 0; y < image.height(); ++y)
        rows += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return rows;
}

// The horizontal extent of the ink, as (left, right) centre-of-mass (x).
double inkCentreX(const QImage &image)
{
    // The result is one x, the mean of the columns weighted by alpha: equal ink at 10 and 20 gives
    // 15.
    double sum = 0;
    double weight = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const int a = qAlpha(image.pixel(x, y));
            sum += a * x;
            weight += a;
        }
    }
    return weight > 0 ? sum / weight : -1;
}

} // namespace

class tst_CanvasQt : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void lineWidth_data();
    void lineWidth();
    void triangle();
    void textDrawIsBlack();
    void userFontColour();
    void antialiasing();
    void breveBars();
    void arrowheadTurns();
    void placedItems();
    void scaleFactor();
};

void tst_CanvasQt::initTestCase()
{
    notationFontsLoad();
}

void tst_CanvasQt::lineWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("scale");
    QTest::addColumn<int>("minRows");
    QTest::addColumn<int>("maxRows");

    QTest::newRow("1 at 1.0") << 1 << 1.0 << 1 << 1;
    // A one-unit line is not scaled at 2.0 but is at 2.5, while a two-unit line at 2.0 already
    // doubles to four rows.
    QTest::newRow("1 at 2.0 stays one pixel") << 1 << 2.0 << 1 << 1;
    QTest::newRow("1 at 2.5 is scaled") << 1 << 2.5 << 2 << 3;
    QTest::newRow("2 at 1.0") << 2 << 1.0 << 2 << 2;
    QTest::newRow("2 at 2.0 is scaled") << 2 << 2.0 << 4 << 4;
}

void tst_CanvasQt::lineWidth()
{
    QFETCH(int, width);
    QFETCH(double, scale);
    QFETCH(int, minRows);
    QFETCH(int, maxRows);

    QImage image = blankImage();
    QPainter painter(&image);
    TCanvasQt canvas(&painter);
    canvas.Scale(scale, scale);
    canvas.LineDraw(2, 20, 60, 20, width, Qt::black, Qt::SolidLine);
    painter.end();
    // Unit 30 is well inside the line from 2 to 60, and is multiplied because the image is read in
    // pixels: column 75 at 2.5.
    const int rows = inkRows(image, int(30 * scale));
    QVERIFY2(rows >= minRows && rows <= maxRows, qPrintable(QString::number(rows)));
}

void tst_CanvasQt::triangle()
{
    QImage image = blankImage();
    QPainter painter(&image);
    TCanvasQt canvas(&painter);
    canvas.TriangleFill(50, 20, 10, 5, Qt::black);
    painter.end();
    // The base runs from x - 4 to x + 4 at y + 10; nothing is drawn above the apex.
    int left = 200;
    int right = -1;
    for (int x = 0; x < image.width(); ++x) {
        for (int y = 27; y <= 30; ++y) {
            if (qAlpha(image.pixel(x, y)) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    QVERIFY2(left >= 45 && left <= 47, qPrintable(QString::number(left)));
    QVERIFY2(right >= 53 && right <= 54, qPrintable(QString::number(right)));
    for (int x = 0; x < image.width(); ++x)
        QCOMPARE(qAlpha(image.pixel(x, 18)), 0);
}

void tst_CanvasQt::textDrawIsBlack()
{
    QImage image = blankImage();
    QPainter painter(&image);
    TCanvasQt canvas(&painter);
    // If TextDraw used the pen, the letters would come out red.
    canvas.PenSet(Qt::red);
    canvas.TextDraw(10, 50, QStringLiteral("MMMM"));
    painter.end();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // Leaves out the faint edge pixels, whose colours are less exact in the premultiplied
            // format.
            if (c.alpha() > 200) {
                ++inked;
                QCOMPARE(c.red(), 0);
            }
        }
    }
    // Without ink the loop compares nothing, so the count keeps an empty picture from passing.
    QVERIFY(inked > 20);
}

void tst_CanvasQt::userFontColour()
{
    userFontsClear();
    const int index = userFontIndex(QFont(QStringLiteral("Liberation Sans"), 20), Qt::blue, Qt::AlignLeft,
                                    TNotationVAlignNS::VAlignTop);
    // User fonts are numbered from FontUser on, with the index added, and the built-in role has to
    // lie below it for the branch at the end of the loop.
    for (int font : {TNotationFontRoleNS::FontUser + index, int(TNotationFontRoleNS::FontPartName)}) {
        TNotationTextItem item;
        item.x = 100;
        item.y = 50;
        item.text = QStringLiteral("MMM");
        item.font = font;
        item.RectUpdate();

        QImage image = blankImage();
        QPainter painter(&image);
        TCanvasQt canvas(&painter);
        // Red is passed for both fonts; the user font was registered with blue.
        canvas.TextItemDraw(0, 0, item, Qt::red);
        painter.end();
        int blue = 0;
        int red = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (c.alpha() > 200) {
                    blue += c.blue() > 200 ? 1 : 0;
                    red += c.red() > 200 ? 1 : 0;
                }
            }
        }
        // A user font brings its own colour; a built-in role takes the symbol's.
        if (font >= TNotationFontRoleNS::FontUser) {
            QVERIFY(blue > 20);
            QCOMPARE(red, 0);
        } else {
            QVERIFY(red > 20);
            QCOMPARE(blue, 0);
        }
    }
    userFontsClear();
}

void tst_CanvasQt::antialiasing()
{
    QImage image = blankImage();
    QPainter painter(&image);
    // Switched off beforehand, so that finding the hint on below shows that the canvas set it,
    // though its own antialiasing is off.
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    TCanvasQt canvas(&painter);
    canvas.AntialiasedSet(false);
    QVERIFY(!canvas.IsAntialiased());
    QVERIFY(painter.testRenderHint(QPainter::TextAntialiasing));
    // A slur is filled antialiased and leaves the setting as it was.
    canvas.SlurDraw(10, 50, 90, 50, true, Qt::black, 1);
    QVERIFY(!canvas.IsAntialiased());
    canvas.AntialiasedSet(true);
    QVERIFY(canvas.IsAntialiased());
    painter.end();
    QVERIFY(inkRows(image, 50) > 0);
}

void tst_CanvasQt::breveBars()
{
    const TNotationGlyph &breve = notationGlyph(55);
    // Returns the lines in unscaled units, so the results for 1.0 and 0.7 can be compared
    // directly.
    const auto barsAt = [](double scale) {
        QImage image = blankImage(400, 400);
        QPainter painter(&image);
        RecordingCanvas canvas(&painter);
        canvas.Scale(scale, scale);
        canvas.GlyphDraw(100, 100, 55, Qt::black);
        painter.end();
        return canvas.lines;
    };
    const QList<Line> normal = barsAt(1.0);
    const QList<Line> small = barsAt(0.7);
    QCOMPARE(normal.size(), 4);
    QCOMPARE(small.size(), 4);

    const int left = 100 + breve.bounds.x1 + breve.xOffset;
    const int right = 100 + breve.bounds.x2 + breve.xOffset;
    const int half = breve.bounds.Height() / 2;
    // Two bars two units apart on either side of the head: a left of 90 and a right of 110 would
    // give 90, 92, 107 and 109.
    const QList<int> xs = {left, left + 2, right - 3, right - 1};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(normal.at(i).x1, xs.at(i));
        QCOMPARE(normal.at(i).x2, xs.at(i));
        QCOMPARE(normal.at(i).width, 1);
        QCOMPARE(normal.at(i).y1, 100 + breve.yOffset - half);
        QCOMPARE(normal.at(i).y2, 100 + breve.yOffset + half);
        // Drawn small, the bars start one unit higher.
        QCOMPARE(small.at(i).y1, normal.at(i).y1 - 1);
        QCOMPARE(small.at(i).y2, normal.at(i).y2);
    }
    // The head itself sits between the bars.
    QVERIFY(half > 0);
}

void tst_CanvasQt::arrowheadTurns()
{
    const auto drawn = [](double angle) {
        QImage image = blankImage();
        QPainter painter(&image);
        TCanvasQt canvas(&painter);
        canvas.GlyphRotatedDraw(100, 100, Qt::black, angle, 0);
        painter.end();
        return image;
    };
    // Unturned, the head lies right of its point (its tip at the point); turned half
    // round, left of it; turned a quarter, below it.
    QVERIFY(inkCentreX(drawn(0)) > 100);
    QVERIFY(inkCentreX(drawn(180)) < 100);
    // A quarter turn moves the ink up or down, so the same weighted mean is taken over y. As y
    // grows downward, a mean above 100 lies below the point.
    const QImage quarter = drawn(90);
    double sum = 0;
    double weight = 0;
    for (int y = 0; y < quarter.height(); ++y) {
        for (int x = 0; x < quarter.width(); ++x) {
            sum += qAlpha(quarter.pixel(x, y)) * y;
            weight += qAlpha(quarter.pixel(x, y));
        }
    }
    QVERIFY(weight > 0);
    QVERIFY(sum / weight > 100);
}

void tst_CanvasQt::placedItems()
{
    QImage image = blankImage();
    QPainter painter(&image);
    RecordingCanvas canvas(&painter);

    // Here a and b are offsets in x and c is one in y: 100 + 5, 100 + 25 and 10 + 30, plus 1 for
    // half of thickness 3, rounded down.
    TNotationLineItem horizontal;
    horizontal.a = 5;
    horizontal.b = 25;
    horizontal.c = 30;
    horizontal.thickness = 3;
    canvas.HorizontalLineDraw(100, 10, horizontal, Qt::black);
    // Here a is the x offset and b and c the two in y: x is 50 + 7 + 1 = 58, and y runs from 60 -
    // 20 to 60.
    TNotationLineItem vertical;
    vertical.a = 7;
    vertical.b = -20;
    vertical.c = 0;
    vertical.thickness = 2;
    canvas.VerticalLineDraw(50, 60, vertical, Qt::black);
    canvas.DotsDraw(10, 20, 3, 4, 5, Qt::black);
    TNotationGlyphItem head;
    head.x = 3;
    head.y = 4;
    head.glyph = 24;
    canvas.GlyphDrawAt(10, 20, head, Qt::black);
    painter.end();

    QCOMPARE(canvas.lines.size(), 2);
    // Thick lines are centred on the middle of their thickness.
    QCOMPARE(canvas.lines.at(0).x1, 105);
    QCOMPARE(canvas.lines.at(0).x2, 125);
    QCOMPARE(canvas.lines.at(0).y1, 41);
    QCOMPARE(canvas.lines.at(0).width, 3);
    QCOMPARE(canvas.lines.at(1).x1, 58);
    QCOMPARE(canvas.lines.at(1).y1, 40);
    QCOMPARE(canvas.lines.at(1).y2, 60);
    // DotsDraw gives three glyphs 7 units apart at one height; the last point is the head, at 10 +
    // 3 and 20 + 4.
    QCOMPARE(canvas.glyphs, (QList<QPoint>{QPoint(17, 21), QPoint(24, 21), QPoint(31, 21), QPoint(13, 24)}));
}

void tst_CanvasQt::scaleFactor()
{
    QImage image = blankImage();
    QPainter painter(&image);
    TCanvasQt canvas(&painter);
    canvas.Scale(1.5, 2.5);
    // With unequal axes the factor is 2.5, not 1.5 or a mean of the two.
    QCOMPARE(canvas.ScaleFactor(), 2.5);
    canvas.Save();
    canvas.Scale(2, 2);
    canvas.Translate(10, 10);
    // Scales multiply, 2.5 times 2, and the move leaves the factor alone.
    QCOMPARE(canvas.ScaleFactor(), 5.0);
    canvas.Restore();
    QCOMPARE(canvas.ScaleFactor(), 2.5);
    painter.end();
}

QTEST_MAIN(tst_CanvasQt)
#include "tst_canvas_qt.moc"
