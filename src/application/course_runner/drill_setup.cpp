/*
 * Copies a level's two stored transposition settings into a Transpose::StoredOptions, whose
 * toSelectedOptions then builds the list of choices.
 */
#include "application/course_runner/drill_setup.h"

#include "notation/transpose/level_course_entry_options.h"

namespace DrillSetup {

QList<Transpose::SelectedOption> offeredTranspositions(const TLevelCourseEntryOptions &options)
{
    Transpose::StoredOptions stored;
    stored.transposeOriginal = options.transposeOriginal;
    stored.transposeList = options.transposeList;
    return stored.toSelectedOptions();
}

} // namespace DrillSetup
