/*
 * Holds the parts of a bar that work on its voices and settings: copying and splitting, creating
 * voices, filling them with rests, and measuring how far their events reach. Stem directions and
 * event colours are stored per voice slot in the measure as well as in each voice, so that a voice
 * created later starts with them. Offsets and lengths are in ticks from the start of the bar.
 * Several queries use 0 for "nothing found", and empty voices do not count in them.
 */
#include "notation/measure/notation_measure.h"

#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "notation/model/notation_ticks.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"

#include <algorithm>

TNotationMeasure::TNotationMeasure()
{
    labels[0].position = 0;
    labels[1].position = 1;
}

TNotationMeasure::~TNotationMeasure()
{
    // The reference list points at owned signs and columns: drop it before they go.
    Clear();
}

// With copyVoices the source must be another measure, because the own voices are cleared before
// the source's are cloned. Pointers to the old voices and their events end there.
void TNotationMeasure::Assign(const TNotationMeasure &source, bool copyVoices, bool voiceFlagA, bool voiceFlagB)
{
    barLineColor = source.barLineColor;
    barRestHighlight = source.barRestHighlight;
    barRestHighlightColor = source.barRestHighlightColor;
    beamGrouping = source.beamGrouping;
    beatGrouping = source.beatGrouping;
    clefCopyPrev = source.clefCopyPrev;
    clefShift = source.clefShift;
    clefType = source.clefType;
    divisionColor = source.divisionColor;
    eventColors = source.eventColors;
    irregularBarLength = source.irregularBarLength;
    keySigCopyPrev = source.keySigCopyPrev;
    keySigCount = source.keySigCount;
    keySigFlats = source.keySigFlats;
    keyTonality = source.keyTonality;
    for (int i = 0; i < 2; ++i)
        labels[i].Assign(source.labels[i]);
    spaceBelowExtra = source.spaceBelowExtra;
    spaceAboveExtra = source.spaceAboveExtra;
    minimumAbove = source.minimumAbove;
    minimumBelow = source.minimumBelow;
    partGroup = source.partGroup;
    repeatLeft = source.repeatLeft;
    repeatRight = source.repeatRight;
    staffLines = source.staffLines;
    timeSigCopyBar = source.timeSigCopyBar;
    meterCode = source.meterCode;
    stemDirs = source.stemDirs;
    // A source in the normal edit mode leaves this measure's own key signature sign as it was; the
    // key itself has already been copied through keySigCount and keySigFlats.
    if (source.keySig.editMode != TNotationKeySigEditModeNS::KeySigEditNormal)
        keySig.Assign(source.keySig);
    if (copyVoices) {
        VoicesClear();
        for (int i = 0; i < source.VoiceCount(); ++i)
            voices.Append(source.VoiceAt(i)->Clone(true, voiceFlagA, voiceFlagB));
    }
}

// The caller owns the copy. What Assign leaves alone has its default value there.
TNotationMeasure *TNotationMeasure::Clone(bool copyVoices, bool voiceFlagA, bool voiceFlagB) const
{
    auto *measure = new TNotationMeasure;
    measure->Assign(*this, copyVoices, voiceFlagA, voiceFlagB);
    return measure;
}
TNotationEventDivision *TNotationMeasure::DivisionAt(int offset) const
{
    for (int i = 0; i < divisions.Count(); ++i) {
        TNotationEventDivision *division = divisions.EventDivision(i);
        if (division->offset == offset)
            return division;
        // The columns are in ascending order of offset, so nothing further on can match.
        if (division->offset > offset)
            break;
    }
    return nullptr;
}

TNotationEventDivision *TNotationMeasure::DivisionCovering(int offset) const
{
    const int count = divisions.Count();
    for (int i = 0; i < count; ++i) {
        TNotationEventDivision *division = divisions.EventDivision(i);
        // A column reaches to the start of the next one, whatever its own duration; only the last
        // ends by its duration. With columns at 0 and 2400, the last lasting 1200, offset 2000
        // finds the first, 3000 the second and 3600 none.
        const int end = i + 1 < count ? divisions.EventDivision(i + 1)->offset : division->offset + division->duration;
        if (offset >= division->offset && offset < end)
            return division;
    }
    return nullptr;
}

void TNotationMeasure::DivisionsBarXSet(int barX)
{
    ::DivisionsBarXSet(divisions, barX);
}

void TNotationMeasure::EditableSet(bool flag)
{
    for (int i = 0; i < VoiceCount(); ++i)
        VoiceAt(i)->EditableSetAll(flag);
}

void TNotationMeasure::EventColorSet(int n, const QColor &colour)
{
    // Slots before n are padded with black so that the colour lands at index n: on an empty list,
    // n = 2 gives black, black, colour.
    while (eventColors.size() < n)
        eventColors.append(QColor(Qt::black));
    if (n < eventColors.size())
        eventColors[n] = colour;
    else
        eventColors.append(colour);
    if (n < VoiceCount())
        VoiceAt(n)->eventColor = colour;
}

