/*
 * Declares a rule with a single combo option that limits the melodic interval across a bar line.
 * The option is read per run, not per pair, so all pairs of a run are held to the same limit.
 */
#pragma once

#include "content/counterpoint/rules/rule_base.h"
#include "content/part_writing/rules/options/combo_box_option.h"
#include "content/part_writing/rules/options/value_option.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>

namespace TCounterpoint {

// CP60.13 "Melodic leap placement".
class R_CP60_13 : public RuleBase
{
    Q_DECLARE_TR_FUNCTIONS(R_CP60_13)

public:
    R_CP60_13();

    QList<RuleResult> check(const Analysis &analysis) const override;

private:
    // The size, threshold and description must all come from the same option value, or the trace
    // and the verdict would disagree.
    RuleResult checkPair(const NotePair &pair, const QString &size, int threshold, const QString &description) const;

    // Own options, after the four standard ones.
    TPartWriting::ComboBoxOption option1{QStringLiteral(
            "1: Maximum melodic interval across the bar line                                 \n"
            "       2nd: 2nd \n"
            "       3rd: 3rd [default] \n"
            "       4th: 4th \n")};
};

} // namespace TCounterpoint
