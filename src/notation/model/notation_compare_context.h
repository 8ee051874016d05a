#pragma once

#include <QtGui/QColor>

// One assessment of a notation answer: the flags that steer the comparisons and the
// counters they add to. A fresh record is built for every answer, because the first pair
// of pitches compared fixes the octave displacement for the rest of it.
struct TNotationCompareContext
{
    // Pitch totals and pitch errors count notes (true) or whole events.
    bool scoreContentPerNote = true;
    // Only editable events and notes are answers.
    bool editableOnly = false;
    // Pitches compare by MIDI number instead of by spelling.
    bool enharmonic = false;
    bool markErrors = true;
    QColor markColor;
    // The first counted answer is not scored; cleared after it.
    bool ignoreFirstNote = false;
    bool octavesAssess = false;
    // The whole answer must be displaced by one fixed number of octaves.
    bool octavesSameStructure = false;
    bool octavesUseIntervals = false;
    // The voice comparison compares notes as well as rhythm.
    bool comparePitches = true;
    bool rhythmOnly = false;
    bool includeRests = false;
    // Consecutive rests are compared one by one instead of merged.
    bool restsSeparate = false;
    qint32 eventsTotal = 0;
    qint32 pitchErrors = 0;
    qint32 rhythmErrors = 0;
    qint32 pitchesTotal = 0;
    qint32 octaveDiff = 0;
    bool octaveDiffKnown = false;
};

// The voice comparison shares the same record.
using TNotationCompareResult = TNotationCompareContext;
