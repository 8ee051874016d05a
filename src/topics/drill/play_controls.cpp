/*
 * Runs a play bar as a small state machine over one source at a time. A press on Play either
 * resumes, ends the current play, hands over to a drill form or starts the source that is set.
 * Starts, pauses and ends pass through enterState, which updates the buttons and reports changes,
 * while playFinished is the common end of a play and also counts plays toward the limit. Since
 * playFinished resets the state, methods that depend on the earlier state read it first.
 */
#include "topics/drill/play_controls.h"

#include "ui_play_controls.h"

#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "notation/model/notation_score.h"
#include "sound/audio/audio_system.h"
#include "sound/media/media_source.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/extract_video_link.h"
#include "widget/forms/form_properties.h"
#include "widget/message/message_routines.h"
#include "widget/video/web_video_player.h"

#include <QtWidgets/QStyle>
#include <QtWidgets/QToolButton>

TPlayControls::TPlayControls(QWidget *parent)
    : QFrame(parent)
    , ui(std::make_unique<Ui::PlayControls>())
{
    // Registering the type lets stateChanged carry a State through queued connections.
    qRegisterMetaType<TPlayControls::State>();
    ui->setupUi(this);
    ui->btnSkipForward->hide();
    ui->btnStop->hide();
    ui->btnPause->hide();
    // Giving the bar keyboard focus puts it on the Play button.
    setFocusProxy(ui->btnPlay);
    ui->btnSkipBack->setEnabled(false);
    ui->btnPlay->setText(QString());

    TAudioSystem *audio = TAudioSystem::instance();
    connect(audio->midiPlay(), &TMidiPlay::MidiPlayStopped, this, &TPlayControls::playFinished);
    connect(audio, &TAudioSystem::wavePlayStopped, this, &TPlayControls::playFinished);
    addButtonImages(this);
}

TPlayControls::~TPlayControls() = default;

// --- Sources -------------------------------------------------------------------------

void TPlayControls::setExtract(const QSharedPointer<TContentExtract> &newExtract)
{
    extract = newExtract;
    notation.reset();
    midiData.clear();
    // A null extract and an extract without a file both end up as not a video.
    const auto file = extract ? extract->contentFile() : nullptr;
    mIsVideo = file && file->isVideo();
    setEnabled(!extract.isNull());
}

void TPlayControls::setNotation(const QSharedPointer<TNotationScore> &newNotation)
{
    notation = newNotation;
    extract.reset();
    midiData.clear();
    mIsVideo = false;
    setEnabled(!notation.isNull());
}

void TPlayControls::setMidiData(const QByteArray &data)
{
    midiData = data;
    extract.reset();
    notation.reset();
    mIsVideo = false;
    setEnabled(!midiData.isEmpty());
}

void TPlayControls::setMediaSource(QObject *source)
{
    mediaSource = source;
    extract.reset();
    notation.reset();
    midiData.clear();
    mIsVideo = false;
    setEnabled(source != nullptr);
}

void TPlayControls::setVideoPlayer(TWebVideoPlayer *player)
{
    if (videoPlayer == player)
        return;
    // Only the connections made here are cut, by their handles, so other listeners of the old
    // player stay connected and the player itself need not exist any more.
    for (const QMetaObject::Connection &connection : std::as_const(videoConnections))
        disconnect(connection);
    videoConnections.clear();
    videoPlayer = player;
    if (!player)
        return;
    // A click on the video picture acts like a press on Play, which is one reason for the checks
    // at the top of that slot.
    videoConnections = {
        connect(player, &TWebVideoPlayer::playFinished, this, &TPlayControls::playFinished),
        connect(player, &TWebVideoPlayer::playPaused, this, &TPlayControls::videoPaused),
        connect(player, &TWebVideoPlayer::clicked, this, &TPlayControls::on_btnPlay_clicked),
    };
}

// --- States --------------------------------------------------------------------------

void TPlayControls::setState(State state)
{
    enterState(state);
}

void TPlayControls::setPlaying(bool playing)
{
    enterState(playing ? State::Playing : State::NotPlaying);
}

void TPlayControls::enterState(State state)
{
    // Entering the current state again refreshes the buttons but emits nothing. On a change the
    // buttons are set first, so listeners find the bar already in its new look.
    const State previous = mState;
    mState = state;
    applyButtons();
    if (state != previous)
        emit stateChanged(state);
}

