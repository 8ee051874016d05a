#pragma once

#include "notation/symbols/notation_symbol.h"

#include <QtCore/QVarLengthArray>

#include <functional>

// A list of symbols that is itself a symbol. An owning list deletes its items when it
// clears, deletes an item or is destroyed; a reference list (TNotationSymbolRefList)
// only points at symbols owned elsewhere. Drawing the list as a symbol draws nothing:
// owners call DrawItems and BackgroundDrawItems with the offset they want.
//
// At, TakeAt and Delete do not check the index.
class TNotationSymbolList : public TNotationSymbol
{
public:
    using Compare = std::function<int(const TNotationSymbol *, const TNotationSymbol *)>;

    TNotationSymbolList() = default;
    TNotationSymbolList(const TNotationSymbolList &) = delete;
    ~TNotationSymbolList() override;

    // Shares the other list's items; this list then owns nothing (its own items are
    // cleared first, deleted when it owned them).
    TNotationSymbolList &operator=(const TNotationSymbolList &other);

    // Recolours every item, whatever its own colour.
    void ColorSet(const QColor &colour) override;
    // The union of the items' bounds moved by their positions; with recompute each item
    // updates its own bounds first.
    void BoundsUpdate(bool recompute) override;

    // Appends and returns the new index; the item's bounds (not moved by its position)
    // join the list's bounds.
    int Append(TNotationSymbol *symbol);
    // Null outside the list: indexes often come from documents and must never reach past
    // the items, whatever the build.
    TNotationSymbol *At(int n) const { return n >= 0 && n < mItems.size() ? mItems.at(n) : nullptr; }
    void BackgroundDrawItems(TCanvas *canvas, int dx, int dy);
    void Clear();
    int Count() const { return int(mItems.size()); }
    void Delete(int n);
    void DrawItems(TCanvas *canvas, int dx, int dy);
    // The item under x: the last whose left edge - tolerance is at or before x, else the
    // first. False (index = count, after) for an empty list or, with checkEnd, at or
    // beyond the last item's right edge + tolerance.
    bool HitTestX(int x, int &index, bool &after, int tolerance, bool checkEnd) const;
    // HitTestX along y, always checking the end.
    bool HitTestY(int y, int &index, bool &after, int tolerance) const;
    int IndexOf(const TNotationSymbol *symbol) const;
    // The list's bounds stay as they are.
    void Insert(int n, TNotationSymbol *symbol);
    // Where a symbol at x goes: after the last item that ends (plus tolerance) left of x,
    // or on the last item that starts (less tolerance) at or before x; 0, after, when
    // none decides.
    void InsertPositionX(int x, int &index, bool &after, int tolerance) const;
    bool IsEmpty() const { return mItems.isEmpty(); }
    bool IsOwning() const { return mOwning; }
    // The item whose x position is nearest, split at the midpoints between positions;
    // false beyond the last item's right edge and for an empty list.
    bool NearestX(int x, int &index, bool &after) const;
    // Quicksort; equal items may change order.
    void Sort(const Compare &compare);
    void Swap(int i, int j);
    TNotationSymbol *TakeAt(int n);

protected:
    explicit TNotationSymbolList(bool owning);

private:
    void SortRange(int lo, int hi, const Compare &compare);
    TNotationSymbol *takeItem(int n);

    // Most lists of a laid-out score (a division's events, a chord's notes) hold one to
    // three symbols and are rebuilt on every layout: they keep their items inline.
    QVarLengthArray<TNotationSymbol *, 4> mItems;
    bool mOwning = true;
};

// A list of symbols owned elsewhere.
class TNotationSymbolRefList : public TNotationSymbolList
{
public:
    TNotationSymbolRefList();
    using TNotationSymbolList::operator=;
};
