#pragma once

namespace TCounterpoint {

class RuleSet;

// Gives a freshly built rule set the defaults of one species (1 first .. 5 fifth): each
// change sets an option's default and its value, so that a reset restores the species'
// value.
void applySpeciesDefaults(RuleSet &set, int species);

} // namespace TCounterpoint
