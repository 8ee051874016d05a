/*
 * Works out where the parts of one event go, how much room they take, and paints them.
 * LayoutPrepare sorts the notes and settles stem and tail, Layout then places heads, stem, flag,
 * ledger lines or the rest, and BoundsUpdate gathers the result into the bounds; Draw relies on
 * all three. Parts are placed relative to the event, with y growing downwards, 10 units to a staff
 * space and 0 on the middle line. Marks that reach another event, such as ties, beams and tuplet
 * brackets, get their far end at drawing time from the columns' positions.
 */
#include "notation/symbols/notation_event.h"

#include "content/music/note_name.h"
#include "content/music/note_value_order.h"
#include "notation/canvas/canvas.h"
#include "notation/fonts/notation_glyph_slots_p.h"
#include "notation/fonts/notation_glyph_table.h"
#include "notation/model/notation_value_helpers.h"
#include "notation/symbols/notation_event_colors.h"
#include "notation/symbols/notation_event_division.h"

#include <algorithm>

using namespace TNotationStemDirectionNS;
using namespace TNotationTupletPositionNS;
using namespace TNotationFontRoleNS;

namespace {

// Null both for an event without a division and for a division of another kind, so callers test
// the result before reading the column.
TNotationEventDivision *eventDivision(const TNotationEvent *event)
{
    return dynamic_cast<TNotationEventDivision *>(event->division);
}

// The horizontal distance from this event's frame to another event's, through both
// columns and the bars that hold them.
int frameShift(const TNotationEvent *from, const TNotationEvent *to)
{
    // The x of the starting event is not taken off, so the result is added to dx and not to ox.
    // With the first column at 40 in a bar at 100, the second at 10 in a bar at 200 and to->x of
    // 3, the shift is 3 + 210 - 140 = 73.
    const TNotationEventDivision *a = eventDivision(from);
    const TNotationEventDivision *b = eventDivision(to);
    int shift = to->x;
    if (b)
        shift += b->barX + b->x;
    if (a)
        shift -= a->barX + a->x;
    return shift;
}

// Keeps the height of r but makes it one unit wide, for marks that need vertical room without
// pushing the columns apart.
TNotationRect verticalStrip(const TNotationRect &r, int x)
{
    return TNotationRect(x, r.y1, x + 1, r.y2);
}

// Durations 1, 5 and 2 have heads of their own; the quarter (4) and all shorter values share the
// last one.
int headGlyphFor(int code)
{
    switch (code) {
    case 1:
        return 10;
    case 5:
        return 55;
    case 2:
        return 23;
    default:
        return 24;
    }
}

} // namespace

// Gives the point, relative to the event, where something may be attached above or below it. The
// stem end is taken when the stem points that way or there are no notes, otherwise the outermost
// head, which relies on the notes being sorted from lowest to highest. The point is 6 units clear,
// or 2 when tight: a head whose top is at -35 gives -41.
TNotationPoint TNotationEvent::AnchorPoint(bool above, bool tight) const
{
    const int gap = tight ? 0 : 4;
    TNotationPoint p;
    const bool noNotes = notes.IsEmpty();
    if (above) {
        if (rest) {
            p = {restGlyph.x, restGlyph.rect.y1};
        } else if ((stemDirection == StemUp && IsStemmed()) || noNotes) {
            p = stemEnd;
        } else {
            const TNotationNote *top = notes.Item(notes.Count() - 1);
            p = {top->head.x, top->head.rect.y1};
        }
        // A bracketed tuplet number on this side lies further out than the notes, so the point
        // moves beyond it. Only y changes.
        if (IsTuplet() && tupletDisplay == 3 && tupletText.font == FontTupletAbove)
            p.y = std::min(p.y, tupletText.rect.y1);
        p.y = p.y - gap - 2;
    } else {
        if (rest) {
            p = {restGlyph.x, restGlyph.rect.y2};
        } else if ((stemDirection == StemDown && IsStemmed()) || noNotes) {
            p = stemEnd;
        } else {
            const TNotationNote *bottom = notes.Item(0);
            p = {bottom->head.x, bottom->head.rect.y2};
        }
        // The same for a number below, where further out means a larger y.
        if (IsTuplet() && tupletDisplay == 3 && tupletText.font == FontTupletBelow)
            p.y = std::max(p.y, tupletText.rect.y2);
        p.y = p.y + gap + 2;
    }
    return p;
}

void TNotationEvent::BeamDraw(TCanvas *canvas, int dx, int dy, int level, const TNotationEvent *other,
                              const QColor &colour, bool) const
{
    if (!other)
        return;
    const QPoint start = BeamPoint(level, dx, dy);
    QPoint end = other->BeamPoint(level, dx, dy);
    const TNotationEventDivision *a = eventDivision(this);
    const TNotationEventDivision *b = eventDivision(other);
    // Both ends were computed from this event's dx, so the distance between the two bars has to be
    // added for a beam that crosses a bar line. Within one bar it is 0.
    end.rx() += (b ? b->barX : 0) - (a ? a->barX : 0);
    // Nothing is drawn when the other event does not lie to the right.
    if (start.x() >= end.x())
        return;
    canvas->LineDrawSolid(start.x(), start.y(), end.x(), end.y(), 5, colour);
}

