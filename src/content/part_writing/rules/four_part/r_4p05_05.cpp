/*
 * Judges doubled members of Neapolitan and augmented-sixth chords. testChord first picks a table
 * for the kind of chord, pairing each member's notes with the option that governs it, then runs
 * one loop over that table to build a result and its texts for each member. Other chords are not
 * applicable. The flags reverse and neapolitan carry the differences between the kinds into the
 * loop.
 */
#include "content/part_writing/rules/four_part/r_4p05_05.h"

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

R_4P05_05::R_4P05_05()
{
    id = QStringLiteral("4P05.05");
    name = QStringLiteral("Doubling - Neapolitan (bII) and Aug6");
    type = Type::Doubling;
    description = QStringLiteral("Check Aug6 and bII chords for doublings");
    options = {&option1a, &option1b, &option1c, &option2a, &option3a, &notAllowedOption};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P05_05", "Doubling");
    // The template is a bare placeholder because testChord inserts a whole sentence, chosen by the
    // kind of chord.
    errorDesc = QCoreApplication::translate("R_4P05_05", "%1");
    memberNotAllowedText = QCoreApplication::translate("R_4P05_05",
        "The chordal %1 cannot be doubled on this chord.");
    doublingNotAllowedText = QCoreApplication::translate("R_4P05_05",
        "This doubling is not allowed on this chord.");
    definition = QCoreApplication::translate("R_4P05_05",
        "The following chord tone doublings are allowed: %1");
}


namespace {

// One row of the table. Both pointers are borrowed, from the harmony and from the rule's options,
// so a row must not outlive either.
struct DoublingMember
{
    const QList<TNotationNote *> *notes;
    QString label;
    const CheckBoxOption *option;
};

} // namespace

RuleResult R_4P05_05::testChord(const ChordPosition &position) const
{
    if (!position.isValid || !position.chord->harmony)
        return notApplicableResult();
    const ChordHarmony &harmony = *position.chord->harmony;
    const int number = harmony.chordNumber;
    QList<DoublingMember> members;
    bool reverse = false;
    bool neapolitan = false;
    if (neapolitanChords.contains(number)) {
        neapolitan = true;
        members = {{&harmony.rootNotes, QStringLiteral("root"), &option1a},
                   {&harmony.thirdNotes, QStringLiteral("third"), &option1b},
                   {&harmony.fifthNotes, QStringLiteral("fifth"), &option1c}};
    } else if (italianSixthChords.contains(number)) {
        // notAllowedOption fills the slot of members with no option of their own; while it is off,
        // their doubling fails.
        members = {{&harmony.rootNotes, QStringLiteral("root"), &notAllowedOption},
                   {&harmony.thirdNotes, QStringLiteral("third"), &option2a},
                   {&harmony.fifthNotes, QStringLiteral("fifth"), &notAllowedOption},
                   {&harmony.seventhNotes, QStringLiteral("sixth"), &notAllowedOption}};
    } else if (germanSixthChords.contains(number) || frenchSixthChords.contains(number)) {
        // Option "3a" forbids every doubling of these chords while it is on.
        reverse = true;
        // Labels can stay empty here, since the loop puts a label into the message for Neapolitan
        // chords alone.
        members = {{&harmony.rootNotes, QString(), &option3a},
                   {&harmony.thirdNotes, QString(), &option3a},
                   {&harmony.fifthNotes, QString(), &option3a},
                   {&harmony.seventhNotes, QString(), &option3a}};
    } else {
        return notApplicableResult();
    }

    // Built once before the loop, because the list of permitted doublings is the same for each
    // member of a Neapolitan chord.
    QStringList neapolitanDoublings;
    if (neapolitan) {
        if (option1a.isOn())
            neapolitanDoublings.append(QCoreApplication::translate("R_4P05_05", "root"));
        if (option1b.isOn())
            neapolitanDoublings.append(QCoreApplication::translate("R_4P05_05", "3rd"));
        if (option1c.isOn())
            neapolitanDoublings.append(QCoreApplication::translate("R_4P05_05", "5th"));
    }

    QList<RuleResult> results;
    for (const DoublingMember &member : members) {
        // The comparison flips the option when reverse is set. For an Italian third, option2a on
        // gives true != false, so doubling is permitted; for a German sixth, option3a on gives
        // true != true, so it is not.
        const bool mayDouble = member.option->isOn() != reverse;
        QStringList doublings = neapolitanDoublings;
        if (!neapolitan && mayDouble)
            doublings.append(QCoreApplication::translate("R_4P05_05", "3rd"));
        if (doublings.isEmpty())
            doublings.append(QCoreApplication::translate("R_4P05_05", "none"));

        // A member that sounds once or not at all passes whatever its option says; the option
        // counts from two notes up.
        RuleResult result = memberFindingResult(*this, member.notes->size() <= 1 || mayDouble, *member.notes, position);
        result.errorDesc = errorDesc.arg(neapolitan ? memberNotAllowedText.arg(member.label) : doublingNotAllowedText);
        // With 1a and 1b on and 1c off, a Neapolitan chord's text ends in "root, 3rd"; with all
        // three off it ends in "none".
        result.definition = definition.arg(doublings.join(QStringLiteral(", ")));
        results.append(result);
    }
    return combinePositionItems(position, results);
}

} // namespace TPartWriting
