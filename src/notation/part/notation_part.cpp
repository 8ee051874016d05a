/*
 * Keeps one staff of a score as an ordered list of measures, together with the part-wide clef,
 * key, staff lines, voice and playback settings that a new measure starts from. Many setters
 * change the part's value first and then that of one measure or of all, so both levels stay in
 * step. Layout ties the rest together: it carries the accidentals from measure to measure, has the
 * measures place their content, and walks the whole part for beams and tuplets placed by hand.
 * Measures that copy clef or key from the one before depend on their order, which removal has to
 * respect.
 */
#include "notation/part/notation_part.h"

#include "content/reference/instrument_data.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enum_names.h"
#include "notation/model/notation_key_sig.h"
#include "notation/model/notation_logging.h"
#include "notation/model/notation_score.h"
#include "notation/model/notation_staff_position.h"
#include "notation/model/notation_ticks.h"
#include "notation/model/notation_write_changed_p.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "widget/skin/skinning.h"

#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

constexpr int PercussionChannel = 10;
constexpr int PercussionProgram = 38;

} // namespace

TNotationPart::TNotationPart()
    : partNameColor(PartNameColorDefault())
{
}

TNotationPart::~TNotationPart()
{
    // The button goes from view at once, but deleteLater leaves its destruction to the event loop,
    // so a button whose own signal led here is not destroyed while it is still handling it.
    if (labelButton) {
        labelButton->hide();
        labelButton->deleteLater();
    }
}

// Replays the notes of one voice that come before a given event and returns the offset then in
// force for the note's letter in that octave. Measures before measureIndex count in full,
// measureIndex itself only up to eventLimit, which is excluded. The result is 2 when there is no
// note name or the octave lies outside the memory.
int TNotationPart::AccidentalInForce(int measureIndex, int eventLimit, int voiceIndex, int noteName, int octave,
                                     const TNotationScore *score) const
{
    TNotationAccidentalMemory memory;
    accidentalMemoryInit(memory, keySigFlats, keySigCount);
    const int last = std::min(measureIndex, Count() - 1);
    // Nothing carries over a bar line that starts the accidentals afresh: the walk begins
    // at the last such measure, so the cost does not grow with the measure's place.
    int first = std::max(last, 0);
    while (first > 0 && !AccidentalsRestartAt(first, score))
        --first;
    // With accidentals carried over into measures 4 and 5 but not into 3, a query for measure 5
    // covers 3, 4 and 5. An empty part or a negative index gives no pass at all, and the answer
    // then comes from the part's own key signature.
    for (int i = first; i <= last; ++i) {
        const TNotationMeasure *measure = MeasureAt(i);
        // True on the first pass only, since the walk back stopped at the last measure that
        // restarts. It comes before the voice check so that the measure's key counts even where
        // the voice is absent.
        if (AccidentalsRestartAt(i, score))
            accidentalMemoryInit(memory, measure->keySigFlats, measure->keySigCount);
        if (voiceIndex < 0 || voiceIndex >= measure->VoiceCount())
            continue;
        const TNotationVoice *voice = measure->VoiceAt(voiceIndex);
        const int events = i == measureIndex ? std::min(eventLimit, voice->Count()) : voice->Count();
        for (int e = 0; e < events; ++e)
            voice->Event(e)->notes.AccidentalMemoryRecord(memory, false, voiceIndex);
    }
    if (noteName == TNoteNameNS::nnNone || octave < 0 || octave >= int(memory.size()))
        return 2;
    return memory[octave][noteNameLetter(noteName)].offset;
}

// Accidentals carry over into measure i only when everything agrees: it is not the first, the
// score treats such bars as one, the measure copies the previous key, and the bar line before it
// can't be seen. Without a score they restart in each measure.
bool TNotationPart::AccidentalsRestartAt(int i, const TNotationScore *score) const
{
    if (i == 0 || !score || !score->libraryAccidentalsAsOneBar || !MeasureAt(i)->keySigCopyPrev)
        return true;
    // The part may have more measures than the score has bars; the colour of the previous
    // measure's bar line then decides alone. A fully transparent line counts as hidden, just like
    // one of type blNone.
    const TNotationBar *previousBar = i - 1 < score->BarCount() ? score->BarAt(i - 1) : nullptr;
    const bool hidden = (previousBar && previousBar->barLineType == TBarLineTypeNS::blNone)
                        || MeasureAt(i - 1)->barLineColor.alpha() == 0;
    return !hidden;
}

// With wholeMeasures the highlight of each measure decides and voiceIndex plays no part. An empty
// part counts as fully selected.
bool TNotationPart::AllSelected(int voiceIndex, bool wholeMeasures) const
{
    for (int i = 0; i < Count(); ++i) {
        const TNotationMeasure *measure = MeasureAt(i);
        if (wholeMeasures ? !measure->highlighted : !measure->IsSelected(this, voiceIndex))
            return false;
    }
    return true;
}

