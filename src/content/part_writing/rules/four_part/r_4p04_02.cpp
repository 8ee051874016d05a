#include "content/part_writing/rules/four_part/r_4p04_02.h"

#include "content/music/interval.h"
#include "content/music/note_name.h"
#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_number_sets.h"
#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/chord_queries.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P04_02::R_4P04_02()
{
    id = QStringLiteral("4P04.02");
    name = QStringLiteral("Doubling - 3rd");
    type = Type::Doubling;
    description = QStringLiteral("Check doubling of the chordal 3rd");
    options = {&option1a, &option1b, &option1c, &option2, &option2a, &option2b, &option2bi, &option2bii,
        &option3, &option3a, &option3b, &option3bi, &option4, &option5, &option5a, &option5b, &option6,
        &option6a, &option7, &option8, &option9};
    resultAdapter = 3;
    errorType = QCoreApplication::translate("R_4P04_02", "Doubling");
    errorDesc = QCoreApplication::translate("R_4P04_02", "The chordal 3rd cannot be doubled on this chord.");
    errorTip = QCoreApplication::translate("R_4P04_02",
        "If the chord is V(7) any inversion: As a tendency tone, doubling the leading-tone will commonly "
        "result in parallel 8ves with the proceeding chord.");
}


namespace {

const ChordHarmony *harmonyAt(const ChordPosition &position, int offset)
{
    const int index = position.index + offset;
    if (!position.map || index < 0 || index >= position.map->chords.size())
        return nullptr;
    return position.map->chords.at(index).harmony;
}

// The interval from root a up to root b, b placed in the octave of a or the one above.
TIntervalName rootInterval(int a, int b)
{
    if (a == TNoteNameNS::nnNone || b == TNoteNameNS::nnNone)
        return TIntervalNameNS::intNone;
    const int octave = noteNameToMidi(b, 3) < noteNameToMidi(a, 3) ? 4 : 3;
    return intervalBetween(a, b, 3, octave, false);
}

bool semitoneApart(int lowerRoot, int upperRoot)
{
    return intervalSemitones(rootInterval(lowerRoot, upperRoot)) == 1;
}

bool sopranoHoldsThird(const ChordPosition &position, const ChordHarmony &harmony)
{
    const Note *soprano = position.chord->sopranoNote();
    return soprano && soprano->noteName == harmony.chordThirdName;
}

} // namespace

RuleResult R_4P04_02::testChord(const ChordPosition &position) const
{
    if (!position.isValid || !position.chord->harmony)
        return notApplicableResult();
    const ChordHarmony &harmony = *position.chord->harmony;
    if (isNeapolitanOrAugmentedSixth(harmony) || harmony.thirdNotes.size() < 2)
        return notApplicableResult();
    return memberFindingResult(*this, thirdDoublingAllowed(position, harmony), harmony.thirdNotes, position);
}

bool R_4P04_02::thirdDoublingAllowed(const ChordPosition &position, const ChordHarmony &harmony) const
{
    const HarmonyChordInfo &info = harmony.info;
    const int quality = harmony.triadQuality;
    const ChordLabel label = chordLabelOf(harmony);
    if (!info.isSeventh && quality == 1) {
        if (info.isRootPosition)
            return majorRootTriadAllowed(position, harmony);
        if (info.isFirstInversion)
            return majorFirstInversionAllowed(position, harmony);
        if (info.isSecondInversion) {
            if (!option3.isOn())
                return false;
            if (dominantTriadChords.contains(info.baseChordNumber))
                return option3a.isOn();
            return option3b.isOn() && !(option3bi.isOn() && majorMixturePattern.matches(label));
        }
    }
    if (!info.isSeventh && quality == 2) {
        if (info.isRootPosition) {
            const int motion = motionColumn(position);
            return tableAllows(option4, label, motion == -1 ? 6 : motion + 2);
        }
        if (info.isFirstInversion) {
            if (!option5.isOn() || (option5b.isOn() && minorMixturePattern.matches(label)))
                return false;
            return !option5a.isOn() || sopranoHoldsThird(position, harmony);
        }
        if (info.isSecondInversion)
            return option6.isOn() && !(option6a.isOn() && minorMixturePattern.matches(label));
    }
    if (!info.isSeventh && quality == 3)
        return option7.isOn();
    if (info.isSeventh) {
        if (!option8.option.isOn())
            return false;
        const int k = indexOfMatchingPattern(option8.patterns, label);
        return (k >= 0 ? option8.subOptions.at(k) : option8.subOptions.last()).isOn();
    }
    if (option9.pattern.matches(label))
        return option9.option.isOn();
    return false;
}

