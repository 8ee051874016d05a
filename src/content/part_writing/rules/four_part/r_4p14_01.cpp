#include "content/part_writing/rules/four_part/r_4p14_01.h"

#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P14_01::R_4P14_01()
{
    id = QStringLiteral("4P14.01");
    name = QStringLiteral("Voice Crossing");
    type = Type::Spelling;
    description = QStringLiteral("Voice crossings are not allowed");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P14_01", "Voice Crossing");
    definition = QCoreApplication::translate("R_4P14_01",
        "The voices of a chord should always maintain a soprano-alto-tenor-bass (SATB) order from high "
        "to low.");
}


namespace {

// The note sung by a voice (1 soprano .. 4 bass), found by its place on the two staves
// (soprano and alto the upper part's first and second voice, tenor and bass the lower's):
// a chord with a resting voice has its notes in fewer columns, so the column alone would
// take the bass of a chord without a tenor for the tenor.
const Note *noteAtPlace(const Chord &chord, int voiceNumber)
{
    const QPair<int, int> place{(voiceNumber - 1) / 2, (voiceNumber - 1) % 2};
    for (const Note &note : chord.notes) {
        if (note.note && note.voiceId == place)
            return &note;
    }
    return nullptr;
}

} // namespace

RuleResult R_4P14_01::testChord(const ChordPosition &position) const
{
    const auto missing = [](const char *reason) {
        RuleResult result;
        result.message = QStringLiteral(": ") + QLatin1String(reason);
        return result;
    };
    if (!position.isValid)
        return missing("div invalid");
    const Chord &chord = *position.chord;
    const Note *soprano = noteAtPlace(chord, 1);
    if (!soprano)
        return missing("no soprano voice");
    const Note *alto = noteAtPlace(chord, 2);
    if (!alto)
        return missing("no alto voice");
    const Note *tenor = noteAtPlace(chord, 3);
    if (!tenor)
        return missing("no tenor voice");
    const Note *bass = noteAtPlace(chord, 4);
    if (!bass)
        return missing("no bass voice");
    return combinePositionItems(position, {testPair(*soprano, *alto, position), testPair(*alto, *tenor, position),
                                           testPair(*tenor, *bass, position)});
}

RuleResult R_4P14_01::testPair(const Note &upper, const Note &lower, const ChordPosition &position) const
{
    // By MIDI number only: a unison or an enharmonic pair is never out of order.
    const bool crossing = NoteInterval(upper.note, lower.note).ascends;
    RuleResult result = findingResult(*this, crossing, {upper.note, lower.note}, *position.chord);
    markFailedNotes(result, *position.map);
    setVoicesFromVoiceNumbers(result, upper, lower);
    return result;
}

} // namespace TPartWriting
