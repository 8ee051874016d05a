/*
 * Checks that the root and third of a chord sound, and the seventh too when it is a seventh chord.
 * Each member is tested against its own option and gets its own message, and the partial results
 * are then merged into one for the position. The missing fifth is not looked at here.
 */
#include "content/part_writing/rules/four_part/r_4p05_01.h"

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

R_4P05_01::R_4P05_01()
{
    id = QStringLiteral("4P05.01");
    name = QStringLiteral("Omitting Pitches - Root, 3rd, 7th");
    type = Type::Omissions;
    description = QStringLiteral("Check if chordal root, third or seventh are omitted");
    options = {&option1, &option2, &option3};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P05_01", "Omission");
    errorDesc = QCoreApplication::translate("R_4P05_01", "The chordal %1 cannot be omitted from this chord.");
    definition = QCoreApplication::translate("R_4P05_01",
        "The chordal root, 3rd or 7th cannot be omitted as they are necessary to define the quality and "
        "structure of the chord.");
}


RuleResult R_4P05_01::testChord(const ChordPosition &position) const
{
    // A chord with no notes would otherwise count as lacking every member.
    if (!position.isValid || position.chord->notes.isEmpty() || !position.chord->harmony)
        return notApplicableResult();
    const ChordHarmony &harmony = *position.chord->harmony;
    // The label arrives as a variable, so the literals are marked with QT_TRANSLATE_NOOP at the
    // calls for the translation tools to find.
    const auto member = [&](const QList<TNotationNote *> &notes, const char *label, int name,
                            const CheckBoxOption &option) {
        RuleResult result = omissionResult(*this, *position.chord, notes, option);
        // Filled in two steps: the label is translated while it still holds %1, since that is its
        // lookup key, then takes the pitch name. With a pitch name of C, "root %1" becomes "root
        // C" and the message reads "The chordal root C cannot be omitted from this chord."
        result.errorDesc = errorDesc.arg(
            QCoreApplication::translate("R_4P05_01", label).arg(pitchName(TNoteName(name))));
        return result;
    };
    const RuleResult root = member(harmony.rootNotes, QT_TRANSLATE_NOOP("R_4P05_01", "root %1"),
                                   harmony.chordRootName, option1);
    const RuleResult third = member(harmony.thirdNotes, QT_TRANSLATE_NOOP("R_4P05_01", "third %1"),
                                    harmony.chordThirdName, option2);
    // Without this condition a triad would be tested for a seventh it does not have.
    const RuleResult seventh = harmony.info.isSeventh
        ? member(harmony.seventhNotes, QT_TRANSLATE_NOOP("R_4P05_01", "seventh %1"), harmony.chordSeventhName, option3)
        : notApplicableResult();
    return combinePositionItems(position, {root, third, seventh});
}

} // namespace TPartWriting
