// Recording on the library drill form's record page: the start, stop and review buttons, the
// prompts, the recording's coupling to the question's playback, its time limit and duration,
// and its way to the course runner's attachment store and back.

#include "topics/generic_drill/generic_drill_form.h"
#include "topics/generic_drill/generic_drill_form_p.h"

#include "topics/drill/drill_runner_attachments.h"
#include "application/network/get_small_file_from_url.h"
#include "application/settings/program_settings.h"
#include "content/drill_metronome.h"
#include "content/library/content_question.h"
#include "content/topics/generic_drill_info.h"
#include "sound/audio/audio_system.h"
#include "sound/media/pcm_source.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "sound/midi/timer/steady_clock.h"
#include "topics/drill/drill_question.h"
#include "topics/drill/drill_record_params.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/play_controls.h"
#include "topics/generic_drill/recording_mp3.h"
#include "ui_generic_drill_form.h"
#include "widget/drill/drill_button_box.h"

#include <QtCore/QBuffer>
#include <QtCore/QMap>
#include <QtCore/QTime>
#include <QtCore/QTimer>
#include <QtNetwork/QHttpMultiPart>
#include <QtNetwork/QNetworkRequest>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QToolButton>

#include <cmath>

namespace {

using QuestionType = TDrill::Question::QuestionType;
using DrillType = TDrill::RecordParams::DrillType;

using GenericDrillForm::hasEvents;
using GenericDrillForm::midiPlayer;
using GenericDrillForm::now;

// Milliseconds as whole seconds, halves rounded up.
qint64 roundedSeconds(qint64 msecs)
{
    // For example 1499 ms gives 1 and 1500 ms gives 2.
    return std::llround(double(msecs) / 1000.0);
}

// The count-in source of COUNTIN_TEMPO and COUNTIN_TIME_SIG.
constexpr int countInFromQuestion = 3;

// The drill's course runner when it can store answer attachments; null otherwise.
IDrillRunnerAttachments *attachmentRunner(const TDrill *drill)
{
    // The cast gives null for a runner that does not implement the attachment interface, so one
    // null result covers no drill, no such runner and a runner that declines.
    auto *runner = drill ? qobject_cast<IDrillRunnerAttachments *>(drill->runner) : nullptr;
    TTaskResult ignored;
    return runner && runner->canUseAttachments(ignored) ? runner : nullptr;
}

} // namespace

// --- The record page ------------------------------------------------------------------

void TGenericDrillForm::setupRecording()
{
    inputHeight = ui->pageRecord->minimumSizeHint().height();
    newRecording = false;
    recordingUploaded = false;
    recordingState = RecordingState::Idle;
    // A timer left running from the previous question would go on overwriting recordingMsecs and
    // could stop a recording that does not exist.
    recordingTimer.stop();
    recordingData.clear();
    // The source and its buffer are given up together, and the pointers are nulled so that the
    // review cannot pick up the previous question's recording.
    if (downloadedRecording)
        downloadedRecording->deleteLater();
    downloadedRecording = nullptr;
    if (downloadedRecordingBuffer)
        downloadedRecordingBuffer->deleteLater();
    downloadedRecordingBuffer = nullptr;
    if (priorAnswer) {
        // newRecording stays false here, so scrapeRecording hands this length and location back
        // unchanged unless the user records again.
        recordingMsecs = priorAnswer->recordingDuration;
        recordingAttachment = priorAnswer->attachmentLocation;
    } else {
        recordingMsecs = 0;
        recordingAttachment.clear();
    }
    answerPlayable = gradingMode != 0 && recordingMsecs > 0;
    updateRecordButtons();
    updateRecordingDuration();
}

