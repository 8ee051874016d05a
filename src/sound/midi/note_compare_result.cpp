/*
 * Accepts an answer that is right by ear but named differently at least once, so a fully correct
 * answer yields false.
 */
#include "sound/midi/note_compare_result.h"

bool TNoteCompareResult::soundsCorrect() const
{
    return extra == 0 && soundAlike > 0 && soundAlike + correct >= expected;
}
