// What a library question plays or records around its answer: the taps expected of a
// tapping question, the instructions of a recording question, and the count-in, pitch
// reference and recording marker played before the question.

#include "content/library/content_question.h"
#include "content/drill_metronome.h"
#include "content/music/key.h"
#include "content/music/notation_ticks.h"
#include "content/music/note_name.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "content/topics/generic_topic.h"
#include "core/text/html_helpers.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_record_params.h"
#include "topics/drill/tapping_question.h"

#include <QtCore/QMetaEnum>

namespace {

using Q = TDrill::Question;
using RecordType = TDrill::RecordParams::DrillType;

// The course entry's play-option bits.
enum PlayOption {
    // The bits combine: 0x30 leaves out both the pitch reference and the count-in. Some bits grant
    // something and others suppress it, so the 0 used when there is no drill gives no review or
    // previews but suppresses nothing.
    AllowReview = 0x1,
    PreviewStart = 0x2,
    PreviewTempo = 0x4,
    NoPitchReference = 0x10,
    NoCountIn = 0x20,
    NoMetronomeWhileRecording = 0x80,
    NoPlayBeforeRecording = 0x100
};

// RECORD_OPTIONS bits.
constexpr int RecordMetronome = 0x1;
// This bit alone is not enough: buildRecording also wants replay enabled and no
// NoPlayBeforeRecording from the course entry.
constexpr int RecordPlayBefore = 0x2;

// The value the MIDI player reports when it reaches the moment the recording starts.
constexpr int RecordingMarker = 1;
// Kinds of key material of a play list.
constexpr int KeyTonicTriad = 0;
// These values go to setKeyCadence as its kind; buildPrePlay uses -1 for a starting type that has
// no key material.
constexpr int KeyTonicNote = 1;
constexpr int KeyCadenceVI = 2;
// Pitch-reference notes are half notes.
constexpr int HalfNote = 2;
// Read for a starting chord only. Cadences tell their tonality by enumerators of their own.
constexpr int StartingTonalityMinor = 2;
// The tempo of a question that plays no notation of its own.
constexpr int DefaultTempo = 90;

// valueToKey returns null for a number outside the enum; the question mark keeps a null pointer
// out of the log stream.
template<typename E>
const char *enumKey(int value)
{
    const char *key = QMetaEnum::fromType<E>().valueToKey(value);
    return key ? key : "?";
}

// The first part whose notes the question marks for the student.
int firstSelectedPart(const TNotationScore &score)
{
    for (int p = 0; p < score.PartCount(); ++p) {
        if (score.parts.Part(p)->editable)
            return p;
    }
    // buildTap turns this -1 into a message for the user.
    return -1;
}

// The list can hold events that are not notes, so testing it for emptiness would not tell whether
// anything sounds.
bool hasNotes(const TMidiPlayPart &part)
{
    for (const TMidiPlayNote &note : part.notes()) {
        if (note.isNote())
            return true;
    }
    return false;
}

// Wraps a single part in the default play parts, which supply the time signature and tempo the
// part does not carry.
QSharedPointer<TSMF> smfOfPart(const TMidiPlayPart &part)
{
    TMidiPlayParts parts = TGenericDrillInfo::QuestionState::defaultPlayParts();
    parts.append(part);
    auto smf = QSharedPointer<TSMF>::create();
    smf->setParts(parts);
    return smf;
}

// Has a time signature and tempo but no events yet; callers add notes or a marker to it.
QSharedPointer<TSMF> emptySMF(int timeSig, int tempo)
{
    auto smf = QSharedPointer<TSMF>::create();
    smf->setTimeSig(timeSig);
    smf->setTempo(tempo);
    return smf;
}

// The key of the tonality on the tonic; a tonic without one (D sharp major, D flat minor,
// E sharp) takes the same tonality on another spelling of its pitch, which sounds the same.
TKey keyOnTonic(TTonality tonality, int tonic)
{
    TKey key = TKey::fromTonic(tonality, tonic);
    if (key.isValid())
        return key;
    // The candidates are tried in order, and the first one with a valid key wins. Empty entries
    // and the tonic itself are skipped, as the tonic has already failed.
    const auto [first, second] = enharmonicSpellings(tonic);
    for (const TNoteName spelling : {enharmonicNoteName(tonic), first, second}) {
        if (spelling == TNoteNameNS::nnNone || spelling == tonic)
            continue;
        key = TKey::fromTonic(tonality, spelling);
        if (key.isValid())
            return key;
    }
    // Still invalid when no spelling fits. The starting chord case tests for this and then tries
    // the other tonality.
    return key;
}

} // namespace

