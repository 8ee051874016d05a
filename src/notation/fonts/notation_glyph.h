#pragma once

#include "notation/model/notation_rect.h"

#include <QtGui/QFont>

// One numbered glyph of the music font as symbols place it. A glyph whose code is 0 is
// an empty slot.
struct TNotationGlyph
{
    bool IsDefined() const { return code != 0; }

    // Relative to the drawing origin: the glyph is centred horizontally on it.
    TNotationRect bounds;
    // Added to the placing position when the glyph is drawn and when its rectangle is placed.
    qint32 xOffset = 0;
    qint32 yOffset = 0;
    qint32 pixelSize = 0;
    quint16 code = 0;
    QFont font;
};
