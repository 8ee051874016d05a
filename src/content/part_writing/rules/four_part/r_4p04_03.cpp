#include "content/part_writing/rules/four_part/r_4p04_03.h"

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

R_4P04_03::R_4P04_03()
{
    id = QStringLiteral("4P04.03");
    name = QStringLiteral("Doubling - 5th");
    type = Type::Doubling;
    description = QStringLiteral("Check doubling of the chordal 5th");
    options = {&option1, &option1a, &option2, &option2a, &option3, &option3a, &option3b, &option4, &option4b,
        &option5, &option6};
    resultAdapter = 3;
    errorType = QCoreApplication::translate("R_4P04_03", "Doubling");
    errorDesc = QCoreApplication::translate("R_4P04_03", "The chordal 5th cannot be doubled on this chord.");
    errorTip = QCoreApplication::translate("R_4P04_03",
        "If the chord is V(7) any inversion: As a tendency tone, doubling the leading-tone will commonly "
        "result in parallel 8ves with the proceeding chord.");
}


RuleResult R_4P04_03::testChord(const ChordPosition &position) const
{
    if (!position.isValid || !position.chord->harmony)
        return notApplicableResult();
    const ChordHarmony &harmony = *position.chord->harmony;
    // The decision also judges a fifth that is not doubled (a required doubling).
    if (!harmony.info.chord || isNeapolitanOrAugmentedSixth(harmony))
        return notApplicableResult();
    return memberFindingResult(*this, fifthDoublingAllowed(position, harmony), harmony.fifthNotes, position);
}

bool R_4P04_03::fifthDoublingAllowed(const ChordPosition &, const ChordHarmony &harmony) const
{
    const HarmonyChordInfo &info = harmony.info;
    const bool doubled = harmony.fifthNotes.size() > 1;
    const int quality = harmony.triadQuality;
    const bool mixture = isExcludedMixtureChord(harmony);
    const auto decide = [&](const CheckBoxOption &option, const CheckBoxOption &excluding) {
        if (!doubled)
            return true;
        if (!doublingAllowedBy(doubled, option))
            return false;
        return !excluding.isOn() || !mixture;
    };

    if (!info.isSeventh && (quality == 1 || quality == 2)) {
        if (info.isRootPosition)
            return decide(option1, option1a);
        if (info.isFirstInversion)
            return decide(option2, option2a);
        if (info.isSecondInversion) {
            if (option3a.isOn())
                return doubled;
            if (doubled && !option3.isOn())
                return false;
            return !option3b.isOn() || !mixture;
        }
    }
    if (!info.isSeventh && quality == 3) {
        if (!doubled)
            return true;
        if (!doublingAllowedBy(doubled, option4))
            return false;
        return !option4b.isOn() || !(isMajorKey(harmony) && supertonicDiminishedChords.contains(harmony.chordNumber));
    }
    if (info.isSeventh)
        return !doubled || option5.isOn();
    if (!doubled)
        return true;
    if (option6.pattern.matches(chordLabelOf(harmony)))
        return option6.option.isOn();
    return false;
}

bool R_4P04_03::doublingAllowedBy(bool doubled, const CheckBoxOption &option)
{
    return !doubled || option.isOn();
}

bool R_4P04_03::isExcludedMixtureChord(const ChordHarmony &harmony)
{
    const int number = harmony.chordNumber;
    if (isMajorKey(harmony))
        return (number >= 149 && number <= 151) || (number >= 82 && number <= 84);
    return number >= 50 && number <= 52;
}

} // namespace TPartWriting
