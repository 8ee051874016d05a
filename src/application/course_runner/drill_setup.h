// What a drill is set up with from a level's stored options, the same for every runner that
// starts one.

#pragma once

#include "notation/transpose/transpose_stored_options.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>

class TLevelCourseEntryOptions;

namespace DrillSetup {

// The transpositions a run offers; none when the options store none.
QList<Transpose::SelectedOption> offeredTranspositions(const TLevelCourseEntryOptions &options);

} // namespace DrillSetup
