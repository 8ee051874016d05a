/*
 * Shows one chord symbol in a frame that can be selected and clicked. setChord() measures the
 * symbol once and caches its width, prefix width and figure rows; the size hints, the baseline and
 * the published figure line heights are worked out from that cache. Changes of state go out as
 * dynamic properties, followed by a repolish so that style sheets see them, and updateSize() then
 * fits the widget to its contents.
 */
#include "widget/chord/chord_frame.h"

#include "widget/chord/chord_fonts.h"
#include "widget/chord/chord_painter.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_helpers.h"

#include <QtCore/QLoggingCategory>
#include <QtGui/QPainter>
#include <QtWidgets/QLayout>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOptionFrame>

#include <algorithm>

Q_LOGGING_CATEGORY(lcChordFrame, "kd.widget.chord_frame")

namespace {

// Style sheet rules that select on a dynamic property are not evaluated again when it changes;
// taking the style off and putting it back forces that.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

// Minimum heights of jazz and Roman-numeral frames, and the least width, at scale 1.
constexpr int jazzHeight = 24;
constexpr int romanHeight = 28;
constexpr int leastWidth = 10;

int tightHeight(int kind, QChar character, const QPaintDevice *device)
{
    return QFontMetrics(chordFonts()[kind], device).tightBoundingRect(QString(character)).height();
}

} // namespace

TChordFrame::TChordFrame(QWidget *parent)
    : QFrame(parent)
{
    setFrameShape(QFrame::NoFrame);
    // Set from the start, so that style sheet rules testing for false match before any setter is
    // called.
    setProperty("selectable", false);
    setProperty("selected", false);
    updateSize();
}

int TChordFrame::baseline() const
{
    // Where the painter puts the baseline in the contents rectangle.
    const QRect contents = contentsRect();
    if (mJazz) {
        const int hM0 = tightHeight(ChordFontText, u'M', this);
        // Centres the height of an "M": with contents 24 high from 0 and an "M" of 12, the
        // baseline is 12 + 6 = 18.
        return contents.top() + hM0 + (contents.height() - hM0) * 50 / 100;
    }
    const int hV = tightHeight(ChordFontNumeral, u'V', this);
    const bool threeRows = mFigureRows[2] != 0;
    // Centres a "V" in the same way, then moves up half a figure when a third figure row exists.
    // With contents 28 high from 0, a "V" of 12 and a "7" of 8, the baseline is 20, or 16 with
    // three rows.
    return contents.top() + (hV + contents.height()) / 2 - (threeRows ? tightHeight(ChordFontFigure, u'7', this) / 2 : 0);
}

bool TChordFrame::event(QEvent *event)
{
    // Reporting the event as handled keeps a click on a disabled frame from travelling on to its
    // parent.
    if (!isEnabled() && isPointerInputEvent(event))
        return true;
    return QFrame::event(event);
}

void TChordFrame::figureLinesPublish()
{
    const QRect contents = contentsRect();
    const int centre = contents.top() + contents.height() / 2;
    QVariantList heights;
    for (const int row : mFigureRows)
        heights.append(row != 0 ? centre + row : 0);
    setProperty("figureLineHeights", heights);
}

QSize TChordFrame::minimumSizeHint() const
{
    const double scale = dpiScaleForDevice(this);
    QSize hint = QWidget::minimumSizeHint();
    hint.setHeight(int(scale * (mJazz ? jazzHeight : romanHeight)));
    // With no chord the cached size is invalid and its width is -1, so the least width applies. At
    // scale 1.5 that is 15.
    hint.setWidth(std::max(mChordSize.width(), int(scale * leastWidth)));
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_ShapedFrameContents, &option, this);
    // Adds what the style's frame takes on the left and right: a chord 40 wide in a frame of 1
    // pixel needs 42. The height gets no such addition.
    hint.rwidth() += (contents.left() - option.rect.left()) + (option.rect.right() - contents.right());
    return hint.expandedTo(minimumSize());
}

void TChordFrame::mouseReleaseEvent(QMouseEvent *event)
{
    QFrame::mouseReleaseEvent(event);
    // Each release handled here counts as a click, whether or not the frame is selectable.
    emit clicked();
}

void TChordFrame::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (mChord.isEmpty())
        return;
    TChordPainter painter(this);
    painter.paintChord(mJazz, mChord, !isEnabled(), contentsRect(), mAlignLeft, Qt::black, dpiScaleForDevice(this));
}

void TChordFrame::resizeEvent(QResizeEvent *event)
{
    QFrame::resizeEvent(event);
    // The line heights are positions within the contents rectangle, so they move when the frame is
    // resized even though the chord is the same.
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
    if (mChord.isEmpty()) {
        mChordSize = QSize();
        mFigureRows = {0, 0, 0};
        mPrefixWidth = 0;
    } else {
        TChordPainter measuring;
        // Measured with an empty rectangle, so the cached values do not depend on the frame's
        // present size. The prefix width and figure rows can be read from the painter only after
        // this call.
        mChordSize =
            measuring.paintChord(mJazz, mChord, !isEnabled(), QRect(), mAlignLeft, Qt::black, dpiScaleForDevice(this));
        mPrefixWidth = measuring.prefixWidth();
        mFigureRows = measuring.figureRows();
    }
    figureLinesPublish();
    updateSize();
}

void TChordFrame::setJazz(bool on)
{
    if (mJazz == on)
        return;
    mJazz = on;
    updateSize();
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
    if (mSelected == on)
        return;
    mSelected = on;
    setProperty("selected", on);
    // Repolishing comes before updateSize() because a style rule for the selected state may change
    // the frame width that minimumSizeHint() includes.
    repolish(this);
    updateSize();
}

QSize TChordFrame::sizeHint() const
{
    const QSize hint = QFrame::sizeHint();
    qCDebug(lcChordFrame) << "sizeHint" << mChord << mChordSize << minimumSizeHint().width() << hint;
    return hint;
}

void TChordFrame::updateSize()
{
    // Inside a parent's layout the frame only reports that its hint changed and the layout sets
    // the size. Without one it sets its own width and keeps its height.
    if (parentWidget() && parentWidget()->layout())
        updateGeometry();
    else
        resize(minimumSizeHint().width(), height());
    update();
}

void setHighlightedProperty(QWidget *widget, bool on)
{
    widget->setProperty("highlighted", on);
    repolish(widget);
    // Any widget can be highlighted, but a chord frame must also fit its size to the new style.
    if (auto *frame = qobject_cast<TChordFrame *>(widget))
        frame->updateSize();
}

void setDisabledBaseWhite(QWidget *widget)
{
    QPalette palette = widget->palette();
    // Changes the base colour of the disabled state alone; the rest of the widget's palette is
    // kept.
    palette.setColor(QPalette::Disabled, QPalette::Base, Qt::white);
    widget->setPalette(palette);
}
