/*
 * Writes and reads the starting-pitch option through one helper for both directions, because
 * exchanging 0 and 1 twice gives the first value back.
 */
#include "topics/level_start_note/starting_pitch.h"

#include "database/sql/sql_query.h"

namespace {

int swapped(int value, bool swapZeroOne)
{
    if (!swapZeroOne)
        return value;
    if (value == 0)
        return 1;
    if (value == 1)
        return 0;
    // Other values pass unchanged whatever the flag: 2 stays 2.
    return value;
}

} // namespace

void bindStartingPitch(int startingPitch, TSqlQuery &query, bool swapZeroOne)
{
    query.bindInt(QStringLiteral(":STARTING_PITCH"), swapped(startingPitch, swapZeroOne));
}

void readStartingPitch(int &startingPitch, const TSqlQuery &query, bool swapZeroOne)
{
    startingPitch = swapped(query.valueInt(QStringLiteral("STARTING_PITCH")), swapZeroOne);
}
