#include "notation/widgets/notation_duration_picker.h"

#include "notation/canvas/canvas_qt.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/fonts/notation_glyph_table.h"
#include "notation/model/notation_key_sig.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_event_division.h"

#include <QtCore/QEvent>
#include <QtGui/QPainter>

namespace {

// B in octave 5 sits on the middle line, so the stem length is the same up or down.
constexpr int SymbolNoteName = 32;
constexpr int SymbolOctave = 5;
// Whole notes and breves have no stem to lift them off the bottom edge.
constexpr int StemlessLift = 4;

bool isStemless(int noteValue)
{
    return noteValue == 1 || noteValue == 5;
}

} // namespace

TNotationDuration::TNotationDuration(QWidget *parent, int glyph, int bottomMargin, int scale, int noteValue,
                                     bool followParent)
    : QWidget(parent)
    , mGlyph(glyph)
    , mEvent(std::make_unique<TNotationEvent>())
    , mColumn(std::make_unique<TNotationEventDivision>())
    , mScale(scale)
{
    setContentsMargins(0, 0, 0, bottomMargin);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    notationFontsLoad();

    mEvent->NoteAdd(SymbolNoteName, SymbolOctave);
    DivisionEventAdd(mColumn.get(), mEvent.get());
    // An invalid colour draws as black until a caller picks one.
    mEvent->ColorSet(QColor());
    if (mGlyph == 0) {
        mEvent->duration = noteValue;
        mEvent->dotCount = 0;
        mEvent->rest = false;
        EventLayout();
    }
    SizeApply();

    if (followParent && parent)
        parent->installEventFilter(this);
}

TNotationDuration::~TNotationDuration() = default;

void TNotationDuration::colorSet(const QColor &colour)
{
    mEvent->ColorSet(colour);
    update();
}

bool TNotationDuration::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize && watched == parentWidget()) {
        const QRect contents = parentWidget()->contentsRect();
        const QSize own = SizeHintCompute();
        move((contents.width() - own.width()) / 2, contents.height() - own.height());
    }
    return QWidget::eventFilter(watched, event);
}

void TNotationDuration::EventLayout()
{
    TNotationAccidentalMemory memory;
    accidentalMemoryInit(memory, 2, 0);
    mEvent->LayoutAlone(memory);
}

void TNotationDuration::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QMargins margins = contentsMargins();
    painter.translate(margins.left(), margins.top());
    const TNotationRect r = SymbolRect();
    const int x = -r.x1;
    int y = -r.y1;
    const double factor = mScale < 1 ? 1.0 : mScale / 100.0;
    painter.scale(factor, factor);
    TCanvasQt canvas(&painter);
    const bool enabled = isEnabled();

    if (mGlyph != 0) {
        if (enabled) {
            canvas.GlyphDraw(x, y, mGlyph, mEvent->color);
        } else {
            // Engraved: a white copy below and to the right of the grey symbol.
            canvas.GlyphDraw(x + 1, y + 1, mGlyph, Qt::white);
            canvas.GlyphDraw(x, y, mGlyph, Qt::darkGray);
        }
        return;
    }

    if (isStemless(mEvent->duration))
        y += StemlessLift;
    if (enabled) {
        mEvent->colorOverride = mEvent->color;
        mColumn->Draw(&canvas, x, y);
    } else {
        mEvent->colorOverride = QColor(Qt::white);
        mColumn->Draw(&canvas, x + 1, y + 1);
        mEvent->colorOverride = QColor(Qt::darkGray);
        mColumn->Draw(&canvas, x, y);
    }
}

void TNotationDuration::setDuration(int noteValue, int dots, bool rest)
{
    mGlyph = 0;
    mEvent->duration = noteValue;
    mEvent->dotCount = dots;
    mEvent->rest = rest;
    EventLayout();
    SizeApply();
}

void TNotationDuration::SizeApply()
{
    setFixedSize(SizeHintCompute());
    update();
}

QSize TNotationDuration::SizeHintCompute() const
{
    const TNotationRect r = SymbolRect();
    const qint64 s = mScale < 1 ? 100 : mScale;
    const QMargins margins = contentsMargins();
    // Scaled sizes round up so that nothing of the symbol is cut off.
    const int width = int((qint64(r.Width()) * s + 99) / 100) + margins.left() + margins.right();
    int height = int((qint64(r.Height()) * s + 99) / 100) + margins.top() + margins.bottom();
    if (mGlyph == 0 && isStemless(mEvent->duration))
        height += StemlessLift;
    return {width, height};
}

TNotationRect TNotationDuration::SymbolRect() const
{
    return mGlyph != 0 ? glyphBoundingRect(mGlyph) : mEvent->bounds;
}
