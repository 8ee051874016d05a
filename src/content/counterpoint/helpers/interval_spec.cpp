/*
 * Words an IntervalSpec as directions, interval names and allowed or forbidden, in that order;
 * NotePair::specText embeds the result in its own text.
 */
#include "content/counterpoint/helpers/interval_spec.h"

#include "content/counterpoint/helpers/pitch_interval.h"
#include "content/part_writing/rules/rule_wording.h"

namespace TCounterpoint {

QString IntervalSpec::text() const
{
    return QStringLiteral("%1 %2 %3")
        .arg(TPartWriting::intervalListText(directions), intervalNamesText(intervals, 3),
             TPartWriting::allowedText(allowed));
}

} // namespace TCounterpoint