// Copies the settings in every case, but the measures only with withMeasures; otherwise this part
// keeps the measures it has. The copy is editable only if both copyEditable and the source say so.
void TNotationPart::Assign(const TNotationPart &source, bool withMeasures, bool copyEditable, bool keepEditState)
{
    clefDraw = source.clefDraw;
    editable = copyEditable && source.editable;
    hasBrace = source.hasBrace;
    instrumentNum = source.instrumentNum;
    instrumentKeyRangeNum = source.instrumentKeyRangeNum;
    keySigDraw = source.keySigDraw;
    playChannel = source.playChannel;
    playChannelVolume = source.playChannelVolume;
    playInstrument = source.playInstrument;
    partGroup = source.partGroup;
    partName = source.partName;
    partNameColor = source.partNameColor;
    partNameDraw = source.partNameDraw;
    partNameFont = source.partNameFont;
    playable = source.playable;
    solfegeOptions = source.solfegeOptions;
    records = source.records;
    timeSigDraw = source.timeSigDraw;
    voiceOptions[0] = source.voiceOptions[0];
    voiceOptions[1] = source.voiceOptions[1];
    beamAuto = source.beamAuto;
    clefShift = source.clefShift;
    clefType = source.clefType;
    keySigCount = source.keySigCount;
    keySigFlats = source.keySigFlats;
    staffLines = source.staffLines;
    tupletAuto = source.tupletAuto;
    if (withMeasures) {
        // The source must be another part, as this empties the list before the source's measures
        // are read. The settings are copied first because the clones below are made with the
        // beamAuto taken from the source.
        Clear();
        // The voices keep their notes whatever the tuplet setting: a part whose tuplets
        // are placed by hand must not come out of a copy as empty events.
        for (int i = 0; i < source.Count(); ++i)
            Append(source.MeasureAt(i)->Clone(keepEditState, true, beamAuto));
    }
    if (keepEditState) {
        maxVoicesToEdit = source.maxVoicesToEdit;
    } else {
        // The voice options were copied whole above, marks included, so a copy without edit state
        // has to drop the marks again here.
        maxVoicesToEdit = 0;
        voiceOptions[0].marked = false;
        voiceOptions[1].marked = false;
    }
}

// Colours either the last bar line or all the others, never both: with three measures, lastOnly
// changes measure 2 and the other form measures 0 and 1. Colouring every line takes two calls.
void TNotationPart::BarLineColorSet(const QColor &colour, bool lastOnly)
{
    if (Count() == 0)
        return;
    if (lastOnly) {
        MeasureAt(Count() - 1)->barLineColor = colour;
        return;
    }
    for (int i = 0; i + 1 < Count(); ++i)
        MeasureAt(i)->barLineColor = colour;
}

void TNotationPart::BeamColorsReset(int voiceIndex)
{
    for (int i = 0; i < Count(); ++i) {
        TNotationMeasure *measure = MeasureAt(i);
        if (voiceIndex >= 0 && voiceIndex < measure->VoiceCount())
            measure->VoiceAt(voiceIndex)->BeamColoursClear();
    }
}

// Describes the beaming of the first measure's first voice as group sizes. A full beam on an event
// joins it to the next one, so eight events with full beams on 0 to 2 and 4 to 6 give "4,4", and
// an event without a beam gives a group of 1.
QString TNotationPart::BeamGroupsText() const
{
    if (Count() == 0 || MeasureAt(0)->VoiceCount() == 0)
        return QString();
    const TNotationVoice *voice = MeasureAt(0)->VoiceAt(0);
    QStringList sizes;
    for (int i = 0; i < voice->Count(); ++i) {
        int size = 1;
        // The last event's own beam is not looked at, so a beam that leads over the bar line adds
        // nothing to the last group.
        while (i + 1 < voice->Count() && voice->Event(i)->beams[1][0].style == TNotationBeamStyleNS::BeamFull) {
            ++size;
            ++i;
        }
        sizes.append(QString::number(size));
    }
    return sizes.join(QLatin1Char(','));
}

// Replaces the part's content with one measure on a single line, filled with equal notes on one
// pitch, and has it beamed once automatically as the starting point for editing.
void TNotationPart::BeamingExerciseBuild(int meterCode, const QString &beamGrouping)
{
    Clear();
    // Needed for the Layout call below, which runs AutoBeam only while this is set; it is switched
    // off again at the end.
    beamAuto = true;
    editable = true;
    // Set before MeasureAdd, which copies the part's staff lines into the new measure.
    staffLines = 1;
    TNotationMeasure *measure = MeasureAdd(-1);
    measure->meterCode = meterCode;
    measure->beamGrouping = beamGrouping;
    measure->timeSigCopyBar = false;
    TNotationVoice *voice = measure->Voice(0);
    voice->stemDirection = TNotationStemDirectionNS::StemDown;
    const int value = meterBeatUnit(meterCode) == 16 ? 16 : 8;
    const int ticks = durationToTicks(value, 0, NotationWholeTicks);
    // A bar as long as three quarter notes gives 6 eighth notes. The division rounds down, so the
    // notes never run past the end of the bar.
    const int count = meterBarTicks(meterCode) / ticks;
    for (int i = 0; i < count; ++i) {
        auto *event = new TNotationEvent;
        event->duration = value;
        event->offset = i * ticks;
        event->notes.NoteAdd(TNoteNameNS::nnC, 5, false, false);
        voice->Append(event);
    }
    voice->GapsCompute();
    Layout(false, false, nullptr);
    // The user edits the beams from here.
    beamAuto = false;
}

