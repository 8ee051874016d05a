#pragma once

// Notation time: 9,600 ticks to the whole note. Note-value codes: 1 whole, 2 half,
// 4 quarter, 8 eighth, 16 sixteenth, 32 thirty-second, 5 breve, 0 none.
constexpr int NotationWholeTicks = 9600;

// The length of a note value with dots at wholeTicks to the whole note (the MIDI layer
// passes its own resolution). Each dot adds half of the previous addition, each halving
// truncated. 0 for code 0.
int durationToTicks(int code, int dots, int wholeTicks);

// The length of a note value with dots in notation ticks.
inline int notationTicks(int code, int dots = 0)
{
    return durationToTicks(code, dots, NotationWholeTicks);
}

// The plain, dotted or double-dotted note value of a length in notation ticks. A dotted
// value must be a sixteenth or longer, a double-dotted one an eighth or longer; anything
// else fails and leaves the outputs untouched.
bool durationFromTicks(int ticks, int &code, int &dots);

// Bar and beat of a time signature (a code of the time-signature table; one that is not
// in the table reads as its default item): bar length and beat length in notation
// ticks, beat count, and beat unit as a note-value code.
int meterBarTicks(int timeSigNum);
int meterBeats(int timeSigNum);
int meterBeatTicks(int timeSigNum);
int meterBeatUnit(int timeSigNum);