// Chooses the key in which the pitch reference of buildPrePlay sounds. How far it departs from the
// requested tonic and tonality depends on the starting type.
TKey TGenericDrillInfo::pitchReferenceKey(int startingType, int startingTonality, int tonicNoteName)
{
    switch (startingType) {
    case TContentQuestion::StartingNote: {
        // Only the tonic sounds, so either tonality serves; a tonic with neither (E sharp)
        // sounds on its other spelling.
        const TKey major = TKey::fromTonic(TTonalityNS::tonMajor, tonicNoteName);
        // The given spelling is tried in major and then in minor before it is respelled, so the
        // written note name is kept where either tonality has it.
        if (major.isValid())
            return major;
        const TKey minor = TKey::fromTonic(TTonalityNS::tonMinor, tonicNoteName);
        return minor.isValid() ? minor : keyOnTonic(TTonalityNS::tonMajor, tonicNoteName);
    }
    case TContentQuestion::StartingChord: {
        const bool minor = startingTonality == StartingTonalityMinor;
        // For a chord the tonality is audible, so respelling the tonic comes before changing the
        // tonality, which is the last resort.
        const TKey key = keyOnTonic(minor ? TTonalityNS::tonMinor : TTonalityNS::tonMajor, tonicNoteName);
        return key.isValid() ? key : keyOnTonic(minor ? TTonalityNS::tonMajor : TTonalityNS::tonMinor, tonicNoteName);
    }
    case TContentQuestion::StartingCadence: {
        // Only the vi and V7i cadences are minor; every other cadence value is taken as major.
        // There is no switch to the other tonality here.
        const bool minor = startingTonality == TContentQuestion::StartingCadenceVi
            || startingTonality == TContentQuestion::StartingCadenceV7i;
        return keyOnTonic(minor ? TTonalityNS::tonMinor : TTonalityNS::tonMajor, tonicNoteName);
    }
    default:
        return TKey(TTonalityNS::tonNone, 0, true);
    }
}

