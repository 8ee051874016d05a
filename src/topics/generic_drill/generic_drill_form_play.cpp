// Playback and tapping of the library drill form: the start media, the delayed question,
// replays and automatic play, the ends of MIDI, wave and video playback, and the taps.

#include "topics/generic_drill/generic_drill_form.h"
#include "topics/generic_drill/generic_drill_form_p.h"

#include "content/drill_metronome.h"
#include "content/drill_options.h"
#include "content/files/content_extract.h"
#include "content/library/content_question.h"
#include "content/topics/generic_drill_info.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/play_controls.h"
#include "topics/drill/tapping_question.h"
#include "ui_generic_drill_form.h"
#include "widget/drill/drill_button_box.h"
#include "widget/video/web_video_player.h"

#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QPushButton>

namespace {

using QuestionType = TDrill::Question::QuestionType;

using GenericDrillForm::hasEvents;
using GenericDrillForm::midiPlayer;
using GenericDrillForm::now;

} // namespace

QString GenericDrillForm::now()
{
    return QTime::currentTime().toString(QStringLiteral("hh:mm:ss.zzz"));
}

bool GenericDrillForm::hasEvents(const QSharedPointer<TSMF> &smf)
{
    return smf && smf->eventCount() > 0;
}

TMidiPlay *GenericDrillForm::midiPlayer()
{
    return TAudioSystem::instance()->midiPlay();
}

// Yields Unset while there is no engine or question, so the comparisons with Tap or Record
// elsewhere simply fail and callers need no null check of their own.
int TGenericDrillForm::currentQuestionType() const
{
    if (!engine || !engine->state.question)
        return QuestionType::Unset;
    return engine->state.question->questionType;
}

// Without a question the result is drillNotSet, which falls into the default branches of the
// tapping switches and so does nothing there.
int TGenericDrillForm::currentTapDrillType() const
{
    if (!engine || !engine->state.question)
        return Tapping::drillNotSet;
    return engine->state.question->tapDrillType;
}

QPushButton *TGenericDrillForm::submitButton() const
{
    return ui->drillButtons->button(TDrillButtonBox::Submit);
}

void TGenericDrillForm::setSubmitText(const QString &text)
{
    if (QPushButton *button = submitButton())
        button->setText(text);
}

void TGenericDrillForm::showPlaying()
{
    // isHidden() tells whether the controls were hidden explicitly. Unlike a test with
    // isVisible(), it still lets the state be set while the form itself is not on screen yet.
    if (!ui->drillPlayControls->isHidden())
        ui->drillPlayControls->setPlaying(true);
}

// --- Playing a question ---------------------------------------------------------------

