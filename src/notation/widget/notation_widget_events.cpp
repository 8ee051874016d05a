/*
 * Routes Qt events between the scroll area, its inner widget, the score and the attached note
 * palette. The event filter sees the inner widget's events first and turns mouse, leave and paint
 * events into score calls, while key presses are offered to the palette. The overrides of score
 * hooks run the base version first and then add what the widget needs: signals for the host, the
 * click icon, or scrolling to the play position.
 */
#include "notation/widget/notation_widget.h"

#include "notation/canvas/canvas_qt.h"
#include "notation/controls/note_palette.h"
#include "widget/skin/skinning.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>
#include <QtSvgWidgets/QSvgWidget>
#include <QtWidgets/QScrollBar>

#include <algorithm>

bool TNotation::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress:
        if (PaletteKeyPress(event))
            return true;
        break;
    case QEvent::Paint:
        // The fill comes before the base call, which paints the frame, and the painter ends with
        // this block, since two painters must not be active on one widget.
        if (!testAttribute(Qt::WA_NoSystemBackground)) {
            QPainter painter(this);
            painter.fillRect(contentsRect(), palette().brush(backgroundRole()));
        }
        break;
    default:
        break;
    }
    return QScrollArea::event(event);
}

bool TNotation::eventFilter(QObject *watched, QEvent *event)
{
    // What InnerEventFilter declines, such as a resize, must still reach QScrollArea, which
    // adjusts its scroll bars from it.
    if (watched == innerWidget && InnerEventFilter(event))
        return true;
    if (watched != innerWidget && EditorDeletePress(watched, event))
        return true;
    const bool result = QScrollArea::eventFilter(watched, event);
    // The type comes first: the legend's own destruction passes through here, when it is no
    // longer a QLabel that the guarded pointer could be read as.
    if (event->type() == QEvent::Paint && tapLegend && watched == tapLegend)
        TapLegendPaint();
    return result;
}

bool TNotation::InnerEventFilter(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseButtonRelease: {
        // The position is relative to the inner widget, so it already includes the scroll offset.
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        MouseReleaseAt(at.x(), at.y());
        return true;
    }
    case QEvent::MouseMove: {
        const QPoint at = static_cast<QMouseEvent *>(event)->position().toPoint();
        MouseMove(at.x(), at.y());
        return true;
    }
    case QEvent::KeyPress:
        return PaletteKeyPress(event);
    case QEvent::Leave:
        MouseLeave();
        return true;
    case QEvent::Paint: {
        QPainter painter(innerWidget);
        TCanvasQt canvas(&painter);
        PaintScore(canvas);
        // Consuming the event keeps the inner widget's own paint handler from running after the
        // score is drawn.
        return true;
    }
    default:
        return false;
    }
}

void TNotation::PaintScore(TCanvasQt &canvas)
{
    // The scroll bar values are pixels of the inner widget, so they give the top left corner of
    // the visible part. The size is that of the whole widget, frame and scroll bars included, so
    // the range drawn reaches slightly past the viewport.
    const int left = PixelsToUnits(horizontalScrollBar()->value());
    const int width = PixelsToUnits(this->width());
    const int top = PixelsToUnits(verticalScrollBar()->value());
    const int height = PixelsToUnits(this->height());
    Draw(&canvas, top, top + height, left, left + width);
}

bool TNotation::CursorReset(int x, int y)
{
    const bool result = TNotationScore::CursorReset(x, y);
    // Set after the base call so that these values win over what it leaves in the record.
    cursor.widget = this;
    // Event widgets take the space next to the staves that the hit test would give them.
    const int staffMargin = EventWidgetsStaffMargin();
    // The margin is negative for a band below the staves, so the test is against 0 and not for a
    // positive value; 0 keeps the base's margin.
    if (staffMargin != 0)
        cursor.staffMargin = staffMargin;
    return result;
}

void TNotation::MouseModeSet(int mode, bool clearHighlight)
{
    TNotationScore::MouseModeSet(mode, clearHighlight);
    // The decision follows the mode the score now holds, not the argument.
    if (mouseMode != TNotationMouseModeNS::SelectToPlay) {
        if (clickIcon)
            clickIcon->hide();
        return;
    }
    if (!clickIcon) {
        clickIcon = new QSvgWidget(TSkinning::appNum() == 2
                                       ? QStringLiteral(":/images/coursenav_icons/btn_drill_click_zen.svg")
                                       : QStringLiteral(":/images/coursenav_icons/btn_drill_click.svg"),
                                   this);
        const QSize size = clickIcon->renderer()->defaultSize();
        // The SVG's default size is scaled by the factor in force when the icon is made: 40 by 40
        // at 1.5 becomes 60 by 60.
        clickIcon->setFixedSize(qRound(size.width() * scaleFactor), qRound(size.height() * scaleFactor));
        // Clicks on the icon pass through to the score beneath it.
        clickIcon->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // Placed before it is shown, so it does not appear at an old position first.
    ClickIconPlace();
    clickIcon->setVisible(clickIconVisible);
}

void TNotation::MouseMove(int x, int y)
{
    // While disabled, neither the score nor the host hears of the move. Otherwise the signal
    // follows the base call, so handlers find the score already updated.
    if (!isEnabled())
        return;
    TNotationScore::MouseMove(x, y);
    Q_EMIT MouseMoved(this);
}

void TNotation::MouseRelease()
{
    if (!isEnabled())
        return;
    TNotationScore::MouseRelease();
    Q_EMIT Clicked();
}

bool TNotation::PaletteKeyPress(QEvent *event)
{
    // Callers must pass a key press, because the event is cast without a check. False lets the key
    // go on to normal handling; that also covers a disabled widget and a missing or hidden
    // palette.
    if (!isEnabled() || !notePalette || !notePalette->isVisible())
        return false;
    if (!notePalette->handleKey(static_cast<QKeyEvent *>(event)))
        return false;
    event->accept();
    return true;
}

bool TNotation::PlayPositionRect(TCanvas *canvas, int &top, int &bottom, int &left, int &right)
{
    if (!TNotationScore::PlayPositionRect(canvas, top, bottom, left, right))
        return false;
    // Clamping x and y first and measuring the size from them keeps the right and bottom edges in
    // place: a span from -4 to 10 pixels becomes x = 0 with width 10. The minimum of 1 keeps a
    // line without width from giving an empty rectangle. The caller's values stay in score units.
    const int x = std::max(0, UnitsToPixels(left));
    const int y = std::max(0, UnitsToPixels(top));
    const int width = std::max(1, UnitsToPixels(right) - x);
    const int height = std::max(1, UnitsToPixels(bottom) - y);
    EnsureVisible(QRect(x, y, width, height), 50, 50);
    return true;
}