void TPlayControls::applyButtons()
{
    if (barMode == StopMode) {
        // Stop mode has no look for a pause, so Play and Stop stay as they were.
        if (mState == State::Paused)
            return;
        const bool playing = mState == State::Playing;
        ui->btnPlay->setVisible(!playing);
        ui->btnStop->setVisible(playing);
        return;
    }
    const bool playing = mState == State::Playing;
    ui->btnPlay->setVisible(!playing);
    ui->btnPause->setVisible(playing);
    // Skip Back needs a play to go back in, and it is also off while the last permitted play runs.
    ui->btnSkipBack->setEnabled(mState != State::NotPlaying && !disableAfterPlay);
}

void TPlayControls::videoPaused(bool playing)
{
    // The player's signal covers both directions: true means the video runs again, false that it
    // was paused.
    enterState(playing ? State::Playing : State::Paused);
}

// --- Buttons -------------------------------------------------------------------------

void TPlayControls::on_btnPlay_clicked()
{
    // This slot is also called directly by togglePlayPause and restart and by a click on the
    // video, so a disabled or hidden bar has to be turned away here.
    if (!ui->btnPlay->isEnabled() || isHidden())
        return;
    TAudioSystem *audio = TAudioSystem::instance();
    if (mState == State::Paused) {
        // A paused attached video takes the resume; otherwise the audio system does. If the audio
        // system cannot resume, the bar falls back to NotPlaying instead of showing a play that
        // does not run.
        bool resumed = true;
        if (videoPlayer && videoPlayer->state() == TWebVideoPlayer::State::Paused)
            videoPlayer->resumeVideo();
        else
            resumed = audio->resumePlay();
        enterState(resumed ? State::Playing : State::NotPlaying);
        return;
    }

    // The state is kept because playFinished clears it. A press while Playing ends here, so it
    // starts nothing new.
    const State before = mState;
    audio->stopAll();
    playFinished();
    if (before == State::Playing)
        return;
    audio->waitForSoundFont(parentWidget());
    // This goes out before the source is looked at, so a directly connected listener can still
    // change what will be played.
    emit aboutToPlay();
    // The bar does not enter Playing by itself in a drill; it waits for the form to report back
    // through setPlaying or setState.
    if (barMode == DrillMode) {
        emit drillPlayClicked();
        return;
    }

    if (notation) {
        if (notation->Play())
            enterState(State::Playing);
    } else if (extract && mIsVideo) {
        // Without a player to show it the video cannot play; the bar stays as it is.
        const std::optional<TWebVideo::Extract> video = videoLink(*extract);
        if (!videoPlayer || !video)
            return;
        if (videoPlayer->loadVideo(*video, true))
            enterState(State::Playing);
        else
            showStartError(tr("Could not start playback"));
    } else if (extract) {
        startResult(audio->playExtract(extract, this, 1.0f));
    } else if (!midiData.isEmpty()) {
        startResult(audio->playBlob(midiData, nullptr, false, 1.0f));
    } else if (auto *source = qobject_cast<TMediaSource *>(mediaSource.data())) {
        startResult(audio->playPCM(source, false, 1.0f));
    }
}

void TPlayControls::startResult(const QString &error)
{
    if (error.isEmpty())
        enterState(State::Playing);
    else
        showStartError(error);
}

void TPlayControls::showStartError(const QString &text)
{
    IMessageRoutines::errorBox(this, tr("Could not start playback"), text, false);
}

void TPlayControls::on_btnPause_clicked()
{
    // A playing video is paused first of all; without one, a failed audio pause leaves the state
    // as it was.
    if (videoPlayer && videoPlayer->state() == TWebVideoPlayer::State::Playing)
        videoPlayer->pauseVideo();
    else if (!TAudioSystem::instance()->pausePlay())
        return;
    enterState(State::Paused);
}

void TPlayControls::on_btnStop_clicked()
{
    // Listeners hear of the stop while the bar still shows the old state.
    emit stopClicked();
    TAudioSystem::instance()->stopAll();
    stopAttachedVideo();
    playFinished();
}

void TPlayControls::on_btnSkipBack_clicked()
{
    const State before = mState;
    // Only a running play starts over. A paused one just ends, and in a drill the form decides
    // what happens on backClicked.
    const bool restart = before == State::Playing && barMode != DrillMode;
    if (extract && mIsVideo) {
        emit backClicked();
        playFinished();
        const std::optional<TWebVideo::Extract> video = videoLink(*extract);
        if (restart && videoPlayer && video && videoPlayer->loadVideo(*video, true)) {
            enterState(State::Playing);
            return;
        }
        stopAttachedVideo();
        return;
    }
    TAudioSystem::instance()->stopAll();
    playFinished();
    emit backClicked();
    // The state is NotPlaying by now, so the Play slot starts from the beginning rather than
    // taking the call as a stop.
    if (restart) {
        on_btnPlay_clicked();
        return;
    }
    stopAttachedVideo();
}

