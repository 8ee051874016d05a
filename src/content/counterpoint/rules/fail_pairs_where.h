#pragma once

#include "content/counterpoint/helpers/note_pair.h"
#include "content/counterpoint/rules/rule_result.h"

#include <QtCore/QList>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <functional>

namespace TCounterpoint {

class IntervalSpec;
class RuleBase;

// The pair predicate of failPairsWhere: true when the pair breaks the rule. It may rewrite
// the failure text and the trace lines, which the failed step then carries.
using PairPredicate = std::function<bool(const NotePair &pair, QString &failureText, QStringList &traceLines)>;

// One failed step per pair that breaks the rule, marked at the pair's first note.
QList<RuleResult> failPairsWhere(const QList<NotePair> &pairs, const RuleBase &rule, QString &failureText,
                                 QStringList &traceLines, const PairPredicate &breaksRule);

// The move predicate of failMovesWhere: true when the move breaks the rule, with the text
// its failed step carries.
using MovePredicate = std::function<bool(const NotePair &pair, QString &text)>;

// The one step of a cadence rule on the last move of the counterpoint (not applicable
// without one): the label traced with the outcome, marked from the penultimate note to
// the final one.
QList<RuleResult> finalMoveStep(const QList<NotePair> &pairs, const RuleBase &rule, const QString &label,
                                const std::function<bool(const NotePair &pair)> &holds);

// One failed step per move that breaks the rule, marked along the move (makePairResult).
QList<RuleResult> failMovesWhere(const QList<NotePair> &pairs, const RuleBase &rule, const MovePredicate &breaksRule);

// The failure text of a move that matches an IntervalSpec.
using SpecText = std::function<QString(const NotePair &pair, const IntervalSpec &spec)>;

// failMovesWhere for each IntervalSpec the rule does not allow, in the order given: one
// failed step per move that matches it, with the text textOf gives.
QList<RuleResult> failMovesMatching(const QList<NotePair> &pairs, const RuleBase &rule,
                                    const QList<IntervalSpec> &specs, const SpecText &textOf);

} // namespace TCounterpoint
