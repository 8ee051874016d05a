#pragma once

#include "content/music/key.h"

#include <optional>

class TNotationKeySig;

// How a key signature entered by the student compares with the signature of a key.
struct TZKeySigEntryJudgement
{
    bool correct = false;
    int expected = 0;
    int incorrect = 0;
    // For a wrong entry that is the standard signature of some key: that key, in the
    // tonality of the key asked for.
    std::optional<TKey> matched;

    int correctCount() const { return expected - incorrect; }
};

// Marks the entered accidentals right (black) or wrong (red) against the key's signature
// in the entry's clef, and leaves the entry in its marked state.
TZKeySigEntryJudgement judgeKeySigEntry(TNotationKeySig &entered, const TKey &key);
