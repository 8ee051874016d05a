/*
 * Checks the clef symbol and the staff braces: the pitch of a clef's middle line, the octave
 * number above or below a clef, and where braces are drawn. Layout and drawing are separate steps,
 * so a test sets the members, calls BoundsUpdate, and only then calls Draw. Drawing goes to a
 * canvas that counts or notes the calls and passes them on to the real one, which paints into a
 * small image. The expected positions are worked out again here from glyph bounds and font
 * metrics.
 */
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/fonts/notation_glyph_table.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_staff_position.h"
#include "notation/symbols/notation_clef.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

using namespace TClefTypeNS;

namespace {

// One TextDraw call, together with the pixel size of the font set at that moment.
struct DrawnText
{
    int x, y;
    QString text;
    int pixelSize;
};

// Notes each call before forwarding it, so painting still takes place. The inherited constructors
// leave the counters at 0, which is why a new canvas is made for each drawing.
class RecordingCanvas : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    void FontSet(const QFont &font) override
    {
        // TextDraw receives no font, so the last one set is kept here to supply the pixel size of
        // later texts.
        mFont = font;
        TCanvasQt::FontSet(font);
    }
    void GlyphDraw(int x, int y, int glyph, const QColor &colour) override
    {
        ++glyphs;
        TCanvasQt::GlyphDraw(x, y, glyph, colour);
    }
    void TextDraw(int x, int y, const QString &text) override
    {
        texts.append({x, y, text, mFont.pixelSize()});
        TCanvasQt::TextDraw(x, y, text);
    }
    void TextItemDraw(int dx, int dy, const TNotationTextItem &item, const QColor &colour) override
    {
        ++textItems;
        TCanvasQt::TextItemDraw(dx, dy, item, colour);
    }

    int glyphs = 0;
    int textItems = 0;
    QList<DrawnText> texts;

private:
    QFont mFont;
};

struct Paint
{
    Paint()
        : image(200, 400, QImage::Format_ARGB32_Premultiplied),
          painter(&image),
          canvas(&painter)
    {
        image.fill(Qt::white);
    }
    // The order of these members matters: the painter takes the image's address and the canvas the
    // painter's. Destruction runs in reverse, so the painter ends before its image goes.
    QImage image;
    QPainter painter;
    RecordingCanvas canvas;
};

} // namespace

class tst_NotationClef : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void middleLine_data();
    void middleLine();
    void octaveNumber_data();
    void octaveNumber();
    void noClef();
    void braces_data();
    void braces();
};

void tst_NotationClef::initTestCase()
{
    // Qt Test calls initTestCase once before the other tests, so the fonts are there when glyph
    // bounds and text widths are measured.
    notationFontsLoad();
}

// The table's middle-line note is the note that pitch arithmetic puts on position 0.
void tst_NotationClef::middleLine_data()
{
    QTest::addColumn<int>("clef");
    QTest::newRow("treble") << int(ctTreble);
    QTest::newRow("bass") << int(ctBass);
    QTest::newRow("alto") << int(ctAlto);
    QTest::newRow("tenor") << int(ctTenor);
}

void tst_NotationClef::middleLine()
{
    QFETCH(int, clef);
    const TNotationClefInfo &info = notationClefInfo(clef);
    int noteName = 0;
    int octave = 0;
    staffPositionToNote(0, TClefType(clef), noteName, octave);
    // Semitones of the seven natural notes above C. Note names come in steps of 5, so dividing by
    // 5 gives the index: noteName 30 in octave 5 gives 12 * 5 + 11 = 71.
    const int naturalSemitones[] = {0, 2, 4, 5, 7, 9, 11};
    QCOMPARE(12 * octave + naturalSemitones[noteName / 5], info.middleLineMidi);
    QVERIFY(info.glyph != 0);
}

void tst_NotationClef::octaveNumber_data()
{
    QTest::addColumn<int>("clef");
    QTest::addColumn<int>("shift");
    QTest::addColumn<QString>("text");

    QTest::newRow("treble down one") << int(ctTreble) << -1 << QStringLiteral("8");
    QTest::newRow("treble up two") << int(ctTreble) << 2 << QStringLiteral("15");
    QTest::newRow("treble up one") << int(ctTreble) << 1 << QStringLiteral("8");
    QTest::newRow("bass down two") << int(ctBass) << -2 << QStringLiteral("15");
    QTest::newRow("percussion down") << int(ctPercussion) << -1 << QStringLiteral("8");
    // A null QString compares equal to an empty one, so this row expects no number.
    QTest::newRow("alto, no shift") << int(ctAlto) << 0 << QString();
}

