#include "widget/chord/chord_frame.h"

#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

#include <algorithm>

namespace {

void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

// Space between the numeral and its figures, and around the contents.
constexpr int figureGap = 1;
constexpr int contentMargin = 2;
// Where a left-aligned symbol starts.
constexpr int alignLeftIndent = 2;

} // namespace

TChordFrame::TChordFrame(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    setProperty("selectable", false);
    setProperty("selected", false);
}

int TChordFrame::baseline() const
{
    const QFontMetrics metrics(font());
    const int content = metrics.height();
    const QStringList parts = figures();
    const int figureHeight = int(parts.size()) * QFontMetrics(figureFont()).height();
    const int inner = std::max(content, figureHeight);
    // The numeral sits centred on the figures' column.
    const int top = contentsRect().top() + std::max(0, (contentsRect().height() - inner) / 2);
    return top + (inner - content) / 2 + metrics.ascent();
}

QFont TChordFrame::figureFont() const
{
    QFont small = font();
    if (small.pointSizeF() > 0)
        small.setPointSizeF(small.pointSizeF() * 0.7);
    else
        small.setPixelSize(std::max(1, int(small.pixelSize() * 0.7)));
    return small;
}

QStringList TChordFrame::figures() const
{
    if (mJazz)
        return {};
    QStringList parts = mChord.split(QLatin1Char('|'));
    parts.removeFirst();
    return parts;
}

QSize TChordFrame::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    const QFontMetrics small(figureFont());
    int width = metrics.horizontalAdvance(numeral());
    int figureWidth = 0;
    const QStringList parts = figures();
    for (const QString &part : parts)
        figureWidth = std::max(figureWidth, small.horizontalAdvance(part));
    if (figureWidth > 0)
        width += figureGap + figureWidth;
    const int height = std::max(metrics.height(), int(parts.size()) * small.height());
    const QMargins margins = contentsMargins();
    const int frame = 2 * (frameWidth() + contentMargin);
    return {width + frame + margins.left() + margins.right(), height + frame + margins.top() + margins.bottom()};
}

QString TChordFrame::numeral() const
{
    if (mJazz)
        return mChord;
    return mChord.section(QLatin1Char('|'), 0, 0);
}

void TChordFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setPen(palette().color(foregroundRole()));
    const QRect inner = contentsRect().adjusted(contentMargin, 0, -contentMargin, 0);
    const QFontMetrics metrics(font());
    const QFontMetrics small(figureFont());
    const QString main = numeral();
    const QStringList parts = figures();
    int figureWidth = 0;
    for (const QString &part : parts)
        figureWidth = std::max(figureWidth, small.horizontalAdvance(part));
    const int total = metrics.horizontalAdvance(main) + (figureWidth > 0 ? figureGap + figureWidth : 0);
    int x = mAlignLeft ? contentsRect().left() + alignLeftIndent
                       : inner.left() + std::max(0, (inner.width() - total) / 2);
    const int base = baseline();
    painter.setFont(font());
    painter.drawText(x, base, main);
    if (parts.isEmpty())
        return;
    x += metrics.horizontalAdvance(main) + figureGap;
    painter.setFont(figureFont());
    const QList<int> baselines = figureBaselines();
    for (int i = 0; i < parts.size(); ++i)
        painter.drawText(x, baselines.at(i), parts.at(i));
}

QList<int> TChordFrame::figureBaselines() const
{
    const QFontMetrics metrics(font());
    const QFontMetrics small(figureFont());
    const QStringList parts = figures();
    // The figures' column is centred on the numeral's middle.
    const int columnHeight = int(parts.size()) * small.height();
    int y = baseline() - metrics.ascent() + (metrics.height() - columnHeight) / 2;
    QList<int> baselines;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        baselines.append(y + small.ascent());
        y += small.height();
    }
    return baselines;
}

void TChordFrame::figureLinesPublish()
{
    const QList<int> baselines = figureBaselines();
    QVariantList heights;
    for (int i = 0; i < 3; ++i)
        heights.append(i < baselines.size() ? baselines.at(i) : 0);
    setProperty("figureLineHeights", heights);
}

void TChordFrame::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    figureLinesPublish();
}

void TChordFrame::setAlignLeft(bool on)
{
    mAlignLeft = on;
    update();
}

void TChordFrame::setChord(const QString &text)
{
    if (mChord == text)
        return;
    mChord = text;
    figureLinesPublish();
    updateGeometry();
    update();
}

void TChordFrame::setJazz(bool on)
{
    if (mJazz == on)
        return;
    mJazz = on;
    figureLinesPublish();
    updateGeometry();
    update();
}

void TChordFrame::setSelectable(bool on)
{
    mSelectable = on;
    setFrameShape(on ? QFrame::Box : QFrame::NoFrame);
    setProperty("selectable", on);
    repolish(this);
}

void TChordFrame::setSelected(bool on)
{
    mSelected = on;
    setProperty("selected", on);
    repolish(this);
}

QSize TChordFrame::sizeHint() const
{
    return minimumSizeHint();
}

void setHighlightedProperty(QWidget *widget, bool on)
{
    widget->setProperty("highlighted", on);
    repolish(widget);
}

void chordFramePaletteSet(QWidget *widget)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    widget->setPalette(palette);
}
