/*
 * Judges dissonances on beat 3. check gives one result per event triple: rests, other beats, the
 * first and last notes and consonances are not applicable, so a pass comes only from an excuse.
 * The two options are those excuses, passing tone and neighbour tone, tried in that order. The
 * error description is put together from the options that are on, so the message agrees with the
 * test.
 */
#include "content/counterpoint/rules/cp/r_cp30_04.h"
#include "content/counterpoint/rules/trace_text.h"

#include "content/counterpoint/analysis/analysis.h"
#include "core/text/text_helpers.h"
#include "content/counterpoint/rules/condition.h"
#include "content/part_writing/rules/rule_wording.h"

namespace TCounterpoint {

R_CP30_04::R_CP30_04()
{
    jsonKey = QStringLiteral("CP30.04");
    name = QStringLiteral("Interval (Weak beat)");
    showName = 1;
    group = Vertical;
    shortName = QStringLiteral("Interval (Weak beat)");
    errorType = tr("Interval (Weak beat)");
    errorDesc = tr("Only the following interior vertical intervals can occur on beat 3 of the bar: Perfect consonances (Perfect 5ths, 8ves), imperfect consonances (Major and minor 3rds, 6ths), dissonances (2nds, P4, A4, d5, 7ths) and their compound forms.");
    markType = LabelColor;
    options.append({&option1, &option2});
}

QList<RuleResult> R_CP30_04::check(const Analysis &analysis) const
{
    QStringList excuses;
    if (option1.isOn())
        excuses << option1.label.toLower();
    // Only options that are on reach the message. With both off the list stays empty and the
    // description remains the plain errorDesc, without the sentence on exceptions.
    if (option2.isOn())
        excuses << option2.label.toLower();
    const auto optionLine = [](const TPartWriting::CheckBoxOption &option) {
        return QStringLiteral("%1 (%2): %3").arg(option.jsonKey, option.label, option.value);
    };
    // The texts that every step shares, each written once.
    const QString description = excuses.isEmpty()
                                    ? errorDesc
                                    : errorDesc + argText(u" Dissonances can only appear as: ", excuses.join(QStringLiteral(", ")));
    const QString option1Line = optionLine(option1);
    const QString option2Line = optionLine(option2);
    QList<RuleResult> results;
    results.reserve(analysis.eventTriples.size());
    for (const NoteTriple &triple : analysis.eventTriples) {
        const NoteAnalysis &note = triple.middleNote();
        RuleResult result = makeResult();
        appendNoteMark(result.marks, note.cpPosition, note.intervalLabelText());
        // Overrides the text for this result alone; the rule's own errorDesc stays as it was,
        // which a const check requires.
        result.errorDesc = description;
        if (note.isRest) {
            result << QStringLiteral("is a rest");
            result.setNotApplicable();
            results.append(std::move(result));
            continue;
        }
        result << [pitch = note.cpPitch] { return argText(u"cp note is ", pitch.toString()); }
               << [interval = note.vertical.interval] { return argText(u"interval is ", TPartWriting::intervalEnumKey(interval, 0)); };
        QString skipped;
        // The first reason that fits is the one reported: a dissonant first note on beat 3 gives
        // "first note", while a first note on beat 1 gives "not beat 3".
        if (note.beat != 3)
            skipped = QStringLiteral("not beat 3");
        else if (note.isFirstNote)
            skipped = QStringLiteral("first note");
        else if (note.isLastNote)
            skipped = QStringLiteral("final note");
        else if (!note.vertical.isDissonance)
            skipped = QStringLiteral("is not a dissonance");
        if (!skipped.isEmpty()) {
            result << skipped;
            result.setNotApplicable();
            results.append(std::move(result));
            continue;
        }
        result << option1Line;
        // The option is tested first, so a switched-off excuse is neither evaluated nor added to
        // the trace, although the option's own line always is. A match ends the work on this
        // triple, and the second option is then not mentioned.
        if (option1.isOn() && result.appendCondition(triple.passingToneCondition())) {
            result.setPass();
            results.append(std::move(result));
            continue;
        }
        result << option2Line;
        if (option2.isOn() && result.appendCondition(triple.neighbourToneCondition())) {
            result.setPass();
            results.append(std::move(result));
            continue;
        }
        // Reached only by a beat 3 dissonance that no active option excuses. With both options
        // off, that is every dissonance that got past the skips.
        result << QStringLiteral("beat 3 dissonance with no exceptions that apply");
        result.setFail();
        results.append(std::move(result));
    }
    return results;
}

} // namespace TCounterpoint
