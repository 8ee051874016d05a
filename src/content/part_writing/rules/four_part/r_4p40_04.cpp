/*
 * Judges an upper voice's move into the next chord and fails it when the interval is augmented or
 * diminished and no enabled exception covers it. checkVoice first sets aside what it does not
 * judge: the bass, a voice with no next note and, if option 2a is on, chords leading into an
 * enharmonic pivot. It then asks exceptionApplies, whose tests read the motion, the two chords
 * and, for some intervals, the voice's following move as well.
 */
#include "content/part_writing/rules/four_part/r_4p40_04.h"

#include "content/music/interval.h"
#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_number_sets.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/chord_queries.h"
#include "content/part_writing/model/chord_slot.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/rules/melodic_checks.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P40_04::R_4P40_04()
{
    id = QStringLiteral("4P40.04");
    name = QStringLiteral("Aug and Dim Leaps");
    type = Type::Resolution;
    description = QStringLiteral("Disallow augmented and diminished melodic intervals except...");
    // The list stores addresses of this object's own members, so it holds good only while the rule
    // stays in place; the class can be neither copied nor moved.
    options = {&option1, &option2, &option2a, &option3a, &option3b, &option4a, &option4b, &option5, &option6};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P40_04", "Aug/Dim Interval");
    errorDesc = QCoreApplication::translate("R_4P40_04", "%1");
    definition = QCoreApplication::translate("R_4P40_04",
        "Augmented and diminished melodic intervals are not usually allowed");
}


RuleResult R_4P40_04::checkVoice(const Note &note, const ChordPosition &position) const
{
    if (note.isBass() || !note.toNext.to)
        return notApplicableResult();
    if (option2a.isOn() && leadsIntoEnharmonicPivot(position))
        return notApplicableResult();
    // Offset 0 means the interval is neither augmented nor diminished, so the voice leaves as not
    // applicable rather than as a pass.
    if (intervalQualityOffset(note.toNext.interval) == 0)
        return notApplicableResult();
    // An excused interval still yields a full finding, marked as passed. The rule's description is
    // only the marker %1, which the next step replaces with the name of this interval.
    RuleResult result = melodicFindingResult(*this, !exceptionApplies(note, position), note, position);
    result.errorDesc = errorDesc.arg(intervalNameKey(note.toNext.interval));
    return result;
}

// This chord must have a single reading and the next one two. Each reading is labelled in the mode
// of its own key, and the dominant seventh and the German sixth may come in either order, so a
// change in both directions is recognised.
bool R_4P40_04::leadsIntoEnharmonicPivot(const ChordPosition &position) const
{
    const int next = position.index + 1;
    if (position.chord->slot->pair.isPair || next >= position.map->chords.size())
        return false;
    const Chord &pivot = position.map->chords.at(next);
    if (!pivot.slot->pair.isPair || !pivot.approachHarmony || !pivot.harmony)
        return false;
    const auto labelOf = [](const ChordHarmony &reading) {
        return ChordLabel(reading.info.chord, reading.key.isMinor() ? 2 : 1);
    };
    const ChordLabel left = labelOf(*pivot.approachHarmony);
    const ChordLabel entered = labelOf(*pivot.harmony);
    return (dominantSeventhPattern.matches(left) && germanSixthPattern.matches(entered))
        || (dominantSeventhPattern.matches(entered) && germanSixthPattern.matches(left));
}

bool R_4P40_04::exceptionApplies(const Note &note, const ChordPosition &position) const
{
    const NoteInterval &motion = note.toNext;
    const TIntervalName interval = motion.interval;
    // In C this is D flat moving to B, a diminished third that arises when b2 goes straight to the
    // leading note.
    if (option1.isOn()) {
        const ChordStep step = position.next();
        if (step.first && step.second && isOneOf(step.first->chordNumber, neapolitanChords)
            && note.scoreDegree == TScaDeg(2, -1) && note.nextDegree == TScaDeg(7, 0)
            && isOneOf(step.second->chordNumber, dominantFunctionChords))
            return true;
    }
    // Diminished names stand beside the augmented ones so that a chromatic move on one letter,
    // such as F to F sharp, is excused however the interval is named.
    if (option2.isOn()
        && QList<TIntervalName>{TIntervalNameNS::intDblDim1, TIntervalNameNS::intDim1, TIntervalNameNS::intAug1,
                                TIntervalNameNS::intDblAug1}
               .contains(interval))
        return true;

    // The voice turns back by a step (or a semitone) at once.
    const auto resolvedByContraryStep = [&]() {
        // The turn back happens after the next chord, so the voice's note there is looked up and
        // its own onward move is read. B up to F is a diminished fifth, and F then falling to E
        // meets the condition, which lets option 3b excuse the leap. A voice without a valid
        // onward move cannot qualify.
        const int next = position.index + 1;
        if (position.isLast || next >= position.map->chords.size())
            return false;
        const Note *following = position.map->chords.at(next).noteOfVoice(note.voice);
        if (!following || !following->toNext.isValid)
            return false;
        const NoteInterval &then = following->toNext;
        return motion.isContraryTo(then.direction) && (then.byStep || then.bySemitone);
    };
    const bool dim5 = interval == TIntervalNameNS::intDim5;
    const bool dim4 = interval == TIntervalNameNS::intDim4;
    if (option3a.isOn() && dim5 && motion.descends && resolvedByContraryStep())
        return true;
    if (option3b.isOn() && dim5 && motion.ascends && resolvedByContraryStep())
        return true;
    if (option4a.isOn() && dim4 && motion.descends && resolvedByContraryStep())
        return true;
    if (option4b.isOn() && dim4 && motion.ascends)
        return true;
    if (option5.isOn() && note.isAlto())
        return true;
    return option6.isOn() && note.isTenor();
}

} // namespace TPartWriting
