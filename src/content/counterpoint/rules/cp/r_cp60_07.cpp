/*
 * Tests how the counterpoint approaches its larger leaps, giving one result for each group of
 * three neighbouring notes. The check method first turns the chosen options into step counts and
 * finished texts, then hands every triple to checkTriple. There the first pair of the triple is
 * the approach and the second pair is the leap. Two leaps in one direction that match an enabled
 * pattern leave this path: they are judged by the move before them, which checkTriadApproach reads
 * from the preceding triple. The triples must therefore stay in score order, each overlapping the
 * one before it by two notes.
 */
#include "content/counterpoint/rules/cp/r_cp60_07.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/analysis/position_helpers.h"
#include "content/counterpoint/counterpoint_keys.h"
#include "content/counterpoint/rules/condition.h"

#include <array>
#include <tuple>

namespace TCounterpoint {

// The %1 and %2 marks in these texts stay open until check fills them from the current option
// values. The rule is switched off by default.
R_CP60_07::R_CP60_07()
{
    jsonKey = QStringLiteral("CP60.07");
    name = QStringLiteral("Melodic leaps: Approach");
    group = Melody;
    shortName = QStringLiteral("Melodic leaps: Approach");
    errorType = tr("Melodic leaps: Approach");
    errorDesc = tr("Leaps of greater than a %1 must be approached by %2");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    enabled.defaultValue = enabled.value = TPartWriting::CheckBoxOption::offText();
    markType = FilledCircleAbove;
    markColorRole = 54;
    triadDescription = tr("Consecutive leaps (in the same direction) of two 3rds, a 3rd followed by a 4th, or a 4th followed by a 3rd, must be approached by %1");
    // The list holds the addresses of this object's own members, so its entries are valid only
    // while the object lives and stays in place.
    options.append({&option1, &option2, &option3, &option4, &option4a, &option4b, &option4c, &option4d, &option4di});
}

namespace {

// Completes the sentence begun in the rule's descriptions. A limit of a 2nd leaves only stepwise
// approach, so it gets its own wording. For a 3rd the text reads "contrary motion of up to a 3rd",
// followed by the preference for a step.
QString approachText(const QString &size)
{
    if (size == QLatin1String("2nd"))
        return QStringLiteral("a contrary step.");
    return QStringLiteral("contrary motion of up to a %1. Stepwise approach is preferred if possible.").arg(size);
}

} // namespace

QList<RuleResult> R_CP60_07::check(const Analysis &analysis) const
{
    // Option labels are resolved once per run, because they are the same for every triple. Sizes
    // are counted in steps above the unison, so a 2nd is 1, a 3rd is 2 and a 4th is 3.
    RunTexts texts;
    texts.threshold = intervalSizeSteps(option1.valueLabel());
    texts.maxApproach = intervalSizeSteps(option2.valueLabel());
    texts.description = errorDesc.arg(option1.valueLabel(), approachText(option2.valueLabel()));
    texts.maxTriadApproach = intervalSizeSteps(option4di.valueLabel());
    texts.triadText = triadDescription.arg(approachText(option4di.valueLabel()));
    QList<RuleResult> results;
    const QList<NoteTriple> &triples = analysis.restAttackTriples;
    for (qsizetype index = 0; index < triples.size(); ++index)
        results.append(checkTriple(triples, index, texts));
    return results;
}

// Judges one triple. The exits are ordered: rests first, then the leap pairs that option 4
// permits, then the general threshold, direction and size tests. Each appendCondition both records
// the test in the trace and returns its outcome, so reordering the tests changes the trace as
// well.
RuleResult R_CP60_07::checkTriple(const QList<NoteTriple> &triples, qsizetype index, const RunTexts &texts) const
{
    const NoteTriple &triple = triples.at(index);
    const PitchInterval &approach = triple.firstPair.cpMotion;
    const PitchInterval &leap = triple.secondPair.cpMotion;
    RuleResult result = makeResult();
    result.errorDesc = texts.description;
    if (result.appendCondition(triple.restCondition())) {
        result.setNotApplicable();
        return result;
    }
    result << traceArg(u"Approach size is ", intervalSizeKey(approach.steps))
           << traceArg(u"Leap size is ", intervalSizeKey(leap.steps));
    // The direction is tested, and traced, only when option 4 is on. If either condition fails,
    // the triple goes on to the general tests.
    if (result.appendCondition(Condition(QStringLiteral("Check step 2"), option4.isOn()))
        && result.appendCondition(Condition(QStringLiteral("leaps in same dir"), approach.direction == leap.direction))) {
        // The three patterns exclude one another, so at most one can match. Two 4ths in a row
        // match none and fall through to the general tests, where moving in the same direction is
        // not contrary motion.
        const std::array<std::tuple<const TPartWriting::CheckBoxOption *, QString, QString>, 3> patterns = {{
            {&option4a, QStringLiteral("3rd"), QStringLiteral("3rd")},
            {&option4b, QStringLiteral("3rd"), QStringLiteral("4th")},
            {&option4c, QStringLiteral("4th"), QStringLiteral("3rd")},
        }};
        for (const auto &[option, firstLeap, secondLeap] : patterns) {
            // A match settles the triple here, so the threshold and approach limit of options 1
            // and 2 no longer apply to it. The description is replaced too, so that it speaks of
            // the leap pair.
            if (matchesLeapPair(result, *option, firstLeap, secondLeap, triple)) {
                checkTriadApproach(result, triples, index, texts);
                result.errorDesc = texts.triadText;
                return result;
            }
        }
    }
    // Marked at the note the approach starts from, also when the move is no leap.
    appendNoteMark(result.marks, triple.firstNote().cpPosition, QString());
    result << traceArg(u"Leap threshold ", option1.valueLabel());
    // The comparison is strict: with the threshold at a 3rd (2 steps), a 3rd is not applicable
    // while a 4th (3 steps) is tested further.
    if (!result.appendCondition(Condition(QStringLiteral("is leap big enough"), leap.steps > texts.threshold))) {
        result.setNotApplicable();
        return result;
    }
    if (!result.appendCondition(Condition(QStringLiteral("is approach motion contrary"),
                                          isContraryMotion(approach.direction, leap.direction)))) {
        result.setFail();
        return result;
    }
    result << traceArg(u"Max approach ", option2.valueLabel());
    // The limit itself is allowed. With a maximum of a 3rd, a contrary approach of 2 steps passes
    // and one of 3 steps fails.
    result.setPassed(
        result.appendCondition(Condition(QStringLiteral("is approach small enough"), approach.steps <= texts.maxApproach)));
    return result;
}

// Stops at the first condition that does not hold. The sizes are written to the trace before they
// are compared, so a mismatch still shows what was found. For a 3rd followed by a 4th, the triple
// must measure 2 and then 3 steps.
bool R_CP60_07::matchesLeapPair(RuleResult &result, const TPartWriting::CheckBoxOption &option, const QString &firstLeap,
                                const QString &secondLeap, const NoteTriple &triple) const
{
    const int firstSteps = triple.firstPair.cpMotion.steps;
    const int secondSteps = triple.secondPair.cpMotion.steps;
    if (!result.appendCondition(Condition(argText(u"Check ", option.jsonKey), option.isOn())))
        return false;
    result << QStringLiteral("1st leap %1 == %2?").arg(firstLeap, intervalSizeKey(firstSteps));
    if (!result.appendCondition(Condition(QStringLiteral("1st leap match"), intervalSizeSteps(firstLeap) == firstSteps)))
        return false;
    result << QStringLiteral("2nd leap %1 == %2?").arg(secondLeap, intervalSizeKey(secondSteps));
    return result.appendCondition(
        Condition(QStringLiteral("2nd leap match"), intervalSizeSteps(secondLeap) == secondSteps));
}

// Decides the result of a matched leap pair by the note before it. With option 4d off, no
// preceding triple, or a rest before the pair, there is nothing to enforce and the pair passes.
void R_CP60_07::checkTriadApproach(RuleResult &result, const QList<NoteTriple> &triples, qsizetype index,
                                   const RunTexts &texts) const
{
    if (!result.appendCondition(Condition(QStringLiteral("Check triad approach enabled"), option4d.isOn()))) {
        result.setPass();
        return;
    }
    if (!result.appendCondition(Condition(QStringLiteral("Leap sequence has approach"), index > 0))) {
        result << QStringLiteral("No approach to detected triad");
        result.setPass();
        return;
    }
    // If this triple covers notes 5, 6 and 7, the previous one covers 4, 5 and 6. Its first pair
    // is then the approach, and its second pair is the first of the two leaps. The index test
    // above must come first, as there is no triple before index 0.
    const NoteTriple &previous = triples.at(index - 1);
    const NoteAnalysis &start = previous.firstNote();
    appendNoteMark(result.marks, start.cpPosition, QString());
    // The rest test has to precede the direction and size tests, since a rest offers no melodic
    // move to measure.
    if (result.appendCondition(Condition(QStringLiteral("Triad approach is rest"), start.isRest))) {
        result.setPass();
        return;
    }
    const bool contrary = result.appendCondition(previous.cpContraryCondition());
    if (!result.appendCondition(Condition(QStringLiteral("Is approach contrary"), contrary))) {
        result.setFail();
        return;
    }
    const int steps = previous.firstPair.cpMotion.steps;
    result << traceArg(u"Triad max approach size: ", option4di.valueLabel())
           << traceArg(u"Actual approach size: ", intervalSizeKey(steps));
    result.setPassed(result.appendCondition(Condition(QStringLiteral("Approach size ok"), steps <= texts.maxTriadApproach)));
}

} // namespace TCounterpoint
