/*
 * Keeps the selectable program numbers in one static list, built at the first call and handed out
 * by reference, and draws a random element from it.
 */
#include "content/reference/random_midi_instrument.h"

#include "core/random/random.h"

const QList<int> &randomMidiInstruments()
{
    static const QList<int> programs{1,  2,  3,  5,  6,  7,  8,  12, 22, 23, 25, 26, 27, 28, 41, 42, 43,
                                     57, 58, 60, 61, 65, 66, 67, 68, 69, 70, 71, 72, 73, 74, 75, 76};
    return programs;
}

int randomMidiInstrument()
{
    const QList<int> &programs = randomMidiInstruments();
    return programs.at(qsizetype(TRandom::randomInt64(programs.size())));
}
