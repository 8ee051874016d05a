#pragma once

#include <QtCore/QString>

// One span of a melody's chord plan: where it starts and ends (bar and note, both counted
// from 1) and the Roman numerals of the chords there. The two-bar plan has no end chord.
class TMel_ChordSpan
{
public:
    int startBar = 0;
    int startNote = 0;
    QString startChord;
    int endBar = 0;
    int endNote = 0;
    QString endChord;
};
