/*
 * Keeps a single glyph source for the whole program, null until one is set, which chordGlyph()
 * asks.
 */
#include "widget/chord/chord_glyphs.h"

namespace {

TChordGlyphSource &installed()
{
    static TChordGlyphSource source = nullptr;
    return source;
}

} // namespace

void setChordGlyphSource(TChordGlyphSource source)
{
    installed() = source;
}

bool chordGlyph(int index, TChordGlyph &glyph)
{
    return installed() && installed()(index, glyph);
}