void TNotationMeasure::EventLocate(const TNotationEvent *event, int &voiceIndex, int &eventIndex) const
{
    for (int i = 0; i < VoiceCount(); ++i) {
        const int index = VoiceAt(i)->IndexOf(event);
        if (index >= 0) {
            voiceIndex = i;
            eventIndex = index;
            return;
        }
    }
    voiceIndex = -1;
    eventIndex = -1;
}

// The earliest end among the voices that have one: ends of 9600, 0 and 4800 give 4800. The result
// is 0 when no voice sounds.
int TNotationMeasure::FilledLength() const
{
    int shortest = 0;
    for (int i = 0; i < VoiceCount(); ++i) {
        const int end = VoiceAt(i)->EndOffsetSounding();
        if (end > 0 && (shortest == 0 || end < shortest))
            shortest = end;
    }
    return shortest;
}

bool TNotationMeasure::HasEvents(int n) const
{
    // A negative n asks about the voices together.
    if (n >= 0)
        return n < VoiceCount() && !VoiceAt(n)->IsEmpty();
    for (int i = 0; i < VoiceCount(); ++i) {
        if (!VoiceAt(i)->IsEmpty())
            return true;
    }
    return false;
}

TKeySignature TNotationMeasure::KeySigGet() const
{
    // Only 0 means sharps. The initial value 2 therefore reads as flats, and passing the result to
    // KeySigSet stores 1 in its place.
    return TKeySignature(keySigCount, keySigFlats == 0);
}

void TNotationMeasure::KeySigSet(const TKeySignature &value)
{
    keySigCount = value.accidentals;
    keySigFlats = value.sharps ? 0 : 1;
}

TNotationMeasureLabel *TNotationMeasure::LabelAdd(const QString &text, int group)
{
    auto *label = new TNotationMeasureLabel;
    label->text = text;
    label->position = group;
    labels[group].labels.append(label);
    return label;
}

// The label may be deleted here, so the pointer must not be used afterwards. A label in the middle
// is only emptied, which keeps the indexes of those after it. With texts a, b, c, clearing b
// leaves three labels; clearing c then deletes both c and b.
void TNotationMeasure::LabelClear(TNotationMeasureLabel *label)
{
    label->text.clear();
    LabelsTrim(label->position);
}

void TNotationMeasure::LabelsTrim(int group)
{
    QList<TNotationMeasureLabel *> &list = labels[group].labels;
    while (!list.isEmpty() && list.constLast()->text.isEmpty())
        delete list.takeLast();
}

QString TNotationMeasure::BeatGroupingGet() const
{
    if (beatGrouping.isEmpty() || beatGrouping == QLatin1String("S"))
        return TTimeSigData::timeSig(meterCode).defaultGroupingText();
    return beatGrouping;
}

// An irregular length takes precedence over the meter, and a bar without a meter counts as ts44.
int TNotationMeasure::LengthTicks() const
{
    if (irregularBarLength != 0)
        return irregularBarLength;
    return meterBarTicks(meterCode == TTimeSigNS::tsNone ? int(TTimeSigNS::ts44) : meterCode);
}

void TNotationMeasure::PercussionVoiceKeep(int n)
{
    if (n < 0 || n >= VoiceCount())
        return;
    VoiceAt(n)->PercussionSet();
    // Runs backwards so that a deletion does not shift the indexes still to be visited. The kept
    // voice ends up at index 0.
    for (int i = VoiceCount() - 1; i >= 0; --i) {
        if (i != n)
            voices.Delete(i);
    }
}

void TNotationMeasure::RestBarFill(TNotationVoice &voice) const
{
    const int code = meterCode == TTimeSigNS::tsNone ? int(TTimeSigNS::ts44) : meterCode;
    voice.timeSigNum = code;
    // A regular bar gets rests that follow its beat grouping; an irregular length need not fit the
    // meter's beats, so it is filled by ticks alone.
    if (irregularBarLength <= 0)
        voice.FillWithGroupingRests(meterBeats(code), BeatGroupingGet(), RestUnit());
    else
        voice.FillWithRests(irregularBarLength, RestUnit());
    voice.GapsCompute();
}

int TNotationMeasure::RestUnit() const
{
    return meterBeatUnit(meterCode == TTimeSigNS::tsNone ? int(TTimeSigNS::ts44) : meterCode);
}

// Voices are compared by event index, not by offset, and a rest merges only if each other voice
// has a noteless event of the same duration and dots there. The other events stay in their voices
// with the rest flag off, so indexes and timing do not move.
bool TNotationMeasure::RestsMerge()
{
    if (VoiceCount() < 2)
        return false;
    bool merged = false;
    TNotationVoice *first = VoiceAt(0);
    for (int i = 0; i < first->Count(); ++i) {
        TNotationEvent *rest = first->Event(i);
        if (!rest->rest)
            continue;
        bool all = true;
        for (int v = 1; v < VoiceCount() && all; ++v) {
            const TNotationVoice *other = VoiceAt(v);
            // NoteCount is tested instead of the rest flag, so events whose flag an earlier merge
            // turned off still match.
            all = i < other->Count() && other->Event(i)->NoteCount() == 0
                  && other->Event(i)->duration == rest->duration && other->Event(i)->dotCount == rest->dotCount;
        }
        if (!all)
            continue;
        rest->stemDirectionWanted = TNotationStemDirectionNS::StemEither;
        rest->restStemFromVoice = false;
        for (int v = 1; v < VoiceCount(); ++v)
            VoiceAt(v)->Event(i)->rest = false;
        merged = true;
    }
    return merged;
}

