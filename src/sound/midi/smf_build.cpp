/*
 * Turns note lists and parts into timed MIDI events in mEvents, then adds beat accents, metronome,
 * count-in, a front section and missing program changes. Everything that plays notes goes through
 * addPlayList, which only appends: addParts, addMetronome and prepend sort afterwards, while merge
 * leaves sorting to its caller. The bar positions rest on mStartOffset, mCountInTicks and
 * mAnacrusisTicks, so a step that moves events has to keep these in line. Parts or a list are set
 * first, since both setters clear the song, and the metronome and front section build on what is
 * there.
 */
#include "sound/midi/smf.h"
#include "sound/midi/smf_metre_p.h"

#include "content/music/grouping_text.h"
#include "content/music/note_name.h"
#include "content/music/time_sig_data.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/midi_play_part.h"
#include "sound/midi/midi_play_parts.h"

#include "sound/midi/midi_logging_p.h"

#include <QtCore/QMap>
#include <QtCore/QSet>

#include <algorithm>
#include <limits>


namespace {

// Packs a message with the status and zero-based channel in the low byte and the data bytes above
// it. Note 60 at velocity 100 on channel 10 is 0x90 | 9 = 0x99, then 0x3C and 0x64, giving
// 0x643C99. Values are masked, not clamped, so a data value of 128 becomes 0.
TSMF::Event channelEvent(int type, int tick, int track, int status, int channel, int data1, int data2)
{
    TSMF::Event event;
    event.type = type;
    event.tick = tick;
    event.track = track;
    event.message = quint32(status | ((channel - 1) & 0x0F)) | quint32(data1 & 0x7F) << 8 | quint32(data2 & 0x7F) << 16;
    return event;
}

// A release is written as a note-on status with velocity 0, so only the event type tells it from a
// real note-on; code that walks the events has to test the type, not the status byte.
TSMF::Event noteOff(int tick, int track, int channel, int note)
{
    return channelEvent(TSMF::NoteOff, tick, track, 0x90, channel, note, 0);
}

TSMF::Event metaEvent(int type, int tick, int track, quint32 message)
{
    TSMF::Event event;
    event.type = type;
    event.tick = tick;
    event.track = track;
    event.message = message;
    return event;
}

// Tempos are kept in beats of the metre, but a tempo event counts quarters. 60 beats in 6/8 are 60
// * 3 * 4 / 8 = 90 quarters a minute, or 666667 microseconds each. Without a known metre the beats
// are taken as quarters. The lower bound of 1 keeps invertTempo from answering 0.
int microsecondsPerQuarter(int beatsPerMinute, int timeSig)
{
    TSmfMetre metre;
    const int quarters = TSmfMetre::find(timeSig, metre) ? metre.quartersFromBeats(beatsPerMinute) : beatsPerMinute;
    return TSmfMetre::invertTempo(std::max(quarters, 1));
}

using PitchKey = QPair<int, int>; // note name, octave

} // namespace

