/*
 * Builds small notation events by hand, lays them out and checks the resulting coordinates, bounds
 * and draw calls. A typical test takes an event from chord, passes it to layout, which prepares,
 * places and then measures it, and compares the stored items with offsets from the event's own
 * origin. Tests of drawing go on to call Draw on a Paint, whose canvas keeps the arguments it
 * receives. Heights are staff units that grow downwards, with the five lines at -20, -10, 0, 10
 * and 20. The notation fonts are loaded once, before the first test, because many expected values
 * are derived from glyph boxes.
 */
#include "content/music/note_name.h"
#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/fonts/notation_glyph_table.h"
#include "notation/model/notation_stem.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtTest/QtTest>

#include <memory>

using namespace TNoteNameNS;
using namespace TNotationStemDirectionNS;

namespace {

struct DrawnGlyph
{
    int x, y, glyph;
};

// Colour and pen style are dropped, so checks on these records can speak of geometry alone.
struct DrawnLine
{
    int x1, y1, x2, y2, width;
};

// Records what the event draws, and draws it.
class RecordingCanvas : public TCanvasQt
{
public:
    using TCanvasQt::TCanvasQt;

    // The position is stored as passed in, so a test can expect the origin it gave to Draw plus
    // the laid-out offset. Forwarding the call keeps the real painting code running too.
    void GlyphDraw(int x, int y, int glyph, const QColor &colour) override
    {
        glyphs.append({x, y, glyph});
        TCanvasQt::GlyphDraw(x, y, glyph, colour);
    }
    void LineDraw(int x1, int y1, int x2, int y2, int width, const QColor &colour, int penStyle) override
    {
        lines.append({x1, y1, x2, y2, width});
        TCanvasQt::LineDraw(x1, y1, x2, y2, width, colour, penStyle);
    }
    // Slurs are merely counted; their ends and side are forwarded but cannot be checked
    // afterwards.
    void SlurDraw(int x1, int y1, int x2, int y2, bool above, const QColor &colour, int type) override
    {
        ++slurs;
        TCanvasQt::SlurDraw(x1, y1, x2, y2, above, colour, type);
    }

    QList<DrawnGlyph> glyphs;
    QList<DrawnLine> lines;
    int slurs = 0;
};

// The order of the members matters: the painter needs a constructed image, and the canvas needs
// the painter. Destruction runs the other way, so the painter ends before its image goes away.
struct Paint
{
    Paint()
        : image(300, 300, QImage::Format_ARGB32_Premultiplied),
          painter(&image),
          canvas(&painter)
    {
        // A QImage made from a size and format starts with undefined pixels.
        image.fill(Qt::white);
    }
    QImage image;
    QPainter painter;
    RecordingCanvas canvas;
};

// Treble clef positions: B in octave 5 on the middle line, 5 units a step, down positive.
std::unique_ptr<TNotationEvent> chord(const QList<QPair<int, int>> &pitches, int code, int stem)
{
    auto event = std::make_unique<TNotationEvent>();
    // The code is the denominator of the note value, 4 for a quarter and 32 for a thirty-second,
    // except that 5 means a breve.
    event->duration = code;
    // This is a wish; the layout writes the direction it settles on to stemDirection, which the
    // tests read back. StemEither leaves the choice to the layout.
    event->stemDirectionWanted = stem;
    for (const auto &pitch : pitches)
        event->notes.NoteAdd(pitch.first, pitch.second, false, false);
    return event;
}

// The bounds come last because they enclose what Layout has placed. Tests that need a one-line
// staff, a beam, or values set between the steps make these calls themselves.
void layout(TNotationEvent &event, bool beamed = false)
{
    event.LayoutPrepare(false, true, true, beamed);
    event.Layout();
    event.BoundsUpdate(true);
}

int glyphWidth(int glyph)
{
    return glyphBoundingRect(glyph).Width();
}

// The result is relative to the event: 0 for a head in place, positive to the right. Note 0 is the
// lowest of the chord.
int headX(const TNotationEvent &event, int n)
{
    return event.NoteAt(n)->head.x;
}

} // namespace

// Qt Test runs initTestCase first, then the other slots in order of declaration. A slot ending in
// _data feeds its rows to the slot of the same name without the ending, so the two must be renamed
// together.
class tst_NotationEventLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void seconds_data();
    void seconds();
    void ledgerLines_data();
    void ledgerLines();
    void widenedLedgerLine();
    void stems_data();
    void stems();
    void flags_data();
    void flags();
    void thirtySecondDownDraw();
    void blockRests_data();
    void blockRests();
    void restUnderBeam_data();
    void restUnderBeam();
    void tupletText_data();
    void tupletText();
    void tieNotDrawnBackwards();
    void tupletBracket_data();
    void tupletBracket();
    void spaces_data();
    void spaces();
    void shiftMovesEverything();
    void noteAt();
    void layoutAlone_data();
    void layoutAlone();
};