// A short beam of fixed length, level with its starting point, for a side that has no partner at
// this level. It needs no other event: it reaches 9 units to the right or 8 to the left.
void TNotationEvent::BeamStubDraw(TCanvas *canvas, int dx, int dy, int level, bool towardsRight,
                                  const QColor &colour, bool) const
{
    const QPoint start = BeamPoint(level, dx, dy);
    if (towardsRight)
        canvas->LineDrawSolid(start.x(), start.y(), start.x() + 9, start.y(), 5, colour);
    else
        canvas->LineDrawSolid(start.x() - 8, start.y(), start.x(), start.y(), 5, colour);
}

// Gives the y below which the event leaves the room free: 5 past the end of a downward stem,
// otherwise a height taken from the rest or the lowest head. A head ending at 24 is rounded to 25
// and gives 15. An event without notes gives 0.
int TNotationEvent::BottomSpace() const
{
    if (rest)
        return staffSpaceBelow(restGlyph.rect.y2);
    if (notes.IsEmpty())
        return 0;
    if (IsStemmed() && stemDirection != StemUp)
        return stemEnd.y + 5;
    return staffSpaceBelow(notes.Item(0)->head.rect.y2) - 10;
}

// Starts from an empty rectangle, so it can be repeated after the parts have moved. The flag
// passed in makes no difference here.
void TNotationEvent::BoundsUpdate(bool)
{
    bounds = TNotationRect();
    if (rest) {
        BoundsAdd(restGlyph.rect);
        if (dotCount > 0)
            BoundsAdd(dotsRect(dotCount, restDotsAnchor.x, restDotsAnchor.y));
    } else if (!HasNoHeads()) {
        // The rectangle of the stem is renewed by Layout only when there is a stem; without this
        // test one left from an earlier layout would count.
        if (stemLength > 0)
            BoundsAdd(stemLine.rect);
        for (int i = 0; i < notes.Count(); ++i) {
            const TNotationNote *note = notes.Item(i);
            BoundsAdd(note->head.rect);
            if (note->dotCount > 0)
                BoundsAdd(note->dotsRect);
            if (note->glyph.glyph != 0)
                BoundsAdd(note->glyph.rect);
        }
        if (tailDraw)
            BoundsAdd(flagGlyph.rect);
    }
    // With display 1 the number stands beside its own note and needs its full width. The other
    // displays span several events and have their x settled while drawing, so only their height is
    // counted.
    if (tupletDisplay != 0)
        BoundsAdd(tupletDisplay == 1 ? tupletText.rect : verticalStrip(tupletText.rect, x));
    if (tieOut) {
        // Ties need 9 units of height beyond their head. The search starts at the top for ties
        // curving upwards and at the bottom for the others, and stops at the first found because
        // the outermost one covers the rest.
        for (int i = notes.Count() - 1; i >= 0; --i) {
            const TNotationNote *note = notes.Item(i);
            if ((note->tieState != 0 || note->tieIncoming) && note->tieBelow == 0) {
                BoundsAdd(TNotationRect(x, note->head.rect.y1 - 9, x + 1, note->head.rect.y1));
                break;
            }
        }
        for (int i = 0; i < notes.Count(); ++i) {
            const TNotationNote *note = notes.Item(i);
            if ((note->tieState != 0 || note->tieIncoming) && note->tieBelow != 0) {
                BoundsAdd(TNotationRect(x, note->head.rect.y2, x + 1, note->head.rect.y2 + 9));
                break;
            }
        }
    }
}

// This event's rectangles, moved by offset, are handed over one by one to be tried against those
// of the other event. The offset therefore has to lead from this event's frame into the other's.
bool TNotationEvent::CollidesWith(const TNotationEvent &other, const TNotationPoint &offset, TNotationRect &hit,
                                  bool withLedgerLines) const
{
    return CollisionRectsAny(withLedgerLines, [&](const TNotationRect &r) {
        return other.Intersects(r.Translated(offset), hit, withLedgerLines);
    });
}

