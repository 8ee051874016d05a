/*
 * Turns a part's measures into play lists and text, and builds voices back from them. Loading runs
 * through PlayNotesLoadRange, which the other loaders reach with bars taken from a score, with one
 * repeated meter, or with neither. Text is parsed into a play list first and then takes the same
 * route. For playback, PlayPartsAppend makes one play part per voice, and PlayPartsGet applies
 * channels once they are all in.
 */
#include "notation/part/notation_part.h"

#include "content/reference/instrument_data.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_ticks.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/midi_play_parts.h"

#include <algorithm>

namespace {

// Octaves by which the instrument of the key range is written above its sound.
int keyRangeOctave(int keyRangeNumber)
{
    return TInstrumentData::instance().findKeyRange(keyRangeNumber)->octave;
}

constexpr int kOctaveSemitones = 12;

} // namespace

void TNotationPart::PlayNotesGet(TMidiPlayList &list, int voiceIndex) const
{
    list.clear();
    for (int i = 0; i < Count(); ++i)
        MeasureAt(i)->PlayNotesAppend(list, voiceIndex);
}

void TNotationPart::PlayNotesLoad(const TMidiPlayList &list, TNotationScore *barSource, int voiceIndex, int stemDir,
                                  bool clear)
{
    PlayNotesLoadRange(list, 0, int(list.size()) - 1, barSource, PlayMeterNone, voiceIndex, stemDir, clear, QString(),
                       QString(), true);
}

void TNotationPart::PlayNotesLoadMeter(const TMidiPlayList &list, int meterCode, int voiceIndex, int stemDir,
                                       bool clear)
{
    PlayNotesLoadRange(list, 0, int(list.size()) - 1, nullptr, meterCode, voiceIndex, stemDir, clear, QString(),
                       QString(), true);
}

// Returns the index after the last entry consumed, or first when nothing was. Only voice 0 acts on
// clear, so voices can be loaded in turn from 0 upwards without wiping one another.
int TNotationPart::PlayNotesLoadRange(const TMidiPlayList &list, int first, int last, TNotationScore *barSource,
                                      int meterCode, int voiceIndex, int stemDir, bool clear,
                                      const QString &beamGrouping, const QString &beatGrouping, bool timeSigCopy)
{
    if (voiceIndex < 0 || first < 0)
        return first;
    last = std::min(last, int(list.size()) - 1);
    if (clear && voiceIndex == 0)
        Clear();
    const bool inBars = barSource || meterCode != PlayMeterNone;
    TNotationVoice *voice = nullptr;
    // Without bars the whole list is appended to one voice of the first measure, which is made if
    // the part has none.
    if (!inBars) {
        voice = (Count() > 0 ? MeasureAt(0) : MeasureAdd(-1))->Voice(voiceIndex);
        voice->voiceIndex = voiceIndex;
        voice->stemDirection = stemDir;
    }
    int offset = 0;
    int barLength = 0;
    int lastBar = -1;
    int tupletEnd = 0;
    int i = first;
    for (; i <= last; ++i) {
        if (list.at(i).callBack)
            continue;
        // Both counts start at 0, so the first note opens bar 0. Callbacks are skipped before this
        // test, so trailing ones open no bar. An event longer than the rest of its bar stays whole
        // in it.
        if (inBars && offset >= barLength) {
            const int m = ++lastBar;
            TNotationMeasure *measure = Measure(m);
            if (barSource) {
                const TNotationBar *bar = barSource->Bar(m);
                barLength = bar->Length();
                if (measure->timeSigCopyBar)
                    measure->MeterFromBar(*bar);
            } else {
                barLength = meterBarTicks(meterCode);
                measure->meterCode = meterCode;
                measure->beamGrouping = beamGrouping;
                measure->beatGrouping = beatGrouping;
                measure->timeSigCopyBar = timeSigCopy;
            }
            voice = measure->Voice(voiceIndex);
            voice->voiceIndex = voiceIndex;
            voice->stemDirection = stemDir;
            // Each bar reached has this voice cleared even when clear is false; bars beyond the
            // end of the list are not touched.
            voice->Clear();
            offset = 0;
            tupletEnd = 0;
        }
        const TMidiPlayNote &entry = list.at(i);
        int chordEnd = i;
        // A pitched entry of duration 0 belongs to a chord closed by the next entry that has a
        // length: durations 0, 0, 96 at indexes 4 to 6 give chordEnd 6.
        if (!entry.rest && entry.noteName != TNoteNameNS::nnNone && entry.duration == 0) {
            chordEnd = i + 1;
            while (chordEnd < last && list.at(chordEnd).duration == 0)
                ++chordEnd;
            chordEnd = std::min(chordEnd, last);
        }
        auto *event = new TNotationEvent;
        event->PlayNotesLoad(list, i, chordEnd, stemDir);
        voice->Append(event);
        // The tuplet's end is fixed from its base length, so rounded event lengths cannot shift
        // what follows. Starting at 96 with a base of 48 ticks and tupletRight 2, it ends at 192,
        // and the closing event moves offset there whatever its own duration.
        if (event->tupletPosition == TNotationTupletPositionNS::TupletStart)
            tupletEnd = offset + durationToTicks(event->tupletBase, 0, NotationWholeTicks) * event->tupletRight;
        event->offset = offset;
        if (event->tupletPosition == TNotationTupletPositionNS::TupletEnd && offset < tupletEnd)
            offset = tupletEnd;
        else
            offset += event->Duration(true);
        i = chordEnd;
    }
    return i;
}

