#pragma once

class TSqlQuery;

// The starting-pitch option of a level, one integer in STARTING_PITCH of the level row.
// Levels of the oldest layout stored the options 0 and 1 the other way round; they pass
// swapZeroOne, which exchanges those two values on writing and on reading alike.
void bindStartingPitch(int startingPitch, TSqlQuery &query, bool swapZeroOne);
void readStartingPitch(int &startingPitch, const TSqlQuery &query, bool swapZeroOne);