// Checks that the notations the drill type needs are there, derives the expected taps from the
// selected part of the correct notation, then fills tapSMF with what is heard. It returns a
// message on failure, otherwise the text of prepare. state.question must be set.
QString TGenericDrillInfo::buildTap()
{
    const TContentQuestion &question = *state.question;
    // An existing tapping question is reused, so data of an earlier call has to be cleared or
    // overwritten below.
    if (!state.tapQuestion)
        state.tapQuestion = QSharedPointer<Tapping::Question>::create();
    Tapping::Question &tap = *state.tapQuestion;
    Tapping::Options &options = tap.options;
    const int drillType = question.tapDrillType;
    const int metronomeType = question.tapMetronomeType();
    const int countInBars = question.tapCountinBars;
    qCDebug(lcGenericTopic) << "tapDrillType" << enumKey<Tapping::DrillType>(drillType) << "tapMetronomeType"
                            << enumKey<Tapping::MetronomeType>(metronomeType) << "countin" << countInBars;

    options.libraryDrillType = Tapping::DrillType(drillType);
    switch (drillType) {
    case Tapping::drillNoPlay:
        // The display notation is what gets built into tapSMF further down for this type, so it
        // must exist and have a part.
        if (!displayNotation || displayNotation->PartCount() < 1)
            return tr("Display notation not specified for tapping.");
        // replayEnabled also decides below whether tapSMF takes the play parts or the display
        // notation.
        state.replayEnabled = false;
        options.usingMetronome = true;
        break;
    case Tapping::drillDuringPlay:
        if (state.playParts.isEmpty())
            return tr("Play notation not specified for tapping during playback.");
        state.replayEnabled = true;
        options.usingMetronome = false;
        // Only tapping during playback mentions the count-in, and zero bars add no sentence.
        if (countInBars == 1)
            state.instructions += tr("\n\nYou have a 1 bar count-in.");
        else if (countInBars > 1)
            state.instructions += tr("\n\nYou have %1 bars count-in.").arg(countInBars);
        break;
    case Tapping::drillAfterPlay:
        if (state.playParts.isEmpty())
            return tr("Play notation not specified for tapping after playback.");
        state.replayEnabled = true;
        options.usingMetronome = true;
        break;
    default:
        return QStringLiteral("buildTap: Unhandled tap_drill_type %1.").arg(drillType);
    }

    // A missing correct notation also ends up as -1, so the test below covers the uses of
    // correctNotation that follow.
    state.tapPartIndex = correctNotation ? firstSelectedPart(*correctNotation) : -1;
    if (state.tapPartIndex < 0)
        return tr("Part to be tapped has not been specified in the assessment.");

    TMidiPlayParts tapParts = QuestionState::defaultPlayParts();
    correctNotation->SMFBuild(tapParts, state.tapPartIndex, false);
    const TMidiPlayPart tapped = tapParts.isEmpty() ? TMidiPlayPart() : tapParts.constFirst();
    const int shortest = tapped.shortestTiedLength();
    const int longest = tapped.longestNoteLength();
    // Saved now because tapParts may be cleared and rebuilt from the display notation before
    // prepare needs these values.
    const int timeSig = tapParts.timeSig;
    const int anacrusis = tapParts.anacrusisTicks;

    // The bar lengths are converted to the tick scale of the tapping question. The clear keeps a
    // second call from appending to the first call's bars.
    tap.barTicks.clear();
    for (const int length : correctNotation->BarLengths())
        tap.barTicks.append(notationTicksTo1024(length));

    // tapSMF serves twice: here it holds just the tapped part, to read the expected taps from, and
    // afterwards its content is replaced by the music to be heard.
    tapSMF = emptySMF(timeSig, tapParts.tempo);
    tapSMF->setPlayList(tapped.notes(), anacrusis);
    tap.loadExpectedFromSMF(*tapSMF, 0, Tapping::tkLeft);
    if (tap.expectedTaps.isEmpty())
        return tr("Part to be tapped is empty.");

    // Must be read before setParts replaces the content, or it would give the end of the heard
    // music and not of the tapped part.
    const int expectedTicks = tapSMF->lastEventTick();
    if (state.replayEnabled) {
        tapSMF->setParts(state.playParts);
        if (countInBars > 0)
            tapSMF->addMetronome(0, countInBars,
                                 metronomeOptionsOf(drill ? drill->options : TDrillOptions()),
                                 QStringLiteral("S"), TSMF::NoTimeSig, 0, 0);
    } else {
        // The tapped part is no longer needed in tapParts, so the same object is refilled from the
        // display notation.
        tapParts.clear();
        displayNotation->SMFBuild(tapParts, -1, true);
        if (question.playPianoInstead)
            tapParts.setMelodicInstrumentsDefault();
        tapSMF->setParts(tapParts);
    }

    const QString result = tap.prepare(timeSig, metronomeType == Tapping::metronomeBar, question.tapAccuracy, shortest,
                                       longest, expectedTicks, drill ? drill->options.drumNumberTap : TDrillOptions().drumNumberTap,
                                       false, anacrusis, 0);
    if (drillType == Tapping::drillDuringPlay) {
        // Taps are counted from the start of playback, which the count-in delays and an anacrusis
        // brings forward. Example: 2 bars of 4096 ticks less an anacrusis of 1024 add 7168. The
        // sum adds to the adjustment there after prepare, so it has to follow that call.
        options.firstTapTicksAdjust += countInBars * options.ticksPerBar - anacrusis;
        qCDebug(lcGenericTopic) << "ticksFirstAdjust with count-in =" << options.firstTapTicksAdjust;
    }
    state.hasTempo = true;
    // Read after setParts, so that it is the tempo of the music heard.
    options.tempo = tapSMF->tempo();
    return result;
}