void TGenericDrillForm::playQuestion()
{
    qCDebug(lcGenericTopicForm).noquote() << now() << "playQuestion: playState on enter:" << playState;
    // Nothing of it would be heard; the form says so.
    if (!engine || !engine->state.question || questionUnheard())
        return;
    // This method runs twice for a question with start media. The first call plays the start and
    // leaves Start or DelayAfterStart behind; the second finds that state and goes straight to the
    // question's own media.
    if (playState == PlayState::Start || playState == PlayState::DelayAfterStart) {
        playQuestionMedia();
    } else {
        TAudioSystem *audio = TAudioSystem::instance();
        const TGenericDrillInfo::QuestionState &state = engine->state;
        // A play that belongs to a recording attempt is not counted, because
        // on_btnRecordStart_clicked has already left Idle by the time it calls here.
        if (recordingState == RecordingState::Idle)
            ++engine->state.playParts.playCount;
        // Both players are silenced and the extract prepared for an earlier play is dropped before
        // the new state is set. An aborted end reported through playStopped sets Idle, so
        // playState has to be assigned after these stops.
        midiPlayer()->playStop();
        audio->stopWavePlay();
        preparedExtract.reset();
        preparedExtractMidi = false;

        const bool prePlay = hasEvents(engine->prePlaySMF);
        // Preparing ahead pays off only when something plays before the extract. Without start
        // media playQuestionMedia plays the extract directly.
        if ((state.startingExtract || prePlay) && state.promptPlayExtract) {
            // Fetched now, while the start media plays, so that the question follows at once.
            TTaskResult result;
            preparedExtract = audio->prepareExtract(result, state.promptPlayExtract, this, prePlay);
            preparedExtractMidi = prePlay;
            // A failure is logged and no more. If preparedExtract stayed null, playQuestionMedia
            // falls back to playing promptPlayExtract itself.
            if (!result.isOk())
                qCWarning(lcGenericTopicForm).noquote() << "playQuestion: prepareExtract:" << result.fullMessage();
        }

        if (currentQuestionType() != QuestionType::Tap) {
            bool startPlays = true;
            // MIDI start media goes before a starting extract when the question has both.
            if (prePlay) {
                playSMF(*engine->prePlaySMF, true, !questionTempoSet);
            } else if (state.startingExtract) {
                const QString error = audio->playExtract(state.startingExtract, this, 1.0f);
                if (!error.isEmpty()) {
                    // The question follows without its start.
                    qCWarning(lcGenericTopicForm).noquote() << "playQuestion: starting extract:" << error;
                    startPlays = false;
                }
            } else {
                startPlays = false;
            }
            if (startPlays) {
                // From here the end of the start media drives the sequence: playStopped sees Start
                // and brings on the question, at once or after a delay.
                playState = PlayState::Start;
                showPlaying();
            } else {
                // With no start to wait for, no end would ever be reported, so the question media
                // has to be started within this call.
                playQuestionMedia();
            }
        } else if (tappingEnabled) {
            // Tap questions have no start phase. Their music is played as the question itself, so
            // one MIDI end is enough to finish it in playStopped.
            switch (currentTapDrillType()) {
            case Tapping::drillNoPlay:
                playState = PlayState::Idle;
                break;
            case Tapping::drillDuringPlay:
            case Tapping::drillAfterPlay:
                if (engine->tapSMF)
                    playSMF(*engine->tapSMF, true, !questionTempoSet);
                playState = PlayState::Question;
                showPlaying();
                break;
            default:
                break;
            }
        }
    }
    qCDebug(lcGenericTopicForm).noquote() << now() << "playQuestion: playState on exit:" << playState;
}

// Plays the first source that applies: the prepared extract, the prompt extract, playSMF2 during a
// recording attempt, playSMF, then the video. It dereferences the engine unchecked, so callers
// must have tested it, as playQuestion does.
void TGenericDrillForm::playQuestionMedia()
{
    TAudioSystem *audio = TAudioSystem::instance();
    const TGenericDrillInfo::QuestionState &state = engine->state;
    QString error;
    if (preparedExtract) {
        TTaskResult result;
        // The flag must be the one the extract was prepared with, which is why preparedExtractMidi
        // is kept beside it. The extract stays held while it plays, until the next playQuestion or
        // retry drops it.
        audio->playPreparedExtract(result, preparedExtract, preparedExtractMidi, 1.0f);
        error = result.fullMessage();
    } else if (state.promptPlayExtract) {
        error = audio->playExtract(state.promptPlayExtract, this, 1.0f);
    } else if (hasEvents(engine->playSMF2)
               && (recordingState == RecordingState::PlayingPrerecord || recordingState == RecordingState::Recording)) {
        // The state set by the record button selects this second sequence, so an ordinary replay
        // of the same question gets playSMF instead.
        playSMF(*engine->playSMF2, drill->useMetronome, !questionTempoSet);
    } else if (hasEvents(engine->playSMF)) {
        playSMF(*engine->playSMF, drill->useMetronome, !questionTempoSet);
    } else if (!state.videoExtract || !videoPlayer) {
        // With nothing to play the end is reported by hand, since no player will do so. A record
        // question of type AfterPlay, for example, waits in PlayingPrerecord and starts recording
        // on this very event.
        playState = PlayState::Idle;
        recordPlayStateChanged(PlayEvent::QuestionFinished);
        return;
    } else {
        videoPlayer->play();
    }
    if (!error.isEmpty()) {
        // Nothing sounds: the question ends as one with nothing to play.
        qCWarning(lcGenericTopicForm).noquote() << "playQuestion: question media:" << error;
        playState = PlayState::Idle;
        // The start media may already have switched the controls to playing, so they are switched
        // back here.
        ui->drillPlayControls->setPlaying(false);
        recordPlayStateChanged(PlayEvent::QuestionFinished);
        return;
    }
    playState = PlayState::Question;
    showPlaying();
}

