/*
 * Tests TNotationPrompt, the shape that shows at the pointer what would be entered: a note, a rest
 * or a cursor form picked by a duration of 0 or below. Drawing goes to a canvas that records each
 * call and then paints it as usual, so the tests compare kinds, places and colours instead of
 * pixels. The other tests cover what the prompt does to real events: it borrows the beams of its
 * neighbours and highlights the current event, and must hand the beams back unchanged.
 */
#include "content/music/note_name.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/symbols/notation_event_colors.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_prompt.h"
#include "widget/skin/skinning.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

using namespace TNoteNameNS;
using namespace TNotationBeamStyleNS;

namespace {

// One recorded drawing call. The kind includes the glyph number or line width. For an ellipse or
// pixmap a to d are x, y, width and height, for a line its two end points, and for a glyph x and y
// followed by zeros. A pixmap has an invalid colour.
struct Drawn
{
    QString kind;
    int a, b, c, d;
    QColor colour;
};

// Notes each call in drawing order before passing it on. The order matters to tests that look at
// the first item.
class RecordingCanvas : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    void EllipseDraw(int x, int y, int width, int height, int penWidth, const QColor &pen,
                     const QColor &fill) override
    {
        items.append({QStringLiteral("ellipse"), x, y, width, height, pen});
        TCanvasQt::EllipseDraw(x, y, width, height, penWidth, pen, fill);
    }
    void GlyphDraw(int x, int y, int glyph, const QColor &colour) override
    {
        items.append({QStringLiteral("glyph %1").arg(glyph), x, y, 0, 0, colour});
        TCanvasQt::GlyphDraw(x, y, glyph, colour);
    }
    void LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle) override
    {
        items.append({QStringLiteral("line %1").arg(width), x1, y1, x2, y2, colour});
        TCanvasQt::LineDraw(x1, y1, x2, y2, width, colour, penStyle);
    }
    void PixmapDraw(const QPixmap &pixmap, int x, int y) override
    {
        items.append({QStringLiteral("pixmap"), x, y, pixmap.width(), pixmap.height(), QColor()});
        TCanvasQt::PixmapDraw(pixmap, x, y);
    }

    QList<Drawn> items;
};

struct Paint
{
    Paint()
        : image(200, 200, QImage::Format_ARGB32_Premultiplied),
          painter(&image),
          canvas(&painter)
    {
        image.fill(Qt::white);
    }
    // Members are built in this order and destroyed in reverse. The painter needs the image and
    // the canvas needs the painter, so the three must not be reordered.
    QImage image;
    QPainter painter;
    RecordingCanvas canvas;
};

// Makes the prompt a quarter with a single note. Clearing first keeps a second call from building
// a chord.
void notePrompt(TNotationPrompt &prompt, int name, int octave)
{
    prompt.duration = 4;
    prompt.notes.Clear();
    prompt.notes.NoteAdd(name, octave, false, false);
}

} // namespace

class tst_NotationPrompt : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void shapes_data();
    void shapes();
    void currentEventHidesPrompt_data();
    void currentEventHidesPrompt();
    void range_data();
    void range();
    void borrowedBeams();
    void tieTick();
    void columnDraw();
    void currentEventHighlight();
};

void tst_NotationPrompt::initTestCase()
{
    TSkinning::buildColorTable(2);
    notationFontsLoad();
    QVERIFY(notationPromptColor().isValid());
    QVERIFY(notationPromptColor() != notationSelectColor());
}

void tst_NotationPrompt::shapes_data()
{
    QTest::addColumn<int>("duration");
    QTest::addColumn<QStringList>("kinds");

    QTest::newRow("nothing") << 0 << QStringList{};
    QTest::newRow("-6 nothing") << -6 << QStringList{};
    QTest::newRow("-7 nothing") << -7 << QStringList{};
    QTest::newRow("crosshair") << -1 << QStringList{"ellipse", "line 1", "line 1"};
    // For -2 to -4 the glyph number is the duration without its sign.
    QTest::newRow("flat") << -2 << QStringList{"glyph 2"};
    QTest::newRow("natural") << -3 << QStringList{"glyph 3"};
    QTest::newRow("sharp") << -4 << QStringList{"glyph 4"};
    QTest::newRow("bar line") << -5 << QStringList{"line 2"};
    QTest::newRow("selection line") << -8 << QStringList{"line 2"};
    QTest::newRow("picture") << -9 << QStringList{"pixmap"};
}

