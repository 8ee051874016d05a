#pragma once

#include "content/part_writing/analysis/chord_failure.h"

#include <QtCore/QMultiMap>
#include <QtCore/QStringList>

namespace TPartWriting {

class ChordPosition;

// The marking of one chord and of the pair it starts with the next chord.
struct ChordMarks
{
    // Borrowed from the analysis's list of chord positions.
    const ChordPosition *chordPosition = nullptr;
    int index = 0;
    // Voices of the chord the student writes, 0 to 4.
    int studentVoices = 0;
    bool hasSpellingOrDoubling = false;
    bool hasOmission = false;
    // By kind; QMultiMap puts the latest insertion of a key first.
    QMultiMap<int, ChordFailure> failures;

    int spellingPoints = 0;
    int spellingErrors = 0;
    int spellingMax = 0;
    QStringList spellingDeductions;
    // Failures of the spelling and omission rules, counted or not.
    int spellingRuleFailures = 0;
    int resolutionPoints = 0;
    int resolutionErrors = 0;
    QStringList resolutionDeductions;
    int preparationPoints = 0;
    int preparationErrors = 0;
    QStringList preparationDeductions;

    double spellingMarks = 0;
    bool spellingMarked = false;
    double vlMarks = 0;
    bool vlMarked = false;
    // Ticks within the chord's bar, half-way to the next chord.
    int vlPosition = 0;
    int vlPoints = 0;
    int vlErrors = 0;
    int vlMax = 0;
    QStringList vlDeductions;
};

} // namespace TPartWriting