void TPlayControls::on_btnSkipForward_clicked()
{
    TAudioSystem::instance()->stopAll();
    playFinished();
    emit forwardClicked();
}

void TPlayControls::stopAttachedVideo()
{
    if (videoPlayer && videoPlayer->state() != TWebVideoPlayer::State::Stopped)
        videoPlayer->stopVideo();
}

void TPlayControls::playFinished()
{
    // The shared players report every stop, also the one a form makes just before it
    // starts the last play: only the end of a play this bar showed counts toward the limit.
    const bool wasPlaying = mState != State::NotPlaying;
    enterState(State::NotPlaying);
    if (!disableAfterPlay || !wasPlaying)
        return;
    // With a limit of 2, the first end counts 1 and returns, and the second counts 2 and disables
    // the bar. With a limit of 0, the first end disables it.
    if (mMaxPlays > 0 && ++mPlaysCounted < mMaxPlays)
        return;
    // The flag is cleared so that later stop reports from the shared players do not count again.
    disableAfterPlay = false;
    setEnabled(false);
}

void TPlayControls::togglePlayPause()
{
    if (mState != State::Playing)
        on_btnPlay_clicked();
    else if (barMode == StopMode)
        on_btnStop_clicked();
    else
        on_btnPause_clicked();
}

void TPlayControls::restart()
{
    TAudioSystem::instance()->stopAll();
    // Without this reset, the Play slot would resume a paused bar or merely stop a playing one. If
    // this end used up the last play, the bar is now disabled and the next call does nothing.
    playFinished();
    on_btnPlay_clicked();
}

void TPlayControls::stop()
{
    TAudioSystem::instance()->stopAll();
    playFinished();
}

// --- Look ----------------------------------------------------------------------------

QString TPlayControls::playText() const
{
    return ui->btnPlay->text();
}

QToolButton *TPlayControls::playButton() const
{
    return ui->btnPlay;
}

void TPlayControls::setPlayText(const QString &text)
{
    // The old caption must be read before it is overwritten. Going from a caption to none marks
    // the last play, while none to none clears that mark.
    const bool hadCaption = !ui->btnPlay->text().isEmpty();
    barMode = DrillMode;
    ui->btnPlay->setText(text);
    ui->btnPause->setText(text);
    if (!text.isEmpty()) {
        // A new caption means plays are left, so a bar that had disabled itself works again.
        setEnabled(true);
    } else {
        disableAfterPlay = hadCaption;
        if (hadCaption)
            ui->btnSkipBack->setEnabled(false);
    }
    updateButtonStyle();
}

void TPlayControls::updateButtonStyle()
{
    ui->mainLayout->setSpacing(2);
    const bool captioned = !ui->btnPlay->text().isEmpty();
    restyleButton(ui->btnPlay, captioned ? QStringLiteral("btnDrillPlayOffset") : QStringLiteral("btnDrillPlayCenter"));
    restyleButton(ui->btnPause,
                  captioned ? QStringLiteral("btnDrillPauseOffset") : QStringLiteral("btnDrillPauseCenter"));
    restyleButton(ui->btnSkipBack, QStringLiteral("btnDrillSkipBackCenter"));
}

void TPlayControls::restyleButton(QToolButton *button, const QString &styleName)
{
    // An unchanged name skips the costly restyling.
    if (button->objectName() == styleName)
        return;
    // The on_btn slots were connected by object name in setupUi, and those connections survive
    // this renaming.
    button->setObjectName(styleName);
    button->setProperty("style", styleName);
    if (!button->icon().isNull())
        button->setIcon(QIcon());
    // Qt applies style sheet rules when a widget is polished, so the new name takes effect only
    // after this pair of calls.
    button->style()->unpolish(button);
    button->style()->polish(button);
}

void TPlayControls::setMaxPlays(int plays)
{
    mMaxPlays = plays;
    // A new limit counts from zero, whatever was played under the old one.
    mPlaysCounted = 0;
}

void TPlayControls::setStopMode()
{
    barMode = StopMode;
    ui->btnSkipBack->setEnabled(true);
}

void TPlayControls::setSkipBackVisible(bool visible)
{
    ui->btnSkipBack->setVisible(visible);
}

void TPlayControls::setSkipForwardVisible(bool visible)
{
    ui->btnSkipForward->setVisible(visible);
}

void TPlayControls::setPlayToolTip(const QString &text)
{
    ui->btnPlay->setToolTip(text);
}