// Paints the event with its column's origin at dx, dy. An override color beats everything, then
// the inactive color, then the event's own. For tuplets that span events it also stores the
// number's final position, so the columns must have their places before this is called.
void TNotationEvent::Draw(TCanvas *canvas, int dx, int dy)
{
    const int ox = dx + x;
    const int oy = dy + y;
    QColor mainColour;
    QColor lineColour;
    if (colorOverride.isValid()) {
        mainColour = colorOverride;
        lineColour = colorOverride;
    } else if (active) {
        mainColour = color;
        lineColour = Qt::black;
    } else {
        mainColour = notationInactiveColor();
        lineColour = notationInactiveColor();
    }

    if (rest) {
        // Rests without a glyph are solid blocks with a short line that reaches 5 units past
        // either side. The line runs along the top for duration 1, which hangs from it, and along
        // the bottom for the others. Duration 0 has no valid block and shows nothing.
        if (restGlyph.glyph != 0) {
            canvas->GlyphDrawAt(ox, oy, restGlyph, mainColour);
        } else if (restGlyph.rect.IsValid()) {
            const TNotationRect &r = restGlyph.rect;
            canvas->RectFillAt(ox, oy, r, mainColour);
            const int lineY = duration == 1 ? r.y1 : r.y2;
            canvas->LineDrawSolid(ox + r.x1 - 5, oy + lineY, ox + r.x2 + 5, oy + lineY, 1, lineColour);
        }
        if (dotCount > 0)
            canvas->DotsDraw(ox, oy, dotCount, restDotsAnchor.x, restDotsAnchor.y, mainColour);
    } else if (!HasNoHeads()) {
        const bool flagShown = tailDraw && !promptSide[0] && !promptSide[1];
        const bool up = stemDirection == StemUp;
        if (stemLength > 0) {
            int top = stemLine.b;
            int bottom = stemLine.c;
            // The stored stem ends at its nominal length. It is lengthened only when a flag is
            // really painted, to meet a flag that Layout moved outwards: by 2 for an upward
            // eighth, by 9 for an upward thirty-second.
            if (flagShown) {
                if (up)
                    top -= flagShift;
                else
                    bottom += flagShift;
            }
            int stemX = stemLine.a;
            if (canvas->ScaleFactor() >= 2 && duration == 2 && up)
                stemX += 1;
            canvas->LineDrawSolid(ox + stemX, oy + top, ox + stemX, oy + bottom, 1, lineColour);
        }
        if (flagShown) {
            const QColor flagColour = tailHighlight ? QColor(Qt::red) : lineColour;
            int shift = 0;
            // Nudges upward flags to fit the stem at the current zoom: at 0.5 one unit right, at 1
            // none, at 1.7 one unit left. From 2 on an eighth stays in place and shorter values go
            // one unit left.
            if (up) {
                const double scale = canvas->ScaleFactor();
                if (scale < 0.8)
                    shift = 1;
                else if (scale <= 1.5)
                    shift = 0;
                else if (scale < 2)
                    shift = -1;
                else
                    shift = duration == 8 ? 0 : -1;
            }
            canvas->GlyphDraw(ox + flagGlyph.x + shift, oy + flagGlyph.y, flagGlyph.glyph, flagColour);
            // A thirty-second uses the sixteenth's flag glyph twice, the second copy 7 units
            // nearer the head. Layout has widened the flag's rectangle by the same 7.
            if (noteValueAtMost(duration, 32)) {
                if (up)
                    canvas->GlyphDraw(ox + flagGlyph.x + shift, oy + flagGlyph.y + 7, flagGlyph.glyph, flagColour);
                else
                    canvas->GlyphDraw(ox + flagGlyph.x, oy + flagGlyph.y - 7, flagGlyph.glyph, flagColour);
            }
        }
        for (int i = 0; i < notes.Count(); ++i) {
            const TNotationNote *note = notes.Item(i);
            // A note's own highlight shows only while the event has its normal color; an override,
            // the inactive color or a highlight of the whole event wins over it.
            const bool useOwn = note->highlighted && mainColour == normalColor;
            canvas->GlyphDrawAt(ox, oy, note->head, useOwn ? note->color : mainColour);
            if (note->dotCount > 0)
                canvas->DotsDraw(ox, oy, note->dotCount, note->dotsAnchor.x, note->dotsAnchor.y, mainColour);
            if (note->glyph.glyph != 0)
                canvas->GlyphDrawAt(ox, oy, note->glyph, mainColour);
            // A tie arriving from the left is drawn as a piece of curve starting 20 units before
            // the event, and left out if the head begins before that.
            if (note->tieIncoming) {
                const int endX = ox + note->head.rect.x1;
                const int tieY = oy + (note->tieBelow != 0 ? note->head.rect.y2 : note->head.rect.y1);
                if (ox - 20 < endX)
                    canvas->SlurDraw(ox - 20, tieY, endX, tieY, note->tieBelow == 0, lineColour, 0);
            }
        }
        const TNotationEventDivision *ownColumn = eventDivision(this);
        for (int i = 0; i < notes.Count(); ++i) {
            const TNotationNote *note = notes.Item(i);
            // States 1 and 2 have a curve to the right. State 3, given to heads moved across the
            // stem, gets none here, nor does 0.
            if (note->tieState != 1 && note->tieState != 2)
                continue;
            QColor tieColour;
            // The tie belongs to both events: an override on either colors it, this event's first,
            // and if either is inactive the curve is too.
            if (colorOverride.isValid())
                tieColour = colorOverride;
            else if (note->tieState == 1 && tiePartner && tiePartner->colorOverride.isValid())
                tieColour = tiePartner->colorOverride;
            else if (!active || (tiePartner && !tiePartner->active))
                tieColour = notationInactiveColor();
            else
                tieColour = Qt::black;
            const bool below = note->tieBelow != 0;
            // An upward stem stands at the right side of the head, so the curve starts 2 units
            // further on to clear it. At the partner a downward stem stands on the left, and the
            // curve ends 2 units earlier.
            const int startX = ox + note->head.rect.x2 + (up && IsStemmed() ? 2 : 0);
            const int startY = oy + (below ? note->head.rect.y2 : note->head.rect.y1);
            int endX = 0;
            int endY = startY;
            if (note->tieState == 1 && note->tiePartner && tiePartner) {
                const TNotationNote *partner = note->tiePartner;
                const int partnerX = dx + frameShift(this, tiePartner);
                endX = partnerX + partner->head.rect.x1
                       - (tiePartner->stemDirection == StemDown && tiePartner->IsStemmed() ? 2 : 0);
                endY = dy + tiePartner->y + (below ? partner->head.rect.y2 : partner->head.rect.y1);
            } else if (tieSpan < 1) {
                endX = ox + 30;
            } else {
                endX = ox + tieSpan - (ownColumn ? ownColumn->x : 0);
            }
            if (startX < endX)
                canvas->SlurDraw(startX, startY, endX, endY, !below, tieColour, 0);
        }
    }

    // The tuplet marking.
    if (tupletDisplay == 3 && tupletEnd && tupletEnd->division && division) {
        // The bracket runs from 2 units before the leftmost head to 2 units past the last event's
        // head on the stem's starting end. It is dropped if that leaves no width, but the number
        // is still painted below.
        const int x1 = ox + LeftEdge(true, false) - 2;
        int endRight = 0;
        if (tupletEnd->rest)
            endRight = tupletEnd->restGlyph.rect.x2;
        else if (!tupletEnd->notes.IsEmpty())
            endRight = tupletEnd->stemDirection == StemUp
                           ? tupletEnd->notes.Item(0)->head.rect.x2
                           : tupletEnd->notes.Item(tupletEnd->notes.Count() - 1)->head.rect.x2;
        const int x2 = dx + frameShift(this, tupletEnd) + endRight + 2;
        if (x1 < x2) {
            const int middle = midValue(x1, x2);
            tupletText.x = middle - ox - 1;
            tupletText.RectUpdate();
            // Half of the gap left in the bracket for the number, with a unit of air on either
            // side: a text 10 wide gives 6.
            const int half = (tupletText.rect.Width() + 2) / 2;
            int direction;
            // The number is kept at least 20 units from the middle line, outside the staff. The
            // direction points back towards the notes, which is the way the 10-unit hooks at the
            // ends turn.
            if (tupletText.font == FontTupletAbove) {
                tupletText.y = std::min(tupletText.y, -20);
                direction = 1;
            } else {
                tupletText.y = std::max(tupletText.y, 20);
                direction = -1;
            }
            tupletText.RectUpdate();
            const int h = tupletText.rect.Height();
            const int v = tupletText.y + oy - direction * h / 2;
            const QColor black(Qt::black);
            canvas->LineDrawSolid(x1, v, middle - half, v, 1, black);
            canvas->LineDrawSolid(x1, v, x1, v + 10 * direction, 1, black);
            canvas->LineDrawSolid(middle + half, v, x2, v, 1, black);
            canvas->LineDrawSolid(x2, direction < 0 ? v + 1 : v, x2, v + 10 * direction, 1, black);
        }
    } else if (tupletDisplay == 2 && tupletEnd && tupletEnd->division && division) {
        const int endStemX = frameShift(this, tupletEnd) + tupletEnd->stemEnd.x;
        tupletText.x = midValue(x + stemEnd.x, endStemX) - x;
        tupletText.RectUpdate();
    }
    if (tupletDisplay != 0)
        canvas->TextItemDraw(ox, oy, tupletText, lineColour);
}

