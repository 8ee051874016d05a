#pragma once

// The metre facts a MIDI file needs of a time-signature number, without the loaded
// time-signature tables: beat count and beat type, and the tempo conversions between
// quarter notes and the beats of the metre.
struct TSmfMetre
{
    int beats = 4;
    int beatType = 4;

    // False for a number that is no time signature (42 among them).
    static bool find(int number, TSmfMetre &metre);
    // The number of a metre; 42 when there is none. 4/4 and 2/2 answer their plain numbers.
    static int numberFor(int beats, int beatType);
    // Microseconds per quarter and quarters per minute turn into each other the same way,
    // rounded half away from zero.
    static int invertTempo(long long value);

    bool compound() const { return beats >= 4 && beats % 3 == 0; }
    int barTicks() const { return 1024 / beatType * beats; }
    int beatTicks() const { return 256 * (compound() ? 3 : 1) * 4 / beatType; }
    // The note value of the beat: a dotted note of twice the beat type in compound metres.
    int beatNoteCode() const { return compound() ? beatType / 2 : beatType; }
    int beatDots() const { return compound() ? 1 : 0; }
    int beatsFromQuarters(int quartersPerMinute) const { return quartersPerMinute * beatType / (compound() ? 12 : 4); }
    int quartersFromBeats(int beatsPerMinute) const { return beatsPerMinute * (compound() ? 3 : 1) * 4 / beatType; }
};
