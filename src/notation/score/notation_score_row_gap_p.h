#pragma once

// The gap the score keeps after every bar-widget row, in score units.
inline constexpr int RowGap = 4;