// The first note speaks for the whole event: if it has no name, the event is laid out, bounded and
// drawn as if it had no notes.
bool TNotationEvent::HasNoHeads() const
{
    return notes.IsEmpty() || notes.Item(0)->noteName == TNoteNameNS::nnNone;
}

// Draw picks its line color by the same rules in its own code, so the two have to be changed
// together.
QColor TNotationEvent::LineColour() const
{
    if (colorOverride.isValid())
        return colorOverride;
    return active ? QColorConstants::Black : notationInactiveColor();
}

bool TNotationEvent::Intersects(const TNotationRect &r, TNotationRect &hit, bool withLedgerLines) const
{
    return CollisionRectsAny(withLedgerLines, [&](const TNotationRect &own) { return hit.Intersect(r, own); });
}

// Places the parts for the stem and tail that LayoutPrepare decided on, so that has to run first.
// Ratios 3:2 and 2:3 are shown as a single figure, others in full, such as "5:4".
void TNotationEvent::Layout()
{
    if (IsTuplet() && tupletDisplay != 0) {
        if (tupletLeft == 3 && tupletRight == 2)
            tupletText.text = QStringLiteral("3");
        else if (tupletLeft == 2 && tupletRight == 3)
            tupletText.text = QStringLiteral("2");
        else
            tupletText.text = QStringLiteral("%1:%2").arg(tupletLeft).arg(tupletRight);
        tupletText.x = 0;
        tupletText.y = 0;
        BoundsAddText(tupletText, false);
    } else {
        tupletText.text.clear();
    }
    // The ledger lines are appended further on, so a second layout would double them if the lists
    // were not emptied here.
    ledgerLinesAbove.clear();
    ledgerLinesBelow.clear();
    ledgerAbove = ledgerBelow = ledgerWideAbove = ledgerWideBelow = 0;
    if (rest) {
        RestLayout();
        return;
    }
    if (HasNoHeads()) {
        tupletDisplay = 0;
        return;
    }
    // Holds only because LayoutPrepare has sorted the notes.
    TNotationNote *lowest = notes.Item(0);
    TNotationNote *highest = notes.Item(notes.Count() - 1);
    // Heads come before the stem, whose x is read from their rectangles.
    NoteheadsPlace(lowest, highest);
    if (stemDirection == StemUp) {
        StemUpLayout(highest, lowest);
    } else {
        // A downward stem hangs at the left edge of the highest head. Its length already includes
        // the span of the chord: for notes at -10 and 10 and a length of 55 it ends at 45, which
        // is 35 below the lowest note.
        const int stemX = highest->head.rect.x1;
        stemLine.a = stemX;
        stemLine.b = highest->staffPosition + 1;
        stemLine.c = highest->staffPosition + stemLength;
        stemLine.thickness = 1;
        flagShift = tailDraw && noteValueAtMost(duration, 32) ? 7 : 0;
        stemEnd = {stemX, stemLine.c};
        if (tailDraw) {
            const int glyph = noteValueAtMost(duration, 16) ? 29 : 28;
            const TNotationRect g = glyphBoundingRect(glyph);
            // The glyph's own left and bottom edges are taken off, so that its left edge meets the
            // stem and its bottom the lengthened stem end.
            BoundsAddGlyphAt(flagGlyph, stemEnd.x - g.x1, stemEnd.y + flagShift - g.y2, glyph);
            if (noteValueAtMost(duration, 32))
                flagGlyph.rect.y1 -= 7;
        }
        // The number goes right of the head if a flag hangs there, else right of the stem, or
        // above the head's left part if there is no stem.
        if (tupletDisplay == 1) {
            if (tailDraw)
                tupletText.x = highest->head.rect.x2 + 2;
            else if (stemLength > 0)
                tupletText.x = stemX + 3;
            else
                tupletText.x = highest->head.rect.x1 + 2;
            tupletText.y = lowest->staffPosition + 10;
            tupletText.font = FontTupletStem;
        }
    }
    if (stemLength >= 1)
        BoundsAddVerticalLine(stemLine);
}

