#pragma once

#include "forms/admin/content_extract/extract_positions.h"
#include "sound/media/media_source.h"
#include "widget/forms/koldar_form.h"
#include "widget/slider/span_slider_scale.h"

#include <QtCore/QBuffer>
#include <QtCore/QPointer>
#include <QtCore/QSharedPointer>

#include <memory>

class QMouseEvent;
class TContentExtract;
class TContentFile;
class TNotationScore;
class TTaskResult;
class TWaveEnvelope;
class TWebVideoPlayer;

namespace Ui {
class ContentExtractEditor;
}

// The dialog in which a teacher edits one extract of a library content file: its name,
// description and tags, its musical properties, and the part of the file it covers (a time
// span of a recording, MIDI file or web video, or a span of beats of a score), with the
// waveform of a recording, playback of the file and of the range, and the play position
// taken over as the range's start or end. It changes only the extract in memory and marks
// it modified; the page that opened it saves it.
class TContentExtractEditor : public TKoldarForm, public TExtractPositions
{
    Q_OBJECT

public:
    enum RangeValue { rvStart = 0, rvEnd = 1 };
    Q_ENUM(RangeValue)

    explicit TContentExtractEditor(QWidget *parent = nullptr);
    ~TContentExtractEditor() override;

    // Fills the dialog; false when the media could not be loaded, and the dialog is then
    // not to be shown. editable: the range and musical properties may change (the extract
    // is editable and not in use, or editing media in use is allowed).
    bool showExtract(const QSharedPointer<TContentFile> &file, const QSharedPointer<TContentExtract> &extract,
                     bool editable, bool inUse);

    // The recording's media source over the file data, fetched on the first call and read
    // again from its start on every later one.
    bool prepareMediaSource(TTaskResult &result);
    // The waveform envelope from the derived-data cache while the file data is unchanged,
    // else computed from the media source and cached.
    bool loadEnvelope(TWaveEnvelope &envelope, TTaskResult &result);
    // v: milliseconds, or a beat-table index for notation.
    void setStartPos(int v);
    void setEndPos(int v);
    void setZoom(float x);

    TMediaSource *mediaSource() const { return mMediaSource; }
    float zoom() const { return mZoom; }
    int maxChartWidth() const { return mMaxChartWidth; }
    int sliderScale() const { return mScale.scale; }
    int cursorPosition() const { return mCursorPosition; }
    int playPosition() const { return mPlayPosition; }
    int currentBeatIndex() const { return mCurrentBeatIndex; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void retranslateUi() override;

private Q_SLOTS:
    void on_btnZoomIn_clicked();
    void on_btnZoomOut_clicked();
    void on_btnHelp_clicked();
    void on_spanSlider_lowerValueChanged(int value);
    void on_spanSlider_upperValueChanged(int value);
    void on_startTime_textEdited(const QString &text);
    void on_endTime_textEdited(const QString &text);
    void midiPlayProgress(int ticks);
    void wavePlayProgress(int msecsElapsed, int progressType);
    void signalChartClicked(int msecPos, QMouseEvent *event);
    void on_signalChart_startPosChanged(int newpos);
    void on_signalChart_endPosChanged(int newpos);
    void on_playControls_aboutToPlay();
    void on_playControls_stopClicked();
    void on_playControlsRange_aboutToPlay();
    void on_signalChart_spaceBarEvent();
    void on_playControls_backClicked();
    void on_playControls_forwardClicked();
    void setRange(TContentExtractEditor::RangeValue which, int msec);
    void range_clicked(TContentExtractEditor::RangeValue which);

private:
    bool isNotation() const;
    bool isAudio() const;
    bool isVideo() const;
    // The bar:beat text of an index for notation, the time text otherwise.
    QString positionText(int v) const;
    QString showNotation();
    void setUnitLegends(const QString &text);
    void storeStartPos();
    void storeEndPos();
    void updateRangeDuration();
    bool validateStart(const QString &text);
    bool validateEnd(const QString &text);
    void markError(QWidget *field, bool error);
    void scrapeExtract();
    void setCursorTo(int msecs);
    void enableRangeButtons(bool on);

    std::unique_ptr<Ui::ContentExtractEditor> ui;
    QSharedPointer<TContentFile> mFile;
    QSharedPointer<TContentExtract> mExtract;
    bool mEditable = false;
    bool mLoading = true;
    int mCurrentBeatIndex = -1;
    int mPlayPosition = -1;
    int mCursorPosition = 0;
    int mLastShownPosition = 0;
    int mProgressInterval = 30;
    bool mSlidingScroll = false;
    float mZoom = 1.0f;
    int mMaxChartWidth = 32767;
    TSpanSliderScale mScale;
    QBuffer mBuffer;
    QPointer<TMediaSource> mMediaSource;
    QPointer<TWebVideoPlayer> mVideoPlayer;
    QSharedPointer<TNotationScore> mScore;
};