// The number stands 4 units clear of the clef, and never nearer the staff than 4 units
// beyond its outer lines.
void tst_NotationClef::octaveNumber()
{
    QFETCH(int, clef);
    QFETCH(int, shift);
    QFETCH(QString, text);

    TNotationClef symbol;
    symbol.clefType = clef;
    symbol.octaveShift = shift;
    symbol.BoundsUpdate(true);
    QCOMPARE(symbol.octaveText.text, text);
    // The table gives the glyph a vertical offset of its own, so its bounds are moved by glyphY
    // before being compared with the symbol's.
    const TNotationRect glyph = glyphBoundingRect(notationClefInfo(clef).glyph)
                                    .Translated(0, notationClefInfo(clef).glyphY);
    if (shift > 0) {
        QCOMPARE(symbol.octaveText.font, int(TNotationFontRoleNS::FontClefOctaveTop));
        // Smaller y is higher. A glyph top of -35 puts the number at -39, while a top of -10 gives
        // way to the staff line at -20 and puts it at -24.
        QCOMPARE(symbol.octaveText.y, std::min(glyph.y1, -20) - 4);
        QVERIFY(symbol.bounds.y1 <= symbol.octaveText.rect.y1);
    } else if (shift < 0) {
        QCOMPARE(symbol.octaveText.font, int(TNotationFontRoleNS::FontClefOctaveBottom));
        // The lower limit is 21 rather than 20, so the number stands at 25 at the nearest.
        QCOMPARE(symbol.octaveText.y, std::max(glyph.y2, 21) + 4);
        QVERIFY(symbol.octaveText.y >= 25);
        QVERIFY(symbol.bounds.y2 >= symbol.octaveText.rect.y2);
    } else {
        QCOMPARE(symbol.bounds, glyph);
    }
    Paint paint;
    symbol.Draw(&paint.canvas, 50, 200);
    // The clef is the one glyph; the octave number is drawn as a text item and counted apart.
    QCOMPARE(paint.canvas.glyphs, 1);
    QCOMPARE(paint.canvas.textItems, text.isEmpty() ? 0 : 1);
}

void tst_NotationClef::noClef()
{
    TNotationClef symbol;
    symbol.clefType = ctNone;
    // A shift is set on purpose: the number has to be missing because there is no clef, not
    // because the shift is 0.
    symbol.octaveShift = 1;
    symbol.BoundsUpdate(true);
    QVERIFY(symbol.octaveText.text.isEmpty());
    Paint paint;
    symbol.Draw(&paint.canvas, 50, 200);
    QCOMPARE(paint.canvas.glyphs, 0);
    QCOMPARE(paint.canvas.textItems, 0);
}

void tst_NotationClef::braces_data()
{
    QTest::addColumn<QList<int>>("ys");
    QTest::addColumn<QList<bool>>("braced");
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<QList<int>>("drawnFrom");

    QTest::newRow("one staff") << QList<int>{0} << QList<bool>{true} << false << QList<int>{};
    QTest::newRow("piano staves") << QList<int>{0, 80} << QList<bool>{true, false} << false << QList<int>{0};
    QTest::newRow("unbraced") << QList<int>{0, 80} << QList<bool>{false, false} << false << QList<int>{};
    // A flag joins a staff to the one after it, so on the last staff it draws nothing.
    QTest::newRow("last staff braced") << QList<int>{0, 80} << QList<bool>{false, true} << false << QList<int>{};
    // Staff 1 is already the lower end of the brace from staff 0, so its own flag is passed over
    // and the next brace starts at staff 2.
    QTest::newRow("two pairs") << QList<int>{0, 80, 160, 240} << QList<bool>{true, true, true, false} << false
                               << QList<int>{0, 2};
    QTest::newRow("one-line staves") << QList<int>{0, 30} << QList<bool>{true, false} << true << QList<int>{0};
}

// A brace spans from the top line of one staff to the bottom line of the next and ends
// 18 units right of the symbol unless it is wider.
void tst_NotationClef::braces()
{
    QFETCH(QList<int>, ys);
    QFETCH(QList<bool>, braced);
    QFETCH(bool, oneLine);
    QFETCH(QList<int>, drawnFrom);

    TNotationBraces braces;
    braces.x = 10;
    braces.y = 5;
    for (int i = 0; i < ys.size(); ++i)
        braces.staves.append({ys.at(i), oneLine, braced.at(i)});
    braces.BoundsUpdate(true);
    // The bounds are the same small rectangle in each row, whatever the number and distance of the
    // staves.
    QCOMPARE(braces.bounds, TNotationRect(0, -1, 5, 1));
    Paint paint;
    braces.Draw(&paint.canvas, 100, 20);
    // A wrong count ends the test here, which keeps the at(k) below within range.
    QCOMPARE(paint.canvas.texts.size(), drawnFrom.size());
    for (int k = 0; k < drawnFrom.size(); ++k) {
        const int i = drawnFrom.at(k);
        // For staves at 0 and 80 the span runs from -20 to 101, so the brace has pixel size 121
        // and is drawn at y 20 + 5 + 101 = 126. Index i + 1 exists because no row expects a brace
        // from its last staff.
        const int top = ys.at(i) - (oneLine ? 10 : 20);
        const int bottom = ys.at(i + 1) + (oneLine ? 11 : 21);
        const DrawnText &drawn = paint.canvas.texts.at(k);
        QCOMPARE(drawn.text, QString(QChar(0xE000)));
        QCOMPARE(drawn.pixelSize, bottom - top);
        QCOMPARE(drawn.y, 20 + 5 + bottom);
        QFont font(notationMusicFontFamily());
        font.setPixelSize(bottom - top);
        const int width = QFontMetrics(font).horizontalAdvance(QChar(0xE000));
        // The left edge is 100 + 10 = 110. A brace 12 wide starts at 116 so that it ends at 128;
        // one 20 wide starts at 110 and reaches past 128.
        if (width >= 18)
            QCOMPARE(drawn.x, 110);
        else
            QCOMPARE(drawn.x + width, 110 + 18);
    }
}

// QTEST_MAIN also creates the application object, which fonts and font metrics need.
QTEST_MAIN(tst_NotationClef)
#include "tst_notation_clef.moc"