// Works out the whole button row afresh from recordingState, the grading mode and the remaining
// recordings. It keeps nothing from the last call, so it must be called after each change of one
// of these.
void TGenericDrillForm::updateRecordButtons()
{
    const bool hasEngine = bool(engine);
    ui->btnRecordPlayStartingPitch->setVisible(hasEngine && (engine->previewStartSMF || engine->state.startingExtract));
    ui->btnRecordPlayTempo->setVisible(hasEngine && bool(engine->previewTempoSMF));

    // The count appears only from 1 up: 3 left reads "Start Recording (3)". Both 0 and a negative
    // count show the plain caption, but 0 disables the button while a negative count leaves it
    // enabled.
    const int left = drill ? TDrill::remainingCount(drill->records) : 0;
    ui->btnRecordStart->setText(left < 1 ? tr("Start Recording") : tr("Start Recording (%1)").arg(left));
    const bool mayRecord = gradingMode == 0 && left != 0 && noMicrophone.isEmpty();
    const bool mayReview = gradingMode != 0 || (hasEngine && engine->state.recordParams.allowReview);
    const bool entering = gradingMode == 0;

    // These defaults hold for whatever a state below does not mention, so in PlayingPrerecord and
    // Recording the prompts and the start button are off.
    bool promptsEnabled = false;
    bool startEnabled = false;
    bool startVisible = false;
    bool stopVisible = false;
    bool prerollVisible = false;
    bool playEnabled = false;
    bool playVisible = mayReview;
    bool stopAnswerVisible = false;
    switch (recordingState) {
    case RecordingState::Idle:
    case RecordingState::PlayingPreview:
        promptsEnabled = true;
        startEnabled = mayRecord;
        startVisible = entering;
        // A length above 0 stands for a recording to play, whether it was just made or came with
        // the prior answer.
        playEnabled = recordingMsecs > 0;
        break;
    case RecordingState::PlayingPrerecord:
        // While the question leads in, the notice takes the place of both the start and the stop
        // button.
        prerollVisible = entering;
        break;
    case RecordingState::Recording:
        stopVisible = entering;
        break;
    case RecordingState::Reviewing:
        startVisible = entering;
        // The play button gives way to the button that stops the review. Start stays visible but
        // disabled, so no recording can begin over the playback.
        playVisible = false;
        stopAnswerVisible = mayReview;
        break;
    }
    ui->btnRecordPlayStartingPitch->setEnabled(promptsEnabled);
    ui->btnRecordPlayTempo->setEnabled(promptsEnabled);
    ui->btnRecordStart->setEnabled(startEnabled);
    ui->btnRecordStart->setVisible(startVisible);
    ui->btnRecordStop->setEnabled(true);
    ui->btnRecordStop->setVisible(stopVisible);
    ui->lblRecordPreroll->setVisible(prerollVisible);
    ui->btnRecordPlayAnswer->setEnabled(playEnabled);
    ui->btnRecordPlayAnswer->setVisible(playVisible);
    ui->btnRecordStopAnswer->setVisible(stopAnswerVisible);
}

void TGenericDrillForm::updateRecordingDuration()
{
    // The reason why nothing can be recorded takes the place of the duration, except when grading,
    // where no microphone is needed.
    if (!noMicrophone.isEmpty() && gradingMode == 0) {
        ui->recordingDuration->setText(noMicrophone);
        return;
    }
    if (recordingState != RecordingState::Recording && !newRecording && recordingMsecs <= 0) {
        ui->recordingDuration->clear();
        return;
    }
    const qint64 seconds = roundedSeconds(recordingMsecs);
    // "Prior attempt:" is left for a length that came with the earlier answer while the user may
    // still record a new one.
    const QString caption = recordingState == RecordingState::Recording || newRecording || gradingMode != 0
        ? tr("Duration:")
        : tr("Prior attempt:");
    // The choice uses the rounded value: 59499 ms gives "59 seconds", while 59500 ms rounds to 60
    // and gives "1 minutes, 0 seconds".
    const QString length = seconds < 60 ? tr("%1 seconds").arg(seconds)
                                        : tr("%1 minutes, %2 seconds").arg(seconds / 60).arg(seconds % 60);
    ui->recordingDuration->setText(caption + QLatin1Char(' ') + length);
}

// --- Recording ------------------------------------------------------------------------

void TGenericDrillForm::on_btnRecordStart_clicked()
{
    if (!drill || !TDrill::consumeUse(drill->records)) {
        updateRecordButtons();
        return;
    }
    TAudioSystem *audio = TAudioSystem::instance();
    audio->stopWavePlay();
    midiPlayer()->playStop();
    TMidiHub *hub = audio->midiHub();
    // The microphone is normally open since retry; it is opened again only if the wave input has
    // been closed meanwhile.
    if (!(hub && hub->waveInOpen()) && !audio->openMicrophone(parentWidget() ? parentWidget()->window() : this, false)) {
        noMicrophone = audio->microphoneProblem();
        updateRecordButtons();
        updateRecordingDuration();
        return;
    }
    // Must be set before playQuestion is called below. The state keeps this play out of the play
    // count, selects playSMF2 and lets recordPlayStateChanged start the recording.
    recordingState = RecordingState::PlayingPrerecord;
    newRecording = true;
    recordingUploaded = false;
    recordingMsecs = 0;
    updateRecordingDuration();
    updateRecordButtons();
    // Replaying or submitting now would disturb the attempt. stopRecording enables the controls
    // and Submit again.
    ui->drillPlayControls->setEnabled(false);
    if (QPushButton *submit = submitButton())
        submit->setEnabled(false);
    if (auto *replay = findChild<QPushButton *>(QStringLiteral("btnDrillReplay")))
        replay->setEnabled(false);
    playQuestion();
}

