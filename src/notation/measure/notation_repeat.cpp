#include "notation/measure/notation_repeat.h"

#include "notation/canvas/canvas.h"
#include "notation/fonts/notation_glyph_slots_p.h"

void TNotationRepeat::BoundsUpdate(bool)
{
    bounds = {};
    BoundsAddGlyphAt(dots[0], 0, -5, DotGlyph);
    BoundsAddGlyphAt(dots[1], 0, 5, DotGlyph);
}

void TNotationRepeat::Draw(TCanvas *canvas, int dx, int dy)
{
    BackgroundDraw(canvas, dx, dy);
    // The dot glyph sits on its baseline; 4 up centres it in the space.
    for (const TNotationGlyphItem &dot : dots)
        canvas->GlyphDrawAt(dx + x, dy + y - 4, dot, color);
}
