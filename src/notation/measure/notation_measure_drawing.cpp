#include "notation/measure/notation_measure.h"

#include "notation/canvas/canvas.h"
#include "notation/voice/notation_voice.h"

void TNotationMeasure::Draw(TCanvas *canvas, int dx, int dy)
{
    const int ox = dx + x;
    const int oy = dy + y;
    // Ledger lines and highlight backgrounds go under the staff lines.
    divisions.LedgerLinesDraw(canvas, ox, oy);
    if (staffLines > 0 && width > 0) {
        if (staffLines == 1) {
            canvas->LineDrawSolid(ox - 1, oy, ox + width - 1, oy, 1, color);
        } else if (staffLines == 5) {
            for (int line = -20; line <= 20; line += 10)
                canvas->LineDrawSolid(ox - 1, oy + line, ox + width - 1, oy + line, 1, color);
        }
    }
    for (int i = 0; i < VoiceCount(); ++i)
        VoiceAt(i)->BeamsDraw(canvas, ox, oy);
    DrawItems(canvas, ox, oy);
    if (barRestDraw && barRestX > 0) {
        const QColor fill = barRestHighlight ? barRestHighlightColor : color;
        // The whole-bar rest hangs from the second line; on one line it sits on it.
        if (staffLines > 1)
            canvas->RectFill(ox + barRestX - 5, oy - 10, 11, 5, fill);
        else
            canvas->RectFill(ox + barRestX - 5, oy + 1, 11, 4, fill);
    }
}
