/*
 * Turns the cursor's place in the score into a selection and applies a click to it.
 * SelectionModeHover picks the scopes that fit the mouse mode and passes them to SelectionHover,
 * which settles on one scope and stores it in selectionScope, with the range in selection.
 * SelectionToggle reads that stored pair together with the current cursor, so a hover has to come
 * first. The Sticky helpers ask whether all they cover is already selected and then set it to the
 * opposite.
 */
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_division.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"

using namespace TNotationPlayModeNS;
using namespace TNotationSelectModeNS;

namespace {

// How far into the staff the band along its outer lines reaches, in score units.
constexpr int StaffEdgeReach = 5;
// The scopes of SelectToDelete and SelectToClear.
constexpr int DeleteScopes = TNotationPlayModeNS::PlayBar;
constexpr int ClearScopes = PlayAll | PlayPart | TNotationPlayModeNS::PlayBar | PlayMeasure;

// One event that is not a rest, in any voice, is enough; a measure without voices or with rests
// alone has no notes.
bool measureHasNotes(const TNotationMeasure *measure)
{
    for (int v = 0; v < measure->VoiceCount(); ++v) {
        const TNotationVoice *voice = measure->VoiceAt(v);
        for (int e = 0; e < voice->Count(); ++e) {
            if (!voice->Event(e)->rest)
                return true;
        }
    }
    return false;
}

} // namespace

// Resets the range only: selectionScope keeps the value of the last hover.
void TNotationScore::SelectionClear()
{
    selection = TNotationSelection();
    Update();
}

bool TNotationScore::SelectionHover(int x, int y, int scopes)
{
    const TNotationSystem *system = cursor.system;
    if (!system)
        return false;
    const TNotationBar *bar = cursor.bar;
    const TNotationMeasure *measure = cursor.measure;
    const int indent = cursor.systemIndex == 0 ? firstSystemIndent : systemIndent;
    // True left of the first events in a system's first bar. With system->x 20, indent 30 and
    // eventsStartX 40, an x of 85 gives 65 < 70 and lies in the header.
    const bool header = bar && cursor.barInSystem == 0 && x - system->x < indent + bar->eventsStartX;
    bool staffEdge = false;
    if (measure && bar) {
        const int origin = system->y + bar->y;
        const int last = bar->MeasureCount() - 1;
        // Only edges facing another staff count: the top of the first measure and the bottom of
        // the last are left out. With origin 50 and StaffTopY 100, the upper band takes y up to
        // 155.
        staffEdge = (cursor.measureIndex > 0 && y <= origin + measure->StaffTopY() + StaffEdgeReach)
            || (cursor.measureIndex < last && y >= origin + measure->StaffBottomY() - StaffEdgeReach);
    }
    const bool barLine = cursor.division && cursor.division->kind == NotationDivisionBarEnd;
    const bool allowed = scopes & PlayAll;
    const bool onePart = parts.Count() == 1;
    const bool oneBar = BarCount() == 1;

    int scope = 0;
    // Scopes are tried from narrow to wide, and the first one that is both allowed and under the
    // cursor decides the branch.
    if ((scopes & PlayEvent) && cursor.event && cursor.division && cursor.division->kind == NotationDivisionEvents
        && VoiceEditable(cursor.part, cursor.voiceIndex)) {
        scope = PlayEvent;
    } else if ((scopes & PlayMeasure) && measure) {
        // Within the measure branch the cursor's place widens the choice: a corner of header and
        // staff edge takes the whole score, a header or bar line the part, an edge or bar line the
        // bar. A score of one part and one bar goes straight to PlayAll, when that is allowed.
        if (allowed && (((header || barLine) && staffEdge) || (onePart && oneBar)))
            scope = PlayAll;
        else if ((scopes & PlayPart) && cursor.part && (header || barLine))
            scope = PlayPart;
        else if ((scopes & TNotationPlayModeNS::PlayBar) && bar && (staffEdge || barLine))
            scope = TNotationPlayModeNS::PlayBar;
        else
            scope = PlayMeasure;
    } else if ((scopes & TNotationPlayModeNS::PlayBar) && bar) {
        // Measures are not on offer here, so a staff edge no longer has to mean the bar and can
        // stand for the whole score.
        if (allowed && (staffEdge || oneBar))
            scope = PlayAll;
        else if ((scopes & PlayPart) && cursor.part && header)
            scope = PlayPart;
        else
            scope = TNotationPlayModeNS::PlayBar;
    } else if ((scopes & PlayPart) && cursor.part) {
        scope = allowed && (header || staffEdge || barLine || onePart) ? PlayAll : PlayPart;
    } else if (allowed) {
        scope = PlayAll;
    }

    // Stays at its default value when no scope matched, which drops an earlier selection.
    TNotationSelection chosen;
    if (scope != 0) {
        const bool everyPart = scope == PlayAll || scope == TNotationPlayModeNS::PlayBar;
        const bool everyBar = scope == PlayAll || scope == PlayPart;
        chosen.firstPart = everyPart ? 0 : cursor.partIndex;
        chosen.lastPart = everyPart ? parts.Count() - 1 : cursor.partIndex;
        chosen.firstBar = everyBar ? 0 : cursor.barIndex;
        chosen.lastBar = everyBar ? BarCount() - 1 : cursor.barIndex;
        chosen.firstOffset = scope == PlayEvent ? cursor.event->offset : 0;
        // Wider scopes use the offsets 0 and -1, so -1 marks a range that does not end at a
        // particular event.
        chosen.lastOffset = scope == PlayEvent ? cursor.event->offset : -1;
    }
    // Moving the mouse within the same target ends here, without another Update.
    if (scope == selectionScope && chosen == selection)
        return false;
    selectionScope = scope;
    selection = chosen;
    Update();
    return true;
}

