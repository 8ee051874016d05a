/*
 * Turns the score into MIDI play parts and back, and starts playback of all of it, one part, one
 * bar or the selection. Most play calls collect their notes in a TMidiPlayParts and pass it to
 * PlayPrepared, which stops earlier sound, builds the file, stores the played range and starts the
 * player. PlayTickToBarBeat later uses the stored offset to turn player ticks into a place in the
 * score.
 */
#include "notation/model/notation_score.h"

#include "content/music/notation_ticks.h"
#include "content/music/time_sig_data.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_ticks.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/midi_play_parts.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"

#include <QtCore/QSet>

#include <algorithm>

using namespace TNotationPlayModeNS;

namespace {

// Meter code of a bar without a meter; wherever it is met in playback, CommonTime takes its place.
constexpr int NoMeter = 42;
constexpr int CommonTime = 8;

TMetronomeOptions scoreMetronome()
{
    TMetronomeOptions options;
    options.start = 76; // high wood block
    options.beat = 77;  // low wood block
    return options;
}

// Stops whatever sounds and opens the MIDI output (an open error is not the score's to show).
TMidiPlay *readyPlayer()
{
    // Also called when there is nothing to play, since its first effect is to silence what is
    // sounding.
    TAudioSystem *audio = TAudioSystem::instance();
    TMidiPlay *player = audio->midiPlay();
    player->playStop();
    audio->stopWavePlay();
    player->setOpen(true);
    return player;
}

} // namespace

// Clears parts before filling the header, so it must run before any part is appended. The meter is
// that of the first bar, and defaultMeter counts only while the score has no bars.
void TNotationScore::PlayPartsHeaderFill(TMidiPlayParts &parts) const
{
    parts.clear();
    parts.anacrusisTicks = notationTicksTo1024(anacrusisLength);
    parts.headerFlag = anacrusisCompensating;
    parts.notationStartTicks = notationTicksTo1024(extractStartOffset);
    parts.key = KeyGet();
    parts.tempo = playTempo;
    const int meter = BarCount() > 0 ? BarAt(0)->meterCode : defaultMeter;
    parts.timeSig = meter == NoMeter ? CommonTime : meter;
}

// A negative part collects all parts; an index past the last one leaves just the header. Parts are
// numbered from 1 in the result.
void TNotationScore::SMFBuild(TMidiPlayParts &parts, int part, bool assignChannels) const
{
    PlayPartsHeaderFill(parts);
    if (part >= 0) {
        if (part < this->parts.Count())
            Part(part)->PlayPartsAppend(parts, part + 1);
    } else {
        for (int p = 0; p < this->parts.Count(); ++p)
            Part(p)->PlayPartsAppend(parts, p + 1);
    }
    if (assignChannels) {
        // Channels made distinct: the first entry on a channel keeps it, later ones and
        // entries without a channel take the lowest free one; drums stay on 10.
        QSet<int> used{ TMidiPlayPart::PercussionChannel };
        // Channels in use are collected before any are handed out, so that a free one never
        // clashes with a later entry. Channels 1, 1, 0, 3 become 1, 2, 4, 3: the third entry skips
        // 3 because the fourth already holds it.
        for (const TMidiPlayPart &entry : std::as_const(parts)) {
            if (entry.channel() > 0)
                used.insert(entry.channel());
        }
        QSet<int> taken;
        for (TMidiPlayPart &entry : parts) {
            const int channel = entry.channel();
            if (channel == TMidiPlayPart::PercussionChannel)
                continue;
            if (channel > 0 && !taken.contains(channel)) {
                taken.insert(channel);
                continue;
            }
            int free = 1;
            while (free <= 15 && used.contains(free))
                ++free;
            // When 1 to 15 are all in use, each further entry gets 16, so several may share it.
            if (free > 15)
                free = 16;
            used.insert(free);
            taken.insert(free);
            entry.setChannel(free);
        }
    }
    if (defaultInstruments)
        parts.setMelodicInstrumentsDefault();
    parts.applyChannels();
}