QString TNotationPart::PlayStringGet(int voiceIndex) const
{
    QString text;
    for (int i = 0; i < Count(); ++i)
        text += MeasureAt(i)->PlayStringGet(voiceIndex);
    return text;
}

void TNotationPart::PlayStringLoad(const QString &text, TNotationScore *barSource, int voiceIndex, int stemDir,
                                   bool clear)
{
    TMidiPlayList list;
    list.appendNoteString(text, true);
    for (TMidiPlayNote &entry : list)
        entry.channel = 1;
    PlayNotesLoad(list, barSource, voiceIndex, stemDir, clear);
}

void TNotationPart::PlayPartFill(TMidiPlayPart &playPart, int partNumber) const
{
    playPart.setPartNumber(partNumber);
    playPart.setClef(clefType);
    playPart.setChannel(playChannel);
    playPart.setVolume(playChannelVolume);
    playPart.setInstrument(playInstrument);
    playPart.setName(partName);
    // The written shift less the key range's octave, in semitones: clefShift 1 with octave 1 gives
    // 0, clefShift -1 with octave 1 gives -24.
    if (instrumentKeyRangeNum > 0)
        playPart.setTranspose((clefShift - keyRangeOctave(instrumentKeyRangeNum)) * kOctaveSemitones);
    else if (clefType != TClefTypeNS::ctPercussion && clefShift != 0)
        playPart.setTranspose(clefShift * kOctaveSemitones);
}

void TNotationPart::PlayPartsAppend(TMidiPlayParts &parts, int partNumber) const
{
    const int voiceCount = VoiceCountMax();
    // A part without voices still yields one play part, with its settings but no notes.
    for (int v = 0; v < std::max(voiceCount, 1); ++v) {
        TMidiPlayPart playPart;
        if (voiceCount > 0) {
            for (int i = 0; i < Count(); ++i)
                MeasureAt(i)->PlayNotesAppend(playPart.notes(), v);
        }
        PlayPartFill(playPart, partNumber);
        if (voiceCount > 1)
            playPart.setLabel(tr("Part %1 Voice %2").arg(partNumber).arg(v + 1));
        else
            playPart.setLabel(tr("Part %1").arg(partNumber));
        parts.append(playPart);
    }
}

void TNotationPart::PlayPartsGet(TMidiPlayParts &parts) const
{
    parts.clear();
    PlayPartsAppend(parts, 1);
    parts.applyChannels();
}