// Appends the list's events from startTick and returns the tick where it ends, which is startTick
// for an empty list.
int TSMF::addPlayList(const TMidiPlayList &list, int startTick, int track, int transpose)
{
    // Counted wide: entries of huge lengths (tuplets of huge counts) must not wrap the time
    // round; every event stands at most at the last tick an int holds.
    qint64 wide = startTick;
    // Where the running tuplet has to end, or 0 outside one. Three eighths in the time of two end
    // 1024 / 8 * 2 = 256 ticks after their start, whatever the single notes round to.
    qint64 tupletEnd = 0;
    const auto now = [&wide] { return int(std::clamp<qint64>(wide, std::numeric_limits<int>::min(), std::numeric_limits<int>::max())); };
    QMap<PitchKey, int> pendingTies; // pitch to channel
    QList<TMidiPlayNote> pendingChord;

    // Releases the ties still sounding at the current time. The sounding number is rebuilt from
    // name and octave, as only the channel is stored with the pitch.
    const auto endTies = [&] {
        for (auto it = pendingTies.cbegin(); it != pendingTies.cend(); ++it)
            mEvents.append(noteOff(now(), track, it.value(), transpose + noteNameToMidi(it.key().first, it.key().second)));
        pendingTies.clear();
    };

    for (const TMidiPlayNote &note : list) {
        if (note.isTuplet() && note.tupletPosition == TDuration::TupletFirst && note.tupletBase > 0)
            tupletEnd = wide + qint64(1024 / note.tupletBase) * note.tupletRight;
        if (note.callBack) {
            mEvents.append(metaEvent(Callback, now(), track, 0));
            continue;
        }
        const bool rest = note.rest || note.noteNum <= 0;
        if (rest) {
            // A rest breaks a tie, so held notes are released before the time moves on.
            endTies();
            mEvents.append(noteOff(now(), track, note.channel, note.noteNum));
        } else {
            const PitchKey pitch(int(note.noteName), note.octave);
            const auto tie = pendingTies.find(pitch);
            if (tie != pendingTies.end()) {
                // The pitch is already sounding, so no second note-on is written. The last note of
                // the tie leaves the map here and is released below like a plain note; left in the
                // map, it would get a second release from endTies.
                if (!note.tied)
                    pendingTies.erase(tie);
            } else {
                mEvents.append(channelEvent(NoteOn, now(), track, 0x90, note.channel, transpose + note.noteNum, note.velocity));
                if (note.tied)
                    pendingTies.insert(pitch, note.channel);
            }
            // A note without length is a chord member: it starts now, and its release waits for
            // the next note with a length, which carries the duration of the chord.
            if (note.ticks() == 0) {
                pendingChord.append(note);
                continue;
            }
        }

        wide += note.ticks();
        // The last note jumps to the computed end, which absorbs the rounding of the notes before
        // it. The extra tick given to first and inner notes below therefore never delays what
        // follows a tuplet whose end is known.
        if (note.tupletPosition == TDuration::TupletLast) {
            if (tupletEnd > 0)
                wide = tupletEnd;
            tupletEnd = 0;
        } else if ((note.tupletPosition == TDuration::TupletFirst || note.tupletPosition == TDuration::TupletInner)
                   && (note.duration == 4 || note.duration == 8 || note.duration == 16)) {
            ++wide;
        }
        if (rest) {
            // The second release stands at the end of the rest, so that even a closing silence has
            // an event at its last tick.
            mEvents.append(noteOff(now(), track, note.channel, note.noteNum));
            continue;
        }
        if (!note.tied)
            mEvents.append(noteOff(now(), track, note.channel, transpose + note.noteNum));
        for (const TMidiPlayNote &member : std::as_const(pendingChord)) {
            if (!member.tied)
                mEvents.append(noteOff(now(), track, member.channel, transpose + member.noteNum));
        }
        pendingChord.clear();
    }
    // A tie that the list never resolves is closed at the end, so that its note does not hang.
    endTies();
    return now();
}

void TSMF::setPlayList(const TMidiPlayList &list, int anacrusisTicks)
{
    clear();
    mAnacrusisTicks = anacrusisTicks;
    addPlayList(list, 0, 1, 0);
}

// The front is built as a song of its own with default metre and tempo, which prepend then
// compares with those of this song.
void TSMF::prependPlayList(const TMidiPlayList &list)
{
    TSMF front;
    front.addPlayList(list, 0, 1, 0);
    front.sortEvents();
    prepend(front);
}

int TSMF::addPart(const TMidiPlayPart &part, int startTick)
{
    const int track = part.partNumber();
    mEvents.append(channelEvent(ChannelVolume, startTick, track, 0xB0, part.channel(), 7, part.effectiveVolume()));
    // Instruments count from 1 and program bytes from 0, so instrument 1 sends 0. Instrument 0 and
    // the percussion channel send no program change.
    if (part.channel() != TMidiPlayPart::PercussionChannel && part.instrument() > 0)
        mEvents.append(channelEvent(ProgramChange, startTick, track, 0xC0, part.channel(), part.instrument() - 1, 0));
    return addPlayList(part.notes(), startTick, track, part.transpose());
}

int TSMF::addParts(const TMidiPlayParts &parts, int startTick)
{
    QList<int> channels; // distinct, ascending
    for (const TMidiPlayPart &part : parts)
        channels.append(part.channel());
    std::sort(channels.begin(), channels.end());
    channels.erase(std::unique(channels.begin(), channels.end()), channels.end());
    const int maxChannel = channels.isEmpty() ? 0 : channels.constLast();

    // Renumbering works on a copy; the caller's parts keep their channels.
    TMidiPlayParts remapped = parts;
    if (maxChannel > 15) {
        if (channels.size() > 15) {
            qCWarning(lcSmf) << "TMidiPlayParts channels could not be reampped, maxChannel:" << maxChannel
                             << "channelCount:" << channels.size();
        } else {
            // Drums stay on the percussion channel; the other channels are renumbered
            // around it, so that no melodic part lands there.
            QMap<int, int> map;
            // With channels 1, 10 and 17, where 10 is percussion, 1 stays 1, 10 stays 10 and 17
            // becomes 2.
            int next = 1;
            for (int channel : std::as_const(channels)) {
                if (channel == TMidiPlayPart::PercussionChannel) {
                    map.insert(channel, channel);
                    continue;
                }
                if (next == TMidiPlayPart::PercussionChannel)
                    ++next;
                map.insert(channel, next++);
            }
            qCDebug(lcSmf) << "TMidiPlayParts channels remapped, maxChannel:" << maxChannel << "channelCount:" << channels.size()
                           << "map:" << map;
            for (TMidiPlayPart &part : remapped)
                part.setChannel(map.value(part.channel()));
        }
    }

    int end = startTick;
    for (const TMidiPlayPart &part : std::as_const(remapped))
        end = std::max(end, addPart(part, startTick));
    sortEvents();
    return end;
}