void TNotationScore::SelectionModeHover()
{
    switch (mouseMode) {
    case TNotationMouseModeNS::SelectToPlay:
        SelectionHover(cursor.x, cursor.y, playMode);
        break;
    case TNotationMouseModeNS::SelectToDelete:
        SelectionHover(cursor.x, cursor.y, DeleteScopes);
        break;
    case TNotationMouseModeNS::SelectToClear:
        SelectionHover(cursor.x, cursor.y, ClearScopes);
        break;
    case TNotationMouseModeNS::SelectSticky:
        // Outside the bar-only scope a part that may not be edited offers nothing.
        if (stickySelectScope != TNotationPlayModeNS::PlayBar && cursor.part && !cursor.part->editable)
            SelectionClear();
        else
            SelectionHover(cursor.x, cursor.y, stickySelectScope);
        break;
    // Other mouse modes leave the last selection and scope as they are.
    default:
        break;
    }
}

// Acts on the scope the last hover stored. Each branch also checks the cursor pointer it is about
// to use, since the cursor may have moved off that object in the meantime.
void TNotationScore::SelectionToggle()
{
    if (!SelectionValid())
        return;
    // The same rule as in SelectionModeHover, checked again because the scope may stem from a
    // hover over another part.
    if (stickySelectScope != TNotationPlayModeNS::PlayBar && cursor.part && !cursor.part->editable)
        return;
    if ((selectionScope & PlayEvent) && cursor.event && cursor.measure) {
        const int offset = cursor.event->offset;
        cursor.measure->SelectionSet(cursor.part, cursor.voiceIndex, offset, offset, !cursor.event->highlighted);
    } else if ((selectionScope & PlayMeasure) && cursor.measure) {
        StickyMeasureToggle();
    } else if ((selectionScope & TNotationPlayModeNS::PlayBar) && cursor.bar) {
        StickyBarToggle();
    } else if ((selectionScope & PlayPart) && cursor.part) {
        const auto mode = TNotationSelectMode(selectShowMode);
        cursor.part->SelectedSet(-1, !cursor.part->AllSelected(-1, mode != SelectModeHighlightNotes), mode);
    } else if ((selectionScope & PlayAll) && cursor.system) {
        StickyAllToggle();
    } else {
        // Nothing was switched, so the score is not marked as modified.
        return;
    }
    modified = true;
    Update();
}

// Checks the part and bar indices against the present score, so a range kept from before a
// deletion fails once it reaches past the end. With no parts or no bars nothing passes. Offsets,
// and the order of first and last, are not tested.
bool TNotationScore::SelectionValid() const
{
    const int partCount = parts.Count();
    const int barCount = BarCount();
    return selection.firstPart >= 0 && selection.firstPart < partCount && selection.lastPart >= 0
        && selection.lastPart < partCount && selection.firstBar >= 0 && selection.firstBar < barCount
        && selection.lastBar >= 0 && selection.lastBar < barCount;
}

void TNotationScore::StickyAllToggle()
{
    const auto mode = TNotationSelectMode(selectShowMode);
    const bool wholeMeasures = mode != SelectModeHighlightNotes;
    // Parts that may not be edited neither count here nor change below. One editable part that is
    // not fully selected is enough to select them all; the next toggle then clears them.
    bool allSelected = true;
    for (int n = 0; n < parts.Count(); ++n) {
        const TNotationPart *part = parts.Part(n);
        if (part->editable && !part->AllSelected(-1, wholeMeasures))
            allSelected = false;
    }
    for (int n = 0; n < parts.Count(); ++n) {
        TNotationPart *part = parts.Part(n);
        if (part->editable)
            part->SelectedSet(-1, !allSelected, mode);
    }
}

void TNotationScore::StickyBarToggle()
{
    TNotationBar *bar = cursor.bar;
    const bool notes = selectShowMode == SelectModeHighlightNotes;
    // The measures the toggle works on, each with its part.
    QList<QPair<TNotationMeasure *, TNotationPart *>> targets;
    // Measure n of the bar is paired with part n, so the walk stops at the shorter of the two
    // lists.
    for (int n = 0; n < bar->MeasureCount() && n < parts.Count(); ++n) {
        TNotationPart *part = parts.Part(n);
        TNotationMeasure *measure = bar->Measure(n);
        // Highlighting whole bars reaches read-only parts too; the other modes skip them.
        if (selectShowMode != SelectModeHighlightBars && !part->editable)
            continue;
        // Left out of the question as well as the change, so a measure of rests cannot influence
        // which way the others switch.
        if (notes && keepEditingState && !measureHasNotes(measure))
            continue;
        targets.append({measure, part});
    }
    // With two of three measures selected this ends false and all three become selected; a second
    // toggle clears all three.
    bool all = true;
    for (const auto &[measure, part] : targets)
        all = all && (notes ? measure->IsSelected(part, -1) : measure->highlighted);
    for (const auto &[measure, part] : targets) {
        if (notes)
            measure->SelectionSet(part, -1, 0, -1, !all);
        else
            measure->HighlightDefaultSet(!all);
    }
}

void TNotationScore::StickyMeasureToggle()
{
    TNotationMeasure *measure = cursor.measure;
    if (selectShowMode != SelectModeHighlightNotes) {
        measure->HighlightDefaultSet(!measure->highlighted);
        return;
    }
    // Matches StickyBarToggle: while the editing state is kept, a measure without notes is not
    // switched.
    if (keepEditingState && !measureHasNotes(measure))
        return;
    measure->SelectionSet(cursor.part, -1, 0, -1, !measure->IsSelected(cursor.part, -1));
}