void tst_NotationEventLayout::initTestCase()
{
    notationFontsLoad();
    // The seconds tests expect shifts of w - 1 and 1 - w. At a width of 1 both would be 0, and a
    // moved head could not be told from one in place. A failure here stops the whole run.
    QVERIFY(glyphWidth(24) > 2);
}

// Noteheads a second apart sit on both sides of the stem; the shift never repeats on
// two neighbours in a row.
void tst_NotationEventLayout::seconds_data()
{
    QTest::addColumn<QList<int>>("names");
    QTest::addColumn<int>("stem");
    // Per note from the lowest: -1 left of the stem, 0 in place, 1 right of it.
    QTest::addColumn<QList<int>>("sides");

    // With an up stem the decision runs from the bottom: C stays, D is a second above it and moves
    // right, and E returns to its place because D has already moved away.
    QTest::newRow("C-D-E up") << QList<int>{nnC, nnD, nnE} << int(StemUp) << QList<int>{0, 1, 0};
    QTest::newRow("C-D-E down") << QList<int>{nnC, nnD, nnE} << int(StemDown) << QList<int>{0, -1, 0};
    QTest::newRow("C-D up") << QList<int>{nnC, nnD} << int(StemUp) << QList<int>{0, 1};
    // With a down stem it runs from the top, so here the lower note moves, while the up-stem row
    // before this one moves the upper note.
    QTest::newRow("C-D down") << QList<int>{nnC, nnD} << int(StemDown) << QList<int>{-1, 0};
    QTest::newRow("C-E-F up") << QList<int>{nnC, nnE, nnF} << int(StemUp) << QList<int>{0, 0, 1};
    QTest::newRow("C-E-G third stack") << QList<int>{nnC, nnE, nnG} << int(StemUp) << QList<int>{0, 0, 0};
    // The two heads share a letter instead of standing a step apart, and would cover each other if
    // both stayed in place.
    QTest::newRow("C-C# unison-like") << QList<int>{nnC, nnCsh} << int(StemUp) << QList<int>{0, 1};
}

void tst_NotationEventLayout::seconds()
{
    QFETCH(QList<int>, names);
    QFETCH(int, stem);
    QFETCH(QList<int>, sides);

    QList<QPair<int, int>> pitches;
    for (int name : names)
        pitches.append({name, 5});
    auto event = chord(pitches, 4, stem);
    layout(*event);
    QCOMPARE(event->stemDirection, stem);
    // Shifted heads overlap by one unit, hence w - 1 and not w. If the head were 12 wide, a side
    // of 1 would mean x = 11 and a side of -1 would mean x = -11.
    const int w = glyphWidth(24);
    for (int n = 0; n < sides.size(); ++n) {
        const int expected = sides.at(n) > 0 ? w - 1 : (sides.at(n) < 0 ? 1 - w : 0);
        QCOMPARE(headX(*event, n), expected);
    }
}

void tst_NotationEventLayout::ledgerLines_data()
{
    QTest::addColumn<int>("name");
    QTest::addColumn<int>("octave");
    QTest::addColumn<QList<int>>("above");
    QTest::addColumn<QList<int>>("below");

    // C7 is eight steps above the middle-line B, so it stands at 8 * -5 = -40 and needs the lines
    // at -30 and -40.
    QTest::newRow("C7 at -40") << int(nnC) << 7 << QList<int>{-30, -40} << QList<int>{};
    // A head in the space beyond a ledger line gets no line further out: -35 needs -30 but not
    // -40.
    QTest::newRow("B6 at -35") << int(nnB) << 6 << QList<int>{-30} << QList<int>{};
    QTest::newRow("A6 on the first line above") << int(nnA) << 6 << QList<int>{-30} << QList<int>{};
    QTest::newRow("G6 above the staff") << int(nnG) << 6 << QList<int>{} << QList<int>{};
    QTest::newRow("middle C at 30") << int(nnC) << 5 << QList<int>{} << QList<int>{30};
    QTest::newRow("D5 just below") << int(nnD) << 5 << QList<int>{} << QList<int>{};
    QTest::newRow("G4 at 45") << int(nnG) << 4 << QList<int>{} << QList<int>{30, 40};
}

