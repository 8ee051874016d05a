#include "content/part_writing/rules/four_part/r_4p04_01.h"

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

R_4P04_01::R_4P04_01()
{
    id = QStringLiteral("4P04.01");
    name = QStringLiteral("Doubling - Root");
    type = Type::Doubling;
    description = QStringLiteral("Check doubling of the chordal root");
    options = {&option1, &option2, &option3, &option4, &option5, &option6, &option7, &option7a_v2, &option7ai,
        &option7b, &option8, &option9, &option10, &option10a, &option11, &option12a, &option12b,
        &option12c, &option13a, &option13ai, &option13b, &option14, &option15a, &option15b, &option16};
    resultAdapter = 3;
    errorType = QCoreApplication::translate("R_4P04_01", "Doubling");
    errorDesc = QCoreApplication::translate("R_4P04_01", "The chordal root cannot be doubled on this chord.");
    errorTip = QCoreApplication::translate("R_4P04_01",
        "If the chord is viio(7) any inversion: As a tendency tone, doubling the leading-tone will "
        "commonly result in parallel 8ves with the proceeding chord.");
}


RuleResult R_4P04_01::testChord(const ChordPosition &position) const
{
    if (!position.isValid || !position.chord->harmony)
        return notApplicableResult();
    const ChordHarmony &harmony = *position.chord->harmony;
    if (isNeapolitanOrAugmentedSixth(harmony) || harmony.rootNotes.size() < 2)
        return notApplicableResult();
    return memberFindingResult(*this, rootDoublingAllowed(position, harmony), harmony.rootNotes, position);
}

bool R_4P04_01::rootDoublingAllowed(const ChordPosition &position, const ChordHarmony &harmony) const
{
    const HarmonyChordInfo &info = harmony.info;
    const bool major = isMajorKey(harmony);
    const int quality = harmony.triadQuality;
    const int number = harmony.chordNumber;
    const int base = info.baseChordNumber;
    const ChordLabel label = chordLabelOf(harmony);
    const auto onlyBeforeListed = [&position](const CheckBoxAllowChordOption &main,
                                               const CheckBoxAllowChordsOption &before) {
        if (before.option.isOn() && main.option.isOn())
            return nextChordMatchesAny(position, before.patterns);
        return main.option.isOn();
    };

    if (!info.isSeventh && (quality == 1 || quality == 2)) {
        if (info.isRootPosition)
            return (quality == 1 ? option1 : option4).isOn();
        if (info.isFirstInversion)
            return (quality == 1 ? option2 : option5).isOn();
        if (info.isSecondInversion)
            return (quality == 1 ? option3 : option6).isOn();
    }
    if (!info.isSeventh && quality == 3) {
        if (!option7.isOn())
            return false;
        // The leading-note triad in either mode: its doubled root is the leading note, a
        // tendency tone, in minor as much as in major.
        if (option7a_v2.pattern.matches(label))
            return onlyBeforeListed(option7a_v2, option7ai);
        if (supertonicDiminishedChords.contains(base))
            return option7b.isOn();
        return true;
    }
    if (base == 30)
        return option8.isOn();
    if (base == 31 || base == 33)
        return option9.isOn();
    if (major && number == 22)
        return option10.isOn();
    if (number == 53)
        return option10a.isOn();
    if (major && (number == 23 || number == 25))
        return option11.isOn();
    if (!major && number == 22)
        return option12a.isOn();
    if (!major && (number == 23 || number == 25))
        return option12b.isOn();
    if (major && number == 88)
        return option12c.isOn();
    // The leading-note seventh in root position, in either mode, for the same reason.
    if (option13a.pattern.matches(label))
        return onlyBeforeListed(option13a, option13ai);
    if (major && option13b.pattern.matches(label))
        return option13b.option.isOn();
    if (info.isSeventh && info.isSecondInversion)
        return option14.isOn();
    if (info.isSeventh && info.isRootPosition)
        return option15a.isOn();
    if (info.isSeventh && (info.isFirstInversion || info.isThirdInversion))
        return option15b.isOn();
    if (option16.pattern.matches(label))
        return option16.option.isOn();
    return false;
}

} // namespace TPartWriting
