/*
 * Groups symbols into spacing columns keyed by offset and kind, and answers layout questions about
 * them. The base column gives neutral answers, and a bar's event column combines those of its
 * members, which are columns themselves. DivisionGet appends new columns in the order they are
 * asked for, so DivisionsSort has to run before methods that read neighbours, such as
 * DurationsSet, NearestColumn and StepBack. Recycle empties a list into two spare stacks, from
 * which later DivisionGet calls are served first.
 */
#include "notation/symbols/notation_division.h"

#include "notation/model/notation_value_helpers.h"
#include "notation/symbols/notation_event_division.h"

#include <QtCore/QVarLengthArray>

#include <algorithm>
#include <limits>

void TNotationDivision::BoundsUpdate(bool recompute)
{
    TNotationSymbolList::BoundsUpdate(recompute);
    // An empty event column still takes up room: with x1 at -12,
    // TNotationBarEventDivision::LeftExtent returns 12 for it.
    if (kind == NotationDivisionEvents && IsEmpty())
        bounds = TNotationRect(-12, 0, 12, 1);
}

bool TNotationDivision::ContinuesGroup() const
{
    return false;
}

bool TNotationDivision::HasContent() const
{
    return false;
}

bool TNotationDivision::HasNotes() const
{
    return false;
}

int TNotationDivision::LeftExtent() const
{
    return 0;
}

void TNotationDivision::MembersMove(int dx)
{
    for (int i = 0; i < Count(); ++i)
        At(i)->MoveBy(dx, 0);
}

void TNotationDivision::Place(int &)
{
}

void TNotationDivision::Reset()
{
    Clear();
    // Assigning through the base reference resets the symbol part alone, such as position, offset
    // and bounds; Clear has already emptied the list part.
    static_cast<TNotationSymbol &>(*this) = TNotationSymbol();
    // This holds for event columns too, although their constructor sets the events kind, so
    // whoever reuses a column must set its kind again, as DivisionGet does.
    kind = 0;
    stretch = 0;
    duration = 0;
    widgets.Clear();
    static_cast<TNotationSymbol &>(widgets) = TNotationSymbol();
}

int TNotationDivision::RightExtent() const
{
    return 0;
}

int TNotationDivision::ShortestDuration() const
{
    return 0;
}

TNotationBarEventDivision::TNotationBarEventDivision()
{
    kind = NotationDivisionEvents;
}

bool TNotationBarEventDivision::ContinuesGroup() const
{
    for (int i = 0; i < Count(); ++i)
        if (static_cast<TNotationDivision *>(At(i))->ContinuesGroup())
            return true;
    return false;
}

bool TNotationBarEventDivision::HasContent() const
{
    for (int i = 0; i < Count(); ++i)
        if (static_cast<TNotationDivision *>(At(i))->HasContent())
            return true;
    return false;
}

bool TNotationBarEventDivision::HasNotes() const
{
    for (int i = 0; i < Count(); ++i)
        if (static_cast<TNotationDivision *>(At(i))->HasNotes())
            return true;
    return false;
}

int TNotationBarEventDivision::LeftExtent() const
{
    if (IsEmpty())
        return std::max(-bounds.x1, 0);
    int extent = 0;
    // The cast is unchecked: members of a bar's event column must be TNotationEventDivision
    // objects.
    for (int i = 0; i < Count(); ++i)
        extent = std::max(extent, static_cast<TNotationEventDivision *>(At(i))->LaidOutLeftExtent());
    return extent;
}

bool TNotationBarEventDivision::MembersHaveTie() const
{
    for (int i = 0; i < Count(); ++i)
        if (static_cast<TNotationEventDivision *>(At(i))->hasTie)
            return true;
    return false;
}

void TNotationBarEventDivision::Place(int &x)
{
    // The members share one x by reference, so what one adds to it moves the next.
    for (int i = 0; i < Count(); ++i)
        static_cast<TNotationDivision *>(At(i))->Place(x);
}

