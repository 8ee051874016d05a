/*
 * Sets the default voice ranges with every rule switch on, keeps the ranges as MIDI numbers, and
 * forwards log output when a log is attached.
 */
#include "content/progression/har_voice_rules.h"

#include "content/music/note_name.h"
#include "content/progression/har_progression_log.h"

THar_VoiceRules::THar_VoiceRules()
{
    niceRange = {midiRange(42, 57), midiRange(55, 66), midiRange(58, 69), midiRange(65, 76)};
    maxRange = {midiRange(40, 60), midiRange(48, 67), midiRange(55, 72), midiRange(67, 79)};
    ruleSwitches.fill(true);
}

std::pair<TPitch, TPitch> THar_VoiceRules::midiRange(int low, int high)
{
    TPitch lowest;
    lowest.setMidi(low, true);
    TPitch highest;
    highest.setMidi(high, true);
    return {lowest, highest};
}

const THar_VoiceRules::MidiRanges &THar_VoiceRules::midiRanges() const
{
    // The ranges are public fields with no setter to invalidate the cache, so they are compared by
    // value with the copies the numbers came from. mMidiKnown forces the first computation. The
    // returned reference points into the cache, so its numbers change once a later call finds a
    // changed range.
    if (!mMidiKnown || mNiceSeen != niceRange || mMaxSeen != maxRange) {
        for (size_t v = 0; v < niceRange.size(); ++v) {
            mMidi.nice[v] = {niceRange[v].first.midiNote(), niceRange[v].second.midiNote()};
            mMidi.max[v] = {maxRange[v].first.midiNote(), maxRange[v].second.midiNote()};
        }
        mNiceSeen = niceRange;
        mMaxSeen = maxRange;
        mMidiKnown = true;
    }
    return mMidi;
}

int THar_VoiceRules::vlVerbosity() const
{
    return log ? log->vlVerbosity : 0;
}

void THar_VoiceRules::write(const QString &text) const
{
    if (log)
        log->write(text);
}
