#pragma once

#include "content/counterpoint/analysis/note_analysis.h"
#include "content/counterpoint/helpers/pitch_interval.h"

#include <QtCore/QString>

namespace TCounterpoint {

class Condition;
class IntervalSpec;

// Two events of one list and the melodic moves of both voices between them. With a rest
// on either side the four moves stay empty and sameCfNote is false. The pair refers to its
// two events: they must stay where they are for as long as the pair is used.
class NotePair
{
public:
    NotePair(const NoteAnalysis &first, const NoteAnalysis &second);

    // The counterpoint and the cantus firmus move in opposite directions.
    bool isContrary() const;
    // The counterpoint's move is one of the statement's intervals in one of its directions;
    // false when either list is empty. The statement's allowed flag is not consulted.
    bool cpMotionMatches(const IntervalSpec &spec) const;
    // "notes [C, D] match interval [ascending] [Maj2] allowed".
    QString specText(const IntervalSpec &spec) const;

    // "Has rest": either note is a rest.
    Condition restCondition() const;
    // "Crosses bar line (bar:%1->bar:%2)": the first note's bar is before the second's.
    Condition barCrossingCondition() const;
    // "matches note steps %1-%2": the vertical display numbers of the two notes are a and b.
    Condition stepsCondition(int a, int b) const;

    const NoteAnalysis &first;
    const NoteAnalysis &second;
    PitchInterval cpMotion;
    PitchInterval cfMotion;
    bool cpUpper = false;
    PitchInterval upperMotion;
    PitchInterval lowerMotion;
    bool sameCfNote = false;
    bool firstIsFirstNote = false;
    bool secondIsLastNote = false;
    // Place of first in the list the pairs were built from; -1 until a list builder sets it.
    qint32 index = -1;
};

} // namespace TCounterpoint

// References and plain values: a list moves them with their bytes.
Q_DECLARE_TYPEINFO(TCounterpoint::NotePair, Q_RELOCATABLE_TYPE);
