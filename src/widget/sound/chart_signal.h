#pragma once

#include "sound/analysis/wave_envelope.h"

#include <QtCore/QHash>
#include <QtGui/QColor>
#include <QtGui/QImage>
#include <QtGui/QPolygon>
#include <QtWidgets/QWidget>

class QTimer;

// The waveform of a recording drawn from its envelope, with a selected span between a
// start and an end marker and a play cursor. Clicks are reported as a sample index and as
// a time. The waveform is rendered into an image once per chart size and kept.
class TChartSignal : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int startPos READ startPos WRITE setStartPos NOTIFY startPosChanged)
    Q_PROPERTY(int endPos READ endPos WRITE setEndPos NOTIFY endPosChanged)

public:
    explicit TChartSignal(QWidget *parent = nullptr, Qt::WindowFlags flags = {});

    int startPos() const { return mStartPos; }
    int endPos() const { return mEndPos; }
    void setStartPos(int sample);
    void setEndPos(int sample);
    void setStartMsecs(int msecs);
    void setEndMsecs(int msecs);
    void setEnvelope(const TWaveEnvelope &envelope);
    const TWaveEnvelope &envelope() const { return mEnvelope; }
    void setCursorMsecs(int msecs);
    int cursorMsecs() const;
    int cursorPos() const { return mCursorPos; }
    void invalidateCache();

    // The mapping of the current chart rectangle.
    QRect chartRect() const { return mChartRect; }
    int pixelToPoint(int x) const;
    int pointToPixel(int point) const;
    int valueToPixel(float value) const;
    // The image the waveform was last rendered into or taken from (shared, so its cache
    // key tells a rendered image from a reused one).
    const QImage &image() const { return mImage; }
    int cachedImageCount() const { return int(mImageCache.size()); }

Q_SIGNALS:
    void startPosChanged(int newStartPos);
    void endPosChanged(int newEndPos);
    void mouseClicked(int position, QMouseEvent *event);
    void mouseClickedMSec(int posMS, QMouseEvent *event);
    void spaceBarEvent();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private Q_SLOTS:
    void doResize();

private:
    static quint64 rectKey(const QRect &rect);
    void renderImage();
    void columnWalk(int left, int right, QPolygon &upper, QPolygon &lower) const;
    void drawWaveform(QImage &target, const QPolygon &upper, const QPolygon &lower) const;

    QRect mChartRect;
    float mYMax = 1.0f;
    float mYMin = -1.0f;
    float mXMax = 0;
    float mXMin = 0;
    bool mAutoRange = true;
    QColor mLineColour;
    double mLineWidth = 0.5;
    QColor mFillColour;
    QColor mMarkerColour;
    QColor mCursorColour;
    QColor mSelectionColour;
    QColor mBorderColour;
    int mStartPos = 0;
    int mEndPos = 0;
    int mCursorPos = -1;
    TWaveEnvelope mEnvelope{0};
    bool mHasData = false;
    bool mImageValid = false;
    QRect mImageRect;
    QImage mImage;
    QHash<quint64, QImage> mImageCache;
    QTimer *mResizeTimer;
};