void TGenericDrillForm::on_btnRecordStop_clicked()
{
    stopRecording();
}

// Couples the recording to the playback. RecordStartEvent comes from midiCallback,
// QuestionFinished from playStopped or from playQuestionMedia when nothing sounds; the drill type
// decides which of the two starts or ends the recording.
void TGenericDrillForm::recordPlayStateChanged(PlayEvent event)
{
    if (currentQuestionType() != QuestionType::Record)
        return;
    qCDebug(lcGenericTopicForm).noquote() << now() << "recordPlayStateChanged:" << event;
    const auto drillType = DrillType(engine->state.question->recordDrillType);
    const bool finished = event == PlayEvent::QuestionFinished;
    switch (drillType) {
    case DrillType::NoPlay:
        if (finished) {
            // The end of the play starts the metronome, while the recording itself waits for the
            // start event. Recording is accepted too, since that event may have come before the
            // end.
            if (recordingState == RecordingState::PlayingPrerecord || recordingState == RecordingState::Recording)
                startRecordingMetronome();
        } else if (recordingState == RecordingState::PlayingPrerecord) {
            startRecording();
        }
        break;
    case DrillType::DuringPlay:
        if (finished) {
            // Recording runs along with the music and gets one more second after its end, so that
            // the last sound is not cut off.
            if (recordingState == RecordingState::Recording)
                QTimer::singleShot(1000, this, [this] {
                    // The recording may have been stopped meanwhile.
                    if (recordingState == RecordingState::Recording)
                        stopRecording();
                });
        } else if (recordingState == RecordingState::PlayingPrerecord) {
            startRecording();
        }
        break;
    case DrillType::AfterPlay:
        // Only the end of the question matters here; a start event during the play is ignored. The
        // metronome and the recording start together.
        if (finished && recordingState == RecordingState::PlayingPrerecord) {
            startRecordingMetronome();
            startRecording();
        }
        break;
    }
}

void TGenericDrillForm::startRecordingMetronome()
{
    if (!engine || !engine->state.question || !engine->state.recordParams.playMetronomeWhileRecording)
        return;
    const TContentQuestion &question = *engine->state.question;
    // Without played music the tempo may come from the question's count-in, so the player is set
    // to it before the metronome starts. In the other cases the player's present tempo stays.
    if (DrillType(question.recordDrillType) == DrillType::NoPlay && question.countInSource() == countInFromQuestion)
        setPlayerTempo(question.countinTempo, question.countinTimeSig, QString());
    midiPlayer()->metroStart(metronomeOptionsOf(drill->options), QString());
}

void TGenericDrillForm::startRecording()
{
    qCDebug(lcGenericTopicForm).noquote() << now() << "startRecording";
    // Set before the two updates, which read it for the caption and for the stop button.
    recordingState = RecordingState::Recording;
    updateRecordingDuration();
    updateRecordButtons();
    // The length is measured from this reading of the audio system's clock and not by counting
    // timer ticks, so late ticks do not falsify it.
    recordingStartNsecs = TAudioSystem::instance()->clock().nowNsecs();
    recordingTimer.start();
    TAudioSystem *audio = TAudioSystem::instance();
    TMidiHub *hub = audio->midiHub();
    // The input may have been closed between the click and this point, for instance during a long
    // question, so it is checked once more.
    if ((hub && hub->waveInOpen()) || audio->openMicrophone(parentWidget() ? parentWidget()->window() : this, false))
        audio->startWaveRecording(true);
}

qint64 TGenericDrillForm::recordingElapsedMsecs() const
{
    // Nanoseconds to milliseconds, with the fraction dropped: 2345678901 ns gives 2345 ms.
    return (TAudioSystem::instance()->clock().nowNsecs() - recordingStartNsecs) / 1000000;
}

void TGenericDrillForm::recordingTimerTick()
{
    recordingMsecs = recordingElapsedMsecs();
    updateRecordingDuration();
    const TProgramSettings *settings = TProgramSettings::instance();
    // The limit is in seconds, 600 when there are no settings.
    const int limit = settings ? settings->recordingTimeLimit() : 600;
    // The rounded length must exceed the limit. With 600, a tick at 600499 ms still rounds to 600
    // and goes on; one at 600500 ms rounds to 601 and stops.
    if (limit < roundedSeconds(recordingMsecs))
        stopRecording();
}

