#include "content/music/clef_type.h"
#include "content/music/note_name.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/delegates/notation_delegate.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/score/notation_score_row_gap_p.h"
#include "notation/system/notation_system.h"

namespace {

// The row of one side whose band holds y, counted from the outside in; -1 when none.
// Above the staves the bands run down from origin, below they run up from it; the
// innermost row takes no gap.
int rowAt(const QList<TNotationWidgetRow> &rows, bool above, int origin, int y)
{
    int edge = origin;
    for (int n = int(rows.size()) - 1; n >= 0; --n) {
        const int extent = rows.at(n).EffectiveHeight() + (n > 0 ? RowGap : 0);
        if (above) {
            if (y >= edge && y < edge + extent)
                return n;
            edge += extent;
        } else {
            if (y <= edge && y > edge - extent)
                return n;
            edge -= extent;
        }
    }
    return -1;
}

} // namespace

bool TNotationScore::CursorReset(int x, int y)
{
    GeometryEnsure();
    cursor = TNotationCursor();
    cursor.score = this;
    cursor.mode = mouseMode;
    cursor.x = x;
    cursor.y = y;
    cursor.singleSystem = systems.Count() == 1;
    if (activeDelegate && activeDelegate->IsActive())
        activeDelegate->MousePress(cursor);
    return cursor.singleSystem;
}

void TNotationScore::CursorRefresh()
{
    if (cursor.x >= 0 && cursor.y >= 0)
        CursorUpdate(cursor.x, cursor.y);
    Update();
}

void TNotationScore::CursorUpdate(int x, int y)
{
    CursorReset(x, y);

    int systemIndex = 0;
    bool after = false;
    const bool systemHit = cursor.singleSystem || systems.HitTestY(y, systemIndex, after, 0);
    if (systemHit) {
        TNotationSystem *system = System(systemIndex);
        cursor.system = system;
        cursor.systemIndex = systemIndex;

        // The bar-widget rows: a point in a row's band may stand on one of its widgets,
        // whose editors are placed in pixels.
        int row = rowAt(rowsAbove, true, system->Top(), y);
        cursor.rowAbove = row >= 0;
        if (row < 0)
            row = rowAt(rowsBelow, false, system->Bottom(), y);
        cursor.rowIndex = row;
        if (row >= 0) {
            const QPoint point(UnitsToPixels(x), UnitsToPixels(y));
            for (TNotationBarWidget *widget : RowWidgets(cursor.rowAbove, row)) {
                if (widget->editor && !widget->editor->isHidden() && widget->EditorGeometry().contains(point)) {
                    cursor.barWidget = widget;
                    break;
                }
            }
        }

        system->CursorLocate(x, y, cursor, bars);
        // A hit on a bar widget names its bar, which the system test does not store.
        if (cursor.barWidget && !cursor.bar) {
            cursor.barIndex = cursor.barWidget->barIndex;
            cursor.bar = BarAt(cursor.barIndex);
        }

        if (cursor.measure) {
            cursor.barIndexCopy = cursor.barIndex;
            cursor.partIndex = cursor.measureIndex;
            cursor.part = cursor.partIndex < parts.Count() ? parts.Part(cursor.partIndex) : nullptr;
            // A one-line percussion staff has a single pitch wherever the pointer is.
            if (cursor.part && cursor.part->clefType == TClefTypeNS::ctPercussion
                && cursor.part->StaffIsSingleLine()) {
                cursor.octave = 5;
                cursor.noteName = TNoteNameNS::nnC;
            }
        }
    }
    cursor.x = x;
    cursor.y = y;

    // Below the editing modes the prompt is inactive and the hit test is all.
    if (mouseMode < TNotationMouseModeNS::EditingNotes || !prompt->active)
        return;
    if (activeDelegate && activeDelegate->IsActive())
        activeDelegate->MouseMove(x, y);
    else if (mouseMode >= TNotationMouseModeNS::SelectToPlay && mouseMode <= TNotationMouseModeNS::SelectSticky)
        SelectionModeHover();
    else
        EntryHover();
    // A layout hides the prompt until a hover has placed it again.
    prompt->shown = prompt->placed;
    Update();
    if (!prompt->placed)
        prompt->Reset();
}

bool TNotationScore::VoiceEditable(const TNotationPart *part, int voice) const
{
    if (!part)
        return false;
    if (!useVoiceEditable)
        return part->editable;
    return (voice == 0 || voice == 1) && part->VoiceOptions(voice).editable;
}
