#pragma once

#include "content/counterpoint/helpers/note_pair.h"
#include "content/music/interval_name.h"

#include <QtCore/QList>

#include <utility>

namespace TCounterpoint {

using IntervalSet = QList<TIntervalNameNS::TIntervalName>;

// Filters over pair lists: copies of the pairs that pass, in list order. A note is "in" a
// set when NoteAnalysis::verticalIn holds for it, so crossed voices never match.

// Both vertical intervals are the same interval of the list (a fifth then a twelfth is
// not parallel); each pair is listed once.
QList<NotePair> parallelPairs(const QList<NotePair> &pairs, const IntervalSet &intervals);
// From A to B or from B to A, in contrary motion.
QList<NotePair> contraryPairs(const QList<NotePair> &pairs, const IntervalSet &a, const IntervalSet &b);
// contraryPairs for each (A, B) entry in turn, the matches of each entry after those of the
// one before: a pair that matches two entries is listed twice.
QList<NotePair> contraryPairsOf(const QList<NotePair> &pairs, const QList<std::pair<IntervalSet, IntervalSet>> &entries);
// Into the set from outside it in similar motion, with a leap in the upper voice.
QList<NotePair> directPairs(const QList<NotePair> &pairs, const IntervalSet &set);
// From A to B (in that order only) in similar motion.
QList<NotePair> similarPairs(const QList<NotePair> &pairs, const IntervalSet &a, const IntervalSet &b);

// A run: start index and length in the list it was found in.
using Run = std::pair<qint64, qint64>;

// Maximal runs of n or more consecutive entries whose counterpoint pitch has the same
// spelling and octave; runs never overlap.
QList<Run> repeatedPitchRuns(const QList<NoteAnalysis> &notes, int n);
// Maximal runs of n or more consecutive entries whose vertical interval is in the list.
QList<Run> verticalRuns(const QList<NoteAnalysis> &notes, const IntervalSet &intervals, int n);

} // namespace TCounterpoint
