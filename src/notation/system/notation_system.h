#pragma once

#include "notation/symbols/notation_placed_items.h"
#include "notation/symbols/notation_symbol_list.h"
#include "notation/system/notation_staff_list.h"

class TCanvas;
class TNotationBar;
class TNotationBraces;
class TNotationPartList;
class TNotationScore;
class TNotationStaff;
struct TNotationCursor;

// One line of music. The item list holds the bars the score layout put on this line (not
// owned); the system owns one staff per part, the braces when it draws them, and the line
// joining the staves at their left edge. Deleting a system unlinks its bars and leaves
// them and their measures alive.
class TNotationSystem : public TNotationSymbolRefList
{
public:
    TNotationSystem();
    TNotationSystem(const TNotationSystem &) = delete;
    TNotationSystem &operator=(const TNotationSystem &) = delete;
    ~TNotationSystem() override;

    // Appends the bar, links it to this system and returns its index.
    int BarAppend(TNotationBar *bar);
    TNotationBar *BarAt(int n) const;
    int BarCount() const { return Count(); }
    void BarInsert(int n, TNotationBar *bar);
    // Takes the bar out of this system (when it is here) and clears its system link; a
    // null bar does nothing. The bar's destructor calls it.
    void BarRemove(TNotationBar *bar);
    // The system's y plus the lowest bottom edge of the bottom staff's measures (not
    // above the system's y).
    int Bottom() const;
    // Hit test of the mouse cursor against this system; bars is the score's bar list.
    void CursorLocate(int x, int y, TNotationCursor &cursor, const TNotationSymbolList &bars);
    // Draws the system at the offset, only the bars that meet clipLeft..clipRight.
    void DrawVisible(TCanvas *canvas, int dx, int dy, int clipLeft, int clipRight);
    TNotationBar *LastBar() const;
    // Builds the staves and places bars, measures, labels, braces and the system line.
    // indent is the x of the first bar, firstBarIndex the score index of this system's
    // first bar, labelWidth the width of the part-name column with its 6-unit gap.
    void Layout(TNotationScore *score, TNotationPartList &parts, int indent, int firstBarIndex, int labelWidth);
    TNotationStaff *Staff(int n) const;
    int StaffCount() const;
    int Top() const { return y; }

    // Owned; null unless the last layout drew braces.
    TNotationBraces *braces = nullptr;
    TNotationLineItem systemLine;
    TNotationStaffList staves;
    bool bracesDraw = false;
    bool partNamesDraw = false;
    bool systemLineDraw = false;
    // The left edge of the part-name column.
    int labelX = 0;
};
