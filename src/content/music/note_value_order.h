#pragma once

// Note-value codes in order of length: 5 the breve (longest), 1 whole, 2 half,
// 4 quarter, 8 eighth, 16 sixteenth, 32 thirty-second; 0 none.

// a lasts at least as long as b.
bool noteValueAtLeast(int a, int b);
// a lasts at most as long as b.
bool noteValueAtMost(int a, int b);
// 0 beyond the breve.
int nextLongerNoteValue(int noteValue);
// 0 beyond the thirty-second.
int nextShorterNoteValue(int noteValue);