// Gathers, voice by voice, the events that full beams join and hands each group to the voice
// holding its last event. The run is kept across measures, so a beam may cross a bar line; it ends
// at the first event without a full beam.
void TNotationPart::BeamManual()
{
    const int voiceCount = VoiceCountMax();
    for (int v = 0; v < voiceCount; ++v) {
        QList<TNotationEvent *> run;
        for (int i = 0; i < Count(); ++i) {
            TNotationMeasure *measure = MeasureAt(i);
            // A measure where this voice is absent or empty breaks the beam: what was gathered so
            // far is beamed by itself, and the next measure starts a new run.
            if (v >= measure->VoiceCount() || measure->VoiceAt(v)->IsEmpty()) {
                if (!run.isEmpty()) {
                    qCDebug(lcNotationPart) << "BeamManual: Full beam into empty voice";
                    // The run has no voice of this measure to beam it: the voice that
                    // holds its last event does.
                    TNotationVoice *owner = nullptr;
                    for (int k = i - 1; k >= 0 && !owner; --k) {
                        TNotationMeasure *previous = MeasureAt(k);
                        if (v < previous->VoiceCount() && previous->VoiceAt(v)->IndexOf(run.constLast()) >= 0)
                            owner = previous->VoiceAt(v);
                    }
                    if (owner)
                        owner->BeamManual(run);
                    run.clear();
                }
                continue;
            }
            TNotationVoice *voice = measure->VoiceAt(v);
            for (int e = 0; e < voice->Count(); ++e) {
                TNotationEvent *event = voice->Event(e);
                run.append(event);
                if (event->beams[1][0].style == TNotationBeamStyleNS::BeamFull)
                    continue;
                // A run of one is an event with no beam to a neighbour, so there is nothing to
                // place. Full, full, none makes a run of three.
                if (run.size() > 1)
                    voice->BeamManual(run);
                run.clear();
            }
        }
    }
}

void TNotationPart::BeamsClear(int voiceIndex)
{
    for (int i = 0; i < Count(); ++i) {
        TNotationMeasure *measure = MeasureAt(i);
        if (voiceIndex >= 0 && voiceIndex < measure->VoiceCount())
            measure->VoiceAt(voiceIndex)->BeamsClear();
    }
}

// The bounds are rebuilt from nothing on each call, whatever the argument. A part without a
// visible name ends with empty bounds and an empty label, so no earlier name lingers.
void TNotationPart::BoundsUpdate(bool /*recompute*/)
{
    bounds = TNotationRect();
    if (partName.isEmpty() || !partNameDraw) {
        nameLabel = TNotationTextItem();
        return;
    }
    nameLabel.x = -6;
    nameLabel.y = 0;
    nameLabel.text = partName;
    nameLabel.font = partNameFont;
    BoundsAddText(nameLabel, true);
}

// Sets the staff lines that go with a clef and keeps the playback channel in line with it. A type
// not listed changes neither.
void TNotationPart::ClefLinesApply(int type)
{
    switch (type) {
    case TClefTypeNS::ctTreble:
    case TClefTypeNS::ctBass:
    case TClefTypeNS::ctAlto:
    case TClefTypeNS::ctTenor:
        staffLines = 5;
        break;
    case TClefTypeNS::ctNone:
        staffLines = 0;
        break;
    case TClefTypeNS::ctPercussion:
        staffLines = 1;
        playChannel = PercussionChannel;
        return;
    default:
        return;
    }
    // Reached by the pitched clefs and by ctNone, while percussion has returned above. A part that
    // leaves percussion moves from channel 10 to 1; one on channel 4 stays there.
    if (playChannel == PercussionChannel)
        playChannel = 1;
}

void TNotationPart::ClefSet(int type)
{
    clefType = type;
    ClefLinesApply(type);
}

// Gives the part the clef in any case and one measure too if the index is valid. The measure's
// staff lines are taken from the part, so ClefLinesApply has to run first.
void TNotationPart::ClefSetAt(int type, int shift, int measureIndex)
{
    clefType = type;
    ClefLinesApply(type);
    clefShift = shift;
    if (measureIndex < 0 || measureIndex >= Count())
        return;
    TNotationMeasure *measure = MeasureAt(measureIndex);
    measure->clefType = type;
    measure->clefShift = shift;
    measure->staffLines = staffLines;
    const TNotationMeasure *previous = measureIndex > 0 ? MeasureAt(measureIndex - 1) : nullptr;
    // The copy flag is only cleared, never set: a measure that now matches the one before keeps
    // the flag it had. The first measure has nothing to copy from and so always states its own
    // clef.
    if (!previous || previous->clefType != type || previous->clefShift != shift)
        measure->clefCopyPrev = false;
}

