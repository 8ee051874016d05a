/*
 * Keeps an ordered row of symbol pointers, draws it, searches it by position and sorts it. Whether
 * removed symbols are deleted hangs on mOwning, which Clear and Delete consult, while TakeAt hands
 * the pointer back in either case. The hit tests scan from the end and compare edges in the list's
 * own coordinates, so they expect items placed in ascending order. Removing, inserting or sorting
 * leaves the list's bounds alone until BoundsUpdate runs.
 */
#include "notation/symbols/notation_symbol_list.h"

#include "notation/model/notation_value_helpers.h"

namespace {

int leftEdge(const TNotationSymbol *symbol)
{
    return symbol->x + symbol->bounds.x1;
}

int rightEdge(const TNotationSymbol *symbol)
{
    return symbol->x + symbol->bounds.x2;
}

int topEdge(const TNotationSymbol *symbol)
{
    return symbol->y + symbol->bounds.y1;
}

int bottomEdge(const TNotationSymbol *symbol)
{
    return symbol->y + symbol->bounds.y2;
}

} // namespace

TNotationSymbolList::TNotationSymbolList(bool owning)
    : mOwning(owning)
{
}

TNotationSymbolList::~TNotationSymbolList()
{
    Clear();
}

TNotationSymbolList &TNotationSymbolList::operator=(const TNotationSymbolList &other)
{
    if (this == &other)
        return *this;
    // Clear has to run while mOwning still describes the old items; with the flag dropped first,
    // owned symbols would leak. Afterwards the other list must outlive the use of these pointers
    // if it owns the symbols.
    Clear();
    mOwning = false;
    mItems = other.mItems;
    return *this;
}

int TNotationSymbolList::Append(TNotationSymbol *symbol)
{
    mItems.append(symbol);
    BoundsAdd(symbol->bounds);
    return int(mItems.size()) - 1;
}

void TNotationSymbolList::BackgroundDrawItems(TCanvas *canvas, int dx, int dy)
{
    for (TNotationSymbol *item : std::as_const(mItems))
        item->BackgroundDraw(canvas, dx, dy);
}

void TNotationSymbolList::BoundsUpdate(bool recompute)
{
    bounds = {};
    for (TNotationSymbol *item : std::as_const(mItems)) {
        // Passing false stops the recomputation one level down: a nested list unites the bounds
        // its items already hold.
        if (recompute)
            item->BoundsUpdate(false);
        BoundsAdd(item->bounds.Translated(item->x, item->y));
    }
}

void TNotationSymbolList::Clear()
{
    if (!mOwning) {
        mItems.clear();
        return;
    }
    // The pointer leaves the list before its symbol is deleted, so the list does not hold a
    // dangling entry while the destructor runs.
    while (!mItems.isEmpty()) {
        TNotationSymbol *item = mItems.last();
        mItems.removeLast();
        delete item;
    }
}

void TNotationSymbolList::ColorSet(const QColor &colour)
{
    TNotationSymbol::ColorSet(colour);
    for (TNotationSymbol *item : std::as_const(mItems))
        item->ColorSet(colour);
}

void TNotationSymbolList::Delete(int n)
{
    TNotationSymbol *item = takeItem(n);
    if (mOwning)
        delete item;
}

void TNotationSymbolList::DrawItems(TCanvas *canvas, int dx, int dy)
{
    for (TNotationSymbol *item : std::as_const(mItems))
        item->Draw(canvas, dx, dy);
}

bool TNotationSymbolList::HitTestX(int x, int &index, bool &after, int tolerance, bool checkEnd) const
{
    const int count = Count();
    if (count == 0) {
        index = 0;
        after = true;
        return false;
    }
    // With items spanning 0 to 10 and 10 to 25 and tolerance 2, x = 27 is already past the end,
    // while x = 9 hits the second item, whose reach starts at 8.
    if (checkEnd && x >= rightEdge(mItems.last()) + tolerance) {
        index = count;
        after = true;
        return false;
    }
    after = false;
    // The loop stops before item 0, which is the fallback, so a position left of the whole row
    // still hits the first item.
    for (int i = count - 1; i >= 1; --i) {
        if (leftEdge(mItems.at(i)) - tolerance <= x) {
            index = i;
            return true;
        }
    }
    index = 0;
    return true;
}

