#pragma once

#include <array>

// The numbers of bars that level editors offer for a question's melody or passage, in
// the order of their combo boxes; each item shows its number and carries it as its value.
inline constexpr std::array<int, 4> barCountChoices{1, 2, 4, 8};