int TNotationBarEventDivision::RightExtent() const
{
    int extent = 0;
    for (int i = 0; i < Count(); ++i)
        extent = std::max(extent, static_cast<TNotationEventDivision *>(At(i))->LaidOutRightExtent());
    return extent;
}

int TNotationBarEventDivision::ShortestDuration() const
{
    int shortest = 0;
    for (int i = 0; i < Count(); ++i) {
        const int value = static_cast<TNotationDivision *>(At(i))->ShortestDuration();
        // Zero means that a member has no duration to offer and is passed over: 0, 600 and 300
        // give 300, and the result is 0 if no member has one.
        if (value > 0 && (shortest == 0 || value < shortest))
            shortest = value;
    }
    return shortest;
}

TNotationDivisionList::TNotationDivisionList(bool owning)
    : TNotationSymbolList(owning)
{
}

TNotationDivisionList::~TNotationDivisionList()
{
    // Parked columns have left the list, so nothing else would delete them.
    for (const std::vector<TNotationDivision *> *spare : {&mSpareEvents, &mSpareOthers})
        qDeleteAll(*spare);
}

TNotationDivision *TNotationDivisionList::DivisionCreate(int kind) const
{
    if (kind == NotationDivisionEvents)
        return new TNotationBarEventDivision;
    return new TNotationDivision;
}

TNotationDivision *TNotationDivisionList::DivisionFind(int kind, int offset) const
{
    for (int i = 0; i < Count(); ++i) {
        TNotationDivision *column = Division(i);
        if (column->kind == kind && column->offset == offset)
            return column;
    }
    return nullptr;
}

TNotationDivision *TNotationDivisionList::DivisionGet(int kind, int offset)
{
    if (TNotationDivision *column = DivisionFind(kind, offset))
        return column;
    // Must split the kinds exactly as Recycle does, or a column of the wrong class would come
    // back.
    std::vector<TNotationDivision *> &spare = kind == NotationDivisionEvents ? mSpareEvents : mSpareOthers;
    TNotationDivision *column = nullptr;
    if (spare.empty()) {
        column = DivisionCreate(kind);
    } else {
        column = spare.back();
        spare.pop_back();
        // Recycle parks columns with their old contents, so they are emptied here. The kind and
        // offset are set afterwards because Reset wipes them.
        column->Reset();
    }
    column->kind = kind;
    column->offset = offset;
    Append(column);
    return column;
}

void TNotationDivisionList::DivisionsSort()
{
    bool sorted = true;
    // Stops at the first pair out of order. Columns with equal offset and kind count as sorted.
    for (int i = 1; i < Count() && sorted; ++i)
        sorted = !divisionLess(Division(i), Division(i - 1));
    if (sorted)
        return;
    QVarLengthArray<TNotationDivision *, 32> columns;
    for (int i = 0; i < Count(); ++i)
        columns.append(Division(i));
    std::stable_sort(columns.begin(), columns.end(), divisionLess);
    // Applies the sorted order by swaps inside the list; after step i the places up to i are
    // final. C A B becomes A C B, then A B C. IndexOf is asked anew each time because earlier
    // swaps move columns.
    for (int i = 0; i < columns.size(); ++i)
        Swap(i, IndexOf(columns.at(i)));
}

