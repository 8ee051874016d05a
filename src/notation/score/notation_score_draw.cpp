#include "notation/model/notation_score.h"

#include "notation/bar/notation_bar.h"
#include "notation/canvas/canvas.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/system/notation_system.h"
#include "notation/voice/notation_voice.h"

namespace {

TNotationSystem *systemAt(const TNotationSymbolList &systems, int n)
{
    return static_cast<TNotationSystem *>(systems.At(n));
}

// The cross marker: two strokes of the arm length either side of its centre.
void markerDraw(TCanvas *canvas, int x, int y, int arm, int penWidth, const QColor &colour)
{
    canvas->LineDrawSolid(x, y - arm, x, y + arm, penWidth, colour);
    canvas->LineDrawSolid(x - arm, y, x + arm, y, penWidth, colour);
}

} // namespace

void TNotationScore::Draw(TCanvas *canvas, int top, int bottom, int left, int right)
{
    if (!layoutValid) {
        // Layout sets the flag itself; setting it first keeps a host's Layout that
        // repaints from coming back here.
        layoutValid = true;
        int height = 0;
        int width = 0;
        Layout(height, width);
        Update();
    }
    GeometryEnsure();

    canvas->Save();
    if (zoom == 0)
        zoom = 100;
    if (scaleFactor == 0.0)
        scaleFactor = 1.0;
    canvas->AntialiasedSet(false);
    const double factor = zoom * scaleFactor / 100.0;
    canvas->Scale(factor, factor);

    if (systems.backgroundColor.alpha() != 0)
        canvas->RectFill(0, systems.bounds.y1, systems.bounds.x2 + 1, systems.bounds.Height(),
                         systems.backgroundColor);

    const int count = systems.Count();
    if (count == 1) {
        systemAt(systems, 0)->DrawVisible(canvas, 0, 0, left, right);
        // Slurs, hairpins and the lines between chord symbols are placed from one line
        // of music; over line breaks they are left out.
        phrases.rangesDraw(canvas);
        FigureLinesDraw(canvas);
    } else {
        for (int i = 0; i < count; ++i) {
            TNotationSystem *system = systemAt(systems, i);
            if (system->y + system->bounds.y2 < top)
                continue;
            if (system->y + system->bounds.y1 > bottom)
                break;
            system->DrawVisible(canvas, 0, 0, left, right);
        }
    }

    FeedbackDraw(canvas, true);
    FeedbackDraw(canvas, false);

    // The prompt shows in the editing modes only, and only once a hover has placed it.
    if (prompt && prompt->active)
        prompt->ColumnDraw(canvas);

    if (markerX != 0 && markerY != 0)
        markerDraw(canvas, markerX, markerY, markerArmLength, markerPenWidth, markerColor);

    if (selection.firstPart >= 0)
        SelectionDraw(canvas);

    if (barSpacing > 0) {
        for (int i = 0; i < PartCount(); ++i)
            TapMarksDraw(canvas, i);
    }

    if (playPosition >= 0) {
        int lineTop = 0;
        int lineBottom = 0;
        int lineLeft = 0;
        int lineRight = 0;
        PlayPositionRect(canvas, lineTop, lineBottom, lineLeft, lineRight);
    }

    canvas->Restore();
}

int TNotationScore::EventMinWidthsSet(int width, bool left, bool right, int part, int voice, bool withWidgets)
{
    Q_UNUSED(withWidgets);
    GeometryEnsure();
    const int count = systems.Count();
    for (int i = 0; i < count; ++i) {
        const TNotationSystem *system = systemAt(systems, i);
        for (int b = 0; b < system->BarCount(); ++b) {
            const TNotationBar *bar = system->BarAt(b);
            if (part < 0 || part >= bar->MeasureCount())
                continue;
            const TNotationMeasure *measure = bar->Measure(part);
            if (!measure || voice < 0 || voice >= measure->VoiceCount())
                continue;
            const auto *events = static_cast<const TNotationVoice *>(measure->voices.At(voice));
            for (int e = 0; e < events->Count(); ++e) {
                TNotationEvent *event = events->Event(e);
                if (left)
                    event->minWidthLeft = width;
                if (right)
                    event->minWidthRight = width;
            }
        }
    }
    return count;
}