// Creates a new part on the heap and passes it to the caller, who has to take ownership.
TNotationPart *TNotationPart::Clone(bool withMeasures, bool copyEditable, bool keepEditState) const
{
    auto *part = new TNotationPart;
    part->Assign(*this, withMeasures, copyEditable, keepEditState);
    return part;
}

// An unnamed part shows its place counted from one: index 0 gives "1".
QString TNotationPart::DisplayName(int partIndex) const
{
    return partName.isEmpty() ? QString::number(partIndex + 1) : partName;
}

void TNotationPart::Draw(TCanvas * /*canvas*/, int /*dx*/, int /*dy*/)
{
}

void TNotationPart::EditableFlagsSet(int voiceIndex, bool value, bool firstOnly)
{
    if (firstOnly) {
        if (Count() > 0)
            MeasureAt(0)->VoiceEditableFlagsSet(voiceIndex, value, true);
        return;
    }
    for (int i = 0; i < Count(); ++i)
        MeasureAt(i)->VoiceEditableFlagsSet(voiceIndex, value, false);
}

void TNotationPart::EditableSet(bool value)
{
    for (int i = 0; i < Count(); ++i)
        MeasureAt(i)->EditableSet(value);
}

QColor TNotationPart::EventColorGet(int voiceIndex) const
{
    if (voiceIndex == 0 || voiceIndex == 1)
        return voiceOptions[voiceIndex].eventColor;
    return QColorConstants::Black;
}

void TNotationPart::EventColorSet(int voiceIndex, const QColor &colour)
{
    if (voiceIndex < 0)
        return;
    // Only the first two voices have part-wide options; for higher indexes the colour goes to the
    // measures alone.
    if (voiceIndex < 2)
        voiceOptions[voiceIndex].eventColor = colour;
    for (int i = 0; i < Count(); ++i)
        MeasureAt(i)->EventColorSet(voiceIndex, colour);
}

// Gives the offset of the division that covers offset 0, or -1 when the measure or such a division
// does not exist. A caller must test for -1 before using it as a position.
int TNotationPart::FirstColumnOffset(int measureIndex) const
{
    if (measureIndex < 0 || measureIndex >= Count())
        return -1;
    const TNotationEventDivision *division = MeasureAt(measureIndex)->DivisionCovering(0);
    return division ? division->offset : -1;
}

void TNotationPart::GroupingsSet(const QString &beatGrouping, const QString &beamGrouping)
{
    for (int i = 0; i < Count(); ++i) {
        TNotationMeasure *measure = MeasureAt(i);
        measure->beatGrouping = beatGrouping;
        measure->beamGrouping = beamGrouping;
        measure->timeSigCopyBar = false;
    }
}

bool TNotationPart::HasEvents(int voiceIndex) const
{
    for (int i = 0; i < Count(); ++i) {
        if (MeasureAt(i)->HasEvents(voiceIndex))
            return true;
    }
    return false;
}

// Fills in only what is still 0 and never overwrites a chosen value. The two lookups work in
// opposite directions, from sound to instrument and back, and at most one runs: each needs the
// other's field to be set. With both fields 0 neither does anything.
void TNotationPart::InstrumentDefaultsApply()
{
    // The channel first, so that a percussion staff's sound is looked up among the drum
    // notes.
    if (playChannel == 0)
        playChannel = StaffIsSingleLine() ? PercussionChannel : 1;
    const TInstrumentData &catalogue = TInstrumentData::instance();
    if (playInstrument > 0 && instrumentNum == 0) {
        int number = 0;
        int rangeNum = 0;
        if (catalogue.instrumentForMidi(playChannel, playInstrument, number, rangeNum)) {
            instrumentNum = number;
            instrumentKeyRangeNum = rangeNum;
        }
    }
    if (instrumentNum != 0 && playInstrument == 0) {
        if (const auto instrument = catalogue.instruments.findByNum(instrumentNum))
            playInstrument = playChannel == PercussionChannel ? instrument->midiDrumNumber : instrument->midiNumber;
    }
}

// Sets the part's key and then that of one measure, or of all when the index is negative. In the
// latter case the first measure states the key and the others copy it. An index past the end
// changes the part's key only.
void TNotationPart::KeySigApply(const TKeySignature &value, int measureIndex)
{
    KeySigSet(value);
    if (measureIndex < 0) {
        for (int i = 0; i < Count(); ++i) {
            TNotationMeasure *measure = MeasureAt(i);
            measure->KeySigSet(value);
            measure->keySigCopyPrev = i > 0;
        }
        return;
    }
    if (measureIndex >= Count())
        return;
    TNotationMeasure *measure = MeasureAt(measureIndex);
    measure->KeySigSet(value);
    if (measureIndex > 0) {
        const TNotationMeasure *previous = MeasureAt(measureIndex - 1);
        // The kind of accidental is compared only as zero or not zero, and not at all when the
        // count is 0, since an empty signature looks the same either way. Two measures with count
        // 2 and kinds 0 and 1 differ, so the second has to state its own key.
        const bool sameSide = (previous->keySigFlats == 0) == (measure->keySigFlats == 0);
        if (previous->keySigCount == measure->keySigCount && (measure->keySigCount == 0 || sameSide))
            return;
    }
    measure->keySigCopyPrev = false;
}

