/*
 * Checks how the notes above the bass leave a cadential six-four. testChord acts only when the
 * option is on and the chord is followed by V or V7, and then runs checkVoice on each note;
 * checkVoice decides status and marks, and finishNoteResult adds texts and places. The progression
 * test must come first, because the later steps take a next chord for granted.
 */
#include "content/part_writing/rules/four_part/r_4p22_01.h"

#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/model/text_helpers.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P22_01::R_4P22_01()
{
    id = QStringLiteral("4P22.01");
    name = QStringLiteral("Cadential 64 resolutions");
    type = Type::Resolution;
    description = QStringLiteral("Resolve cadential 64 as 64-53, 864-753 %1");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P22_01", "Cad 64 Resolution");
    errorDesc = QCoreApplication::translate("R_4P22_01", "Scale degree %1 is incorrectly resolved.");
    definition = QCoreApplication::translate("R_4P22_01",
        "Cadential 64s need to be resolved in a particular manner. Scale degree 3 should fall to 2, and "
        "scale degree 1 should fall to 7.  If moving to V7, then scale degree 5 should fall to 4.");
}

RuleResult R_4P22_01::testChord(const ChordPosition &position) const
{
    if (!option1.isOn())
        return notApplicableResult(QStringLiteral("No restrictions on resolving Cadential 64 (option 1 off)"));
    const ChordStep step = position.next();
    if (!step.hasChords({{3}, {13, 30}})) {
        return notApplicableResult(QStringLiteral("%1 (%2): chord progression not cadential I64")
                                       .arg(position.toString(), step.toString()));
    }
    QList<RuleResult> results;
    for (const Note &note : position.chord->notes)
        results.append(checkVoice(note, position));
    return combinePositionItems(position, results);
}

RuleResult R_4P22_01::checkVoice(const Note &note, const ChordPosition &position) const
{
    // Bass results return before finishNoteResult, so they carry the note and a reason but no rule
    // texts or bar places.
    if (note.isBass()) {
        RuleResult result = notApplicableResult(
            QStringLiteral("%1: rule doesn't apply to bass voice").arg(note.voiceName()));
        result.notes = {note.note};
        return result;
    }
    const ChordStep step = position.next();
    // The next chord sets the degrees: going to 13, only 1 and 3 must fall, and a 5 may stay;
    // going to 30, the seventh chord, 5 has to fall to 4 as well.
    const QList<TScaDeg> resolving = step.second && step.second->chordNumber == 13
        ? QList<TScaDeg>{TScaDeg(1), TScaDeg(3)}
        : QList<TScaDeg>{TScaDeg(1), TScaDeg(3), TScaDeg(5)};
    RuleResult result;
    if (resolving.contains(note.chordDegree)) {
        // Direction and size both count. A 1 that falls to 7 passes; a 3 that holds, or a 5 that
        // leaps down to 1, gets status 2. The lines below are added in either case.
        result.status = note.toNext.descends && note.toNext.byStep ? 1 : 2;
        result.notes = {note.note, note.toNext.to};
        result.feedbackItems = shortLineItems(result.notes, position.map);
    } else {
        // This form of arg fills places by number, so the voice name (%4) and the step (%5) come
        // out first though they are passed last.
        result.message = QStringLiteral("%4: %5: scale degree %1 (%2) is not one of %3")
                             .arg(scaDegToString(note.chordDegree), notePitchText(note.note),
                                  scaDegListText(resolving), note.voiceName(), step.toString());
        result.notes = {note.note};
    }
    return finishNoteResult(result, position, note, note.chordDegree);
}

RuleResult R_4P22_01::finishNoteResult(const RuleResult &result, const ChordPosition &position, const Note &note,
                                       const TScaDeg &degree) const
{
    RuleResult finished = result;
    finished.errorType = errorType;
    finished.errorDesc = errorDesc.arg(degree.toString());
    finished.errorTip = errorTip;
    finished.definition = definition;
    const Chord &chord = *position.chord;
    finished.barIndex1 = chord.barIndex;
    finished.precedingInBar1 = chord.precedingInBar;
    finished.ordinalInBar1 = chord.ordinalInBar;
    setSecondPlace(finished, *position.map, position.index + 1);
    // Voices 1 to 4 become indexes 0 to 3, so voice 2 gives 1; a number outside that range gives
    // 4. voice2 is 4 because the result concerns a single note.
    finished.voice1 = note.voice >= 1 && note.voice <= 4 ? note.voice - 1 : 4;
    finished.voice2 = 4;
    return finished;
}

} // namespace TPartWriting
