/*
 * Counts the allowed dissonances among the inner notes and tests that count against a minimum
 * number, a minimum percentage or both. The whole exercise gets one result, whose description is
 * assembled from the options that are on and whose trace collects the conditions tried on the way.
 * The loop must finish before either test, as both use its totals.
 */
#include "content/counterpoint/rules/cp/r_cp50_03.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/rules/condition.h"

namespace TCounterpoint {

R_CP50_03::R_CP50_03()
{
    jsonKey = QStringLiteral("CP50.03");
    name = QStringLiteral("Dissonance %");
    group = Vertical;
    shortName = QStringLiteral("Dissonance %");
    errorType = tr("Dissonance %");
    errorPenalty.defaultValue = errorPenalty.value = -1;
    generalRule = 1;
    // Options are registered by address, so these members must live as long as the list is used.
    options.append({&option1, &option2, &option2a, &option3, &option3a, &option4, &option5});
}

QList<RuleResult> R_CP50_03::check(const Analysis &analysis) const
{
    if (!option1.isOn())
        return {};
    RuleResult result = makeResult();
    int eligible = 0;
    int counted = 0;
    for (const NoteTriple &triple : analysis.eventTriples) {
        const NoteAnalysis &note = triple.middleNote();
        // Skipped notes leave both totals untouched, so rests and the first, last and penultimate
        // bars do not dilute the percentage.
        if (note.isRest || note.isFirstBar || note.isLastBar || note.isPenultimateBar)
            continue;
        ++eligible;
        if (!note.vertical.isDissonance)
            continue;
        // With both kinds allowed, a dissonance counts when either kind's test holds; each
        // test that runs leaves its text in the trace.
        bool counts = !option4.isOn() && !option5.isOn();
        if (option4.isOn())
            counts = result.appendCondition(triple.suspensionCondition());
        // A dissonance already accepted as a suspension skips these tests, and a neighbour tone
        // skips the passing tone test, so the trace stops at the first kind that holds.
        if (option5.isOn() && !counts)
            counts = result.appendCondition(triple.neighbourToneCondition())
                     || result.appendCondition(triple.passingToneCondition());
        if (counts)
            ++counted;
    }
    // Without eligible notes the percentage below would divide by zero, so no result is given.
    if (eligible == 0)
        return {};
    result.errorDesc = QStringLiteral("Allowed dissonant intervals");
    if (option4.isOn())
        result.errorDesc += QStringLiteral(" (suspensions)");
    if (option5.isOn())
        result.errorDesc += QStringLiteral(" (passing tones and neighbour tones)");
    // Stays true when options 2 and 3 are both off; the result then passes whatever the count is.
    bool passed = true;
    if (option2.isOn()) {
        const int minimum = option2a.value;
        result.errorDesc += tr(" must occur at least %1 time%2")
                                .arg(minimum)
                                .arg(minimum != 1 ? QStringLiteral("s") : QString());
        result << traceArg(u"Checking num dissonances >= ", minimum)
               << traceArg(u"Dissonance count: ", counted);
        passed = counted >= minimum;
    }
    if (option3.isOn()) {
        const int minimum = option3a.value;
        if (option2.isOn())
            result.errorDesc += tr(" and");
        result.errorDesc += tr(" must form > %1% of the total internal intervals").arg(minimum);
        // The base is all eligible notes, consonant ones included. With a minimum of 20, 3 of 12
        // gives 25 and passes, while 2 of 12 gives about 16.7 and fails.
        const double share = double(counted) / double(eligible) * 100.0;
        result << QStringLiteral("Checking dissonance % >= %1").arg(double(minimum), 0, 'g')
               << QStringLiteral("Dissonance percent: %1").arg(share, 0, 'g');
        // Both tests must hold when both are on; a good percentage cannot make up for a count that
        // is too low.
        passed = passed && share >= minimum;
    }
    result.setPassed(passed);
    return {result};
}

} // namespace TCounterpoint
