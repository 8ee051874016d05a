// NoteAnalysis::verticalIn belongs with the interval filters that are built on it.
#include "content/counterpoint/analysis/note_analysis.h"

namespace TCounterpoint {

bool NoteAnalysis::verticalIn(const QList<TIntervalNameNS::TIntervalName> &intervals) const
{
    // A note with crossed voices never matches: its spelled interval is not the sounding one.
    return !voicesCrossed && intervals.contains(vertical.interval);
}

} // namespace TCounterpoint
