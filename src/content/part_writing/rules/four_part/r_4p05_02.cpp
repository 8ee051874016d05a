/*
 * Decides whether a chord may lack its fifth. testChord filters out chords that have one, then
 * omissionAllowed sorts the rest by seventh or triad, inversion and triad quality, and asks the
 * option for that kind. The branches are tried in order and the first that fits decides, so moving
 * one can change which option governs a chord.
 */
#include "content/part_writing/rules/four_part/r_4p05_02.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_number_sets.h"
#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P05_02::R_4P05_02()
{
    id = QStringLiteral("4P05.02");
    name = QStringLiteral("Omitting Pitches - 5th");
    type = Type::Omissions;
    description = QStringLiteral("Check if chordal root, third or seventh are omitted");
    options = {&option1, &option1a, &option1ai, &option1aii, &option1b, &option1bi, &option1bii, &option1c,
        &option1d, &option1e, &option1fi, &option1fii, &option1g, &option1h};
    resultAdapter = 2;
    errorType = QCoreApplication::translate("R_4P05_02", "Omission");
    errorDesc = QCoreApplication::translate("R_4P05_02", "No chord tones can be omitted from this chord.");
}


RuleResult R_4P05_02::testChord(const ChordPosition &position) const
{
    if (!position.isValid || position.chord->notes.isEmpty() || !position.chord->harmony)
        return notApplicableResult();
    const ChordHarmony &harmony = *position.chord->harmony;
    // A sounding fifth leaves nothing to judge, so the result is not applicable rather than a
    // pass.
    if (!harmony.fifthNotes.isEmpty())
        return notApplicableResult();
    // This flag is true for a failure, hence the negation. The note list is empty because a
    // missing fifth has no note to point at; the feedback item added below refers to the chord
    // instead.
    RuleResult result = findingResult(*this, !omissionAllowed(harmony), {}, *position.chord);
    if (result.status == 2)
        result.feedbackItems = makeChordFeedbackItem(*position.chord, id);
    return result;
}

bool R_4P05_02::omissionAllowed(const ChordHarmony &harmony) const
{
    const HarmonyChordInfo &info = harmony.info;
    const int quality = harmony.triadQuality;
    const bool mixture = isMajorKey(harmony) ? majorKeyMixtureChords.contains(info.chordNumber)
                                             : minorKeyMixtureChords.contains(info.chordNumber);
    // The value -1 marks a chord without a base chord, so baseChordNumber is read only when there
    // is one.
    const int base = info.baseChord ? info.baseChordNumber : -1;
    const auto rootTriad = [&](const CheckBoxOption &main, const CheckBoxOption &noMixture,
                               const CheckBoxOption &noApplied, const QList<int> &appliedBases) {
        if (!main.isOn())
            return false;
        // Mixture is settled before the applied test, so an applied chord that is also in the
        // mixture set answers to noMixture alone.
        if (mixture)
            return !noMixture.isOn();
        if (info.isApplied && appliedBases.contains(base))
            return !noApplied.isOn();
        return true;
    };
    // Sub-options that disallow: a matching one that is on forbids; no match allows.
    const auto disallowedBy = [&](const CheckBoxChordsOption &option) {
        if (!option.option.isOn())
            return false;
        const int k = indexOfMatchingPattern(option.patterns, chordLabelOf(harmony));
        // Testing k < 0 first keeps at() from receiving a negative index. With 1d on, a chord
        // matching 1dii is refused while 1dii is on and allowed while it is off; a chord matching
        // neither entry is allowed.
        return k < 0 || !option.subOptions.at(k).isOn();
    };

    // Master switch: while it is off, no other option can permit an omission.
    if (!option1.isOn())
        return false;
    if (!info.isSeventh && info.isRootPosition && (quality == 1 || quality == 2))
        return rootTriad(option1a, option1ai, option1aii, dominantTriadChords);
    if (!info.isSeventh && info.isRootPosition && quality == 3)
        return rootTriad(option1b, option1bi, option1bii, leadingToneTriadChords);
    if (info.isSeventh && info.isRootPosition) {
        if (!option1c.option.isOn())
            return false;
        // The index of the matching pattern also selects the sub-option, so the two lists must
        // stay parallel. Here a sub-option that is on allows, the reverse of disallowedBy.
        int k = indexOfMatchingPattern(option1c.patterns, chordLabelOf(harmony));
        // A chord that fits no pattern falls back to the last entry, the one for all seventh
        // chords.
        if (k < 0)
            k = int(option1c.subOptions.size()) - 1;
        return option1c.subOptions.at(k).isOn();
    }
    if (!info.isSeventh && info.isFirstInversion && (quality == 1 || quality == 2))
        return disallowedBy(option1d);
    if (!info.isSeventh && info.isFirstInversion && quality == 3)
        return disallowedBy(option1e);
    if (info.isSeventh && info.isFirstInversion)
        return option1fi.isOn();
    if (info.isSeventh && info.isThirdInversion)
        return option1fii.isOn();
    if (info.isSecondInversion)
        return option1g.isOn();
    if (quality == 4)
        return option1h.isOn();
    // Chords that fit no branch above may omit the fifth, as long as option1 is on.
    return true;
}

} // namespace TPartWriting