// Common end of MIDI, wave and video playback. What happens next depends on the question type
// first and then on playState, which tells what was being played.
void TGenericDrillForm::playStopped(bool aborted, bool midi)
{
    qCDebug(lcGenericTopicForm).noquote() << now() << "playStopped: aborted:" << aborted << "midi:" << midi
                                          << "playState:" << playState;
    if (currentQuestionType() == QuestionType::Tap) {
        // The music of a tap question is MIDI, so the end of a wave or video says nothing about it
        // and must not close the tapping.
        if (!midi)
            return;
        if (aborted) {
            playState = PlayState::Idle;
            return;
        }
        // A stop in another state, such as a second one after Idle was set, is not the end of the
        // question's music and must not start the steps below again.
        if (playState != PlayState::Question)
            return;
        playState = PlayState::Idle;
        switch (currentTapDrillType()) {
        case Tapping::drillDuringPlay:
            // tapIgnore is still false, so taps made during this extra second reach the recorder
            // before tapDelayedStop submits. The timer is bound to the form and does not fire once
            // the form is destroyed.
            QTimer::singleShot(1000, this, &TGenericDrillForm::tapDelayedStop);
            break;
        case Tapping::drillAfterPlay:
            // The question has been heard, so taps count from now on. The recorder is reset before
            // the metronome starts, so that the tapping begins from a fresh state.
            tapIgnore = false;
            if (engine->state.tapQuestion)
                Tapping::Recorder::reset(tapping, *engine->state.tapQuestion);
            startTapMetronome();
            break;
        default:
            break;
        }
        // retryTapping disabled this button for AfterPlay. With the focus on it, the space bar
        // arrives there and eventFilter turns it into a tap.
        if (QPushButton *button = submitButton()) {
            button->setEnabled(true);
            button->setFocus();
        }
        return;
    }

    // An aborted play does not raise QuestionFinished, so stopping the question does not set off a
    // recording. A review or preview that was cut short goes back to Idle with its buttons;
    // PlayingPrerecord and Recording are left as they are.
    if (aborted) {
        playState = PlayState::Idle;
        if (recordingState == RecordingState::Reviewing || recordingState == RecordingState::PlayingPreview) {
            recordingState = RecordingState::Idle;
            updateRecordButtons();
        }
        return;
    }
    switch (playState) {
    case PlayState::Idle:
    case PlayState::DelayAfterStart:
        playState = PlayState::Idle;
        break;
    case PlayState::Start:
        // playState is still Start, so this call of playQuestion goes on to the question media
        // instead of playing the start again.
        if (midi && engine && engine->state.prePlayNoDelay) {
            playQuestion();
        } else {
            delayPlayAfterStarting();
            // The state marks that the start has been heard. When the delayed call of playQuestion
            // comes, it takes the question branch; with Idle here the start media would be played
            // a second time.
            playState = PlayState::DelayAfterStart;
        }
        break;
    case PlayState::Question:
        // Set before the event is raised, because its handler may start the metronome or a
        // recording and should find the question's play finished.
        playState = PlayState::Idle;
        qCDebug(lcGenericTopicForm).noquote() << now() << "recordPlayStateChanged:" << PlayEvent::QuestionFinished;
        recordPlayStateChanged(PlayEvent::QuestionFinished);
        break;
    // This state stands for playing back a recording or a prompt, not for the microphone. The play
    // buttons of the record page set it, and the natural end returns both states to Idle and
    // refreshes the buttons.
    case PlayState::Recording:
        recordingState = RecordingState::Idle;
        playState = PlayState::Idle;
        updateRecordButtons();
        break;
    }
}

void TGenericDrillForm::midiPlayStopped(bool aborted)
{
    playStopped(aborted, true);
}

void TGenericDrillForm::wavePlayStopped(bool aborted)
{
    playStopped(aborted, false);
}

// A finished video counts as a wave that ended normally: in state Question it raises
// QuestionFinished, and for a tap question it is ignored.
void TGenericDrillForm::videoPlayStopped()
{
    playStopped(false, false);
}

void TGenericDrillForm::videoReady()
{
    if (!videoAutoPlay)
        return;
    // Cleared before the play is scheduled, so a further ready signal does not start the question
    // again. retry sets the flag anew when it is wanted.
    videoAutoPlay = false;
    delayPlayQuestion(true);
}

void TGenericDrillForm::stopPlaying()
{
    if (videoPlayer)
        videoPlayer->stopVideo();
    TDrillForm::stopPlaying();
}

