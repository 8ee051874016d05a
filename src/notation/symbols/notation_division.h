#pragma once

#include "notation/symbols/notation_symbol_list.h"

#include <vector>

// The kind of column that holds events; leading signs use smaller kinds, trailing signs
// larger ones (11 is the bar's end).
constexpr int NotationDivisionEvents = 8;
constexpr int NotationDivisionBarEnd = 11;

// A spacing column: the symbols (not owned) that share one offset and one kind. Its x
// and bounds are the column's position and extent.
class TNotationDivision : public TNotationSymbolRefList
{
public:
    TNotationDivision() = default;

    void BoundsUpdate(bool recompute) override;
    virtual void Place(int &x);
    virtual bool HasNotes() const;
    virtual bool HasContent() const;
    virtual bool ContinuesGroup() const;
    virtual int ShortestDuration() const;
    virtual int LeftExtent() const;
    virtual int RightExtent() const;

    void MembersMove(int dx);
    // Back to the state of a new column of its class, so that its list can reuse it.
    // Members added to a column class are reset here too.
    virtual void Reset();

    qint32 kind = 0;
    qint32 stretch = 0;
    // Ticks to the next column.
    qint32 duration = 0;
    TNotationSymbolRefList widgets;
};

// A bar's event column: its members are the measures' event columns at its offset.
class TNotationBarEventDivision : public TNotationDivision
{
public:
    TNotationBarEventDivision();

    void Place(int &x) override;
    bool HasNotes() const override;
    bool HasContent() const override;
    bool ContinuesGroup() const override;
    int ShortestDuration() const override;
    int LeftExtent() const override;
    int RightExtent() const override;

    bool MembersHaveTie() const;
};

// Column lists: a bar's columns, a measure's event columns, and columns collected across
// bars. Each item is a TNotationDivision.
class TNotationDivisionList : public TNotationSymbolList
{
public:
    TNotationDivisionList &operator=(const TNotationDivisionList &) = delete;
    ~TNotationDivisionList() override;

    TNotationDivision *Division(int n) const { return static_cast<TNotationDivision *>(At(n)); }
    TNotationDivision *DivisionFind(int kind, int offset) const;
    TNotationDivision *DivisionGet(int kind, int offset);
    void DivisionsSort();
    void DurationsSet();
    int EventsMiddle(int defaultRight) const;
    TNotationDivision *FirstEventDivision() const;
    TNotationDivision *LastEventDivisionExcept(const TNotationDivision *column) const;
    // The column at or after x: inGap when x lies in the gap just before column index.
    void NearestColumn(int x, int margin, int &index, bool &inGap) const;
    // The event column where the run of beamed or tuplet columns holding column starts.
    TNotationDivision *StepBack(TNotationDivision *column) const;
    // Empties the list like Clear, but an owning list keeps its columns for DivisionGet to
    // reuse: every layout rebuilds the columns of every bar and measure, and a long score
    // would otherwise free and allocate tens of thousands of them each time.
    void Recycle();

protected:
    explicit TNotationDivisionList(bool owning);
    // The class of the new column may depend only on whether kind is the events kind:
    // reused columns are kept apart by that alone.
    virtual TNotationDivision *DivisionCreate(int kind) const;

private:
    // Vectors, since taking their last item keeps their capacity for the next layout.
    std::vector<TNotationDivision *> mSpareEvents;
    std::vector<TNotationDivision *> mSpareOthers;
};

// Owns the bar's columns.
class TNotationBarDivisionList : public TNotationDivisionList
{
public:
    TNotationBarDivisionList();
};

// Columns collected across bars; owned by their bars.
class TNotationSpacingList : public TNotationDivisionList
{
public:
    TNotationSpacingList();
};

// Orders columns by offset, then kind.
bool divisionLess(const TNotationDivision *a, const TNotationDivision *b);
