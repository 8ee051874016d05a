/*
 * Follows playback and turns play positions into range ends. Progress from the MIDI player and the
 * wave player updates the time display, the chart's cursor and the scroll position, and
 * range_clicked later picks the position up from there. mCursorPosition is where audio play starts
 * and where the display returns afterwards; while sound plays, only the chart's cursor moves. A
 * position of -1 means that nothing usable is playing.
 */
#include "forms/admin/content_extract/content_extract_editor.h"

#include "ui_content_extract_editor.h"

#include "content/files/content_file.h"
#include "notation/model/notation_score.h"
#include "sound/audio/audio_system.h"
#include "sound/media/media_source.h"
#include "sound/midi/player/midi_play.h"
#include "widget/video/web_video_player.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QScrollBar>

Q_DECLARE_LOGGING_CATEGORY(lcContentExtractEditor)

void TContentExtractEditor::setCursorTo(int msecs)
{
    mCursorPosition = msecs;
    ui->signalChart->setCursorMsecs(msecs);
    ui->currentTime->setText(msecsText(msecs));
}

// The source is prepared afresh for every start so that it reads from the beginning of the data,
// then limited to the stretch from the cursor to the file's end.
void TContentExtractEditor::on_playControls_aboutToPlay()
{
    if (isAudio()) {
        TTaskResult result;
        if (prepareMediaSource(result) && mMediaSource)
            mMediaSource->setPlayRange(mCursorPosition, mFile->durationMs());
        ui->playControls->setMediaSource(mMediaSource);
    }
    // Clears the mark that wavePlayProgress uses to skip updates that come too soon after the last
    // one.
    mLastShownPosition = 0;
}

void TContentExtractEditor::on_playControlsRange_aboutToPlay()
{
    mLastShownPosition = 0;
}

void TContentExtractEditor::on_playControls_stopClicked()
{
    // Progress moved the chart's cursor but not mCursorPosition; taking it over lets the next play
    // continue from there.
    if (isAudio())
        setCursorTo(ui->signalChart->cursorMsecs());
}

void TContentExtractEditor::on_playControls_backClicked()
{
    setCursorTo(0);
}

void TContentExtractEditor::on_playControls_forwardClicked()
{
    setCursorTo(durationMs);
}

void TContentExtractEditor::on_signalChart_spaceBarEvent()
{
    ui->playControls->togglePlayPause();
}

void TContentExtractEditor::signalChartClicked(int msecPos, QMouseEvent *)
{
    // The cursor is set before the restart, because on_playControls_aboutToPlay starts from
    // mCursorPosition.
    setCursorTo(msecPos);
    mLastShownPosition = 0;
    if (ui->playControls->state() != TPlayControls::State::NotPlaying)
        ui->playControls->restart();
}

void TContentExtractEditor::on_signalChart_startPosChanged(int)
{
}

void TContentExtractEditor::on_signalChart_endPosChanged(int)
{
}

void TContentExtractEditor::midiPlayProgress(int ticks)
{
    qCDebug(lcContentExtractEditor) << "midiPlayProgress" << ticks;
    if (!mFile)
        return;
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    if (isNotation()) {
        mCurrentBeatIndex = -1;
        int bar = 0;
        int beat = 0;
        int remainder = 0;
        if (player->isPlaying() && mScore->PlayTickToBarBeat(ticks, bar, beat, remainder))
            mCurrentBeatIndex = findBeat(bar, beat);
        // Without a known beat there is nothing to take over, so the range buttons are off until
        // the next beat is found.
        if (mCurrentBeatIndex < 0) {
            mCurrentBeatIndex = -1;
            ui->currentTime->clear();
            enableRangeButtons(false);
        } else {
            ui->currentTime->setText(barBeatText(mCurrentBeatIndex));
            enableRangeButtons(mEditable);
        }
    } else if (mFile->mediaType == cmtMidi) {
        mPlayPosition = player->ticksToMsecs(ticks);
        if (player->isPlaying() && ticks >= 0 && mPlayPosition <= durationMs) {
            ui->currentTime->setText(msecsText(mPlayPosition));
            enableRangeButtons(mEditable);
        } else {
            // setRange ignores negative positions, so a late click on a range button changes
            // nothing.
            mPlayPosition = -1;
            ui->currentTime->clear();
            enableRangeButtons(false);
        }
    }
}