// Lays out an event that is not part of a measure's layout, on a single line, with its beams
// cleared. The order matters: the accidentals are chosen first, BoundsUpdate empties the bounds
// before the tuplet text is added to them, and the column comes last because it arranges finished
// events.
void TNotationEvent::LayoutAlone(TNotationAccidentalMemory &memory)
{
    for (int i = 0; i < notes.Count(); ++i) {
        TNotationNote *note = notes.Item(i);
        note->accidentalType = note->AccidentalNeeded(memory, false, voiceIndex);
    }
    LayoutPrepare(true, true, true, false);
    Layout();
    BoundsUpdate(true);
    TupletTextBounds();
    if (TNotationEventDivision *column = eventDivision(this))
        column->Layout(true);
}

// Clears what the last layout found out about ties and neighbours, then settles note order, staff
// positions, stem direction and length. With resetBeams the beams are wiped; without it they are
// kept and the tail follows from them.
void TNotationEvent::LayoutPrepare(bool oneLine, bool resetBeams, bool resetTupletDisplay, bool beamed)
{
    oneLineStaff = oneLine;
    stemEnd = {0, 0};
    tieSpan = 0;
    tieOut = false;
    tieIn = false;
    tiePartner = nullptr;
    if (resetBeams) {
        for (auto &side : beams)
            for (TNotationBeam &beam : side)
                beam = TNotationBeam();
    } else {
        TailDrawUpdate();
    }
    if (resetTupletDisplay) {
        tupletEnd = nullptr;
        // Only an event that is a tuplet by itself (1) or starts one (3) carries the marking;
        // those in the middle or at the end show nothing.
        tupletDisplay = tupletPosition == TupletOnly ? 1 : (tupletPosition == TupletStart ? 3 : 0);
        tupletText.font = FontTupletStem;
    }
    NotesSort();
    for (int i = 0; i < notes.Count(); ++i)
        notes.Item(i)->StaffPositionSet(clef, oneLineStaff);
    // No stem or tail here. A rest may still take the direction of its voice, which RestLayout
    // uses to move it up or down.
    if (rest || duration <= 0 || HasNoHeads()) {
        tailDraw = false;
        stemLength = 0;
        if (restStemFromVoice)
            stemDirection = stemDirectionWanted;
        return;
    }
    // With the beams gone, an eighth or shorter needs a flag. This has to be known before the stem
    // is measured, as the tail is one of the inputs.
    if (resetBeams)
        tailDraw = noteValueAtMost(duration, 8);
    TNotationPositionStats stats;
    NoteYRangeAdd(stats);
    TNotationStemDirection direction = StemEither;
    int length = 0;
    stemDirectionAndLength(TNotationStemDirection(stemDirectionWanted), stats, beamed, oneLineStaff, duration,
                           tailDraw, direction, length);
    stemDirection = direction;
    // Durations 1 and 5 have no stem. For the others the span of the chord is added, so the length
    // counts from the head where the stem starts: notes 20 apart with 35 beyond them give 55.
    stemLength = (duration == 1 || duration == 5) ? 0 : (stats.highest - stats.lowest) + length;
}

