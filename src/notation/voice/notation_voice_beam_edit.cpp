/*
 * Lets the pointer preview, and a click commit, beam changes between two neighbouring stemmed
 * notes of a voice. A pointer move goes through BeamPrompt, which undoes the last preview,
 * converts the position to measure coordinates and passes it to the hard or the easy variant.
 * These write coloured slots straight into the events, while the prompt holds the events
 * concerned. A click then turns the coloured slots into normal ones or empties them, so it has an
 * effect only while the prompt still holds a preview. Hard mode edits the one level under the
 * pointer; easy mode edits the eighth beam and derives the deeper levels from note lengths and a
 * reference voice.
 */
#include "notation/voice/notation_voice.h"

#include "content/music/note_value_order.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_cursor.h"
#include "notation/model/notation_score.h"
#include "notation/symbols/notation_prompt.h"
#include "notation/system/notation_system.h"

#include <algorithm>
#include <cstdlib>

using namespace TNotationBeamStyleNS;
using namespace TNotationBeamColorNS;

namespace {

// The colour of previewed slots (the colour name alone would be the member function's).
constexpr int PreviewColour = TNotationBeamColorNS::BeamPrompt;
// How far from a stem (units) the pointer sets a stub instead of a join.
constexpr int StubReach = 9;
// Height of one beam zone (units).
constexpr int ZoneHeight = 6;
// Prompt sides: the left event's right side, the right event's left side.
constexpr int LeftEvent = 0;
constexpr int RightEvent = 1;
constexpr int RightSide = 1;
constexpr int LeftSide = 0;

// Event, division and stem-end offsets add up to a position inside the measure, so the pointer
// must be brought into the same coordinates before it is compared. An event without a division
// adds 0 for it.
int stemX(const TNotationEvent *event)
{
    return event->x + (event->division ? event->division->x : 0) + event->stemEnd.x;
}

int stemEndY(const TNotationEvent *event)
{
    return event->y + (event->division ? event->division->y : 0) + event->stemEnd.y;
}

bool sixteenthOrShorter(const TNotationEvent *event)
{
    return noteValueAtMost(event->duration, 16);
}

bool thirtySecondOrShorter(const TNotationEvent *event)
{
    return noteValueAtMost(event->duration, 32);
}

// The largest level (0 the eighth beam) a note of this length can carry; -1 for none.
int deepestLevel(const TNotationEvent *event)
{
    if (thirtySecondOrShorter(event))
        return 2;
    if (sixteenthOrShorter(event))
        return 1;
    return noteValueAtMost(event->duration, 8) ? 0 : -1;
}

// Asks for the exact partner as well as the style: a full beam that leads to some other event is
// not a join of this pair. The left event's slot alone decides, which relies on both halves of a
// join being written together.
bool joined(const TNotationEvent *left, const TNotationEvent *right, int level)
{
    const TNotationBeam &beam = left->beams[RightSide][level];
    return beam.style == BeamFull && beam.partner == right;
}

// Callers may pass the neighbour whatever the style is; it is handed on only for a full beam, so a
// copied stub or empty slot does not point at another event.
void slotSet(TNotationEvent *event, int side, int level, int style, int colour, TNotationEvent *partner)
{
    event->BeamSet(side, level, style, colour, style == BeamFull ? partner : nullptr);
}

// A join lives in two slots that must agree, the left event's right side and the right event's
// left side, with each naming the other event as partner.
void joinPreview(TNotationEvent *left, TNotationEvent *right, int level, int colour)
{
    slotSet(left, RightSide, level, BeamFull, colour, right);
    slotSet(right, LeftSide, level, BeamFull, colour, left);
}

// The previewed side becomes the committed one: Deleting slots go, the others turn
// Normal; the prompt forgets the event without writing its kept slots back. True when
// the side differs from what it was before the preview.
bool sideCommit(TNotationPrompt &prompt, int index)
{
    TNotationEvent *event = prompt.neighbours[index];
    if (!event)
        return false;
    // The prompt indexes its neighbours by event but its kept slots by side: the left event (index
    // 0) was edited on its right side (1), the right event (index 1) on its left side (0).
    const int side = index == LeftEvent ? RightSide : LeftSide;
    for (TNotationBeam &beam : event->beams[side]) {
        if (beam.color == BeamDeleting)
            beam = TNotationBeam();
        else
            beam.color = BeamNormal;
        if (beam.style != BeamFull)
            beam.partner = nullptr;
    }
    // This has to run before BeamsClear drops the kept slots it compares with. A preview that ends
    // up equal to them counts as no change.
    const bool changed = !event->BeamsEqual(side, prompt.beams[side]);
    event->promptSide[side] = false;
    prompt.neighbours[index] = nullptr;
    prompt.BeamsClear(side);
    if (changed)
        event->TailDrawUpdate();
    return changed;
}

} // namespace