void TContentExtractEditor::wavePlayProgress(int msecsElapsed, int progressType)
{
    if (!mFile)
        return;
    mPlayPosition = msecsElapsed;
    if (TAudioSystem::instance()->isWavePlaying() && mPlayPosition <= durationMs) {
        // Skips updates within the interval: with 30 ms and 1000 last shown, 1000 to 1029 are
        // dropped and 1030 is drawn. A smaller position passes, so a jump back shows at once.
        if (mLastShownPosition <= mPlayPosition && mPlayPosition < mLastShownPosition + mProgressInterval)
            return;
        if (progressType == 1) {
            ui->currentTime->setText(msecsText(mPlayPosition));
            ui->signalChart->setCursorMsecs(mPlayPosition);
            const int x = durationMs > 0
                              ? int(double(mPlayPosition) / double(durationMs) * double(ui->signalChart->width()))
                              : 0;
            QScrollBar *bar = ui->scrollArea->horizontalScrollBar();
            const int v = bar->value();
            const int p = bar->pageStep();
            // Sliding keeps the cursor centred. Otherwise the view turns like a page: with a page
            // of 800 at 0, passing pixel 720 scrolls until the cursor stands 80 pixels from the
            // left.
            if (mSlidingScroll)
                bar->setValue(x - p / 2);
            else if (x < v || x > v + p - p / 10)
                bar->setValue(x - p / 10);
        }
        mLastShownPosition = mPlayPosition;
    } else {
        mPlayPosition = -1;
        ui->signalChart->setCursorMsecs(mCursorPosition);
        ui->currentTime->setText(msecsText(mCursorPosition));
    }
}

void TContentExtractEditor::range_clicked(RangeValue which)
{
    if (isVideo()) {
        // The player answers later through its time signal, which showExtract connects to
        // setRange.
        if (mVideoPlayer)
            mVideoPlayer->requestTime(which);
        return;
    }
    if (isNotation())
        setRange(which, mCurrentBeatIndex);
    else if (isAudio())
        setRange(which, ui->signalChart->cursorMsecs());
    else
        setRange(which, mPlayPosition);
}

void TContentExtractEditor::setRange(RangeValue which, int msec)
{
    if (msec < 0)
        return;
    if (which == rvStart) {
        // The other end is moved out of the way first, so the start never passes it. For a span of
        // 2000 to 5000 and a new start of 7000, both ends are at 7000 before the unit is added
        // below.
        if (mScale.upperValue() < msec)
            setEndPos(msec);
        setStartPos(msec);
    } else if (which == rvEnd) {
        if (msec < mScale.lowerValue())
            setStartPos(msec);
        setEndPos(msec);
    } else {
        return;
    }
    // A time range keeps its start before its end (a typed start on the end is refused
    // too): the other end moves one slider unit away, or, at the file's end or start, the
    // end just set does.
    if (isNotation() || mScale.upperValue() > mScale.lowerValue())
        return;
    const int unit = mScale.scale;
    // With a unit of 2 and a duration of 10000, a start set to 7000 on the end moves the end to
    // 7002, while a start set to 10000 falls back to 9998.
    if (which == rvStart) {
        if (mScale.lowerValue() + unit <= durationMs)
            setEndPos(mScale.lowerValue() + unit);
        else
            setStartPos(mScale.upperValue() - unit);
    } else {
        if (mScale.upperValue() - unit >= 0)
            setStartPos(mScale.upperValue() - unit);
        else
            setEndPos(mScale.lowerValue() + unit);
    }
}
