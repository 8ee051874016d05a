/*
 * Positions and draws the ghost shown while editing. The duration picks the route: from 1 up it is
 * a real note or rest, laid out as an event inside a private column, and below that a cursor shape
 * drawn directly at x, y. Place must come before ColumnDraw, which draws nothing until the prompt
 * is both shown and placed. While hovering, the prompt keeps copies of its neighbours' beams, and
 * Reset gives them back.
 */
#include "notation/symbols/notation_prompt.h"

#include "notation/canvas/canvas.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event_colors.h"
#include "notation/symbols/notation_event_division.h"

using namespace TNotationStemDirectionNS;

TNotationPrompt::TNotationPrompt()
{
    // 0 matches no prompt kind, so nothing is drawn until a duration is set.
    duration = 0;
    // An unset upper limit switches off the range check in Place.
    rangeHigh.noteName = TNoteNameNS::nnNone;
    rangeLow.noteName = TNoteNameNS::nnNone;
    colorOverride = notationPromptColor();
    mColumn = new TNotationEventDivision;
    // The prompt is the event of its own column, so Place can lay it out there.
    DivisionEventAdd(mColumn, this);
}

TNotationPrompt::~TNotationPrompt()
{
    delete mColumn;
}

void TNotationPrompt::ColumnDraw(TCanvas *canvas)
{
    if (!shown || !placed)
        return;
    if (duration >= 1 && mColumn) {
        mColumn->LedgerLinesDraw(canvas, 0, 0);
        mColumn->Draw(canvas, 0, 0);
        return;
    }
    Draw(canvas, 0, 0);
}

void TNotationPrompt::CurrentEventClear()
{
    // Forgets the symbol without touching it, so any highlight on it stays.
    currentEvent = nullptr;
}

void TNotationPrompt::CurrentEventSet(TNotationSymbol *event)
{
    if (event == currentEvent)
        return;
    // The old symbol loses its highlight before the pointer moves on, as nothing here would find
    // it afterwards.
    if (currentEvent)
        currentEvent->HighlightSet(false, true, notationNormalColor(), nullptr);
    if (event)
        event->HighlightSet(true, true, notationNormalColor(), nullptr);
    currentEvent = event;
}

void TNotationPrompt::Draw(TCanvas *canvas, int dx, int dy)
{
    // The highlighted symbol takes the place of the ghost.
    if (currentEvent)
        return;
    const QColor prompt = notationPromptColor();
    const int px = dx + x;
    const int py = dy + y;
    if (duration >= 1) {
        TNotationEvent::Draw(canvas, dx, dy);
        // A short rising stroke stands for the tie, since there is no second note to reach. Rests
        // and headless events have no head to start it from.
        if (tie && !rest && !HasNoHeads()) {
            const TNotationRect head = notes.Item(0)->head.rect;
            // An upward stem stands at the right of the head, so the stroke starts 2 further out.
            const int startX = px + head.x2 + (stemDirection == StemUp && IsStemmed() ? 2 : 0);
            const int startY = py + head.y1;
            canvas->LineDrawSolid(startX, startY, startX + 5, startY - 5, 2, prompt);
        }
        return;
    }
    switch (duration) {
    case TNotationPromptKindNS::PromptMarker:
        canvas->EllipseDraw(px - 10, py - 10, 20, 20, 1, prompt, Qt::transparent);
        canvas->LineDrawSolid(px - 10, py, px + 10, py, 1, prompt);
        canvas->LineDrawSolid(px, py - 10, px, py + 10, 1, prompt);
        break;
    case TNotationPromptKindNS::PromptKeySigFlat:
    case TNotationPromptKindNS::PromptKeySigNatural:
    case TNotationPromptKindNS::PromptKeySigSharp:
        // Kinds -2 to -4 are negated glyph numbers: -3 draws glyph 3.
        canvas->GlyphDraw(px, py, -duration, prompt);
        break;
    case TNotationPromptKindNS::PromptBarLine:
        canvas->LineDrawSolid(px, py + lineTop, px, py + lineBottom, 2, prompt);
        break;
    case TNotationPromptKindNS::PromptColumn:
        canvas->LineDrawSolid(px, py + lineTop, px, py + lineBottom, 2, notationSelectColor());
        break;
    case TNotationPromptKindNS::PromptPicture:
        if (!picture.isNull())
            canvas->PixmapDraw(picture, px + pictureOffset.x, py + pictureOffset.y);
        break;
    default:
        break;
    }
}

void TNotationPrompt::Place(int placeX, int placeY)
{
    if (duration < 1) {
        x = placeX;
        y = placeY;
        placed = true;
        return;
    }
    LayoutPrepare(oneLineStaff, false, true, false);
    Layout();
    if (rangeHigh.noteName != TNoteNameNS::nnNone) {
        // Without notes, C in octave 5 stands in for the pitch in the range check.
        const int o = notes.IsEmpty() ? 5 : notes.Item(0)->octave;
        const int n = notes.IsEmpty() ? int(TNoteNameNS::nnC) : notes.Item(0)->noteName;
        // The octave decides first and the name only breaks a tie. With a low limit of E in octave
        // 4, D in octave 4 is below it but C in octave 5 is not.
        const bool below = o < rangeLow.octave || (o == rangeLow.octave && n < int(rangeLow.noteName));
        const bool above = o > rangeHigh.octave || (o == rangeHigh.octave && n > int(rangeHigh.noteName));
        colorOverride = (below || above) ? QColor() : notationPromptColor();
    }
    // The column carries the position of a note or rest, so coordinates left from a cursor shape
    // are cleared.
    x = 0;
    y = 0;
    mColumn->Layout(oneLineStaff);
    mColumn->x = placeX;
    mColumn->y = placeY;
    placed = true;
}

void TNotationPrompt::Reset()
{
    for (int index = 0; index < 2; ++index) {
        // Neighbour 0 is handled through side 1 and neighbour 1 through side 0.
        const int side = index == 0 ? 1 : 0;
        if (TNotationEvent *neighbour = neighbours[index]) {
            neighbour->promptSide[side] = false;
            // The beams saved by VoiceEventSet go back before BeamsClear discards the saved copy.
            neighbour->BeamsCopy(side, beams[side]);
            neighbours[index] = nullptr;
            BeamsClear(side);
        }
    }
    placed = false;
}

void TNotationPrompt::VoiceEventSet(int index, TNotationEvent *event)
{
    // Saving again for the same neighbour would replace the kept beams with whatever hovering has
    // since made of them.
    if (neighbours[index] == event)
        return;
    const int side = index == 0 ? 1 : 0;
    // The old neighbour gets its beams back first, because the same slot then takes those of the
    // new one.
    if (TNotationEvent *old = neighbours[index]) {
        old->promptSide[side] = false;
        old->BeamsCopy(side, beams[side]);
    }
    neighbours[index] = event;
    if (event)
        BeamsCopy(side, event->beams[side]);
    else
        BeamsClear(side);
}
