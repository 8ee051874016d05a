/*
 * Names, measures and inverts musical intervals, and finds the note or pitch that lies an interval
 * away from another. An interval is a row number of one table, from which the small lookups read.
 * Two notes become an interval by counting letter steps and semitones, and stepGroups turns that
 * pair into a row. The other way, NoteTransposeInterval works on note names without octaves,
 * pitchAtInterval finds a pitch and respells it if the interval's own letter is out of reach, and
 * spelledPitchAtInterval gives an empty pitch in that case. Tritones stand apart, and some choices
 * about them are random.
 */
#include "content/music/interval.h"

#include "core/random/random.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaEnum>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>

Q_LOGGING_CATEGORY(lcInterval, "kd.content.music.interval")

namespace {

using namespace TIntervalNameNS;

// One interval; its position in the table is its TIntervalName value. Code below relies on the
// order of the rows: by steps, then by semitones rising by one, with the two tritones at the end.
// A row added or moved would break stepGroups, the inversion column and compoundShift.
struct IntervalRow
{
    // Negative for strongly diminished small intervals, such as -1 for the diminished unison: the
    // upper letter then sounds below the lower one.
    int semitones;
    // Letter steps, one less than the number in the name: a 5th has 4.
    int steps;
    // How far the interval is augmented (above 0) or diminished (below 0). Perfect, major and
    // minor all have 0, so it cannot tell major from minor.
    int qualityOffset;
    // A row number. Up to the octaves it is the complement within an octave, and both rows add up
    // to 77: minor 2nd 13 and major 7th 64. From the 9ths on it is the same quality an octave
    // lower, the row less 69: minor 9th 82 gives minor 2nd 13. The tritones both point to the
    // simple tritone, 147.
    int inversion;
    const char *name;
    const char *shortName;
};

// Numbers from the unison to the fifteenth, each in every quality; perfect numbers have
// nine qualities (ten for the 4th, 5th, 11th and 12th), the others ten. Then the two
// tritones, which no spelling produces.
constexpr IntervalRow intervalRows[NUM_INTERVALS] = {
    {-4, 0, -4, 77, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished Unison"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. Unison")},
    {-3, 0, -3, 76, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished Unison"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. Unison")},
    {-2, 0, -2, 75, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished Unison"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. Unison")},
    {-1, 0, -1, 74, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished Unison"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished Unison")},
    {0, 0, 0, 73, QT_TRANSLATE_NOOP("c_interval.interval_name", "Perfect Unison"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Perfect Unison")},
    {1, 0, 1, 72, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented Unison"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented Unison")},
    {2, 0, 2, 71, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented Unison"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. Unison")},
    {3, 0, 3, 70, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented Unison"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. Unison")},
    {4, 0, 4, 69, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented Unison"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. Unison")},
    {-3, 1, -4, 68, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 2nd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 2nd")},
    {-2, 1, -3, 67, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 2nd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 2nd")},
    {-1, 1, -2, 66, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 2nd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 2nd")},
    {0, 1, -1, 65, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 2nd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 2nd")},
    {1, 1, 0, 64, QT_TRANSLATE_NOOP("c_interval.interval_name", "Minor 2nd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Minor 2nd")},
    {2, 1, 0, 63, QT_TRANSLATE_NOOP("c_interval.interval_name", "Major 2nd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Major 2nd")},
    {3, 1, 1, 62, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 2nd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 2nd")},
    {4, 1, 2, 61, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 2nd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 2nd")},
    {5, 1, 3, 60, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 2nd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 2nd")},
    {6, 1, 4, 59, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 2nd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 2nd")},
    {-1, 2, -4, 58, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 3rd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 3rd")},
    {0, 2, -3, 57, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 3rd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 3rd")},
    {1, 2, -2, 56, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 3rd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 3rd")},
    {2, 2, -1, 55, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 3rd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 3rd")},
    {3, 2, 0, 54, QT_TRANSLATE_NOOP("c_interval.interval_name", "Minor 3rd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Minor 3rd")},
    {4, 2, 0, 53, QT_TRANSLATE_NOOP("c_interval.interval_name", "Major 3rd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Major 3rd")},
    {5, 2, 1, 52, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 3rd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 3rd")},
    {6, 2, 2, 51, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 3rd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 3rd")},
    {7, 2, 3, 50, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 3rd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 3rd")},
    {8, 2, 4, 49, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 3rd"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 3rd")},
    {1, 3, -4, 48, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 4th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 4th")},
    {2, 3, -3, 47, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 4th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 4th")},
    {3, 3, -2, 46, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 4th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 4th")},
    {4, 3, -1, 45, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 4th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 4th")},
    {5, 3, 0, 44, QT_TRANSLATE_NOOP("c_interval.interval_name", "Perfect 4th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Perfect 4th")},
    {6, 3, 1, 43, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 4th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 4th")},
    {7, 3, 2, 42, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 4th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 4th")},
    {8, 3, 3, 41, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 4th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 4th")},
    {9, 3, 4, 40, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 4th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 4th")},
    {10, 3, 5, 39, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quintuple Augmented 4th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quin. Aug. 4th")},
    {2, 4, -5, 38, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quintuple Diminished 5th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quin. Dim. 5th")},
    {3, 4, -4, 37, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 5th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 5th")},
    {4, 4, -3, 36, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 5th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 5th")},
    {5, 4, -2, 35, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 5th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 5th")},
    {6, 4, -1, 34, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 5th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 5th")},
    {7, 4, 0, 33, QT_TRANSLATE_NOOP("c_interval.interval_name", "Perfect 5th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Perfect 5th")},
    {8, 4, 1, 32, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 5th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 5th")},
    {9, 4, 2, 31, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 5th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 5th")},
    {10, 4, 3, 30, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 5th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 5th")},
    {11, 4, 4, 29, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 5th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 5th")},
    {4, 5, -4, 28, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 6th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 6th")},
    {5, 5, -3, 27, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 6th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 6th")},
    {6, 5, -2, 26, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 6th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 6th")},
    {7, 5, -1, 25, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 6th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 6th")},
    {8, 5, 0, 24, QT_TRANSLATE_NOOP("c_interval.interval_name", "Minor 6th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Minor 6th")},
    {9, 5, 0, 23, QT_TRANSLATE_NOOP("c_interval.interval_name", "Major 6th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Major 6th")},
    {10, 5, 1, 22, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 6th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 6th")},
    {11, 5, 2, 21, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 6th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 6th")},
    {12, 5, 3, 20, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 6th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 6th")},
    {13, 5, 4, 19, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 6th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 6th")},
    {6, 6, -4, 18, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 7th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 7th")},
    {7, 6, -3, 17, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 7th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 7th")},
    {8, 6, -2, 16, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 7th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 7th")},
    {9, 6, -1, 15, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 7th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 7th")},
    {10, 6, 0, 14, QT_TRANSLATE_NOOP("c_interval.interval_name", "Minor 7th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Minor 7th")},
    {11, 6, 0, 13, QT_TRANSLATE_NOOP("c_interval.interval_name", "Major 7th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Major 7th")},
    {12, 6, 1, 12, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 7th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 7th")},
    {13, 6, 2, 11, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 7th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 7th")},
    {14, 6, 3, 10, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 7th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 7th")},
    {15, 6, 4, 9, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 7th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 7th")},
    {8, 7, -4, 8, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished Octave"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. Octave")},
    {9, 7, -3, 7, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished Octave"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. Octave")},
    {10, 7, -2, 6, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished Octave"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. Octave")},
    {11, 7, -1, 5, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished Octave"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished Octave")},
    {12, 7, 0, 4, QT_TRANSLATE_NOOP("c_interval.interval_name", "Perfect Octave"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Perfect Octave")},
    {13, 7, 1, 3, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented Octave"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented Octave")},
    {14, 7, 2, 2, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented Octave"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. Octave")},
    {15, 7, 3, 1, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented Octave"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. Octave")},
    {16, 7, 4, 0, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented Octave"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. Octave")},
    {9, 8, -4, 9, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 9th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 9th")},
    {10, 8, -3, 10, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 9th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 9th")},
    {11, 8, -2, 11, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 9th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 9th")},
    {12, 8, -1, 12, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 9th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 9th")},
    {13, 8, 0, 13, QT_TRANSLATE_NOOP("c_interval.interval_name", "Minor 9th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Minor 9th")},
    {14, 8, 0, 14, QT_TRANSLATE_NOOP("c_interval.interval_name", "Major 9th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Major 9th")},
    {15, 8, 1, 15, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 9th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 9th")},
    {16, 8, 2, 16, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 9th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 9th")},
    {17, 8, 3, 17, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 9th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 9th")},
    {18, 8, 4, 18, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 9th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 9th")},
    {11, 9, -4, 19, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 10th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 10th")},
    {12, 9, -3, 20, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 10th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 10th")},
    {13, 9, -2, 21, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 10th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 10th")},
    {14, 9, -1, 22, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 10th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 10th")},
    {15, 9, 0, 23, QT_TRANSLATE_NOOP("c_interval.interval_name", "Minor 10th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Minor 10th")},
    {16, 9, 0, 24, QT_TRANSLATE_NOOP("c_interval.interval_name", "Major 10th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Major 10th")},
    {17, 9, 1, 25, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 10th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 10th")},
    {18, 9, 2, 26, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 10th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 10th")},
    {19, 9, 3, 27, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 10th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 10th")},
    {20, 9, 4, 28, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 10th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 10th")},
    {13, 10, -4, 29, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 11th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 11th")},
    {14, 10, -3, 30, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 11th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 11th")},
    {15, 10, -2, 31, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 11th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 11th")},
    {16, 10, -1, 32, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 11th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 11th")},
    {17, 10, 0, 33, QT_TRANSLATE_NOOP("c_interval.interval_name", "Perfect 11th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Perfect 11th")},
    {18, 10, 1, 34, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 11th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 11th")},
    {19, 10, 2, 35, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 11th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 11th")},
    {20, 10, 3, 36, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 11th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 11th")},
    {21, 10, 4, 37, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 11th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 11th")},
    {22, 10, 5, 38, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quintuple Augmented 11th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quin. Aug. 11th")},
    {14, 11, -5, 39, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quintuple Diminished 12th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quin. Dim. 12th")},
    {15, 11, -4, 40, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 12th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 12th")},
    {16, 11, -3, 41, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 12th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 12th")},
    {17, 11, -2, 42, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 12th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 12th")},
    {18, 11, -1, 43, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 12th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 12th")},
    {19, 11, 0, 44, QT_TRANSLATE_NOOP("c_interval.interval_name", "Perfect 12th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Perfect 12th")},
    {20, 11, 1, 45, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 12th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 12th")},
    {21, 11, 2, 46, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 12th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 12th")},
    {22, 11, 3, 47, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 12th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 12th")},
    {23, 11, 4, 48, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 12th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 12th")},
    {16, 12, -4, 49, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 13th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 13th")},
    {17, 12, -3, 50, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 13th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 13th")},
    {18, 12, -2, 51, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 13th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 13th")},
    {19, 12, -1, 52, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 13th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 13th")},
    {20, 12, 0, 53, QT_TRANSLATE_NOOP("c_interval.interval_name", "Minor 13th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Minor 13th")},
    {21, 12, 0, 54, QT_TRANSLATE_NOOP("c_interval.interval_name", "Major 13th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Major 13th")},
    {22, 12, 1, 55, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 13th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 13th")},
    {23, 12, 2, 56, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 13th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 13th")},
    {24, 12, 3, 57, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 13th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 13th")},
    {25, 12, 4, 58, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 13th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 13th")},
    {18, 13, -4, 59, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 14th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 14th")},
    {19, 13, -3, 60, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 14th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 14th")},
    {20, 13, -2, 61, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 14th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 14th")},
    {21, 13, -1, 62, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 14th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 14th")},
    {22, 13, 0, 63, QT_TRANSLATE_NOOP("c_interval.interval_name", "Minor 14th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Minor 14th")},
    {23, 13, 0, 64, QT_TRANSLATE_NOOP("c_interval.interval_name", "Major 14th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Major 14th")},
    {24, 13, 1, 65, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 14th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 14th")},
    {25, 13, 2, 66, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 14th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 14th")},
    {26, 13, 3, 67, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 14th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 14th")},
    {27, 13, 4, 68, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 14th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 14th")},
    {20, 14, -4, 69, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Diminished 15th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Dim. 15th")},
    {21, 14, -3, 70, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Diminished 15th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Dim. 15th")},
    {22, 14, -2, 71, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Diminished 15th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Dim. 15th")},
    {23, 14, -1, 72, QT_TRANSLATE_NOOP("c_interval.interval_name", "Diminished 15th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Diminished 15th")},
    {24, 14, 0, 73, QT_TRANSLATE_NOOP("c_interval.interval_name", "Perfect 15th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Perfect 15th")},
    {25, 14, 1, 74, QT_TRANSLATE_NOOP("c_interval.interval_name", "Augmented 15th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Augmented 15th")},
    {26, 14, 2, 75, QT_TRANSLATE_NOOP("c_interval.interval_name", "Double Augmented 15th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Double Aug. 15th")},
    {27, 14, 3, 76, QT_TRANSLATE_NOOP("c_interval.interval_name", "Triple Augmented 15th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Triple Aug. 15th")},
    {28, 14, 4, 77, QT_TRANSLATE_NOOP("c_interval.interval_name", "Quadruple Augmented 15th"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Quad. Aug. 15th")},
    {6, 3, 0, 147, QT_TRANSLATE_NOOP("c_interval.interval_name", "Tritone"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Tritone")},
    {18, 10, 0, 147, QT_TRANSLATE_NOOP("c_interval.interval_name", "Compound Tritone"),
     QT_TRANSLATE_NOOP("c_interval.short_name", "Comp. Tritone")},
};

// Per step count: the first row of the group and its smallest size in semitones.
struct StepGroup
{
    // first and last are rows of the table, both included, and smallest is the size of the first.
    // As sizes rise by one from row to row, a row can be calculated without a search.
    int first;
    int last;
    int smallest;
};
constexpr std::array<StepGroup, 15> stepGroups = {{
    {0, 8, -4},    {9, 18, -3},   {19, 28, -1},  {29, 38, 1},   {39, 48, 2},
    {49, 58, 4},   {59, 68, 6},   {69, 77, 8},   {78, 87, 9},   {88, 97, 11},
    {98, 107, 13}, {108, 117, 14}, {118, 127, 16}, {128, 137, 18}, {138, 146, 20},
}};

// The interval assumed for a bare size of 1 to 24 semitones, at index size - 1. Sizes 6 and 18
// give the tritones, because a size alone does not tell an augmented 4th from a diminished 5th.
constexpr std::array<TIntervalName, 24> defaultIntervals = {
    intMin2,  intMaj2,  intMin3,  intMaj3,        intPer4,  intTritone, intPer5,  intMin6,
    intMaj6,  intMin7,  intMaj7,  intPer8,        intMin9,  intMaj9,    intMin10, intMaj10,
    intPer11, intCompTritone, intPer12, intMin13, intMaj13, intMin14,   intMaj14, intPer15,
};

// Octaves of all qualities still count as simple, although the larger ones exceed some 9ths in
// semitones.
constexpr int lastSimple = intQuadAug8;
constexpr int compoundShift = intMin9 - intMin2; // 69: the same interval an octave lower
// A note name is letter * 5 + accidental + 2, with letters from C = 0 to B = 6 and accidentals
// from -2 to 2. C natural is 2, F sharp is 3 * 5 + 1 + 2 = 18, and the names run from 0 to 34.
constexpr int spellingsPerLetter = 5;
constexpr int lettersPerOctave = 7;
constexpr std::array<int, lettersPerOctave> letterSemitones = {0, 2, 4, 5, 7, 9, 11};

// Intervals arrive as plain ints, so the lookups test them here before they index the table.
bool inTable(int interval)
{
    return interval >= 0 && interval < NUM_INTERVALS;
}

// Any other direction, dirStationary among them, is treated as up by the two pitch functions that
// use this.
bool isDown(int direction)
{
    return direction == TDirectionNS::dirDown;
}

// Octaves are counted so that note 60 is the C of octave 5. The letter must be 0 to 6, as it is
// used as an index unchecked.
int naturalMidi(int letter, int octave)
{
    return letterSemitones[letter] + 12 * octave;
}

// The letter and accidental that sound `semitones` above the C of their octave, written
// on `letter`; nnNone beyond double flats and sharps.
TNoteName spellOnLetter(int letter, int semitones)
{
    // The same sound gives different accidentals on different letters: 6 semitones is +1 on F, so
    // F sharp, and -1 on G, so G flat. On D it would be +4, which has no name.
    const int accidental = semitones - letterSemitones[letter];
    if (accidental < -2 || accidental > 2)
        return TNoteNameNS::nnNone;
    return TNoteName(letter * spellingsPerLetter + accidental + 2);
}

// The upward interval that reaches the same pitch class as going down by the interval.
int upwardComplement(int interval)
{
    // The tritone rows lie behind the compound ones, so without this exit they would be shifted
    // and inverted like a 9th. Six semitones up and six down meet in the same pitch class anyway.
    if (interval == intTritone || interval == intCompTritone)
        return interval;
    if (!inTable(interval))
        return interval;
    if (interval <= lastSimple)
        return intervalInversion(interval);
    // The inversion column holds no compound complements, so the interval is brought down an
    // octave, inverted and raised again: minor 9th 82 becomes 13, then 64, then 133, a major 14th.
    // The sizes 13 and 23 add up to 36, whole octaves.
    return intervalInversion(interval - compoundShift) + compoundShift;
}

// The octave in which the natural sounds within two semitones of the target; none when
// its pitch class is further off than that.
std::optional<int> octaveNear(TNoteName naturalName, int target)
{
    // The name must be a real natural, since the result is dereferenced without a test;
    // pitchAtInterval rules out nnNone before it gets here.
    const int semitone = *noteNameSemitone(naturalName);
    // Rounds to the nearest octave instead of down. For target 59 and C, 59 / 12.0 rounds to 5,
    // whose C is 60, one semitone away; rounding down would give 48 and miss the C flat.
    const int octave = int(std::lround((target - semitone) / 12.0));
    if (std::abs(naturalMidi(naturalName / spellingsPerLetter, octave) - target) > 2)
        return std::nullopt;
    return octave;
}

// Resolves a pair partner already in the list: true when the new interval must not be added.
bool partnerKept(QList<TIntervalName> &choices, TIntervalName partner)
{
    if (!choices.contains(partner))
        return false;
    // A coin toss decides between the two: true leaves the partner in place, otherwise it is
    // removed and the new interval may follow.
    if (TRandom::randomBool())
        return true;
    choices.removeAll(partner);
    return false;
}

} // namespace

// Adds an interval to a set of choices so that rivals, such as the tritone and the augmented 4th,
// do not stand side by side. The excluded interval itself goes in without a contest, and its
// rivals are turned away. That holds for the whole list only if every call that builds it passes
// the same excluded value. Intervals already present are not added twice.
void addIntervalChoice(QList<TIntervalName> &choices, TIntervalName interval, TIntervalName excluded)
{
    if (choices.contains(interval))
        return;
    if (interval == excluded) {
        choices.append(interval);
        return;
    }
    const auto resolve = [&](std::initializer_list<TIntervalName> partners) {
        // Looks at the excluded interval before any coin is tossed, so an addition refused for
        // that reason removes nothing from the list.
        for (TIntervalName partner : partners) {
            if (excluded == partner)
                return true;
        }
        // Each partner present gets a toss of its own, so a tritone has to win against both the
        // augmented 4th and the diminished 5th to be added.
        for (TIntervalName partner : partners) {
            if (partnerKept(choices, partner))
                return true;
        }
        return false;
    };
    switch (interval) {
    case intTritone:
        if (resolve({intAug4, intDim5}))
            return;
        break;
    case intCompTritone:
        if (resolve({intAug11, intDim12}))
            return;
        break;
    // These two are rivals of the tritone but not of each other, so both can be in the list
    // together.
    case intAug4:
    case intDim5:
        if (resolve({intTritone}))
            return;
        break;
    case intAug11:
    case intDim12:
        if (resolve({intCompTritone}))
            return;
        break;
    default:
        break;
    }
    static constexpr std::array<std::pair<TIntervalName, TIntervalName>, 4> pairs = {{
        {intDim1, intAug1}, {intDim2, intAug2}, {intDim3, intAug3}, {intDim4, intAug4},
    }};
    // Also reached after the switch, because the augmented 4th has rivals in both places: the
    // tritone above and the diminished 4th here.
    for (const auto &[a, b] : pairs) {
        if (interval == a || interval == b) {
            if (resolve({interval == a ? b : a}))
                return;
        }
    }
    choices.append(interval);
}

// Works out semitones and letter steps separately, since the pair decides the spelling: from C up
// to F sharp is 3 steps and 6 semitones, an augmented 4th, and up to G flat 4 steps and 6
// semitones, a diminished 5th. Names without a semitone give intNone.
TIntervalName intervalBetween(int firstNoteName, int secondNoteName, int firstOctave, int secondOctave,
                              bool absolute)
{
    if (!noteNameSemitone(firstNoteName) || !noteNameSemitone(secondNoteName))
        return intNone;
    int semitones = noteNameToMidi(secondNoteName, secondOctave) - noteNameToMidi(firstNoteName, firstOctave);
    // With absolute set, a falling pair is measured as if it rose: C down to the A below is -3,
    // taken as 3, and with 2 steps a minor 3rd. Without it, anything under -4 is refused, as no
    // row of the table is smaller.
    if (absolute && semitones < 0)
        semitones = -semitones;
    else if (semitones < -4)
        return intNone;
    int steps = letterStepsBetween(firstNoteName, secondNoteName, firstOctave, secondOctave);
    if (steps > 14) {
        // Beyond a fifteenth the interval is named within the two octaves.
        const int octaves = steps / lettersPerOctave;
        // Both measures drop the same octaves, which keeps the quality. 17 steps and 29 semitones
        // lose two octaves and become 3 and 5, a perfect 4th. Exactly 14 steps are left alone and
        // stay a 15th.
        steps %= lettersPerOctave;
        semitones -= 12 * octaves;
    }
    return intervalFromStepsAndSemitones(steps, semitones);
}

// The sign is dropped, and sizes above 24 are reduced within one octave: 25 gives a minor 2nd and
// 36 a unison, while 24 is still a perfect 15th.
TIntervalName intervalFromSemitones(int semitones)
{
    int size = std::abs(semitones);
    if (size > 24)
        size %= 12;
    return size == 0 ? intUnison : defaultIntervals[size - 1];
}

TIntervalName intervalFromStepsAndSemitones(int steps, int semitones)
{
    if (steps < 0 || steps >= int(stepGroups.size()))
        return intNone;
    const StepGroup &group = stepGroups[steps];
    // For 4 steps and 7 semitones this is 39 + 7 - 2 = 44, the perfect 5th. 12 semitones on 4
    // steps would give 49, a row of the 6ths, so the test below has to refuse it. The tritone rows
    // belong to no group and never come out of here.
    const int row = group.first + semitones - group.smallest;
    if (row < group.first || row > group.last)
        return intNone;
    return TIntervalName(row);
}

// For compound intervals this gives the simple interval of the same quality, not a complement;
// upwardComplement deals with that case.
TIntervalName intervalInversion(int interval)
{
    return inTable(interval) ? TIntervalName(intervalRows[interval].inversion) : intNone;
}

// Judged by letter steps, so an augmented octave of 13 semitones is simple, while a minor 9th of
// the same size is compound. The compound tritone counts, with its 10 steps.
bool intervalIsCompound(int interval)
{
    return inTable(interval) && intervalRows[interval].steps > 7;
}

QString intervalName(int interval)
{
    if (!inTable(interval))
        return QCoreApplication::translate("c_interval.interval_name", "None");
    // The context must match the one in the table's QT_TRANSLATE_NOOP entries, and the short names
    // have a separate one.
    return QCoreApplication::translate("c_interval.interval_name", intervalRows[interval].name);
}

int intervalQualityOffset(int interval)
{
    // The 0 for a value outside the table is also the answer for perfect, major and minor
    // intervals, so callers that need the difference must test the interval first.
    return inTable(interval) ? intervalRows[interval].qualityOffset : 0;
}

int intervalSemitones(int interval)
{
    // A value outside the table measures 0, like a perfect unison.
    return inTable(interval) ? intervalRows[interval].semitones : 0;
}

QString intervalShortName(int interval)
{
    if (!inTable(interval))
        return QCoreApplication::translate("c_interval.short_name", "None");
    return QCoreApplication::translate("c_interval.short_name", intervalRows[interval].shortName);
}

int intervalSteps(int interval)
{
    return inTable(interval) ? intervalRows[interval].steps : 0;
}

TIntervalName intervalToSimple(int interval)
{
    // Handled first because the tritone rows do not follow the shift of 69 that holds for the
    // others.
    if (interval == intCompTritone)
        return intTritone;
    // Takes off one octave: minor 9th 82 becomes 13, a minor 2nd, and a perfect 15th becomes a
    // perfect octave, not a unison. Simple intervals and values outside the table pass through
    // unchanged.
    if (inTable(interval) && interval > lastSimple && interval < intTritone)
        return TIntervalName(interval - compoundShift);
    return TIntervalName(interval);
}

TTranspositionInterval intervalWithDirection(const TPitch &p, const TPitch &q)
{
    bool pIsLower;
    // Which pitch is lower is decided as written, by octave and then by note name, not by sound. C
    // sharp to D flat in one octave therefore goes up, although both sound the same.
    if (p.octave != q.octave) {
        pIsLower = p.octave < q.octave;
    } else if (p.noteName == q.noteName) {
        return TTranspositionInterval(intUnison, TDirectionNS::dirStationary);
    } else {
        pIsLower = p.noteName < q.noteName;
    }
    const TPitch &lower = pIsLower ? p : q;
    const TPitch &higher = pIsLower ? q : p;
    // The interval is always read from the lower to the higher pitch; the direction alone tells
    // which way it goes from p to q.
    return TTranspositionInterval(lower.intervalTo(higher, false),
                                  pIsLower ? TDirectionNS::dirUp : TDirectionNS::dirDown);
}

int letterStepsBetween(int firstNoteName, int secondNoteName, int firstOctave, int secondOctave)
{
    // Naturals sound in the order of their letters, so the steps are the distance between
    // their positions on the scale of letters.
    const auto position = [](int noteName, int octave) {
        // Dividing by 5 drops the accidental. Names outside 0 to 34 count as the letter C instead
        // of failing.
        const int letter = noteName >= 0 && noteName <= 34 ? noteName / spellingsPerLetter : 0;
        // Letters are numbered through all octaves: A in octave 4 is 33 and C in octave 5 is 35,
        // so they are 2 steps apart. The 64-bit type keeps the product from overflowing.
        return qint64(octave) * lettersPerOctave + letter;
    };
    return int(std::llabs(position(secondNoteName, secondOctave) - position(firstNoteName, firstOctave)));
}

// Moves a note name by an interval without regard to octaves. Unisons, octaves and no interval
// return the name as it is, and so do names out of range and unsupported intervals; nnNone comes
// back for a valid name when the result would need more than a double accidental.
TNoteName NoteTransposeInterval(int noteName, int interval, int direction)
{
    if (noteName == TNoteNameNS::nnNone || direction == TDirectionNS::dirStationary)
        return TNoteName(noteName);
    if (interval == intUnison || interval == intPer8 || interval == intNone)
        return TNoteName(noteName);
    if (noteName < 0 || noteName > 34)
        return TNoteName(noteName);
    // A tritone has no spelling of its own, so one of its two is drawn at random, and repeated
    // calls with the same note can give different names.
    if (interval == intTritone)
        interval = TRandom::randomBool() ? intAug4 : intDim5;

    // The order matters: entries at equal distance from the two ends complete each other to an
    // octave, such as minor 2nd and major 7th or augmented 4th and diminished 5th. A new interval
    // must be added together with its counterpart, in mirrored places.
    static constexpr std::array<TIntervalName, 16> supported = {
        intDim1, intAug1, intMin2, intMaj2, intMin3, intMaj3, intPer4, intAug4,
        intDim5, intPer5, intMin6, intMaj6, intMin7, intMaj7, intDim8, intAug8,
    };
    const auto found = std::find(supported.begin(), supported.end(), interval);
    // Compound intervals end up here too. The note comes back unchanged, so a debug message is the
    // sole sign that nothing was moved.
    if (found == supported.end()) {
        qCDebug(lcInterval).noquote() << "NoteTransposeInterval: unregistered interval"
                                      << QMetaEnum::fromType<TIntervalName>().valueToKey(interval);
        return TNoteName(noteName);
    }
    qsizetype position = found - supported.begin();
    // Going down is replaced by going up the mirrored interval, which reaches the same name. C
    // down a minor 2nd: index 2 becomes 13, a major 7th up, and gives B.
    if (direction != TDirectionNS::dirUp)
        position = supported.size() - 1 - position;
    const TIntervalName upward = supported[position];

    // E up a major 3rd: letter 2 plus 2 steps is G, the semitones are 4 + 4 - 7 = 1, and the
    // result is G sharp, 4 * 5 + 1 + 2 = 23.
    const int letter = noteName / spellingsPerLetter;
    const int targetLetter = (letter + intervalSteps(upward)) % lettersPerOctave;
    // The interval from the natural, read within one octave of the target letter.
    int semitones = letterSemitones[letter] + intervalSemitones(upward) - letterSemitones[targetLetter];
    // Brings the difference into -6 to 5, which undoes the wrap of the letters. B up a minor 2nd
    // gives 11 + 1 - 0 = 12 against C, and this turns it into 0. The added 12 keeps the left side
    // of % from being negative.
    semitones = ((semitones % 12) + 12 + 6) % 12 - 6;
    // The remainder less 2 is the accidental of the starting note, which carries over to the
    // result.
    const int accidental = semitones + noteName % spellingsPerLetter - 2;
    if (accidental < -2 || accidental > 2)
        return TNoteNameNS::nnNone;
    return TNoteName(targetLetter * spellingsPerLetter + accidental + 2);
}

// Finds the sounding target first and then a spelling for it, trying the interval's own letter,
// the next letter in the same direction, and finally any spelling setMidi chooses. A move down is
// worked out as a move up by the complement, and the octave is put right at the end.
TPitch pitchAtInterval(const TPitch &start, int interval, int direction)
{
    const bool down = isDown(direction);
    const int startMidi = start.midiNote();
    // For a minor 2nd down from 60 the target is 60 + 11 = 71, the right B in too high an octave
    // for now.
    const int target = startMidi + intervalSemitones(down ? upwardComplement(interval) : interval);
    const int steps = intervalSteps(interval);
    const int stepDirection = down ? 1 : 0;

    // Uses the steps of the interval itself, not of its complement, and walks the letters down
    // when the direction is down.
    const auto stepLetters = [stepDirection](TNoteName name, int count) {
        for (int i = 0; i < count; ++i)
            name = noteNameLetterStep(name, stepDirection);
        return name;
    };

    TPitch result;
    const auto spellFrom = [&](TNoteName natural) {
        const std::optional<int> octave = octaveNear(natural, target);
        if (!octave)
            return false;
        // Raise or lower the natural to the target.
        const int offset = target - naturalMidi(natural / spellingsPerLetter, *octave);
        // A natural sits in the middle of its letter's five names, and octaveNear has limited the
        // offset to two either way, so the sum cannot run into a neighbouring letter.
        result = TPitch(TNoteName(natural + offset), *octave);
        return true;
    };

    const TNoteName startNatural = noteNameNatural(start.noteName);
    bool spelled = false;
    if (startNatural != TNoteNameNS::nnNone) {
        const TNoteName natural = stepLetters(startNatural, steps);
        // The second try covers cases such as C double sharp, 62, up an augmented 4th: the target
        // 68 is three semitones above F, so the next letter is used and the result is G sharp.
        spelled = spellFrom(natural) || spellFrom(stepLetters(natural, 1));
    }
    if (!spelled) {
        // Beyond double accidentals on the interval's letter: spell the sound.
        const int accidental = noteNameAccidental(start.noteName);
        result.setMidi(target, accidental == 3 || accidental == 4);
    }
    // Moves the result to the octave really meant. For the minor 2nd down from 60, (60 - 1 - 71 -
    // 6) / 12 is -18 / 12, which truncates to -1 and gives 59. The 6 taken off makes the
    // truncating division round a zero or negative difference to the nearest octave.
    if (down && !result.isNone())
        result.octave += (startMidi - intervalSemitones(interval) - result.midiNote() - 6) / 12;
    return result;
}

// Keeps strictly to the interval's letter and gives an empty pitch when that cannot be written. C
// double sharp up an augmented 4th would need a triple sharp on F, so it fails here, while
// pitchAtInterval answers G sharp.
TPitch spelledPitchAtInterval(const TPitch &start, int interval, int direction)
{
    const std::optional<int> startSemitone = noteNameSemitone(start.noteName);
    if (!startSemitone || !inTable(interval))
        return TPitch();
    const int sign = isDown(direction) ? -1 : 1;
    int letter = start.noteName / spellingsPerLetter + sign * intervalSteps(interval);
    int semitone = *startSemitone + sign * intervalSemitones(interval);
    int octave = start.octave;
    // Letter and semitone are moved back by an octave together, so the accidental that follows
    // from them stays the same. A in octave 4 up a minor 3rd has letter 7 and semitone 12, which
    // become 0 and 0 in octave 5, a C natural. The octave limit is tested when a boundary is
    // crossed, not for the start itself.
    while (letter > 6) {
        if (++octave > 9)
            return TPitch();
        letter -= lettersPerOctave;
        semitone -= 12;
    }
    while (letter < 0) {
        // Going down, octave 0 is already out of range, so the lowest octave that can be entered
        // is 1.
        if (--octave <= 0)
            return TPitch();
        letter += lettersPerOctave;
        semitone += 12;
    }
    // The limits are C double flat at -2 and B double sharp at 13, the extremes that can be
    // written without leaving the octave.
    if (semitone < -2 || semitone > 13)
        return TPitch();
    const TNoteName name = spellOnLetter(letter, semitone);
    return name == TNoteNameNS::nnNone ? TPitch() : TPitch(name, octave);
}
