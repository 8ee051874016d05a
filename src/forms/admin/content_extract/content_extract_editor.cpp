/*
 * Fills the dialog from a content file and one of its extracts, keeps the slider, time fields and
 * waveform in step, and writes edits back to the extract. Positions are indices into beatTable for
 * notation and milliseconds for the other media. Slider moves, typed positions and the range
 * buttons end in setStartPos and setEndPos, which store the value at once; name, description, tags
 * and musical properties are collected when the dialog closes. mLoading is on while code moves the
 * slider, so that the slider's own signals are not taken for edits.
 */
#include "forms/admin/content_extract/content_extract_editor.h"

#include "ui_content_extract_editor.h"

#include "application/settings/program_settings.h"
#include "content/files/content_extract.h"
#include "content/files/content_file.h"
#include "content/files/content_file_store.h"
#include "content/files/derived_data_cache_dir.h"
#include "content/files/wave_envelope_cache.h"
#include "content/music/duration.h"
#include "core/drill_settings.h"
#include "core/task_result.h"
#include "notation/model/notation_score.h"
#include "sound/audio/audio_system.h"
#include "sound/analysis/wave_envelope.h"
#include "sound/media/pcm_source.h"
#include "sound/midi/player/midi_play.h"
#include "topics/drill/extract_video_link.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_placement.h"
#include "widget/help/help_system.h"
#include "widget/progress/long_running_task.h"
#include "widget/video/web_video_player.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QKeyEvent>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStyle>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcContentExtractEditor, "kd.admin.content_extract_editor")

namespace {

// Writes and marks the extract modified only on a real change, so storing the same range again
// when the dialog closes does not make an untouched extract look edited.
void setColumn(TContentExtract &extract, int &column, int value)
{
    if (column != value) {
        column = value;
        extract.setModified();
    }
}

} // namespace

