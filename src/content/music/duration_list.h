#pragma once

#include "content/music/duration.h"

#include <QtCore/QList>

// An ordered list of durations: the note values a time signature offers to the rhythm
// drills and their editors, sorted and searched by length.
class TDurationList : public QList<TDuration>
{
public:
    // The first element that is not a rest and lasts exactly the given fraction of a
    // whole note; -1 when none does.
    int indexOfLength(float wholeNoteFraction) const;
    // Clears the list and fills it with the plain values of the time signature, longest
    // first, then (dots above 0) its dotted values, then (addRests) a rest for each.
    void setRhythmElement(int timeSig, bool addRests, bool includeLonger, int dots);
    // Shortest first; of two equally long values the note comes before the rest.
    void sort();
    // The elements other than the given duration whose repetition fills it exactly.
    void subdivisionsOf(TDurationList &subdivisions, const TDuration &duration) const;
};
