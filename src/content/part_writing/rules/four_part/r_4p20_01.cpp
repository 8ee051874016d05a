/*
 * Finds neighbouring voices that share one pitch in two consecutive chords. testChord runs
 * testVoicePair on the three adjacent pairs; that method leaves early unless both chords have the
 * unison, then lets option1 decide between status 1, allowed, and status 2, a finding. Invalid
 * positions and the last chord are turned away first, since testVoicePair reads the chord at index
 * + 1.
 */
#include "content/part_writing/rules/four_part/r_4p20_01.h"

#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P20_01::R_4P20_01()
{
    id = QStringLiteral("4P20.01");
    name = QStringLiteral("Parallel unison");
    type = Type::Resolution;
    description = QStringLiteral("Parallel unisons are only allowed under certain conditions");
    options = {&option1};
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P20_01", "Parallel unison");
    definition = QCoreApplication::translate("R_4P20_01",
        "Parallel unison occurs when two voices meet on the same note (a unison), then move in parallel "
        "motion to another unison%1");
}

RuleResult R_4P20_01::testChord(const ChordPosition &position) const
{
    if (!position.isValid || position.isLast)
        return notApplicableResult();
    QList<RuleResult> results;
    for (const auto &[upper, lower] : {std::pair{1, 2}, std::pair{2, 3}, std::pair{3, 4}})
        results.append(testVoicePair(upper, lower, position));
    return combinePositionItems(position, results);
}

RuleResult R_4P20_01::testVoicePair(int upperVoice, int lowerVoice, const ChordPosition &position) const
{
    const Note *upper = position.chord->noteOfVoice(upperVoice);
    const Note *lower = position.chord->noteOfVoice(lowerVoice);
    // A voice without a note makes the pair not applicable rather than a finding; the next chord
    // is held to the same condition.
    if (!upper || !lower || !NoteInterval(upper->note, lower->note).holds)
        return notApplicableResult();
    const Chord &next = position.map->chords.at(position.index + 1);
    const Note *upperNext = next.noteOfVoice(upperVoice);
    const Note *lowerNext = next.noteOfVoice(lowerVoice);
    if (!upperNext || !lowerNext || !NoteInterval(upperNext->note, lowerNext->note).holds)
        return notApplicableResult();

    const QList<TNotationNote *> notes{upper->note, upperNext->note, lower->note, lowerNext->note};
    // Asking one voice is enough: both start on one pitch and end on one pitch, so if the upper
    // stays on C4 the lower does too.
    const bool held = upper->toNext.holds;
    int status = 2;
    bool marked = true;
    switch (option1.currentIndex) {
    case 0:
        break;
    case 1:
        status = 1;
        marked = false;
        break;
    case 2:
        status = held ? 1 : 2;
        break;
    case 3:
        // Voices 2 and 3 are the inner pair. A held unison of voices 1 and 2 stays a finding here,
        // though the choice above would allow it.
        status = held && upperVoice == 2 && lowerVoice == 3 ? 1 : 2;
        break;
    default:
        marked = false;
        break;
    }
    RuleResult result = findingResult(*this, status == 2, marked ? notes : QList<TNotationNote *>{}, *position.chord);
    setSecondPlace(result, *position.map, position.index + 1);
    setVoicesFromVoiceNumbers(result, *upper, *lower);
    // Only the two conditional choices add a text; for the others an empty string still has to
    // fill the %1 of the definition.
    const QString detail =
        option1.currentIndex == 2 || option1.currentIndex == 3 ? QLatin1Char(' ') + option1.valueLabel() : QString();
    result.definition = definition.arg(detail);
    if (status == 2 && marked)
        result.feedbackItems = solidLineItems(result.notes, position.map);
    return result;
}

} // namespace TPartWriting
