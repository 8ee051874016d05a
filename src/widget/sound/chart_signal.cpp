/*
 * Maps envelope points to pixels, renders the waveform into an image and paints the selection,
 * cursor and zero line over it. paintEvent sets mChartRect, on which the mapping functions rely,
 * then copies the kept image or asks renderImage for one. renderImage looks in the cache, builds
 * the outline with columnWalk and fills it with drawWaveform, or leaves the old image to be
 * stretched while a resize is under way. mImageValid and mImageRect together tell whether mImage
 * fits the current size. Positions are held in samples and turned into points for drawing.
 */
#include "widget/sound/chart_signal.h"

#include <QtCore/QTimer>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <cmath>

namespace {

QPen linePen(const QColor &colour, double width)
{
    return QPen(colour, width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

} // namespace

TChartSignal::TChartSignal(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
    , mLineColour(Qt::gray)
    , mFillColour(Qt::lightGray)
    , mMarkerColour(Qt::black)
    , mCursorColour(Qt::black)
    , mBorderColour(Qt::lightGray)
    , mResizeTimer(new QTimer(this))
{
    mChartRect = contentsRect().adjusted(1, 1, -1, -1);
    mSelectionColour = QColor(Qt::gray);
    mSelectionColour.setAlphaF(0.3f);
    mXMax = float(mEnvelope.envelopeLength());
    mResizeTimer->setSingleShot(true);
    connect(mResizeTimer, &QTimer::timeout, this, &TChartSignal::doResize);
    setFocusPolicy(Qt::StrongFocus);
}

// The signal goes out on every call, even for an unchanged sample. Start and end are not compared
// here; paintEvent leaves the selection out while the start lies after the end.
void TChartSignal::setStartPos(int sample)
{
    mStartPos = sample;
    emit startPosChanged(sample);
    update();
}

void TChartSignal::setEndPos(int sample)
{
    mEndPos = sample;
    emit endPosChanged(sample);
    update();
}

void TChartSignal::setStartMsecs(int msecs)
{
    setStartPos(mEnvelope.msecsToSample(msecs));
}

void TChartSignal::setEndMsecs(int msecs)
{
    setEndPos(mEnvelope.msecsToSample(msecs));
}

// Cached images are keyed by chart rectangle alone, so a new envelope must empty the cache or the
// old waveform would come back at a known size. Clearing mImageValid also makes renderImage draw
// at once instead of stretching the old image.
void TChartSignal::setEnvelope(const TWaveEnvelope &envelope)
{
    mEnvelope = envelope;
    mXMax = float(mEnvelope.envelopeLength());
    if (mAutoRange) {
        mYMin = mEnvelope.minValue();
        mYMax = mEnvelope.maxValue();
    }
    mHasData = true;
    mImageValid = false;
    mImageCache.clear();
    update();
}

int TChartSignal::cursorMsecs() const
{
    return mCursorPos < 0 ? 0 : mEnvelope.sampleToMsecs(mCursorPos);
}

// Repaints only the strip between the old and new cursor columns, a pixel wider on each side: a
// move from 100 to 103 updates 99 to 104. When both fall on one column the position is stored
// without a repaint.
void TChartSignal::setCursorMsecs(int msecs)
{
    const int x0 = pointToPixel(mEnvelope.sampleToPoint(mCursorPos));
    mCursorPos = mEnvelope.msecsToSample(msecs);
    const int x1 = pointToPixel(mEnvelope.sampleToPoint(mCursorPos));
    if (x0 == x1)
        return;
    const QRect contents = contentsRect();
    const int left = std::max(std::min(x0, x1) - 1, 0);
    const int right = std::min(std::max(x0, x1) + 1, contents.right());
    update(QRect(QPoint(left, contents.top()), QPoint(right, contents.bottom())));
}

void TChartSignal::invalidateCache()
{
    mImageValid = false;
}

// With mImageValid off, renderImage draws at the new size rather than starting the timer again.
void TChartSignal::doResize()
{
    mResizeTimer->stop();
    mImageValid = false;
    repaint();
}

// Adding 0.5 rounds to the nearest point. With points 0 to 200 on a chart starting at 1 and 100
// wide, pixel 51 gives 200 * 50 / 100, point 100; pointToPixel takes it back to 51.
int TChartSignal::pixelToPoint(int x) const
{
    const int width = mChartRect.width();
    if (width <= 0)
        return int(mXMin + 0.5f);
    const float span = (mXMax - mXMin) * (float(x - mChartRect.left()) / float(width));
    return int(span + mXMin + 0.5f);
}

int TChartSignal::pointToPixel(int point) const
{
    if (mXMax == mXMin)
        return mChartRect.left();
    return mChartRect.left() + int((float(point) - mXMin) / (mXMax - mXMin) * float(mChartRect.width()));
}

// Pixel rows grow downwards, so the height is taken off the bottom: for a range of -1 to 1, bottom
// 101 and height 100, the value 0 lands on 51. A flat range would divide by zero and maps to the
// bottom.
int TChartSignal::valueToPixel(float value) const
{
    if (mYMax == mYMin)
        return mChartRect.bottom();
    return mChartRect.bottom() - int((value - mYMin) / (mYMax - mYMin) * float(mChartRect.height()));
}

// Packs x, y, width and height into 16 bits each, so keys stay distinct while every part is within
// 0 to 65535.
quint64 TChartSignal::rectKey(const QRect &rect)
{
    return (quint64(quint16(rect.x())) << 48) | (quint64(quint16(rect.y())) << 32)
           | (quint64(quint16(rect.width())) << 16) | quint64(quint16(rect.height()));
}

void TChartSignal::columnWalk(int left, int right, QPolygon &upper, QPolygon &lower) const
{
    const int first = std::max(mChartRect.left(), left);
    const int last = std::min(mChartRect.right(), right);
    if (first > last)
        return;
    int j = pixelToPoint(first);
    const int end = pixelToPoint(last);
    const int columns = last - first;
    // At 10 points per column each pixel takes the extremes of its range, so short peaks survive;
    // below 2, each point becomes its own vertex.
    const int perColumn = columns > 0 ? (end - j) / columns : 0;
    if (perColumn < 2) {
        for (int point = j; point < end; ++point) {
            upper << QPoint(pointToPixel(point), valueToPixel(mEnvelope.upperAt(point)));
            lower << QPoint(pointToPixel(point), valueToPixel(mEnvelope.lowerAt(point)));
        }
        return;
    }
    for (int x = first; x < last; ++x) {
        const int d = pixelToPoint(x + 1);
        upper << QPoint(x, valueToPixel(mEnvelope.upperMaximum(j, d)));
        lower << QPoint(x, valueToPixel(mEnvelope.lowerMinimum(j, d)));
        j = d;
    }
}

void TChartSignal::drawWaveform(QImage &target, const QPolygon &upper, const QPolygon &lower) const
{
    const QRect contents = contentsRect();
    QPainter painter(&target);
    painter.translate(-contents.topLeft());
    painter.fillRect(contents, Qt::white);
    painter.setPen(QPen(mLineColour, mLineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.setBrush(mFillColour);
    // Dense outlines are filled column by column, pairing upper and lower by index, which works
    // because columnWalk appends to both in step.
    if (upper.size() < mChartRect.width() - 1) {
        QPainterPath path;
        path.addPolygon(upper);
        path.closeSubpath();
        if (!mEnvelope.isSingleValued()) {
            path.addPolygon(lower);
            path.closeSubpath();
        }
        painter.fillPath(path, mFillColour);
    } else {
        // A single-valued envelope has its lower polyline on the upper one: its columns
        // fill to the zero line, as the path does when it is sparse.
        const int zero = valueToPixel(0);
        for (qsizetype i = 0; i + 1 < lower.size(); ++i) {
            const QPoint other = mEnvelope.isSingleValued() ? QPoint(lower.at(i).x(), zero) : lower.at(i);
            painter.fillRect(QRect(upper.at(i), other).normalized(), mFillColour);
        }
    }
    painter.drawPolyline(lower);
    painter.drawPolyline(upper);
}

void TChartSignal::renderImage()
{
    const auto cached = mImageCache.constFind(rectKey(mChartRect));
    if (cached != mImageCache.cend()) {
        mImage = *cached;
    } else {
        if (mImageValid) {
            // Resized since the image was made: show it stretched until the size settles.
            mResizeTimer->start(250);
            // mImageRect still holds the old size, so each further paint comes back here and
            // restarts the wait.
            return;
        }
        QPolygon upper;
        QPolygon lower;
        const int zero = valueToPixel(0);
        // Both outlines start and end on the zero line, so that closing the path fills to that
        // line.
        upper << QPoint(mChartRect.left(), zero);
        lower << QPoint(mChartRect.left(), zero);
        columnWalk(mChartRect.left(), mChartRect.right(), upper, lower);
        upper << QPoint(mChartRect.right(), zero);
        lower << QPoint(mChartRect.right(), zero);
        QImage rendered(contentsRect().size(), QImage::Format_ARGB32_Premultiplied);
        drawWaveform(rendered, upper, lower);
        mImage = rendered;
        mImageCache.insert(rectKey(mChartRect), mImage);
    }
    mImageRect = mChartRect;
    mImageValid = true;
}

void TChartSignal::paintEvent(QPaintEvent *event)
{
    const QRect exposed = event->rect();
    const QRect contents = contentsRect();
    mChartRect = contents.adjusted(1, 1, -1, -1);
    int a = pixelToPoint(exposed.left());
    int b = pixelToPoint(exposed.right());
    QPainter painter(this);
    if (mHasData) {
        if (mImageValid && mImageRect == mChartRect) {
            painter.drawImage(exposed, mImage, exposed.translated(-contents.topLeft()));
        } else {
            renderImage();
            if (!mImage.isNull())
                painter.drawImage(contents, mImage);
        }
        a = std::max(a, 0);
        b = std::min(b, int(mEnvelope.envelopeLength()) - 1);
        const int s = mEnvelope.sampleToPoint(mStartPos);
        const int e = mEnvelope.sampleToPoint(mEndPos);
        // Draws the span if any part of it is exposed: with points 100 to 200 exposed, a selection
        // from 150 to 400 passes.
        if (s <= e && s <= b && e >= a) {
            const int xs = pointToPixel(s);
            const int xe = pointToPixel(e);
            painter.fillRect(QRect(QPoint(xs, contents.top()), QPoint(xe, contents.bottom())), mSelectionColour);
            painter.setPen(linePen(mMarkerColour, 0.25));
            painter.drawLine(xs, contents.top(), xs, contents.bottom());
            painter.drawLine(xe, contents.top(), xe, contents.bottom());
        }
        const int c = mEnvelope.sampleToPoint(mCursorPos);
        if (a <= c && c <= b) {
            const int xc = pointToPixel(c);
            painter.setPen(linePen(mCursorColour, 1));
            painter.drawLine(xc, contents.top(), xc, contents.bottom());
        }
    }
    painter.setPen(linePen(mBorderColour, 0.2));
    painter.drawLine(exposed.topLeft(), exposed.topRight());
    painter.setPen(linePen(Qt::gray, 0.75));
    const int zero = valueToPixel(0);
    painter.drawLine(exposed.left(), zero, exposed.right(), zero);
}

void TChartSignal::mousePressEvent(QMouseEvent *event)
{
    const int x = int(std::lround(event->position().x()));
    const int point = pixelToPoint(x);
    // The event lives only while this handler runs, so slots must be connected directly and must
    // not keep the pointer.
    emit mouseClicked(mEnvelope.pointToSample(point), event);
    emit mouseClickedMSec(mEnvelope.pointToMsecs(point), event);
}

void TChartSignal::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Space) {
        emit spaceBarEvent();
        return;
    }
    QWidget::keyPressEvent(event);
}