void TGenericDrillForm::setQuestionTempo(int tempo)
{
    // From now on the playSMF calls of this form get false as their last argument.
    questionTempoSet = true;
    TDrillForm::setQuestionTempo(tempo);
}

void TGenericDrillForm::aboutToSubmit()
{
    // A running recording is closed first, so that its length and the Idle state are settled
    // before the base class goes on with the submission.
    if (recordingState == RecordingState::Recording)
        stopRecording();
    TDrillForm::aboutToSubmit();
}

// --- Retry and automatic play ---------------------------------------------------------

void TGenericDrillForm::retry()
{
    qCDebug(lcGenericTopicForm).noquote() << now() << "retry";
    // Back to the beginning: with Start or DelayAfterStart left over, the next playQuestion would
    // skip the start media.
    playState = PlayState::Idle;
    preparedExtract.reset();
    preparedExtractMidi = false;
    if (!engine || !engine->state.question)
        return;

    const TGenericDrillInfo::QuestionState &state = engine->state;
    const bool startMedia = hasEvents(engine->prePlaySMF) || state.startingExtract;
    const bool questionMedia = hasEvents(engine->playSMF) || state.promptPlayExtract;
    // Each kind of media that is present counts as one play: start and question give 2, a question
    // alone gives 1, neither gives 0.
    ui->drillPlayControls->setMaxPlays(int(startMedia) + int(questionMedia));

    TAudioSystem *audio = TAudioSystem::instance();
    const int type = currentQuestionType();
    // Taps are timed on the player's clock, which keeps its time where nothing is heard.
    audio->midiPlay()->setKeepTimeWithoutOutput(type == QuestionType::Tap);
    // Only record questions need the microphone, so for the others the wave input is closed.
    if (type != QuestionType::Record) {
        if (TMidiHub *hub = audio->midiHub())
            hub->setWaveInOpen(false);
    } else if (audio->openMicrophone(parentWidget() ? parentWidget()->window() : this, false)) {
        noMicrophone.clear();
    } else {
        // Without a microphone the question is still shown and played, and says why it
        // cannot be recorded; a microphone that failed to open was told in its box.
        noMicrophone = audio->microphoneProblem();
        updateRecordButtons();
        updateRecordingDuration();
        if (noMicrophone.isEmpty())
            return;
    }

    if (type == QuestionType::Tap) {
        // Tap questions leave here in any case; whether they play by themselves is decided in
        // retryTapping.
        if (tappingEnabled)
            retryTapping();
        return;
    }
    if (type == QuestionType::Record) {
        // A record question plays here only in retry mode 3 with replay enabled. Otherwise its
        // play starts with the record button, which calls playQuestion itself.
        if (retryMode != 3 || !state.replayEnabled) {
            updatePlayButtons();
            return;
        }
    } else {
        if (!state.replayEnabled || gradingMode != 0)
            return;
        // Automatic play goes ahead in whatever retry mode. Without it, mode 3 is required: mode 0
        // with playAutomatically off just refreshes the buttons, while mode 3 reaches the delayed
        // play below.
        if (drill->playAutomatically && drill->reviewQuestionNum <= 0) {
            if (retryMode == 0 && state.videoExtract) {
                // The play starts once the video is ready.
                videoAutoPlay = true;
                // videoReady finds the flag and schedules the play that is skipped here.
                return;
            }
        } else if (retryMode != 3) {
            updatePlayButtons();
            return;
        }
    }
    delayPlayQuestion(true);
}

// --- Tapping --------------------------------------------------------------------------

void TGenericDrillForm::setupTapping()
{
    // Taps are taken only for a fresh answer. A prior answer or a grading mode other than 0 turns
    // tapping off, and with it the handling in eventFilter and midiCallback. The engine must
    // already be set.
    tappingEnabled = !priorAnswer && gradingMode == 0;
    const QSharedPointer<Tapping::Question> question = engine->state.tapQuestion;
    if (tappingEnabled) {
        if (question) {
            const QString error = tapping.updateTapWaves(*question);
            if (!error.isEmpty())
                qCWarning(lcGenericTopicForm).noquote() << "setTapWaves" << error;
        }
        // A first caption, which retryTapping sets again; for AfterPlay it then changes from Start
        // to Tap, because the play there is not started by the button.
        setSubmitText(currentTapDrillType() != Tapping::drillNoPlay ? tr("Start") : tr("Tap"));
    } else if (gradingMode == 0) {
        ui->tappingCompletedLabel->show();
        updateSubmitLabel();
        if (question && priorAnswer) {
            // The saved taps go back into the question, so that the completed answer is there
            // without tapping again.
            question->recordedTaps = priorAnswer->tapping;
            question->recordedTapsRight = priorAnswer->tappingRight;
        }
    }
}

