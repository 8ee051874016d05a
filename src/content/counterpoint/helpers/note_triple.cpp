/*
 * Answers questions about three neighbouring notes as Condition values, reading the notes through
 * the two pairs the triple refers to. The rest answer is picked from prebuilt trees, the motion
 * answer is made anew on each call.
 */
#include "content/counterpoint/helpers/note_triple.h"

#include "content/counterpoint/rules/condition.h"

namespace TCounterpoint {

NoteTriple::NoteTriple(const NotePair &firstPair, const NotePair &secondPair)
    : firstPair(firstPair)
    , secondPair(secondPair)
{
}

namespace {

Condition tripleRestCondition(bool firstIsRest, bool middleIsRest, bool thirdIsRest)
{
    Condition root(QStringLiteral("Has rest"), true);
    // The root starts true, so a rest found here or at the next note returns at once and the notes
    // after it get no child. Only when the third test fails as well is the root turned false.
    if (root.addChild(Condition(QStringLiteral("First is rest"), firstIsRest)))
        return root;
    if (root.addChild(Condition(QStringLiteral("Second is rest"), middleIsRest)))
        return root;
    if (!root.addChild(Condition(QStringLiteral("Third is rest"), thirdIsRest)))
        root.value = false;
    return root;
}

} // namespace

Condition NoteTriple::restCondition() const
{
    // Many steps of many rules ask: the eight possible trees are written once and shared.
    static const Condition trees[8] = {
        tripleRestCondition(false, false, false), tripleRestCondition(false, false, true),
        tripleRestCondition(false, true, false),  tripleRestCondition(false, true, true),
        tripleRestCondition(true, false, false),  tripleRestCondition(true, false, true),
        tripleRestCondition(true, true, false),   tripleRestCondition(true, true, true)};
    // The rest flags form a three-bit index with the first note highest, so the table order must
    // not change: a rest in the middle only gives 0 + 2 + 0 = 2, the (false, true, false) tree.
    return trees[(firstNote().isRest ? 4 : 0) + (middleNote().isRest ? 2 : 0) + (thirdNote().isRest ? 1 : 0)];
}

Condition NoteTriple::cpContraryCondition() const
{
    return Condition(QStringLiteral("is cp motion contrary"),
                     isContraryMotion(firstPair.cpMotion.direction, secondPair.cpMotion.direction));
}

} // namespace TCounterpoint
