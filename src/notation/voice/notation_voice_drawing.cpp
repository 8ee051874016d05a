/*
 * Draws the beams of a voice's events and enters the events in the columns shared by the voices of
 * a staff. ColumnsRegister settles offsets, gaps and note order first, since the columns are
 * looked up by offset.
 */
#include "notation/voice/notation_voice.h"

#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event_colors.h"
#include "notation/symbols/notation_event_division.h"

using namespace TNotationBeamStyleNS;
using namespace TNotationBeamColorNS;

namespace {

QColor beamSlotColour(int slot)
{
    switch (slot) {
    case BeamPrompt:
        return notationPromptColor();
    case BeamDeleting:
    case BeamHighlight:
        return notationNormalColor();
    default:
        return Qt::black;
    }
}

} // namespace

void TNotationVoice::BeamsDraw(TCanvas *canvas, int dx, int dy) const
{
    for (int i = 0; i < Count(); ++i) {
        const TNotationEvent *event = Event(i);
        for (int level = 0; level < 3; ++level) {
            for (int side = 0; side < 2; ++side) {
                // A broken beam draws a stub on its own side. A full beam is drawn from side 1
                // only, towards its partner, so a full beam held in a side 0 slot draws nothing
                // here.
                const TNotationBeam &beam = event->beams[side][level];
                const QColor colour = event->BeamColor(beam.partner, beamSlotColour(beam.color));
                if (beam.style == BeamBroken)
                    event->BeamStubDraw(canvas, dx, dy, level, side == 1, colour, false);
                else if (beam.style == BeamFull && side == 1)
                    event->BeamDraw(canvas, dx, dy, level, beam.partner, colour, false);
            }
        }
    }
}

void TNotationVoice::ColumnsRegister(TNotationEventDivisionList &columns, int index)
{
    voiceIndex = index;
    // Must come before the loop, which reads each event's offset and gapBefore.
    GapsCompute();
    for (int i = 0; i < Count(); ++i) {
        TNotationEvent *event = Event(i);
        event->voiceIndex = index;
        event->NotesSort();
        DivisionEventAdd(columns.DivisionGet(event->offset), event);
        // Asks for a column where the gap begins as well: offset 4800 with a gap of 1200 gives
        // 3600.
        if (event->gapBefore > 0)
            columns.DivisionGet(event->offset - event->gapBefore);
    }
}
