/*
 * Judges the melody as a whole by counting its intervals by size. check() passes the rest-attack
 * pairs to assess(), which returns a single step for the entire score. That step gets no marks, so
 * finishing it sets bar and beat to 0, which isGeneral() takes to mean the whole score.
 */
#include "content/counterpoint/rules/cp/r_cp60_15.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"

namespace TCounterpoint {

R_CP60_15::R_CP60_15()
{
    jsonKey = QStringLiteral("CP60.15");
    name = QStringLiteral("Melodic contrast & flow");
    group = Melody;
    shortName = QStringLiteral("Melodic contrast & flow");
    errorType = tr("Melodic contrast & flow");
    errorDesc = tr("Counterpoint melodies should contain at least %1% stepwise movement, at least %2% 3rds, at least %3 occurance of an interval >3rd but no more than %4 occurences.");
    errorPenalty.defaultValue = errorPenalty.value = -1;
    // makeResult() turns this into the generalRule flag of the step and copies the maximum below
    // alongside it.
    generalRule = 1;
    errorGeneralMaxMarks.defaultValue = errorGeneralMaxMarks.value = 10;
    options.append({&option1, &option2, &option3a, &option3b, &option4, &option4a, &option4b});
}

QList<RuleResult> R_CP60_15::check(const Analysis &analysis) const
{
    return {assess(analysis.restAttackPairs)};
}

RuleResult R_CP60_15::assess(const QList<NotePair> &pairs) const
{
    RuleResult result = makeResult();
    int counted = 0;
    int stepwise = 0;
    int largerThanSecond = 0;
    int largerThanThird = 0;
    for (const NotePair &pair : pairs) {
        // Pairs with a rest are left out of the total as well, so they do not lower the stepwise
        // percentage.
        if (pair.restCondition().value)
            continue;
        ++counted;
        const int steps = pair.cpMotion.steps;
        if (steps == 1)
            ++stepwise;
        // The size counts overlap: a move of 4 steps adds to both this one and the next. A move of
        // 0 steps adds to the total alone and so lowers the percentage.
        if (steps >= 2)
            ++largerThanSecond;
        if (steps >= 3)
            ++largerThanThird;
    }
    result << traceArg(u"Number of intervals ", counted);
    // At least three intervals are needed for a verdict. Returning here also keeps the division
    // below from having a zero divisor.
    if (counted <= 2) {
        result.setNotApplicable();
        return result;
    }
    const int minimumSteps = option1.value;
    const int minimumLarger = option4.value;
    const int minimumLeaps = option4a.value;
    const int maximumLeaps = option4b.value;
    const double percent = double(stepwise) / double(counted) * 100.0;
    result << QStringLiteral("actualSteps: %1 vs expectedSteps: %2").arg(percent, 0, 'f', 2).arg(minimumSteps)
           << QStringLiteral("actualGt2nds: %1 (expMinGt2nds: %2)").arg(largerThanSecond).arg(minimumLarger)
           << QStringLiteral("actualGt3rds: %1 (expMinGt3rd: %2, expMaxGt3rd: %3)")
                  .arg(largerThanThird)
                  .arg(minimumLeaps)
                  .arg(maximumLeaps);
    result.errorDesc = QStringLiteral("The counterpoint melody may benefit from ");
    // The tests run in order and the first that fails supplies the advice, so a melody with
    // several shortcomings reports one. With limits of 50, 2, 1 and 3, moves of 1, 1, 1, 1, 1, 2,
    // 2 and 4 steps give 62.50 percent, 3 and 1, and pass. Exactly 50 percent would pass too.
    if (percent < minimumSteps) {
        result.errorDesc += QStringLiteral("more use of stepwise motion to provide melodic flow and cohesion");
        result.setFail();
    } else if (largerThanSecond < minimumLarger) {
        result.errorDesc += QStringLiteral("the inclusion of at least %1 melodic intervals > 2nd to provide contrast and "
                                           "melodic interest")
                                .arg(minimumLarger);
        result.setFail();
    } else if (largerThanThird < minimumLeaps) {
        result.errorDesc += QStringLiteral("the inclusion of at least %1 melodic interval > 3rd to provide contrast and "
                                           "melodic interest")
                                .arg(minimumLeaps);
        result.setFail();
    } else if (largerThanThird <= maximumLeaps) {
        result.setPass();
    } else {
        result.errorDesc += QStringLiteral("less melodic intervals of >3rd to help maintain melodic flow and cohesion");
        result.setFail();
    }
    return result;
}

} // namespace TCounterpoint
