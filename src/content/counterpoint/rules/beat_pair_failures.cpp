/*
 * Turns the beat-pair options that are on into failed results. The species decides which pair
 * lists of the analysis count, the finder filters those lists, and each pair it returns becomes
 * one failure. BeatPairRule::check() supplies the options and the finder.
 */
#include "content/counterpoint/rules/beat_pair_failures.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/rules/rule_base.h"

namespace TCounterpoint {

QList<RuleResult> beatPairFailures(const RuleBase &rule, const Analysis &analysis, const BeatPairOptions &options,
                                   const PairFinder &finder, bool fourthOnOption2)
{
    const QString &species = analysis.species;
    const bool first = species == QLatin1String("first");
    const bool second = species == QLatin1String("second");
    const bool third = species == QLatin1String("third");
    const bool fourth = species == QLatin1String("fourth");
    // Row n belongs to options[n], so both orders must stay in step. In the second species the
    // first three rows apply; a species that matches no row yields an empty list.
    const std::array<std::pair<bool, const QList<NotePair> *>, 4> lists = {{
        {first || second, &analysis.beatPairs1to1},
        {second || (fourthOnOption2 && fourth), &analysis.beatPairs3to1},
        {second, &analysis.beatPairs3to3},
        {third, &analysis.beatPairs4to1},
    }};
    QList<RuleResult> results;
    for (std::size_t index = 0; index < lists.size(); ++index) {
        // The pointer is dereferenced before the species test, so none of the four may be null,
        // even for a row that does not apply.
        const TPartWriting::CheckBoxOption &option = *options.at(index);
        if (!option.isOn() || !lists.at(index).first)
            continue;
        for (const NotePair &pair : finder(*lists.at(index).second)) {
            RuleResult result = rule.makePairResult(pair);
            result << option.label << QStringLiteral("%1 species").arg(species);
            result.setFail();
            results.append(std::move(result));
        }
    }
    return results;
}

} // namespace TCounterpoint
