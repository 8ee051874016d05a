#include "application/course_runner/drill_setup.h"

#include "application/session/app_session.h"
#include "notation/transpose/level_course_entry_options.h"

namespace DrillSetup {

QList<Transpose::SelectedOption> offeredTranspositions(const TLevelCourseEntryOptions &options)
{
    Transpose::StoredOptions stored;
    stored.transposeOriginal = options.transposeOriginal;
    stored.transposeList = options.transposeList;
    return stored.toSelectedOptions();
}

QSharedPointer<const TChordSymbolMap> chordSymbolTexts(const TAppSession &session)
{
    auto texts = QSharedPointer<TChordSymbolMap>::create();
    const QMap<QString, int> &symbols = session.chordSymbolMap();
    for (auto it = symbols.cbegin(); it != symbols.cend(); ++it)
        texts->insert(it.value(), it.key());
    return texts;
}

} // namespace DrillSetup
