#include "report/report_page_painter_p.h"

#include "report/report_fonts_p.h"
#include "widget/html/safe_text_document.h"

#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QFontMetricsF>
#include <QtGui/QPaintDevice>
#include <QtGui/QPainter>
#include <QtGui/QTextLayout>
#include <QtGui/QTextOption>

#include <algorithm>

namespace TReportPagePainter {

namespace {

QFont elementFont(const TReportElement &element)
{
    return TReportFonts::font(element.fontFamily, element.fontSize, element.bold, element.italic);
}

// A wrapped text breaks at word boundaries, and a word longer than the field's width within
// the word, so that every line stays inside the field.
QTextOption wrappedTextOption(const TReportElement &element)
{
    QTextOption option(element.alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    return option;
}

void paintText(QPainter &painter, const TReportElement &element)
{
    const QFont font = elementFont(element);
    if (element.richText) {
        const std::unique_ptr<TSafeTextDocument> document = richTextDocument(element);
        painter.save();
        painter.translate(element.rect.topLeft());
        const QRectF clip(QPointF(0, 0), element.rect.size());
        painter.setClipRect(clip);
        QAbstractTextDocumentLayout::PaintContext context;
        context.clip = clip;
        context.palette.setColor(QPalette::Text, element.color);
        document->documentLayout()->draw(&painter, context);
        painter.restore();
        return;
    }
    painter.setFont(font);
    painter.setPen(element.color);
    if (element.wordWrap)
        painter.drawText(element.rect, element.text, wrappedTextOption(element));
    else
        painter.drawText(element.rect, int(element.alignment), element.text);
}

} // namespace

std::unique_ptr<TSafeTextDocument> richTextDocument(const TReportElement &element)
{
    auto document = std::make_unique<TSafeTextDocument>();
    document->setDocumentMargin(0);
    document->setDefaultFont(elementFont(element));
    document->setHtml(element.text);
    document->setTextWidth(element.rect.width());
    return document;
}

double wrappedTextHeight(const TReportElement &element)
{
    if (element.richText)
        return richTextDocument(element)->size().height();
    // Laid out as the painter lays it out: its lines one under the other, each with the font's leading.
    const QFont font = elementFont(element);
    const double leading = std::max(0.0, QFontMetricsF(font).leading());
    QString text = element.text;
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(text, font);
    layout.setTextOption(wrappedTextOption(element));
    double height = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(element.rect.width());
        height += leading + line.height();
    }
    layout.endLayout();
    return height;
}

double deviceScale(const QPaintDevice *device)
{
    return device->logicalDpiX() / 72.0;
}

void paint(QPainter &painter, const TReportPage &page, double scale)
{
    painter.save();
    painter.scale(scale, scale);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    for (const TReportBandInstance &band : page.bands) {
        for (const TReportElement &element : band.elements) {
            switch (element.kind) {
            case TReportElement::Text:
                paintText(painter, element);
                break;
            case TReportElement::Line:
                painter.setPen(QPen(element.color, element.lineWidth));
                painter.drawLine(element.rect.topLeft(), element.rect.bottomRight());
                break;
            case TReportElement::Rectangle:
                painter.setPen(element.lineWidth > 0 ? QPen(element.color, element.lineWidth) : QPen(Qt::NoPen));
                painter.setBrush(element.fillColor.isValid() ? QBrush(element.fillColor) : QBrush(Qt::NoBrush));
                painter.drawRect(element.rect);
                painter.setBrush(Qt::NoBrush);
                break;
            case TReportElement::Image:
                painter.drawImage(element.rect, element.image);
                break;
            }
        }
    }
    painter.restore();
}

QImage render(const TReportPage &page, double dotsPerInch)
{
    const double scale = dotsPerInch / 72.0;
    QImage image((page.size * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(dotsPerInch / 0.0254));
    image.setDotsPerMeterY(qRound(dotsPerInch / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    paint(painter, page, scale);
    painter.end();
    return image;
}

} // namespace TReportPagePainter
