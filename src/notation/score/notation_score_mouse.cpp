/*
 * Handles the mouse for the score: a move updates the cursor, which records what lies under the
 * pointer, and a release acts on that cursor according to the mouse mode. An active delegate takes
 * the release before the mode is looked at. The cursor keeps score units, with -1 for a pointer
 * that has left, so code that refreshes the hover first tests for 0 or more. Changing the mode or
 * the prompt's duration can redo the hover at the last position.
 */
#include "notation/delegates/notation_delegate.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_logging.h"
#include "notation/model/notation_score.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_prompt.h"

#include <exception>

using namespace TNotationMouseModeNS;
using namespace TNotationPromptKindNS;

namespace {

// The least event spacing hand beaming needs to reach between the notes.
constexpr int BeamingEventSpacing = 3;

// A range test, so it depends on the order of the enum: a mode counts when its value lies from
// SelectToPlay to SelectSticky.
bool selectionMode(int mode)
{
    return mode >= SelectToPlay && mode <= SelectSticky;
}

} // namespace

void TNotationScore::EventHighlightClick()
{
    if (!cursor.event)
        return;
    // A standard exception is logged here, and the repaint below still runs.
    try {
        HighlightToggle(cursor.event, mouseMode == HighlightEventFG);
    } catch (const std::exception &error) {
        qCWarning(lcNotationScore).noquote() << "TNotationScore.EventHighlightClick:" << error.what();
    }
    Update();
}

void TNotationScore::MouseLeave()
{
    if (activeDelegate && activeDelegate->IsActive())
        activeDelegate->MouseLeave();
    if (selectionMode(mouseMode))
        SelectionClear();
    // The event the note prompt highlighted loses the highlight.
    if (prompt->currentEvent && promptMarkMeasure)
        EditMark(promptMarkMeasure);
    // Cleared after the test above, which needs the event to know whether its measure has to be
    // marked.
    prompt->CurrentEventSet(nullptr);
    prompt->Reset();
    Update();
    cursor.x = -1;
    cursor.y = -1;
    cursor.singleSystem = false;
}

void TNotationScore::MouseModeSet(int mode, bool clearHighlight)
{
    if (clearHighlight)
        HighlightClear();
    if (mode == EditingBarLines) {
        prompt->duration = PromptBarLine;
    } else if (mode == EditingBeamingHard) {
        prompt->duration = PromptBeam;
        minimumEventSpacing = BeamingEventSpacing;
    } else if (mode == EditingBeamingEasy) {
        prompt->duration = PromptBeam;
    }
    mouseMode = mode;
    // Relies on the enum order too: modes from EditingNotes upwards use the prompt.
    prompt->active = mode >= EditingNotes;
    if (prompt->active) {
        if (cursor.x >= 0 && cursor.y >= 0) {
            CursorUpdate(cursor.x, cursor.y);
            Update();
        }
        return;
    }
    // Taken before Reset so that a repaint is asked for only when a prompt was placed.
    const bool wasVisible = prompt->placed;
    prompt->Reset();
    if (wasVisible)
        Update();
}

void TNotationScore::MouseMove(int x, int y)
{
    CursorUpdate(PixelsToUnits(x), PixelsToUnits(y));
}

void TNotationScore::MouseRelease()
{
    if (activeDelegate && activeDelegate->IsActive()) {
        activeDelegate->Click();
    } else {
        switch (mouseMode) {
        // These modes do nothing of their own on release, yet the hover is still refreshed and the
        // score repainted below.
        case Nothing:
        case SelectToDelete:
        case FourPartChecking:
        case DrillLibraryRadios:
        case DrillLibraryCheckboxes:
            break;
        case HighlightEventFG:
        case HighlightEventBG:
            EventHighlightClick();
            break;
        case SelectTimeSig:
            TimeSigSelectClick();
            break;
        case SelectToPlay:
            SelectionPlay();
            break;
        case SelectToClear:
            ClearSelection();
            break;
        case SelectSticky:
            SelectionToggle();
            break;
        case DrillFiguredChords:
            BarChordDrillClick(false);
            break;
        case DrillJazzChords:
            BarChordDrillClick(true);
            break;
        case DrillSelectAnswerPart:
            AnswerPartToggle();
            break;
        default:
            EntryRelease();
            break;
        }
    }
    // The hover shows the state after the click at once.
    if (cursor.x >= 0 && cursor.y >= 0)
        CursorUpdate(cursor.x, cursor.y);
    Update();
}

void TNotationScore::MouseReleaseAt(int x, int y)
{
    // The cursor has to be moved first, since the release acts on what the cursor holds.
    MouseMove(x, y);
    MouseRelease();
}

void TNotationScore::PromptDurationSet(int duration, int dots, bool refresh)
{
    prompt->duration = duration;
    prompt->dotCount = dots;
    if (refresh && cursor.x >= 0 && cursor.y >= 0)
        CursorUpdate(cursor.x, cursor.y);
    Update();
}

void TNotationScore::TimeSigSelectClick()
{
    // A click that hits no symbol in a measure leaves the present highlights as they are.
    TNotationSymbol *symbol = cursor.symbol;
    if (!cursor.measure || !symbol)
        return;
    // The symbol's own state decides, not the one left after all highlights are cleared:
    // a second click on the same sign takes its highlight away.
    const bool on = !symbol->highlighted;
    try {
        HighlightClear();
        const QColor colour = highlightColor.isValid() ? highlightColor : notationNormalColor();
        symbol->HighlightSet(on, true, colour, &highlightedSymbols);
    } catch (const std::exception &error) {
        qCWarning(lcNotationScore).noquote() << "TNotationScore.TimeSigSelectClick:" << error.what();
    }
    Update();
    Relayout();
}
