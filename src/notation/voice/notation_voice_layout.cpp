/*
 * Prepares the events of one voice for drawing: clef, colours, beat and beam group numbers, ties,
 * and the positions, numbers and brackets of tuplets. LayoutPrepare resets state that later steps
 * build on, such as tiesRunOn and the tuplet display, so it has to come before TiesResolve and
 * TupletBracketsPlace. TupletsNumber works on the stored tuplet positions themselves: it repairs
 * them, numbers the groups and lets TupletSplit cut long ones in two. The bracket, the number and
 * the end pointer of a group are kept on its first event.
 */
#include "notation/voice/notation_voice.h"

#include "content/music/note_value_order.h"
#include "notation/model/notation_ticks.h"
#include "notation/symbols/notation_event_division.h"

#include <algorithm>

using namespace TNotationTupletPositionNS;

namespace {

bool isTupletPosition(const TNotationEvent *event, int position)
{
    return event->tupletPosition == position;
}

// 3:2 shows as "3" and 2:3 as "2"; other ratios are written out, so 5 against 4 gives "5:4".
QString tupletNumberText(const TNotationEvent *event)
{
    if (event->tupletLeft == 3 && event->tupletRight == 2)
        return QStringLiteral("3");
    if (event->tupletLeft == 2 && event->tupletRight == 3)
        return QStringLiteral("2");
    return QStringLiteral("%1:%2").arg(event->tupletLeft).arg(event->tupletRight);
}

} // namespace

// A beamed group gets display 2 on the stem side of its first event. Otherwise it gets display 3,
// on the side of the voice's fixed stem direction or, with StemEither, on the side most stems
// point to.
void TNotationEventGroup::TupletBracketPlace(int stemDirection)
{
    if (isEmpty())
        return;
    TNotationEvent *first = this->first();
    first->tupletEnd = last();
    bool beamed = true;
    int stemSum = 0;
    for (int k = 0; k < size(); ++k) {
        const TNotationEvent *event = at(k);
        // The last event is not asked, so a group of a single event counts as beamed.
        if (k + 1 < size() && !event->BeamFullAny(1))
            beamed = false;
        // Rests and stemless notes have no vote. Two stems up and one down sum to 1; an even split
        // sums to 0, which puts the bracket above.
        if (!event->IsRest() && event->IsStemmed())
            stemSum += event->stemDirection == TNotationStemDirectionNS::StemDown ? -1 : 1;
    }
    const bool firstUp = first->stemDirection == TNotationStemDirectionNS::StemUp;
    // The number shows from this layout on: the ties' pass before a hand-placed bracket
    // took the text from the display of the last layout, which a score just read has not had.
    if (first->IsTuplet())
        first->tupletText.text = tupletNumberText(first);
    if (beamed) {
        first->tupletDisplay = 2;
        // Y grows downwards: -5 goes past the end of an upward stem, +5 past the end of a downward
        // one.
        first->tupletBracketY = first->stemEnd.y + (firstUp ? -5 : 5);
        first->tupletBracketAlign = firstUp ? 4 : 5;
        first->TupletTextPlace(first->tupletBracketY, first->tupletBracketAlign);
        return;
    }
    first->tupletDisplay = 3;
    if (stemDirection == TNotationStemDirectionNS::StemUp
        || (stemDirection == TNotationStemDirectionNS::StemEither && stemSum >= 0)) {
        int top = first->y + first->bounds.y1;
        for (const TNotationEvent *event : *this)
            top = std::min(top, event->y + event->bounds.y1);
        first->tupletBracketY = top;
        first->tupletBracketAlign = 4;
    } else {
        int bottom = first->y + first->bounds.y2;
        for (const TNotationEvent *event : *this)
            bottom = std::max(bottom, event->y + event->bounds.y2);
        first->tupletBracketY = bottom;
        first->tupletBracketAlign = 5;
    }
    // The number goes where the bracket goes, in the font of its side.
    first->TupletTextPlace(first->tupletBracketY, first->tupletBracketAlign);
}

