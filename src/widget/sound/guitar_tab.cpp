/*
 * Turns the six string texts into a chord grid drawn at fixed pixel distances. Every setter ends
 * in stringsChanged, which adjusts the minimum height and schedules a repaint; drawTab then lays
 * out the grid and the marks of each string. firstFret and shownFrets are worked out from the
 * texts on each call, so there is no derived state to keep in step.
 */
#include "widget/sound/guitar_tab.h"

#include <QtGui/QFont>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>

#include <algorithm>

namespace {

constexpr int kMarker = 16;

constexpr int kShownFrets = 4;

// Reads one character, so a fret runs from 0 to 9. A short text or another character gives -1,
// which callers take as no digit.
int digitAt(const QString &text, int index)
{
    if (index >= text.size() || !text.at(index).isDigit())
        return -1;
    return text.at(index).digitValue();
}

// The fret a string's text stops it at: a fretted note's, or a barre's that has its
// string; -1 for an open, unplayed or unrecognised string.
int stoppedFret(const QString &text)
{
    if (text.startsWith(QLatin1Char('P')))
        return digitAt(text, 1);
    if (text.startsWith(QLatin1Char('B')) && digitAt(text, 2) >= 0)
        return digitAt(text, 1);
    return -1;
}

} // namespace

TGuitarTab::TGuitarTab(QWidget *parent)
    : QWidget(parent)
{
    setMinimumSize(140, 130);
}

void TGuitarTab::setString(int index, const QString &text)
{
    // The index must be 0 to 5, as std::array does not check it here.
    mStrings[index] = text;
    stringsChanged();
}

void TGuitarTab::setStrings(const QString &s1, const QString &s2, const QString &s3, const QString &s4,
                            const QString &s5, const QString &s6)
{
    mStrings = {s1, s2, s3, s4, s5, s6};
    stringsChanged();
}

void TGuitarTab::clear()
{
    for (QString &text : mStrings)
        text.clear();
    stringsChanged();
}

void TGuitarTab::stringsChanged()
{
    // A shape wider than the frets shown lengthens the grid.
    setMinimumSize(140, 130 + 20 * (shownFrets() - kShownFrets));
    update();
}

// Strings stopped at 5 and 7 reach past fret 4, so the grid starts at 5; with 2 and 4 it starts at
// 1. Fret 0 and unstopped strings are left out, so they cannot pull the lowest fret down.
int TGuitarTab::firstFret() const
{
    int lowest = 0;
    int highest = 0;
    for (const QString &text : mStrings) {
        const int fret = stoppedFret(text);
        if (fret <= 0)
            continue;
        lowest = lowest == 0 ? fret : std::min(lowest, fret);
        highest = std::max(highest, fret);
    }
    return highest <= kShownFrets ? 1 : lowest;
}

int TGuitarTab::shownFrets() const
{
    const int first = firstFret();
    int rows = kShownFrets;
    // Frets 3 and 7 give 7 - 3 + 1, five rows. Unstopped strings count as -1 and never exceed the
    // four-row minimum.
    for (const QString &text : mStrings)
        rows = std::max(rows, stoppedFret(text) - first + 1);
    return rows;
}

// Rows are 20 pixels high from y 30, so a 16-pixel marker gets 2 pixels of space: the first fret
// shown sits at 20 * 1 + 12 = 32.
int TGuitarTab::fretTop(int fret) const
{
    return 20 * (fret - firstFret() + 1) + 12;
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
    const int bottom = 30 + 20 * shownFrets();
    for (int x = 20; x <= 120; x += 20)
        painter.drawLine(x, 30, x, bottom + 1);
    for (int y = 30; y <= bottom; y += 20)
        painter.drawLine(20, y, 121, y);
    // A shape up the neck: its first fret's number beside the grid's first row.
    if (const int first = firstFret(); first > 1) {
        painter.save();
        QFont font = painter.font();
        font.setPixelSize(12);
        painter.setFont(font);
        painter.drawText(QRect(129, 30, 11, 20), Qt::AlignCenter, QString::number(first));
        painter.restore();
    }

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
            painter.drawEllipse(n, fretTop(fret), kMarker, kMarker);
            painter.restore();
        } else if (kind == QLatin1Char('B')) {
            const int fret = digitAt(text, 1);
            const int to = digitAt(text, 2);
            if (fret < 0 || to < 0)
                continue;
            const int y = fretTop(fret);
            painter.save();
            painter.setBrush(Qt::black);
            painter.drawEllipse(n, y, kMarker, kMarker);
            painter.drawEllipse(columnLeft(to), y, kMarker, kMarker);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(Qt::black, 0));
            const QPointF start(n + 8, y - 2);
            // (7 - to) * 20 is the line of the barre's last string, as n + 8 is for the current
            // one: string 1 is at 120, string 6 at 20.
            const QPointF end((7 - to) * 20, y - 2);
            QPainterPath arc(start);
            // The control point is 30 pixels up, so the curve itself rises by 15.
            arc.quadTo(QPointF((start.x() + end.x()) / 2, start.y() - 30), end);
            painter.drawPath(arc);
            painter.restore();
        }
    }
}
