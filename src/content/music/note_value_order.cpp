/*
 * Steps through and compares note-value codes, where a larger code is a shorter note except for
 * the breve, whose 5 breaks that order and needs its own tests.
 */
#include "content/music/note_value_order.h"

namespace {

constexpr int breve = 5;
constexpr int whole = 1;
constexpr int thirtySecond = 32;

} // namespace

int nextLongerNoteValue(int noteValue)
{
    if (noteValue == breve)
        return 0;
    if (noteValue == whole)
        return breve;
    // Halving a code doubles the length: 8 gives 4. An input of 0 stays 0.
    return noteValue / 2;
}

int nextShorterNoteValue(int noteValue)
{
    if (noteValue == thirtySecond)
        return 0;
    if (noteValue == breve)
        return whole;
    return noteValue * 2;
}

bool noteValueAtLeast(int a, int b)
{
    return a == b || a == breve || (b != breve && b >= a);
}

bool noteValueAtMost(int a, int b)
{
    if (a == b)
        return true;
    if (a == breve)
        return false;
    if (b == breve)
        return true;
    return a >= b;
}
