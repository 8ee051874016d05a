/*
 * Checks whether the root, third or fifth of a chord sounds three times or more. testChord works
 * out what the options permit, one verdict for the root and a shared one for third and fifth, and
 * testMember turns each into a result with its own wording. The three results are merged for the
 * position.
 */
#include "content/part_writing/rules/four_part/r_4p05_03.h"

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

R_4P05_03::R_4P05_03()
{
    id = QStringLiteral("4P05.03");
    name = QStringLiteral("Tripling");
    type = Type::Spelling;
    description = QStringLiteral("Check tripling of root, 3rd and 5th");
    options = {&option1, &option1a, &option2};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P05_03", "Tripling");
    errorDesc = QCoreApplication::translate("R_4P05_03", "The %1 cannot be tripled on this chord.");
    // The %1 is filled in testMember with finalChordText or with nothing, which is why that text
    // begins with a space.
    definition = QCoreApplication::translate("R_4P05_03",
        "Tripled roots are only allowed on major and minor root position chords%1");
    finalChordText = QCoreApplication::translate("R_4P05_03", " and only on the final chord");
}


RuleResult R_4P05_03::testChord(const ChordPosition &position) const
{
    if (!position.isValid || !position.chord->harmony)
        return notApplicableResult();
    const ChordHarmony &harmony = *position.chord->harmony;
    // Option1a narrows option1: while it is on, a tripled root passes on the last position alone.
    // With option1 off the root is refused whatever option1a says.
    const bool rootAllowed = option1.isOn() && (harmony.triadQuality == 1 || harmony.triadQuality == 2)
        && !harmony.info.isSeventh && (!option1a.isOn() || position.isLast);
    // Unlike the root, the third and fifth are not tied to chord quality or position.
    const bool othersAllowed = option2.isOn();
    const auto member = [&](const QList<TNotationNote *> &notes, const char *label, bool allowed) {
        return testMember(position, notes, QCoreApplication::translate("R_4P05_03", label), allowed);
    };
    return combinePositionItems(position,
                                {member(harmony.rootNotes, QT_TRANSLATE_NOOP("R_4P05_03", "root"), rootAllowed),
                                 member(harmony.thirdNotes, QT_TRANSLATE_NOOP("R_4P05_03", "third"), othersAllowed),
                                 member(harmony.fifthNotes, QT_TRANSLATE_NOOP("R_4P05_03", "fifth"), othersAllowed)});
}

RuleResult R_4P05_03::testMember(const ChordPosition &position, const QList<TNotationNote *> &notes,
                                 const QString &label, bool allowed) const
{
    // Two notes are a doubling, which this rule does not judge; the check starts at three.
    if (notes.size() <= 2)
        return notApplicableResult();
    RuleResult result = memberFindingResult(*this, allowed, notes, position);
    // Both templates are filled into the result, leaving the rule's own strings intact for the
    // next member. For the root the message reads "The root cannot be tripled on this chord."
    result.errorDesc = errorDesc.arg(label);
    result.definition = definition.arg(option1a.isOn() ? finalChordText : QString());
    return result;
}

} // namespace TPartWriting
