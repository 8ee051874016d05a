#pragma once

// The slot of the music-font glyph table (see notation_glyph_table.cpp) that several sources
// draw: the augmentation dot.
inline constexpr int DotGlyph = 31;