int TNotationMeasure::ShortestDuration() const
{
    int shortest = 0;
    for (int i = 0; i < VoiceCount(); ++i) {
        const int length = VoiceAt(i)->ShortestLength();
        if (length > 0 && (shortest == 0 || length < shortest))
            shortest = length;
    }
    return shortest;
}

// The caller owns the returned measure. Meter and irregular length are the same in both halves
// afterwards; adjusting them is left to the caller.
TNotationMeasure *TNotationMeasure::SplitAt(int offset, bool tidy)
{
    auto *second = new TNotationMeasure;
    second->Assign(*this, false, false, false);
    // The coloured bar line belongs to the end of the bar and goes with the second half. This
    // reset must follow Assign, or the colour would be lost.
    barLineColor = Qt::black;
    second->clefCopyPrev = true;
    second->keySigCopyPrev = true;
    for (int i = 0; i < VoiceCount(); ++i)
        second->voices.Append(VoiceAt(i)->Split(offset, tidy));
    return second;
}

int TNotationMeasure::StaffBottomY() const
{
    return y + (StaffIsSingleLine() ? 11 : 21);
}

int TNotationMeasure::StaffTopY() const
{
    return y - (StaffIsSingleLine() ? 10 : 20);
}

// n must be 0 to 3, the slots of stemDirs. The value is stored even when the voice does not exist
// yet.
void TNotationMeasure::StemDirSet(int n, int dir)
{
    stemDirs[n] = dir;
    if (n < VoiceCount())
        VoiceAt(n)->stemDirection = dir;
}

TNotationVoice *TNotationMeasure::Voice(int n)
{
    while (n >= VoiceCount()) {
        auto *voice = new TNotationVoice;
        // Before the append, VoiceCount is the index the new voice will get.
        VoiceDefaultsApply(*voice, VoiceCount());
        voices.Append(voice);
    }
    return VoiceAt(n);
}

TNotationVoice *TNotationMeasure::VoiceAdd(int stemDir)
{
    auto *voice = new TNotationVoice;
    VoiceDefaultsApply(*voice, VoiceCount());
    // Set after the defaults, which would overwrite it; the slot in stemDirs keeps its value.
    voice->stemDirection = stemDir;
    voices.Append(voice);
    return voice;
}

// Takes the voice over as it is, without the slot's stem direction, colour or index.
int TNotationMeasure::VoiceAppend(TNotationVoice *voice)
{
    return voices.Append(voice);
}

TNotationVoice *TNotationMeasure::VoiceAt(int n) const
{
    return static_cast<TNotationVoice *>(voices.At(n));
}

void TNotationMeasure::VoiceDefaultsApply(TNotationVoice &voice, int index) const
{
    // Voices beyond the fourth reuse the slots: index 5 takes stemDirs[1]. Colours repeat by the
    // length of their list, which is why an empty one is excluded before the modulo.
    voice.stemDirection = stemDirs[index % 4];
    voice.voiceIndex = index;
    if (!eventColors.isEmpty())
        voice.eventColor = eventColors.at(index % eventColors.size());
}

void TNotationMeasure::VoiceDelete(int n)
{
    if (n >= 0 && n < VoiceCount())
        voices.Delete(n);
}

void TNotationMeasure::VoiceReset(int n, const TNotationVoice *source)
{
    // The rests come first because the copy enters its events over those already in the voice. For
    // the same reason source must not be voice n itself.
    RestBarFill(*Voice(n));
    if (source)
        VoiceEventsCopy(*source, n, false);
}

void TNotationMeasure::VoicesClear()
{
    voices.Clear();
}

// Clears all voices or none. A single note, or a second event in any voice even if it is a rest,
// keeps them all; voices without events do not prevent the clearing.
void TNotationMeasure::VoicesDropIfRestOnly()
{
    for (int i = 0; i < VoiceCount(); ++i) {
        const TNotationVoice *voice = VoiceAt(i);
        if (voice->Count() > 1 || (voice->Count() == 1 && !voice->Event(0)->rest))
            return;
    }
    VoicesClear();
}

// The latest end among the voices, where FilledLength takes the earliest sounding one.
int TNotationMeasure::VoicesEndOffset() const
{
    int end = 0;
    for (int i = 0; i < VoiceCount(); ++i)
        end = std::max(end, VoiceAt(i)->EndOffset());
    return end;
}

void TNotationMeasure::VoicesGapsCompute()
{
    for (int i = 0; i < VoiceCount(); ++i)
        VoiceAt(i)->GapsCompute();
}
