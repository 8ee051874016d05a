/*
 * Draws a chord symbol over a label and keeps the label wide enough for it. setChord() measures
 * the symbol and stores its width, minimumSizeHint() reports that width to the layout, and
 * paintEvent() paints the symbol inside the frame.
 */
#include "notation/controls/jazz_chord_frame.h"

#include "widget/chord/chord_painter.h"
#include "widget/forms/dpi_scale.h"

#include <QtCore/QDebug>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include <algorithm>

namespace {

constexpr int MinimumHeight = 24;

} // namespace

TJazzChordFrame::TJazzChordFrame(QWidget *parent)
    : TLabelWidget(parent)
{
    setFrameShape(QFrame::Box);
    setFrameShadow(QFrame::Sunken);
    setLineWidth(1);
    setMargin(1);
    setAlignment(Qt::AlignCenter);
}

QSize TJazzChordFrame::minimumSizeHint() const
{
    // The label's own hint can only widen the result; its height is replaced.
    QSize hint = TLabelWidget::minimumSizeHint();
    hint.setHeight(MinimumHeight);
    hint.setWidth(std::max(hint.width(), mChordWidth));
    qDebug() << "TJazzChordFrame.minimumSizeHint:" << hint << 100 << MinimumHeight << mChordWidth;
    return hint;
}

void TJazzChordFrame::paintEvent(QPaintEvent *event)
{
    // The label paints its background and frame first, so the symbol lies on top.
    TLabelWidget::paintEvent(event);
    if (mChord.isEmpty())
        return;
    TChordPainter painter(this);
    painter.paintChord(true, mChord, !isEnabled(), contentsRect(), alignment().testFlag(Qt::AlignLeft), Qt::black,
                       dpiScaleForDevice(this));
}

void TJazzChordFrame::setChord(const QString &text)
{
    if (text == mChord)
        return;
    mChord = text;
    // The symbol's own size, grown by what the style adds around a frame's contents.
    TChordPainter measuring;
    const QSize textSize = measuring.paintChord(true, mChord, !isEnabled(), QRect(), false, Qt::black, 1.0);
    QStyleOptionFrame option;
    option.initFrom(this);
    option.frameShape = frameShape();
    option.lineWidth = lineWidth();
    mChordWidth = style()->sizeFromContents(QStyle::CT_ToolButton, &option, textSize, this).width();
    // minimumSizeHint() depends on the width just stored, so the layout has to ask for it again;
    // update() alone would only repaint in the old space.
    updateGeometry();
    update();
}

void TJazzChordFrame::setSelected(bool selected)
{
    setFrameShape(QFrame::Box);
    setFrameShadow(selected ? QFrame::Plain : QFrame::Sunken);
    setLineWidth(selected ? 2 : 1);
    setMargin(selected ? 0 : 1);
    TLabelWidget::setSelected(selected);
}

void TJazzChordFrame::mousePressEvent(QMouseEvent *event)
{
    TLabelWidget::mousePressEvent(event);
    // Accepting comes after the base call, which may leave the event ignored and so passed on to
    // the parent.
    event->accept();
}

void TJazzChordFrame::mouseReleaseEvent(QMouseEvent *event)
{
    TLabelWidget::mouseReleaseEvent(event);
    event->accept();
}
