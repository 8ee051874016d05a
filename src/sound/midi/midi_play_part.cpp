/*
 * Measures one part's entries and keeps their channel and drum number in step with the part. The
 * tied-length queries share one walk that sums entries into chains. The channel and instrument
 * setters write through to the entries, but entries handed in later by setNotes keep their own
 * values until a setter runs again.
 */
#include "sound/midi/midi_play_part.h"

#include <algorithm>

namespace {

constexpr int DefaultVolume = 100;
constexpr int MaxVolume = 120;

// The closed lengths of the tied chains of a list.
QList<int> tiedChainLengths(const TMidiPlayList &notes)
{
    QList<int> chains;
    int sum = 0;
    for (const TMidiPlayNote &note : notes) {
        if (note.callBack || note.duration == 0)
            continue;
        sum += note.ticks();
        // A chain still open when the list ends is dropped: 256 tied, 256 untied, 512 tied gives
        // the single chain 512.
        if (!note.tied) {
            chains.append(sum);
            sum = 0;
        }
    }
    return chains;
}

} // namespace

TMidiPlayPart::TMidiPlayPart(int channel, int instrument, int partNumber)
    : mChannel(channel)
    , mInstrument(instrument)
    , mPartNumber(partNumber)
{
}

int TMidiPlayPart::chooseClef()
{
    mClef = mNotes.bestClef(true, false, false, true);
    return mClef;
}

int TMidiPlayPart::effectiveVolume() const
{
    return mVolume < 0 ? DefaultVolume : std::min(mVolume, MaxVolume);
}

int TMidiPlayPart::longestNoteLength() const
{
    const QList<int> chains = tiedChainLengths(mNotes);
    return chains.isEmpty() ? 0 : *std::max_element(chains.cbegin(), chains.cend());
}

void TMidiPlayPart::resetInstrument()
{
    if (mChannel != PercussionChannel)
        mInstrument = 1;
}

void TMidiPlayPart::setChannel(int channel)
{
    mChannel = channel;
    setNotesChannel(channel);
}

void TMidiPlayPart::setInstrument(int instrument)
{
    mInstrument = instrument;
    // The channel has to be the percussion channel by now; a later setChannel moves the entries
    // but leaves their numbers alone.
    if (mChannel == PercussionChannel)
        mNotes.setNoteNum(instrument, false);
}

void TMidiPlayPart::setNotesChannel(int channel)
{
    for (TMidiPlayNote &note : mNotes)
        note.channel = channel;
}

int TMidiPlayPart::shortestNoteLength() const
{
    int shortest = 0;
    bool any = false;
    for (const TMidiPlayNote &note : mNotes) {
        if (note.callBack || note.duration == 0)
            continue;
        // Each entry counts by itself here, tied or not, unlike in shortestTiedLength.
        shortest = any ? std::min(shortest, note.ticks()) : note.ticks();
        any = true;
    }
    return shortest;
}

int TMidiPlayPart::shortestTiedLength() const
{
    const QList<int> chains = tiedChainLengths(mNotes);
    return chains.isEmpty() ? 0 : *std::min_element(chains.cbegin(), chains.cend());
}