void tst_NotationEventLayout::ledgerLines()
{
    QFETCH(int, name);
    QFETCH(int, octave);
    QFETCH(QList<int>, above);
    QFETCH(QList<int>, below);

    auto event = chord({{name, octave}}, 4, StemEither);
    layout(*event);
    const TNotationRect head = event->NoteAt(0)->head.rect;
    QList<int> aboveYs;
    // In a ledger line, a and b are the left and right ends and c is the height. The stem line
    // reads differently: a is its x, b its top and c its bottom.
    for (const TNotationLineItem &line : event->ledgerLinesAbove) {
        aboveYs.append(line.c);
        QCOMPARE(line.a, head.x1 - 2);
        QCOMPARE(line.b, head.x2 + 2);
    }
    QList<int> belowYs;
    for (const TNotationLineItem &line : event->ledgerLinesBelow)
        belowYs.append(line.c);
    // The order is checked along with the heights: the line nearest the staff comes first, then
    // outwards.
    QCOMPARE(aboveYs, above);
    QCOMPARE(belowYs, below);
    // Ledger lines take no room in the event's bounds of their own.
    if (!above.isEmpty())
        QVERIFY(event->bounds.x1 > event->ledgerLinesAbove.first().a);
}

// Below the staff, a second pushed to the far side of the stem widens only the lines
// that reach it.
void tst_NotationEventLayout::widenedLedgerLine()
{
    // A4 (40) and B4 (35), stem up: B is shifted right; only the line at 30 reaches it.
    auto event = chord({{nnA, 4}, {nnB, 4}}, 4, StemUp);
    layout(*event);
    QCOMPARE(event->stemDirection, int(StemUp));
    const int w = glyphWidth(24);
    QCOMPARE(headX(*event, 1), w - 1);
    QCOMPARE(event->ledgerLinesBelow.size(), 2);
    const TNotationRect lowHead = event->NoteAt(0)->head.rect;
    const TNotationRect shiftedHead = event->NoteAt(1)->head.rect;
    // The line at 30 comes first and has to run from the left of A to the right of the shifted B.
    // The line at 40 passes through A alone, so it keeps the normal reach of 2 units past that
    // head.
    QCOMPARE(event->ledgerLinesBelow.at(0).a, lowHead.x1 - 2);
    QCOMPARE(event->ledgerLinesBelow.at(0).b, shiftedHead.x2 + 2);
    QCOMPARE(event->ledgerLinesBelow.at(1).a, lowHead.x1 - 2);
    QCOMPARE(event->ledgerLinesBelow.at(1).b, lowHead.x2 + 2);
}

void tst_NotationEventLayout::stems_data()
{
    QTest::addColumn<QList<int>>("names");
    QTest::addColumn<int>("stem");

    // Both single-note rows use E5, at 20; what differs is the wanted direction.
    QTest::newRow("low note up") << QList<int>{nnE} << int(StemUp);
    QTest::newRow("high note down") << QList<int>{nnE} << int(StemDown);
    QTest::newRow("chord up") << QList<int>{nnC, nnE, nnG} << int(StemUp);
    QTest::newRow("chord down") << QList<int>{nnC, nnE, nnG} << int(StemDown);
    // G stays and F moves to its left, so the stem stands between the heads, on G's left edge.
    // This is the row in which the head that carries the stem is not the leftmost one.
    QTest::newRow("second down") << QList<int>{nnF, nnG} << int(StemDown);
}