// Cursor shapes stand at the prompt's position, in the prompt colour unless they are
// the selection line.
void tst_NotationPrompt::shapes()
{
    QFETCH(int, duration);
    QFETCH(QStringList, kinds);

    TNotationPrompt prompt;
    prompt.duration = duration;
    prompt.lineTop = -30;
    prompt.lineBottom = 40;
    prompt.picture = QPixmap(12, 8);
    prompt.pictureOffset = {-6, -4};
    prompt.Place(70, 90);
    // A cursor shape keeps the point as its own position, unlike a note, which stays at 0 in a
    // column that is moved instead.
    QCOMPARE(prompt.x, 70);
    QCOMPARE(prompt.y, 90);
    QVERIFY(prompt.placed);
    Paint paint;
    // The origin is added to the position, so the shape stands at 70 + 5 = 75 and 90 + 10 = 100.
    prompt.Draw(&paint.canvas, 5, 10);
    QStringList got;
    for (const Drawn &d : paint.canvas.items)
        got.append(d.kind);
    QCOMPARE(got, kinds);
    for (const Drawn &d : paint.canvas.items) {
        // A picture has no pen colour to compare; only its offset from the point is checked.
        if (d.kind == QLatin1String("pixmap")) {
            QCOMPARE(QPoint(d.a, d.b), QPoint(75 - 6, 100 - 4));
            continue;
        }
        QCOMPARE(d.colour, duration == -8 ? notationSelectColor() : notationPromptColor());
        // The circle is 20 wide and centred on the point: 75 - 10 = 65 and 100 - 10 = 90.
        if (d.kind == QLatin1String("ellipse"))
            QCOMPARE(QRect(d.a, d.b, d.c, d.d), QRect(65, 90, 20, 20));
        // The line's ends are relative to the point: 100 - 30 = 70 and 100 + 40 = 140. QRect
        // merely packs the two end points for one comparison.
        if (d.kind == QLatin1String("line 2"))
            QCOMPARE(QRect(QPoint(d.a, d.b), QPoint(d.c, d.d)), QRect(QPoint(75, 70), QPoint(75, 140)));
        if (d.kind.startsWith(QLatin1String("glyph")))
            QCOMPARE(QPoint(d.a, d.b), QPoint(75, 100));
    }
}

void tst_NotationPrompt::currentEventHidesPrompt_data()
{
    QTest::addColumn<int>("duration");
    QTest::newRow("quarter") << 4;
    QTest::newRow("crosshair") << -1;
    QTest::newRow("bar line") << -5;
}

void tst_NotationPrompt::currentEventHidesPrompt()
{
    QFETCH(int, duration);
    TNotationPrompt prompt;
    TNotationEvent existing;
    if (duration > 0)
        notePrompt(prompt, nnG, 5);
    prompt.duration = duration;
    prompt.tie = true;
    prompt.shown = true;
    prompt.Place(10, 10);
    // Shown, placed and tied, the prompt has what it needs to be drawn; the current event alone
    // keeps both drawing calls silent.
    prompt.CurrentEventSet(&existing);
    Paint paint;
    prompt.ColumnDraw(&paint.canvas);
    prompt.Draw(&paint.canvas, 0, 0);
    QVERIFY(paint.canvas.items.isEmpty());
}

void tst_NotationPrompt::range_data()
{
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("octave");
    QTest::addColumn<bool>("inRange");

    // The range runs from C in octave 4 to A in octave 5.
    QTest::newRow("top of the range") << int(nnA) << 5 << true;
    QTest::newRow("above it") << int(nnB) << 5 << false;
    // Octaves change at C. By name C comes before A, so the octave has to be compared first to
    // find this one too high; likewise B in octave 3 is just below the lowest C.
    QTest::newRow("an octave above") << int(nnC) << 6 << false;
    QTest::newRow("bottom of the range") << int(nnC) << 4 << true;
    QTest::newRow("below it") << int(nnB) << 3 << false;
    QTest::newRow("inside") << int(nnF) << 4 << true;
}

void tst_NotationPrompt::range()
{
    QFETCH(int, name);
    QFETCH(int, octave);
    QFETCH(bool, inRange);

    TNotationPrompt prompt;
    prompt.rangeHigh = TPitch(nnA, 5);
    prompt.rangeLow = TPitch(nnC, 4);
    notePrompt(prompt, name, octave);
    prompt.Place(40, 60);
    // Place() sets the colour from the range, so the limits and the note must be there before it.
    // Outside the range the override stays invalid.
    QCOMPARE(prompt.colorOverride.isValid(), inRange);
    if (inRange)
        QCOMPARE(prompt.colorOverride, notationPromptColor());
    // The prompt sits in its own column, which stands at the point.
    QCOMPARE(prompt.x, 0);
    QCOMPARE(prompt.y, 0);
    QCOMPARE(prompt.XAbsolute(), 40);
}