// Walks back to the nearest measure that states its own key, at the latest the first one, because
// copying measures may hold an outdated tonality. An index past the end starts at the last
// measure; an empty part gives 0.
int TNotationPart::KeyTonalityAt(int measureIndex) const
{
    for (int i = std::min(measureIndex, Count() - 1); i >= 0; --i) {
        const TNotationMeasure *measure = MeasureAt(i);
        if (i == 0 || !measure->keySigCopyPrev)
            return measure->keyTonality;
    }
    return 0;
}

void TNotationPart::KeySigFromSigned(int signedCount)
{
    int count = 0;
    int kind = 2;
    // When the number can't be converted the part keeps the key it had.
    if (keySigFromSigned(signedCount, count, kind)) {
        keySigCount = count;
        keySigFlats = kind;
    }
}

TKeySignature TNotationPart::KeySigGet() const
{
    return keySigValue(keySigCount, keySigFlats);
}

void TNotationPart::KeySigSet(const TKeySignature &value)
{
    int count = 0;
    int kind = 0;
    keySigValueSplit(value, count, kind);
    keySigCount = count;
    keySigFlats = kind;
}

// Places the content of the measures in order, keeping an earlier result where it still holds.
// With automatic beams and tuplets each measure is finished within the first loop; otherwise that
// loop only prepares them and the walks after it complete the work. The score may be null: then
// there is no selective visit and accidentals restart in each measure.
void TNotationPart::Layout(bool showBeats, bool showAll, const TNotationScore *score)
{
    TNotationAccidentalMemory memory;
    accidentalMemoryInit(memory, keySigFlats, keySigCount);
    // Beams and tuplets placed automatically stay within their measure: each measure is
    // then laid out in one go while its events are at hand, rather than in three walks
    // over the whole part.
    const bool measuresAlone = beamAuto && tupletAuto;
    // A measure laid out alone whose own content and settings are those of its last
    // layout keeps what that layout placed, when nothing else reached into it: the
    // accidentals start afresh in it and in the next measure, no tie comes in from the
    // measure before, and the score has no feedback marks (they change the events).
    const bool keepUnchanged = measuresAlone && !solfegeOptions.visible && (!score || score->feedbackItems.isEmpty());
    // From here on this holds the answer for the measure about to be laid out; each pass hands on
    // what it found out about the next one.
    bool restart = Count() > 0 && AccidentalsRestartAt(0, score);
    bool tieIn = false;
    // A relayout of marked bars visits only some: each visited measure then takes what it
    // depends on from the one before (a measure laid out every time is always visited, and
    // so is the run of measures whose accidentals carry over into it).
    const char *visit = score ? score->RelayoutVisit() : nullptr;
    for (int i = 0; i < Count(); ++i) {
        if (visit) {
            if (!visit[i]) {
                // One less than the next measure to visit, as the loop's own step adds it back: if
                // 7 is next, i becomes 6 and then 7.
                i = TNotationScore::RelayoutVisitNext(visit, i, Count()) - 1;
                continue;
            }
            restart = AccidentalsRestartAt(i, score);
            tieIn = i > 0 && MeasureAt(i - 1)->tieOut;
        }
        TNotationMeasure *measure = MeasureAt(i);
        // The last measure has no successor for its accidentals to reach, so it counts as followed
        // by a restart.
        const bool nextRestarts = i + 1 >= Count() || AccidentalsRestartAt(i + 1, score);
        const bool reusable = keepUnchanged && restart && nextRestarts && !tieIn;
        // A measure its last layout left without a key (a new one, say) has nothing to
        // match: its key is only worth computing after this layout.
        if (reusable && measure->layoutKey != 0) {
            // With the edits' marks an unmarked measure is unchanged: its content is not
            // read (in a long score, reading it is most of what a relayout costs).
            bool unchanged = false;
            if (score && score->EditMarksTrusted() && !score->EditMarked(measure) && measure->LayoutKeyable()) {
                unchanged = true;
                if (TNotationScore::EditMarksChecked())
                    score->EditMarkCheck(measure->LayoutInputKey(showBeats, showAll) == measure->layoutKey, "measure", i);
            } else {
                const quint64 key = measure->LayoutInputKey(showBeats, showAll);
                // Key 0 means that the measure has no usable key, so it must never pass as a
                // match.
                unchanged = key != 0 && key == measure->layoutKey;
            }
            if (unchanged) {
                // A relayout of what changed leaves the measure as placed when its bar stays.
                if (score && score->LayoutKeepDeferred())
                    writeChanged(measure->layoutKeepPending, true);
                else {
                    measure->LayoutKeep();
                    measure->layoutKeepPending = false;
                }
                restart = nextRestarts;
                continue;
            }
        }
        measure->layoutKeepPending = false;
        // Has to come before LayoutPrepare, which works with this memory. Where accidentals don't
        // restart, the memory is left alone so that those of the measures before still apply.
        if (restart)
            accidentalMemoryInit(memory, measure->keySigFlats, measure->keySigCount);
        measure->LayoutPrepare(showAll, beamAuto, tupletAuto, memory);
        if (beamAuto)
            measure->AutoBeam(tupletAuto);
        if (measuresAlone) {
            measure->VoicesLink(tupletAuto);
            measure->LayoutFinish(showBeats, &solfegeOptions);
        }
        // Keyed as laid out, so that what the layout settles itself (stems, beams, the
        // order of the notes) already counts the next time.
        measure->layoutKey =
            reusable && !(score && score->layoutKeysSkipped) ? measure->LayoutInputKey(showBeats, showAll) : 0;
        tieIn = measure->tieOut;
        restart = nextRestarts;
    }
    if (measuresAlone)
        return;
    // Beams and tuplets placed by hand can cross bar lines, so each step covers the whole part
    // before the next begins: beams, links, tuplet brackets and last the finishing of each
    // measure. Automatic beams, if in use, were already placed in the loop above.
    if (!beamAuto)
        BeamManual();
    for (int i = 0; i < Count(); ++i)
        MeasureAt(i)->VoicesLink(tupletAuto);
    if (!tupletAuto)
        TupletManual();
    for (int i = 0; i < Count(); ++i)
        MeasureAt(i)->LayoutFinish(showBeats, &solfegeOptions);
}