int TSMF::setParts(const TMidiPlayParts &parts)
{
    clear();
    mTimeSig = parts.timeSig;
    // A tempo of 0 means that the parts name none, and mTempo stays as clear() left it.
    if (parts.tempo != 0)
        mTempo = parts.tempo;
    mKey = parts.key;
    mAnacrusisTicks = parts.anacrusisTicks;
    mNotationStartTicks = parts.notationStartTicks;
    return addParts(parts, 0);
}

void TSMF::addBeatAccents(int track, int amount, int timeSig, const QString &groupingText)
{
    TSmfMetre metre;
    if (!TSmfMetre::find(timeSig, metre))
        return;
    // "S" names the standard grouping, as in the level settings.
    const bool standard = groupingText.isEmpty() || groupingText == QLatin1String("S");
    const QString text = standard ? TTimeSigData::timeSig(timeSig).defaultGroupingText() : groupingText;
    QList<int> groups;
    // Text that does not parse as groups for this metre leaves one group, so only the downbeat is
    // accented.
    if (!parseGroupingText(text, metre.beats, groups))
        groups = { metre.beats };
    // Ticks of one counted note. In 7/8 it is 128, and a 3+2+2 grouping puts the accents at 0, 384
    // and 640 of the 896 ticks in a bar.
    const int unit = 1024 / metre.beatType;
    QList<int> accents;
    int position = 0;
    for (int group : std::as_const(groups)) {
        accents.append(position);
        position += group * unit;
    }
    // Later groups get about four fifths of the downbeat's accent: an amount of 40 gives 40 * 91 /
    // 115 = 31.
    const int secondary = amount * 91 / 115;
    const int origin = mStartOffset + (mCountInTicks > 0 ? mCountInTicks : mAnacrusisTicks);
    const int barTicks = metre.barTicks();
    for (Event &event : mEvents) {
        if (event.type != NoteOn || event.track != track || event.tick < mStartOffset)
            continue;
        if (event.tick >= mAccentExclusionStart && event.tick < mAccentExclusionStart + mAnacrusisTicks)
            continue;
        // The remainder keeps the sign of the difference. With a pickup of 256 ticks in 4/4, a
        // note at tick 0 gives -256, which is no accent position.
        const int at = (event.tick - origin) % barTicks;
        if (!accents.contains(at))
            continue;
        const int velocity = std::clamp(int((event.message >> 16) & 0x7F) + (at == 0 ? amount : secondary), 0, 127);
        event.message = (event.message & ~quint32(0xFF0000)) | quint32(velocity) << 16;
    }
}

void TSMF::addMetronome(int metronomeBars, int countInBars, const TMetronomeOptions &options, const QString &groupingText,
                        int countInTimeSig, int countInTempo, int emphasis)
{
    // Taken before the count-in changes mCountInTicks: the metronome bars are laid at the present
    // content start and then shifted together with the music.
    const int start = contentStartTick();
    if (metronomeBars != 0) {
        addPlayList(TMidiPlayList::metronomeBar(options, mTimeSig, metronomeBars, groupingText), start, MetronomeTrack, 0);
        if (!groupingText.isEmpty())
            addBeatAccents(MetronomeTrack, emphasis, mTimeSig, groupingText);
    }
    if (countInBars > 0) {
        const int timeSig = countInTimeSig == NoTimeSig ? mTimeSig : countInTimeSig;
        const int tempo = countInTempo == 0 ? mTempo : countInTempo;
        TSmfMetre metre;
        // An unknown number leaves the metre at its default of 4/4.
        TSmfMetre::find(timeSig, metre);
        mCountInTicks = countInBars * metre.barTicks();
        // The pickup overlaps the end of the count-in. With one bar of 4/4 and a pickup of 256,
        // everything moves by 1024 - 256 = 768, so the first full bar starts at 1024. Count-in
        // events are added after this shift, or they would move too.
        shiftEvents(mCountInTicks - mAnacrusisTicks, countInBars);
        const bool otherTimeSig = timeSig != mTimeSig;
        const bool otherTempo = tempo != mTempo;
        if (otherTimeSig) {
            qCDebug(lcSmf) << "addMetronome countIn: timeSig" << TTimeSigData::timeSigName(timeSig);
            mEvents.append(metaEvent(TimeSignature, 0, CountInTrack, quint32(timeSig)));
        }
        if (otherTempo) {
            qCDebug(lcSmf) << "addMetronome countIn: tempo" << tempo;
            mEvents.append(metaEvent(Tempo, 0, CountInTrack, quint32(microsecondsPerQuarter(tempo, timeSig))));
        }
        // The grouping text belongs to the song's metre and is dropped when the count-in uses
        // another.
        const QString countInGrouping = otherTimeSig ? QString() : groupingText;
        addPlayList(TMidiPlayList::metronomeBar(options, timeSig, countInBars, countInGrouping), 0, CountInTrack, 0);
        if (!countInGrouping.isEmpty())
            addBeatAccents(CountInTrack, emphasis, timeSig, countInGrouping);
        // The song's own metre, and likewise its tempo, come back one tick before the first full
        // bar, so they are in force when it starts.
        if (otherTimeSig && mTimeSig != NoTimeSig)
            mEvents.append(metaEvent(TimeSignature, mCountInTicks - 1, CountInTrack, quint32(mTimeSig)));
        if (otherTempo && mTempo > 0)
            mEvents.append(metaEvent(Tempo, mCountInTicks - 1, CountInTrack, quint32(microsecondsPerQuarter(mTempo, mTimeSig))));
    }
    sortEvents();
}

