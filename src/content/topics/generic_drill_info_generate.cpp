// Preparing the next library question of a drill by its question type.

#include "content/drill_metronome.h"
#include "content/library/content_question.h"
#include "content/music/duration.h"
#include "content/music/metronome_options.h"
#include "content/topics/class.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "content/topics/generic_level.h"
#include "content/topics/generic_topic.h"
#include "content/topics/topic.h"
#include "content/topics/topic_level.h"
#include "core/text/html_helpers.h"
#include "notation/model/notation_score.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_question.h"

#include <QtCore/QCoreApplication>

namespace {

using Q = TDrill::Question;

using GenericDrillInfo::NoNoteName;
// Start note for a question that has starting material but whose tonic is not below NoNoteName.
constexpr int DefaultStartNote = 2;

// Kept in the order of the four play parts, index 0 to 3. The macro merely marks the texts for
// translation, so the lookup at run time has to name the same context, THar_Progression.
const char *const voiceLabels[] = {QT_TRANSLATE_NOOP("THar_Progression", "Soprano"),
                                   QT_TRANSLATE_NOOP("THar_Progression", "Alto"),
                                   QT_TRANSLATE_NOOP("THar_Progression", "Tenor"),
                                   QT_TRANSLATE_NOOP("THar_Progression", "Bass")};

} // namespace


// Adds the question's id once a question has been chosen, so question 42 ends in "(question id
// 42)". Before that the text is returned unchanged.
QString TGenericDrillInfo::generateError(const QString &error) const
{
    if (!state.question)
        return error;
    return error + tr(" (question id %1)").arg(state.question->questionNum);
}