bool R_4P04_02::majorRootTriadAllowed(const ChordPosition &position, const ChordHarmony &harmony) const
{
    const ChordLabel label = chordLabelOf(harmony);
    if (option1a.pattern.matches(label))
        return option1a.option.isOn();
    const int motion = motionColumn(position);
    if (motion == -1)
        return option1c.isOn();
    return tableAllows(option1b, label, motion + 2);
}

bool R_4P04_02::majorFirstInversionAllowed(const ChordPosition &position, const ChordHarmony &harmony) const
{
    if (!option2.isOn())
        return false;
    if (dominantTriadChords.contains(harmony.info.baseChordNumber))
        return option2a.isOn();
    if (!option2b.isOn())
        return false;
    if (option2bii.isOn() && majorMixturePattern.matches(chordLabelOf(harmony)))
        return false;
    if (option2bi.isOn())
        return sopranoHoldsThird(position, harmony);
    return true;
}

int R_4P04_02::motionColumn(const ChordPosition &position) const
{
    const ChordHarmony *previous = harmonyAt(position, -1);
    const bool fifthBelow = fifthBelowPrevious(position);
    const bool semitoneAbove = semitoneAbovePrevious(position);
    if (previous) {
        const ChordLabel previousLabel = chordLabelOf(*previous);
        if (fifthBelow && !previous->info.isSeventh && previous->triadQuality == 1)
            return 0;
        if (fifthBelow && dominantSeventhPattern.matches(previousLabel))
            return 1;
        if (semitoneAbove && leadingTriadPattern.matches(previousLabel))
            return 2;
        if (semitoneAbove && leadingSeventhPattern.matches(previousLabel))
            return 3;
    }
    if (isSemitoneMajorMotion(position))
        return -1;
    return 4;
}

bool R_4P04_02::fifthBelowPrevious(const ChordPosition &position)
{
    const ChordHarmony *previous = harmonyAt(position, -1);
    const ChordHarmony *harmony = position.chord->harmony;
    if (!previous || !harmony)
        return false;
    return rootInterval(harmony->chordRootName, previous->chordRootName) == TIntervalNameNS::intPer5;
}

bool R_4P04_02::semitoneAbovePrevious(const ChordPosition &position)
{
    const ChordHarmony *previous = harmonyAt(position, -1);
    const ChordHarmony *harmony = position.chord->harmony;
    if (!previous || !harmony)
        return false;
    return semitoneApart(previous->chordRootName, harmony->chordRootName);
}

bool R_4P04_02::isSemitoneMajorMotion(const ChordPosition &position)
{
    const ChordHarmony *previous = harmonyAt(position, -1);
    if (previous && previous->triadQuality == 1 && semitoneAbovePrevious(position))
        return true;
    const ChordHarmony *next = harmonyAt(position, 1);
    const ChordHarmony *harmony = position.chord->harmony;
    return next && harmony && next->triadQuality == 1 && semitoneApart(next->chordRootName, harmony->chordRootName);
}

bool R_4P04_02::tableAllows(const CheckBoxTableOption &table, const ChordLabel &label, int column)
{
    const int row = indexOfMatchingPattern(table.selectors, label);
    return row < 0 || table.cellOption(row + 1, column).isOn();
}

} // namespace TPartWriting