// Needs sorted columns. Offsets 0, 1200 and 1800 give durations 1200, 600 and 0, as the last
// column has no successor.
void TNotationDivisionList::DurationsSet()
{
    const int count = Count();
    for (int i = 0; i < count; ++i) {
        TNotationDivision *column = Division(i);
        // Offsets read from a document may lie further apart than an int reaches.
        const qint64 distance = i + 1 < count ? qint64(Division(i + 1)->offset) - column->offset : 0;
        column->duration = int(std::clamp<qint64>(distance, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
    }
    // A lone column has no neighbour to measure to and takes its own offset as its duration.
    if (count == 1)
        Division(0)->duration = Division(0)->offset;
}

void TNotationDivisionList::Recycle()
{
    // Columns of a list that does not own them belong to their bars; parking them would make the
    // destructor delete them a second time.
    if (!IsOwning()) {
        Clear();
        return;
    }
    // Taking from the end leaves the first column on top of its stack, so columns are reused in
    // about the order they had.
    while (!IsEmpty()) {
        TNotationDivision *column = static_cast<TNotationDivision *>(TakeAt(Count() - 1));
        (column->kind == NotationDivisionEvents ? mSpareEvents : mSpareOthers).push_back(column);
    }
}

int TNotationDivisionList::EventsMiddle(int defaultRight) const
{
    int left = 0;
    int right = defaultRight;
    // The last leading column gives the left limit by its right edge, and the first trailing
    // column gives the right limit by its left edge. Without leading columns the left limit is 0.
    for (int i = 0; i < Count(); ++i) {
        const TNotationDivision *column = Division(i);
        if (column->kind < NotationDivisionEvents)
            left = column->x + column->bounds.x2;
    }
    for (int i = 0; i < Count(); ++i) {
        const TNotationDivision *column = Division(i);
        if (column->kind > NotationDivisionEvents) {
            right = column->x + column->bounds.x1;
            break;
        }
    }
    return midValue(left, right);
}

TNotationDivision *TNotationDivisionList::FirstEventDivision() const
{
    for (int i = 0; i < Count(); ++i)
        if (Division(i)->kind == NotationDivisionEvents)
            return Division(i);
    return nullptr;
}

TNotationDivision *TNotationDivisionList::LastEventDivisionExcept(const TNotationDivision *column) const
{
    for (int i = Count() - 1; i >= 0; --i) {
        TNotationDivision *candidate = Division(i);
        if (candidate->kind == NotationDivisionEvents && candidate != column)
            return candidate;
    }
    return nullptr;
}

void TNotationDivisionList::NearestColumn(int x, int margin, int &index, bool &inGap) const
{
    index = 0;
    inGap = true;
    const int count = Count();
    // Scans from the right. With margin 2 and event columns spanning 0 to 10 and 30 to 40, x = 20
    // is left of the second and right of the first, so the result is index 1 in the gap. An x left
    // of every column keeps the initial index 0 in the gap.
    for (int n = count - 1; n >= 0; --n) {
        const TNotationDivision *column = Division(n);
        if (x > column->x + column->bounds.x2 + margin) {
            // Beyond the last column, or between the events and a trailing sign, the answer is the
            // last column and no gap.
            if (n + 1 >= count || Division(n + 1)->kind > NotationDivisionEvents) {
                index = count - 1;
                inGap = false;
            } else {
                index = n + 1;
                inGap = true;
            }
            return;
        }
        if (x >= column->x + column->bounds.x1 - margin) {
            index = column->kind > NotationDivisionEvents ? count - 1 : n;
            inGap = false;
            return;
        }
    }
}

TNotationDivision *TNotationDivisionList::StepBack(TNotationDivision *column) const
{
    if (!column || column->kind != NotationDivisionEvents)
        return column;
    int n = IndexOf(column);
    if (n < 0)
        return column;
    TNotationDivision *current = column;
    // Walks left while the column continues a group. The walk can end on a leading sign, whose
    // ContinuesGroup is false; the group then starts one column to the right.
    while (n > 0 && current->ContinuesGroup()) {
        --n;
        current = Division(n);
    }
    if (current->kind == NotationDivisionEvents)
        return current;
    return Division(n + 1);
}

TNotationBarDivisionList::TNotationBarDivisionList()
    : TNotationDivisionList(true)
{
}

TNotationSpacingList::TNotationSpacingList()
    : TNotationDivisionList(false)
{
}

// A strict order, as std::stable_sort requires. At one offset, leading signs come before events
// and events before trailing signs.
bool divisionLess(const TNotationDivision *a, const TNotationDivision *b)
{
    if (a->offset != b->offset)
        return a->offset < b->offset;
    return a->kind < b->kind;
}