void TNotationVoice::LayoutPrepare(int clefType, const QList<int> &beatGrouping, const QList<int> &beamGroupingIn,
                                   int mode, int beatTicks, bool singleLine, bool beamAuto, bool tupletAuto)
{
    percussive = singleLine;
    // TiesResolve only ever raises this flag, so each layout has to lower it first.
    tiesRunOn = false;
    beamingMode = mode;
    beamGrouping = notationGroupingOrDefault(beamGroupingIn, timeSigNum, true);
    const QList<int> beats = notationGroupingOrDefault(beatGrouping, timeSigNum, false);
    for (int i = 0; i < Count(); ++i) {
        TNotationEvent *event = Event(i);
        event->clef = clefType;
        event->oneLineStaff = singleLine;
        event->stemDirectionWanted = stemDirection;
        event->normalColor = eventColor;
        // A highlighted event keeps its present colour; only its normalColor follows the voice.
        if (!event->highlighted)
            event->color = eventColor;
        // Beats count from 1: with 480 ticks to a beat, offset 500 lies in beat 2 and offset 960
        // in beat 3.
        event->beatNumber = beatTicks > 0 ? event->offset / beatTicks + 1 : 1;
        event->NotesSort();
        for (int n = 0; n < event->NoteCount(); ++n)
            event->NoteAt(n)->StaffPositionSet(clefType, singleLine);
        if (beamAuto) {
            event->BeamsClear(0);
            event->BeamsClear(1);
        }
        if (tupletAuto) {
            // The 3 for a group's start is provisional: TupletBracketPlace turns it into 2 when
            // the group proves to be beamed.
            event->tupletDisplay = isTupletPosition(event, TupletOnly) ? 1 : (isTupletPosition(event, TupletStart) ? 3 : 0);
            event->tupletEnd = nullptr;
        }
    }

    // Beam-group and beat-group numbers; the groups repeat through a long bar.
    const int unit = mode == 3 ? durationToTicks(16, 0, NotationWholeTicks) : durationToTicks(8, 0, NotationWholeTicks);
    int counter = 0;
    int sum = 0;
    // Starting on the last entry makes the first step wrap round to entry 0.
    int index = int(beamGrouping.size()) - 1;
    for (int i = 0; i < Count(); ++i) {
        TNotationEvent *event = Event(i);
        // The sum is the end of the current group, and an event exactly on it opens the next one.
        // With groups of 2 and 2 units, offset 0 gives group 1 and offset 2 units gives group 2.
        // The grouping must not be empty and must have a positive total, or the loop could not
        // advance.
        while (sum <= event->offset) {
            index = (index + 1) % beamGrouping.size();
            sum += unit * beamGrouping.at(index);
            ++counter;
        }
        event->beamGroup = counter;
    }
    counter = 0;
    sum = 0;
    index = int(beats.size()) - 1;
    for (int i = 0; i < Count(); ++i) {
        TNotationEvent *event = Event(i);
        // Beat numbers start at 1, hence the strict comparison: with groups of 2 and 2 beats, beat
        // 2 is still in group 1 and beat 3 opens group 2.
        while (sum < event->beatNumber) {
            index = (index + 1) % beats.size();
            sum += beats.at(index);
            ++counter;
        }
        event->beatGroup = counter;
    }
}

void TNotationVoice::TiesResolve()
{
    for (int i = 0; i < Count(); ++i) {
        TNotationEvent *event = Event(i);
        event->tupletText.text = event->IsTuplet() && event->tupletDisplay != 0 ? tupletNumberText(event) : QString();
        TNotationEvent *next = i + 1 < Count() ? Event(i + 1) : nullptr;
        // The last event is linked with a null next; if it is tied all the same, the tie leaves
        // the voice and tiesRunOn records that.
        const bool tied = event->TiesLink(next, 0);
        if (tied && !next)
            tiesRunOn = true;
        // The bar keeps room after a column whose ties reach a later event.
        if (!tied || !next)
            continue;
        if (auto *column = dynamic_cast<TNotationEventDivision *>(event->division))
            column->hasTie = true;
    }
}

void TNotationVoice::TiesToNext(TNotationVoice *nextVoice, int endX)
{
    if (IsEmpty() || !nextVoice || nextVoice->IsEmpty())
        return;
    // Joins the last event here to the first of the next voice, the one pair TiesResolve cannot
    // see. A negative endX is passed on as 0.
    Event(Count() - 1)->TiesLink(nextVoice->Event(0), endX > 0 ? endX : 0);
}

void TNotationVoice::TupletBracketsPlace()
{
    if (Count() < 2)
        return;
    int i = 0;
    while (i < Count()) {
        const int position = Event(i)->tupletPosition;
        if (position != TupletStart && position != TupletMiddle && position != TupletEnd) {
            ++i;
            continue;
        }
        TNotationEventGroup group;
        group.append(Event(i));
        int j = i + 1;
        // An End does not stop the run; an event that is neither Middle nor End does, so the next
        // Start opens a group of its own.
        while (j < Count() && (isTupletPosition(Event(j), TupletMiddle) || isTupletPosition(Event(j), TupletEnd))) {
            group.append(Event(j));
            ++j;
        }
        group.TupletBracketPlace(stemDirection);
        i = j;
    }
}