// Measures from the stem end back towards the heads, with y growing downwards. For a stem down
// ending at y 50, a pointer at y 47 gives distance 3 and zone 0, y 40 gives 10 and zone 1, and y
// 32 gives 18, which is past the three zones and yields -1. A pointer beyond the stem end gives a
// negative distance and also -1.
int TNotationVoice::BeamZone(int y, const TNotationEvent *event) const
{
    if (!event)
        return -1;
    const int end = stemEndY(event);
    const int distance = event->stemDirection == TNotationStemDirectionNS::StemDown ? end - y : y - end;
    if (distance < 0 || distance >= 3 * ZoneHeight)
        return -1;
    return distance / ZoneHeight;
}

// Relies on the events being ordered from left to right: left is overwritten until the last stem
// at or before x, right keeps the first stem after it. Rests, events without heads and notes that
// are too long are passed over, so the two results need not be adjacent in the voice. Either one
// stays null when nothing fits on its side.
void TNotationVoice::BeamEventsAround(int x, bool easy, TNotationEvent *&left, TNotationEvent *&right) const
{
    left = nullptr;
    right = nullptr;
    for (int i = 0; i < Count(); ++i) {
        TNotationEvent *event = Event(i);
        if (event->rest || !noteValueAtMost(event->duration, easy ? 8 : 2) || event->HasNoHeads())
            continue;
        if (stemX(event) <= x)
            left = event;
        else if (!right)
            right = event;
    }
}

bool TNotationVoice::BeamPrompt(int x, int y, TNotationCursor &cursor, TNotationPrompt &prompt)
{
    // Back to the slots the events had before the last preview.
    prompt.Reset();
    const TNotationMeasure *measure = cursor.measure;
    const int systemX = cursor.system ? cursor.system->x : 0;
    const int systemY = cursor.system ? cursor.system->y : 0;
    const int barX = cursor.bar ? cursor.bar->x : 0;
    const int measureX = measure ? measure->x : 0;
    const int measureY = measure ? measure->y : 0;
    // The stems are compared in measure coordinates, so the offsets of the enclosing system, bar
    // and measure are taken off here; a missing one counts as 0.
    const int localX = x - systemX - barX - measureX;
    const int localY = y - systemY - measureY;
    const bool previewed = cursor.mode == TNotationMouseModeNS::EditingBeamingHard
                               ? BeamPromptHard(localX, localY, prompt)
                               : BeamPromptEasy(localX, localY, cursor, prompt);
    if (!previewed) {
        prompt.Reset();
        return false;
    }
    prompt.Place(barX + measureX, systemY + measureY);
    return true;
}