TContentExtractEditor::TContentExtractEditor(QWidget *parent)
    : TKoldarForm(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , ui(std::make_unique<Ui::ContentExtractEditor>())
    , mScore(QSharedPointer<TNotationScore>::create())
{
    // setupUi connects the on_... slots by name, so slider signals can arrive from here on; the
    // flag makes their handlers return while there is no extract to write to.
    mLoading = true;
    ui->setupUi(this);
    TAudioSystem *audio = TAudioSystem::instance();
    connect(audio->midiPlay(), &TMidiPlay::NotationCallback, this, &TContentExtractEditor::midiPlayProgress);
    connect(audio, &TAudioSystem::wavePlayProgress, this,
            [this](uint msecs, int type) { wavePlayProgress(int(msecs), type); });
    connect(ui->signalChart, &TChartSignal::mouseClickedMSec, this, &TContentExtractEditor::signalChartClicked);
    // Both buttons share one slot, and the lambdas supply which end of the range is meant.
    connect(ui->btnRangeStart, &QToolButton::clicked, this, [this] { range_clicked(rvStart); });
    connect(ui->btnRangeEnd, &QToolButton::clicked, this, [this] { range_clicked(rvEnd); });
    mScale.setSlider(ui->spanSlider);
    mLoading = false;
    // This is the upper limit for the chart's width in pixels; showExtract lowers it for shorter
    // recordings once the duration is known.
    mMaxChartWidth = 32767;
    mSlidingScroll = TProgramSettings::instance()->playSlidingScroll();
    mProgressInterval = TProgramSettings::instance()->playProgressUpdateInterval();
}

TContentExtractEditor::~TContentExtractEditor()
{
    // The source reads from mBuffer. Members are destroyed before the QObject base deletes its
    // children, so the source has to go here, while the buffer still exists.
    delete mMediaSource;
}

bool TContentExtractEditor::isNotation() const
{
    return mFile && mFile->mediaType == cmtNotation;
}

bool TContentExtractEditor::isAudio() const
{
    return mFile && mFile->mediaType == cmtAudio;
}

bool TContentExtractEditor::isVideo() const
{
    return mFile && mFile->mediaType == cmtVideo;
}

QString TContentExtractEditor::positionText(int v) const
{
    return isNotation() ? barBeatText(v) : msecsText(v);
}

void TContentExtractEditor::enableRangeButtons(bool on)
{
    ui->btnRangeStart->setEnabled(on);
    ui->btnRangeEnd->setEnabled(on);
}

bool TContentExtractEditor::showExtract(const QSharedPointer<TContentFile> &file,
                                        const QSharedPointer<TContentExtract> &extract, bool editable, bool inUse)
{
    // Filling the slider below emits value changes; without the flag they would be stored in the
    // extract as if the user had moved the handles.
    mLoading = true;
    mFile = file;
    mExtract = extract;
    mEditable = editable;
    mMediaSource = nullptr;
    setWindowTitle(QStringLiteral(" "));
    enableRangeButtons(false);
    QString error;
    if (!file || !extract) {
        // A non-empty error marks failure: it leads to the reset block near the end and makes the
        // result false. The text itself is not displayed from here, so a bare marker is enough.
        error = QStringLiteral("x");
    } else {
        // Two separate locks apply. The extract's own flag governs name, description and tags,
        // while the editable argument governs the range and the musical properties, so an extract
        // in use can still be renamed.
        const bool extractEditable = extract->editable;
        ui->extractName->setText(extract->name.text());
        ui->tags->setPlainText(extract->tags.text());
        // Tags are expanded only for a read-only extract. An editable one must show the raw text,
        // because scrapeExtract writes the field's content back and would replace the tags with
        // their expansion.
        ui->description->setPlainText(
            extractEditable ? extract->description.text()
                            : TDuration::expandTags(extract->description.text(), TDrillSettings::current().rhythmTerminology));
        ui->extractName->setEnabled(extractEditable);
        ui->description->setEnabled(extractEditable);
        ui->tags->setEnabled(extractEditable);
        ui->workName->setText(file->title());
        ui->fileType->setText(file->mediaTypeName());
        ui->musicalContent->showItem(file, extract);

        for (QWidget *w : {static_cast<QWidget *>(ui->musicalContent), static_cast<QWidget *>(ui->spanSlider),
                           static_cast<QWidget *>(ui->currentTime), static_cast<QWidget *>(ui->btnRangeStart),
                           static_cast<QWidget *>(ui->btnRangeEnd), static_cast<QWidget *>(ui->startTime),
                           static_cast<QWidget *>(ui->endTime)})
            w->setEnabled(editable);
        ui->labelLocked->setVisible(!editable);
        if (!editable) {
            // The read-only reason is tested first, so it is the one given when the extract is
            // also in use.
            if (!extractEditable)
                ui->labelLocked->setText(tr("You cannot edit this read-only extract."));
            else if (inUse)
                ui->labelLocked->setText(
                    tr("You cannot edit all fields because this extract is used by one or more questions."));
            else
                ui->labelLocked->setText(tr("This extract is locked for an unknown reason."));
        }

        const int spacing = ui->rangeLayout->spacing();
        switch (file->mediaType) {
        case cmtAudio:
            ui->groupRange->setTitle(QStringLiteral("Audio"));
            ui->windowCaption->setText(tr("Audio Extract"));
            ui->scrollArea->setMinimumHeight(ui->signalChart->minimumHeight() + ui->spanSlider->maximumHeight() + spacing);
            break;
        case cmtNotation:
            ui->groupRange->setTitle(QStringLiteral("Notation"));
            ui->windowCaption->setText(tr("Notation Extract"));
            break;
        case cmtVideo: {
            ui->groupRange->setTitle(QStringLiteral("Video"));
            ui->windowCaption->setText(tr("Video Extract"));
            // The player is created for the first video and kept for later calls; index 0 puts it
            // above the slider in the layout.
            if (!mVideoPlayer) {
                mVideoPlayer = new TWebVideoPlayer(this);
                ui->scrollAreaLayout->insertWidget(0, mVideoPlayer, 0, Qt::AlignHCenter);
                // This is the answer to requestTime in range_clicked: which end comes back as an
                // int, the position in seconds. Rounding down turns 12.3456 s into 12345 ms, so
                // the stored time never lies after the reported one.
                connect(mVideoPlayer, &TWebVideoPlayer::time, this, [this](int which, float seconds) {
                    setRange(RangeValue(which), int(std::floor(double(seconds) * 1000.0)));
                });
            }
            // The picture is 16:9 with 20 pixels added to its height: 640 x 380 at scale 1, 960 x
            // 560 at scale 1.5.
            const int w = int(std::lround(640 * dpiScaleForWidget(this)));
            const int h = int(std::lround(w * 0.5625)) + 20;
            mVideoPlayer->setFixedSize(w, h);
            mVideoPlayer->show();
            const QMargins margins = ui->scrollAreaLayout->contentsMargins();
            ui->scrollArea->setMinimumHeight(margins.top() + ui->spanSlider->maximumHeight() + ui->scrollAreaLayout->spacing()
                                             + margins.bottom() + 12 + h);
            break;
        }
        default:
            ui->groupRange->setTitle(QStringLiteral("Extract"));
            ui->windowCaption->setText(tr("Extract Editor"));
            break;
        }

        if (isVideo() && mVideoPlayer) {
            // The slider takes the player's width so that it lines up with the picture above it.
            ui->spanSlider->setFixedWidth(mVideoPlayer->width());
            ui->scrollAreaLayout->setAlignment(ui->spanSlider, Qt::AlignHCenter);
        } else {
            // setFixedWidth sets both the minimum and the maximum, so both are released here in
            // case the dialog showed a video before.
            ui->spanSlider->setMinimumWidth(0);
            ui->spanSlider->setMaximumWidth(QWIDGETSIZE_MAX);
            ui->scrollAreaLayout->setAlignment(ui->spanSlider, Qt::Alignment());
        }

        ui->signalChart->hide();
        if (isVideo()) {
            ui->groupTransport->hide();
            ui->playControlsRange->setVideoPlayer(mVideoPlayer);
            ui->playControlsRange->setExtract(extract);
        } else {
            ui->groupTransport->show();
            ui->playControls->setExtract(extract);
            ui->playControlsRange->setExtract(extract);
            if (mVideoPlayer)
                mVideoPlayer->hide();
        }

        ui->groupRange->setEnabled(true);
        // The zoom, the slider range and the progress handlers all rely on this value, so it is
        // set before they are used for the new file.
        durationMs = file->durationMs();
        mScale.setScale(1);

        if (isNotation()) {
            setUnitLegends(tr("bar:beat"));
            error = showNotation();
        } else {
            setUnitLegends(tr("mm:ss.sss"));
            ui->totalTime->setText(msecsText(durationMs));
            // A time range must have a length, so the handles may not share a value; a notation
            // range may start and end on the same beat and uses NoCrossing instead.
            ui->spanSlider->setHandleMovementMode(QxtSpanSlider::NoOverlapping);
            // At full zoom one pixel stands for 10 ms, within limits: 180000 ms gives 18000
            // pixels, 5000 ms is raised to 1000 and 600000 ms is cut to 32767.
            mMaxChartWidth = std::clamp(durationMs / 10, 1000, 32767);
            // Duration times width can exceed an int, hence the float. The multiplier coarsens the
            // slider's unit until the product stays below 2000000000: 180000 x 18000 is 3.24
            // billion, the quotient 1.62 gives 2, and 90000 units x 18000 is 1.62 billion.
            const float product = float(durationMs) * float(mMaxChartWidth);
            const int multiplier = int(product / 2000000000.0f) + 1;
            qCDebug(lcContentExtractEditor) << "showExtract: - duration is " << durationMs << "set maxZoomSize "
                                            << mMaxChartWidth << " bigNumber = " << product
                                            << " multiplier = " << multiplier;
            // The order matters: the scale decides how milliseconds map to slider units, and the
            // range must be in place before the span, since a slider holds values only inside its
            // range.
            mScale.setScale(multiplier);
            mScale.setRange(0, durationMs);
            ui->spanSlider->setTickPosition(QSlider::NoTicks);
            mScale.setSpan(extract->startPos, extract->endPos);
            qCDebug(lcContentExtractEditor) << "duration = " << durationMs << " span = " << extract->startPos << " - "
                                            << extract->endPos;
            ui->startTime->setText(msecsText(extract->startPos));
            ui->endTime->setText(msecsText(extract->endPos));
            mProgressInterval = TProgramSettings::instance()->playProgressUpdateInterval();
            updateRangeDuration();

            if (isAudio()) {
                // For audio this bar plays the file and not the extract:
                // on_playControls_aboutToPlay hands it a media source that starts at the cursor.
                // The range bar keeps the extract.
                ui->playControls->setExtract(nullptr);
                ui->playControls->setEnabled(true);
                // The dialog needs keyboard focus of its own for keyPressEvent to receive the
                // space bar.
                setFocusPolicy(Qt::StrongFocus);
                ui->playControls->setSkipForwardVisible(true);
                ui->playControls->setSkipBackVisible(true);
                ui->playControls->setStopMode();
                mCursorPosition = 0;
                ui->signalChart->setCursorMsecs(0);
                ui->currentTime->setText(msecsText(0));
                TWaveEnvelope envelope(std::min(mMaxChartWidth, 40000));
                TTaskResult result;
                // The chart and the range buttons become available only once the envelope is
                // there, because for audio the buttons read their position from the chart's
                // cursor.
                if (loadEnvelope(envelope, result)) {
                    ui->signalChart->setFixedWidth(mMaxChartWidth);
                    ui->signalChart->setEnvelope(envelope);
                    ui->signalChart->setStartMsecs(extract->startPos);
                    ui->signalChart->setEndMsecs(extract->endPos);
                    enableRangeButtons(editable);
                    ui->signalChart->show();
                    ui->spanSlider->setAttribute(Qt::WA_NoSystemBackground);
                    // The chart is wider than the view when zoomed, so the minimum height now
                    // includes the horizontal scroll bar as well.
                    ui->scrollArea->setMinimumHeight(ui->scrollArea->horizontalScrollBar()->sizeHint().height()
                                                     + ui->signalChart->minimumHeight()
                                                     + ui->spanSlider->maximumHeight() + spacing);
                } else {
                    errorResult(tr("Could not load audio"), result);
                    error = result.fullMessage();
                    // loadEnvelope can return false with an empty message, for instance when the
                    // source is not a TPcmSource; the marker keeps that case a failure.
                    if (error.isEmpty())
                        error = QStringLiteral("x");
                }
            } else if (isVideo()) {
                enableRangeButtons(editable);
                if (mVideoPlayer) {
                    // An extract without a video link loads nothing but is not an error, so the
                    // dialog can still be opened.
                    if (const std::optional<TWebVideo::Extract> link = videoLink(*extract))
                        mVideoPlayer->loadVideo(*link, false);
                }
            }
        }
    }

    if (!error.isEmpty()) {
        beatTable.clear();
        // Disabling the group does more than grey it out: scrapeExtract tests it and then leaves
        // the stored range alone, so the zero span set below cannot overwrite the extract's real
        // one.
        ui->groupRange->setEnabled(false);
        // The empty span puts both handles on 0, which NoOverlapping would not allow.
        ui->spanSlider->setHandleMovementMode(QxtSpanSlider::NoCrossing);
        mScale.setRange(0, 0);
        ui->totalTime->clear();
        mScale.setSpan(0, 0);
        ui->playControls->setExtract(nullptr);
        ui->playControlsRange->setExtract(nullptr);
    }
    // showEvent passes this stored hint to fitToMainWindow, so it has to be set before the dialog
    // is shown.
    setSizeHint(10000, 10);
    // The zoom is reset last because it depends on the duration, the maximum chart width and the
    // range start set above.
    setZoom(1.0f);
    ui->extractNumber->setText(tr("ID: %1").arg(extract ? extract->extractNum : 0));
    mLoading = false;
    return error.isEmpty();
}

// Loads the score, builds beatTable from it and sets the slider to run over the table's indices,
// one step per entry. Returns an empty string on success and a non-empty one on failure, which
// showExtract uses to reset the range controls.
QString TContentExtractEditor::showNotation()
{
    TTaskResult result;
    QByteArray bytes;
    {
        // The inner block ends the progress display before a load error is reported.
        TLongRunningTask progress(this, tr("Fetching media"), true, 100);
        if (TContentFileStore *store = TContentFileStore::global())
            connect(store, &TContentFileStore::transferProgress, &progress, &TLongRunningTask::setProgressPercent);
        bytes = mFile->loadBlob(result);
    }
    if (!result.isOk()) {
        errorResult(tr("Could not load notation"), result);
        return result.fullMessage().isEmpty() ? QStringLiteral("x") : result.fullMessage();
    }
    const QString loadError = mScore->LoadData(bytes);
    if (!loadError.isEmpty())
        return loadError;
    mScore->BeatPositions(beatTable);
    // Without beats there is no valid index, and the last one computed below would be -1.
    if (beatTable.isEmpty())
        return QStringLiteral("x");
    const int last = int(beatTable.size()) - 1;
    ui->totalTime->setText(barBeatText(last));
    const int start = startIndexOf(*mExtract);
    // The end index also depends on whether the score begins with an anacrusis, which the extract
    // alone does not tell.
    const int end = endIndexOf(*mExtract, mScore->anacrusisLength > 0);
    mScale.setScale(1);
    ui->spanSlider->setHandleMovementMode(QxtSpanSlider::NoCrossing);
    mScale.setRange(0, last);
    mScale.setSpan(start, end);
    ui->startTime->setText(barBeatText(start));
    ui->endTime->setText(barBeatText(end));
    updateRangeDuration();
    return QString();
}

void TContentExtractEditor::setUnitLegends(const QString &text)
{
    for (QLabel *label : {ui->lblCurrentTimeLegend, ui->lblTotalTimeLegend, ui->lblStartTimeLegend, ui->lblEndTimeLegend,
                          ui->lblRangeDurationLegend})
        label->setText(text);
}

// Reads the span back from the slider, so callers must move the handle first. A span from 12000 to
// 15500 ms is shown as the text for 3500.
void TContentExtractEditor::updateRangeDuration()
{
    const int lower = mScale.lowerValue();
    const int upper = mScale.upperValue();
    ui->rangeDuration->setText(isNotation() ? barBeatLengthText(lower, upper) : msecsText(upper - lower));
}

// Stores what the slider holds after the move, not the position the caller asked for, so the
// extract agrees with the handle.
void TContentExtractEditor::storeStartPos()
{
    const int lower = mScale.lowerValue();
    if (isNotation())
        storeStartIndex(*mExtract, lower);
    else
        setColumn(*mExtract, mExtract->startPos, lower);
}

void TContentExtractEditor::storeEndPos()
{
    const int upper = mScale.upperValue();
    // The cap keeps a slider value beyond the file's length out of the stored end.
    if (isNotation())
        storeEndIndex(*mExtract, upper);
    else
        setColumn(*mExtract, mExtract->endPos, std::min(durationMs, upper));
}

// Does not check that the start lies before the end; validateStart and setRange do that. It leaves
// mLoading off whatever it was before, so it must not be called halfway through showExtract.
void TContentExtractEditor::setStartPos(int v)
{
    if (!mExtract)
        return;
    mLoading = true;
    ui->startTime->setText(positionText(v));
    if (isAudio())
        ui->signalChart->setStartMsecs(v);
    // The handle moves before storeStartPos and updateRangeDuration, because both read the
    // position back from mScale.
    mScale.setLowerPosition(v);
    storeStartPos();
    updateRangeDuration();
    mLoading = false;
}

// The counterpart of setStartPos, with the same order of steps and the same effect on mLoading.
void TContentExtractEditor::setEndPos(int v)
{
    if (!mExtract)
        return;
    mLoading = true;
    ui->endTime->setText(positionText(v));
    if (isAudio())
        ui->signalChart->setEndMsecs(v);
    mScale.setUpperPosition(v);
    storeEndPos();
    updateRangeDuration();
    mLoading = false;
}

// The signal's argument is in raw slider units, so it is ignored and the position is taken from
// mScale.
void TContentExtractEditor::on_spanSlider_lowerValueChanged(int)
{
    if (!mLoading)
        setStartPos(mScale.lowerValue());
}

void TContentExtractEditor::on_spanSlider_upperValueChanged(int)
{
    if (!mLoading)
        setEndPos(mScale.upperValue());
}

// A style sheet rule that tests a dynamic property is not evaluated again when the property
// changes; taking the style off and putting it back forces that.
void TContentExtractEditor::markError(QWidget *field, bool error)
{
    field->setProperty("error", error);
    field->style()->unpolish(field);
    field->style()->polish(field);
}

// Accepts the typed start if it parses and lies before the end; for notation it may equal the end.
// Refused text stays in the field, marked as an error, and the extract keeps its last valid start.
bool TContentExtractEditor::validateStart(const QString &text)
{
    int v = 0;
    bool valid = false;
    if (isNotation())
        valid = parseBarBeat(text, v) && v <= mScale.upperValue();
    else
        valid = parseMsecsText(text, v) && v < mScale.upperValue();
    // setStartPos rewrites the field, which moves the text cursor to the end; it is put back
    // afterwards, limited to the new text's length, so that typing can go on.
    const int cursor = ui->startTime->cursorPosition();
    // The flag must be up to date before validateEnd runs: that method calls back here while this
    // field is marked wrong, and a cleared flag ends the mutual calls.
    ui->startTime->setProperty("error", !valid);
    if (valid) {
        setStartPos(v);
        ui->startTime->setCursorPosition(std::min(cursor, int(ui->startTime->text().size())));
        // An end refused against the old start may be valid now. With a span of 8 to 10 s, a typed
        // end of 5 s is refused; after the start is changed to 3 s it is accepted without
        // retyping.
        if (ui->endTime->property("error").toBool())
            validateEnd(ui->endTime->text());
    }
    markError(ui->startTime, !valid);
    return valid;
}

// Mirrors validateStart: the end must lie after the start, or for notation not before it, and a
// start marked wrong is then tried again against the new end.
bool TContentExtractEditor::validateEnd(const QString &text)
{
    int v = 0;
    bool valid = false;
    if (isNotation())
        valid = parseBarBeat(text, v) && v >= mScale.lowerValue();
    else
        valid = parseMsecsText(text, v) && v > mScale.lowerValue();
    const int cursor = ui->endTime->cursorPosition();
    ui->endTime->setProperty("error", !valid);
    if (valid) {
        setEndPos(v);
        ui->endTime->setCursorPosition(std::min(cursor, int(ui->endTime->text().size())));
        if (ui->startTime->property("error").toBool())
            validateStart(ui->startTime->text());
    }
    markError(ui->endTime, !valid);
    return valid;
}

// textEdited is emitted for user input but not for setText, so the text written by setStartPos
// does not come back here.
void TContentExtractEditor::on_startTime_textEdited(const QString &text)
{
    if (!mLoading)
        validateStart(text);
}

void TContentExtractEditor::on_endTime_textEdited(const QString &text)
{
    if (!mLoading)
        validateEnd(text);
}

bool TContentExtractEditor::prepareMediaSource(TTaskResult &result)
{
    result.clear();
    if (!mFile)
        return false;
    // An empty buffer means the data has not been fetched yet.
    if (mBuffer.data().isEmpty()) {
        QByteArray bytes;
        {
            // showExtract can reach this before the dialog is visible, and the progress display
            // then belongs to the parent widget.
            TLongRunningTask progress(isVisible() ? static_cast<QWidget *>(this) : parentWidget(), tr("Fetching media"),
                                      true, 100);
            if (TContentFileStore *store = TContentFileStore::global())
                connect(store, &TContentFileStore::transferProgress, &progress, &TLongRunningTask::setProgressPercent);
            bytes = mFile->loadBlob(result);
        }
        if (result.isOk()) {
            // QBuffer ignores setData while it is open, so it is closed first and opened again for
            // the source to read.
            mBuffer.close();
            mBuffer.setData(bytes);
            mBuffer.open(QIODevice::ReadOnly);
            mMediaSource = TAudioSystem::createMediaSource(result, &mBuffer, this);
        } else {
            mMediaSource = nullptr;
        }
    } else {
        // The old source goes before a new one is made over the same buffer, so that two sources
        // never share its read position.
        mBuffer.seek(0);
        delete mMediaSource;
        mMediaSource = TAudioSystem::createMediaSource(result, &mBuffer, this);
    }
    return result.isOk();
}

bool TContentExtractEditor::loadEnvelope(TWaveEnvelope &envelope, TTaskResult &result)
{
    // Success of the result alone is not enough: the source pointer is tested too, as it is used
    // directly below.
    if (!prepareMediaSource(result) || !mMediaSource)
        return false;
    auto *source = qobject_cast<TPcmSource *>(mMediaSource.data());
    TContentFileStore *store = TContentFileStore::global();
    if (!source || !store)
        return false;
    TLongRunningTask progress(isVisible() ? static_cast<QWidget *>(this) : parentWidget(),
                              tr("Calculating sound envelope"), true, 0);
    connect(source, &TMediaSource::encodingProgress, &progress, &TLongRunningTask::setProgressPercent);
    return loadWaveEnvelope(*store, derivedDataCacheDir(), mFile->uuid, mBuffer, *source, envelope, result);
}

// Zoom 1 makes the chart as wide as the view and is the smallest allowed. With a view of 800
// pixels, zoom 1.5 gives 1200, up to mMaxChartWidth. The view is then centred again on the point
// of interest.
void TContentExtractEditor::setZoom(float x)
{
    mZoom = std::max(1.0f, x);
    const int w = std::max(1, ui->scrollArea->width() - 2);
    int chartWidth = int(w * mZoom);
    if (chartWidth > mMaxChartWidth) {
        chartWidth = mMaxChartWidth;
        mZoom = float(mMaxChartWidth / w);
    }
    ui->signalChart->setFixedWidth(chartWidth);
    // The layout is brought up to date at once, so that the scroll bar figures read below belong
    // to the new width.
    ui->scrollAreaWidgetContents->layout()->activate();
    ui->scrollAreaWidgetContents->adjustSize();
    QScrollBar *bar = ui->scrollArea->horizontalScrollBar();
    bar->updateGeometry();
    const int page = bar->pageStep();
    // Finds the pixel to keep in view: the cursor, else the range start, else the middle of the
    // current view. A cursor at 45000 of 180000 ms on a 4000 pixel chart gives 1000; with a page
    // of 800 the bar goes to 600.
    int e = durationMs > 0 ? int(float(ui->signalChart->cursorMsecs()) / float(durationMs) * float(chartWidth)) : 0;
    if (e == 0 && durationMs > 0)
        e = int(float(mScale.lowerValue()) / float(durationMs) * float(chartWidth));
    if (e == 0)
        e = bar->value() + page / 2;
    // The range comes first, since the bar would clamp the new value to the old range.
    bar->setRange(0, std::max(0, chartWidth - page));
    bar->setValue(std::max(0, e - page / 2));
    ui->scrollArea->ensureVisible(e, ui->signalChart->height() / 2, page / 3, 50);
    ui->btnZoomOut->setEnabled(mZoom > 1.0f);
    ui->btnZoomIn->setEnabled(chartWidth < mMaxChartWidth);
}

void TContentExtractEditor::on_btnZoomIn_clicked()
{
    ui->signalChart->invalidateCache();
    setZoom(mZoom * 1.5f);
}

void TContentExtractEditor::on_btnZoomOut_clicked()
{
    ui->signalChart->invalidateCache();
    // This is the inverse of the zoom-in factor, so one step out undoes one step in: 1.5 x
    // 0.6666667 is 1 again.
    setZoom(mZoom * 0.6666667f);
}

void TContentExtractEditor::on_btnHelp_clicked()
{
    if (!mFile)
        return;
    QString page;
    switch (mFile->mediaType) {
    case cmtAudio:
        page = QStringLiteral("/admin/library_extract_audio.html");
        break;
    case cmtNotation:
        page = QStringLiteral("/admin/library_extract_notation.html");
        break;
    case cmtVideo:
        page = QStringLiteral("/admin/library_extract_video.html");
        break;
    // Other media types have no help page here, so the button does nothing for them.
    default:
        return;
    }
    THelpSystem::instance()->showHelp(page, QString());
}

void TContentExtractEditor::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        // The space bar works the main play bar and goes no further; other keys are passed
        // straight to QWidget, bypassing TKoldarForm's own handling.
        ui->playControls->togglePlayPause();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TContentExtractEditor::resizeEvent(QResizeEvent *event)
{
    // The chart's width is a multiple of the view's, so the same zoom has to be applied again
    // after a resize.
    setZoom(mZoom);
    TKoldarForm::resizeEvent(event);
}

// Closing always accepts; there is no way to discard edits here. The fields are collected before
// accept, so whoever opened the dialog finds the extract complete.
void TContentExtractEditor::closeEvent(QCloseEvent *event)
{
    TAudioSystem::instance()->stopAll();
    scrapeExtract();
    accept();
    TKoldarForm::closeEvent(event);
}

// Collects what is not stored while editing. The texts depend on the extract's own flag, the rest
// on mEditable and on the range group, which showExtract disables after a failed load.
void TContentExtractEditor::scrapeExtract()
{
    if (!mExtract)
        return;
    if (mExtract->editable) {
        const auto take = [this](TTranslatedStringBase &field, const QString &text) {
            // The comparison keeps an unchanged field from marking the extract modified.
            if (text != field.text()) {
                field.setText(text);
                mExtract->setModified();
            }
        };
        take(mExtract->name, ui->extractName->text());
        take(mExtract->description, ui->description->toPlainText());
        take(mExtract->tags, ui->tags->toPlainText());
    }
    // A locked extract keeps its range and musical properties as they are stored.
    if (!mEditable || !ui->groupRange->isEnabled())
        return;
    ui->musicalContent->scrapeItem();
    storeStartPos();
    storeEndPos();
}

void TContentExtractEditor::showEvent(QShowEvent *event)
{
    fitToMainWindow(this, parentWidget(), storedSizeHint(), 20);
    TKoldarForm::showEvent(event);
}

void TContentExtractEditor::retranslateUi()
{
    ui->retranslateUi(this);
}
