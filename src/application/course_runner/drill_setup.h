// What a drill is set up with from the session and a level's stored options, the same for
// every runner that starts one.

#pragma once

#include "notation/model/chord_symbol_map.h"
#include "notation/transpose/transpose_stored_options.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

class TAppSession;
class TLevelCourseEntryOptions;

namespace DrillSetup {

// The transpositions a run offers; none when the options store none.
QList<Transpose::SelectedOption> offeredTranspositions(const TLevelCourseEntryOptions &options);

// The session's chord-symbol texts by chord number, as notations and the figured-chord
// readers take them.
QSharedPointer<const TChordSymbolMap> chordSymbolTexts(const TAppSession &session);

} // namespace DrillSetup
