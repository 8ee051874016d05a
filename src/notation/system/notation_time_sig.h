#pragma once

#include "notation/symbols/notation_placed_items.h"
#include "notation/symbols/notation_symbol.h"

#include <array>

// The time signature a measure shows: the number of the time-signature table turned into
// music-font glyphs, the numerator above the staff's middle line and the denominator
// below it, a one-digit number standing on x 0 and a two-digit one centred on it.
class TNotationTimeSig : public TNotationSymbol
{
public:
    TNotationTimeSig() = default;

    // Places the glyphs; the bounds become the union of their rectangles.
    void BoundsUpdate(bool recompute) override;
    void Draw(TCanvas *canvas, int dx, int dy) override;

    int timeSigNum = 8;
    int glyphCount = 0;
    std::array<TNotationGlyphItem, 4> glyphs;
};

// Glyph slots of the signs.
constexpr int NotationGlyphTimeSigCommon = 32;
constexpr int NotationGlyphTimeSigCut = 33;
constexpr int NotationGlyphTimeSigDigit0 = 34;
