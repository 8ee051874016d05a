/*
 * Checks that the tonic in a cadential six-four is prepared in its own voice. testChord first
 * confirms the chord pair, a six-four on the tonic followed by a dominant, then finds the tonic
 * and lets isPreparationAllowed judge the motion into it. The next chord thus only decides whether
 * the rule applies, while the verdict rests on the previous one.
 */
#include "content/part_writing/rules/four_part/r_4p17_03.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P17_03::R_4P17_03()
{
    id = QStringLiteral("4P17.03");
    name = QStringLiteral("Preparing Cadential 64s");
    type = Type::Preparation;
    description = QStringLiteral("The tonic of the key must be prepared by:");
    options = {&option1, &option2};
    resultAdapter = 2;
    errorType = QCoreApplication::translate("R_4P17_03", "Unprepared Cad64");
    definition = QCoreApplication::translate("R_4P17_03",
        "The tonic of the key in a cadential 64 must be prepared by:%1");
}

RuleResult R_4P17_03::testChord(const ChordPosition &position) const
{
    if (position.isFirst)
        return firstChordResult(position);
    // Both ends are excluded: the first chord has no preparation and the last has no dominant
    // after it.
    if (position.isLast)
        return lastChordResult(position);
    const ChordStep step = position.next();
    if (!step.first || !cadentialPattern.matches(chordLabelOf(*step.first)))
        return notApplicableResult(
            QStringLiteral("%1 (%2): not a I64 chord").arg(position.toString(), step.toString()));
    // The same six-four followed by anything but a matching dominant is not treated as cadential,
    // so it is skipped and not failed.
    if (!step.second || !dominantPattern.matches(chordLabelOf(*step.second))) {
        return notApplicableResult(
            QStringLiteral("%1 (%2): not a V or V7 chord").arg(position.toString(), step.toString()));
    }
    const Note *tonic = position.chord->noteById(step.first->tonicName);
    if (!tonic) {
        return notApplicableResult(QStringLiteral("no tonic (%1) in chord (%2)")
                                       .arg(pitchName(TNoteName(step.first->tonicName)), step.toString()));
    }
    const bool allowed = isPreparationAllowed(*tonic);
    // The result is placed at the previous chord; index - 1 is valid because the first chord has
    // returned above.
    RuleResult result = voiceFindingResult(*this, !allowed, {tonic->fromPrevious.from, tonic->fromPrevious.to},
                                           position, position.index - 1, *tonic);
    result.definition = definition.arg(optionListText({&option1, &option2}));
    // Without a note before it the tonic has nothing to draw a line from.
    if (!allowed && tonic->fromPrevious.isValid)
        result.feedbackItems = shortLineLeftItems(result.notes, position.map);
    return result;
}

bool R_4P17_03::isPreparationAllowed(const Note &tonic) const
{
    const NoteInterval &approach = tonic.fromPrevious;
    // With both options off there is no requirement left, so even a tonic without a preceding note
    // passes. This has to precede the validity test.
    if (!option1.isOn() && !option2.isOn())
        return true;
    // Unlike a chordal seventh in R_4P17_02, a tonic with no note before it fails here.
    if (!approach.isValid)
        return false;
    return (option1.isOn() && approach.holds) || (option2.isOn() && (approach.byStep || approach.bySemitone));
}

} // namespace TPartWriting
