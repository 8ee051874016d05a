#pragma once

#include "content/music/clef_type.h"
#include "notation/symbols/notation_placed_items.h"
#include "notation/symbols/notation_symbol.h"

#include <QtCore/QList>

#include <array>

// What each clef draws and where its key-signature accidentals stand.
struct TNotationClefInfo
{
    int glyph;
    int glyphY;
    // Added to every pitch's staff position.
    int positionOffset;
    int middleLineMidi;
    // B E A D G C F, and F C G D A E B.
    std::array<int, 7> flatPositions;
    std::array<int, 7> sharpPositions;
};

// The row of a clef; a clef without lines has an empty row (callers that place pitches
// or key signatures use the treble row through keySigClef).
const TNotationClefInfo &notationClefInfo(int clef);

// The largest octave shift of a clef either way ("22" above or below the clef). Documents
// and MusicXML imports share it, so that whatever an import keeps can be saved and opened.
constexpr int NotationClefShiftMax = 3;

// The clef at the start of a measure, with an octave number above ("8", "15") for
// shifts up and below for shifts down.
class TNotationClef : public TNotationSymbol
{
public:
    TNotationClef() = default;

    void Draw(TCanvas *canvas, int dx, int dy) override;
    void BoundsUpdate(bool recompute) override;

    TNotationGlyphItem glyph;
    TNotationTextItem octaveText;
    qint32 clefType = TClefTypeNS::ctTreble;
    qint32 octaveShift = 0;
};

// One staff of a system as its brace sees it: where the staff's middle line is, whether
// it has one line, and whether a brace joins it to the next staff.
struct TNotationBraceStaff
{
    int y = 0;
    bool oneLine = false;
    bool braced = false;
};

// The curly brace that joins staves of a system. The system keeps the staves of its
// first bar here; the brace takes no layout room of its own.
class TNotationBraces : public TNotationSymbol
{
public:
    TNotationBraces() = default;

    void Draw(TCanvas *canvas, int dx, int dy) override;
    void BoundsUpdate(bool recompute) override;

    QList<TNotationBraceStaff> staves;
};
