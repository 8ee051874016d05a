#pragma once

#include <QtCore/QHash>
#include <QtCore/QList>

#include <algorithm>
#include <functional>
#include <type_traits>

class TNotationBar;
class TNotationBarChord;
class TNotationBarWidget;
class TNotationDivision;
class TNotationEvent;
class TNotationEventDivision;
class TNotationMeasure;
class TNotationNote;
class TNotationPart;
class TNotationScore;
class TNotationSymbol;
class TNotationSystem;
class TNotationVoice;

namespace TPartWriting {

// One level of the cross-index of a score: its objects in build order, each with its
// parent and its index within that parent. Borrows every pointer.
template<typename Child, typename Parent>
struct IndexLevel
{
    QList<Child *> items;
    QHash<const Child *, Parent *> parentOf;
    QHash<const Child *, int> indexOf;

    Parent *parent(const Child *child) const { return parentOf.value(child, nullptr); }
    int index(const Child *child) const { return indexOf.value(child, -1); }
};

// Child n of a parent, null for a null parent or an index outside the children; the count
// of a null parent is 0. One pair per layer of the score, chosen by child and parent type.
template<typename Child, typename Parent>
int safeChildCount(const Parent *parent);
template<typename Child, typename Parent>
Child *safeChild(const Parent *parent, int n);

template<> int safeChildCount<TNotationPart>(const TNotationScore *score);
template<> TNotationPart *safeChild<TNotationPart>(const TNotationScore *score, int n);
template<> int safeChildCount<TNotationSystem>(const TNotationScore *score);
template<> TNotationSystem *safeChild<TNotationSystem>(const TNotationScore *score, int n);
template<> int safeChildCount<TNotationMeasure>(const TNotationPart *part);
template<> TNotationMeasure *safeChild<TNotationMeasure>(const TNotationPart *part, int n);
template<> int safeChildCount<TNotationVoice>(const TNotationMeasure *measure);
template<> TNotationVoice *safeChild<TNotationVoice>(const TNotationMeasure *measure, int n);
template<> int safeChildCount<TNotationEvent>(const TNotationVoice *voice);
template<> TNotationEvent *safeChild<TNotationEvent>(const TNotationVoice *voice, int n);
template<> int safeChildCount<TNotationNote>(const TNotationEvent *event);
template<> TNotationNote *safeChild<TNotationNote>(const TNotationEvent *event, int n);
template<> int safeChildCount<TNotationBar>(const TNotationSystem *system);
template<> TNotationBar *safeChild<TNotationBar>(const TNotationSystem *system, int n);
template<> int safeChildCount<TNotationDivision>(const TNotationBar *bar);
template<> TNotationDivision *safeChild<TNotationDivision>(const TNotationBar *bar, int n);
template<> int safeChildCount<TNotationBarWidget>(const TNotationBar *bar);
template<> TNotationBarWidget *safeChild<TNotationBarWidget>(const TNotationBar *bar, int n);
template<> int safeChildCount<TNotationSymbol>(const TNotationDivision *division);
template<> TNotationSymbol *safeChild<TNotationSymbol>(const TNotationDivision *division, int n);
template<> int safeChildCount<TNotationEvent>(const TNotationEventDivision *division);
template<> TNotationEvent *safeChild<TNotationEvent>(const TNotationEventDivision *division, int n);

// The children of each non-null parent, in parent order.
template<typename Child, typename Parent>
QList<Child *> flattenChildren(const QList<Parent *> &parents)
{
    QList<Child *> children;
    for (const Parent *parent : parents) {
        using Plain = std::remove_const_t<Parent>;
        const int count = safeChildCount<Child, Plain>(parent);
        for (int n = 0; n < count; ++n)
            children.append(safeChild<Child, Plain>(parent, n));
    }
    return children;
}

// The level of the children of the parents, each with its index among its parent's
// children.
template<typename Child, typename Parent>
IndexLevel<Child, Parent> buildIndexLevel(const QList<Parent *> &parents,
                                          const std::function<QList<Child *>(const QList<Parent *> &)> &flatten)
{
    IndexLevel<Child, Parent> level;
    for (Parent *parent : parents) {
        const QList<Child *> children = flatten(QList<Parent *>{parent});
        for (int n = 0; n < children.size(); ++n) {
            level.items.append(children.at(n));
            level.parentOf.insert(children.at(n), parent);
            level.indexOf.insert(children.at(n), n);
        }
    }
    return level;
}

// The items of the previous level that the cast keeps, each with the previous level's
// parent and its position in the whole previous list.
template<typename Kept, typename Item, typename Parent>
IndexLevel<Kept, Parent> buildIndexLevelFiltered(const QList<Item *> &previous,
                                                 const QHash<const Item *, Parent *> &previousParents,
                                                 const std::function<Kept *(Item *)> &cast)
{
    IndexLevel<Kept, Parent> level;
    for (int n = 0; n < previous.size(); ++n) {
        Kept *kept = cast(previous.at(n));
        if (!kept)
            continue;
        level.items.append(kept);
        level.parentOf.insert(kept, previousParents.value(previous.at(n), nullptr));
        level.indexOf.insert(kept, n);
    }
    return level;
}

template<typename T, typename F>
auto mapList(const QList<T> &items, F f)
{
    QList<decltype(f(items.first()))> mapped;
    mapped.reserve(items.size());
    for (const T &item : items)
        mapped.append(f(item));
    return mapped;
}

TNotationEventDivision *castEventDivision(TNotationSymbol *symbol);
TNotationBarChord *castBarChord(TNotationBarWidget *widget);
QList<TNotationEventDivision *> eventDivisionsOf(const QList<TNotationSymbol *> &symbols);
// The notes of the events of the event divisions among the divisions' symbols.
QList<TNotationNote *> notesOfMeasures(const QList<TNotationDivision *> &divisions);

template<typename T>
QList<T *> sortedPointerList(const QList<T *> &items)
{
    QList<T *> sorted = items;
    std::sort(sorted.begin(), sorted.end(), std::less<T *>());
    return sorted;
}

template<typename T>
bool samePointerSets(const QList<T *> &a, const QList<T *> &b)
{
    return a.size() == b.size() && sortedPointerList(a) == sortedPointerList(b);
}

// The division's event divisions hold at least one event with a note.
bool divisionStartsNotes(const TNotationDivision *division);
QList<TNotationDivision *> filterDivisions(const QList<TNotationDivision *> &divisions);
// The chord symbols below the staves in every row; empty for no score.
QList<TNotationBarChord *> scoreBarChords(TNotationScore *score);
// Item `item` of symbol `symbol` of division `division` of bar `bar` of system `system`;
// null when an index is out of range or the symbol is not an event division.
TNotationEvent *eventAtSystemPath(const TNotationScore *score, int system, int bar, int division, int symbol,
                                  int item);

} // namespace TPartWriting