// An Up stem stands on the right of the lowest head and rises past the highest; a Down
// stem hangs from the left of the highest head past the lowest. The far end is the stem
// end that beams attach to.
void tst_NotationEventLayout::stems()
{
    QFETCH(QList<int>, names);
    QFETCH(int, stem);

    QList<QPair<int, int>> pitches;
    for (int name : names)
        pitches.append({name, 5});
    auto event = chord(pitches, 4, stem);
    layout(*event);

    // Direction and length are taken from stemDirectionAndLength, fed with the range of the
    // chord's notes. This part therefore checks that the event agrees with that function, not that
    // the length itself is a good one. The full stem is the chord's range plus the returned
    // length.
    TNotationPositionStats stats;
    event->NoteYRangeAdd(stats);
    TNotationStemDirection direction;
    int length = 0;
    stemDirectionAndLength(TNotationStemDirection(stem), stats, false, false, 4, false, direction, length);
    QCOMPARE(event->stemDirection, int(direction));
    QCOMPARE(event->stemLength, stats.highest - stats.lowest + length);

    const TNotationNote *lowest = event->NoteAt(0);
    const TNotationNote *highest = event->NoteAt(event->NoteCount() - 1);
    if (stem == StemUp) {
        // The stem covers the last unit of the head's width and starts one unit above the note's
        // position: E5 at 20 gives c = 19.
        QCOMPARE(event->stemLine.a, lowest->head.rect.x2 - 1);
        QCOMPARE(event->stemLine.c, lowest->staffPosition - 1);
        QVERIFY(event->stemLine.b < highest->staffPosition);
        QCOMPARE(event->stemEnd.y, event->stemLine.b);
    } else {
        // A down stem sits on the left edge without an inset and starts one unit below the note:
        // E5 at 20 gives b = 21.
        QCOMPARE(event->stemLine.a, highest->head.rect.x1);
        QCOMPARE(event->stemLine.b, highest->staffPosition + 1);
        QVERIFY(event->stemLine.c > lowest->staffPosition);
        QCOMPARE(event->stemEnd.y, event->stemLine.c);
    }
    QCOMPARE(event->stemEnd.x, event->stemLine.a);
    QVERIFY(event->bounds.y1 <= event->stemLine.rect.y1);
    QVERIFY(event->bounds.y2 >= event->stemLine.rect.y2);
}

void tst_NotationEventLayout::flags_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("stem");
    QTest::addColumn<int>("glyph");
    QTest::addColumn<int>("shift");

    QTest::newRow("eighth up") << 8 << int(StemUp) << 25 << 2;
    QTest::newRow("sixteenth up") << 16 << int(StemUp) << 26 << 2;
    // A thirty-second uses the sixteenth's glyph and adds 7 for a second flag: 2 + 7 = 9 upwards,
    // and 0 + 7 = 7 downwards.
    QTest::newRow("32nd up") << 32 << int(StemUp) << 26 << 9;
    QTest::newRow("eighth down") << 8 << int(StemDown) << 28 << 0;
    QTest::newRow("sixteenth down") << 16 << int(StemDown) << 29 << 0;
    QTest::newRow("32nd down") << 32 << int(StemDown) << 29 << 7;
}

// The flag hangs from the stem end; a thirty-second's second flag makes room 7 units
// along the stem.
void tst_NotationEventLayout::flags()
{
    QFETCH(int, code);
    QFETCH(int, stem);
    QFETCH(int, glyph);
    QFETCH(int, shift);

    auto event = chord({{nnE, 5}}, code, stem);
    layout(*event);
    QVERIFY(event->tailDraw);
    QCOMPARE(event->flagGlyph.glyph, glyph);
    QCOMPARE(event->flagShift, shift);
    const TNotationRect g = glyphBoundingRect(glyph);
    TNotationRect placed = g.Translated(event->flagGlyph.x, event->flagGlyph.y);
    if (stem == StemUp) {
        // Subtracting g.x1 puts the left edge of the glyph's box on the stem, since the box need
        // not begin at the glyph's origin. Sixteenths and thirty-seconds stand one unit further
        // right.
        QCOMPARE(event->flagGlyph.x, event->stemEnd.x - g.x1 + (code == 8 ? 0 : 1));
        // For a thirty-second the box starts 9 - 2 = 7 units above the stem end. Its lower edge is
        // then moved down by 7, so the one stored rectangle covers both flags.
        QCOMPARE(placed.y1, event->stemEnd.y - (shift - 2));
        if (code == 32)
            placed.y2 += 7;
    } else {
        QCOMPARE(event->flagGlyph.x, event->stemEnd.x - g.x1);
        // Here the bottom edge is the anchor: a thirty-second reaches 7 units below the stem end,
        // and its top is raised by 7 to take in the other flag.
        QCOMPARE(placed.y2, event->stemEnd.y + shift);
        if (code == 32)
            placed.y1 -= 7;
    }
    QCOMPARE(event->flagGlyph.rect, placed);

    // A beamed note has no flag.
    auto beamed = chord({{nnE, 5}}, code, stem);
    // The first chord serves as the beam partner. It is declared earlier and so outlives the
    // beamed chord, whose BeamSet is handed its address.
    beamed->BeamSet(1, 0, TNotationBeamStyleNS::BeamFull, 0, event.get());
    beamed->LayoutPrepare(false, false, true, true);
    beamed->Layout();
    QVERIFY(!beamed->tailDraw);
}

