#pragma once

#include "content/counterpoint/helpers/note_pair.h"
#include "content/counterpoint/rules/rule_result.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QList>

#include <array>
#include <functional>

namespace TCounterpoint {

class Analysis;
class RuleBase;

// The four beat-pair options of the parallel, hidden, contrary and unequal rules, in the
// order "1" (beat 1 - beat 1) to "4" (beat 4 - beat 1).
using BeatPairOptions = std::array<const TPartWriting::CheckBoxOption *, 4>;
// Keeps the offending pairs of one beat-pair list.
using PairFinder = std::function<QList<NotePair>(const QList<NotePair> &pairs)>;

// One failed step per pair the finder keeps, through every option that is on and serves
// the question's species: option 1 in the first and second species, 2 and 3 in the second
// (2 also in the fourth when fourthOnOption2 is set), 4 in the third.
QList<RuleResult> beatPairFailures(const RuleBase &rule, const Analysis &analysis, const BeatPairOptions &options,
                                   const PairFinder &finder, bool fourthOnOption2 = false);

} // namespace TCounterpoint
