/*
 * Checks the spelling of each note against the member names of its harmony. Control runs from test
 * through testPositions and testChord to testNote, and the note results are then combined into one
 * result per position. A note that is no member is still compared with one alternative spelling,
 * which option1 switches on or off.
 */
#include "content/part_writing/rules/four_part/r_4p01_01.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

namespace {

// The harmony chord number of the German sixth of the major chromatic page.
constexpr int MajorKeyGermanSixth = 68;

} // namespace

R_4P01_01::R_4P01_01()
{
    id = QStringLiteral("4P01.01");
    name = QStringLiteral("Chord spelling");
    type = Type::Spelling;
    description = QStringLiteral("Check that all notes entered match the chord symbol");
    // The list points at this rule's own option, so option1 has to live as long as the list is
    // used.
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P01_01", "Chord Spelling");
    errorTip = QCoreApplication::translate("R_4P01_01",
        "If in a minor key with chord V(7) any inversion or viio(7) any inversion and the leading-tone "
        "scale degree is not raised, then: Remember that the leading-tone must be raised in a minor key.");
}

RuleResult R_4P01_01::test(const ScoreMap &scoreMap) const
{
    return testChordPositions(scoreMap, [this](const ChordPosition &position) { return testPositions(position); });
}

RuleResult R_4P01_01::testPositions(const ChordPosition &position) const
{
    // This check has to come before testChord, which dereferences position.chord without a test of
    // its own.
    if (!position.isValid)
        return notApplicableResult();
    return combinePositionItems(position, testChord(position));
}

QList<RuleResult> R_4P01_01::testChord(const ChordPosition &position) const
{
    QList<RuleResult> results;
    for (const Note &note : position.chord->notes)
        results.append(testNote(note, position));
    return results;
}

RuleResult R_4P01_01::testNote(const Note &note, const ChordPosition &position) const
{
    // A harmony set on the note itself takes precedence over the chord's. When both are null there
    // is nothing to compare with, and the note counts as not applicable.
    const ChordHarmony *harmony = note.harmony ? note.harmony : position.chord->harmony;
    if (!harmony)
        return notApplicableResult();
    // Membership goes by name, not by sound: a note that sounds like a member but is written under
    // another name does not pass here.
    if (harmony->memberNames.contains(note.noteName)) {
        RuleResult pass;
        pass.status = 1;
        pass.notes = {note.note};
        return pass;
    }
    // The Swiss spelling of the major key's German sixth writes the raised second degree
    // where the lowered third belongs; the two sound alike.
    const bool swissSpelling = option1.isOn() && harmony->chordNumber == MajorKeyGermanSixth
        && note.scoreDegree == TScaDeg(2, 1);
    // Only notes outside the member names get this far. In C major, swissSpelling is true for a D
    // sharp written for the E flat of chord 68 while the option is on.
    return memberFindingResult(*this, swissSpelling, {note.note}, position);
}

} // namespace TPartWriting