// Fills state.recordParams and extends the instructions. It has to run before buildPrePlay, which
// reads playMetronomeWhileRecording from those parameters. The returned text is always empty.
QString TGenericDrillInfo::buildRecording()
{
    const TContentQuestion &question = *state.question;
    const int playOptions = drill ? drill->entryPlayOptions : 0;
    TDrill::RecordParams &params = state.recordParams;
    params.drillType = RecordType(question.recordDrillType);
    params.allowReview = (playOptions & AllowReview) != 0;
    // Needs all three: something to replay, the question's permission, and no veto from the course
    // entry.
    params.allowPlayBeforeRecording = state.replayEnabled && (question.recordOptions & RecordPlayBefore) != 0
        && (playOptions & NoPlayBeforeRecording) == 0;
    params.playMetronomeWhileRecording =
        (question.recordOptions & RecordMetronome) != 0 && (playOptions & NoMetronomeWhileRecording) == 0;

    const int countInBars = (playOptions & NoCountIn) != 0 ? 0 : question.countinBars;
    const bool pitchReference =
        question.startingType != TContentQuestion::StartingNone && (playOptions & NoPitchReference) == 0;
    // When recording during playback the question's playMetronome decides, otherwise the record
    // option does. So this can differ from params.playMetronomeWhileRecording, which looks at the
    // record option in both cases.
    const bool metronome = (playOptions & NoMetronomeWhileRecording) == 0
        && (question.recordDrillType == int(RecordType::DuringPlay) ? question.playMetronome
                                                                      : (question.recordOptions & RecordMetronome) != 0);
    if (metronome)
        state.hasTempo = true;

    QStringList sentences;
    if (pitchReference) {
        // The count-in is merged into the pitch reference sentence. Example: a reference with 2
        // bars gives one sentence naming both, while with 0 bars only the reference is named.
        if (countInBars <= 0)
            sentences.append(tr("A pitch reference will be played."));
        else if (countInBars == 1)
            sentences.append(tr("A pitch reference and 1 bar count-in will be played."));
        else
            sentences.append(tr("A pitch reference and %1 bars count-in will be played.").arg(countInBars));
    } else if (countInBars == 1) {
        sentences.append(tr("A 1 bar count-in will be played."));
    } else if (countInBars >= 2) {
        sentences.append(tr("%1 bars count-in will be played.").arg(countInBars));
    }
    if (metronome)
        sentences.append(tr("A metronome will be played while you are recording."));

    if (!sentences.isEmpty()) {
        const QString text = sentences.join(QLatin1Char(' '));
        // The added text follows the form of the instructions: a paragraph element for HTML
        // paragraphs, a blank line for plain text.
        if (hasHtmlParagraphs(state.instructions))
            state.instructions += QStringLiteral("<p>") + text + QStringLiteral("</p>");
        else
            state.instructions += QStringLiteral("\n\n") + text;
    }
    return {};
}

