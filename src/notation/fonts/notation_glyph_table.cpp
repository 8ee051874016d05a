/*
 * Holds the measured music glyphs in a fixed array indexed by slot. The build sends each constant
 * row through notationGlyphDefine, which sizes the font, measures the code and stores box, offsets
 * and font; two boxes are then corrected by hand. Lookups hand out references into the array, so
 * defining a slot again also changes what earlier callers hold.
 */
#include "notation/fonts/notation_glyph_table.h"

#include <QtGui/QFontMetrics>

#include <array>

namespace {

std::array<TNotationGlyph, NotationGlyphSlotCount> &glyphTable()
{
    // Slots without a row (0, 11 to 18, 27 and 30) keep code 0 after the build and so count as
    // empty.
    static std::array<TNotationGlyph, NotationGlyphSlotCount> table;
    return table;
}

// The breve head: drawn with bracket strokes on both sides, so its rectangle is wider.
constexpr int BreveSlot = 55;

// SMuFL code points of the symbols the slots name.
namespace Smufl {
constexpr quint16 gClef = 0xE050;
constexpr quint16 cClef = 0xE05C;
constexpr quint16 fClef = 0xE062;
constexpr quint16 unpitchedPercussionClef1 = 0xE069;
// The ten digits follow one another from here, so a row adds the digit: 5 gives 0xE085, in slot
// 39.
constexpr quint16 timeSig0 = 0xE080;
constexpr quint16 timeSigCommon = 0xE08A;
constexpr quint16 timeSigCutCommon = 0xE08B;
constexpr quint16 noteheadWhole = 0xE0A2;
constexpr quint16 noteheadHalf = 0xE0A3;
constexpr quint16 noteheadBlack = 0xE0A4;
constexpr quint16 augmentationDot = 0xE1E7;
constexpr quint16 flag8thUp = 0xE240;
constexpr quint16 flag8thDown = 0xE241;
constexpr quint16 flag16thUp = 0xE242;
constexpr quint16 flag16thDown = 0xE243;
constexpr quint16 accidentalFlat = 0xE260;
constexpr quint16 accidentalNatural = 0xE261;
constexpr quint16 accidentalSharp = 0xE262;
constexpr quint16 accidentalDoubleSharp = 0xE263;
constexpr quint16 accidentalDoubleFlat = 0xE264;
constexpr quint16 restQuarter = 0xE4E5;
constexpr quint16 rest8th = 0xE4E6;
constexpr quint16 rest16th = 0xE4E7;
constexpr quint16 rest32nd = 0xE4E8;
constexpr quint16 csymDiminished = 0xE870;
constexpr quint16 csymHalfDiminished = 0xE871;
constexpr quint16 csymMajorSeventh = 0xE873;
constexpr quint16 arrowheadBlackLeft = 0xEB7E;
} // namespace Smufl

// One call of notationGlyphDefine as data. The numbers are tuned per glyph, and each slot occurs
// once, so the order of the rows does not matter.
struct GlyphRow
{
    int slot;
    quint16 code;
    bool bold;
    // Before the factor 1.32 that turns it into pixels.
    int size;
    // Both shifts are stored negated: an xShift of -2 places the glyph 2 to the right, a yShift of
    // 10 places it 10 higher.
    int xShift;
    int yShift;
    // Moves both edges of the box.
    int xAdjust;
    // Moves only the right edge.
    int widthAdjust;
};

// Slots 1-5 and 50-54 are the accidentals in accidental-type order (double flat first).
constexpr GlyphRow glyphRows[] = {
    {1, Smufl::accidentalDoubleFlat, false, 27, -2, 0, -1, 1},
    {2, Smufl::accidentalFlat, false, 27, -2, 0, -1, 1},
    {3, Smufl::accidentalNatural, false, 28, -2, 0, -1, 1},
    {4, Smufl::accidentalSharp, false, 28, -2, 0, -1, 1},
    {5, Smufl::accidentalDoubleSharp, false, 28, -2, 0, -1, 1},
    {6, Smufl::gClef, false, 30, -2, 0, -2, 0},
    {7, Smufl::fClef, false, 30, -1, 0, -1, 0},
    {8, Smufl::cClef, false, 30, -1, -1, -1, 0},
    {9, Smufl::unpitchedPercussionClef1, false, 30, -1, 10, -1, 0},
    {10, Smufl::noteheadWhole, false, 28, -2, 0, -2, 0},
    {19, Smufl::restQuarter, false, 30, -1, 0, -1, 0},
    {20, Smufl::rest8th, false, 30, -2, 0, -2, 0},
    {21, Smufl::rest16th, false, 30, -2, 0, -2, 0},
    {22, Smufl::rest32nd, false, 30, -1, 0, 0, 0},
    {23, Smufl::noteheadHalf, false, 26, -2, 0, -2, 0},
    {24, Smufl::noteheadBlack, false, 27, -2, 0, -2, 0},
    {25, Smufl::flag8thUp, false, 30, -1, -10, 1, 1},
    {26, Smufl::flag16thUp, false, 30, -1, -10, 0, 1},
    {28, Smufl::flag8thDown, false, 30, 0, 0, -1, 2},
    {29, Smufl::flag16thDown, false, 30, 0, 10, -1, 1},
    {31, Smufl::augmentationDot, false, 26, -2, 0, -2, 0},
    {32, Smufl::timeSigCommon, false, 30, -2, 0, -2, 0},
    {33, Smufl::timeSigCutCommon, false, 30, -2, 0, -2, 1},
    {34, quint16(Smufl::timeSig0 + 0), false, 30, -1, 4, -1, 1},
    {35, quint16(Smufl::timeSig0 + 1), false, 29, -1, 0, -1, 1},
    {36, quint16(Smufl::timeSig0 + 2), false, 29, -2, 1, -2, 1},
    {37, quint16(Smufl::timeSig0 + 3), false, 30, -1, 0, -1, 1},
    {38, quint16(Smufl::timeSig0 + 4), false, 29, -1, 0, -1, 1},
    {39, quint16(Smufl::timeSig0 + 5), false, 29, -1, 0, -1, 1},
    {40, quint16(Smufl::timeSig0 + 6), false, 29, -1, 0, -1, 1},
    {41, quint16(Smufl::timeSig0 + 7), false, 29, -1, 0, -1, 1},
    {42, quint16(Smufl::timeSig0 + 8), false, 29, -1, 0, -1, 0},
    {43, quint16(Smufl::timeSig0 + 9), false, 30, -2, 0, -2, 1},
    {44, Smufl::csymMajorSeventh, false, 12, 0, 0, 0, 0},
    {45, Smufl::csymHalfDiminished, false, 9, 0, 0, 0, 0},
    {46, Smufl::csymDiminished, false, 9, 0, 0, 0, 0},
    {47, Smufl::csymMajorSeventh, true, 12, 0, 0, 0, 0},
    {48, Smufl::csymHalfDiminished, true, 9, 0, 0, 0, 0},
    {49, Smufl::csymDiminished, true, 9, 0, 0, 0, 0},
    {50, Smufl::accidentalDoubleFlat, true, 28, -2, 0, -1, 1},
    {51, Smufl::accidentalFlat, true, 28, -2, 0, -1, 1},
    {52, Smufl::accidentalNatural, true, 28, -2, 0, -1, 1},
    {53, Smufl::accidentalSharp, true, 28, -2, 0, -1, 1},
    {54, Smufl::accidentalDoubleSharp, true, 28, -2, 0, -1, 1},
    {BreveSlot, Smufl::noteheadWhole, false, 26, -2, 0, -2, 0},
    {56, Smufl::csymMajorSeventh, false, 18, 0, 0, 0, 0},
    {57, Smufl::csymHalfDiminished, false, 13, 0, 0, 0, 0},
    {58, Smufl::csymDiminished, false, 13, 0, 0, 0, 0},
    {59, Smufl::csymMajorSeventh, true, 18, 0, 0, 0, 0},
    {60, Smufl::csymHalfDiminished, true, 13, 0, 0, 0, 0},
    {61, Smufl::csymDiminished, true, 13, 0, 0, 0, 0},
    {62, Smufl::arrowheadBlackLeft, false, 30, 0, 0, 0, 0},
};

} // namespace