void TGenericDrillForm::stopRecording()
{
    qCDebug(lcGenericTopicForm).noquote() << now() << "stopRecording";
    TAudioSystem::instance()->stopWaveInRecording(false);
    recordingTimer.stop();
    // Idle is set before stopPlaying, so an end of play reported from there finds no recording to
    // start or stop.
    recordingState = RecordingState::Idle;
    // Read once more, because the last tick may lie some time back and scrapeRecording stores this
    // value.
    recordingMsecs = recordingElapsedMsecs();
    // Ends a question that is still sounding when the user stops early.
    stopPlaying();
    updateRecordingDuration();
    updateRecordButtons();
    ui->drillPlayControls->setEnabled(true);
    if (QPushButton *submit = submitButton())
        submit->setEnabled(true);
    updatePlayButtons();
}

// --- Review and prompts ---------------------------------------------------------------

void TGenericDrillForm::on_btnRecordPlayAnswer_clicked()
{
    // A new recording is still held by the audio system; a prior one has to be fetched from the
    // attachment store first.
    if (!newRecording) {
        TTaskResult result;
        // Success does not guarantee a source: without a runner that stores attachments the
        // download returns true and downloadedRecording may be null.
        if (!downloadPriorRecording(result)) {
            errorResult(tr("Your previous attempt could not be downloaded."), result);
            return;
        }
    }
    TAudioSystem *audio = TAudioSystem::instance();
    TMediaSource *source = newRecording ? audio->recording() : downloadedRecording.data();
    audio->stopAll();
    // Without a recording there is nothing to review.
    if (source) {
        const QString error = audio->playPCM(source, false, 1.0f);
        if (!error.isEmpty()) {
            errorResult(tr("Could not start playback"), TTaskResult(error, TErrorTypeNS::etGeneralError));
        } else {
            // Both states are set after stopAll and a successful start, since an aborted end would
            // reset them. PlayState::Recording lets playStopped return to Idle when the recording
            // has been heard to its end.
            recordingState = RecordingState::Reviewing;
            playState = PlayState::Recording;
        }
    }
    updateRecordButtons();
}

void TGenericDrillForm::on_btnRecordStopAnswer_clicked()
{
    TAudioSystem::instance()->stopAll();
    // Set here as well, so the buttons are right even if no end of play is reported.
    recordingState = RecordingState::Idle;
    updateRecordButtons();
}

void TGenericDrillForm::on_btnRecordPlayStartingPitch_clicked()
{
    if (!engine)
        return;
    // The MIDI prompt goes before the extract. Either way the states are set after the play has
    // been started, so that the end of an earlier sound cannot wipe them.
    if (hasEvents(engine->previewStartSMF)) {
        playSMF(*engine->previewStartSMF, true, !questionTempoSet);
        playState = PlayState::Recording;
        recordingState = RecordingState::PlayingPreview;
    } else if (engine->state.startingExtract) {
        const QString error = TAudioSystem::instance()->playExtract(engine->state.startingExtract, this, 1.0f);
        if (error.isEmpty()) {
            playState = PlayState::Recording;
            // A failed extract leaves both states alone, so the page does not wait for an end that
            // would not come.
            recordingState = RecordingState::PlayingPreview;
        } else {
            qCWarning(lcGenericTopicForm).noquote() << now() << "starting extract:" << error;
        }
    }
    updateRecordButtons();
}

void TGenericDrillForm::on_btnRecordPlayTempo_clicked()
{
    if (engine && hasEvents(engine->previewTempoSMF)) {
        playSMF(*engine->previewTempoSMF, true, !questionTempoSet);
        playState = PlayState::Recording;
        // PlayingPreview shares the Idle buttons, so the user may start a recording without
        // waiting for the prompt to finish.
        recordingState = RecordingState::PlayingPreview;
    }
    updateRecordButtons();
}

// --- The recording in the answer ------------------------------------------------------

void TGenericDrillForm::scrapeRecording(TDrill::UserAnswer &answer)
{
    // Nothing new was recorded, so the values setupRecording took from the prior answer, or its
    // empty defaults, go back into the answer.
    if (!newRecording) {
        answer.recordingDuration = recordingMsecs;
        answer.attachmentLocation = recordingAttachment;
        return;
    }
    if (recordingMsecs <= 0) {
        answer.recordingDuration = 0;
        return;
    }
    // Answers can be scraped more than once; the flag keeps one recording from being uploaded each
    // time. A new recording clears it.
    if (!recordingUploaded) {
        TTaskResult result;
        if (!uploadRecording(result)) {
            // The answer keeps nothing of this recording; the next scrape tries again.
            errorResult(tr("Your recording was not saved."), result);
            return;
        }
    }
    answer.recordingDuration = recordingMsecs;
    answer.attachmentLocation = recordingAttachment;
    recordingUploaded = true;
}

