#pragma once

#include "notation/symbols/notation_division.h"

class TNotationEvent;
class TNotationMeasureLabel;

// A measure's event column: the events of all its voices at one offset (not owned),
// and the labels shown there.
class TNotationEventDivision : public TNotationDivision
{
public:
    TNotationEventDivision();

    void Draw(TCanvas *canvas, int dx, int dy) override;
    void BoundsUpdate(bool recompute) override;
    void Place(int &x) override;
    bool HasNotes() const override;
    bool HasContent() const override;
    bool ContinuesGroup() const override;
    int ShortestDuration() const override;
    int LeftExtent() const override;
    int RightExtent() const override;
    void Reset() override;
    // LeftExtent and RightExtent as the column's last layout found its events: the spacing
    // of the bar reads them for every column, long after the events were last at hand (the
    // events do not change without their measure laid out again).
    int LaidOutLeftExtent() const;
    int LaidOutRightExtent() const;

    // True when this column moved by offset meets the other column's events, or a label
    // of the same side.
    bool Collides(const TNotationPoint &offset, const TNotationEventDivision &other) const;
    TNotationEvent *Event(int n) const;
    // True when an event of this column moved by offset meets event.
    bool EventCollides(const TNotationEvent &event, const TNotationPoint &offset) const;
    void LabelSet(TNotationMeasureLabel *label);
    void LabelsPlace(int belowY, int aboveY, const TNotationEventDivision *next, int barEndX);
    // Stacks the events, aligns their dots and, on a staff of lines, stacks accidentals.
    void Layout(bool oneLineStaff);
    void LedgerLinesDraw(TCanvas *canvas, int dx, int dy);

    bool labelsPlaced = false;
    TNotationMeasureLabel *labels[2] = {nullptr, nullptr};
    qint32 barX = 0;
    qint32 leftExtra = 0;
    qint32 rightExtra = 0;
    TNotationEventDivision *previous = nullptr;
    bool hasTie = false;

private:
    void AccidentalsStack();
    void DotsAlign();
    // How far the events reach left and right of the column's x, their minimum widths
    // included (the extras not).
    int EventsLeftExtent() const;
    int EventsRightExtent() const;
    // As the last layout found them, and whether there was one since the column was reset.
    qint32 eventsLeft = 0;
    qint32 eventsRight = 0;
    bool extentsLaidOut = false;
    bool LabelsOverlap(const TNotationPoint &offset, const TNotationEventDivision &other) const;
};

// A measure's event columns, owned.
class TNotationEventDivisionList : public TNotationDivisionList
{
public:
    TNotationEventDivisionList();

    void Draw(TCanvas *canvas, int dx, int dy) override;

    TNotationEventDivision *DivisionAt(int offset) const;
    TNotationEventDivision *DivisionGet(int offset);
    TNotationEventDivision *EventDivision(int n) const { return static_cast<TNotationEventDivision *>(At(n)); }
    void Layout(bool oneLineStaff);
    void LedgerLinesDraw(TCanvas *canvas, int dx, int dy);

protected:
    TNotationDivision *DivisionCreate(int kind) const override;
};

void DivisionsBarXSet(TNotationEventDivisionList &list, int x);
void DivisionEventAdd(TNotationEventDivision *column, TNotationEvent *event);