void TGenericDrillForm::retryTapping()
{
    TAudioSystem *audio = TAudioSystem::instance();
    TMidiHub *hub = audio->midiHub();
    const QSharedPointer<Tapping::Question> question = engine->state.tapQuestion;
    const auto resetRecorder = [this, &question] {
        if (question)
            Tapping::Recorder::reset(tapping, *question);
    };
    // With the MIDI keyboard allowed its notes are taps too; listening decides whether
    // they are heard yet.
    const auto openInput = [this, audio, hub](bool listening) {
        if (!tapSettingEnabled() || !hub)
            return;
        audio->openMidiInput(parentWidget() ? parentWidget()->window() : this);
        hub->setMidiThru(false);
        hub->setMidiInListening(listening);
    };
    switch (currentTapDrillType()) {
    case Tapping::drillNoPlay:
        // Nothing is played first, so taps count at once, the keyboard is heard and the metronome
        // runs from the start.
        tapIgnore = false;
        resetRecorder();
        setSubmitText(tr("Tap"));
        openInput(true);
        startTapMetronome();
        break;
    case Tapping::drillDuringPlay:
        // Taps are let through although nothing plays yet, because the first one is the start
        // signal. The MIDI keyboard is not listened to until tap has received that signal.
        tapIgnore = false;
        resetRecorder();
        setSubmitText(tr("Start"));
        openInput(false);
        break;
    case Tapping::drillAfterPlay:
        // Taps are ignored and Submit is disabled until the question has been played; playStopped
        // undoes both when the music ends normally.
        tapIgnore = true;
        resetRecorder();
        setSubmitText(tr("Tap"));
        if (QPushButton *button = submitButton())
            button->setEnabled(false);
        openInput(true);
        if (drill->playAutomatically || retryMode == 3)
            delayPlayQuestion(true);
        break;
    default:
        break;
    }
}

void TGenericDrillForm::startTapMetronome()
{
    // Here the taps go along with the playing of tapSMF, so no separate metronome is started.
    if (currentTapDrillType() == Tapping::drillDuringPlay)
        return;
    midiPlayer()->metroStart(metronomeOptionsOf(drill->options), QString());
}

void TGenericDrillForm::tap(Tapping::TapKey key)
{
    qCDebug(lcGenericTopicForm).noquote() << now() << "tapIgnore" << tapIgnore;
    if (tapIgnore || !engine || !engine->state.tapQuestion)
        return;
    if (!tapping.started) {
        setSubmitText(tr("Tap"));
        if (currentTapDrillType() == Tapping::drillDuringPlay) {
            // The first tap of DuringPlay starts the music and is not recorded itself. The flag is
            // set first, so that the following taps skip this block and reach recordTap.
            tapping.started = true;
            qCDebug(lcGenericTopicForm).noquote() << now() << "Started" << "tempo =" << midiPlayer()->tempo();
            if (TMidiHub *hub = TAudioSystem::instance()->midiHub())
                hub->setMidiInListening(true);
            playQuestion();
            return;
        }
    }
    Tapping::Recorder::recordTap(tapping, *engine->state.tapQuestion, key);
}

bool TGenericDrillForm::eventFilter(QObject *watched, QEvent *event)
{
    if (tappingEnabled && (watched == submitButton() || watched == ui->notationShow)) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        // Qt delivers the second of two quick clicks as a double click instead of a press. Two
        // fast clicks give one press and one double click, hence two taps; without this case the
        // second would be lost.
        case QEvent::MouseButtonDblClick:
            tap(Tapping::tkLeft);
            break;
        case QEvent::KeyPress: {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Holding the bar down is one tap.
            if (key->key() == Qt::Key_Space && !key->isAutoRepeat())
                tap(Tapping::tkLeft);
            break;
        }
        default:
            break;
        }
    }
    // The widget still gets the event.
    return TDrillForm::eventFilter(watched, event);
}