int TNotationPart::LastColumnOffset(int measureIndex) const
{
    if (measureIndex < 0 || measureIndex >= Count())
        return -1;
    const TNotationMeasure *measure = MeasureAt(measureIndex);
    if (measure->divisions.Count() == 0)
        return -1;
    return measure->VoicesEndOffset();
}

// Gives measure n and adds one when n is just past the end: in a part with measures 0 to 2, asking
// for 3 appends it, while 4 or -1 gives null. Callers that only want to look should use MeasureAt.
TNotationMeasure *TNotationPart::Measure(int n)
{
    if (n == Count())
        return MeasureAdd(-1);
    if (n < 0 || n > Count())
        return nullptr;
    return MeasureAt(n);
}

// Creates a measure from the part's current settings, not from its neighbours, so the part's
// values must be right beforehand. A negative n or one at or past the end appends; any other
// inserts before the measure now at n. The measure belongs to the part's list, and the pointer is
// returned for further changes.
TNotationMeasure *TNotationPart::MeasureAdd(int n)
{
    auto *measure = new TNotationMeasure;
    measure->clefShift = clefShift;
    measure->clefType = clefType;
    measure->eventColors = {voiceOptions[0].eventColor, voiceOptions[1].eventColor};
    measure->keySigCount = keySigCount;
    measure->keySigFlats = keySigFlats;
    measure->stemDirs[0] = voiceOptions[0].stemDir;
    measure->stemDirs[1] = voiceOptions[1].stemDir;
    measure->partGroup = partGroup;
    measure->staffLines = staffLines;
    if (n < 0 || n >= Count())
        Append(measure);
    else
        Insert(n, measure);
    return measure;
}

TNotationMeasure *TNotationPart::MeasureAt(int n) const
{
    // The cast relies on the list holding nothing but measures.
    return static_cast<TNotationMeasure *>(At(n));
}

// Before a measure goes, the clef and key it states pass to the next one if that copies them.
// Otherwise the measures after it would fall back to what stood before: with treble, bass and a
// copying measure, removing the second would turn the third to treble.
void TNotationPart::MeasureRemove(int n)
{
    if (n < 0 || n >= Count())
        return;
    const TNotationMeasure *measure = MeasureAt(n);
    if (n + 1 < Count()) {
        TNotationMeasure *next = MeasureAt(n + 1);
        if (!measure->clefCopyPrev && next->clefCopyPrev) {
            next->clefCopyPrev = false;
            next->clefType = measure->clefType;
            next->clefShift = measure->clefShift;
        }
        if (!measure->keySigCopyPrev && next->keySigCopyPrev) {
            next->keySigCopyPrev = false;
            next->keySigCount = measure->keySigCount;
            next->keySigFlats = measure->keySigFlats;
            next->keyTonality = measure->keyTonality;
        }
    }
    Delete(n);
}

void TNotationPart::MeasureSplit(int n, int offset)
{
    if (n < 0 || n >= Count())
        return;
    // The part split off goes directly after its origin, and the measures behind it move up by
    // one.
    Insert(n + 1, MeasureAt(n)->SplitAt(offset, tupletAuto));
}

