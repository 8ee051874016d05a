/*
 * Measures and draws a label's text through a private document, leaving empty labels and pictures
 * to the base class. The size methods and paintEvent get that document from document(), which
 * refills it only after the text, font or style changed. Its text width is state they share:
 * heightForWidth sets it for one measurement and puts it back to -1, and textSize sets -1 before
 * it reads.
 */
#include "notation/controls/safe_label_widget.h"

#include "widget/html/safe_text_document.h"

#include <QtCore/QEvent>
#include <QtGui/QAbstractTextDocumentLayout>
#include <QtGui/QPainter>
#include <QtWidgets/QStyle>

#include <cmath>

TSafeLabelWidget::TSafeLabelWidget(QWidget *parent)
    : TLabelWidget(parent),
      mDocument(new TSafeTextDocument(this))
{
    setTextFormat(Qt::PlainText);
    // Without a margin of its own the document measures the bare text; the callers add the label's
    // margin and frame themselves.
    mDocument->setDocumentMargin(0);
}

int TSafeLabelWidget::heightForWidth(int width) const
{
    if (text().isEmpty() || !pixmap().isNull() || !Qt::mightBeRichText(text()))
        return TLabelWidget::heightForWidth(width);
    const QMargins margins = contentsMargins();
    const int extra = 2 * margin() + 2 * frameWidth();
    TSafeTextDocument *doc = document();
    doc->setTextWidth(wordWrap() ? qMax(0, width - extra - margins.left() - margins.right()) : -1);
    // Rounded up, so that a text 30.2 high gets 31 pixels and its last line is not cut.
    const int height = int(std::ceil(doc->size().height()));
    doc->setTextWidth(-1);
    return height + extra + margins.top() + margins.bottom();
}

void TSafeLabelWidget::changeEvent(QEvent *event)
{
    // document() compares only the text, so a new font or style has to invalidate it here.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        mDocumentValid = false;
    TLabelWidget::changeEvent(event);
}

TSafeTextDocument *TSafeLabelWidget::document() const
{
    if (!mDocumentValid || mDocumentText != text()) {
        mDocumentText = text();
        mDocument->setDefaultFont(font());
        if (Qt::mightBeRichText(mDocumentText))
            mDocument->setHtml(mDocumentText);
        else
            mDocument->setPlainText(mDocumentText);
        mDocumentValid = true;
    }
    return mDocument;
}

QSize TSafeLabelWidget::minimumSizeHint() const
{
    if (text().isEmpty())
        return TLabelWidget::minimumSizeHint();
    return sizeHint();
}

void TSafeLabelWidget::paintEvent(QPaintEvent *event)
{
    if (text().isEmpty() || !pixmap().isNull()) {
        TLabelWidget::paintEvent(event);
        return;
    }
    // The frame only; the text is drawn below.
    QFrame::paintEvent(event);
    const QRect area = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    const QSize size = textSize();
    const QRect box = QStyle::alignedRect(layoutDirection(), alignment(), size, area);
    QPainter painter(this);
    // The layout draws from (0, 0), so the painter moves to the aligned box and the clip stays in
    // document coordinates.
    painter.translate(box.topLeft());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = palette();
    // The layout draws uncoloured text in the palette's Text colour, while a label's colour is
    // that of its foreground role.
    context.palette.setColor(QPalette::Text, palette().color(foregroundRole()));
    context.clip = QRectF(QPointF(0, 0), size);
    document()->documentLayout()->draw(&painter, context);
}

QSize TSafeLabelWidget::sizeHint() const
{
    if (text().isEmpty() || !pixmap().isNull())
        return TLabelWidget::sizeHint();
    const QMargins margins = contentsMargins();
    const int extra = 2 * margin() + 2 * frameWidth();
    const QSize size = textSize();
    return {size.width() + extra + margins.left() + margins.right(),
            size.height() + extra + margins.top() + margins.bottom()};
}

QSize TSafeLabelWidget::textSize() const
{
    TSafeTextDocument *doc = document();
    doc->setTextWidth(-1);
    return {int(std::ceil(doc->idealWidth())), int(std::ceil(doc->size().height()))};
}
