#pragma once

// A place in the progression: bar and chord, both counted from 1; (-1, -1) is no place.
struct THar_Position
{
    int bar = -1;
    int chord = -1;

    bool isValid() const { return bar >= 1 && chord >= 1; }
    // Bar first, then chord.
    bool isAfter(const THar_Position &other) const
    {
        return bar != other.bar ? bar > other.bar : chord > other.chord;
    }
    friend bool operator==(const THar_Position &a, const THar_Position &b) = default;
};
