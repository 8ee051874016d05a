#include "content/counterpoint/rules/species_defaults.h"

#include "content/counterpoint/rules/rule_set.h"

namespace TCounterpoint {

void applySpeciesDefaults(RuleSet &, int)
{
}

} // namespace TCounterpoint