// Keeps tracks 1 and 2 for the two feel or tracks 4 and 5 otherwise, and removes both 2 and 5 when
// drums are off.
void TSMF::adjustJazChoPro(bool bassTwoFeel, bool playBass, bool playDrums, bool quieterBass)
{
    int drumsOffset = 0;
    int drumTrack = 0;
    if (bassTwoFeel) {
        removeTrack(4);
        drumsOffset = quieterBass ? -35 : -20;
        if (quieterBass)
            adjustTrackVelocity(1, -20);
        drumTrack = 2;
    } else {
        removeTrack(1);
        drumsOffset = quieterBass ? -45 : -30;
        if (quieterBass)
            adjustTrackVelocity(4, -30);
        drumTrack = 5;
    }
    adjustTrackVelocity(drumTrack, drumsOffset);
    if (!playDrums) {
        removeTrack(2);
        removeTrack(5);
    } else {
        removeTrack(bassTwoFeel ? 5 : 2);
    }
    if (!playBass)
        setChannelProgram(2, 1);

    QList<int> tracks;
    for (const Event &event : std::as_const(mEvents))
        tracks.append(event.track);
    std::sort(tracks.begin(), tracks.end());
    tracks.erase(std::unique(tracks.begin(), tracks.end()), tracks.end());
    qCDebug(lcSmf) << "adjustJazChoPro:" << "bassTwoFeel" << bassTwoFeel << "playBass" << playBass << "playDrums" << playDrums
                   << "amended track list" << tracks;
}

// Returns the latest tick among the copied events, or tickOffset when none is copied. Skipped
// metronome events do not count.
int TSMF::merge(const TSMF &other, int tickOffset, bool includeMetronome)
{
    int latest = tickOffset;
    for (Event event : other.mEvents) {
        if (event.track == MetronomeTrack && !includeMetronome)
            continue;
        event.tick += tickOffset;
        latest = std::max(latest, event.tick);
        mEvents.append(event);
    }
    return latest;
}

void TSMF::prepend(const TSMF &other)
{
    // These events are put at tick 0 before the shift, so they travel to the seam and restore this
    // song's metre and tempo after the front section.
    if (mTimeSig != other.mTimeSig && mTimeSig != NoTimeSig)
        mEvents.prepend(metaEvent(TimeSignature, 0, 1, quint32(mTimeSig)));
    if (mTempo != other.mTempo && mTempo > 0)
        mEvents.prepend(metaEvent(Tempo, 0, 1, quint32(microsecondsPerQuarter(mTempo, mTimeSig))));
    mStartOffset = other.lastEventTick();
    // Only this song's events move; the other's are appended afterwards and keep their ticks.
    shiftEvents(mStartOffset, 0);
    mEvents.append(other.mEvents);
    sortEvents();
}

// For each channel except percussion, the first note-on or program change in list order decides: a
// note-on first means that no program was set in time. The events must therefore be in time order
// already.
void TSMF::ensureProgramChanges(int program)
{
    bool inserted = false;
    for (int channel = 1; channel <= 16; ++channel) {
        if (channel == TMidiPlayPart::PercussionChannel)
            continue;
        for (const Event &event : std::as_const(mEvents)) {
            if (int(event.message & 0x0F) + 1 != channel || (event.type != ProgramChange && event.type != NoteOn))
                continue;
            if (event.type == NoteOn) {
                // Prepending can invalidate the running loop and its event reference, so the loop
                // has to be left right after it.
                Event change = channelEvent(ProgramChange, 0, 1, 0xC0, channel, program - 1, 0);
                change.bar = 0;
                mEvents.prepend(change);
                inserted = true;
            }
            break;
        }
    }
    if (inserted)
        sortEvents();
}