// Adds one line for each 10 units beyond the staff, the first at -30 or 30, each 2 units wider
// than the heads on both sides. Lines up to the wide count also take in heads moved across the
// stem; those further out cover just the main column of heads.
void TNotationEvent::LedgerLinesBuild()
{
    if (duration <= 0)
        return;
    for (int i = 1; i <= ledgerAbove; ++i) {
        TNotationLineItem line;
        const bool wide = i <= ledgerWideAbove;
        line.a = LeftEdge(wide, false) - 2;
        line.b = RightEdge(wide, false) + 2;
        line.c = -30 - 10 * (i - 1);
        BoundsAddHorizontalLine(line, false);
        ledgerLinesAbove.append(line);
    }
    for (int j = 1; j <= ledgerBelow; ++j) {
        TNotationLineItem line;
        const bool wide = j <= ledgerWideBelow;
        line.a = LeftEdge(wide, false) - 2;
        line.b = RightEdge(wide, false) + 2;
        line.c = 30 + 10 * (j - 1);
        BoundsAddHorizontalLine(line, false);
        ledgerLinesBelow.append(line);
    }
}

// The leftmost x of the heads or the rest. Without allNotes it is that of the head where the stem
// starts, which is never moved across the stem. A minimum width can only push the edge out: -6
// with a minimum of 20 gives -20. Without heads the edge is 0.
int TNotationEvent::LeftEdge(bool allNotes, bool withMinWidth) const
{
    int edge = 0;
    if (rest) {
        edge = restGlyph.rect.x1;
    } else if (!HasNoHeads()) {
        if (allNotes) {
            edge = notes.Item(0)->head.rect.x1;
            for (int i = 1; i < notes.Count(); ++i)
                edge = std::min(edge, notes.Item(i)->head.rect.x1);
        } else {
            const TNotationNote *first =
                stemDirection == StemUp ? notes.Item(0) : notes.Item(notes.Count() - 1);
            edge = first->head.rect.x1;
        }
    }
    if (withMinWidth)
        edge = std::min(edge, -minWidthLeft);
    return edge;
}

void TNotationEvent::NoteheadsPlace(TNotationNote *lowest, TNotationNote *highest)
{
    // The staff ends at -20 and 20. A highest note at -40 gives 4 - 2 = 2 lines, at -30 and -40;
    // one at -45 also gives 2, since the division drops the remainder.
    if (highest->staffPosition < -29)
        ledgerAbove = highest->staffPosition / -10 - 2;
    if (lowest->staffPosition >= 30)
        ledgerBelow = lowest->staffPosition / 10 - 2;
    const int glyph = headGlyphFor(duration);
    const int width = glyphBoundingRect(glyph).Width();
    const int count = notes.Count();
    const bool upwards = stemDirection == StemUp;
    bool previousShifted = false;
    int previousPosition = 0;
    for (int k = 0; k < count; ++k) {
        TNotationNote *note = notes.Item(upwards ? k : count - 1 - k);
        const int p = note->staffPosition;
        int shift = 0;
        // Heads are visited from the stem's starting end. One that lies 5 units or less from the
        // previous would overlap it, so it goes to the other side of the stem, unless the previous
        // one did already: with an upward stem, notes at 30, 25 and 20 end up in place, moved, in
        // place.
        if (k > 0 && !previousShifted) {
            if (upwards && previousPosition - p <= 5)
                shift = width - 1;
            else if (!upwards && p - previousPosition <= 5)
                shift = 1 - width;
        }
        BoundsAddGlyphAt(note->head, offsetXSpecial + shift, p, glyph);
        // Remembers how far out the moved heads reach, so that the ledger lines up to there are
        // made wide enough.
        if (shift != 0) {
            if (p < -29)
                ledgerWideAbove = std::max(ledgerWideAbove, p / -10 - 2);
            if (p >= 30)
                ledgerWideBelow = std::max(ledgerWideBelow, p / 10 - 2);
            if (note->tieState != 0)
                note->tieState = 3;
        }
        // A voice with a prescribed stem direction has its ties on the stem's side, leaving the
        // other side to the other voice. If the direction was free, the tie curves away from the
        // stem.
        if (note->tieState != 0) {
            if (upwards)
                note->tieBelow = stemDirectionWanted == StemUp ? 0 : 1;
            else
                note->tieBelow = stemDirectionWanted == StemDown ? 1 : 0;
        }
        previousShifted = shift != 0;
        previousPosition = p;
    }
    // Comes last, as the lines take their width from the placed heads.
    LedgerLinesBuild();
}

// Adds to the range without clearing it, so several events can be gathered in one. Rests have no
// staff position to add.
void TNotationEvent::NoteYRangeAdd(TNotationPositionStats &stats) const
{
    if (rest)
        return;
    for (int i = 0; i < notes.Count(); ++i)
        stats.add(notes.Item(i)->staffPosition);
}

