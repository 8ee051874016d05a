/*
 * Answers timing questions about the event list and edits its messages in place. Ticks become
 * milliseconds by walking the tempo events in order, so durationMsecs and cutToMsecs need a list
 * sorted by tick. The editing methods pick events by type and by track or channel, then replace a
 * single byte of the packed message. Methods that add events append them unsorted, apart from
 * insertMarker.
 */
#include "sound/midi/smf.h"
#include "sound/midi/smf_metre_p.h"

#include "sound/midi/midi_play_part.h"

#include <cmath>

namespace {

// Meaningful for channel messages only: in a tempo or time signature event the low bits belong to
// the value, so callers check the type as well.
int channelOf(const TSMF::Event &event)
{
    return int(event.message & 0x0F) + 1;
}

bool isNote(const TSMF::Event &event)
{
    return event.type == TSMF::NoteOn || event.type == TSMF::NoteOff;
}

// Milliseconds of a tick span at a tempo, rounded half away from zero.
qint64 spanMsecs(qint64 ticks, double msPerQuarter)
{
    return std::llround(double(ticks) * msPerQuarter / TSMF::TicksPerQuarter);
}

} // namespace

int TSMF::quarterTempo() const
{
    TSmfMetre metre;
    return TSmfMetre::find(mTimeSig, metre) ? metre.quartersFromBeats(mTempo) : mTempo;
}

// A count-in replaces the pickup here instead of adding to it, because addMetronome lets the
// pickup sound within the end of the count-in.
int TSMF::contentStartTick() const
{
    return mStartOffset + (mCountInTicks > 0 ? mCountInTicks : mAnacrusisTicks);
}

int TSMF::notationOrigin() const
{
    if (mNotationStartTicks > 0)
        return -mNotationStartTicks;
    const int leadIn = mCountInTicks > 0 ? mCountInTicks : mAnacrusisTicks;
    // The start of the pickup: a count-in of 1024 and a pickup of 256 give 768, and without a
    // count-in it is mStartOffset.
    return mStartOffset + leadIn - mAnacrusisTicks;
}

int TSMF::durationMsecs() const
{
    // Until the first tempo event a quarter lasts 500 ms, the MIDI default of 120 a minute.
    double msPerQuarter = 500.0;
    qint64 total = 0;
    int reference = 0;
    for (const Event &event : mEvents) {
        if (event.type != Tempo)
            continue;
        total += spanMsecs(event.tick - reference, msPerQuarter);
        reference = event.tick;
        // The message holds microseconds per quarter, so 600000 becomes 600 ms.
        msPerQuarter = event.message / 1000.0;
    }
    total += spanMsecs(lastEventTick() - reference, msPerQuarter);
    return int(total);
}

// Drops the events after endMs, with 0 or less meaning no end, and returns the index of the first
// event after startMs. Nothing is removed at the front; playing from the index is left to the
// caller. The answer is 0 when startMs is not positive or no remaining event lies after it.
int TSMF::cutToMsecs(int startMs, int endMs)
{
    double msPerQuarter = 500.0;
    qint64 total = 0;
    int reference = 0;
    int first = -1;
    for (int index = 0; index < mEvents.size(); ++index) {
        const Event &event = mEvents.at(index);
        const qint64 time = total + spanMsecs(event.tick - reference, msPerQuarter);
        if (first < 0 && time > startMs)
            first = index;
        if (endMs > 0 && time > endMs) {
            if (index > 0)
                mEvents.resize(index);
            break;
        }
        if (event.type == Tempo) {
            total = time;
            reference = event.tick;
            msPerQuarter = event.message / 1000.0;
        }
    }
    return startMs > 0 && first >= 0 && first < mEvents.size() ? first : 0;
}

// Track 0 stands for all tracks. Only neighbouring repeats are dropped, so a chord yields one tick
// as long as the list is in tick order.
QList<int> TSMF::noteOnTicks(int track) const
{
    QList<int> ticks;
    for (const Event &event : mEvents) {
        if (event.type == NoteOn && (track == 0 || event.track == track) && (ticks.isEmpty() || ticks.constLast() != event.tick))
            ticks.append(event.tick);
    }
    return ticks;
}

void TSMF::removeTrack(int track)
{
    mEvents.removeIf([track](const Event &event) { return event.track == track; });
}

// Moves the events alone; the caller updates mStartOffset or mCountInTicks to match.
void TSMF::shiftEvents(int ticks, int bars)
{
    for (Event &event : mEvents) {
        event.tick += ticks;
        event.bar += bars;
    }
}

// Releases move along with their note-ons, or the notes would never end. Results are held within 0
// to 127, so 125 raised by 5 becomes 127.
void TSMF::transposeNotes(int semitones)
{
    for (Event &event : mEvents) {
        if (!isNote(event) || channelOf(event) == TMidiPlayPart::PercussionChannel)
            continue;
        const int note = std::clamp(int((event.message >> 8) & 0x7F) + semitones, 0, 127);
        event.message = (event.message & ~quint32(0xFF00)) | quint32(note) << 8;
    }
}

void TSMF::adjustTrackVelocity(int track, int delta)
{
    for (Event &event : mEvents) {
        if (event.type != NoteOn || event.track != track)
            continue;
        // The floor of 5 keeps a quiet note audible as a note-on, since velocity 0 would mean a
        // release: 30 lowered by 45 becomes 5.
        const int velocity = std::max(std::min(int((event.message >> 16) & 0x7F) + delta, 127), 5);
        event.message = (event.message & ~quint32(0xFF0000)) | quint32(velocity) << 16;
    }
}

void TSMF::setAllChannelVolumes(int volume)
{
    for (Event &event : mEvents) {
        if (event.type == ChannelVolume)
            event.message = (event.message & ~quint32(0xFF0000)) | quint32(volume & 0xFF) << 16;
    }
}

// Takes the program byte as sent, counted from 0, unlike addProgramChange, which counts from 1. A
// channel without a program change gets none.
void TSMF::setChannelProgram(int channel, int program)
{
    for (Event &event : mEvents) {
        if (event.type == ProgramChange && channelOf(event) == channel)
            event.message = (event.message & ~quint32(0xFF00)) | quint32(program & 0x7F) << 8;
    }
}

void TSMF::addProgramChange(int tick, int track, int channel, int program)
{
    Event event;
    event.tick = tick;
    event.track = track;
    event.type = ProgramChange;
    event.message = quint32(0xC0 | ((channel - 1) & 0x0F)) | quint32((program - 1) & 0x7F) << 8;
    mEvents.append(event);
}

void TSMF::addMarker(int tick, int track, int value)
{
    Event event;
    event.tick = tick;
    event.track = track;
    event.type = Marker;
    event.message = 0xF3 | quint32(value & 0x7F) << 8;
    mEvents.append(event);
}

void TSMF::insertMarker(int track, int value)
{
    addMarker(0, track, value);
    sortEvents();
}