bool TNotationVoice::BeamPromptHard(int x, int y, TNotationPrompt &prompt)
{
    TNotationEvent *left = nullptr;
    TNotationEvent *right = nullptr;
    BeamEventsAround(x, false, left, right);
    // Without a left event, as when the pointer is before the first stem, the right event's stem
    // sets the zone; with neither, BeamZone gives -1.
    const int zone = BeamZone(y, left ? left : right);
    if (zone < 0)
        return false;
    // A note takes no beam deeper than its flags: the pointer's zone is kept to the levels
    // the notes can carry (a quarter or longer only the first), so that a click further down
    // the stems of two eighths joins them as a click near the stem ends does.
    const auto carried = [zone](const TNotationEvent *event) { return std::min(zone, std::max(0, deepestLevel(event))); };
    // With stems at 40 and 60, a pointer at 49 is 9 from the left stem and sets a stub there, 51
    // sets one on the right stem, and 50 is 10 from both and previews a join. When the stems are
    // so close that both are in reach, the left one wins.
    const bool stubLeft = left && x - stemX(left) <= StubReach;
    const bool stubRight = !stubLeft && right && stemX(right) - x <= StubReach;
    if (!stubLeft && !stubRight) {
        if (!left || !right)
            return false;
        // The shorter reach of the two notes decides: in zone 2 an eighth carries level 0 and a
        // sixteenth level 1, so the pair is joined at level 0.
        const int level = std::min(carried(left), carried(right));
        prompt.VoiceEventSet(LeftEvent, left);
        prompt.VoiceEventSet(RightEvent, right);
        // An existing join is rewritten with its full style and the deleting colour, so it stays
        // in the slots until sideCommit empties them. This makes a click on a joined pair a
        // toggle.
        joinPreview(left, right, level, joined(left, right, level) ? BeamDeleting : PreviewColour);
        return true;
    }
    // A stub on the side facing the pointer; a join there at that level is taken back,
    // so the partner is held too and its facing slot marked for removal.
    TNotationEvent *event = stubLeft ? left : right;
    const int side = stubLeft ? RightSide : LeftSide;
    const int level = carried(event);
    // Taken as a copy, because the slot itself is overwritten below while the old style still
    // decides the colour.
    const TNotationBeam beam = event->beams[side][level];
    TNotationEvent *partner = beam.style == BeamFull ? beam.partner : nullptr;
    prompt.VoiceEventSet(LeftEvent, stubLeft ? event : partner);
    prompt.VoiceEventSet(RightEvent, stubLeft ? partner : event);
    // The partner's half must go together with this one, or it would keep a full beam leading to
    // an event that now has a stub. It lies on the side facing the event, which is the side
    // sideCommit handles for that neighbour.
    if (partner)
        partner->beams[1 - side][level].color = BeamDeleting;
    // A stub already here is marked for removal, so a second click takes it away; an empty slot or
    // a former join becomes a new stub.
    slotSet(event, side, level, BeamBroken, beam.style == BeamBroken ? BeamDeleting : PreviewColour, nullptr);
    return true;
}

