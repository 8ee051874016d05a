#pragma once

// Small arithmetic of the score model.

// True when any of bits is set in flags.
bool flagTest(int flags, int bits);
void flagSet(int &flags, int bits, bool on);
// -1, 0 or 1 by the sign of a comparison result.
int compareSign(int c);
// The value halfway from the smaller to the larger, rounded towards the smaller.
int midValue(int a, int b);
bool otherFlag(bool b);

// The zoom ladder in percent, 25 to 310. Stepping moves to the next step in that
// direction; a value between steps moves to the neighbouring step, and the ends hold.
int zoomStepIn(int percent);
int zoomStepOut(int percent);
