/*
 * Paints a centred disc as large as the widget's shorter side allows, shaded from white to the
 * colour of the current state. The setters only store their value and call update(), so paintEvent
 * reads the state afresh at the next repaint.
 */
#include "widget/controls/led_widget.h"

#include <QtGui/QPainter>
#include <QtGui/QRadialGradient>

TLedWidget::TLedWidget(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(12, 12);
}

void TLedWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);

    // Room for the rim stays free on both sides: a 20 by 12 widget with a rim of 1 gives diameter
    // 10, x 5 and y 1.
    int rim = painter.pen().width();
    if (rim == 0)
        rim = 1;
    const int diameter = qMin(width(), height()) - 2 * rim;
    const int x = (width() - diameter) / 2;
    const int y = (height() - diameter) / 2;

    QColor fill = mValue ? mColorOn : mColorOff;
    QColor rimColor = Qt::black;
    // Disabled greys replace both colours, whichever value is held.
    if (!isEnabled()) {
        fill = Qt::lightGray;
        rimColor = Qt::darkGray;
    }

    // The highlight sits towards the upper left, as if lit from there.
    QRadialGradient gradient(x + diameter / 3, y + diameter / 3, diameter / 2);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, fill);
    painter.setBrush(gradient);
    painter.setPen(QPen(rimColor, rim, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
    painter.drawEllipse(x, y, diameter, diameter);
}

void TLedWidget::setColorOff(const QColor &color)
{
    mColorOff = color;
    update();
}

void TLedWidget::setColorOn(const QColor &color)
{
    mColorOn = color;
    update();
}

void TLedWidget::setValue(bool value)
{
    mValue = value;
    update();
}

void TLedWidget::toggleValue()
{
    setValue(!mValue);
}
