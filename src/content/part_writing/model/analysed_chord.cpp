/*
 * Builds the view of one chord and its notes from a score map, and answers questions about the
 * chord and its neighbours. Chord's constructor makes one Note per column of its slot, and each
 * Note looks up its own place, motion and role in the map. Both keep pointers to the map and into
 * its lists, so the map must outlive them and its lists must not change meanwhile. The lookups
 * return pointers into lists of Note, which are valid only while that list stays unchanged.
 */
#include "content/part_writing/model/analysed_chord.h"

#include "content/part_writing/model/chord_label.h"
#include "content/part_writing/model/chord_pattern.h"
#include "content/part_writing/model/enum_name_tables.h"
#include "content/part_writing/model/score_map.h"
#include "content/part_writing/model/text_helpers.h"
#include "content/progression/har_progression.h"
#include "notation/symbols/notation_note.h"

namespace TPartWriting {

namespace {

TScaDeg degreeIn(const TKey &key, const TNotationNote *note)
{
    return key.scaDegOfNote(note ? int(note->noteName) : int(TNoteNameNS::nnNone), false);
}

// The first index s and the run length are inside the n harmonies.
bool runInside(int start, qsizetype length, qsizetype count)
{
    // The last index is start + length - 1: with 5 harmonies a run of 3 fits from 2 but not from
    // 3. An empty run ends at start - 1, so it passes from 2 and is refused from 0.
    return count > 0 && start >= 0 && start < count && start + length - 1 >= 0 && start + length - 1 < count;
}

} // namespace

Note::Note(const ScoreMap *map, int slotIndex, int column) : map(map), column(column)
{
    const qsizetype slotCount = map->chordSlots.size();
    note = map->slotNote(slotIndex, column);
    isFirst = slotIndex == 0;
    isLast = slotIndex + 1 == slotCount;
    // A column beyond the table gets voice 0, which none of the four named voices uses.
    voice = chordNoteVoices.value(column, 0);
    noteName = note ? int(note->noteName) : int(TNoteNameNS::nnNone);
    scoreDegree = degreeIn(map->scoreKey, note);
    // The key of the slot's last chord symbol, as its harmony read it.
    chordDegree = degreeIn(map->harmonies.at(slotIndex).key, note);

    // Climbs from the note through its event, voice and measure to the part, since the position is
    // given by the parents and not by the note.
    const TNotationEvent *event = map->noteLevel.parent(note);
    const TNotationVoice *voiceOfNote = map->eventLevel.parent(event);
    partIndex = map->partLevel.index(map->measureLevel.parent(map->voiceLevel.parent(voiceOfNote)));
    voiceIndex = map->voiceLevel.index(voiceOfNote);
    voiceId = {partIndex, voiceIndex};

    toNext = map->slotInterval(slotIndex, column);
    nextNote = map->slotNote(slotIndex + 1, column);
    // The next note is read in the key of the next slot's approach harmony, whereas the previous
    // note below is read in the score's key. Past the last slot the degree keeps its default.
    if (slotIndex + 1 < map->approachHarmonies.size())
        nextDegree = degreeIn(map->approachHarmonies.at(slotIndex + 1).key, nextNote);
    fromPrevious = map->slotInterval(slotIndex - 1, column);
    previousNote = map->slotNote(slotIndex - 1, column);
    if (slotIndex > 0)
        previousDegree = degreeIn(map->scoreKey, previousNote);

    harmony = &map->harmonies.at(slotIndex);
    nextHarmony = isLast ? nullptr : &map->harmonies.at(slotIndex + 1);
    previousHarmony = slotIndex == 0 ? nullptr : &map->harmonies.at(slotIndex - 1);
    // Keeps an empty column from passing as a chord member whose own name is also nnNone. The
    // names compared come from the root-position chord, so a note keeps its role in every
    // inversion.
    if (noteName != TNoteNameNS::nnNone) {
        isRoot = noteName == harmony->chordRootName;
        isThird = noteName == harmony->chordThirdName;
        isFifth = noteName == harmony->chordFifthName;
        isSeventh = noteName == harmony->chordSeventhName;
    }
    isDoubled = harmony->doubledNames.contains(noteName);
    scoreInMajor = map->scoreKey.keyTonality == TTonalityNS::tonMajor;
}

QString Note::voiceName() const
{
    return voiceNames.value(voice);
}

Chord::Chord(const ScoreMap *map, int slotIndex) : map(map), index(slotIndex)
{
    slot = &map->chordSlots.at(slotIndex);
    division = slot->division;
    chordSymbol = slot->chordSymbol;
    bar = map->divisionLevel.parent(division);
    barIndex = slot->barIndex;
    barOffset = slot->barOffset;
    harmony = &map->harmonies.at(slotIndex);
    approachHarmony = &map->approachHarmonies.at(slotIndex);
    isFirst = slotIndex == 0;
    isLast = slotIndex + 1 == map->chordSlots.size();
    nextHarmony = isLast ? nullptr : &map->harmonies.at(slotIndex + 1);
    previousHarmony = isFirst ? nullptr : &map->harmonies.at(slotIndex - 1);
    notes.reserve(slot->sortedNotes.size());
    for (int column = 0; column < slot->sortedNotes.size(); ++column)
        notes.append(Note(map, slotIndex, column));
    // Counts back until the bar changes: for slots in bars 0, 0, 1, 1, 1 the last one counts two
    // before it and gets ordinal 3. This relies on the slots of a bar lying next to each other.
    for (int previous = slotIndex - 1; previous >= 0 && map->chordSlots.at(previous).barIndex == barIndex; --previous)
        ++precedingInBar;
    ordinalInBar = precedingInBar + 1;
}

const Note *Chord::noteOfVoice(int voiceNumber) const
{
    for (const Note &note : notes) {
        if (note.voice == voiceNumber)
            return &note;
    }
    return nullptr;
}

// Asking for nnNone finds the first empty column, because a missing note carries that name.
const Note *Chord::noteById(int noteName) const
{
    for (const Note &note : notes) {
        if (note.noteName == noteName)
            return &note;
    }
    return nullptr;
}

QList<const Note *> Chord::notesOfDegree(const TScaDeg &degree) const
{
    return noteListWithDegree(notes, degree);
}

// The pointers lead into the caller's list, so it must not be a temporary.
QList<const Note *> Chord::noteListWithDegree(const QList<Note> &notes, const TScaDeg &degree)
{
    QList<const Note *> found;
    for (const Note &note : notes) {
        if (note.scoreDegree == degree)
            found.append(&note);
    }
    return found;
}

QList<TNotationNote *> Chord::notesWithNoteName(int noteName) const
{
    // A default-constructed Chord has no harmony and gives an empty list. The search covers the
    // harmony's own notes, not the columns in notes.
    return harmony ? TPartWriting::notesWithNoteName(harmony->notes, noteName) : QList<TNotationNote *>();
}

QList<const Note *> Chord::noteEntriesWithNoteName(const QList<Note> &notes, int noteName)
{
    QList<const Note *> found;
    for (const Note &note : notes) {
        if (note.noteName == noteName)
            found.append(&note);
    }
    return found;
}

TNotationNoteIndexes Chord::noteIndexes() const
{
    return map ? map->divisionIndexes(division) : TNotationNoteIndexes();
}

// With index 3 and offset -1, two patterns are tested against harmonies 2 and 3. A run reaching
// past either end fails as a whole, with no partial match.
bool Chord::matchesSequence(const QList<ChordPattern> &patterns, int offset) const
{
    const int start = index + offset;
    if (!runInside(start, patterns.size(), map->harmonies.size()))
        return false;
    for (int k = 0; k < patterns.size(); ++k) {
        const ChordHarmony &harmonyAt = map->harmonies.at(start + k);
        if (!patterns.at(k).matches(ChordLabel(harmonyAt.info.chord, harmonyAt.key.keyTonality)))
            return false;
    }
    return true;
}

bool Chord::hasChordAt(const QList<QList<int>> &numbers, int offset) const
{
    const int start = index + offset;
    if (!runInside(start, numbers.size(), map->harmonies.size()))
        return false;
    for (int k = 0; k < numbers.size(); ++k) {
        // Each inner list holds the alternatives for one place, so an empty inner list can match
        // no chord.
        if (!numbers.at(k).contains(map->harmonies.at(start + k).chordNumber))
            return false;
    }
    return true;
}

QString notePitchText(const TNotationNote *note)
{
    return pitchOptionText(note ? TPitch(TNoteName(note->noteName), note->octave) : TPitch(TNoteNameNS::nnNone, 0));
}

QString voiceLabel(int voiceNumber)
{
    // The rows run opposite to the voice numbers: voice 1 becomes row 3 and voice 4 row 0. Other
    // numbers become -1.
    const int row = voiceNumber >= 1 && voiceNumber <= 4 ? 4 - voiceNumber : -1;
    return THar_Progression::voiceName(row);
}

} // namespace TPartWriting