// On a full staff the rest moves down 20 or up 10 when its direction is set, to make room for
// another voice, and stays in the middle otherwise. Durations 1, 2 and 5 are blocks, 0 is empty,
// and the others are glyphs.
void TNotationEvent::RestLayout()
{
    restGlyph.x = offsetXSpecial;
    if (oneLineStaff)
        restGlyph.y = 0;
    else
        restGlyph.y = stemDirection == StemDown ? 20 : (stemDirection == StemUp ? -10 : 0);
    TNotationRect block;
    int glyph = 0;
    switch (duration) {
    case 0:
        break;
    case 1:
        block = oneLineStaff ? TNotationRect(-5, 1, 6, 5) : TNotationRect(-5, -10, 6, -4);
        break;
    case 2:
        block = TNotationRect(-5, -5, 6, 0);
        break;
    case 5:
        block = TNotationRect(-5, -10, 6, 0);
        break;
    case 4:
        glyph = 19;
        break;
    case 8:
        glyph = 20;
        break;
    case 16:
        glyph = 21;
        break;
    default:
        glyph = 22;
        break;
    }
    restGlyph.glyph = glyph;
    if (glyph != 0)
        restGlyph.rect = glyphPlacedRect(restGlyph);
    else
        restGlyph.rect = block.IsValid() ? block.Translated(restGlyph.x, restGlyph.y) : TNotationRect();
    if (dotCount > 0)
        restDotsAnchor = {restGlyph.rect.x2, restGlyph.y};
    if (tupletDisplay == 1) {
        tupletText.font = FontTupletStem;
        tupletText.x = restGlyph.rect.x2 + 2;
        tupletText.y = restGlyph.y - 3;
    }
    // Keep the rest clear of a beam that passes over or under it.
    int level = -1;
    // Looks for the highest full beam level, on the left side first and then on the right, since
    // the innermost beam is the one that comes nearest to the rest.
    for (int side : {0, 1}) {
        for (int l = 2; l >= 0 && level < 0; --l) {
            if (beams[side][l].style == TNotationBeamStyleNS::BeamFull)
                level = l;
        }
        if (level >= 0)
            break;
    }
    if (level >= 0 && restGlyph.rect.IsValid()) {
        const bool up = stemDirection == StemUp;
        // The rest moves by whole staff spaces, so it keeps its place relative to the lines. With
        // an upward stem end at -30, y of 0 and level 1 the limit is -30 - 2 + 11 = -21; a rest
        // whose top is at -25 moves down once, to -15. The stem end's height is read here, not
        // set, so it must be in place before Layout.
        const int beamY = stemEnd.y + y - 2 + (up ? 7 * level + 4 : -7 * level);
        if (up) {
            while (beamY >= restGlyph.rect.y1) {
                restGlyph.y += 10;
                restGlyph.rect.Translate(0, 10);
            }
        } else {
            while (restGlyph.rect.y2 >= beamY) {
                restGlyph.y -= 10;
                restGlyph.rect.Translate(0, -10);
            }
        }
        if (dotCount > 0)
            restDotsAnchor.y = restGlyph.y;
    }
    // A rest has no stem, but marks centred between stem ends still need an x for it.
    stemEnd.x = restGlyph.x;
}

// Mirrors LeftEdge: the rightmost x, which a minimum width can only increase.
int TNotationEvent::RightEdge(bool allNotes, bool withMinWidth) const
{
    int edge = 0;
    if (rest) {
        edge = restGlyph.rect.x2;
    } else if (!HasNoHeads()) {
        if (allNotes) {
            edge = notes.Item(0)->head.rect.x2;
            for (int i = 1; i < notes.Count(); ++i)
                edge = std::max(edge, notes.Item(i)->head.rect.x2);
        } else {
            const TNotationNote *first =
                stemDirection == StemUp ? notes.Item(0) : notes.Item(notes.Count() - 1);
            edge = first->head.rect.x2;
        }
    }
    if (withMinWidth)
        edge = std::max(edge, minWidthRight);
    return edge;
}

// Moves the parts inside the event and leaves its own x alone. Each stored position needs its
// share here, or it would stay behind; ties follow by themselves, being drawn from the head
// rectangles. The bounds are not moved, so BoundsUpdate has to come after.
void TNotationEvent::ShiftX(int dx)
{
    if (rest) {
        restGlyph.MoveBy(dx, 0);
        restDotsAnchor.x += dx;
    } else {
        for (int i = 0; i < notes.Count(); ++i) {
            TNotationNote *note = notes.Item(i);
            note->head.MoveBy(dx, 0);
            note->glyph.MoveBy(dx, 0);
            note->dotsAnchor.x += dx;
            note->dotsRect.Translate(dx, 0);
        }
    }
    stemEnd.x += dx;
    if (stemLength > 0)
        stemLine.MoveByVertical(dx, 0);
    if (tailDraw)
        flagGlyph.MoveBy(dx, 0);
    if (tupletDisplay != 0) {
        tupletText.x += dx;
        tupletText.rect.Translate(dx, 0);
    }
    for (TNotationLineItem &line : ledgerLinesAbove)
        line.MoveByHorizontal(dx, 0);
    for (TNotationLineItem &line : ledgerLinesBelow)
        line.MoveByHorizontal(dx, 0);
}

