#pragma once

#include "content/music/pitch.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QString>
#include <QtGui/QColor>

// The note range a teacher chooses for a drill's questions: bottom and top, the range
// type, a fixed or random start note, and what the chosen content needs around the start.
// The checks answer an empty text when all is well, else a message for the user, and
// colour the controls at fault red.
class TStartNoteRange
{
    Q_DECLARE_TR_FUNCTIONS(TStartNoteRange)

public:

    TStartNoteRange();

    QString checkOrder();
    QString checkRange();
    QString checkRoom();
    QString checkStartNote();
    QString checkWidth();
    QString describe() const;
    // A random note of the range that leaves span semitones above it (up) or below it
    // (otherwise). Spelling mode 0 spells with sharps, 1 with flats, 2 draws only notes
    // of the plain names (the naturals with Eb and Bb). No note when none fits.
    TPitch randomStartNote(int span, bool up, int spellingMode) const;
    bool hasRoomNeeds() const { return intUp > 0 || intDown > 0; }

    bool fixedStart = false;
    TPitch startNote;
    TPitch bottom;
    TPitch top;
    int rangeType = 2; // Vocal
    // Compare the start note by its sound rather than by octave and name.
    bool enharmonic = true;
    // Semitones the chosen content spans from the start note, and in which directions.
    int semitones = 0;
    bool up = false;
    bool down = false;
    // Semitones needed below and above the start note.
    int intDown = 0;
    int intUp = 0;
    QColor startColour = Qt::black;
    QColor bottomColour = Qt::black;
    QColor topColour = Qt::black;
};

extern const TPitch pitchC4;
extern const TPitch pitchC5;
extern const TPitch pitchC6;
