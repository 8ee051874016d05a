/*
 * Checks the table that maps slot numbers to music font glyphs. For each listed slot it compares
 * the stored code, size and weight, then draws the glyph through the canvas and measures the ink
 * against the font's own metadata and the slot's layout rectangle. Further tests cover the font
 * family, hand-made adjustments to the bounds, unused slots and repeated loading. The fonts must
 * be loaded before a slot is read, which initTestCase does for all tests.
 */
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/fonts/notation_glyph_table.h"
#include "test_paths.h"

#include <QtGui/QFontDatabase>
#include <QtGui/QFontInfo>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

namespace {

// Glyph boxes of the music font in staff spaces (4 to the em), by SMuFL glyph name.
QJsonObject glyphBoxes()
{
    // The file is read on the first call and kept for the rest of the run. If it can't be opened
    // or parsed the result is empty, and initTestCase turns that into a failure before any glyph
    // test starts.
    static const QJsonObject boxes = [] {
        QFile file(kdTestPath(KD_MUSIC_FONT_METADATA));
        if (!file.open(QIODevice::ReadOnly))
            return QJsonObject();
        return QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("glyphBBoxes")).toObject();
    }();
    return boxes;
}

// The ink of everything drawn on image, in image pixels.
QRect inkRect(const QImage &image)
{
    // The limits start out reversed, so the first ink pixel sets all four. If none is found, right
    // stays at -1 and a null rectangle is returned.
    int left = image.width();
    int top = image.height();
    int right = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        // Reading a row as QRgb needs a 32-bit image format, which drawnGlyph provides.
        const QRgb *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // The background is transparent, so alpha alone tells ink from paper. The threshold of
            // 96 out of 255 leaves out the faint pixels of smoothed edges.
            if (qAlpha(line[x]) > 96) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
}

// Pixel rows with ink in column x.
int inkInColumn(const QImage &image, int x)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        count += qAlpha(image.pixel(x, y)) > 96 ? 1 : 0;
    return count;
}

constexpr int Scale = 4;
// The origin leaves room on all sides for glyphs that reach left of it or above the baseline. In
// the image it falls at pixel 240, 320.
constexpr int OriginX = 60;
constexpr int OriginY = 80;

// Draws one slot enlarged on an otherwise empty image of 800 by 800 pixels, so that any ink found
// belongs to that glyph. An undefined slot leaves the image blank.
QImage drawnGlyph(int slot)
{
    QImage image(200 * Scale, 200 * Scale, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    TCanvasQt canvas(&painter);
    canvas.Scale(Scale, Scale);
    canvas.GlyphDraw(OriginX, OriginY, slot, Qt::black);
    painter.end();
    return image;
}

} // namespace

class tst_NotationGlyphTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void musicFontFamily();
    void glyphSlots_data();
    void glyphSlots();
    void arrowheadPointsBack();
    void measuredBounds();
    void emptySlots();
    void secondLoadChangesNothing();
};

void tst_NotationGlyphTable::initTestCase()
{
    notationFontsLoad();
    // A failure here stops the whole test class, so missing metadata shows up once, with its path,
    // and not as a failure in every row.
    QVERIFY2(!glyphBoxes().isEmpty(), qPrintable(kdTestPath(KD_MUSIC_FONT_METADATA)));
}

void tst_NotationGlyphTable::musicFontFamily()
{
    // Registered under its own name, and that name is what the glyphs ask for.
    QCOMPARE(notationMusicFontFamily(), QStringLiteral("Bravura"));
    const QFont font = notationGlyph(6).font;
    QCOMPARE(font.family(), notationMusicFontFamily());
    // QFont repeats the family it was asked for, while QFontInfo tells which one is really used.
    // Without this check a substituted font would go unnoticed.
    QVERIFY(QFontInfo(font).exactMatch());
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Bravura"));
}

