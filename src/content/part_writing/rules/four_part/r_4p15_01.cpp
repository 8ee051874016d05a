/*
 * Fails a voice that moves above the note its upper neighbour had in the previous chord, or below
 * the note its lower neighbour had there. testChord turns away the first chord, testNotes has
 * testVoiceMoves run testNote on the notes, and testNote compares each with up to two neighbours
 * through staysOnSide. That helper also fills the note list and the error text that testNote then
 * puts into the result.
 */
#include "content/part_writing/rules/four_part/r_4p15_01.h"

#include "content/part_writing/model/chord_position.h"
#include "content/part_writing/model/failure_marks.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/rules/melodic_checks.h"
#include "content/part_writing/rules/rule_checks.h"

#include <QtCore/QCoreApplication>

namespace TPartWriting {

R_4P15_01::R_4P15_01()
{
    id = QStringLiteral("4P15.01");
    name = QStringLiteral("Voice Overlap");
    type = Type::Preparation;
    description = QStringLiteral("Voice overlaps are not allowed");
    resultAdapter = 1;
    errorType = QCoreApplication::translate("R_4P15_01", "Voice Overlap");
    errorDesc = QCoreApplication::translate("R_4P15_01",
        "The %1 has moved to a pitch that is %2 than the %3 in the previous chord.");
    definition = QCoreApplication::translate("R_4P15_01",
        "Voice overlap occurs when the voices of a chord maintain the order soprano-alto-tenor-bass "
        "(SATB), but a lower voice moves to a pitch above the former position of a higher voice (or vice "
        "versa)");
}


RuleResult R_4P15_01::testChord(const ChordPosition &position) const
{
    // testNote reads the chord at index - 1, so a position with nothing before it must not get
    // that far.
    if (position.isFirst) {
        RuleResult first;
        first.message = QStringLiteral("%1: first chord").arg(position.toString());
        return first;
    }
    return testNotes(position);
}

RuleResult R_4P15_01::testNotes(const ChordPosition &position) const
{
    return testVoiceMoves(position, [this](const Note &note, const ChordPosition &at) { return testNote(note, at); });
}

RuleResult R_4P15_01::testNote(const Note &note, const ChordPosition &position) const
{
    const Chord &previous = position.map->chords.at(position.index - 1);
    const Note *upper = nullptr;
    const Note *lower = nullptr;
    // Voices count downwards from 1, so the upper neighbour is voice - 1. Voice 1 has no upper and
    // voice 4 no lower neighbour, and a number outside 1 to 4 gets neither and ends in the message
    // below.
    if (note.voice >= 1 && note.voice <= 4) {
        upper = note.voice > 1 ? previous.noteOfVoice(note.voice - 1) : nullptr;
        lower = note.voice < 4 ? previous.noteOfVoice(note.voice + 1) : nullptr;
    }
    if (!upper && !lower) {
        RuleResult none;
        none.message = QStringLiteral(" no previous sibling for voice - na");
        return none;
    }

    QString text = errorDesc;
    QList<TNotationNote *> notes;
    // At most one overlap a note: above its upper neighbour, the lower side is not looked at.
    const bool ok = staysOnSide(note, upper, 1, notes, text) && staysOnSide(note, lower, -1, notes, text);

    // The finding is anchored at the previous chord, where the crossed note stands; the fields
    // ending in 2 carry the chord moved to.
    RuleResult result = findingResult(*this, !ok, notes, previous);
    result.errorDesc = text;
    const Chord &chord = *position.chord;
    result.barIndex2 = chord.barIndex;
    result.precedingInBar2 = chord.precedingInBar;
    result.ordinalInBar2 = chord.ordinalInBar;
    if (result.status == 2)
        result.feedbackItems = labelledArrowLineItems(notes, position.map, id);
    result.setVoicesFromNotes(*position.map);
    return result;
}

bool R_4P15_01::staysOnSide(const Note &note, const Note *other, int side, QList<TNotationNote *> &notes,
                            QString &text) const
{
    // A missing neighbour cannot be overlapped, so an outer voice is judged by its one neighbour.
    if (!other)
        return true;
    // The direction runs from the neighbour's old note to the new one. An alto rising from A4 to
    // D5 over a former soprano C5 gives 1, which matches side 1 and is an overlap.
    if (NoteInterval(other->note, note.note).direction != side)
        return true;
    // Written only on an overlap, with the earlier note first; otherwise the caller's list stays
    // empty.
    notes = {other->note, note.note};
    text = errorDesc.arg(note.voiceName(), side == 1 ? QStringLiteral("higher") : QStringLiteral("lower"),
                         other->voiceName());
    return false;
}

} // namespace TPartWriting