// The layout keeps a single flagGlyph even for two flags, so the doubling can be seen only in the
// calls that Draw makes.
void tst_NotationEventLayout::thirtySecondDownDraw()
{
    auto event = chord({{nnE, 5}}, 32, StemDown);
    layout(*event);
    Paint paint;
    event->Draw(&paint.canvas, 100, 100);
    QList<DrawnGlyph> flags;
    for (const DrawnGlyph &g : paint.canvas.glyphs)
        if (g.glyph == 29)
            flags.append(g);
    QCOMPARE(flags.size(), 2);
    QCOMPARE(flags.at(1).x, flags.at(0).x);
    // The second flag is 7 units higher, nearer to the head, because this stem hangs down.
    QCOMPARE(flags.at(1).y, flags.at(0).y - 7);
    // The stem reaches 7 further than laid out, under the flags.
    bool stemFound = false;
    // The stem is recognised by its x and by being vertical. The stemFound flag is needed because
    // a loop that matched no line would otherwise pass without checking anything.
    for (const DrawnLine &line : paint.canvas.lines) {
        if (line.x1 == 100 + event->stemLine.a && line.x2 == line.x1) {
            QCOMPARE(line.y1, 100 + event->stemLine.b);
            QCOMPARE(line.y2, 100 + event->stemLine.c + 7);
            stemFound = true;
        }
    }
    QVERIFY(stemFound);
}

void tst_NotationEventLayout::blockRests_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("oneLine");
    QTest::addColumn<TNotationRect>("block");
    QTest::addColumn<int>("lineY");

    // The row's lineY equals the block's top edge for a whole rest, -10, and its bottom edge for a
    // half rest or breve, 0.
    QTest::newRow("whole") << 1 << false << TNotationRect(-5, -10, 6, -4) << -10;
    // On a one-line staff the rest hangs at 1, just under the single line at 0.
    QTest::newRow("whole one line") << 1 << true << TNotationRect(-5, 1, 6, 5) << 1;
    QTest::newRow("half") << 2 << false << TNotationRect(-5, -5, 6, 0) << 0;
    QTest::newRow("breve") << 5 << false << TNotationRect(-5, -10, 6, 0) << 0;
}

// Whole rests hang from their line, half rests and breves stand on theirs; the line
// reaches 5 units past the block on both sides.
void tst_NotationEventLayout::blockRests()
{
    QFETCH(int, code);
    QFETCH(bool, oneLine);
    QFETCH(TNotationRect, block);
    QFETCH(int, lineY);

    TNotationEvent event;
    event.rest = true;
    event.duration = code;
    event.LayoutPrepare(oneLine, true, true, false);
    event.Layout();
    event.BoundsUpdate(true);
    // Glyph 0 means that the rest has no font glyph; the rectangle then holds the block.
    QCOMPARE(event.restGlyph.glyph, 0);
    QCOMPARE(event.restGlyph.rect, block);

    Paint paint;
    event.Draw(&paint.canvas, 100, 100);
    // One line call also shows that a rest gets no stem. For the whole rest it runs from 100 - 5 -
    // 5 = 90 to 100 + 6 + 5 = 111 at y = 90.
    QCOMPARE(paint.canvas.lines.size(), 1);
    const DrawnLine line = paint.canvas.lines.first();
    QCOMPARE(line.x1, 100 + block.x1 - 5);
    QCOMPARE(line.x2, 100 + block.x2 + 5);
    QCOMPARE(line.y1, 100 + lineY);
    QCOMPARE(line.y2, 100 + lineY);
}

void tst_NotationEventLayout::restUnderBeam_data()
{
    QTest::addColumn<int>("stem");
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("stemEndY");

    QTest::newRow("up, level 0") << int(StemUp) << 0 << 0;
    QTest::newRow("up, level 1") << int(StemUp) << 1 << 10;
    QTest::newRow("down, level 0") << int(StemDown) << 0 << 0;
    QTest::newRow("down, level 2") << int(StemDown) << 2 << -10;
}