// Returns an empty string on success and the error text otherwise. Choosing the question and
// loading its extracts comes first, because the type-specific step, the playback set-up and the
// pre-play all read the state and notations filled by that load.
QString TGenericDrillInfo::generateQuestion()
{
    TTopicLevel *level = drill ? drill->currentLevel() : nullptr;
    // A level can come only from a drill, so past this check drill is not null and is used without
    // further tests.
    if (!level)
        return QStringLiteral("generateQuestion: Level is missing.");
    resetQuestion();
    QString error = loadQuestionExtracts(*level, false);
    if (!error.isEmpty())
        return generateError(error);
    const QSharedPointer<TContentQuestion> question = state.question;
    error = question->check();
    if (!error.isEmpty())
        return generateError(error);

    const int terminology = state.rhythmTerminologyUS;
    state.instructions = TDuration::expandTags(question->instructions.text(), terminology);
    state.instructions2 = TDuration::expandTags(question->instructions2.text(), terminology);

    switch (question->questionType) {
    case Q::MultipleChoice:
        error = buildChoices();
        break;
    case Q::EnterText:
        // The error arises when three things hold together: automatic assessment, a single text
        // line, and no text to compare with. If one of them fails, the question is usable and the
        // clear action is offered.
        if (question->assessType != TContentQuestion::AssessAuto || !state.textOptions.textSingleLine
            || !state.textOptions.textSingleAssessList.isEmpty())
            state.offerClear = true;
        else
            error = tr("You have selected single line of text entry with automatic assesssment, but have not entered "
                       "the text to compare to.");
        break;
    case Q::EnterNotenames:
    case Q::EnterRhythmCounting:
    case Q::Unset:
        error = QStringLiteral("generateQuestion: Unhandled question_type %1.").arg(question->questionType);
        break;
    // Built further down, once the play and starting notations have been prepared.
    case Q::Tap:
    case Q::Record:
        break;
    case Q::ExtendedChoices:
        error = buildExtendedChoices();
        break;
    case Q::Presentation:
        drill->presentation = true;
        break;
    case Q::EnterNotation:
    case Q::UpdateNotation:
    case Q::HighlightNotation:
    case Q::EnterChordSymbols:
    case Q::EnterNotationText:
    case Q::EnterBeaming:
    case Q::EnterBarLines:
    case Q::EnterKeySig:
    case Q::Creative:
    case Q::FourPartWriting:
    case Q::Counterpoint:
        state.offerClear = true;
        error = buildNotation();
        break;
    default:
        break;
    }

    // Without starting material there is no start note. Otherwise a tonic below NoNoteName is
    // taken as it is, and other values fall back to DefaultStartNote.
    if (question->startingType == TContentQuestion::StartingNone)
        startNoteName = NoNoteName;
    else
        startNoteName = question->startingTonic < NoNoteName ? question->startingTonic : DefaultStartNote;

    if (!drill->transpositions.isEmpty())
        prepareTransposition();

    if (playNotation) {
        playNotation->SMFBuild(state.playParts, -1, true);
        const int topicNum = drill->topic ? drill->topic->topicNum : 0;
        // Two notation parts that give four play parts are labelled voice by voice. This has to
        // precede the mixer loop below, which takes its channel names from these labels.
        if (fourPartMixerTopics().contains(topicNum) && playNotation->PartCount() == 2
            && state.playParts.size() == 4) {
            for (int i = 0; i < 4; ++i)
                state.playParts[i].setLabel(QCoreApplication::translate("THar_Progression", voiceLabels[i]));
        }
        ensureSMF(playSMF);
        playSMF->setParts(state.playParts);
        if (question->playMetronome)
            playSMF->addMetronome(playNotation->BarCountFull(), 0, metronomeOptionsOf(drill->options),
                                  QStringLiteral("S"), TSMF::NoTimeSig, 0, 0);
        state.mixerParams.mode = MidiMixer::Params::Mode(drill->options.mixerAvailable);
        state.mixerParams.minVolume = drill->options.mixerMinVolume;
        for (const TMidiPlayPart &part : std::as_const(state.playParts)) {
            // Parts without a positive channel, and percussion, get no mixer channel.
            if (part.channel() <= 0 || part.channel() == TMidiPlayPart::PercussionChannel)
                continue;
            MidiMixer::Channel channel;
            channel.channelNum = part.channel();
            channel.name = part.label();
            // The volume starts no lower than the drill's minimum: with a minimum of 20, a part at
            // 5 is shown at 20.
            channel.volume = qMax(state.mixerParams.minVolume, part.effectiveVolume());
            state.mixerParams.channels.append(channel);
        }
        state.replayEnabled = true;
        state.hasTempo = true;
        // If the loop above skipped all parts, the mixer stays unavailable even when the drill
        // allows it.
        state.mixerAvailable = drill->isMixerAvailable() && !state.mixerParams.channels.isEmpty();
    }

    if (startingNotation) {
        TMidiPlayParts parts;
        parts.tempo = 90;
        parts.timeSig = 8;
        startingNotation->SMFBuild(parts, -1, false);
        ensureSMF(prePlaySMF);
        prePlaySMF->setParts(parts);
        state.replayEnabled = true;
        state.hasTempo = true;
    }

    // For these two types the switch above left error empty, so assigning it here loses no earlier
    // message.
    if (question->questionType == Q::Tap)
        error = buildTap();
    else if (question->questionType == Q::Record)
        error = buildRecording();

    if (error.isEmpty())
        error = buildPrePlay();
    if (!error.isEmpty())
        return generateError(error);

    // The level's input controllers, as far as the class allows them.
    if (auto *generic = qobject_cast<TGenericLevel *>(level); generic && drill->schoolClass) {
        QString instruction;
        TLevelControllers::prepareQuestion(drill->controllers, instruction, drill->schoolClass.get(),
                                           generic->controllers, false);
    }
    // Copied to the drill at this point because hasTempo and mixerAvailable are settled by the
    // playback steps above.
    drill->tempoAdjustable = state.hasTempo;
    drill->mixerShown = state.mixerAvailable;
    state.playParts.clear();
    ensureHtmlLineBreaks(state.instructions);
    ensureHtmlLineBreaks(state.instructions2);
    state.instructionsPopup = TDuration::expandTags(question->questionText.text(), terminology);
    ensureHtmlLineBreaks(state.instructionsPopup);
    return {};
}
