#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/marks/counterpoint_marks.h"
#include "content/counterpoint/rules/rule_set.h"

namespace TCounterpoint {

void Marks::compute(const Analysis &analysis)
{
    QList<BarBeat> places;
    places.reserve(analysis.editableEvents.size());
    for (const NoteAnalysis &event : analysis.editableEvents)
        places.append(BarBeat{event.bar, event.beat});
    if (analysis.currentRuleSet) {
        compute(places, analysis.results, *analysis.currentRuleSet);
        return;
    }
    // Without a rule set (the analysis failed before choosing one) the defaults apply.
    const RuleSet defaults;
    compute(places, analysis.results, defaults);
}

} // namespace TCounterpoint
