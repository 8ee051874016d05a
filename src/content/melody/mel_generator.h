#pragma once

#include "content/melody/mel_params.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TMidiPlayList;

// Composes short tonal melodies: a rhythm of melody fragments, then a scale degree for every
// sounding note, chosen by the chord plan, the beat and the voice-leading rules. Melodies are
// made in C major or C minor and moved to the caller's key when they are played. Every step
// answers an empty text on success and a developer's diagnostic otherwise; the parameters
// keep what was built so far.
class TMel_Generator
{
public:
    // The notes of the melody as a play list in the caller's key and clef. With maxNotes above
    // 0 the notes before the last are dropped from the end until that many remain.
    static void appendMelodyNotes(TMel_Params &params, TMidiPlayList &out, int maxNotes,
                                  QList<int> *degreesOut = nullptr);
    static QString generate_notes(TMel_Params &params);
    static QString generate_rhythm(TMel_Params &params);
    static QString generateMelody(TMel_Params &params);
    // Pitches for a rhythm made elsewhere: only the durations of its notes are taken.
    static QString generateMelodyForRhythm(TMel_Params &params, int timeSig, int numBars,
                                           const QList<TMel_Bar> &rhythm);
    // A rhythm whose sounding notes take degrees drawn from the list, in the tonic's octave,
    // without note set, chord plan or rules. The rhythm's error is passed on; a rhythm
    // without a sounding note (a bar count other than 1, 2, 4 or 8) is an error too.
    static QString generateRandomDegrees(TMel_Params &params, const QList<int> &degrees);
    static QString melodyGenerate(TMel_Params &params);

private:
    static QString chooseNextNote(TMel_Params &params, const TMel_Position &previous, const TMel_Position &target,
                                  const TMel_Params::Weights &weights, const QString &beatCode);
    static void setWorkingKey(TMel_Params &params);
};