// Builds the sound before the question in layers: the count-in first, then the pitch reference in
// front of it, and last a recording marker if none has been placed. The result goes into playSMF
// when the question plays notation, otherwise into prePlaySMF. The returned text is always empty.
QString TGenericDrillInfo::buildPrePlay()
{
    const TContentQuestion &question = *state.question;
    const int playOptions = drill ? drill->entryPlayOptions : 0;
    const TMetronomeOptions metronome =
        metronomeOptionsOf(drill ? drill->options : TDrillOptions());
    // A playSMF without events, or one that belongs to another prompt type, does not count; the
    // material then goes to prePlaySMF.
    const bool playsNotation =
        playSMF && playSMF->eventCount() > 0 && question.promptPlayType == TQuestionExtract::NotationPlay;
    const bool recording = question.questionType == Q::Record;
    // Tracks whether a marker is still owed. Each step that inserts one clears the flag, so a
    // recording gets a single marker.
    bool markerPending = false;
    bool countInForRecording = false;
    // A recording made after playback gets no marker here.
    if (recording && question.recordDrillType != int(RecordType::AfterPlay)) {
        markerPending = true;
        // A recording without playback can preview its tempo even if the question has no count-in
        // bars, provided that a metronome runs during the recording.
        countInForRecording = question.recordDrillType == int(RecordType::NoPlay)
            && state.recordParams.playMetronomeWhileRecording && (playOptions & PreviewTempo) != 0;
    }

    // On entry prePlaySMF holds the starting notation, if there is one. It is set aside because
    // the member is rebuilt from nothing below.
    const QSharedPointer<TSMF> starting = prePlaySMF;
    prePlaySMF.reset();

    // The tempo the question asks for is in force before the count-in copies it, so that
    // count-in and music agree.
    if (playSMF && question.playTempoOverride)
        playSMF->setTempo(*question.playTempoOverride);
    int tempo = playsNotation ? playSMF->tempo() : DefaultTempo;

    if (question.countinBars > 0 || countInForRecording) {
        state.replayEnabled = true;
        auto countIn = QSharedPointer<TSMF>::create();
        const int source = question.countInSource();
        // Source 2 copies time signature and tempo from the starting notation, and source 1 those
        // of the played notation, whose tempo is already in tempo. If the chosen source is absent,
        // the question's own count-in values are used.
        if (source == 2 && starting) {
            countIn->setTimeSig(starting->timeSig());
            tempo = starting->tempo();
        } else if (source == 1 && playsNotation) {
            countIn->setTimeSig(playSMF->timeSig());
        } else {
            countIn->setTimeSig(question.countinTimeSig);
            tempo = question.countinTempo;
        }
        countIn->setTempo(tempo);
        // A count-in that exists only for the tempo preview has one bar.
        countIn->addMetronome(0, countInForRecording ? 1 : question.countinBars, metronome, QStringLiteral("S"),
                              TSMF::NoTimeSig, 0, 0);

        // NoCountIn stops the count-in from being played, but countIn has been built all the same,
        // since the tempo preview below may use it.
        if ((playOptions & NoCountIn) == 0) {
            if (playsNotation) {
                // The count-in becomes part of the played music itself, in the time signature and
                // tempo settled above.
                playSMF->addMetronome(0, question.countinBars, metronome, QStringLiteral("S"), countIn->timeSig(),
                                      countIn->tempo(), 0);
                if (markerPending)
                    playSMF->insertMarker(TSMF::CountInTrack, RecordingMarker);
            } else if (question.promptPlayType != 0 || recording) {
                if (!countInForRecording) {
                    // A copy, because countIn may also become previewTempoSMF, where the recording
                    // marker does not belong.
                    prePlaySMF = QSharedPointer<TSMF>::create(*countIn);
                    if (markerPending)
                        prePlaySMF->insertMarker(TSMF::CountInTrack, RecordingMarker);
                    state.prePlayNoDelay = true;
                } else if (markerPending) {
                    // The single bar was for the preview only, so what precedes the recording is
                    // just a marker with no beats.
                    prePlaySMF = emptySMF(countIn->timeSig(), countIn->tempo());
                    prePlaySMF->insertMarker(TSMF::CountInTrack, RecordingMarker);
                    state.prePlayNoDelay = false;
                }
            }
            state.hasTempo = true;
            // A marker is owed only for recordings, and for these one of the branches above has
            // inserted it.
            markerPending = false;
        }
        if ((playOptions & PreviewTempo) != 0) {
            previewTempoSMF = countIn;
            state.hasTempo = true;
        }
    }

    // The reference is put in front of what the count-in block built, so this block has to come
    // after it.
    if (question.startingType != TContentQuestion::StartingNone) {
        state.replayEnabled = true;
        // Two versions of the same material: prePart sounds before the question and previewPart is
        // for the student's preview. They differ in one argument of setKeyCadence.
        TMidiPlayPart prePart(1, 1, 1);
        TMidiPlayPart previewPart(1, 1, 1);
        prePart.setInstrument(question.startingInstrument);
        previewPart.setInstrument(question.startingInstrument);
        int kind = -1;
        switch (question.startingType) {
        case TContentQuestion::StartingNotation:
            if (starting) {
                // The starting notation is heard before the count-in. Without a count-in it
                // becomes prePlaySMF itself.
                if (prePlaySMF)
                    prePlaySMF->prepend(*starting);
                else
                    prePlaySMF = starting;
                if ((playOptions & PreviewStart) != 0)
                    previewStartSMF = QSharedPointer<TSMF>::create(*starting);
            }
            break;
        case TContentQuestion::StartingNote:
            kind = KeyTonicNote;
            break;
        case TContentQuestion::StartingChord:
            kind = KeyTonicTriad;
            break;
        case TContentQuestion::StartingCadence:
            // The V7 cadences choose only the tonality.
            kind = KeyCadenceVI;
            break;
        default:
            break;
        }
        if (kind >= 0) {
            const TKey key = pitchReferenceKey(question.startingType, question.startingTonality, startNoteName);
            qCDebug(lcGenericTopic) << "pitch reference in" << key.name();
            prePart.notes().setKeyCadence(key, kind, true, HalfNote);
            previewPart.notes().setKeyCadence(key, kind, false, HalfNote);
        }

        // Empty for starting notation, which was dealt with in the switch, so this block applies
        // only to generated key material.
        if (hasNotes(prePart)) {
            if (question.playPianoInstead)
                prePart.resetInstrument();
            const QSharedPointer<TSMF> reference = smfOfPart(prePart);
            // NoPitchReference silences the reference before the question; the preview below is
            // still made if PreviewStart asks for it.
            if ((playOptions & NoPitchReference) == 0) {
                if (playsNotation) {
                    // The marker goes in before the reference is prepended, so the reference ends
                    // up ahead of it and is not recorded. With the steps reversed, the marker
                    // would not be moved along.
                    if (markerPending)
                        playSMF->insertMarker(TSMF::CountInTrack, RecordingMarker);
                    playSMF->prepend(*reference);
                } else {
                    // Without a count-in there is nothing to prepend to, so an empty SMF with the
                    // time signature and tempo of the reference is made.
                    if (!prePlaySMF)
                        prePlaySMF = emptySMF(reference->timeSig(), reference->tempo());
                    if (markerPending)
                        prePlaySMF->insertMarker(TSMF::CountInTrack, RecordingMarker);
                    prePlaySMF->prepend(*reference);
                }
                state.prePlayNoDelay = true;
                markerPending = false;
            }
        }
        if (hasNotes(previewPart) && (playOptions & PreviewStart) != 0)
            previewStartSMF = smfOfPart(previewPart);
    }

    // Still owed when neither a count-in nor a generated reference was played, for example with
    // starting notation alone.
    if (markerPending) {
        if (playsNotation) {
            playSMF->insertMarker(TSMF::CountInTrack, RecordingMarker);
        } else {
            if (!prePlaySMF)
                prePlaySMF = emptySMF(question.countinTimeSig, question.countinTempo);
            // Placed at the last event, so recording starts once the starting notation has ended;
            // in a new, empty SMF there is nothing to wait for. The events are then sorted again
            // to restore their order.
            prePlaySMF->addMarker(prePlaySMF->lastEventTick(), TSMF::CountInTrack, RecordingMarker);
            prePlaySMF->sortEvents();
        }
    }

    // Made last, so that the copy includes the count-in, reference and marker added above. playSMF
    // keeps its metronome track, and only playSMF2 goes without it.
    if (playSMF && recording && question.recordDrillType == int(RecordType::DuringPlay) && question.playMetronome
        && (playOptions & NoMetronomeWhileRecording) != 0) {
        playSMF2 = QSharedPointer<TSMF>::create(*playSMF);
        playSMF2->removeTrack(TSMF::MetronomeTrack);
    }
    return {};
}
