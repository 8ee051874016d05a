#pragma once

#include "content/counterpoint/helpers/note_pair.h"
#include "content/counterpoint/helpers/note_triple.h"

#include <QtCore/QList>

namespace TCounterpoint {

// The pairs refer to the entries of the list given and the triples to its pairs: that list
// must outlive them and stay unchanged.

// Entries 0 and 1, 1 and 2, ... each with index set to the place of its first entry; empty
// for fewer than two entries.
QList<NotePair> consecutivePairs(const QList<NoteAnalysis> &notes);
// Each sounding entry on beat a with the first later entry on beat b, when that entry is a
// note in the next bar.
QList<NotePair> beatPairs(const QList<NoteAnalysis> &notes, int beatA, int beatB);
// Pairs 0 and 1, 1 and 2, ...; empty for fewer than two pairs.
QList<NoteTriple> consecutiveTriples(const QList<NotePair> &pairs);

} // namespace TCounterpoint
