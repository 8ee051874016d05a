#include "widget/sound/guitar_tab.h"

#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

namespace {

constexpr int kMarker = 16;

int digitAt(const QString &text, int index)
{
    if (index >= text.size() || !text.at(index).isDigit())
        return -1;
    return text.at(index).digitValue();
}

} // namespace

TGuitarTab::TGuitarTab(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(140, 130);
}

void TGuitarTab::setString(int index, const QString &text)
{
    mStrings[index] = text;
    update();
}

void TGuitarTab::setStrings(const QString &s1, const QString &s2, const QString &s3, const QString &s4,
                            const QString &s5, const QString &s6)
{
    mStrings = {s1, s2, s3, s4, s5, s6};
    update();
}

void TGuitarTab::clear()
{
    for (QString &text : mStrings)
        text.clear();
    update();
}

void TGuitarTab::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawTab(painter);
}

void TGuitarTab::drawTab(QPainter &painter) const
{
    for (int x = 20; x <= 120; x += 20)
        painter.drawLine(x, 30, x, 111);
    for (int y = 30; y <= 110; y += 20)
        painter.drawLine(20, y, 121, y);

    for (int string = 1; string <= 6; ++string) {
        const QString &text = mStrings[string - 1];
        if (text.isEmpty())
            continue;
        const int n = columnLeft(string);
        const QChar kind = text.at(0);
        if (kind == QLatin1Char('O')) {
            painter.save();
            painter.setBrush(Qt::NoBrush);
            painter.drawEllipse(n, 12, kMarker, kMarker);
            painter.restore();
        } else if (kind == QLatin1Char('U')) {
            painter.drawLine(n, 12, n + kMarker, 28);
            painter.drawLine(n, 28, n + kMarker, 12);
        } else if (kind == QLatin1Char('P')) {
            const int fret = digitAt(text, 1);
            if (fret < 0)
                continue;
            painter.save();
            painter.setBrush(Qt::black);
            painter.drawEllipse(n, 20 * fret + 12, kMarker, kMarker);
            painter.restore();
        } else if (kind == QLatin1Char('B')) {
            const int fret = digitAt(text, 1);
            const int to = digitAt(text, 2);
            if (fret < 0 || to < 0)
                continue;
            const int y = 20 * fret + 12;
            painter.save();
            painter.setBrush(Qt::black);
            painter.drawEllipse(n, y, kMarker, kMarker);
            painter.drawEllipse(columnLeft(to), y, kMarker, kMarker);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::black, 0));
            const QPointF start(n + 8, 20 * fret + 10);
            const QPointF end((7 - to) * 20, 20 * fret + 10);
            QPainterPath arc(start);
            arc.quadTo(QPointF((start.x() + end.x()) / 2, start.y() - 30), end);
            painter.drawPath(arc);
            painter.restore();
        }
    }
}