// Replaces the whole score. The header values are set before the parts are added, because the
// anacrusis bar and the key signature of each pitched part are taken from them.
void TNotationScore::SMFLoad(const TMidiPlayParts &parts)
{
    Clear();
    KeySet(parts.key);
    // A tempo of zero or less leaves the score's present tempo in place.
    if (parts.tempo > 0)
        playTempo = parts.tempo;
    defaultMeter = parts.timeSig;
    anacrusisLength = ticks1024ToNotation(parts.anacrusisTicks);
    anacrusisCompensating = parts.headerFlag;
    if (anacrusisLength > 0)
        BarAdd(-1); // takes the anacrusis length as its own
    bool firstPitched = true;
    for (const TMidiPlayPart &entry : parts) {
        TNotationPart *part = PartAdd(-1);
        part->ClefSet(entry.clef());
        part->partName = entry.name();
        part->playChannel = entry.channel();
        part->playInstrument = entry.instrument();
        part->playChannelVolume = entry.volume();
        if (entry.clef() == TClefTypeNS::ctPercussion) {
            part->KeySigSet(TKeySignature());
            part->StaffLinesSet(1);
            part->StemDirSet(0, TNotationStemDirectionNS::StemUp);
        } else {
            part->KeySigSet(KeySigGet());
            // Play parts transpose by semitones, the staff by whole octaves.
            part->clefShift = std::clamp(entry.transpose() / 12, -2, 2);
            // Only the first part that is not percussion decides the score's default clef.
            if (firstPitched) {
                defaultClefValue = entry.clef();
                defaultClefKind = entry.clef();
                firstPitched = false;
            }
        }
        part->PlayNotesLoad(entry.notes(), this, 0, part->voiceOptions[0].stemDir, false);
    }
    PartsMeasuresEqualize();
    // Needs the final bar count, so it follows the equalizing. With a full bar of 9600 ticks and
    // an anacrusis of 2400, the last bar gets 7200. The count test keeps the anacrusis bar from
    // being treated as its own completion.
    if (anacrusisLength > 0 && anacrusisCompensating && BarCount() > 1) {
        // The last bar completes the anacrusis to a full bar.
        TNotationBar *last = BarAt(BarCount() - 1);
        last->meterCode = defaultMeter;
        last->irregularBarLength = meterBarTicks(defaultMeter) - anacrusisLength;
        last->beatGrouping = defaultBeatGrouping;
        last->beamGrouping = defaultBeamGrouping;
    }
}

void TNotationScore::PlayPrepared(TMidiPlayParts &parts, int metronomeBars, int firstPart, int lastPart, int offset)
{
    // Comes before the empty test so that a request with nothing to play still stops earlier
    // sound.
    TMidiPlay *player = readyPlayer();
    if (!playMetronome)
        metronomeBars = 0;
    if (parts.isEmpty())
        return;
    TSMF file;
    file.setParts(parts);
    // The count-in does not depend on playMetronome, so it can sound with metronomeBars at 0.
    if (metronomeBars > 0 || playCountIn > 0)
        file.addMetronome(metronomeBars, playCountIn, scoreMetronome(), defaultBeatGrouping, TSMF::NoTimeSig, 0, 0);
    // Stored before the player starts, because PlayTickToBarBeat adds this offset to each tick it
    // is asked about.
    PlayRangeSet(firstPart, lastPart, offset);
    if (hostWidget)
        player->setNotation(hostWidget);
    player->playSMF(file, tempoFromScore, metronomeBars > 0, 0);
}

// Returns false when the score gives no parts; earlier sound is stopped in that case too.
bool TNotationScore::Play()
{
    TMidiPlayParts parts;
    SMFBuild(parts, -1, false);
    if (parts.isEmpty()) {
        readyPlayer();
        return false;
    }
    PlayPrepared(parts, BarCountFull(), 0, this->parts.Count() - 1, 0);
    return true;
}

// An index out of range returns before the player is touched, so whatever sounds goes on.
void TNotationScore::PlayOnePart(int part)
{
    if (part < 0 || part >= parts.Count())
        return;
    TMidiPlayParts playParts;
    PlayPartsHeaderFill(playParts);
    Part(part)->PlayPartsGet(playParts);
    if (defaultInstruments) {
        playParts.setMelodicInstrumentsDefault();
        playParts.applyChannels();
    }
    PlayPrepared(playParts, BarCountFull(), part, part, 0);
}

void TNotationScore::PlayBar(int bar)
{
    // A negative bar repeats the stored range: a single part when both ends are equal, otherwise
    // the whole score.
    if (bar < 0) {
        if (playPositionFirstPart == playPositionLastPart)
            PlayOnePart(playPositionFirstPart);
        else
            Play();
        return;
    }
    if (bar >= BarCount())
        return;
    // The header is filled by hand because the meter must come from this bar and not from the
    // first; the anacrusis values stay as TMidiPlayParts sets them up.
    TMidiPlayParts playParts;
    const int meter = BarAt(bar)->meterCode;
    playParts.timeSig = meter == NoMeter ? CommonTime : meter;
    playParts.tempo = playTempo;
    playParts.key = KeyGet();
    if (playPositionFirstPart == playPositionLastPart && playPositionFirstPart >= 0 && playPositionFirstPart < parts.Count()) {
        const TNotationPart *part = Part(playPositionFirstPart);
        if (TNotationMeasure *measure = part->MeasureAt(bar))
            measure->PlayPartsGet(playParts, *part, playPositionFirstPart + 1);
    } else {
        BarAt(bar)->PlayPartsGet(playParts, parts);
    }
    if (defaultInstruments) {
        playParts.setMelodicInstrumentsDefault();
        playParts.applyChannels();
    }
    // The stored range stays; count-in bars but no metronome.
    TMidiPlay *player = readyPlayer();
    if (playParts.isEmpty())
        return;
    TSMF file;
    file.setParts(playParts);
    if (playCountIn > 0)
        file.addMetronome(0, playCountIn, scoreMetronome(), defaultBeatGrouping, TSMF::NoTimeSig, 0, 0);
    if (hostWidget)
        player->setNotation(hostWidget);
    player->playSMF(file, tempoFromScore, false, 0);
}