TNotationRect glyphBoundingRect(int index)
{
    const TNotationGlyph &glyph = notationGlyph(index);
    if (!glyph.IsDefined())
        return {};
    // The stored bounds leave the offsets out, so code that places a glyph by its raw bounds has
    // to add them itself, and code that starts from this rectangle must not add them again.
    return glyph.bounds.Translated(glyph.xOffset, glyph.yOffset);
}

const TNotationGlyph &notationGlyph(int index)
{
    // A shared empty glyph lets the function return a reference for an index outside the table
    // too.
    static const TNotationGlyph empty;
    if (index < 0 || index >= NotationGlyphSlotCount)
        return empty;
    // The array never grows, so the reference stays valid; its content changes when the slot is
    // defined again.
    return glyphTable()[std::size_t(index)];
}

void notationGlyphDefine(int index, QFont font, quint16 code, int xShift, int yShift, int size, int xAdjust,
                         int widthAdjust)
{
    if (index < 0 || index >= NotationGlyphSlotCount)
        return;
    TNotationGlyph &glyph = glyphTable()[std::size_t(index)];
    // Whole-number division rounds down: size 28 gives 3696 / 100 = 36 pixels, size 30 gives 39.
    glyph.pixelSize = size * 132 / 100;
    // Must come before the measuring below. The font is a copy, so the caller's keeps its size.
    font.setPixelSize(glyph.pixelSize);

    // Relative to the baseline origin, with y growing downwards, so the top of a glyph that rises
    // above the baseline is negative.
    QRect measured = QFontMetrics(font).boundingRect(QChar(code));
    // Adds 2 on each side, 4 to the width, as room for the strokes.
    if (index == BreveSlot)
        measured.adjust(-2, 0, 2, 0);
    const int width = measured.width();
    // The measured left edge is dropped and only the width counts. With width 11, xAdjust -1 and
    // widthAdjust 1, left is -1 - 5 = -6 and the right edge is -6 + 11 + 1 = 6.
    const int left = xAdjust - width / 2;
    glyph.bounds = TNotationRect(left, measured.top(), left + width + widthAdjust, measured.top() + measured.height());
    glyph.xOffset = -xShift;
    glyph.yOffset = -yShift;
    glyph.font = font;
    // A code other than 0 is what makes the slot count as defined.
    glyph.code = code;
}

void notationGlyphTableBuild(const QFont &regular, const QFont &bold)
{
    for (const GlyphRow &row : glyphRows) {
        notationGlyphDefine(row.slot, row.bold ? bold : regular, row.code, row.xShift, row.yShift, row.size,
                            row.xAdjust, row.widthAdjust);
    }
    // Small corrections of the measured rectangles of the treble clef and the
    // time-signature zero.
    glyphTable()[6].bounds.y2 += 1;
    // Both corrections have to follow the loop, because defining a slot overwrites its bounds; a
    // later notationGlyphDefine of slot 6 or 34 loses them.
    glyphTable()[34].bounds.Translate(0, -1);
}