// A rest inside a beamed group steps by whole spaces until the beam passes clear of it.
void tst_NotationEventLayout::restUnderBeam()
{
    QFETCH(int, stem);
    QFETCH(int, level);
    QFETCH(int, stemEndY);

    // The partner is declared first so that it outlives the event that is given its address.
    TNotationEvent partner;
    TNotationEvent event;
    event.rest = true;
    event.duration = 4;
    event.stemDirectionWanted = stem;
    event.LayoutPrepare(false, true, true, false);
    // The beam level and the stem end have to be in place before Layout, which decides the height
    // of the rest. The stem end is written by hand because no beam is laid out here.
    event.BeamSet(0, level, TNotationBeamStyleNS::BeamFull, 0, &partner);
    event.stemEnd.y = stemEndY;
    // This is where the rest stands when the beam leaves it alone, and the height from which its
    // steps are counted.
    const int freeY = stem == StemDown ? 20 : -10;

    event.Layout();
    const bool up = stem == StemUp;
    // This is the beam edge that faces the rest; further levels stack towards the rest, 7 units
    // each. Up at level 1 with the stem end at 10 gives 10 - 2 + 11 = 19; down at level 2 with the
    // stem end at -10 gives -10 - 2 - 14 = -26.
    const int beamY = stemEndY - 2 + (up ? 7 * level + 4 : -7 * level);
    const TNotationRect r = event.restGlyph.rect;
    QCOMPARE((event.restGlyph.y - freeY) % 10, 0);
    if (up) {
        QVERIFY(beamY < r.y1);
        // The rest may not move further than it must: either it did not move at all, or one step
        // of 10 back would bring it to the beam again.
        QVERIFY(event.restGlyph.y == freeY || beamY >= r.y1 - 10);
    } else {
        QVERIFY(r.y2 < beamY);
        QVERIFY(event.restGlyph.y == freeY || r.y2 + 10 >= beamY);
    }
    QCOMPARE(event.stemEnd.x, event.restGlyph.x);
}

void tst_NotationEventLayout::tupletText_data()
{
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("right");
    QTest::addColumn<QString>("text");

    // The ratios 3:2 and 2:3 are shortened to their first number, while 5:4 is written out in
    // full.
    QTest::newRow("triplet") << 3 << 2 << QStringLiteral("3");
    QTest::newRow("duplet") << 2 << 3 << QStringLiteral("2");
    QTest::newRow("quintuplet") << 5 << 4 << QStringLiteral("5:4");
}

void tst_NotationEventLayout::tupletText()
{
    QFETCH(int, left);
    QFETCH(int, right);
    QFETCH(QString, text);

    auto event = chord({{nnG, 5}}, 8, StemUp);
    event->tupletBase = 8;
    event->TupletSet(left, right);
    event->tupletPosition = TNotationTupletPositionNS::TupletOnly;
    layout(*event);
    // Display 1 is the number alone; the start of a bracketed group has 3, as tupletBracket()
    // expects.
    QCOMPARE(event->tupletDisplay, 1);
    QCOMPARE(event->tupletText.text, text);
    // The number of a lone flagged tuplet note stands beside its flag.
    QCOMPARE(event->tupletText.x, event->flagGlyph.rect.x2 + 2);
}

void tst_NotationEventLayout::tieNotDrawnBackwards()
{
    auto event = chord({{nnG, 5}}, 4, StemUp);
    event->NoteAt(0)->tieState = 2;
    layout(*event);
    Paint paint;
    // A span of 0 still draws a slur, so it does not count as a tie of no length. The span is read
    // while drawing, which is why the same layout serves both calls to Draw.
    event->tieSpan = 0;
    event->Draw(&paint.canvas, 100, 100);
    QCOMPARE(paint.canvas.slurs, 1);

    // A span that ends before the head: nothing to draw.
    Paint second;
    event->tieSpan = 1;
    event->Draw(&second.canvas, 100, 100);
    QCOMPARE(second.canvas.slurs, 0);
}

void tst_NotationEventLayout::tupletBracket_data()
{
    QTest::addColumn<int>("role");
    QTest::addColumn<int>("textY");
    QTest::addColumn<int>("drawnY");

    // The wanted height is kept only outside the staff: above, it is held at -20 or higher, so -5
    // becomes -20; below, at 20 or lower, so 3 becomes 20.
    QTest::newRow("above, high") << int(TNotationFontRoleNS::FontTupletAbove) << -40 << -40;
    QTest::newRow("above, held clear of the staff") << int(TNotationFontRoleNS::FontTupletAbove) << -5 << -20;
    QTest::newRow("below") << int(TNotationFontRoleNS::FontTupletBelow) << 45 << 45;
    QTest::newRow("below, held clear of the staff") << int(TNotationFontRoleNS::FontTupletBelow) << 3 << 20;
}

