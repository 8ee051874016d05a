#pragma once

// The braces column left of the system line, and the gap between a part name and the
// staves, in score units.
inline constexpr int BracesWidth = 20;
inline constexpr int LabelGap = 6;