// Tries the scopes from the narrowest to the widest and plays the first whose flag is set and
// whose cursor target exists. An event flag without a playable event therefore falls through to
// the measure, bar, part or whole score.
void TNotationScore::SelectionPlay()
{
    const auto barStart = [this](int barIndex) {
        int start = 0;
        for (int b = 0; b < barIndex && b < BarCount(); ++b)
            start += BarAt(b)->Length();
        return start;
    };
    TMidiPlayParts playParts;
    PlayPartsHeaderFill(playParts);
    const int partIndex = cursor.part ? parts.IndexOf(cursor.part) : -1;
    int metronomeBars = 0;
    int first = 0;
    int last = parts.Count() - 1;
    int offset = 0;
    auto *event = dynamic_cast<TNotationEvent *>(cursor.event);
    if ((selectionScope & PlayEvent) && event && cursor.part && partIndex >= 0) {
        TMidiPlayPart playPart;
        cursor.part->PlayPartFill(playPart, partIndex + 1);
        event->PlayNotesGet(playPart.notes());
        playParts.append(playPart);
        playParts.applyChannels();
        first = last = partIndex;
        // Two bars of 9600 ticks before the cursor's bar and an event 2400 ticks into it give
        // 21600, so the player's tick 0 maps to the event itself.
        offset = barStart(cursor.barIndex) + event->offset;
    } else if ((selectionScope & PlayMeasure) && cursor.measure && cursor.part && partIndex >= 0) {
        cursor.measure->PlayPartsGet(playParts, *cursor.part, partIndex + 1);
        metronomeBars = 1;
        first = last = partIndex;
        offset = barStart(cursor.barIndex);
    } else if ((selectionScope & TNotationPlayModeNS::PlayBar) && cursor.bar) {
        // The flag tested for this branch is qualified because plain PlayBar would name the member
        // function here.
        cursor.bar->PlayPartsGet(playParts, parts);
        metronomeBars = 1;
        offset = barStart(cursor.barIndex);
    } else if ((selectionScope & PlayPart) && cursor.part && partIndex >= 0) {
        cursor.part->PlayPartsGet(playParts);
        metronomeBars = BarCountFull();
        first = last = partIndex;
    } else if ((selectionScope & PlayAll) && cursor.system) {
        SMFBuild(playParts, -1, false);
        metronomeBars = BarCountFull();
    } else {
        readyPlayer();
        return;
    }
    if (defaultInstruments) {
        playParts.setMelodicInstrumentsDefault();
        playParts.applyChannels();
    }
    PlayPrepared(playParts, metronomeBars, first, last, offset);
}

void TNotationScore::PlayRangeSet(int firstPart, int lastPart, int offset)
{
    playPositionFirstPart = firstPart;
    playPositionLastPart = lastPart;
    playOffset = offset;
    EnsureVisible(QRect(0, 0, 1, 1), 50, 50);
}

// Returns false, with the results untouched, for a negative position or one past the last bar. The
// remainder is in notation ticks, not in the player's.
bool TNotationScore::PlayTickToBarBeat(int ticks, int &bar, int &beat, int &remainder) const
{
    if (ticks < 0)
        return false;
    // The offset is in notation ticks, so it is added after the conversion.
    const int position = ticks1024ToNotation(ticks) + playOffset;
    if (position < 0 || BarCount() == 0)
        return false;
    int start = 0;
    for (int b = 0; b < BarCount(); ++b) {
        const TNotationBar *notationBar = BarAt(b);
        const int length = notationBar->Length();
        if (position < start + length) {
            const int meter = notationBar->meterCode == NoMeter ? CommonTime : notationBar->meterCode;
            const int beatType = TTimeSigData::timeSig(meter).beatType;
            if (beatType <= 0)
                return false;
            // A whole note is 9600 ticks, so a beat type of 4 gives 2400. A position 3000 ticks
            // into the bar is then beat 2 with remainder 600.
            const int beatLength = 9600 / beatType;
            // With an anacrusis the first bar counts as bar 0, and without one as bar 1.
            bar = anacrusisLength > 0 ? b : b + 1;
            beat = (position - start) / beatLength + 1;
            remainder = (position - start) % beatLength;
            return true;
        }
        start += length;
    }
    return false;
}