// The bracket runs from 2 units left of the first event to 2 right of the last, broken
// for the number in the middle, with 10-unit hooks towards the notes.
void tst_NotationEventLayout::tupletBracket()
{
    QFETCH(int, role);
    QFETCH(int, textY);
    QFETCH(int, drawnY);

    TNotationEventDivisionList columns;
    auto first = chord({{nnG, 5}}, 4, StemUp);
    auto last = chord({{nnC, 5}, {nnD, 5}}, 4, StemUp);
    for (TNotationEvent *event : {first.get(), last.get()}) {
        event->tupletBase = 4;
        event->TupletSet(3, 2);
    }
    first->tupletPosition = TNotationTupletPositionNS::TupletStart;
    last->tupletPosition = TNotationTupletPositionNS::TupletEnd;
    DivisionEventAdd(columns.DivisionGet(0), first.get());
    DivisionEventAdd(columns.DivisionGet(3200), last.get());
    columns.DivisionGet(0)->x = 20;
    columns.DivisionGet(3200)->x = 90;
    layout(*first);
    layout(*last);
    QCOMPARE(first->tupletDisplay, 3);
    // The number is centred between the two ends, so both events are laid out and the last one is
    // linked before the text is placed.
    first->tupletEnd = last.get();
    first->TupletTextPlace(textY, role);

    Paint paint;
    first->Draw(&paint.canvas, 120, 150);
    const int x1 = 120 + first->LeftEdge(true, false) - 2;
    // The last event lies 90 - 20 = 70 units right of the first, which is drawn at 120. Its D is
    // pushed to the right of the stem, but the bracket ends by the head of the C.
    const int x2 = 120 + 70 + last->NoteAt(0)->head.rect.x2 + 2;
    const int middle = x1 + (x2 - x1) / 2;
    QCOMPARE(first->tupletText.y, drawnY);
    QCOMPARE(first->tupletText.x, middle - 120 - 1);
    // Heights grow downwards, so 1 sends the hooks down from a bracket above the notes and -1
    // sends them up from one below.
    const int direction = role == TNotationFontRoleNS::FontTupletAbove ? 1 : -1;
    // The bracket runs level with the middle of the number, half the text height above
    // tupletText.y for an upper bracket and below it for a lower one.
    const int v = drawnY + 150 - direction * first->tupletText.rect.Height() / 2;
    // The stem comes first, then the four strokes of the bracket.
    QCOMPARE(paint.canvas.lines.size(), 5);
    const DrawnLine left = paint.canvas.lines.at(1);
    const DrawnLine leftHook = paint.canvas.lines.at(2);
    const DrawnLine right = paint.canvas.lines.at(3);
    const DrawnLine rightHook = paint.canvas.lines.at(4);
    QCOMPARE(left.x1, x1);
    QCOMPARE(left.y1, v);
    QCOMPARE(right.x2, x2);
    QCOMPARE(right.y2, v);
    QVERIFY(left.x2 < middle && right.x1 > middle);
    // Both strokes have the same length, so the gap for the number is centred.
    QCOMPARE(left.x2 - x1, x2 - right.x1);
    QCOMPARE(leftHook.y2, v + 10 * direction);
    QCOMPARE(rightHook.x1, x2);
    QCOMPARE(rightHook.y2, v + 10 * direction);

    // A bracket that would run backwards is not drawn.
    columns.DivisionGet(3200)->x = -200;
    Paint none;
    // Nothing is laid out again. Draw takes the far end from the column, which is now 220 units
    // left of the first, and the one remaining line is the stem.
    first->Draw(&none.canvas, 120, 150);
    QCOMPARE(none.canvas.lines.size(), 1);
}

void tst_NotationEventLayout::spaces_data()
{
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("below");

    QTest::newRow("on a line") << 0 << -5 << 5;
    QTest::newRow("in a space") << 5 << 5 << 5;
    QTest::newRow("between, below the middle") << 7 << 5 << 15;
    // Space centres lie at odd multiples of 5. The space above is the nearest centre at or before
    // y and the space below the nearest at or after it, so -7 gives -15 and -5. Negative rows
    // matter because C++ division truncates towards zero.
    QTest::newRow("between, above the middle") << -7 << -15 << -5;
    QTest::newRow("on the top line") << -20 << -25 << -15;
    // Although -19 is just under the line at -20, the centre at -15 is lower still and counts as
    // the space below.
    QTest::newRow("just under a line") << -19 << -25 << -15;
}

void tst_NotationEventLayout::spaces()
{
    QFETCH(int, y);
    QFETCH(int, above);
    QFETCH(int, below);
    QCOMPARE(staffSpaceAbove(y), above);
    QCOMPARE(staffSpaceBelow(y), below);
}

