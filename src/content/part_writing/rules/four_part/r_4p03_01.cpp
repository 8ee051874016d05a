/*
 * Measures the interval between neighbouring notes of a chord and compares it with the maximum set
 * for that pair of voices. Control runs from test through testPositions and testChord to testPair,
 * which selects one of three options by voice numbers. A failing pair also gets a line item
 * joining its two notes. The pair results are combined into one result per position.
 */
#include "content/part_writing/rules/four_part/r_4p03_01.h"

#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P03_01::R_4P03_01()
{
    id = QStringLiteral("4P03.01");
    name = QStringLiteral("Spacing");
    type = Type::Spelling;
    description = QStringLiteral("Check the intervals between each voice in a single chord");
    options = {&option1, &option2, &option3};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P03_01", "Spacing");
    errorDesc = QCoreApplication::translate("R_4P03_01", "The interval between these parts is too large.");
    // The placeholder is filled in testPair, as each pair of voices has a maximum of its own.
    definition = QCoreApplication::translate("R_4P03_01", "The maximum allowed interval is %1");
}

RuleResult R_4P03_01::test(const ScoreMap &scoreMap) const
{
    return testChordPositions(scoreMap, [this](const ChordPosition &position) { return testPositions(position); });
}

RuleResult R_4P03_01::testPositions(const ChordPosition &position) const
{
    // testChord dereferences position.chord unchecked, so an invalid position has to stop here.
    if (!position.isValid)
        return notApplicableResult();
    return combinePositionItems(position, testChord(position));
}

QList<RuleResult> R_4P03_01::testChord(const ChordPosition &position) const
{
    QList<RuleResult> results;
    for (const NotePair &pair : adjacentNotePairs(position.chord->notes))
        results.append(testPair(pair, position));
    return results;
}

RuleResult R_4P03_01::testPair(const NotePair &pair, const ChordPosition &position) const
{
    // The upper voice has to come first in the pair: 1 and 2 select option1, whereas 2 and 1 would
    // select nothing. With the alto missing, soprano and tenor meet as 1 and 3, no branch matches,
    // and the pair is not applicable.
    const NoteStepsOption *option = nullptr;
    if (pair.first.voice == 1 && pair.second.voice == 2)
        option = &option1;
    else if (pair.first.voice == 2 && pair.second.voice == 3)
        option = &option2;
    else if (pair.first.voice == 3 && pair.second.voice == 4)
        option = &option3;
    // A missing voice makes voices meet that are no neighbours: no spacing is set for them.
    if (!option)
        return notApplicableResult();

    // The same text serves as the limit of the check and as the value shown in the definition, so
    // the two cannot differ.
    const QString maximum = option->option.valueText();
    const NoteInterval interval(pair.first.note, pair.second.note);
    // An interval equal to the maximum is allowed: with a limit of 8 steps, 8 passes and 9 is a
    // finding. A text that is not a number would convert to 0, making every interval of more than
    // 0 steps a finding.
    RuleResult result = findingResult(*this, interval.steps > maximum.toInt(), {pair.first.note, pair.second.note},
                                      *position.chord);
    result.definition = definition.arg(maximum);
    // Status 2 is the failing outcome; other results keep their feedback items without this line.
    if (result.status == 2)
        result.feedbackItems = {makeLineItem(pair.first.note, pair.second.note, position.map)};
    // The voices come from the pair's own voice numbers, the same ones that selected the option.
    setVoicesFromVoiceNumbers(result, pair.first, pair.second);
    return result;
}

} // namespace TPartWriting
