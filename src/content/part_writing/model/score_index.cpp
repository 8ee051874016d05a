/*
 * Walks a notation score once and records, for its parts, systems and bar chords, what each object
 * contains, what holds it and its position there. The constructor runs three passes whose order
 * matters: the system pass reads the notes per event stored by the part pass, and the bar chord
 * pass reads the notes per division stored by the system pass. The query methods then climb from a
 * note to its event, voice, measure and part by lookups alone. The tables hold plain pointers
 * taken at construction, so after a change to the score a new index is needed.
 */
#include "content/part_writing/model/score_index.h"

#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"
#include "notation/symbols/notation_note.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"

namespace TPartWriting {

ScoreIndex::ScoreIndex(TNotationScore *score) : notationScore(score)
{
    // Without a score the tables stay empty and the queries give their fallback values.
    if (!score)
        return;
    indexParts();
    indexSystems();
    indexBarChords();
}

void ScoreIndex::indexBarChords()
{
    const QList<TNotationBarChord *> chords = notationScore->BarChordList(false, -1);
    barChords = Vector<TNotationBarChord *>(chords);
    // The position is the index in the list as the score returned it, counted from 0.
    for (int n = 0; n < chords.size(); ++n)
        barChordPosition.insert(chords.at(n), n);
    // The notes of a bar chord are those collected for its division, so this loop can only run
    // after indexSystems.
    for (TNotationBarChord *chord : chords) {
        TNotationDivision *division = barChordPosition.value(chord, -1) >= 0 ? chord->division : nullptr;
        barChordFirstNotes.insert(chord, divisionFirstNotes.value(division));
        barChordNotes.insert(chord, divisionNotes.value(division));
        divisionBarChord.insert(division, chord);
    }
}

void ScoreIndex::indexParts()
{
    for (int p = 0; p < notationScore->PartCount(); ++p) {
        TNotationPart *part = notationScore->Part(p);
        allParts.append(part);
        partPosition.insert(part, p);
        List<TNotationMeasure *> measures;
        for (int m = 0; m < part->MeasureCount(); ++m) {
            TNotationMeasure *measure = part->MeasureAt(m);
            measures.append(measure);
            measurePart.insert(measure, part);
            measurePosition.insert(measure, m);
            List<TNotationVoice *> voices;
            for (int v = 0; v < measure->VoiceCount(); ++v) {
                TNotationVoice *voice = measure->Voice(v);
                // The id holds the part and the voice's place in its measure, so it repeats from
                // measure to measure: the first voice of the second part is {1, 0} in each of
                // them.
                const VoiceID id{p, v};
                voices.append(voice);
                voiceMeasure.insert(voice, measure);
                voicePosition.insert(voice, v);
                List<TNotationEvent *> events;
                for (int e = 0; e < voice->Count(); ++e) {
                    TNotationEvent *event = voice->Event(e);
                    events.append(event);
                    eventVoice.insert(event, voice);
                    // This is the place within the voice; the place within an event division is
                    // kept apart in eventPositionInDivision.
                    eventPosition.insert(event, e);
                    List<TNotationNote *> notes;
                    for (int n = 0; n < event->NoteCount(); ++n) {
                        TNotationNote *note = event->Note(n);
                        notes.append(note);
                        noteEvent.insert(note, event);
                        notePosition.insert(note, n);
                        allNotationNotes.append(note);
                        noteVoiceId.insert(note, id);
                        // Notes of one id gather here across the measures of the part, in measure,
                        // event and note order.
                        voiceIdNotes[id].append(note);
                    }
                    // An event without notes is stored too, with an empty list.
                    eventNotes.insert(event, notes);
                }
                voiceEvents.insert(voice, events);
            }
            measureVoices.insert(measure, voices);
        }
        partMeasures.insert(part, measures);
    }
    // Entries arise only where a note was added, so a voice without notes in the whole part has no
    // id in this list.
    voiceIds = voiceIdNotes.keyList();
}

void ScoreIndex::indexSystems()
{
    // Systems and bars are a second view of the same score: events met here are the objects the
    // part pass has already indexed, which is what links the two.
    for (int s = 0; s < notationScore->SystemCount(); ++s) {
        TNotationSystem *system = notationScore->System(s);
        allSystems.append(system);
        systemPosition.insert(system, s);
        List<TNotationBar *> bars;
        for (int b = 0; b < system->BarCount(); ++b) {
            TNotationBar *bar = system->BarAt(b);
            bars.append(bar);
            barSystem.insert(bar, system);
            barPosition.insert(bar, b);
            List<TNotationDivision *> divisions;
            for (int d = 0; d < bar->DivisionCount(); ++d) {
                TNotationDivision *division = bar->Division(d);
                divisions.append(division);
                divisionBar.insert(division, bar);
                divisionPosition.insert(division, d);
                List<TNotationSymbol *> symbols;
                // Both lists belong to the division and are filled across all its event divisions.
                List<TNotationNote *> firstNotes;
                List<TNotationNote *> notes;
                for (int y = 0; y < division->Count(); ++y) {
                    TNotationSymbol *symbol = division->At(y);
                    symbols.append(symbol);
                    symbolDivision.insert(symbol, division);
                    symbolPosition.insert(symbol, y);
                    // Only event divisions carry events; other symbols are recorded with their
                    // division and position and then skipped.
                    auto *eventDivision = dynamic_cast<TNotationEventDivision *>(symbol);
                    if (!eventDivision)
                        continue;
                    eventDivisionSymbol.insert(eventDivision, symbol);
                    eventDivisionDivision.insert(eventDivision, division);
                    List<TNotationEvent *> events;
                    for (int e = 0; e < eventDivision->Count(); ++e) {
                        TNotationEvent *event = eventDivision->Event(e);
                        events.append(event);
                        eventEventDivision.insert(event, eventDivision);
                        eventPositionInDivision.insert(event, e);
                        // An event the part pass did not meet gives an empty list and adds no
                        // notes.
                        const List<TNotationNote *> eventNoteList = eventNotes.value(event);
                        if (eventNoteList.isEmpty())
                            continue;
                        // The list is not empty here, as first() requires. Two events with the
                        // notes C, E, G and B, D add C and B to firstNotes, but all five notes to
                        // notes.
                        firstNotes.append(eventNoteList.first());
                        notes.append(eventNoteList);
                    }
                    eventDivisionEvents.insert(eventDivision, events);
                }
                divisionSymbols.insert(division, symbols);
                divisionFirstNotes.insert(division, firstNotes);
                divisionNotes.insert(division, notes);
            }
            barDivisions.insert(bar, divisions);
        }
        systemBars.insert(system, bars);
    }
}

TNotationMeasure *ScoreIndex::measureOfNote(const TNotationNote *note) const
{
    // An unknown note gives a null voice, which in turn finds no measure, so the result is null.
    return voiceMeasure.value(voiceOfNote(note), nullptr);
}

VoiceID ScoreIndex::voiceIdOfNote(const TNotationNote *note) const
{
    TNotationVoice *voice = voiceOfNote(note);
    // The part is reached through the voice's measure, since voices are not linked to parts
    // directly. A break in the chain passes null on and ends in -1, so an unknown note gives {-1,
    // -1}.
    return {partPosition.value(measurePart.value(voiceMeasure.value(voice, nullptr), nullptr), -1),
            voicePosition.value(voice, -1)};
}

TNotationVoice *ScoreIndex::voiceOfNote(const TNotationNote *note) const
{
    // The cast only matches the table's non-const key type; the note is used as a key and not
    // changed.
    return eventVoice.value(noteEvent.value(const_cast<TNotationNote *>(note), nullptr), nullptr);
}

} // namespace TPartWriting