// Neighbours lend their beams to the prompt while it hovers beside them and get them
// back exactly when it moves on.
void tst_NotationPrompt::borrowedBeams()
{
    TNotationPrompt prompt;
    TNotationEvent before;
    TNotationEvent partner;
    before.BeamSet(1, 0, BeamFull, 0, &partner);
    before.BeamSet(1, 1, BeamBroken, 0, nullptr);
    TNotationBeam saved[3];
    for (int level = 0; level < 3; ++level)
        saved[level] = before.beams[1][level];

    // Slot 0 is the event before the prompt and slot 1 the one after. Setting a neighbour copies
    // its beams into the prompt under the same side index, and that copy is what they are restored
    // from later.
    prompt.VoiceEventSet(0, &before);
    QCOMPARE(prompt.VoiceEvent(0), &before);
    QVERIFY(prompt.BeamsEqual(1, saved));
    // While hovering the voice beams the neighbour to the prompt.
    before.promptSide[1] = true;
    before.BeamSet(1, 0, BeamFull, 0, &prompt);
    before.BeamSet(1, 1, BeamNone, 0, nullptr);

    prompt.VoiceEventSet(0, nullptr);
    // Letting go of the neighbour writes the copy back, clears its promptSide mark and empties the
    // prompt's own beams on that side.
    QVERIFY(before.BeamsEqual(1, saved));
    QVERIFY(!before.promptSide[1]);
    QVERIFY(!prompt.BeamAny(1));

    // The event after the prompt faces it with side 0, so that is the side borrowed and given
    // back.
    TNotationEvent after;
    after.BeamSet(0, 0, BeamFull, 0, &partner);
    prompt.VoiceEventSet(1, &after);
    prompt.VoiceEventSet(0, &before);
    after.BeamSet(0, 0, BeamNone, 0, nullptr);
    after.promptSide[0] = true;
    prompt.placed = true;
    // Reset() has to return the beams on both sides at once, forget both neighbours and mark the
    // prompt as not placed.
    prompt.Reset();
    QCOMPARE(after.beams[0][0].style, int(BeamFull));
    QCOMPARE(after.beams[0][0].partner, &partner);
    QVERIFY(!after.promptSide[0]);
    QVERIFY(before.BeamsEqual(1, saved));
    QCOMPARE(prompt.VoiceEvent(0), nullptr);
    QCOMPARE(prompt.VoiceEvent(1), nullptr);
    QVERIFY(!prompt.placed);
}

// A tied entry shows a short stroke up and right from its head.
void tst_NotationPrompt::tieTick()
{
    TNotationPrompt prompt;
    notePrompt(prompt, nnE, 5);
    prompt.stemDirectionWanted = TNotationStemDirectionNS::StemUp;
    prompt.tie = true;
    prompt.Place(50, 50);
    Paint paint;
    prompt.Draw(&paint.canvas, 50, 50);
    const TNotationRect head = prompt.NoteAt(0)->head.rect;
    bool found = false;
    for (const Drawn &d : paint.canvas.items) {
        if (d.kind != QLatin1String("line 2"))
            continue;
        // The stroke starts 2 to the right of the head at its top edge and runs 5 across and 5 up,
        // y growing downwards. Any line of width 2 is held to this, so the stem must not be drawn
        // that wide.
        QCOMPARE(d.a, 50 + head.x2 + 2);
        QCOMPARE(d.b, 50 + head.y1);
        QCOMPARE(d.c, d.a + 5);
        QCOMPARE(d.d, d.b - 5);
        QCOMPARE(d.colour, notationPromptColor());
        found = true;
    }
    QVERIFY(found);

    // The tie flag is still set; being a rest is what drops the stroke.
    prompt.rest = true;
    Paint restPaint;
    prompt.Place(50, 50);
    prompt.Draw(&restPaint.canvas, 50, 50);
    for (const Drawn &d : restPaint.canvas.items)
        QVERIFY(d.kind != QLatin1String("line 2"));
}

void tst_NotationPrompt::columnDraw()
{
    TNotationPrompt prompt;
    // C in octave 7 lies above the staff and needs ledger lines, the first of them 30 above the
    // column's y.
    notePrompt(prompt, nnC, 7);
    Paint hidden;
    prompt.Place(60, 80);
    prompt.ColumnDraw(&hidden.canvas);
    QVERIFY(hidden.canvas.items.isEmpty());

    prompt.shown = true;
    Paint drawn;
    prompt.ColumnDraw(&drawn.canvas);
    // Ledger lines first, then the note at the column's place.
    QVERIFY(drawn.canvas.items.size() >= 3);
    QCOMPARE(drawn.canvas.items.first().kind, QStringLiteral("line 1"));
    QCOMPARE(drawn.canvas.items.first().b, 80 - 30);
    bool head = false;
    for (const Drawn &d : drawn.canvas.items)
        if (d.kind == QLatin1String("glyph 24"))
            head = d.a == 60 && d.b == 80 + prompt.NoteAt(0)->staffPosition;
    QVERIFY(head);

    // Reset() also hides the column, so it draws nothing until the prompt is shown again.
    prompt.Reset();
    Paint afterReset;
    prompt.ColumnDraw(&afterReset.canvas);
    QVERIFY(afterReset.canvas.items.isEmpty());
}

void tst_NotationPrompt::currentEventHighlight()
{
    TNotationPrompt prompt;
    TNotationEvent a;
    TNotationEvent b;
    prompt.CurrentEventSet(&a);
    QVERIFY(a.highlighted);
    prompt.CurrentEventSet(&b);
    QVERIFY(!a.highlighted);
    QVERIFY(b.highlighted);
    // Clearing only forgets the pointer and does not touch the event, so b keeps its highlight.
    // Setting another event, as above, is what takes the highlight off the old one.
    prompt.CurrentEventClear();
    QVERIFY(b.highlighted);
    QCOMPARE(prompt.currentEvent, nullptr);
}

QTEST_MAIN(tst_NotationPrompt)
#include "tst_notation_prompt.moc"
