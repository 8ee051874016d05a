#pragma once

#include "notation/symbols/notation_placed_items.h"
#include "notation/symbols/notation_symbol.h"

class TNotationBar;

// The line at the end of a bar, one or two strokes by its type (a TBarLineType). The
// inherited highlighted flag marks a bar line that layout colours.
class TNotationBarLine : public TNotationSymbol
{
public:
    TNotationBarLine() = default;
    TNotationBarLine(const TNotationBarLine &) = delete;
    TNotationBarLine &operator=(const TNotationBarLine &) = delete;
    ~TNotationBarLine() override = default;

    // Without an owning bar the strokes run from top to bottom; with one they run over
    // each group of braced staves.
    void Draw(TCanvas *canvas, int dx, int dy) override;
    // Builds the strokes for the type and the rectangle they cover.
    void BoundsUpdate(bool recompute) override;

    bool Coloured() const { return highlighted; }
    // The strokes last built; a None line or one without height has none.
    int LineCount() const { return lineCount; }
    // Stroke thickness unit: 2 for a coloured or entered Single or None line, else 1.
    int ThicknessUnit() const;

    TNotationLineItem lines[2];
    TNotationBar *bar = nullptr;
    qint32 barLineType = 0;
    qint32 top = 0;
    qint32 bottom = 0;
    // The user entered this bar line while editing bar lines.
    bool entered = false;

private:
    int lineCount = 0;
};
