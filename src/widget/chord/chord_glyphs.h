#pragma once

#include <QtCore/QPoint>
#include <QtCore/QRect>
#include <QtCore/QString>
#include <QtGui/QFont>

// Music-font glyphs of chord symbols come from the notation's glyph table, which this
// area cannot link: the notation installs a source of them when it is linked in.
struct TChordGlyph
{
    QFont font;
    QString text;
    // The glyph's box as the table places it around its drawing point.
    QRect bounds;
    // Where the table draws the glyph's text relative to its drawing point.
    QPoint origin;
};

using TChordGlyphSource = bool (*)(int index, TChordGlyph &glyph);

void setChordGlyphSource(TChordGlyphSource source);
// False when no source is installed or the table has no such glyph.
bool chordGlyph(int index, TChordGlyph &glyph);
