#pragma once

#include <compare>

// A note of a melody: bar and note number, both counted from 1; -1 for no note.
// Positions order bar first.
class TMel_Position
{
public:
    friend auto operator<=>(const TMel_Position &, const TMel_Position &) = default;

    bool isValid() const { return bar >= 1 && note >= 1; }

    int bar = -1;
    int note = -1;
};