// Walks the voice once, giving each tuplet run the next number and making its positions
// consistent. Events that are no longer tuplets lose all their tuplet marks.
void TNotationVoice::TupletsNumber()
{
    int n = 0;
    bool halved = false;
    int i = 0;
    while (i < Count()) {
        TNotationEvent *event = Event(i);
        if (!event->IsTuplet()) {
            event->tupletPosition = TupletNone;
            event->tupletDisplay = 0;
            event->tupletGroup = 0;
            event->tupletEnd = nullptr;
            ++i;
            continue;
        }
        ++n;
        event->tupletGroup = n;
        event->tupletEnd = nullptr;
        // An End met here has no group before it to close, so it stands alone.
        if (isTupletPosition(event, TupletOnly) || isTupletPosition(event, TupletEnd)) {
            event->tupletPosition = TupletOnly;
            event->tupletDisplay = 1;
            ++i;
            continue;
        }
        event->tupletPosition = TupletStart;
        event->tupletDisplay = 3;
        int j = i + 1;
        while (j < Count() && Event(j)->IsTuplet() && isTupletPosition(Event(j), TupletMiddle)) {
            Event(j)->tupletGroup = n;
            ++j;
        }
        int last = i;
        if (j < Count() && Event(j)->IsTuplet()) {
            TNotationEvent *closer = Event(j);
            closer->tupletGroup = n;
            if (isTupletPosition(closer, TupletStart)) {
                closer->tupletPosition = TupletOnly;
                closer->tupletDisplay = 1;
            }
            last = j;
        } else if (j - 1 > i) {
            // The run broke off without a closing event, so its last Middle becomes the End:
            // Start, Middle, Middle, plain note turns into Start, Middle, End, plain note.
            Event(j - 1)->tupletPosition = TupletEnd;
            last = j - 1;
        } else {
            event->tupletPosition = TupletOnly;
            event->tupletDisplay = 1;
        }
        if (last > i) {
            // Set before the split, because TupletSplit moves this pointer to the middle when it
            // cuts the group.
            event->tupletEnd = Event(last);
            // Any split begins by shortening the base of the group's first event, so comparing
            // that one base shows whether anything was cut.
            const int base = event->tupletBase;
            n = TupletSplit(i, last, n);
            halved = halved || event->tupletBase != base;
        }
        i = last + 1;
    }
    if (halved)
        GapsCompute();
}

// Cuts the group first..last in two at its exact middle, then tries each half again. Returns the
// highest group number in use, from which the caller goes on counting.
int TNotationVoice::TupletSplit(int first, int last, int groupNumber)
{
    TNotationEvent *start = Event(first);
    if (isTupletPosition(start, TupletNone) || isTupletPosition(start, TupletOnly)
        || noteValueAtMost(start->tupletBase, 32) || start->tupletLeft % 2 == 0)
        return groupNumber;
    // Six equal notes of length d in a group of length 6d give half = 3d, reached on the third
    // note, so the halves hold three notes each.
    const int half = start->TupletLength() / 2;
    int sum = 0;
    int k = first;
    for (; k <= last; ++k) {
        sum += Event(k)->Duration(false);
        if (sum >= half)
            break;
    }
    // No cut when a note sounds across the middle, when the events fall short of it, or when a
    // half would hold fewer than two events. The sum test also keeps k from being used after the
    // loop has run past last.
    if (sum != half || k - first + 1 < 2 || last - k < 2)
        return groupNumber;
    Event(k)->tupletPosition = TupletEnd;
    start->tupletEnd = Event(k);
    TNotationEvent *second = Event(k + 1);
    second->tupletPosition = TupletStart;
    second->tupletDisplay = 3;
    second->tupletEnd = Event(last);
    // Has to precede the recursive calls, which read the base to decide whether to go on.
    for (int m = first; m <= last; ++m)
        Event(m)->tupletBase = nextShorterNoteValue(Event(m)->tupletBase);
    // The first half keeps groupNumber and may use up more numbers; the second half goes on after
    // them. Cutting group 4 once gives groups 4 and 5 and returns 5.
    const int firstHalfLast = TupletSplit(first, k, groupNumber);
    for (int m = k + 1; m <= last; ++m)
        Event(m)->tupletGroup = firstHalfLast + 1;
    return TupletSplit(k + 1, last, firstHalfLast + 1);
}
