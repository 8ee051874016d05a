#pragma once

#include <QtCore/QStringList>

namespace TPartWriting {

// One line of the marking: a chord's spelling or the voice leading of a pair of chords.
struct MarkRow
{
    int number = 0;
    // For a pair: its first chord.
    int chordIndex = 0;
    // 0 chord spelling, 1 voice leading.
    int kind = 0;
    int bar = 0;
    // Ticks within the bar: the chord's own, or half-way to the next chord for a pair.
    int position = 0;
    double marks = 0;
    double points = 0;
    // "<rule id>-<points>" per counted failure.
    QStringList deductions;
};

} // namespace TPartWriting
