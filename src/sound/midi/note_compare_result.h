#pragma once

// What a comparison of an answer list with the expected list found. The caller starts
// from zero and sets the two flags.
class TNoteCompareResult
{
public:
    // The answer would sound right but is named differently somewhere.
    bool soundsCorrect() const;

    bool byNoteNumber = false; // MIDI numbers and octave errors instead of spelled pitches
    bool skipFirst = false;    // the first expected note was given and is not marked
    int soundAlike = 0;        // right sound, other name
    int extra = 0;             // answer entries beyond the expected count
    int wrong = 0;
    int expected = 0;
    int correct = 0;
    int octaveErrors = 0;      // right pitch class in another octave
    int octaveShift = 0;       // the first octave difference found
};
