#pragma once

class TNotationEvent;

// Edit-option bits of a score that steer note entry.
namespace TNotationEditOptionNS {
enum TNotationEditOption {
    CheckBarLength = 1,
    FillEmptyWithRests = 2,
    AllowTupletsDotted = 4,
    AllowTupletsMixed = 8,
    AllowDelete = 16,
    ChordBaseNotes = 32,
    SplitSubsequent = 64,
    ChordSingleNote = 128,
    AllowInsert = 256
};
} // namespace TNotationEditOptionNS

// One note entry into a voice: what to write, where, and under which edit options.
struct TNotationEntryRequest
{
    int options = 0;
    // Entry adds to or removes from a chord.
    bool chordMode = false;
    // Run every test and change nothing.
    bool checkOnly = false;
    int duration = 4;
    int dots = 0;
    bool rest = false;
    // The new note is tied to the next.
    bool tie = false;
    int tupletBase = -1;
    int tupletLeft = 0;
    int tupletRight = 0;
    int timeSigDenominator = 4;
    int barLength = 9600;
    // The event being copied; not owned.
    const TNotationEvent *source = nullptr;
    int voiceEnd = 0;
    int stemDirection = 0;
    int octave = 5;
    int noteName = 35;
    bool courtesy = false;
    // The event the entry applies to; the event count appends.
    int index = 0;
    // The wanted offset in ticks.
    int offset = 0;
    // The entry lands exactly on an event of the same kind and edits it in place.
    bool sameEvent = false;
    // Inserted before the event at index instead of replacing it.
    bool insert = false;
    int x = 0;
};
