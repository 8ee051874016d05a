/*
 * Turns a clef's type and octave shift into a glyph, an octave number and bounds, and draws the
 * braces that join staves. For a clef, BoundsUpdate fills glyph and octaveText and Draw paints
 * what it finds there, so a changed clefType or octaveShift shows after the next BoundsUpdate.
 * Braces work the other way round: their bounds are a fixed small rectangle, and Draw measures the
 * staves itself.
 */
#include "notation/symbols/notation_clef.h"

#include "notation/canvas/canvas.h"
#include "notation/fonts/notation_fonts.h"
#include "notation/model/notation_enums.h"

#include <QtGui/QFont>
#include <QtGui/QFontMetrics>

#include <algorithm>

namespace {

// Indexed directly by clef type, so the rows must keep the order of the type values. Positions are
// in y units that grow downwards, 5 to a staff step, with 0 on the middle line.
constexpr TNotationClefInfo clefRows[] = {
    {6, 11, 30, 71, {0, -15, 5, -10, 10, -5, 15}, {-20, -5, -25, -10, 5, -15, 0}},
    {7, -10, -30, 50, {10, -5, 15, 0, 20, 5, 25}, {-10, 5, -15, 0, 15, -5, 10}},
    {8, 0, 0, 60, {5, -10, 10, -5, 15, 0, 20}, {-15, 0, -20, -5, 10, -10, 5}},
    {8, -10, -10, 57, {-5, -20, 0, -15, 5, -10, 10}, {10, -10, 5, -15, 0, -20, -5}},
    {0, 0, 0, 0, {}, {}},
    {9, 10, 0, 60, {}, {}},
};

} // namespace

const TNotationClefInfo &notationClefInfo(int clef)
{
    if (clef < 0 || clef > TClefTypeNS::ClefTypeMax)
        return clefRows[TClefTypeNS::ctNone];
    return clefRows[clef];
}

void TNotationClef::BoundsUpdate(bool)
{
    TNotationSymbol::BoundsUpdate(false);
    const TNotationClefInfo &info = notationClefInfo(clefType);
    BoundsAddGlyphAt(glyph, 0, info.glyphY, info.glyph);
    if (clefType == TClefTypeNS::ctNone || octaveShift == 0) {
        octaveText = TNotationTextItem();
        octaveText.text.clear();
        return;
    }
    octaveText.x = 0;
    if (octaveShift > 0) {
        // Shifts of 1, 2 and 3 give "8", "15" and "22"; the branch below gives the same numbers
        // for -1, -2 and -3.
        octaveText.text = QString::number(7 * octaveShift + 1);
        octaveText.font = TNotationFontRoleNS::FontClefOctaveTop;
        // The bounds hold the glyph by now, so the number clears both it and the staff: a glyph
        // top of -30 gives -34, one of -10 gives -24.
        octaveText.y = std::min(bounds.IsValid() ? bounds.y1 : 0, -20) - 4;
    } else {
        octaveText.text = QString::number(1 - 7 * octaveShift);
        octaveText.font = TNotationFontRoleNS::FontClefOctaveBottom;
        octaveText.y = std::max(bounds.IsValid() ? bounds.y2 : 0, 21) + 4;
    }
    BoundsAddText(octaveText, true);
}

void TNotationClef::Draw(TCanvas *canvas, int dx, int dy)
{
    BackgroundDraw(canvas, dx, dy);
    if (glyph.glyph == 0)
        return;
    canvas->GlyphDrawAt(dx + x, dy + y, glyph, color);
    if (!octaveText.text.isEmpty())
        canvas->TextItemDraw(dx + x, dy + y, octaveText, color);
}

void TNotationBraces::BoundsUpdate(bool)
{
    TNotationSymbol::BoundsUpdate(false);
    bounds = TNotationRect(0, -1, 5, 1);
}

void TNotationBraces::Draw(TCanvas *canvas, int dx, int dy)
{
    BackgroundDraw(canvas, dx, dy);
    for (int i = 0; i + 1 < staves.size(); ++i) {
        if (!staves.at(i).braced)
            continue;
        const TNotationBraceStaff &upper = staves.at(i);
        const TNotationBraceStaff &lower = staves.at(i + 1);
        // Two five-line staves at y 0 and 100 give -20 and 121, so a font of 141 pixels.
        const int top = upper.y - (upper.oneLine ? 10 : 20);
        const int bottom = lower.y + (lower.oneLine ? 11 : 21);
        QFont font(notationMusicFontFamily());
        font.setPixelSize(std::max(1, bottom - top));
        const int width = QFontMetrics(font).horizontalAdvance(QChar(0xE000));
        canvas->PenSet(Qt::black);
        canvas->FontSet(font);
        canvas->TextDraw(dx + x + std::max(0, 18 - width), dy + y + bottom, QString(QChar(0xE000)));
        // The lower staff is used up and cannot start a brace of its own.
        ++i;
    }
}
