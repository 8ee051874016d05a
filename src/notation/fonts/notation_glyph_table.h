#pragma once

#include "notation/fonts/notation_glyph.h"

// The music-font glyph table, slots 0 to 62, filled once by notationFontsLoad.
constexpr int NotationGlyphSlotCount = 63;

// The glyph of a slot; an empty glyph for an unfilled slot or an index outside the table.
const TNotationGlyph &notationGlyph(int index);
// The glyph's bounds moved by its offsets; the empty rectangle for an unfilled slot.
TNotationRect glyphBoundingRect(int index);
// Fills or refreshes a slot: the code measured in font at size × 1.32 pixels, centred
// on the origin and moved by xAdjust, widthAdjust added to the width, shifted by the
// negated shifts when drawn.
void notationGlyphDefine(int index, QFont font, quint16 code, int xShift, int yShift, int size, int xAdjust,
                         int widthAdjust);
// Puts the program's glyphs into the table, in the given music fonts.
void notationGlyphTableBuild(const QFont &regular, const QFont &bold);
