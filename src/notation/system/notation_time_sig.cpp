#include "notation/system/notation_time_sig.h"

#include "content/music/time_sig.h"
#include "content/music/time_sig_data.h"
#include "notation/canvas/canvas.h"
#include "notation/fonts/notation_glyph_table.h"

namespace {

// Puts the glyph at the origin with its own rectangle; callers then move it.
TNotationGlyphItem glyphAtOrigin(int glyph)
{
    TNotationGlyphItem item;
    item.glyph = glyph;
    item.rect = glyphBoundingRect(glyph);
    return item;
}

} // namespace

void TNotationTimeSig::BoundsUpdate(bool)
{
    bounds = {};
    glyphCount = 0;
    if (timeSigNum == TTimeSigNS::tsNone)
        return;
    auto add = [this](const TNotationGlyphItem &item) {
        glyphs[std::size_t(glyphCount++)] = item;
        BoundsAdd(item.rect);
    };
    if (timeSigNum == TTimeSigNS::tsC || timeSigNum == TTimeSigNS::tsCC) {
        add(glyphAtOrigin(timeSigNum == TTimeSigNS::tsC ? NotationGlyphTimeSigCommon : NotationGlyphTimeSigCut));
        return;
    }
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSigNum);
    // The table never holds more than two digits on either side; a larger value would
    // leave the four glyph slots, so it is shown by its last two digits.
    const int numerator = item.beatCount % 100;
    const int denominator = item.beatType % 100;

    if (numerator < 10) {
        TNotationGlyphItem digit = glyphAtOrigin(NotationGlyphTimeSigDigit0 + numerator);
        // A 2 sits a unit lower so that its flat foot lines up with the other digits.
        digit.MoveBy(0, -digit.rect.y2 + (numerator == 2 ? 1 : 0));
        add(digit);
    } else {
        TNotationGlyphItem tens = glyphAtOrigin(NotationGlyphTimeSigDigit0 + numerator / 10);
        tens.MoveBy(-tens.rect.x2 - 1, -tens.rect.y2);
        add(tens);
        const int u = numerator % 10;
        TNotationGlyphItem units = glyphAtOrigin(NotationGlyphTimeSigDigit0 + u);
        units.MoveBy(1 - units.rect.x1, -units.rect.y2 - 1);
        if (u == 2)
            units.MoveBy(0, 2);
        else if (u == 1 || u == 3 || u == 5)
            units.MoveBy(0, 1);
        add(units);
    }

    if (denominator < 10) {
        TNotationGlyphItem digit = glyphAtOrigin(NotationGlyphTimeSigDigit0 + denominator);
        digit.MoveBy(0, 2 - digit.rect.y1);
        if (denominator != 4)
            digit.MoveBy(0, -1);
        if (denominator == 8)
            digit.MoveBy(0, -1);
        add(digit);
    } else {
        TNotationGlyphItem tens = glyphAtOrigin(NotationGlyphTimeSigDigit0 + denominator / 10);
        tens.MoveBy(-tens.rect.x2 - 1, 2 - tens.rect.y1 - 1);
        add(tens);
        TNotationGlyphItem units = glyphAtOrigin(NotationGlyphTimeSigDigit0 + denominator % 10);
        units.MoveBy(1 - units.rect.x1, 2 - units.rect.y1 - 1);
        add(units);
    }
}

void TNotationTimeSig::Draw(TCanvas *canvas, int dx, int dy)
{
    BackgroundDraw(canvas, dx, dy);
    for (int i = 0; i < glyphCount; ++i)
        canvas->GlyphDrawAt(dx + x, dy + y, glyphs[std::size_t(i)], color);
}
