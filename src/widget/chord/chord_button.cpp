/*
 * Draws the usual tool button without its label and then paints the chord symbol over it with
 * TChordPainter. Setting the chord or the jazz style asks for both a new layout and a repaint,
 * because sizeHint() measures the symbol with the same painter class.
 */
#include "widget/chord/chord_button.h"

#include "widget/chord/chord_painter.h"
#include "widget/forms/dpi_scale.h"

#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionToolButton>

TChordButton::TChordButton(QWidget *parent)
    : QToolButton(parent)
{
    setAutoExclusive(true);
    setAutoFillBackground(true);
    setCheckable(true);
    setProperty("style", QStringLiteral("btnBlankNoMin"));
}

void TChordButton::paintEvent(QPaintEvent *event)
{
    // The symbol replaces the text.
    setText(QString());
    // The base class paints the background and checked state first; the symbol must follow or it
    // would be covered. With no chord the plain button remains.
    QToolButton::paintEvent(event);
    if (mChord.isEmpty())
        return;
    TChordPainter painter(this);
    painter.paintChord(mJazz, mChord, false, contentsRect(), false, Qt::black, dpiScaleForDevice(this));
}

void TChordButton::setChord(const QString &text)
{
    mChord = text;
    updateGeometry();
    update();
}

void TChordButton::setJazz(bool on)
{
    mJazz = on;
    updateGeometry();
    update();
}

QSize TChordButton::sizeHint() const
{
    // A painter built without a device is used here only for the size that paintChord() returns.
    TChordPainter measuring;
    const QSize chordSize =
        measuring.paintChord(mJazz, mChord, false, contentsRect(), false, Qt::black, dpiScaleForDevice(this));
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // The style adds its button margins around the symbol, and the result is never smaller than
    // the ordinary tool button's hint.
    return style()->sizeFromContents(QStyle::CT_ToolButton, &option, chordSize, this).expandedTo(QToolButton::sizeHint());
}