// Merges measure n into the one before, so n must be at least 1.
void TNotationPart::MeasuresJoin(int n)
{
    if (n <= 0 || n >= Count())
        return;
    TNotationMeasure *previous = MeasureAt(n - 1);
    TNotationMeasure *measure = MeasureAt(n);
    // The joined measure ends where the second one did and takes over the look of that bar line.
    // Both this and the moving of the voices must be done before Delete, which ends the life of
    // the second measure.
    previous->barLineColor = measure->barLineColor;
    measure->VoicesMoveTo(*previous, tupletAuto);
    Delete(n);
}

int TNotationPart::NoteCountTotal(bool countNotes, bool countRests) const
{
    int total = 0;
    for (int i = 0; i < Count(); ++i) {
        const TNotationMeasure *measure = MeasureAt(i);
        for (int v = 0; v < measure->VoiceCount(); ++v) {
            const TNotationVoice *voice = measure->VoiceAt(v);
            for (int e = 0; e < voice->Count(); ++e)
                total += voice->Event(e)->NoteCountFor(countNotes, countRests ? 1 : 0);
        }
    }
    return total;
}

void TNotationPart::PartGroupSet(int value)
{
    partGroup = value;
    for (int i = 0; i < Count(); ++i)
        MeasureAt(i)->partGroup = value;
}

QColor TNotationPart::PartNameColorDefault()
{
    static QColor cache;
    // The colour is looked up on first use and then kept, so a later change of skin does not reach
    // it. An invalid colour is not kept as final and is looked up again on the next call.
    if (!cache.isValid())
        cache = TSkinning::color(46);
    return cache;
}

// Turns the part and its measures into a single-line percussion staff without a key signature.
// keepVoice names the voice that survives, which from then on is voice 0.
void TNotationPart::PercussionSet(int keepVoice)
{
    clefType = TClefTypeNS::ctPercussion;
    staffLines = 1;
    clefShift = 0;
    playChannel = PercussionChannel;
    keySigCount = 0;
    keySigFlats = 0;
    playInstrument = PercussionProgram;
    for (int i = 0; i < Count(); ++i) {
        TNotationMeasure *measure = MeasureAt(i);
        measure->clefType = clefType;
        measure->clefShift = 0;
        measure->staffLines = 1;
        measure->keySigCount = 0;
        measure->keySigFlats = 0;
        // The first measure states clef and key, and the rest copy them, since all are now the
        // same.
        measure->clefCopyPrev = i > 0;
        measure->keySigCopyPrev = i > 0;
        measure->PercussionVoiceKeep(keepVoice);
        for (int v = 0; v < measure->VoiceCount(); ++v)
            measure->VoiceAt(v)->voiceIndex = v;
    }
    // The options follow the kept voice to the first place; the second place then starts from
    // defaults.
    if (keepVoice == 1)
        voiceOptions[0] = voiceOptions[1];
    voiceOptions[1] = TNotationVoiceOptions();
    // Comes last because the options copied above bring along the kept voice's old stem direction,
    // and because the voices have been renumbered by now.
    StemDirSet(0, TNotationStemDirectionNS::StemEither);
}

void TNotationPart::SelectedSet(int voiceIndex, bool selected, TNotationSelectModeNS::TNotationSelectMode mode)
{
    qCDebug(lcNotationPart).noquote() << "SelectedSet: voiceIndex" << voiceIndex << "selected" << selected << "mode"
                            << selectModeName(mode);
    for (int i = 0; i < Count(); ++i) {
        TNotationMeasure *measure = MeasureAt(i);
        // Only this mode works on a single voice; in the others the whole measures are set and
        // voiceIndex has no effect.
        if (mode == TNotationSelectModeNS::SelectModeHighlightNotes)
            measure->SelectionSet(this, voiceIndex, 0, -1, selected);
        else
            measure->HighlightDefaultSet(selected);
    }
}

// A negative index changes all measures, a valid one just that measure. The part's own value
// changes even when the index is past the end, so measures added later use it.
void TNotationPart::StaffLinesSet(int lines, int measureIndex)
{
    staffLines = lines;
    if (measureIndex < 0) {
        for (int i = 0; i < Count(); ++i)
            MeasureAt(i)->staffLines = lines;
    } else if (measureIndex < Count()) {
        MeasureAt(measureIndex)->staffLines = lines;
    }
}

void TNotationPart::StemDirSet(int voiceIndex, int direction)
{
    // Measures accept a direction for voices 0 to 3, but only the first two have a part-wide
    // option to remember it for new measures.
    if (voiceIndex < 0 || voiceIndex >= 4)
        return;
    if (voiceIndex < 2)
        voiceOptions[voiceIndex].stemDir = direction;
    for (int i = 0; i < Count(); ++i)
        MeasureAt(i)->StemDirSet(voiceIndex, direction);
}