// Events are matched to the reference voice by index, so both voices must have the same number of
// events. The zone only has to be valid here: its depth does not choose a level, as this mode
// starts from the eighth beam.
bool TNotationVoice::BeamPromptEasy(int x, int y, const TNotationCursor &cursor, TNotationPrompt &prompt)
{
    const TNotationVoice *reference = cursor.voice;
    if (!reference || reference->Count() != Count() || Count() < 2)
        return false;
    TNotationEvent *left = nullptr;
    TNotationEvent *right = nullptr;
    BeamEventsAround(x, true, left, right);
    if (!left || !right || BeamZone(y, left) < 0)
        return false;
    prompt.VoiceEventSet(LeftEvent, left);
    prompt.VoiceEventSet(RightEvent, right);
    // Taking back the eighth beam takes the deeper levels with it, since they cannot stand without
    // it. Slots that were already empty are coloured too, and sideCommit leaves them empty.
    if (joined(left, right, 0)) {
        for (int level = 0; level < 3; ++level) {
            left->beams[RightSide][level].color = BeamDeleting;
            right->beams[LeftSide][level].color = BeamDeleting;
        }
        return true;
    }
    joinPreview(left, right, 0, PreviewColour);
    const int leftIndex = IndexOf(left);
    const int rightIndex = IndexOf(right);
    const TNotationEvent *referenceLeft = reference->Event(leftIndex);
    const TNotationEvent *referenceRight = reference->Event(rightIndex);
    // True when the new join closes the gap between two existing beams, one arriving at the left
    // event and one leaving the right event.
    const bool outerRuns = left->beams[LeftSide][0].style == BeamFull && right->beams[RightSide][0].style == BeamFull;
    if (outerRuns && joined(referenceLeft, referenceRight, 0)) {
        // Between two runs: the sub-beams the reference writes.
        for (int level = 1; level < 3; ++level) {
            const int leftStyle = referenceLeft->beams[RightSide][level].style;
            const int rightStyle = referenceRight->beams[LeftSide][level].style;
            // A stub from the reference is left out when the event already has a beam or stub at
            // this level on its outer side, as it would then show the same level twice.
            if (!(leftStyle == BeamBroken && left->beams[LeftSide][level].style != BeamNone))
                slotSet(left, RightSide, level, leftStyle, PreviewColour, right);
            if (!(rightStyle == BeamBroken && right->beams[RightSide][level].style != BeamNone))
                slotSet(right, LeftSide, level, rightStyle, PreviewColour, left);
        }
        return true;
    }
    const bool leftShort = sixteenthOrShorter(left);
    const bool rightShort = sixteenthOrShorter(right);
    // Two sixteenths are joined at levels 0 and 1, two thirty-seconds at level 2 as well.
    if (leftShort && rightShort) {
        joinPreview(left, right, 1, PreviewColour);
        if (thirtySecondOrShorter(left) && thirtySecondOrShorter(right))
            joinPreview(left, right, 2, PreviewColour);
        else if (thirtySecondOrShorter(left) && left->beams[LeftSide][2].style != BeamFull)
            slotSet(left, RightSide, 2, BeamBroken, PreviewColour, nullptr);
    } else if (leftShort) {
        // A sixteenth before an eighth shares only level 0 with it, so its second beam becomes a
        // stub towards the eighth. If the sixteenth already has that level on its left, no stub is
        // needed.
        if (left->beams[LeftSide][1].style == BeamNone)
            slotSet(left, RightSide, 1, BeamBroken, PreviewColour, nullptr);
        if (thirtySecondOrShorter(left) && left->beams[LeftSide][2].style == BeamNone)
            slotSet(left, RightSide, 2, BeamBroken, PreviewColour, nullptr);
    } else if (rightShort) {
        if (right->beams[RightSide][1].style == BeamNone)
            slotSet(right, LeftSide, 1, BeamBroken, PreviewColour, nullptr);
        if (thirtySecondOrShorter(right) && right->beams[RightSide][2].style == BeamNone)
            slotSet(right, LeftSide, 2, BeamBroken, PreviewColour, nullptr);
    }
    return true;
}

bool TNotationVoice::BeamClickHard(TNotationPrompt &prompt)
{
    // Both sides are committed before the results are combined; calling sideCommit inside the ||
    // would skip the right side whenever the left one changed.
    const bool leftChanged = sideCommit(prompt, LeftEvent);
    const bool rightChanged = sideCommit(prompt, RightEvent);
    return leftChanged || rightChanged;
}

