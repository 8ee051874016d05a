#pragma once

#include "content/music/key.h"
#include "content/part_writing/model/analysed_chord.h"
#include "content/part_writing/model/chord_harmony.h"
#include "content/part_writing/model/chord_slot.h"
#include "content/part_writing/model/cross_index.h"
#include "content/part_writing/model/mapped_note.h"
#include "content/part_writing/model/score_index.h"
#include "content/part_writing/model/symbol_chord.h"
#include "content/part_writing/model/voicing.h"
#include "notation/model/notation_note_indexes.h"

#include <QtCore/QHash>
#include <QtCore/QList>

namespace TPartWriting {

// The analysed form of one four-part score, built in one go and then only read: the
// cross-index levels, the chord slots with their harmonies and the analysed chords and
// notes the rules walk (layer 1); the score index (layer 2); the mapped notes, voice lines
// and symbol chords (layer 3). Owns its records; borrows the score, which must outlive it
// unchanged. Not copied or moved: its records point into it.
class ScoreMap
{
public:
    // The score must not be null.
    explicit ScoreMap(TNotationScore *score);
    ~ScoreMap();
    ScoreMap(const ScoreMap &) = delete;
    ScoreMap &operator=(const ScoreMap &) = delete;

    // Note addresses; every step that finds no entry gives -1, a null event or note all
    // zeros, a note the map does not hold the zeros of no event with note index -1.
    TNotationNoteIndexes eventIndexes(const TNotationEvent *event) const;
    TNotationNoteIndexes noteIndexesOfNote(const TNotationNote *note) const;
    TNotationNoteIndexes noteIndexesOf(const TNotationNote *note) const;
    // The address of the first event at the division (note index 0).
    TNotationNoteIndexes divisionIndexes(const TNotationDivision *division) const;

    // Chord slots.
    QList<ChordSlot> makeChordSlots(const QList<TNotationDivision *> &divisions) const;
    QList<TNotationEvent *> eventsSoundingAt(const TNotationDivision *division) const;
    QList<TNotationNote *> notesSoundingAt(const TNotationDivision *division) const;
    TNotationBarChord *chordSymbolAt(const TNotationDivision *division) const;
    int barIndexOfDivision(const TNotationDivision *division) const;
    int divisionOffset(const TNotationDivision *division) const;
    QList<TNotationNote *> sortNotesByVoice(const QList<TNotationNote *> &notes) const;
    // From the note of column c in slot i to the note of column c in slot i + 1; two null
    // notes when either is missing.
    NoteInterval slotInterval(int slotIndex, int column) const;
    // The note of column c in slot i; null outside the slots or the columns.
    TNotationNote *slotNote(int slotIndex, int column) const;

    // Layer 1.
    TNotationScore *notationScore = nullptr;
    TKey scoreKey;
    IndexLevel<TNotationPart, TNotationScore> partLevel;
    IndexLevel<TNotationMeasure, TNotationPart> measureLevel;
    IndexLevel<TNotationVoice, TNotationMeasure> voiceLevel;
    IndexLevel<TNotationEvent, TNotationVoice> eventLevel;
    IndexLevel<TNotationNote, TNotationEvent> noteLevel;
    IndexLevel<TNotationSystem, TNotationScore> systemLevel;
    IndexLevel<TNotationBar, TNotationSystem> barLevel;
    IndexLevel<TNotationDivision, TNotationBar> divisionLevel;
    IndexLevel<TNotationSymbol, TNotationDivision> symbolLevel;
    // Indexed by position in the whole symbol list.
    IndexLevel<TNotationEventDivision, TNotationDivision> eventDivisionLevel;
    IndexLevel<TNotationEvent, TNotationEventDivision> columnEventLevel;
    // The events reached through the parts and through the systems are the same.
    bool eventsAgree = false;
    QList<TNotationBarChord *> barChordList;
    QList<TNotationDivision *> noteDivisions;
    int columnMode = 0;
    QList<ChordSlot> chordSlots;
    // Per slot: the analysis of its last chord symbol and of its first.
    QList<ChordHarmony> harmonies;
    QList<ChordHarmony> approachHarmonies;
    QList<Chord> chords;

    // Layer 2.
    ScoreIndex scoreIndex;

    // Layer 3.
    QList<MappedNote *> allNotes;
    QHash<const TNotationNote *, MappedNote *> noteOf;
    QHash<const TNotationEvent *, MappedNote *> eventNote;
    QMap<VoiceID, Voice> voiceLines;
    QHash<const TNotationEvent *, Voice> eventVoices;
    QHash<const TNotationBarChord *, Voicing> barChordVoicings;
    QList<SymbolChord *> symbolChords;
    QHash<const TNotationBarChord *, SymbolChord *> barChordChord;

private:
    void buildLevels();
    void buildChordSlots();
    void buildHarmonies();
    void buildApproachHarmonies();
    void buildChords();
    void buildMappedNotes();
    void buildSymbolChords();
    // The division holds at least one event division among its symbols.
    static bool holdsEventDivision(const TNotationDivision *division);
    // Per bar, per division offset, the events sounding there, in the order of the bar's
    // divisions, symbols and events; filled once per bar on first use.
    const QHash<int, QList<TNotationEvent *>> &soundingEventsOfBar(const TNotationBar *bar) const;

    mutable QHash<const TNotationBar *, QHash<int, QList<TNotationEvent *>>> mSoundingEvents;
};

} // namespace TPartWriting