void tst_NotationGlyphTable::glyphSlots_data()
{
    QTest::addColumn<int>("slot");
    QTest::addColumn<QString>("symbol");
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("size");
    QTest::addColumn<bool>("bold");

    // The slot number is part of the row's name because symbols recur: accidentalFlat is in both
    // slot 2 and slot 51. The size is the nominal one, before the enlargement that glyphSlots
    // works out.
    const auto row = [](int slot, const char *symbol, int code, int size, bool bold = false) {
        QTest::addRow("%d %s", slot, symbol) << slot << QString::fromLatin1(symbol) << code << size << bold;
    };
    row(1, "accidentalDoubleFlat", 0xE264, 27);
    row(2, "accidentalFlat", 0xE260, 27);
    row(3, "accidentalNatural", 0xE261, 28);
    row(4, "accidentalSharp", 0xE262, 28);
    row(5, "accidentalDoubleSharp", 0xE263, 28);
    row(6, "gClef", 0xE050, 30);
    row(7, "fClef", 0xE062, 30);
    row(8, "cClef", 0xE05C, 30);
    row(9, "unpitchedPercussionClef1", 0xE069, 30);
    row(10, "noteheadWhole", 0xE0A2, 28);
    row(19, "restQuarter", 0xE4E5, 30);
    row(20, "rest8th", 0xE4E6, 30);
    row(21, "rest16th", 0xE4E7, 30);
    row(22, "rest32nd", 0xE4E8, 30);
    row(23, "noteheadHalf", 0xE0A3, 26);
    row(24, "noteheadBlack", 0xE0A4, 27);
    row(25, "flag8thUp", 0xE240, 30);
    row(26, "flag16thUp", 0xE242, 30);
    row(28, "flag8thDown", 0xE241, 30);
    row(29, "flag16thDown", 0xE243, 30);
    row(31, "augmentationDot", 0xE1E7, 26);
    row(32, "timeSigCommon", 0xE08A, 30);
    row(33, "timeSigCutCommon", 0xE08B, 30);
    const char *digits[] = {"timeSig0", "timeSig1", "timeSig2", "timeSig3", "timeSig4",
                            "timeSig5", "timeSig6", "timeSig7", "timeSig8", "timeSig9"};
    const int digitSizes[] = {30, 29, 29, 30, 29, 29, 29, 29, 29, 30};
    // The digits have consecutive slots and codes, but not one common size: digit 7 is slot 41,
    // code 0xE087, size 29.
    for (int d = 0; d < 10; ++d)
        row(34 + d, digits[d], 0xE080 + d, digitSizes[d]);
    row(44, "csymMajorSeventh", 0xE873, 12);
    row(45, "csymHalfDiminished", 0xE871, 9);
    row(46, "csymDiminished", 0xE870, 9);
    row(47, "csymMajorSeventh", 0xE873, 12, true);
    row(48, "csymHalfDiminished", 0xE871, 9, true);
    row(49, "csymDiminished", 0xE870, 9, true);
    row(50, "accidentalDoubleFlat", 0xE264, 28, true);
    row(51, "accidentalFlat", 0xE260, 28, true);
    row(52, "accidentalNatural", 0xE261, 28, true);
    row(53, "accidentalSharp", 0xE262, 28, true);
    row(54, "accidentalDoubleSharp", 0xE263, 28, true);
    row(55, "noteheadWhole", 0xE0A2, 26);
    row(56, "csymMajorSeventh", 0xE873, 18);
    row(57, "csymHalfDiminished", 0xE871, 13);
    row(58, "csymDiminished", 0xE870, 13);
    row(59, "csymMajorSeventh", 0xE873, 18, true);
    row(60, "csymHalfDiminished", 0xE871, 13, true);
    row(61, "csymDiminished", 0xE870, 13, true);
    row(62, "arrowheadBlackLeft", 0xEB7E, 30);
}

