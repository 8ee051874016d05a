#pragma once

#include "notation/bar/notation_bar_line.h"
#include "notation/bar/notation_bar_widget.h"
#include "notation/symbols/notation_division.h"
#include "notation/symbols/notation_symbol_list.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QList>
#include <QtCore/QString>

class INotationReader;
class INotationWriter;
class TMidiPlayParts;
class TNotationMeasure;
class TNotationPartList;
class TNotationScore;
class TNotationSystem;

// How a widget row is filled (TNotationBar::WidgetsAdd).
namespace TNotationRowFillModeNS {
enum TNotationRowFillMode {
    AllNotes = 0,
    AllNotesAndRests,
    BetweenNotes,
    EachBeat,
    EachBeatAndSubdivision,
    BarStart
};
} // namespace TNotationRowFillModeNS

// One bar of the score across all parts. The inherited reference list holds the bar's
// measures, one per part at the part's index (the parts own them); the bar owns its bar
// line, its widgets and the spacing columns its layout builds.
class TNotationBar : public TNotationSymbolRefList
{
    Q_DECLARE_TR_FUNCTIONS(TNotationBar)

public:
    TNotationBar();
    TNotationBar(const TNotationBar &) = delete;
    TNotationBar &operator=(const TNotationBar &) = delete;
    ~TNotationBar() override;

    // Recolours the bar and its measures.
    void ColorSet(const QColor &colour) override;
    // Draws the measures, then the bar line, at the offset plus the bar's position.
    void Draw(TCanvas *canvas, int dx, int dy) override;
    void BackgroundDraw(TCanvas *canvas, int dx, int dy) override;

    // Copies the meter, groupings, irregular length and bar line type; with widgets the
    // source's widgets are cloned after those this bar already holds.
    void Assign(const TNotationBar &source, bool withWidgets);
    TNotationBar *Clone(bool withWidgets) const;

    TNotationMeasure *Measure(int n) const;
    int MeasureCount() const { return Count(); }

    // Meter and length, in ticks. A meter without time signature (code 42) counts as 4/4.
    int Length() const;
    int MeterLength() const;
    int MeterBeats() const;
    int MeterBeatUnit() const;
    int MeterBeatTicks() const;
    // The longest voice of the measures, at least Length() when withOwnLength is set.
    int ContentLength(bool withOwnLength) const;

    // Widgets, sorted by barWidgetCompare. Widget does not check n.
    int WidgetCount() const { return widgets.Count(); }
    TNotationBarWidget *Widget(int n) const;
    // Inserts after every widget that does not sort after it; returns the index.
    int WidgetInsert(TNotationBarWidget *widget);
    int WidgetIndexOf(int offset, bool above, int row) const;
    TNotationBarWidget *WidgetFind(int offset, bool above, int row) const;
    // The first and second widget of the type at that offset and side (-1 when missing).
    void WidgetIndexRange(int offset, bool above, int type, int &first, int &second) const;
    int WidgetIndex(const TNotationBarWidget *widget) const;
    // Hands the widget to the caller.
    TNotationBarWidget *WidgetTake(int n);
    void WidgetDelete(int n);
    void WidgetsClear();
    // Fills one row with new widgets of the type at the places the mode picks (a
    // TNotationRowFillMode), skipping places already taken. Uses the last layout.
    void WidgetsAdd(bool above, int row, int type, int mode, int barIndex);
    // The offsets WidgetsAdd would fill, in order.
    QList<int> WidgetsAddOffsets(bool above, int row, int mode) const;
    void ChordWidgetsClear(bool above);
    bool HasFigureIsAnswer() const;
    bool HasFigureKeySettings() const;
    bool HasFigureEntry() const;

    // Widget rows of one side, numbered from the staff outward. Renumbering can move a
    // widget past one of the other side at the same offset, so the list is sorted again.
    void RowClear(bool above, int row);
    void RowInsert(bool above, int row);
    void RowMove(bool above, int from, int to);
    void RowDelete(bool above, int row);

    // Moving widgets when bars are split and joined.
    void WidgetsTakeFrom(TNotationBar &other, int shift);
    void WidgetsMoveTo(TNotationBar &other, int from);