// The chord is chosen to have many parts at once: ledger lines, a shifted second, a stem, a flag
// and an accidental. A part left behind by ShiftX can then show up in the bounds.
void tst_NotationEventLayout::shiftMovesEverything()
{
    auto event = chord({{nnC, 7}, {nnD, 7}}, 16, StemDown);
    event->NoteAt(0)->accidentalType = 4;
    event->NoteAt(0)->AccidentalGlyphSet();
    event->NoteAt(0)->glyph.rect = glyphPlacedRect(event->NoteAt(0)->glyph);
    layout(*event);
    auto moved = chord({{nnC, 7}, {nnD, 7}}, 16, StemDown);
    moved->NoteAt(0)->accidentalType = 4;
    moved->NoteAt(0)->AccidentalGlyphSet();
    moved->NoteAt(0)->glyph.rect = glyphPlacedRect(moved->NoteAt(0)->glyph);
    layout(*moved);
    moved->ShiftX(7);
    // The bounds are measured anew from the shifted parts, so the comparison tests those parts and
    // not a stored rectangle that was merely moved along.
    moved->BoundsUpdate(true);
    QCOMPARE(moved->bounds, event->bounds.Translated(7, 0));
    QCOMPARE(moved->ledgerLinesAbove.first().rect, event->ledgerLinesAbove.first().rect.Translated(7, 0));
    QCOMPARE(moved->stemEnd.x, event->stemEnd.x + 7);
    TNotationRect hit;
    QVERIFY(moved->CollidesWith(*event, TNotationPoint{-7, 0}, hit, true));
}

void tst_NotationEventLayout::noteAt()
{
    auto event = chord({{nnC, 5}, {nnG, 5}}, 4, StemUp);
    event->x = 40;
    layout(*event);
    TNotationEvent rest;
    rest.rest = true;
    rest.duration = 4;
    rest.x = 100;
    rest.LayoutPrepare(false, true, true, false);
    rest.Layout();
    QList<TNotationEvent *> events{event.get(), &rest};

    int eventIndex = 0;
    // Starting at 7, a value no hit here can produce, shows whether the number was written at all.
    int noteNumber = 7;
    const TNotationRect g = event->NoteAt(1)->head.rect;
    // The point adds the origin 10, the event's x of 40 and the head's own offset; the extra 1
    // lands it inside the box.
    eventsNoteAt(events, 10, 0, 10 + 40 + g.x1 + 1, g.y1 + 1, eventIndex, noteNumber);
    QCOMPARE(eventIndex, 0);
    // Notes are numbered from 1 here, so NoteAt(1) is reported as 2, and 0 stands for a rest.
    QCOMPARE(noteNumber, 2);
    eventsNoteAt(events, 10, 0, 10 + 100, rest.restGlyph.rect.y1 + 2, eventIndex, noteNumber);
    QCOMPARE(eventIndex, 1);
    QCOMPARE(noteNumber, 0);
    // The rest has just left a 0 behind. With 7 restored, the next check proves that a miss leaves
    // the number untouched and reports itself through the index of -1 alone.
    noteNumber = 7;
    eventsNoteAt(events, 10, 0, 0, -200, eventIndex, noteNumber);
    QCOMPARE(eventIndex, -1);
    QCOMPARE(noteNumber, 7);
    // Locked notes are not hit.
    event->NoteAt(1)->editable = false;
    eventsNoteAt(events, 10, 0, 10 + 40 + g.x1 + 1, g.y1 + 1, eventIndex, noteNumber);
    QCOMPARE(eventIndex, -1);
}

void tst_NotationEventLayout::layoutAlone_data()
{
    QTest::addColumn<int>("sharps");
    QTest::addColumn<int>("shown");

    QTest::newRow("no signature") << 0 << int(TNotationAccidentalTypeNS::accSharp);
    // One sharp in the signature already covers F sharp, so the note needs no sign of its own.
    QTest::newRow("F sharp in the signature") << 1 << int(TNotationAccidentalTypeNS::accNone);
}

// An event shown on its own decides its accidentals from the memory it is given.
void tst_NotationEventLayout::layoutAlone()
{
    QFETCH(int, sharps);
    QFETCH(int, shown);

    auto event = chord({{nnFsh, 5}}, 8, StemEither);
    TNotationAccidentalMemory memory;
    accidentalMemoryInit(memory, 0, sharps);
    // LayoutAlone is called without LayoutPrepare or BoundsUpdate, so the one-line staff, the
    // valid bounds and the flag checked below all result from this single call.
    event->LayoutAlone(memory);
    QCOMPARE(event->NoteAt(0)->accidentalType, shown);
    QVERIFY(event->oneLineStaff);
    QVERIFY(event->bounds.IsValid());
    QVERIFY(event->tailDraw);
}

// The generated main creates the application object before initTestCase runs, and Qt's font
// classes need that object.
QTEST_MAIN(tst_NotationEventLayout)
#include "tst_notation_event_layout.moc"
