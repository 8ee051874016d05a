#pragma once

// The theory layer counts 1,024 ticks to the whole note, the notation layer 9,600;
// conversions truncate towards zero.
int notationTicksTo1024(int notationTicks);
int ticks1024ToNotation(int ticks);