void tst_NotationGlyphTable::glyphSlots()
{
    QFETCH(int, slot);
    QFETCH(QString, symbol);
    QFETCH(int, code);
    QFETCH(int, size);
    QFETCH(bool, bold);

    const TNotationGlyph &glyph = notationGlyph(slot);
    QCOMPARE(int(glyph.code), code);
    // Whole-number arithmetic, multiplied before dividing and rounded down: size 30 gives 3960 /
    // 100 = 39, and 27 gives 35.
    QCOMPARE(glyph.pixelSize, size * 132 / 100);
    QCOMPARE(glyph.font.pixelSize(), glyph.pixelSize);
    QCOMPARE(glyph.font.bold(), bold);

    // Drawn through the canvas at four times the size, the ink has the shape and place
    // that the font's own metadata gives the named symbol.
    const QImage image = drawnGlyph(slot);
    const QRect ink = inkRect(image);
    QVERIFY2(ink.isValid(), "nothing drawn");

    const QJsonObject box = glyphBoxes().value(symbol).toObject();
    QVERIFY2(!box.isEmpty(), qPrintable(symbol));
    const QJsonArray ne = box.value(QStringLiteral("bBoxNE")).toArray();
    const QJsonArray sw = box.value(QStringLiteral("bBoxSW")).toArray();
    // The metadata counts in staff spaces, four to the em, so a pixel size of 39 makes one space
    // 9.75 canvas units.
    const double unitsPerSpace = glyph.pixelSize / 4.0;
    // The pen starts at the left edge of the slot's bounds, moved by the x adjustment. Slot 55
    // begins 2 units further in, past the room kept for its left-hand bars.
    const double originX = (OriginX + glyph.bounds.x1 + glyph.xOffset + (slot == 55 ? 2 : 0)) * Scale;
    const double originY = (OriginY + glyph.yOffset) * Scale;
    const double expectedLeft = originX + sw.at(0).toDouble() * unitsPerSpace * Scale;
    const double expectedRight = originX + ne.at(0).toDouble() * unitsPerSpace * Scale;
    // Metadata heights grow upwards and image rows downwards, so the north-east corner gives the
    // top edge and is subtracted.
    const double expectedTop = originY - ne.at(1).toDouble() * unitsPerSpace * Scale;
    const double expectedBottom = originY - sw.at(1).toDouble() * unitsPerSpace * Scale;

    // Three pixels for rounding and smoothing plus 3 % of the longer side: a glyph 100 pixels high
    // may be off by 6.
    const double tolerance = 3.0 + 0.03 * std::max(expectedRight - expectedLeft, expectedBottom - expectedTop);
    const QString message = QStringLiteral("%1: ink %2,%3 %4x%5, expected %6,%7 to %8,%9")
                                .arg(symbol)
                                .arg(ink.left())
                                .arg(ink.top())
                                .arg(ink.width())
                                .arg(ink.height())
                                .arg(expectedLeft)
                                .arg(expectedTop)
                                .arg(expectedRight)
                                .arg(expectedBottom);
    if (slot == 55) {
        // The bars either side widen the ink; its height is the head's.
        QVERIFY2(ink.left() < expectedLeft && ink.right() + 1 > expectedRight, qPrintable(message));
    } else {
        // The font has no bold face: the bold forms are drawn thickened up and to the right.
        const double boldExtra = bold ? 2.0 * Scale : 0.0;
        QVERIFY2(std::abs(ink.left() - expectedLeft) <= tolerance, qPrintable(message));
        // QRect's right edge is the last pixel inside, so 1 is added to compare it with a true
        // edge: ink in pixels 10 to 19 ends at 20. Bold forms get 8 more pixels here and at the
        // top, but none at the left or bottom.
        QVERIFY2(std::abs(ink.right() + 1 - expectedRight) <= tolerance + boldExtra, qPrintable(message));
    }
    QVERIFY2(std::abs(ink.top() - expectedTop) <= tolerance + (bold ? 2.0 * Scale : 0.0), qPrintable(message));
    QVERIFY2(std::abs(ink.bottom() + 1 - expectedBottom) <= tolerance, qPrintable(message));

    // The slot's rectangle, where layout expects the glyph, holds its ink.
    const TNotationRect placed = glyphBoundingRect(slot).Translated(OriginX, OriginY);
    const int margin = 2 * Scale;
    QVERIFY2(ink.left() >= placed.x1 * Scale - margin && ink.right() < placed.x2 * Scale + margin,
             qPrintable(message));
    QVERIFY2(ink.top() >= placed.y1 * Scale - margin && ink.bottom() < placed.y2 * Scale + margin,
             qPrintable(message));
    // ... and is no larger than the glyph needs.
    QVERIFY2(placed.Height() * Scale <= ink.height() + 2 * margin, qPrintable(message));
    // Slot 55 may be 16 pixels wider, which is the 4 units of extra width that measuredBounds
    // expects for its bars.
    QVERIFY2(placed.Width() * Scale <= ink.width() + 2 * margin + (slot == 55 ? 4 * Scale : 0), qPrintable(message));
}

