/*
 * Checks how a time signature is turned into glyphs: which ones are chosen, where each is placed
 * and how the result is painted. The tests go through laidOut, which sets a number and lets
 * BoundsUpdate fill the glyph list and the bounds; the last one also draws the sign onto a canvas
 * that records the calls. Fonts and the time-signature table are loaded once in initTestCase,
 * before anything is laid out. Glyph coordinates are relative to the sign's own origin, with y
 * growing downwards and 0 on the middle staff line.
 */
#include "packaged_time_signatures.h"

#include "content/music/time_sig.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/fonts/notation_glyph_table.h"
#include "notation/system/notation_time_sig.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QTest>

using namespace TTimeSigNS;

namespace {

struct DrawnGlyph
{
    int x;
    int y;
    int glyph;
    QColor colour;
};

// Records glyphs and fills as they arrive and still passes them on to TCanvasQt, so the normal
// painting runs while the test reads exact arguments instead of pixels.
class RecordingCanvas : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    void GlyphDraw(int x, int y, int glyph, const QColor &colour) override
    {
        glyphs.append({x, y, glyph, colour});
        TCanvasQt::GlyphDraw(x, y, glyph, colour);
    }
    void RectFill(int x, int y, int width, int height, const QColor &colour) override
    {
        fills.append(QRect(x, y, width, height));
        // A fill after a glyph would hide it.
        fillAfterGlyph = fillAfterGlyph || !glyphs.isEmpty();
        TCanvasQt::RectFill(x, y, width, height, colour);
    }

    QList<DrawnGlyph> glyphs;
    QList<QRect> fills;
    // Set by the first fill that comes when a glyph is already recorded, and not cleared again, so
    // a later fill can't mask it.
    bool fillAfterGlyph = false;
};

// The number has to be set before BoundsUpdate, which derives glyphs and bounds from it; changing
// it later needs another call, as in relayoutDropsOldGlyphs.
TNotationTimeSig laidOut(int number)
{
    TNotationTimeSig sign;
    sign.timeSigNum = number;
    sign.BoundsUpdate(false);
    return sign;
}

// Relies on the digit glyphs being numbered consecutively from 0, so d must lie in 0 to 9.
int digit(int d)
{
    return NotationGlyphTimeSigDigit0 + d;
}

} // namespace

class tst_NotationSystemTimeSig : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void signs_data();
    void signs();
    void oneDigitFigures_data();
    void oneDigitFigures();
    void twoDigitFigures();
    void boundsHoldEveryGlyph();
    void relayoutDropsOldGlyphs();
    void drawsBackgroundThenGlyphs();

private:
    TPackagedTimeSignatures mMetres;
};

void tst_NotationSystemTimeSig::initTestCase()
{
    notationFontsLoad();
    // The figures come from the time-signature table.
    const QString error = mMetres.load();
    QVERIFY2(error.isEmpty(), qPrintable(error));
    // 12 beats can't come from the 4/4 that unknown codes fall back to, so this shows that the
    // table was really filled.
    QCOMPARE(TTimeSigData::timeSig(ts128).beatCount, 12);
}

void tst_NotationSystemTimeSig::signs_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QList<int>>("glyphs");

    QTest::newRow("common time") << int(tsC) << QList<int>{NotationGlyphTimeSigCommon};
    QTest::newRow("cut time") << int(tsCC) << QList<int>{NotationGlyphTimeSigCut};
    QTest::newRow("no time signature") << int(tsNone) << QList<int>{};
    QTest::newRow("4/4") << int(ts44) << QList<int>{digit(4), digit(4)};
    // Digits are listed as the layout stores them: numerator from left to right, then denominator,
    // so 12/8 gives 1, 2, 8.
    QTest::newRow("12/8") << int(ts128) << QList<int>{digit(1), digit(2), digit(8)};
    QTest::newRow("3/16") << int(ts316) << QList<int>{digit(3), digit(1), digit(6)};
    QTest::newRow("12/16") << int(ts1216) << QList<int>{digit(1), digit(2), digit(1), digit(6)};
}

void tst_NotationSystemTimeSig::signs()
{
    QFETCH(int, number);
    QFETCH(QList<int>, glyphs);

    const TNotationTimeSig sign = laidOut(number);
    // Must come before the loop: a mismatch leaves the function here, so glyphs.at(i) stays within
    // the expected list.
    QCOMPARE(sign.glyphCount, int(glyphs.size()));
    for (int i = 0; i < sign.glyphCount; ++i)
        QCOMPARE(sign.glyphs[std::size_t(i)].glyph, glyphs.at(i));
    if (glyphs.isEmpty()) {
        QVERIFY(!sign.bounds.IsValid());
        QCOMPARE(sign.bounds.Width(), 0);
    }
    if (number == tsC || number == tsCC) {
        // The sign stands where it was put, on the middle line.
        QCOMPARE(sign.glyphs[0].x, 0);
        QCOMPARE(sign.glyphs[0].y, 0);
        QCOMPARE(sign.glyphs[0].rect, glyphBoundingRect(glyphs.at(0)));
    }
}

void tst_NotationSystemTimeSig::oneDigitFigures_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<int>("numeratorBottom");
    QTest::addColumn<int>("denominatorTop");

    // Numerators rest on the middle line, a 2 one unit lower; denominators hang two units
    // below it, one unit higher unless they are 4, one more for 8.
    QTest::newRow("4/4") << int(ts44) << 0 << 2;
    QTest::newRow("2/4") << int(ts24) << 1 << 2;
    QTest::newRow("3/2") << int(ts32) << 0 << 1;
    // For the 8 both corrections add up: 2 - 1 - 1 = 0, so it hangs from the middle line itself.
    QTest::newRow("6/8") << int(ts68) << 0 << 0;
}

