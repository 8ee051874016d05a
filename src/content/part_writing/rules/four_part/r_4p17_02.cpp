/*
 * Checks how the seventh of a seventh chord is approached from the chord before it. testChord
 * looks at the step into the position, borrows R_4P17_01::singleSeventh to find a lone seventh,
 * and testSeventh reports on the motion that led to it. isPreparationAllowed then picks one of two
 * option groups, depending on whether the previous chord already contains the seventh's note name.
 */
#include "content/part_writing/rules/four_part/r_4p17_02.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"
#include "content/part_writing/rules/four_part/r_4p17_01.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P17_02::R_4P17_02()
{
    id = QStringLiteral("4P17.02");
    name = QStringLiteral("Preparing Chordal 7ths");
    type = Type::Preparation;
    description = QStringLiteral("Prepare chordal 7th by common tone where possible");
    options = {&option1a, &option1b, &option1c, &option1ci, &option1d, &option1di, &option1e, &option1ei,
        &option1eii, &option2a, &option2b, &option2c};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P17_02", "Unprepared 7th");
    definition = QCoreApplication::translate("R_4P17_02",
        "An unprepared seventh occurs when the chordal seventh is not approached in the same voice in "
        "the previous chord, in a certain way.%1");
}

namespace {

// The step from the chord before the position into it.
ChordStep stepInto(const ChordPosition &position)
{
    // Works on a copy moved back by one, so the caller's position is untouched. The index must be
    // at least 1, which testChord ensures by returning early for the first chord.
    ChordPosition previous = position;
    previous.index = position.index - 1;
    previous.chord = &position.map->chords.at(previous.index);
    previous.isFirst = previous.index == 0;
    // A chord follows this one by construction, even when the position passed in is the last.
    previous.isLast = false;
    return previous.next();
}

} // namespace

RuleResult R_4P17_02::testChord(const ChordPosition &position) const
{
    if (position.isFirst)
        return firstChordResult(position);
    const ChordStep step = stepInto(position);
    if (!step.second || !step.second->info.isSeventh) {
        return notApplicableResult(
            QStringLiteral("%1 (%2): not a 7th chord").arg(position.toString(), step.toString()));
    }
    RuleResult notApplicable;
    const Note *seventh = R_4P17_01::singleSeventh(position, step.second->chordSeventhName, &notApplicable);
    if (!seventh)
        return notApplicable;
    return combinePositionItems(position, {testSeventh(*seventh, position)});
}

RuleResult R_4P17_02::testSeventh(const Note &seventh, const ChordPosition &position) const
{
    // A seventh with no note before it in its voice is left unjudged instead of being failed.
    if (!seventh.fromPrevious.isValid)
        return notApplicableResult(QStringLiteral(": ") + QStringLiteral("has no preparation"));
    const bool allowed = isPreparationAllowed(seventh, position);
    // The result is placed at the previous chord, where the approach starts.
    RuleResult result = voiceFindingResult(*this, !allowed, {seventh.fromPrevious.from, seventh.fromPrevious.to},
                                           position, position.index - 1, seventh);
    result.definition = definition.arg(optionListText(
        {&option1a, &option1b, &option1c, &option1d, &option1e, &option2a, &option2b, &option2c}));
    if (!allowed)
        result.feedbackItems = shortLineLeftItems(result.notes, position.map);
    return result;
}

bool R_4P17_02::isPreparationAllowed(const Note &seventh, const ChordPosition &position) const
{
    const Chord &previous = position.map->chords.at(position.index - 1);
    const NoteInterval &approach = seventh.fromPrevious;
    // The name may be in any voice of the previous chord. For the F of G-B-D-F, a preceding F-A-C
    // leads to the group 1 options below, while C-E-G leads to group 2 here.
    if (!previous.noteById(seventh.noteName)) {
        return (option2a.isOn() && (approach.byStep || approach.bySemitone))
            || (option2b.isOn() && approach.ascends && approach.byLeap)
            || (option2c.isOn() && approach.descends && approach.steps == 2);
    }
    const ChordHarmony *first = previous.harmony;
    // The harmony through which this chord is approached is used, matching the step that testChord
    // examined.
    const ChordHarmony *second = position.chord->approachHarmony;
    if (option1a.isOn() && approach.holds)
        return true;
    if (option1b.isOn() && approach.byStep)
        return true;
    // With 1ci off any rising leap passes; with it on the two chords must also form the special
    // motion. 1di does the same for the falling third.
    if (option1c.isOn() && approach.ascends && approach.byLeap && (!option1ci.isOn() || isSpecialMotion(first, second)))
        return true;
    if (option1d.isOn() && approach.descends && approach.steps == 2
        && (!option1di.isOn() || isSpecialMotion(first, second)))
        return true;
    if (!option1e.isOn())
        return false;
    // Without a sub-option, 1e accepts every approach that reaches this point.
    if (!option1ei.isOn() && !option1eii.isOn())
        return true;
    // An equal chord number or an equal root-position chord is enough, so V7 to V65 passes as a
    // mere change of inversion.
    if (option1ei.isOn() && first && second
        && (first->info.chordNumber == second->info.chordNumber
            || first->info.rootPositionChord == second->info.rootPositionChord))
        return true;
    return option1eii.isOn() && isSpecialMotion(first, second);
}

bool R_4P17_02::isSpecialMotion(const ChordHarmony *first, const ChordHarmony *second)
{
    // In C major, F-A-C-D to G-B-D-F fits: the first is an inverted seventh chord with F in the
    // bass, the second has G in the bass and F as its seventh. Either harmony being null gives
    // false.
    return first && second && !first->info.isRootPosition && first->info.isSeventh && second->info.isSeventh
        && !second->info.isThirdInversion && first->bassName != second->bassName
        && first->bassName == second->chordSeventhName;
}

} // namespace TPartWriting