void tst_NotationGlyphTable::arrowheadPointsBack()
{
    // Lines draw the head unturned at their start: its tip points left, away from the line.
    const QImage image = drawnGlyph(62);
    const QRect ink = inkRect(image);
    QVERIFY(ink.isValid());
    // The columns compared lie two pixels inside each end, away from the smoothed edge. Fewer
    // inked rows on the left mean that the narrow tip is there.
    QVERIFY(inkInColumn(image, ink.left() + 2) < inkInColumn(image, ink.right() - 2));
}

void tst_NotationGlyphTable::measuredBounds()
{
    // Measures with the very font the table holds, so the checks below concern just the
    // adjustments made on top of the measured box and don't depend on fixed pixel numbers.
    const auto measured = [](int slot) {
        const TNotationGlyph &glyph = notationGlyph(slot);
        return QFontMetrics(glyph.font).boundingRect(QChar(glyph.code));
    };
    // Centred on the origin moved by the x adjustment, widened by the width adjustment.
    const QRect flag = measured(25);
    // With a measured width of 11, half is 5 after rounding down, so the box runs from 1 - 5 = -4
    // to -4 + 11 + 1 = 8.
    QCOMPARE(notationGlyph(25).bounds, TNotationRect(1 - flag.width() / 2, flag.top(), 1 - flag.width() / 2 + flag.width() + 1,
                                                     flag.top() + flag.height()));
    QCOMPARE(notationGlyph(25).xOffset, 1);
    QCOMPARE(notationGlyph(25).yOffset, 10);
    // The breve head's rectangle has room for the bars on both sides.
    QCOMPARE(notationGlyph(55).bounds.Width(), measured(55).width() + 4);
    // The treble clef reaches one unit lower, the time-signature zero sits one unit higher.
    const QRect clef = measured(6);
    QCOMPARE(notationGlyph(6).bounds.y2, clef.top() + clef.height() + 1);
    QCOMPARE(notationGlyph(6).bounds.y1, clef.top());
    const QRect zero = measured(34);
    // Top and height are checked together: the zero's box moves up without growing, whereas the
    // clef's grows downwards with its top in place.
    QCOMPARE(notationGlyph(34).bounds.y1, zero.top() - 1);
    QCOMPARE(notationGlyph(34).bounds.Height(), zero.height());
}

void tst_NotationGlyphTable::emptySlots()
{
    // Slots 11, 18, 27 and 30 are gaps among the used numbers, while 0, 63 and -1 lie outside the
    // range 1 to 62. The lookup has to accept them all and give an undefined glyph, an empty
    // rectangle and no ink.
    for (int slot : {0, 11, 18, 27, 30, 63, -1}) {
        QVERIFY(!notationGlyph(slot).IsDefined());
        QCOMPARE(glyphBoundingRect(slot), TNotationRect());
        QVERIFY(inkRect(drawnGlyph(slot)).isNull());
    }
}

void tst_NotationGlyphTable::secondLoadChangesNothing()
{
    // Both slots have a one-unit adjustment of their bounds, so a load that applied it a second
    // time would show up here. The family list would reveal a font registered again under a
    // further name.
    const QStringList familiesBefore = QFontDatabase::families();
    const TNotationRect clef = glyphBoundingRect(6);
    const TNotationRect zero = glyphBoundingRect(34);
    notationFontsLoad();
    QCOMPARE(QFontDatabase::families(), familiesBefore);
    QCOMPARE(glyphBoundingRect(6), clef);
    QCOMPARE(glyphBoundingRect(34), zero);
}

// Fonts and font metrics need a GUI application object, which this macro creates before the tests
// run.
QTEST_MAIN(tst_NotationGlyphTable)
#include "tst_notation_glyph_table.moc"