void tst_NotationSystemTimeSig::oneDigitFigures()
{
    QFETCH(int, number);
    QFETCH(int, numeratorBottom);
    QFETCH(int, denominatorTop);

    const TNotationTimeSig sign = laidOut(number);
    QCOMPARE(sign.glyphCount, 2);
    const TNotationGlyphItem &numerator = sign.glyphs[0];
    const TNotationGlyphItem &denominator = sign.glyphs[1];
    QCOMPARE(numerator.rect.y2, numeratorBottom);
    QCOMPARE(denominator.rect.y1, denominatorTop);
    // Only moved up or down: both keep the glyph's own horizontal place.
    QCOMPARE(numerator.x, 0);
    QCOMPARE(denominator.x, 0);
    // The placed rectangle is the glyph's rectangle at the item's position.
    QCOMPARE(numerator.rect, glyphPlacedRect(numerator));
    QCOMPARE(denominator.rect, glyphPlacedRect(denominator));
}

void tst_NotationSystemTimeSig::twoDigitFigures()
{
    // 12/8: the tens end a unit left of x 0 and rest on the middle line, the units start at
    // x 1 and rest on y -1, a 2 two units lower; the 8 hangs from y 0.
    TNotationTimeSig sign = laidOut(ts128);
    QCOMPARE(sign.glyphs[0].rect.x2, -1);
    QCOMPARE(sign.glyphs[0].rect.y2, 0);
    // The tens end at -1 and the units start at 1, on either side of x 0; vertically the 2 ends at
    // -1 + 2 = 1.
    QCOMPARE(sign.glyphs[1].rect.x1, 1);
    QCOMPARE(sign.glyphs[1].rect.y2, 1);
    QCOMPARE(sign.glyphs[2].rect.y1, 0);

    // 3/16: both denominator digits hang from y 1, around x 0.
    sign = laidOut(ts316);
    QCOMPARE(sign.glyphs[0].rect.y2, 0);
    QCOMPARE(sign.glyphs[1].rect.x2, -1);
    QCOMPARE(sign.glyphs[1].rect.y1, 1);
    QCOMPARE(sign.glyphs[2].rect.x1, 1);
    QCOMPARE(sign.glyphs[2].rect.y1, 1);

    // A units digit 1 of a numerator rests one unit lower than other digits would.
    sign = laidOut(ts118);
    QCOMPARE(sign.glyphs[1].rect.y2, 0);
    for (int i = 0; i < sign.glyphCount; ++i)
        QCOMPARE(sign.glyphs[std::size_t(i)].rect, glyphPlacedRect(sign.glyphs[std::size_t(i)]));
}

void tst_NotationSystemTimeSig::boundsHoldEveryGlyph()
{
    const TNotationTimeSig sign = laidOut(ts1216);
    TNotationRect expected = sign.glyphs[0].rect;
    for (int i = 1; i < sign.glyphCount; ++i)
        expected.Unite(sign.glyphs[std::size_t(i)].rect);
    QCOMPARE(sign.bounds, expected);
    // Numerator above the middle line, denominator below it.
    QVERIFY(sign.bounds.y1 < 0);
    QVERIFY(sign.bounds.y2 > 2);
}

void tst_NotationSystemTimeSig::relayoutDropsOldGlyphs()
{
    TNotationTimeSig sign = laidOut(ts1216);
    QCOMPARE(sign.glyphCount, 4);
    // The same object is laid out repeatedly: 4 glyphs, then none, then 1. Each BoundsUpdate has
    // to replace the earlier glyphs and bounds; if the 12/16 bounds survived, the last comparison
    // would see more than the common-time glyph.
    sign.timeSigNum = tsNone;
    sign.BoundsUpdate(false);
    QCOMPARE(sign.glyphCount, 0);
    QVERIFY(!sign.bounds.IsValid());
    sign.timeSigNum = tsC;
    sign.BoundsUpdate(false);
    QCOMPARE(sign.glyphCount, 1);
    QCOMPARE(sign.bounds, glyphBoundingRect(NotationGlyphTimeSigCommon));
}

void tst_NotationSystemTimeSig::drawsBackgroundThenGlyphs()
{
    QImage image(200, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    RecordingCanvas canvas(&painter);

    TNotationTimeSig sign = laidOut(ts34);
    // The sign's own 10, 5 and the draw offset 100, 50 add up to the origin 110, 55 used in the
    // checks below. All four numbers differ, so swapping x and y or dropping one offset shows up.
    sign.x = 10;
    sign.y = 5;
    sign.backgroundColor = Qt::yellow;
    sign.ColorSet(Qt::red);
    sign.Draw(&canvas, 100, 50);
    painter.end();

    QCOMPARE(canvas.fills.size(), 1);
    QVERIFY(!canvas.fillAfterGlyph);
    // Bounds are relative to the origin and start at a negative y, because the numerator rises
    // above the middle line, so the fill begins above 55.
    QCOMPARE(canvas.fills.at(0), QRect(110 + sign.bounds.x1, 55 + sign.bounds.y1, sign.bounds.Width(),
                                       sign.bounds.Height()));
    QCOMPARE(canvas.glyphs.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const DrawnGlyph &drawn = canvas.glyphs.at(i);
        QCOMPARE(drawn.glyph, sign.glyphs[std::size_t(i)].glyph);
        QCOMPARE(drawn.x, 110 + sign.glyphs[std::size_t(i)].x);
        QCOMPARE(drawn.y, 55 + sign.glyphs[std::size_t(i)].y);
        QCOMPARE(drawn.colour, QColor(Qt::red));
    }
}

QTEST_MAIN(tst_NotationSystemTimeSig)
#include "tst_notation_system_time_sig.moc"