void TGenericDrillForm::midiCallback(int ticks, int value)
{
    qCDebug(lcGenericTopicForm).noquote() << now() << "midiCallback: ticks" << ticks << "value" << value;
    if (tappingEnabled && engine && engine->state.tapQuestion) {
        const bool ended = Tapping::Recorder::hasEnded(tapping, *engine->state.tapQuestion);
        if (ended && value == -1 && !tapIgnore) {
            // Set at once, so that callbacks still waiting in the queue do not submit a second
            // time.
            tapIgnore = true;
            midiPlayer()->metroStop();
            // The form's own Submit only taps while tapping is on.
            if (active)
                TDrillForm::submit_clicked();
        }
    }
    // A positive value is the signal that recording may begin. recordPlayStateChanged decides by
    // drill type and state whether it does.
    if (currentQuestionType() == QuestionType::Record && value > 0)
        recordPlayStateChanged(PlayEvent::RecordStartEvent);
}

void TGenericDrillForm::tapDelayedStop()
{
    // The question may have ended meanwhile.
    if (active)
        TDrillForm::submit_clicked();
}

void TGenericDrillForm::replay_clicked()
{
    if (currentQuestionType() != QuestionType::Tap) {
        TDrillForm::replay_clicked();
        return;
    }
    if (tappingEnabled) {
        switch (currentTapDrillType()) {
        case Tapping::drillDuringPlay:
            TDrillForm::replay_clicked();
            break;
        case Tapping::drillAfterPlay:
            // A replay costs one of the allowed plays; when none is left, only the buttons are
            // refreshed.
            if (TDrill::consumeUse(drill->plays)) {
                midiPlayer()->playStop();
                const int savedMode = retryMode;
                // Mode 3 makes retryTapping schedule the play even when playAutomatically is off.
                // The mode is read during retry itself, so the old value can be put back right
                // after.
                retryMode = 3;
                retry();
                retryMode = savedMode;
            }
            updatePlayButtons();
            break;
        default:
            break;
        }
    }
    if (QPushButton *button = submitButton())
        button->setFocus();
}

// --- Connections ----------------------------------------------------------------------

void TGenericDrillForm::connectMidiHub()
{
    TAudioSystem *audio = TAudioSystem::instance();
    TMidiHub *hub = audio->midiHub();
    if (hub) {
        hub->clearPressedNotes();
        // The unique flag lets this method run more than once. A second plain connection would
        // deliver each note twice.
        connect(hub, &TMidiHub::noteOn, this, &TGenericDrillForm::noteOn, Qt::UniqueConnection);
    }
    TMidiPlay *player = audio->midiPlay();
    // Queued, so midiCallback runs later from the form's event loop and not inside the player's
    // own call; it can stop the metronome and submit from there. The cast is needed because
    // combining the two flags with a bitwise or yields an int.
    connect(player, &TMidiPlay::MidiCallback, this, &TGenericDrillForm::midiCallback,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::UniqueConnection));
    connect(player, &TMidiPlay::MidiPlayStopped, this, &TGenericDrillForm::midiPlayStopped, Qt::UniqueConnection);
    connect(audio, &TAudioSystem::wavePlayStopped, this, &TGenericDrillForm::wavePlayStopped, Qt::UniqueConnection);
    if (videoPlayer)
        connect(videoPlayer, &TWebVideoPlayer::playFinished, this, &TGenericDrillForm::videoPlayStopped,
                Qt::UniqueConnection);
}

void TGenericDrillForm::disconnectMidiHub()
{
    TAudioSystem *audio = TAudioSystem::instance();
    if (TMidiHub *hub = audio->midiHub())
        disconnect(hub, &TMidiHub::noteOn, this, &TGenericDrillForm::noteOn);
    TMidiPlay *player = audio->midiPlay();
    disconnect(player, &TMidiPlay::MidiCallback, this, &TGenericDrillForm::midiCallback);
    disconnect(player, &TMidiPlay::MidiPlayStopped, this, &TGenericDrillForm::midiPlayStopped);
    disconnect(audio, &TAudioSystem::wavePlayStopped, this, &TGenericDrillForm::wavePlayStopped);
    // retry switches this on for tap questions. The player is shared through the audio system, so
    // it must not stay on after the form lets go.
    player->setKeepTimeWithoutOutput(false);
    if (videoPlayer)
        disconnect(videoPlayer, &TWebVideoPlayer::playFinished, this, &TGenericDrillForm::videoPlayStopped);
}