    // Unlinks from the previous system (removing the bar from its list) and links to
    // system; null only unlinks.
    void SystemSet(TNotationSystem *value);
    TNotationSystem *System() const { return system; }

    void BarLineExtentSet(int top, int bottom);
    void BarLineExtent(int &top, int &bottom) const;
    int BarLineX() const;
    int BarLineWidth() const;
    void MeasuresOriginSet();
    // One play part per voice of each part's measure, numbered from 1, channels applied.
    void PlayNotesAppend(TMidiPlayParts &playParts, const TNotationPartList &parts);

    // The spacing columns of the last layout. Division does not check n.
    TNotationDivision *Division(int n) const { return divisions.Division(n); }
    int DivisionCount() const { return divisions.Count(); }

    // The "bar" element. barIndex is the bar's place in the score, barLineTypesAuto the
    // score's setting and isLastBar whether it is the score's last bar: they decide which
    // attributes are worth writing. NeedsWriting is true when the element would carry
    // more than a new middle bar holds, so that a score of plain bars writes no "bars".
    QString Read(INotationReader &reader);
    QString AttributesRead(INotationReader &reader);
    bool NeedsWriting(int barIndex, bool barLineTypesAuto, bool isLastBar) const;
    void Write(INotationWriter &writer, int barIndex, bool barLineTypesAuto, bool isLastBar) const;

    // Other names the score code uses for the operations above.
    void BarLineSpanSet(int top, int bottom) { BarLineExtentSet(top, bottom); }
    void PromptRange(int &top, int &bottom) const { BarLineExtent(top, bottom); }
    void ChordSymbolsClear(bool above) { ChordWidgetsClear(above); }
    bool HasFigureAnswer() const { return HasFigureIsAnswer(); }
    int NominalLength() const { return MeterLength(); }
    void MeasuresPlace() { MeasuresOriginSet(); }
    void PlayPartsGet(TMidiPlayParts &playParts, const TNotationPartList &parts) { PlayNotesAppend(playParts, parts); }
    void RowFill(bool above, int row, int type, int mode, int barIndex) { WidgetsAdd(above, row, type, mode, barIndex); }
    void RowInserted(bool above, int row) { RowInsert(above, row); }
    void WidgetsMoveFrom(TNotationBar &other, int shift) { WidgetsTakeFrom(other, shift); }
    void WidgetsMoveFromOffset(TNotationBar &other, int from) { WidgetsMoveTo(other, from); }

    // Layout and hit testing
    // Lays the bar out across the parts: every measure puts its symbols into the bar's
    // shared columns, the bar line and the widgets join them, and the columns are spaced
    // from the left. minSpacing is the least distance between event columns; a fixedWidth
    // above 0 spreads the event columns over that width by their offsets.
    void Layout(TNotationScore *score, const TNotationPartList &parts, bool spaceLastEvent, bool barRestsDraw,
                int fixedWidth, int minSpacing, int barIndex);
    // The horizontal pass of Layout over columns already filled and sorted; shortest is the
    // shortest note of the bar (0 when none). The score gives the widgets' row alignment
    // and the zoom their editors are sized by; without one, rows are centred at zoom 1.
    void DivisionsSpace(const TNotationScore *score, int shortest, bool barRestsDraw, int fixedWidth, int minSpacing);
    // Fills the cursor with the column (offset, x) and the part and measure under a point
    // given in the coordinates of the bar's parent; a measure hit finishes the test there.
    void CursorLocate(int x, int y, struct TNotationCursor &cursor);

    // Column queries. index is the column's ordinal among the event columns (-1 when none).
    int EventDivisionCount() const;
    TNotationDivision *EventDivisionAt(int offset, int &index) const;
    TNotationDivision *DivisionAfterOffset(int offset) const;
    TNotationDivision *DivisionBeforeOffset(int offset) const;
    // The event column standing for a column: the first for a leading column or none, the
    // last for a trailing one; stepBack moves the last two to where their beamed or
    // tuplet run starts.
    TNotationDivision *EventDivisionFor(TNotationDivision *column, bool stepBack) const;
    // The column a bar line entered at x (relative to the bar) stands before: the first
    // event column with content whose middle lies at or after x, so that x anywhere in the
    // gap after a note gives the column after it and x over a note the side nearer; past the
    // middle of the last one, the bar's closing column.
    TNotationDivision *GapDivisionAt(int x) const;
    // Appends the event columns; a bar without any gives its last leading column, else its
    // first trailing one.
    void EventDivisionsCollect(TNotationSpacingList &list) const;

