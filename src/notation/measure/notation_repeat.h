#pragma once

#include "notation/symbols/notation_placed_items.h"
#include "notation/symbols/notation_symbol.h"

// The two dots of a repeat sign, one in each middle space of the staff. A measure owns
// one at its start and one at its end; the bar line beside them is the bar's.
class TNotationRepeat : public TNotationSymbol
{
public:
    TNotationRepeat() = default;

    void Draw(TCanvas *canvas, int dx, int dy) override;
    void BoundsUpdate(bool recompute) override;

    TNotationGlyphItem dots[2];
};
