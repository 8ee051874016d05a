/*
 * Paints a volume as a bar on a white ground, with grey ticks inside it and two lines marking the
 * good range. store() changes a value and schedules a repaint, and paintEvent() works out the
 * picture afresh from the fields. Bar and marks share fraction(), so they stay on one scale.
 */
#include "widget/controls/chart_volume.h"

#include <QtGui/QPainter>

TChartVolume::TChartVolume(QWidget *parent, Qt::WindowFlags flags)
    : QWidget(parent, flags)
{
}

QColor TChartVolume::colourAt(int index) const
{
    switch (index) {
    case 1:
        return mTooLoudColour;
    case 2:
        return mTooQuietColour;
    case 3:
        return mIndicatorLineColour;
    default:
        return mColour;
    }
}

void TChartVolume::store(float &field, float value)
{
    field = value;
    update();
}

// Clamps to the chart's range: from -60 to 0, a volume of -15 gives 45 / 60 = 0.75. An empty or
// reversed range gives 0 instead of a division by zero.
float TChartVolume::fraction(float volume) const
{
    if (!(mChartMin < mChartMax))
        return 0;
    return (qBound(mChartMin, volume, mChartMax) - mChartMin) / (mChartMax - mChartMin);
}

void TChartVolume::drawMark(QPainter &painter, float volume, int width, int height) const
{
    const float m = fraction(volume);
    if (mOrientation == Vertical) {
        // Vertical charts grow upwards: at a height of 100, a fraction of 0.75 lies at y = 25.
        const int y = height - int(float(height) * m);
        painter.drawLine(1, y, width - 1, y);
    } else {
        const int x = int(float(width) * m);
        painter.drawLine(x, 1, x, height - 1);
    }
}

void TChartVolume::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QRect contents = contentsRect();
    const int width = contents.width();
    const int height = contents.height();
    painter.fillRect(contents, Qt::white);

    QColor bar = mColour;
    if (mVolume > mMaxGoodVolume)
        bar = mTooLoudColour;
    else if (mVolume < mMinGoodVolume)
        bar = mTooQuietColour;
    const float f = fraction(mVolume);
    if (mOrientation == Vertical) {
        // The bar is one line as thick as the chart; the flat cap stops it at its end points.
        painter.setPen(QPen(bar, width, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        // Even the lowest volume shows one pixel.
        const int length = qMax(int(float(height) * f), 1);
        painter.drawLine(width / 2, height - length, width / 2, height);
    } else {
        painter.setPen(QPen(bar, height, Qt::SolidLine, Qt::FlatCap, Qt::BevelJoin));
        const int length = qMax(int(float(width) * f), 1);
        painter.drawLine(0, height / 2, length, height / 2);
    }

    // Ticks inside the bar only; none for a range under 3 dB.
    painter.setPen(QPen(Qt::gray, 1, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    // A range of 60 gives 20 ticks, halved to 10; a range of 45 keeps its 15.
    int ticks = int((mChartMax - mChartMin) / 3);
    if (ticks > 15)
        ticks /= 2;
    for (int i = 0; ticks > 0 && i <= ticks; ++i) {
        const float tick = mChartMax - float(i) * (mChartMax - mChartMin) / float(ticks);
        if (mVolume >= tick)
            drawMark(painter, tick, width, height);
    }

    // Drawn last, so the bar cannot cover the limits.
    painter.setPen(QPen(mIndicatorLineColour, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    drawMark(painter, mMinGoodVolume, width, height);
    drawMark(painter, mMaxGoodVolume, width, height);
}