bool TNotationVoice::BeamClickEasy(const TNotationCursor &cursor, TNotationPrompt &prompt)
{
    TNotationEvent *left = prompt.neighbours[LeftEvent];
    TNotationEvent *right = prompt.neighbours[RightEvent];
    // Read before the commits, which empty the deleting slots and set the prompt's neighbours to
    // null.
    const bool joinRemoved = left && right && joined(left, right, 0)
                             && left->beams[RightSide][0].color == BeamDeleting;
    bool changed = sideCommit(prompt, LeftEvent);
    // The call stands first in the || so that the right side is committed even when the left one
    // has changed.
    changed = sideCommit(prompt, RightEvent) || changed;
    if (!changed)
        return false;
    // A beam on the committed side replaces a stub on the other side at that level.
    const auto stubsOpposite = [](TNotationEvent *event, int side) {
        if (!event)
            return;
        for (int level = 0; level < 3; ++level) {
            if (event->beams[side][level].style != BeamNone && event->beams[1 - side][level].style == BeamBroken)
                event->beams[1 - side][level] = TNotationBeam();
        }
        event->TailDrawUpdate();
    };
    stubsOpposite(left, RightSide);
    stubsOpposite(right, LeftSide);
    // The left event now ends the run on its left, and the removed join took its right-hand
    // sub-beams. A sixteenth without a level 1 beam on its left gets a stub there, a thirty-second
    // likewise at levels 1 and 2.
    if (joinRemoved && left->beams[LeftSide][0].style == BeamFull && sixteenthOrShorter(left)) {
        for (int level = 1; level <= deepestLevel(left); ++level) {
            if (left->beams[LeftSide][level].style == BeamNone)
                left->BeamSet(LeftSide, level, BeamBroken, BeamNormal, nullptr);
        }
    }
    const TNotationVoice *reference = cursor.voice;
    // The rebuild reads the reference by event index, so it runs only when the counts match. It
    // rewrites levels 1 and 2 of every run in this voice, including the ones set just above.
    if (reference && reference->Count() == Count())
        BeamSubLevelsRebuild(*reference);
    return true;
}

// Splits the voice into runs of events joined by the eighth beam: with joins 0-1, 1-2 and 3-4, the
// runs are 0 to 2 and 3 to 4. An event outside such a run keeps its deeper slots as they are.
void TNotationVoice::BeamSubLevelsRebuild(const TNotationVoice &reference)
{
    int first = 0;
    while (first < Count()) {
        int last = first;
        while (last + 1 < Count() && joined(Event(last), Event(last + 1), 0))
            ++last;
        if (last > first)
            BeamSubLevelsRebuildRun(reference, first, last);
        first = last + 1;
    }
}

void TNotationVoice::BeamSubLevelsRebuildRun(const TNotationVoice &reference, int first, int last)
{
    // Both deeper levels start empty, because the last loop adds stubs only where it finds no beam
    // on either side. Level 0 is left alone, as it defines the run.
    for (int i = first; i <= last; ++i) {
        for (int level = 1; level < 3; ++level) {
            Event(i)->beams[LeftSide][level] = TNotationBeam();
            Event(i)->beams[RightSide][level] = TNotationBeam();
        }
    }
    // A run of two events ignores the reference and joins its sixteenths by length alone.
    const bool longRun = last - first + 1 > 2;
    for (int i = first; i < last; ++i) {
        TNotationEvent *a = Event(i);
        TNotationEvent *b = Event(i + 1);
        if (!sixteenthOrShorter(a) || !sixteenthOrShorter(b))
            continue;
        const TNotationEvent *ra = reference.Event(i);
        const TNotationEvent *rb = reference.Event(i + 1);
        // Inside a longer run the reference may split the sixteenths apart.
        if (longRun && joined(ra, rb, 0) && !joined(ra, rb, 1))
            continue;
        joinPreview(a, b, 1, BeamNormal);
        if (thirtySecondOrShorter(a) && thirtySecondOrShorter(b))
            joinPreview(a, b, 2, BeamNormal);
    }
    // Runs after the joins are complete, since a level needs a stub only if no join reached it. In
    // a dotted eighth and sixteenth, the sixteenth is last, has level 1 on neither side and gets a
    // stub to the left.
    for (int i = first; i <= last; ++i) {
        TNotationEvent *event = Event(i);
        // At the ends of the run a stub must point inwards, where the eighth beam is; inside the
        // run StubSide picks the side.
        const int side = i == first ? RightSide : (i == last ? LeftSide : event->StubSide());
        for (int level = 1; level <= deepestLevel(event); ++level) {
            if (event->beams[LeftSide][level].style == BeamNone && event->beams[RightSide][level].style == BeamNone)
                event->BeamSet(side, level, BeamBroken, BeamNormal, nullptr);
        }
    }
}
