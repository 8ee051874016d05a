/*
 * Builds the list of note values that suit a time signature and searches, sorts and filters such
 * lists by length. setRhythmElement looks up the limits in offeredValues and lets appendRun add
 * the plain and then the dotted values, with rests copied from them at the end. The other methods
 * work on whatever the list holds and compare lengths without tuplet ratios.
 */
#include "content/music/duration_list.h"

#include "content/music/time_sig.h"

#include <algorithm>

namespace {

// The values a time signature offers: the plain values run from the longest down to the
// thirty-second, the dotted ones down to the sixteenth. A longest value marked as longer
// is offered only on request. A longest code of 0 offers nothing.
struct OfferedValues
{
    int plainLongest = 0;
    bool plainLongestIsLonger = false;
    int dottedLongest = 0;
    bool dottedLongestIsLonger = false;
};

// For 3/4 the row means plain values from the half down, and dotted values from the dotted half
// down, the latter only on request because it fills the bar. An unlisted time signature gets
// zeros, which leaves the list empty.
OfferedValues offeredValues(int timeSig)
{
    using namespace TTimeSigNS;
    switch (timeSig) {
    case ts22:
    case ts44:
    case tsC:
    case tsCC:
        return { 1, true, 2, false };
    case ts32:
        return { 1, false, 1, true };
    case ts42:
        return { 5, true, 2, false };
    case ts52:
        return { 1, false, 1, false };
    case ts62:
        return { 1, false, 5, true };
    case ts24:
        return { 2, true, 4, false };
    case ts34:
        return { 2, false, 2, true };
    case ts54:
    case ts64:
    case ts108:
    case ts118:
    case ts138:
    case ts158:
        return { 2, false, 2, false };
    case ts74:
    case ts114:
    case ts134:
    case ts164:
        return { 1, false, 2, false };
    case ts38:
        return { 4, false, 4, true };
    case ts58:
    case ts78:
        return { 4, false, 4, false };
    case ts68:
    case ts98:
        return { 4, false, 2, false };
    case ts128:
        return { 4, false, 1, false };
    default:
        return {};
    }
}

// Note value codes from longest to shortest.
constexpr int LengthOrder[] = { 5, 1, 2, 4, 8, 16, 32 };

// Walks LengthOrder from the longest code to the shortest, both included. A skipped longest value
// still starts the run: from a quarter marked as longer down to 16, the eighth and the sixteenth
// are added.
void appendRun(TDurationList &list, int longest, bool longestIsLonger, int shortest, int dots, bool includeLonger)
{
    if (longest == 0)
        return;
    bool started = false;
    for (int code : LengthOrder) {
        if (code == longest) {
            started = true;
            if (longestIsLonger && !includeLonger)
                continue;
        }
        if (started)
            list.append(TDuration(code, dots, false));
        if (code == shortest)
            break;
    }
}

// True when adding step to itself from zero reaches length exactly; a step without
// length never does.
bool fillsExactly(float step, float length)
{
    if (step <= 0.0f)
        return false;
    float sum = 0.0f;
    do {
        sum += step;
    } while (sum < length);
    return sum == length;
}

} // namespace

// Exact comparison works because lengths are multiples of 1/1,024. Among equal lengths the lowest
// index wins.
int TDurationList::indexOfLength(float wholeNoteFraction) const
{
    for (int i = 0; i < size(); ++i) {
        const TDuration &d = at(i);
        if (!d.rest && d.wholeNoteFraction() == wholeNoteFraction)
            return i;
    }
    return -1;
}

// In 4/4 without the longer values this gives 2, 4, 8, 16 and 32, with dots also dotted 2, 4, 8
// and 16, and with rests 18 elements in all. The dots argument is a switch: 2 adds the same
// single-dotted values as 1.
void TDurationList::setRhythmElement(int timeSig, bool addRests, bool includeLonger, int dots)
{
    clear();
    const OfferedValues offered = offeredValues(timeSig);
    appendRun(*this, offered.plainLongest, offered.plainLongestIsLonger, 32, 0, includeLonger);
    if (dots > 0)
        appendRun(*this, offered.dottedLongest, offered.dottedLongestIsLonger, 16, 1, includeLonger);
    if (addRests) {
        // The count is taken before the rests are appended; otherwise the loop would run over its
        // own additions.
        const qsizetype notes = size();
        for (qsizetype i = 0; i < notes; ++i)
            append(TDuration(at(i).duration, at(i).dotted, true));
    }
}

// Moves elements, so any partnerIndex stored before the call no longer points at the intended
// place.
void TDurationList::sort()
{
    std::stable_sort(begin(), end(), [](const TDuration &a, const TDuration &b) {
        const int ticksA = a.ticks();
        const int ticksB = b.ticks();
        if (ticksA != ticksB)
            return ticksA < ticksB;
        return !a.rest && b.rest;
    });
}

// The output must be a different list, as it is cleared first. Since the rest flag takes part in
// the comparison, a quarter rest is reported for a quarter note.
void TDurationList::subdivisionsOf(TDurationList &subdivisions, const TDuration &duration) const
{
    subdivisions.clear();
    const float length = duration.wholeNoteFraction();
    for (const TDuration &candidate : *this) {
        if (!(candidate == duration) && fillsExactly(candidate.wholeNoteFraction(), length))
            subdivisions.append(candidate);
    }
}
