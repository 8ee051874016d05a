/*
 * Turns one score into the linked records that the part-writing rules read, in a single pass made
 * by the constructor. The parent and child levels come first, because the chord slots find bars,
 * voices and parts through them; harmonies and chords are then made slot by slot. The mapped notes
 * follow from the score index, and the symbol chords come last because they point at those notes.
 * After construction the query methods only look things up, apart from a per-bar cache of sounding
 * events that fills on demand.
 */
#include "content/part_writing/model/score_map.h"

#include "content/harmony/har_data.h"
#include "notation/bar/notation_bar.h"
#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/model/notation_score.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"

#include <algorithm>

namespace TPartWriting {

// The score is dereferenced in the initialiser list, so a null pointer fails before the body runs.
// The build calls below depend on each other and must keep their order: each one reads members
// that earlier ones filled.
ScoreMap::ScoreMap(TNotationScore *score) : notationScore(score), scoreKey(score->KeyGet()), scoreIndex(score)
{
    buildLevels();
    // The two event lists are compared as sets, so a different walking order through parts and
    // through systems does not count as a disagreement.
    eventsAgree = samePointerSets(eventLevel.items, columnEventLevel.items);
    barChordList = scoreBarChords(score);
    noteDivisions = filterDivisions(divisionLevel.items);
    columnMode = 0;
    buildChordSlots();
    buildHarmonies();
    buildApproachHarmonies();
    buildChords();
    buildMappedNotes();
    buildSymbolChords();
}

// Only these two lists own heap records. The hashes, voice lines and voicings hold the same
// pointers and must not delete them. The symbol chords go first because their voicings point at
// the mapped notes.
ScoreMap::~ScoreMap()
{
    qDeleteAll(symbolChords);
    qDeleteAll(allNotes);
}

// Each level is built from the items of the level above it, so a parent level must come before its
// children. Two chains start at the score: parts down to notes, and systems down to the events in
// the columns. Both reach the same kind of event, which is what lets the constructor compare them.
void ScoreMap::buildLevels()
{
    partLevel = buildIndexLevel<TNotationPart, TNotationScore>({notationScore},
                                                               flattenChildren<TNotationPart, TNotationScore>);
    measureLevel = buildIndexLevel<TNotationMeasure, TNotationPart>(partLevel.items,
                                                                    flattenChildren<TNotationMeasure, TNotationPart>);
    voiceLevel = buildIndexLevel<TNotationVoice, TNotationMeasure>(measureLevel.items,
                                                                   flattenChildren<TNotationVoice, TNotationMeasure>);
    eventLevel = buildIndexLevel<TNotationEvent, TNotationVoice>(voiceLevel.items,
                                                                 flattenChildren<TNotationEvent, TNotationVoice>);
    noteLevel = buildIndexLevel<TNotationNote, TNotationEvent>(eventLevel.items,
                                                               flattenChildren<TNotationNote, TNotationEvent>);
    systemLevel = buildIndexLevel<TNotationSystem, TNotationScore>({notationScore},
                                                                   flattenChildren<TNotationSystem, TNotationScore>);
    barLevel = buildIndexLevel<TNotationBar, TNotationSystem>(systemLevel.items,
                                                              flattenChildren<TNotationBar, TNotationSystem>);
    divisionLevel = buildIndexLevel<TNotationDivision, TNotationBar>(barLevel.items,
                                                                     flattenChildren<TNotationDivision, TNotationBar>);
    symbolLevel = buildIndexLevel<TNotationSymbol, TNotationDivision>(
        divisionLevel.items, flattenChildren<TNotationSymbol, TNotationDivision>);
    // The cast keeps only the symbols that are event divisions. Passing symbolLevel.parentOf makes
    // the recorded parent the division that holds the symbol, so barLevel and divisionLevel can be
    // reached from it directly.
    eventDivisionLevel = buildIndexLevelFiltered<TNotationEventDivision, TNotationSymbol, TNotationDivision>(
        symbolLevel.items, symbolLevel.parentOf, castEventDivision);
    columnEventLevel = buildIndexLevel<TNotationEvent, TNotationEventDivision>(
        eventDivisionLevel.items, flattenChildren<TNotationEvent, TNotationEventDivision>);
}

// Climbs from the event to its voice, measure and part, one parent lookup at a time. A lookup that
// finds nothing hands a null pointer to the next step, so the indexes above the gap become -1
// while those already found remain.
TNotationNoteIndexes ScoreMap::eventIndexes(const TNotationEvent *event) const
{
    TNotationNoteIndexes indexes;
    if (!event)
        return indexes;
    const TNotationVoice *voice = eventLevel.parent(event);
    const TNotationMeasure *measure = voiceLevel.parent(voice);
    indexes.eventIndex = eventLevel.index(event);
    indexes.voiceIndex = voiceLevel.index(voice);
    indexes.measureIndex = measureLevel.index(measure);
    indexes.partIndex = partLevel.index(measureLevel.parent(measure));
    return indexes;
}

TNotationNoteIndexes ScoreMap::noteIndexesOfNote(const TNotationNote *note) const
{
    TNotationNoteIndexes indexes = eventIndexes(noteLevel.parent(note));
    // Set after the climb because eventIndexes leaves the note index at its default.
    indexes.noteIndex = noteLevel.index(note);
    return indexes;
}

TNotationNoteIndexes ScoreMap::noteIndexesOf(const TNotationNote *note) const
{
    return note ? noteIndexesOfNote(note) : TNotationNoteIndexes();
}

// Translates a place in the layout into a place in the parts: the system, bar and division indexes
// lead to the event at 0, 0 in that division, and that event is then addressed by part, measure
// and voice. If the path yields no event, the result is the default address, which looks the same
// as the first event of the score.
TNotationNoteIndexes ScoreMap::divisionIndexes(const TNotationDivision *division) const
{
    const TNotationBar *bar = divisionLevel.parent(division);
    const TNotationSystem *system = barLevel.parent(bar);
    return eventIndexes(eventAtSystemPath(notationScore, systemLevel.index(system), barLevel.index(bar),
                                          divisionLevel.index(division), 0, 0));
}

// Chord slots.

void ScoreMap::buildChordSlots()
{
    const THarData &harmony = THarData::instance();
    for (const ChordSlot &slot : makeChordSlots(divisionLevel.items)) {
        // A division of the events kind passes even when nothing in it has a note. Such a slot has
        // no columns, and slotNote gives null for it.
        const bool holdsEvents = !slot.sortedNotes.isEmpty() || slot.division->kind == NotationDivisionEvents;
        if (holdsEvents && slot.chordSymbol && !slot.chordSymbol->IsJazz()
            && harmony.chord(slot.chordSymbol->BaseChordNum()))
            chordSlots.append(slot);
    }
}

// Makes one slot for each division given, in the same order and without filtering, so a slot here
// may lack notes or a chord symbol. It relies on the levels being built.
QList<ChordSlot> ScoreMap::makeChordSlots(const QList<TNotationDivision *> &divisions) const
{
    QList<ChordSlot> made;
    made.reserve(divisions.size());
    for (TNotationDivision *division : divisions) {
        ChordSlot slot;
        slot.division = division;
        slot.events = eventsSoundingAt(division);
        slot.notes = flattenChildren<TNotationNote>(slot.events);
        slot.chordSymbol = chordSymbolAt(division);
        slot.pair = ChordPair(division);
        slot.slotNotes = slot.notes;
        slot.sortedNotes = sortNotesByVoice(slot.slotNotes);
        slot.barIndex = barIndexOfDivision(division);
        slot.barOffset = divisionOffset(division);
        made.append(slot);
    }
    return made;
}

// Fills the cache for a bar on the first request, although the method is const. The reference
// points into the cache, and a request for another bar may insert and move entries, so callers
// should copy what they need at once.
const QHash<int, QList<TNotationEvent *>> &ScoreMap::soundingEventsOfBar(const TNotationBar *bar) const
{
    const auto found = mSoundingEvents.constFind(bar);
    if (found != mSoundingEvents.cend())
        return *found;
    // One walk of the bar: each event joins the divisions whose offsets it covers.
    const QList<TNotationDivision *> divisions = flattenChildren<TNotationDivision>(QList<const TNotationBar *>{bar});
    QList<int> offsets;
    for (const TNotationDivision *division : divisions)
        offsets.append(division->offset);
    std::sort(offsets.begin(), offsets.end());
    // Several divisions can share an offset. Without removing the repeats, an event would be
    // appended more than once to the same list.
    offsets.erase(std::unique(offsets.begin(), offsets.end()), offsets.end());
    QHash<int, QList<TNotationEvent *>> sounding;
    const QList<TNotationEventDivision *> eventDivisions =
        eventDivisionsOf(flattenChildren<TNotationSymbol>(divisions));
    for (TNotationEvent *event : flattenChildren<TNotationEvent>(eventDivisions)) {
        // The end is exclusive. With division offsets 0, 4, 8 and 12, an event from 4 to 12 starts
        // the search at 4, joins 4 and 8, and stops before 12, where the next event begins. A
        // negative event offset is treated as 0.
        const int end = event->EndOffset();
        for (auto it = std::lower_bound(offsets.cbegin(), offsets.cend(), std::max(0, int(event->offset)));
             it != offsets.cend() && *it < end; ++it)
            sounding[*it].append(event);
    }
    return *mSoundingEvents.insert(bar, sounding);
}

bool ScoreMap::holdsEventDivision(const TNotationDivision *division)
{
    const int count = safeChildCount<TNotationSymbol>(division);
    for (int n = 0; n < count; ++n) {
        if (castEventDivision(safeChild<TNotationSymbol>(division, n)))
            return true;
    }
    return false;
}

QList<TNotationEvent *> ScoreMap::eventsSoundingAt(const TNotationDivision *division) const
{
    // The cache is keyed by offset alone, so a division without event columns would otherwise pick
    // up the events of another division at the same offset.
    if (!holdsEventDivision(division))
        return {};
    const TNotationBar *bar = divisionLevel.parent(division);
    if (!bar)
        return {};
    return soundingEventsOfBar(bar).value(division->offset);
}

QList<TNotationNote *> ScoreMap::notesSoundingAt(const TNotationDivision *division) const
{
    return flattenChildren<TNotationNote>(eventsSoundingAt(division));
}

// Looks up the symbol by bar and offset only. Unlike eventsSoundingAt, it does not ask whether the
// division holds events.
TNotationBarChord *ScoreMap::chordSymbolAt(const TNotationDivision *division) const
{
    const TNotationBar *bar = divisionLevel.parent(division);
    return bar ? chordSymbolInBar(bar, division->offset) : nullptr;
}

int ScoreMap::barIndexOfDivision(const TNotationDivision *division) const
{
    // A negative offset stands for a division without event columns, so it gets no bar index even
    // when its bar is known.
    if (divisionOffset(division) < 0)
        return -1;
    return barLevel.index(divisionLevel.parent(division));
}

int ScoreMap::divisionOffset(const TNotationDivision *division) const
{
    return holdsEventDivision(division) ? int(division->offset) : -1;
}

// Orders notes by part index, then by voice index within the measure: keys (1,0), (0,1), (0,0)
// come out as (0,0), (0,1), (1,0). The sort is stable, so several notes of one voice keep their
// incoming order. Notes unknown to the levels have keys of -1 and come first.
QList<TNotationNote *> ScoreMap::sortNotesByVoice(const QList<TNotationNote *> &notes) const
{
    const auto voiceOrder = [this](const TNotationNote *note) {
        const TNotationVoice *voice = eventLevel.parent(noteLevel.parent(note));
        const TNotationPart *part = measureLevel.parent(voiceLevel.parent(voice));
        return std::make_pair(partLevel.index(part), voiceLevel.index(voice));
    };
    QList<std::pair<std::pair<int, int>, TNotationNote *>> keyed;
    keyed.reserve(notes.size());
    for (TNotationNote *note : notes)
        keyed.append({voiceOrder(note), note});
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<TNotationNote *> sorted;
    sorted.reserve(keyed.size());
    for (const auto &entry : keyed)
        sorted.append(entry.second);
    return sorted;
}

// A column is a position in sortedNotes, not a voice number. In a slot where the alto has no note,
// the tenor stands in column 1 instead of 2.
TNotationNote *ScoreMap::slotNote(int slotIndex, int column) const
{
    if (slotIndex < 0 || slotIndex >= chordSlots.size())
        return nullptr;
    const QList<TNotationNote *> &notes = chordSlots.at(slotIndex).sortedNotes;
    return column >= 0 && column < notes.size() ? notes.at(column) : nullptr;
}

// The last slot has no successor, so slotNote returns null for it and the interval is empty.
NoteInterval ScoreMap::slotInterval(int slotIndex, int column) const
{
    TNotationNote *from = slotNote(slotIndex, column);
    TNotationNote *to = slotNote(slotIndex + 1, column);
    return from && to ? NoteInterval(from, to) : NoteInterval();
}

// Harmonies and chords.

void ScoreMap::buildHarmonies()
{
    harmonies.reserve(chordSlots.size());
    for (const ChordSlot &slot : std::as_const(chordSlots))
        harmonies.append(ChordSlot::harmonyOf(slot, slot.pair.last));
}

// Runs after buildHarmonies, since it copies from that list whenever both ends of the pair are the
// same symbol.
void ScoreMap::buildApproachHarmonies()
{
    approachHarmonies.reserve(chordSlots.size());
    for (int n = 0; n < chordSlots.size(); ++n) {
        const ChordSlot &slot = chordSlots.at(n);
        // Only a pivot division analyses a second symbol; the others share the analysis.
        approachHarmonies.append(slot.pair.first == slot.pair.last ? harmonies.at(n)
                                                                   : ChordSlot::harmonyOf(slot, slot.pair.first));
    }
}

void ScoreMap::buildChords()
{
    chords.reserve(chordSlots.size());
    for (int n = 0; n < chordSlots.size(); ++n)
        chords.append(Chord(this, n));
}

// Layer 3.

void ScoreMap::buildMappedNotes()
{
    allNotes.reserve(scoreIndex.allNotationNotes.size());
    for (TNotationNote *notationNote : std::as_const(scoreIndex.allNotationNotes)) {
        auto *note = new MappedNote(notationNote, &scoreIndex);
        allNotes.append(note);
        noteOf.insert(notationNote, note);
        TNotationEvent *event = scoreIndex.noteEvent.value(notationNote, nullptr);
        // Inserting again replaces the entry, so an event with three notes ends up with its third
        // note here, while eventVoices keeps all three in walk order.
        eventNote.insert(event, note);
        eventVoices[event].append(note);
    }
    for (const VoiceID &id : std::as_const(scoreIndex.voiceIds)) {
        Voice line;
        line.voiceId = id;
        for (TNotationNote *notationNote : scoreIndex.voiceIdNotes.value(id))
            line.append(noteOf.value(notationNote, nullptr));
        voiceLines.insert(id, line);
    }
}

// Needs noteOf to be complete, or the voicings would receive null notes. The plain voicing is fed
// the first notes under the symbol, one per voice identity; the complex one gathers every note of
// each voice in a list.
void ScoreMap::buildSymbolChords()
{
    for (TNotationBarChord *barChord : std::as_const(scoreIndex.barChords)) {
        Voicing voicing;
        for (TNotationNote *notationNote : scoreIndex.barChordFirstNotes.value(barChord))
            voicing.insert(scoreIndex.voiceIdOfNote(notationNote), noteOf.value(notationNote, nullptr));
        barChordVoicings.insert(barChord, voicing);
        ComplexVoicing complexVoicing;
        for (TNotationNote *notationNote : scoreIndex.barChordNotes.value(barChord))
            complexVoicing[scoreIndex.voiceIdOfNote(notationNote)].append(noteOf.value(notationNote, nullptr));
        auto *chord = new SymbolChord(barChord, &scoreIndex, voicing, complexVoicing);
        symbolChords.append(chord);
        barChordChord.insert(barChord, chord);
    }
}

} // namespace TPartWriting
