#include "notation/widget/notation_widget.h"

#include "notation/canvas/canvas_qt.h"
#include "notation/symbols/notation_event_colors.h"

#include <QtGui/QFontMetrics>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

#include <cmath>

void TNotation::TapLegendPaint()
{
    QPainter painter(tapLegend);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setFont(font());
    const QFontMetrics metrics(font());
    const QRect textRect =
        QStyle::alignedRect(tapLegend->layoutDirection(), tapLegend->alignment(),
                            metrics.boundingRect(QStringLiteral(".")).size(), tapLegend->contentsRect());
    const int baseline = textRect.top() + metrics.ascent();
    TCanvasQt canvas(&painter);
    const double s = ZoomPercent() * scaleFactor / 100.0;
    const auto scaled = [s](double value) { return int(std::ceil(value * s)); };

    // The five results drawn as triangles, then the missed taps as a line.
    static const Tapping::TapResult order[] = {Tapping::Tap_OnTime, Tapping::Tap_WrongSide, Tapping::Tap_Early,
                                               Tapping::Tap_Late,   Tapping::Tap_Extra,     Tapping::Tap_Missed};
    int x = textRect.left();
    bool first = true;
    for (const Tapping::TapResult result : order) {
        const int count = tapCounts.count(result);
        if (count < 1)
            continue;
        if (!first)
            x += scaled(20);
        first = false;
        const QString text = QStringLiteral("%1: %2 ").arg(Tapping::tapResultName(result, tapCounts.highlightNames)).arg(count);
        canvas.TextDraw(x, baseline, text);
        x += metrics.horizontalAdvance(text) + scaled(5);
        const int top = baseline - metrics.ascent() + scaled(5);
        const int h = scaled(11);
        const QColor colour = notationTapResultColor(result);
        if (result == Tapping::Tap_Missed)
            canvas.LineDraw(x, top, x, top + h, scaled(3), colour, Qt::SolidLine);
        else
            canvas.TriangleFill(x, top, h, scaled(5), colour);
        x += scaled(5);
    }
    tapLegend->setMinimumWidth(x);
}

void TNotation::TapLegendSet(QLabel *label, const Tapping::TapCounts &counts)
{
    if (tapLegend && tapLegend != label)
        tapLegend->removeEventFilter(this);
    tapLegend = label;
    tapCounts = counts;
    if (!label)
        return;
    label->setText(QStringLiteral(" "));
    label->show();
    label->installEventFilter(this);
    label->setMinimumHeight(2 * QFontMetrics(label->font()).ascent());
}