    // Moves after layout; members move with their columns.
    void DivisionsShift(int dx);
    void TrailingDivisionsShift(int dx);
    // Adds the positive stretch values from the left (a trailing column's own included).
    void DivisionWidthsApply();
    void DivisionsSpreadSingle(int dx);
    // Hands the final width and the bar-rest centre to the measures.
    void MeasureWidthsApply(bool barRestsDraw);

    // Other names the score code uses for the operations above.
    void ClosingColumnsShift(int extra) { TrailingDivisionsShift(extra); }
    void ColumnsPlace() { DivisionWidthsApply(); }
    TNotationDivision *DivisionAt(int offset, int &index) const { return EventDivisionAt(offset, index); }
    TNotationDivision *DivisionAt(int offset) const
    {
        int index = 0;
        return EventDivisionAt(offset, index);
    }
    // An offset past the bar's end (10,000,000) gives the last event column.
    TNotationDivision *FinalColumn(int offset) const { return DivisionAt(offset); }
    int NoteColumnCount() const { return EventDivisionCount(); }
    TNotationDivision *SnapDivision(TNotationDivision *column, bool avoidBeams) const
    {
        return EventDivisionFor(column, avoidBeams);
    }
    void SpacingColumnsCollect(TNotationSpacingList &list) const { EventDivisionsCollect(list); }
    void WidthAdd(int amount) { DivisionsSpreadSingle(amount); }
    void WidthFinish(bool barRestsDraw) { MeasureWidthsApply(barRestsDraw); }

    // The largest distance the spacing puts between two columns and the largest x it
    // gives a column: products of document values are taken in 64 bits and held to these,
    // so that no file can overflow the layout.
    static constexpr int LayoutMaxDistance = 100000;
    static constexpr int LayoutMaxX = 1 << 26;

    // Owned parts.
    TNotationBarLine barLine;
    TNotationSymbolList widgets;
    TNotationBarDivisionList divisions;
    // The empty column after the last event when the score spaces the last event.
    TNotationDivision *endColumn = nullptr;
    TNotationSystem *system = nullptr;

    // Set by layout: where the first event column starts and the bar's right edge.
    qint32 eventsStartX = 0;
    qint32 barEndX = 0;

    // Stored settings.
    qint32 barLineType = 0;
    QString beamGrouping;
    QString beatGrouping;
    // Ticks; 0 means the meter's length.
    qint32 irregularBarLength = 0;
    bool timeSigCopyPrev = true;
    qint32 meterCode = 8;

    // Set by layout: the larger of Length() and the longest measure content.
    qint32 laidOutLength = 0;
    // Display decisions of the score before layout, with the copies it saves.
    bool clefShown = false;
    bool clefShownSaved = false;
    bool keyShown = false;
    bool keyShownSaved = false;
    bool timeShown = false;
    bool timeShownSaved = false;
    bool repeatLeft = false;
    bool repeatRight = false;
    // Set by layout when a measure's voice ties into the next bar.
    bool tiesIntoNext = false;
    // What a relayout of the score reads to leave the bar as it is: the key of the bar's
    // own inputs at its last layout (0: none, the bar is always laid out again) and its
    // width when laid out with its own show flags (not as the start of a line).
    quint64 layoutInputKey = 0;
    qint32 naturalWidth = 0;

protected:
    // Reads one widget child whose widget was created for the element name: the widget's
    // element, then the check that its place is free. The widget is appended or deleted.
    QString WidgetChildRead(INotationReader &reader, TNotationBarWidget *widget, const QString &name);

private:
    // Restores the list order after rows changed; equal widgets keep their order.
    void WidgetsSort();
};
