/*
 * Rescales tick counts through a 64-bit product that cannot overflow before the division; 2400
 * notation ticks become 256.
 */
#include "content/music/notation_ticks.h"

#include <QtCore/QtGlobal>

int notationTicksTo1024(int notationTicks)
{
    return int(qint64(notationTicks) * 1024 / 9600);
}

int ticks1024ToNotation(int ticks)
{
    return int(qint64(ticks) * 9600 / 1024);
}
