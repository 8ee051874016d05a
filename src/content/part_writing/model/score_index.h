#pragma once

#include "content/part_writing/model/containers.h"
#include "content/part_writing/model/voice_id.h"

class TNotationBar;
class TNotationBarChord;
class TNotationDivision;
class TNotationEvent;
class TNotationEventDivision;
class TNotationMeasure;
class TNotationNote;
class TNotationPart;
class TNotationScore;
class TNotationSymbol;
class TNotationSystem;
class TNotationVoice;

namespace TPartWriting {

// The cross-index of one score, built once: for every symbol of the logical hierarchy
// (parts, measures, voices, events, notes) and of the laid-out one (systems, bars,
// divisions, symbols, event columns) its parent, its position among its siblings and its
// children; the voice identity of every note; and the chord symbols below the staff with
// the notes standing in their column. Owns nothing; valid while the score lives unchanged.
// Lookups that miss give an empty list, a null pointer, or -1 when asked with value(key, -1).
class ScoreIndex
{
public:
    // A null score gives an empty index.
    explicit ScoreIndex(TNotationScore *score = nullptr);

    // The voice or measure holding an indexed note; null for any other note.
    TNotationVoice *voiceOfNote(const TNotationNote *note) const;
    TNotationMeasure *measureOfNote(const TNotationNote *note) const;
    // (part position, voice position); -1 for each part that is not found.
    VoiceID voiceIdOfNote(const TNotationNote *note) const;
    // The entry of one of the pointer-valued maps below for a key; null when absent.
    template<typename Key, typename Value>
    static Value *lookupTable(const Map<Key, Value *> &table, const Key &key)
    {
        return table.value(key, nullptr);
    }

    TNotationScore *notationScore = nullptr;

    List<TNotationPart *> allParts;
    Map<TNotationPart *, int> partPosition;
    Map<TNotationPart *, List<TNotationMeasure *>> partMeasures;
    Map<TNotationMeasure *, TNotationPart *> measurePart;
    Map<TNotationMeasure *, int> measurePosition;
    Map<TNotationMeasure *, List<TNotationVoice *>> measureVoices;
    Map<TNotationVoice *, TNotationMeasure *> voiceMeasure;
    Map<TNotationVoice *, int> voicePosition;
    Map<TNotationVoice *, List<TNotationEvent *>> voiceEvents;
    Map<TNotationEvent *, TNotationVoice *> eventVoice;
    Map<TNotationEvent *, int> eventPosition;
    Map<TNotationEvent *, List<TNotationNote *>> eventNotes;
    Map<TNotationNote *, TNotationEvent *> noteEvent;
    Map<TNotationNote *, int> notePosition;
    // The notes of each voice identity through the whole score, in walk order.
    Map<VoiceID, List<TNotationNote *>> voiceIdNotes;
    List<TNotationNote *> allNotationNotes;
    Map<TNotationNote *, VoiceID> noteVoiceId;
    List<VoiceID> voiceIds;

    List<TNotationSystem *> allSystems;
    Map<TNotationSystem *, int> systemPosition;
    Map<TNotationSystem *, List<TNotationBar *>> systemBars;
    Map<TNotationBar *, TNotationSystem *> barSystem;
    Map<TNotationBar *, int> barPosition;
    Map<TNotationBar *, List<TNotationDivision *>> barDivisions;
    Map<TNotationDivision *, TNotationBar *> divisionBar;
    Map<TNotationDivision *, int> divisionPosition;
    Map<TNotationDivision *, List<TNotationSymbol *>> divisionSymbols;
    // The first note of every event standing in the division, and all their notes.
    Map<TNotationDivision *, List<TNotationNote *>> divisionFirstNotes;
    Map<TNotationDivision *, List<TNotationNote *>> divisionNotes;
    Map<TNotationSymbol *, TNotationDivision *> symbolDivision;
    Map<TNotationSymbol *, int> symbolPosition;
    Map<TNotationEventDivision *, TNotationSymbol *> eventDivisionSymbol;
    Map<TNotationEventDivision *, List<TNotationEvent *>> eventDivisionEvents;
    Map<TNotationEvent *, TNotationEventDivision *> eventEventDivision;
    Map<TNotationEvent *, int> eventPositionInDivision;
    Map<TNotationEventDivision *, TNotationDivision *> eventDivisionDivision;

    // The chord symbols below the staff, in bar order and each bar's widget order.
    Vector<TNotationBarChord *> barChords;
    Map<TNotationBarChord *, int> barChordPosition;
    Map<TNotationBarChord *, List<TNotationNote *>> barChordFirstNotes;
    Map<TNotationBarChord *, List<TNotationNote *>> barChordNotes;
    // The division of each chord symbol to the last chord symbol standing in it.
    Map<TNotationDivision *, TNotationBarChord *> divisionBarChord;

private:
    void indexParts();
    void indexSystems();
    void indexBarChords();
};

} // namespace TPartWriting
