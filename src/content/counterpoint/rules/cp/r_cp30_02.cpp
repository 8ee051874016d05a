/*
 * Judges the interval on beat 1 of the interior bars. check walks the event triples and gives one
 * result for each, so rests, other beats and outer bars still appear, as not applicable. A listed
 * consonance passes at once. Any other interval fails, unless the species allows suspensions and
 * isValidSuspension accepts the figure under the options that are switched on. The helpers write
 * their findings into the same result, so the trace follows the order of the tests.
 */
#include "content/counterpoint/rules/cp/r_cp30_02.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "core/text/text_helpers.h"
#include "content/counterpoint/rules/condition.h"
#include "content/part_writing/rules/rule_wording.h"
#include "content/counterpoint/analysis/position_helpers.h"

namespace TCounterpoint {

R_CP30_02::R_CP30_02()
{
    jsonKey = QStringLiteral("CP30.02");
    name = QStringLiteral("Interval (Downbeat)");
    group = Vertical;
    shortName = QStringLiteral("Interval (Downbeat)");
    errorType = tr("Interval (Downbeat)");
    errorDesc = tr("Only the following interior vertical intervals can occur on the strong beats of the bar: Perfect consonances (Perfect 5ths, 8ves), imperfect consonances (Major and minor 3rds, 6ths) and their compound forms.");
    markType = LabelColor;
    // The list holds the addresses of this object's own members, so the entries are valid only as
    // long as the rule itself lives.
    options.append({&option1, &option1a, &option2, &option3, &option4, &option5, &option6});
}

namespace {

// The consonances of two-part writing without the unison and the fifteenth.
const QList<TIntervalNameNS::TIntervalName> &interiorDownbeatIntervals()
{
    using namespace TIntervalNameNS;
    // This list serves both the test and the trace text, so a change here alters both. It is built
    // once, on the first call.
    static const QList<TIntervalName> set = {intMin3, intMaj3,  intPer5,  intMin6,  intMaj6, intPer8,
                                             intMin10, intMaj10, intPer12, intMin13, intMaj13};
    return set;
}

} // namespace

QList<RuleResult> R_CP30_02::check(const Analysis &analysis) const
{
    QList<RuleResult> results;
    // The fifth species combines the others, tied suspensions included, so a prepared
    // suspension is judged there as in the fourth species.
    const bool suspensionsAllowed = analysis.species == QLatin1String("fourth")
                                    || analysis.species == QLatin1String("fifth");
    results.reserve(analysis.eventTriples.size());
    const QString withinText = QStringLiteral("within %1: ").arg(intervalNamesText(interiorDownbeatIntervals(), 3));
    for (const NoteTriple &triple : analysis.eventTriples) {
        // The middle note is the one judged; the third note is needed later as the end of the
        // suspension mark.
        const NoteAnalysis &note = triple.middleNote();
        RuleResult result = makeResult();
        appendNoteMark(result.marks, note.cpPosition, note.intervalLabelText());
        if (note.isRest) {
            result << QStringLiteral("is a rest");
            result.setNotApplicable();
            results.append(std::move(result));
            continue;
        }
        // The callables hold their own copies of pitch and interval, so they do not depend on the
        // loop's note when they are run.
        result << [pitch = note.cpPitch] { return argText(u"cp note is ", pitch.toString()); }
               << [interval = note.vertical.interval] { return argText(u"interval is ", TPartWriting::intervalEnumKey(interval, 0)); };
        if (note.beat != 1) {
            result << QStringLiteral("not beat 1");
            result.setNotApplicable();
            results.append(std::move(result));
            continue;
        }
        if (!note.isMiddleBar) {
            result << QStringLiteral("first or last bar");
            result.setNotApplicable();
            results.append(std::move(result));
            continue;
        }
        const bool within = interiorDownbeatIntervals().contains(note.vertical.interval);
        result << withinText + boolText(within);
        if (within) {
            result.setPass();
        } else if (suspensionsAllowed) {
            const bool suspension = result.appendCondition(triple.suspensionCondition());
            // The short circuit matters: the options are consulted, and their lines traced, only
            // once the figure has proved to be a suspension. The second pair runs from the judged
            // note to the one after it.
            const bool verdict = suspension && isValidSuspension(analysis, triple.secondPair, result);
            TNotationFeedbackItem mark = makeMark(note.cpPosition, triple.thirdNote().cpPosition, QString());
            mark.itemType = TNotationFeedbackKindNS::KindShortHorizLine;
            mark.arrowsType = TNotationFeedbackEndsNS::EndsEndOnly;
            // Replaces the interval label added at the top of the loop with a line to the next
            // note, for accepted and rejected suspensions alike.
            result.marks = {mark};
            result.setPassed(verdict);
        } else {
            result.setFail();
        }
        results.append(std::move(result));
    }
    return results;
}

Condition R_CP30_02::optionCondition(const TPartWriting::CheckBoxOption &option)
{
    return Condition(QStringLiteral("option %1 is on").arg(option.jsonKey), option.isOn());
}

bool R_CP30_02::isLeadingNote(const Analysis &analysis, const NotePair &pair, RuleResult &result)
{
    // The first note of the pair is the suspended one, so its degree is tested and not that of the
    // resolution.
    const NoteAnalysis &note = pair.first;
    const int degree = note.cpDegree.scaleDegree;
    result << QStringLiteral("Check if %1 is scale degree 7").arg(note.cpPitch.toString())
           << traceArg(u"scale degree is: ", degree)
           << traceArg(u"is raised: ", boolText(note.cpRaised));
    // In minor the degree must also be raised: in A minor G sharp counts, while G natural does
    // not. In major the degree alone decides.
    if (isMinorTonality(analysis.key))
        return result.appendCondition(Condition(QStringLiteral("Minor: is raised 7th degree"), degree == 7 && note.cpRaised));
    return result.appendCondition(Condition(QStringLiteral("Major: is 7th degree"), degree == 7));
}

bool R_CP30_02::isValidSuspension(const Analysis &analysis, const NotePair &pair, RuleResult &result) const
{
    result << QStringLiteral("checking if suspension is valid")
           << traceArg(u"cp is upper: ", boolText(analysis.cpUpper));
    // Each attempt appends its condition to the trace, so the order of the tests below is also the
    // order the reader sees, failed attempts included.
    const auto steps = [&](int a, int b) { return result.appendCondition(pair.stepsCondition(a, b)); };
    const auto option = [&](const TPartWriting::CheckBoxOption &o) { return result.appendCondition(optionCondition(o)); };
    if (analysis.cpUpper) {
        // With option1 off a 4-3 is refused. With option1 on and option1a off it is accepted
        // whatever the degree. With both on, only the leading note is refused: in C major, B held
        // over F and falling to A is a 4-3 that fails.
        if (steps(4, 3) || steps(4, 10)) {
            if (!option(option1))
                return false;
            if (!option(option1a))
                return true;
            return !isLeadingNote(analysis, pair, result);
        }
        if (steps(7, 6))
            return option(option2);
        if (steps(9, 8) || steps(2, 1))
            return option(option3);
        result << QStringLiteral("upper suspension not covered by valid cases");
        return false;
    }
    // With the counterpoint below, its downward resolution widens the interval, so the figures
    // grow (2-3, 4-5, 7-8) where the upper ones shrink (4-3, 7-6, 9-8).
    if (steps(2, 3) || steps(9, 10))
        return option(option4);
    if (steps(4, 5))
        return option(option5);
    if (steps(7, 8))
        return option(option6);
    result << QStringLiteral("lower suspension not covered by valid cases");
    return false;
}

} // namespace TCounterpoint
