#pragma once

#include "content/music/key.h"
#include "content/music/pitch.h"
#include "content/progression/har_reason.h"

#include <array>
#include <utility>

struct THar_ProgressionLog;

// The ranges, spacing limits and switches the voicing of a progression obeys.
struct THar_VoiceRules
{
    THar_VoiceRules();
    // The pitches of two MIDI numbers, lowest and highest, as a range.
    static std::pair<TPitch, TPitch> midiRange(int low, int high);

    // The ranges in MIDI numbers, lowest and highest, worked out again only after a range changed.
    struct MidiRanges
    {
        std::array<std::pair<int, int>, 4> nice;
        std::array<std::pair<int, int>, 4> max;
    };
    const MidiRanges &midiRanges() const;

    // Writes through the generation's log when there is one.
    void write(const QString &text) const;
    int vlVerbosity() const;

    // Index 0 bass, 1 tenor, 2 alto, 3 soprano: lowest and highest pitch.
    std::array<std::pair<TPitch, TPitch>, 4> niceRange;
    std::array<std::pair<TPitch, TPitch>, 4> maxRange;
    TKey key;
    int maxAltoSop = 12;
    int maxTenorAlto = 12;
    int maxBassTenor = 19;
    THar_ProgressionLog *log = nullptr;
    std::array<bool, THar_ReasonNS::ReasonCount> ruleSwitches;
    int maxAltoBelowTenor = 2;

private:
    // The ranges the MIDI numbers were worked out for.
    mutable std::array<std::pair<TPitch, TPitch>, 4> mNiceSeen;
    mutable std::array<std::pair<TPitch, TPitch>, 4> mMaxSeen;
    mutable MidiRanges mMidi{};
    mutable bool mMidiKnown = false;
};