// Gathers the events of each tuplet by their marked position and places the bracket when the end
// is reached. The run is kept across measures, so a tuplet may cross a bar line; an event outside
// any tuplet, or a measure without this voice, discards what was gathered.
void TNotationPart::TupletManual()
{
    const int voiceCount = VoiceCountMax();
    for (int v = 0; v < voiceCount; ++v) {
        TNotationEventGroup run;
        for (int i = 0; i < Count(); ++i) {
            TNotationMeasure *measure = MeasureAt(i);
            if (v >= measure->VoiceCount()) {
                run.clear();
                continue;
            }
            TNotationVoice *voice = measure->VoiceAt(v);
            for (int e = 0; e < voice->Count(); ++e) {
                TNotationEvent *event = voice->Event(e);
                const int position = event->tupletPosition;
                if (position != TNotationTupletPositionNS::TupletStart && position != TNotationTupletPositionNS::TupletMiddle
                    && position != TNotationTupletPositionNS::TupletEnd) {
                    run.clear();
                    continue;
                }
                run.append(event);
                if (position == TNotationTupletPositionNS::TupletEnd) {
                    // The bracket follows the stems of the voice in which the tuplet ends, which
                    // matters when it began in the measure before.
                    run.TupletBracketPlace(voice->stemDirection);
                    run.clear();
                }
            }
        }
    }
}

void TNotationPart::VoiceEditableApply(int voiceIndex)
{
    const bool anyActive = voiceOptions[0].active || voiceOptions[1].active;
    const bool active = VoiceOptions(voiceIndex).active;
    for (int i = 0; i < Count(); ++i)
        MeasureAt(i)->VoiceEditableSet(voiceIndex, active, anyActive);
}

bool TNotationPart::VoiceEditable(int voiceIndex) const
{
    const TNotationVoiceOptions &options = VoiceOptions(voiceIndex);
    return voiceEditMode == 2 ? options.editable : options.active;
}

bool TNotationPart::VoiceHasBeams(int voiceIndex)
{
    if (voiceIndex < 0)
        return false;
    for (int i = 0; i < Count(); ++i) {
        if (MeasureAt(i)->Voice(voiceIndex)->HasBeams())
            return true;
    }
    return false;
}

int TNotationPart::VoiceCountMax() const
{
    int most = 0;
    for (int i = 0; i < Count(); ++i)
        most = std::max(most, MeasureAt(i)->VoiceCount());
    return most;
}

TNotationVoiceOptions &TNotationPart::VoiceOptions(int voiceIndex)
{
    // Any index other than 1 gives the first voice's options, so the array is never read out of
    // range.
    return voiceOptions[voiceIndex == 1 ? 1 : 0];
}

const TNotationVoiceOptions &TNotationPart::VoiceOptions(int voiceIndex) const
{
    return voiceOptions[voiceIndex == 1 ? 1 : 0];
}

// Removes a voice from options and measures alike. When voice 0 goes, the options of voice 1 move
// down with its notes; the freed second place gets defaults and is made inactive.
void TNotationPart::VoiceRemove(int voiceIndex)
{
    if (voiceIndex == 0)
        voiceOptions[0] = voiceOptions[1];
    voiceOptions[1] = TNotationVoiceOptions();
    voiceOptions[1].active = false;
    for (int i = 0; i < Count(); ++i) {
        TNotationMeasure *measure = MeasureAt(i);
        measure->VoiceDelete(voiceIndex);
        // The voices after the removed one move up: their own index follows.
        for (int v = 0; v < measure->VoiceCount(); ++v)
            measure->VoiceAt(v)->voiceIndex = v;
    }
}

void TNotationPart::VoicesClearAll()
{
    for (int i = 0; i < Count(); ++i)
        MeasureAt(i)->VoicesClear();
}

void TNotationPart::VoicesEditableNormalise(bool flag)
{
    for (int i = 0; i < Count(); ++i)
        MeasureAt(i)->VoicesEditableNormalise(flag);
}

bool TNotationPart::VoicesRebuild(bool all)
{
    bool ok = true;
    for (int i = 0; i < Count(); ++i) {
        // A failure does not stop the loop: the remaining measures are still rebuilt, and the
        // result only tells whether all succeeded.
        if (!MeasureAt(i)->VoicesRebuild(all))
            ok = false;
    }
    return ok;
}

// Maps the four voices of a two-staff setting to part, voice and stem: 0 and 1 lie in part 1, 2
// and 3 in part 0. In each pair the even number is the second voice with stems down, the odd one
// the first with stems up, so 2 gives part 0, voice 1, down.
void fourPartVoiceLocation(int voice, int &partIndex, int &voiceIndex, int &stemDir)
{
    switch (voice) {
    case 0:
        partIndex = 1;
        voiceIndex = 1;
        stemDir = TNotationStemDirectionNS::StemDown;
        break;
    case 1:
        partIndex = 1;
        voiceIndex = 0;
        stemDir = TNotationStemDirectionNS::StemUp;
        break;
    case 2:
        partIndex = 0;
        voiceIndex = 1;
        stemDir = TNotationStemDirectionNS::StemDown;
        break;
    case 3:
        partIndex = 0;
        voiceIndex = 0;
        stemDir = TNotationStemDirectionNS::StemUp;
        break;
    // Any other number leaves the three outputs untouched, so callers must give them values
    // beforehand.
    default:
        break;
    }
}
