#pragma once

// Codes of the time-signature table that the score's layout and its settings pick out: no
// time signature, and 4/4, which a score without one is laid out in.
inline constexpr int NoTimeSignature = 42;
inline constexpr int FourFour = 8;