bool TNotationSymbolList::HitTestY(int y, int &index, bool &after, int tolerance) const
{
    const int count = Count();
    if (count == 0) {
        index = 0;
        after = true;
        return false;
    }
    if (y >= bottomEdge(mItems.last()) + tolerance) {
        index = count;
        after = true;
        return false;
    }
    after = false;
    for (int i = count - 1; i >= 1; --i) {
        if (topEdge(mItems.at(i)) - tolerance <= y) {
            index = i;
            return true;
        }
    }
    index = 0;
    return true;
}

int TNotationSymbolList::IndexOf(const TNotationSymbol *symbol) const
{
    // The cast only matches the stored pointer type; addresses are compared, and -1 means not
    // found.
    return int(mItems.indexOf(const_cast<TNotationSymbol *>(symbol)));
}

void TNotationSymbolList::Insert(int n, TNotationSymbol *symbol)
{
    mItems.insert(n, symbol);
}

void TNotationSymbolList::InsertPositionX(int x, int &index, bool &after, int tolerance) const
{
    // With items spanning 0 to 10 and 20 to 30 and tolerance 2, x = 15 lies past the first item's
    // 12 and gives index 1, after; x = 19 reaches the second item's 18 and gives index 1, not
    // after.
    for (int i = Count() - 1; i >= 0; --i) {
        const TNotationSymbol *item = mItems.at(i);
        if (rightEdge(item) + tolerance < x) {
            index = i + 1;
            after = true;
            return;
        }
        if (x >= leftEdge(item) - tolerance) {
            index = i;
            after = false;
            return;
        }
    }
    index = 0;
    after = true;
}

bool TNotationSymbolList::NearestX(int x, int &index, bool &after) const
{
    const int count = Count();
    if (count > 0 && x > rightEdge(mItems.last())) {
        index = count;
        after = true;
        return false;
    }
    for (int i = count - 1; i >= 1; --i) {
        // Compares origins, not edges. An x exactly on the midpoint stays with the left item,
        // because the test is strict.
        if (midValue(mItems.at(i - 1)->x, mItems.at(i)->x) < x) {
            index = i;
            after = false;
            return true;
        }
    }
    index = 0;
    after = true;
    return count > 0;
}

void TNotationSymbolList::Sort(const Compare &compare)
{
    // An empty list must not reach SortRange, which reads a pivot at once.
    if (mItems.size() >= 2)
        SortRange(0, int(mItems.size()) - 1, compare);
}

void TNotationSymbolList::SortRange(int lo, int hi, const Compare &compare)
{
    int i = lo;
    do {
        i = lo;
        int j = hi;
        // The pivot is kept as a pointer, so swapping entries does not change what the scans
        // compare with. The comparison must return 0 for a symbol against itself, since that stops
        // the scans at the pivot.
        const TNotationSymbol *pivot = mItems.at((lo + hi) / 2);
        do {
            while (compare(mItems.at(i), pivot) < 0)
                ++i;
            while (compare(mItems.at(j), pivot) > 0)
                --j;
            if (i <= j) {
                std::swap(mItems[i], mItems[j]);
                ++i;
                --j;
            }
        } while (i <= j);
        // The left part is sorted by recursion and the right part by the next round of the loop,
        // with lo moved up to i. For 3, 1, 2 the first round gives 1, 3, 2 with i = 1, and the
        // second sorts the last two.
        if (lo < j)
            SortRange(lo, j, compare);
        lo = i;
    } while (i < hi);
}

void TNotationSymbolList::Swap(int i, int j)
{
    if (i != j)
        std::swap(mItems[i], mItems[j]);
}

TNotationSymbol *TNotationSymbolList::TakeAt(int n)
{
    return takeItem(n);
}

TNotationSymbol *TNotationSymbolList::takeItem(int n)
{
    // Ownership passes to the caller, even from an owning list.
    TNotationSymbol *item = mItems.at(n);
    mItems.remove(n);
    return item;
}

TNotationSymbolRefList::TNotationSymbolRefList()
    : TNotationSymbolList(false)
{
}
