/*
 * Judges how the melody recovers from a leap, stepping through overlapping note triples in which
 * the first move is the leap and the second the recovery. check() turns the options into step
 * counts and texts once, then checkTriple() gives each visited triple a result. Two leaps in one
 * direction that match an enabled pattern go to checkTriadRecovery(), which looks for the recovery
 * in the following triple and may move the shared index past it. The order of the tests matters,
 * since each early return settles the result and ends its trace.
 */
#include "content/counterpoint/rules/cp/r_cp60_06.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "content/counterpoint/analysis/position_helpers.h"
#include "content/counterpoint/counterpoint_keys.h"
#include "content/counterpoint/rules/condition.h"
#include "content/part_writing/model/text_helpers.h"

#include <QtCore/QStringList>

namespace TCounterpoint {

// The base class receives only the part before the bar, so the leap names never reach the option
// text it reads.
R_CP60_06::ExtCheckBoxOption::ExtCheckBoxOption(const QString &optionText)
    : TPartWriting::CheckBoxOption(optionText.section(QLatin1Char('|'), 0, 0))
{
    const QStringList parts = optionText.split(QLatin1Char('|'));
    extension = parts.size() > 1 ? parts.at(1) : QString();
    const QStringList leaps = TPartWriting::splitCommaList(extension);
    // value() gives an empty string when a name is absent, where at() would need the entry to
    // exist. "3rd,4th" gives "3rd" as the first leap and "4th" as the second.
    firstLeap = leaps.value(0);
    secondLeap = leaps.value(1);
    firstLeapSteps = intervalSizeSteps(firstLeap);
    secondLeapSteps = intervalSizeSteps(secondLeap);
}

R_CP60_06::R_CP60_06()
{
    jsonKey = QStringLiteral("CP60.06");
    name = QStringLiteral("Melodic leaps: Recovery");
    group = Melody;
    shortName = QStringLiteral("Melodic leaps: Recovery");
    errorType = tr("Melodic leaps: Recovery");
    errorDesc = tr("Leaps of greater than a %1 must be followed by %2");
    errorPenalty.defaultValue = errorPenalty.value = 2;
    markType = FilledCircleAbove;
    markColorRole = 54;
    triadDescription = tr("Consecutive leaps (in the same direction) of two 3rds, a 3rd followed by a 4th, or a 4th followed by a 3rd, must be followed by %1");
    options.append({&option1, &option2m, &option2, &option4, &option4a, &option4b, &option4c, &option4d, &option4dm, &option4di});
}

namespace {

// The result is inserted into a sentence that already says "must be followed by". "2nd" gives the
// contrary step wording, and "3rd" gives contrary motion of up to a 3rd.
QString recoveryText(const QString &size)
{
    if (size == QLatin1String("2nd"))
        return QStringLiteral("a contrary step.");
    return QStringLiteral("contrary motion of up to a %1. Stepwise recovery is preferred if possible.").arg(size);
}

// "<which>%1 == %2?" for the option's leap and the actual one, joined.
QString leapText(QStringView which, const QString &expected, int steps)
{
    const QString actual = intervalSizeKey(steps);
    QString text;
    // The extra 5 covers the four characters of " == " and the question mark.
    text.reserve(which.size() + expected.size() + actual.size() + 5);
    text.append(which).append(expected).append(u" == ").append(actual).append(u'?');
    return text;
}

} // namespace

QList<RuleResult> R_CP60_06::check(const Analysis &analysis) const
{
    RunTexts texts;
    // Sizes are converted to steps here so that the triples can be compared as plain integers.
    texts.threshold = intervalSizeSteps(option1.valueLabel());
    texts.maxRecovery = intervalSizeSteps(option2.valueLabel());
    texts.description = errorDesc.arg(option1.valueLabel(), recoveryText(option2.valueLabel()));
    texts.maxTriadRecovery = intervalSizeSteps(option4di.valueLabel());
    texts.triadText = triadDescription.arg(recoveryText(option4di.valueLabel()));
    const ExtCheckBoxOption *patterns[3] = {&option4a, &option4b, &option4c};
    for (int i = 0; i < 3; ++i)
        texts.patternChecks[i] = argText(u"Check ", patterns[i]->jsonKey);
    QList<RuleResult> results;
    const QList<NoteTriple> &triples = analysis.restAttackTriples;
    results.reserve(triples.size());
    // The index goes in by reference and a judged triad advances it once more, so there can be
    // fewer results than triples.
    for (qsizetype index = 0; index < triples.size(); ++index)
        results.append(checkTriple(triples, index, texts));
    return results;
}

RuleResult R_CP60_06::checkTriple(const QList<NoteTriple> &triples, qsizetype &index, const RunTexts &texts) const
{
    const NoteTriple &triple = triples.at(index);
    const PitchInterval &leap = triple.firstPair.cpMotion;
    const PitchInterval &recovery = triple.secondPair.cpMotion;
    RuleResult result = makeResult();
    result.errorDesc = texts.description;
    // A rest leaves no move to judge, so this comes before any use of the two intervals.
    if (result.appendCondition(triple.restCondition())) {
        result.setNotApplicable();
        return result;
    }
    // Patterns must be tried before the ordinary recovery test. A 4th followed by a 3rd in the
    // same direction would otherwise fail under the default settings, because its second move is
    // not contrary.
    if (result.appendCondition(Condition(QStringLiteral("Check step 2"), option4.isOn()))
        && result.appendCondition(Condition(QStringLiteral("leaps in same dir"), recovery.direction == leap.direction))) {
        const ExtCheckBoxOption *patterns[3] = {&option4a, &option4b, &option4c};
        for (int i = 0; i < 3; ++i) {
            // The first matching pattern settles the triple; the ordinary threshold and recovery
            // tests are then not reached.
            if (matchesLeapPair(result, *patterns[i], texts.patternChecks[i], triple)) {
                checkTriadRecovery(result, triples, index, texts);
                result.errorDesc = texts.triadText;
                return result;
            }
        }
    }
    // Outside the triad patterns the last triple is never judged, however large its leap is.
    if (result.appendCondition(Condition(QStringLiteral("Recovery note is last"), index == triples.size() - 1))) {
        result.setNotApplicable();
        return result;
    }
    result << traceArg(u"Actual leap ", intervalSizeKey(leap.steps))
           << traceArg(u"Leap threshold ", option1.valueLabel());
    // The comparison is strict: with a threshold of a 3rd, a 3rd is not applicable and a 4th is
    // the smallest leap judged.
    if (!result.appendCondition(Condition(QStringLiteral("is leap big enough"), leap.steps > texts.threshold))) {
        result.setNotApplicable();
        return result;
    }
    result.errorDesc = texts.description;
    appendNoteMark(result.marks, triple.thirdNote().cpPosition, QString());
    // With "any" selected the first condition is false, the direction test is skipped and the size
    // alone decides.
    if (result.appendCondition(Condition(QStringLiteral("Check recovery motion"),
                                         option2m.valueText() == QLatin1String("contrary")))
        && !result.appendCondition(Condition(QStringLiteral("is recovery motion contrary"),
                                             isContraryMotion(leap.direction, recovery.direction)))) {
        result.setFail();
        return result;
    }
    result << traceArg(u"Actual recovery ", intervalSizeKey(recovery.steps))
           << traceArg(u"Max recovery ", option2.valueLabel());
    // The limit itself is allowed: with a maximum of a 2nd, a step passes and a 3rd fails.
    result.setPassed(
        result.appendCondition(Condition(QStringLiteral("is recovery small enough"), recovery.steps <= texts.maxRecovery)));
    return result;
}

// Compares exact step counts in order and stops at the first mismatch, so the trace shows how far
// a pattern got. A 4th then a 3rd matches option4c but not option4b. The directions are not tested
// here; the caller has already found them equal.
bool R_CP60_06::matchesLeapPair(RuleResult &result, const ExtCheckBoxOption &option, const QString &checkText,
                                const NoteTriple &triple) const
{
    const int firstSteps = triple.firstPair.cpMotion.steps;
    const int secondSteps = triple.secondPair.cpMotion.steps;
    if (!result.appendCondition(Condition(checkText, option.isOn())))
        return false;
    result << leapText(u"1st leap ", option.firstLeap, firstSteps);
    if (!result.appendCondition(Condition(QStringLiteral("1st leap match"), option.firstLeapSteps == firstSteps)))
        return false;
    result << leapText(u"2nd leap ", option.secondLeap, secondSteps);
    return result.appendCondition(Condition(QStringLiteral("2nd leap match"), option.secondLeapSteps == secondSteps));
}

// Sets the outcome of result in every branch. The index moves only once a recovery note has been
// found to judge; the earlier returns leave it alone, so the loop still visits the next triple by
// itself.
void R_CP60_06::checkTriadRecovery(RuleResult &result, const QList<NoteTriple> &triples, qsizetype &index,
                                   const RunTexts &texts) const
{
    if (!result.appendCondition(Condition(QStringLiteral("Check triad recovery enabled"), option4d.isOn()))) {
        result.setPass();
        return;
    }
    // This must precede the access to index + 1 below, which would run past the end for a triad in
    // the last triple.
    if (!result.appendCondition(Condition(QStringLiteral("Leap sequence has recovery"), index + 1 < triples.size()))) {
        result << QStringLiteral("No recovery to detected triad");
        result.setPass();
        return;
    }
    // In a list of five triples, a triad at index 3 ends here as not applicable, one at index 4
    // has already passed above, and those at 0 to 2 go on to be judged.
    if (result.appendCondition(Condition(QStringLiteral("Recovery note is last"), index + 1 == triples.size() - 1))) {
        result.setNotApplicable();
        return;
    }
    // Neighbouring triples share two notes, so the third note of the next one is the note right
    // after the triad.
    const NoteTriple &next = triples.at(index + 1);
    const NoteAnalysis &recoveryNote = next.thirdNote();
    appendNoteMark(result.marks, recoveryNote.cpPosition, QString());
    // The triad's second leap is judged with it: the next triple gets no step of its own.
    ++index;
    // A rest in place of the recovery fails the triad, unlike a rest inside the triple itself,
    // which makes it not applicable. The index has already advanced, so the failure covers both
    // triples.
    if (result.appendCondition(Condition(QStringLiteral("Triad recovery is rest"), recoveryNote.isRest))) {
        result.setFail();
        return;
    }
    if (result.appendCondition(Condition(QStringLiteral("Check recovery motion"),
                                         option4dm.valueText() == QLatin1String("contrary")))) {
        // The direction is traced twice, first as the triple's own condition and then as the
        // verdict drawn from it.
        const bool contrary = result.appendCondition(next.cpContraryCondition());
        if (!result.appendCondition(Condition(QStringLiteral("Is recovery contrary"), contrary))) {
            result.setFail();
            return;
        }
    }
    // The second pair of the next triple runs from the last triad note to the recovery note. Its
    // size limit is option4di's, separate from the option2 limit for single leaps.
    const int steps = next.secondPair.cpMotion.steps;
    result << traceArg(u"Triad max recovery size: ", option4di.valueLabel())
           << traceArg(u"Actual recovery size: ", intervalSizeKey(steps));
    result.setPassed(result.appendCondition(Condition(QStringLiteral("Recovery size ok"), steps <= texts.maxTriadRecovery)));
}

} // namespace TCounterpoint
