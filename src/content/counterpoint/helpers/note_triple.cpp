#include "content/counterpoint/helpers/note_triple.h"

#include "content/counterpoint/rules/condition.h"

namespace TCounterpoint {

NoteTriple::NoteTriple(const NotePair &firstPair, const NotePair &secondPair)
    : firstPair(firstPair)
    , secondPair(secondPair)
{
}

Condition NoteTriple::restCondition() const
{
    Condition root(QStringLiteral("Has rest"), true);
    if (root.addChild(Condition(QStringLiteral("First is rest"), firstNote().isRest)))
        return root;
    if (root.addChild(Condition(QStringLiteral("Second is rest"), middleNote().isRest)))
        return root;
    if (!root.addChild(Condition(QStringLiteral("Third is rest"), thirdNote().isRest)))
        root.value = false;
    return root;
}

Condition NoteTriple::cpContraryCondition() const
{
    return Condition(QStringLiteral("is cp motion contrary"),
                     isContraryMotion(firstPair.cpMotion.direction, secondPair.cpMotion.direction));
}

} // namespace TCounterpoint