bool TGenericDrillForm::uploadRecording(TTaskResult &result)
{
    result.clear();
    // In preview mode, and below without a storing runner, there is nowhere to upload to. That
    // counts as success, so the answer keeps its duration and no error is shown.
    if (!drill || drill->previewMode)
        return true;
    IDrillRunnerAttachments *runner = attachmentRunner(drill);
    if (!runner)
        return true;
    TMediaSource *recording = TAudioSystem::instance()->recording();
    if (!recording) {
        result.setError(tr("Could not get recording"), TErrorTypeNS::etGeneralError);
        return false;
    }

    QBuffer buffer;
    if (!convertRecordingToMp3(result, recording, buffer, this))
        return false;
    // Reopened for reading from the beginning; closing a QBuffer keeps its bytes.
    buffer.close();
    buffer.open(QIODevice::ReadOnly);
    qCDebug(lcGenericTopicForm).noquote() << now() << "Requesting upload: size" << buffer.size() << "bytes";

    QString uploadUrl;
    QMap<QString, QString> fields;
    // The runner supplies the address and the form fields that must accompany the file.
    if (!runner->getAttachmentUpload(result, recordingAttachment, QStringLiteral("audio/mpeg"), uploadUrl, fields))
        return false;

    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType, this);
    const QString disposition = QStringLiteral("form-data; name=\"%1\"");
    // The runner's fields go first, in the key order of the map, and the file part is appended
    // last.
    for (auto field = fields.cbegin(); field != fields.cend(); ++field) {
        QHttpPart part;
        part.setHeader(QNetworkRequest::ContentDispositionHeader, disposition.arg(field.key()));
        part.setBody(field.value().toUtf8());
        multiPart->append(part);
    }
    QHttpPart file;
    file.setHeader(QNetworkRequest::ContentDispositionHeader, disposition.arg(QStringLiteral("file")));
    // The part holds its own reference to the bytes, so it does not depend on the local buffer.
    file.setBody(buffer.data());
    multiPart->append(file);

    qCDebug(lcGenericTopicForm).noquote() << now() << "Uploading recording" << recordingAttachment;
    const bool uploaded = TGetSmallFileFromUrl::upload(result, this, tr("Uploading"), uploadUrl, multiPart);
    // Deleted from the event loop and not on the spot, on success and failure alike, so that
    // repeated uploads do not pile up under the form.
    multiPart->deleteLater();
    return uploaded;
}

bool TGenericDrillForm::downloadPriorRecording(TTaskResult &result)
{
    result.clear();
    if (drill && drill->previewMode) {
        result.setError(tr("Your recording was not saved in preview mode."), TErrorTypeNS::etGeneralError);
        return false;
    }
    IDrillRunnerAttachments *runner = attachmentRunner(drill);
    if (!runner)
        return true;

    // The bytes are kept, so a second review plays without another download. setupRecording
    // empties them for the next question.
    if (recordingData.isEmpty()) {
        qCDebug(lcGenericTopicForm).noquote() << now() << "Downloading recording" << recordingAttachment;
        QString downloadUrl;
        if (!runner->getAttachmentDownloadUrl(result, recordingAttachment, downloadUrl))
            return false;
        if (!TGetSmallFileFromUrl::download(result, this, tr("Downloading"), downloadUrl, recordingData))
            return false;
    }

    // The old source may still be known to the player, because the caller calls stopAll only after
    // this method, hence deleteLater.
    if (downloadedRecording)
        downloadedRecording->deleteLater();
    if (downloadedRecordingBuffer)
        downloadedRecordingBuffer->deleteLater();
    // The source reads from this buffer while it plays, so the buffer belongs to the form and must
    // live as long as the source. Building both anew lets each review begin at the start.
    downloadedRecordingBuffer = new QBuffer(this);
    downloadedRecordingBuffer->setData(recordingData);
    downloadedRecordingBuffer->open(QIODevice::ReadOnly);
    downloadedRecording = TPcmSource::create(downloadedRecordingBuffer, this);
    qCDebug(lcGenericTopicForm).noquote() << now() << "Downloaded recording"
                                          << "duration" << (downloadedRecording ? downloadedRecording->durationMsecs() : -1)
                                          << "ms" << "expected" << recordingMsecs << "ms";
    // Null means that no source could be made from the downloaded bytes, and the caller then
    // reports a failed download.
    return bool(downloadedRecording);
}
