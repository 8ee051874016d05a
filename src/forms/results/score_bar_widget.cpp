/*
 * Paints a percentage bar with rounded corners. The setters store a value and request a repaint;
 * paintEvent then clips to clipPath, lets the style draw the background and lays fillRect over it.
 */
#include "forms/results/score_bar_widget.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

TScoreBarWidget::TScoreBarWidget(QWidget *parent)
    : QWidget(parent)
{
}

void TScoreBarWidget::setPercent(double percent)
{
    mPercent = int(percent);
    update();
}

void TScoreBarWidget::setBorderWidth(int width)
{
    mBorderWidth = width;
    update();
}

void TScoreBarWidget::setBorderRadius(int radius)
{
    mBorderRadius = radius;
    update();
}

void TScoreBarWidget::setAntiAlias(bool on)
{
    mAntiAlias = on;
    update();
}

// Runs clockwise along the middle of the border line, half a border width inside the contents
// rectangle. With a rectangle 100 wide, border 2 and radius 10, the top edge goes from x 10 to 90
// at y 1, and each corner is an arc of diameter 18. The negative sweep angles make the arcs
// clockwise, so each starts where the line before it ends.
QPainterPath TScoreBarWidget::clipPath() const
{
    const QRectF rect = contentsRect();
    const double w = mBorderWidth;
    const double r = mBorderRadius;
    const double half = w / 2;
    const double diameter = 2 * r - w;
    // QRectF's right and bottom are x + width and y + height.
    const double right = rect.right();
    const double bottom = rect.bottom();
    QPainterPath path;
    path.moveTo(rect.x() + r, rect.y() + half);
    path.lineTo(right - r, rect.y() + half);
    path.arcTo(QRectF(right - half - 2 * r + w, rect.y() + half, diameter, diameter), 90, -90);
    path.lineTo(right - half, bottom - r);
    path.arcTo(QRectF(right - half - 2 * r + w, bottom - half - 2 * r + w, diameter, diameter), 0, -90);
    path.lineTo(rect.x() + r, bottom - half);
    path.arcTo(QRectF(rect.left() + half, bottom - 2 * r + half, diameter, diameter), 270, -90);
    path.lineTo(rect.left() + half, rect.top() + r);
    path.arcTo(QRectF(rect.left() + half, rect.top() + half, diameter, diameter), 180, -90);
    path.closeSubpath();
    return path;
}

QRectF TScoreBarWidget::fillRect() const
{
    QRectF rect = contentsRect();
    // At 25 percent a 200 wide rectangle gives a fill of 50. Values above 100 are not capped here;
    // the clip path cuts off the excess.
    rect.setWidth(rect.width() * mPercent / 100.0);
    return rect;
}

void TScoreBarWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, mAntiAlias);
    painter.setRenderHint(QPainter::Antialiasing, mAntiAlias);
    painter.setClipPath(clipPath(), Qt::ReplaceClip);

    QStyleOption option;
    option.initFrom(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);

    if (mBorderWidth == 0)
        painter.setPen(Qt::NoPen);
    // Drawn after the style's background, which would otherwise cover it.
    painter.fillRect(fillRect(), option.palette.windowText());
}