// The stem rises from the lowest head, one unit inside its right edge, which is where a head moved
// across the stem begins: a head from -6 to 6 puts both at 5.
void TNotationEvent::StemUpLayout(TNotationNote *highest, TNotationNote *lowest)
{
    const int stemX = lowest->head.rect.x2 - 1;
    stemLine.a = stemX;
    stemLine.b = lowest->staffPosition - stemLength;
    stemLine.c = lowest->staffPosition - 1;
    stemLine.thickness = 1;
    flagShift = tailDraw ? (noteValueAtMost(duration, 32) ? 9 : 2) : 0;
    stemEnd = {stemX, stemLine.b};
    if (tailDraw) {
        const int glyph = noteValueAtMost(duration, 16) ? 26 : 25;
        const TNotationRect g = glyphBoundingRect(glyph);
        // The music font's flags hang from their top edge, so that edge meets the stem end
        // (a thirty-second's first flag sits 7 units higher, its second one at the end).
        const int flagTop = stemEnd.y - (flagShift - 2);
        BoundsAddGlyphAt(flagGlyph, stemEnd.x - g.x1 + (duration == 8 ? 0 : 1), flagTop - g.y1, glyph);
        // Covers the second flag, which Draw paints 7 units lower.
        if (noteValueAtMost(duration, 32))
            flagGlyph.rect.y2 += 7;
    }
    if (tupletDisplay == 1) {
        if (tailDraw) {
            tupletText.x = flagGlyph.rect.x2 + 2;
            tupletText.y = highest->staffPosition - 25;
        } else {
            tupletText.x = stemLength > 0 ? stemX + 3 : lowest->head.rect.x2 + 2;
            tupletText.RectUpdate();
            tupletText.y = highest->staffPosition - tupletText.rect.Height() - 10;
        }
        tupletText.font = FontTupletStem;
    }
}

int TNotationEvent::TopSpace() const
{
    if (rest)
        return staffSpaceAbove(restGlyph.rect.y1) + (duration == 4 ? 11 : 1);
    if (notes.IsEmpty())
        return 0;
    if (IsStemmed() && stemDirection == StemUp)
        return stemEnd.y - 5;
    return staffSpaceAbove(notes.Item(0)->head.rect.y1) + 1;
}

// To be called after BoundsUpdate, which empties the bounds, and after the text has moved: it
// renews the text's rectangle, adds one unit above and extends the bounds by it.
void TNotationEvent::TupletTextBounds()
{
    if (tupletDisplay == 0)
        return;
    tupletText.RectUpdate();
    tupletText.rect.y1 -= 1;
    BoundsAdd(tupletDisplay == 1 ? tupletText.rect : verticalStrip(tupletText.rect, x));
}

// Sets position and font only. The rectangle still belongs to the old place until TupletTextBounds
// renews it.
void TNotationEvent::TupletTextPlace(int textY, int fontRole)
{
    tupletText.x = (tupletDisplay == 0 || rest) ? 0 : stemEnd.x;
    tupletText.y = textY;
    tupletText.font = fontRole;
}

// Picks the outermost anchor among the events, in the coordinates of the list's parent. Of equal
// heights the first event wins, and an empty list gives just the list's own position.
TNotationPoint eventsAnchorPoint(const QList<TNotationEvent *> &events, bool above, bool tight, int listX,
                                 int listY)
{
    TNotationPoint best;
    bool first = true;
    for (const TNotationEvent *event : events) {
        TNotationPoint p = event->AnchorPoint(above, tight);
        p.x += event->x;
        p.y += event->y;
        if (first || (above ? p.y < best.y : p.y > best.y))
            best = p;
        first = false;
    }
    return pointOffset(best, listX, listY);
}

// Finds the event and note under a point; the first hit in list order wins. Notes are numbered
// from 1, as 0 means the rest was hit. If nothing is found eventIndex is -1 and noteNumber keeps
// its old value. Events and notes that are not editable cannot be hit.
void eventsNoteAt(const QList<TNotationEvent *> &events, int listX, int listY, int x, int y, int &eventIndex,
                  int &noteNumber)
{
    eventIndex = -1;
    for (int e = 0; e < events.size(); ++e) {
        const TNotationEvent *event = events.at(e);
        if (!event->editable)
            continue;
        const TNotationRect probe =
            TNotationRect::FromSize(x - listX - event->x, y - listY - event->y, 1, 1);
        if (event->rest) {
            if (probe.Intersects(event->restGlyph.rect)) {
                eventIndex = e;
                noteNumber = 0;
                return;
            }
            continue;
        }
        for (int n = 0; n < event->notes.Count(); ++n) {
            const TNotationNote *note = event->notes.Item(n);
            if (note->editable && probe.Intersects(note->HeadRect())) {
                eventIndex = e;
                noteNumber = n + 1;
                return;
            }
        }
    }
}

// Rounds y upwards to the middle of a staff space. Lines lie at multiples of 10, so the result is
// an odd multiple of 5: 17 gives 15, 12 goes through 10 to 5, and -20 gives -25. Negative values
// are rounded on their magnitude, because integer division cuts towards 0.
int staffSpaceAbove(int y)
{
    int r = y >= 0 ? (y / 5) * 5 : -((-y + 4) / 5) * 5;
    if (r % 10 == 0)
        r -= 5;
    return r;
}

// The same downwards: 12 gives 15, 18 goes through 20 to 25, and -12 goes through -10 to -5.
int staffSpaceBelow(int y)
{
    int r = y >= 0 ? ((y + 4) / 5) * 5 : -((-y) / 5) * 5;
    if (r % 10 == 0)
        r += 5;
    return r;
}
