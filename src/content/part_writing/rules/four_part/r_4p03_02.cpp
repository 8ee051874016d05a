#include "content/part_writing/rules/four_part/r_4p03_02.h"

#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P03_02::R_4P03_02()
{
    id = QStringLiteral("4P03.02");
    name = QStringLiteral("Spacing");
    type = Type::Spelling;
    description = QStringLiteral("Check that tenor - bass is larger than soprano - alto or alto - tenor");
    for (JsonOption *child : root.children())
        options.append(child);
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P03_02", "Spacing");
    errorDesc = QCoreApplication::translate("R_4P03_02",
        "The largest interval between voices in a single chord must occur between the bass and "
        "tenor.");
    definition = QCoreApplication::translate("R_4P03_02",
        "The largest interval between voices in a single chord must occur between the bass and "
        "tenor.");
}

RuleResult R_4P03_02::testChord(const ChordPosition &position) const
{
    if (!position.isValid)
        return notApplicableResult();
    const Chord &chord = *position.chord;
    if (!chord.sopranoNote() || !chord.altoNote() || !chord.tenorNote() || !chord.bassNote())
        return notApplicableResult();
    return combinePositionItems(position, testPairs(position));
}

QList<RuleResult> R_4P03_02::testPairs(const ChordPosition &position) const
{
    const Chord &chord = *position.chord;
    const NoteInterval tenorBass(chord.tenorNote()->note, chord.bassNote()->note);
    return {testPair(*chord.sopranoNote(), *chord.altoNote(), tenorBass, position),
            testPair(*chord.altoNote(), *chord.tenorNote(), tenorBass, position)};
}

RuleResult R_4P03_02::testPair(const Note &upper, const Note &lower, const NoteInterval &tenorBass,
                               const ChordPosition &position) const
{
    const NoteInterval interval(upper.note, lower.note);
    bool failed = true;
    if (option1.isValue(QStringLiteral("a")))
        failed = false;
    else if (option1.isValue(QStringLiteral("b")))
        failed = interval.semitones >= tenorBass.semitones;
    else if (option1.isValue(QStringLiteral("c")))
        failed = interval.steps > tenorBass.steps + 1;

    RuleResult result = findingResult(*this, failed, {upper.note, lower.note}, *position.chord);
    if (result.status == 2)
        result.feedbackItems = {makeLineItem(upper.note, lower.note, position.map)};
    setVoicesFromVoiceNumbers(result, upper, lower);
    return result;
}

} // namespace TPartWriting
