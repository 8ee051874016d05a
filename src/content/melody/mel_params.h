#pragma once

#include "content/melody/mel_bar.h"
#include "content/melody/mel_chord_span.h"
#include "content/melody/mel_position.h"
#include "content/music/interval_name.h"
#include "content/music/key.h"
#include "content/music/time_sig.h"

#include <QtCore/QList>

#include <array>

class TMel_NoteSet;

// Everything one melody is made from: what the caller asks for, the generator's working
// state and the result (bars, chord plan, anacrusis length).
class TMel_Params
{
public:
    // Motion types, the index into each weight array.
    enum Motion { Repeat = 0, Step, Leap, TwoSteps, ThreeSteps, NumMotions };
    using Weights = std::array<int, NumMotions>;

    // The note at the position; null when there is none.
    TMel_Note *noteAt(const TMel_Position &position);
    const TMel_Note *noteAt(const TMel_Position &position) const;
    TMel_Position lastPosition() const;
    // The last note that is not a rest; invalid when there is none.
    TMel_Position lastSoundingPosition() const;
    TMel_Position nextPosition(const TMel_Position &position) const;
    // The next (previous) note whose rest flag is rest, across bar lines; invalid when none.
    TMel_Position nextPosition(const TMel_Position &position, bool rest) const;
    TMel_Position previousPosition(const TMel_Position &position, bool rest) const;
    bool hasRest() const;
    bool hasTripletQuaver() const;
    // The span (counted from 1) that starts (ends) at the position; -1 when none does.
    int spanStartingAt(const TMel_Position &position) const;
    int spanEndingAt(const TMel_Position &position) const;

    const TMel_NoteSet *noteSet = nullptr;
    QList<TMel_ChordSpan> chords;
    bool singleTonicChord = false;
    int anacrusisTicks = 0;
    int maxIntervalSemitones = 0;
    TKey workingKey;
    QList<TMel_Bar> bars;
    int timeSig = TTimeSigNS::tsNone;
    TKey key;
    int clef = 0;
    int rhythmLevel = 0;
    int numBars = 0;
    int maxInterval = TIntervalNameNS::intNone;
    bool anacrusis = false;
    bool allowRests = false;
    bool allowTriplets = false;
    int noteSetNum = -1;
    Weights weightsSW{4, 48, 48, 0, 0};
    Weights weightsWW{4, 65, 0, 19, 12};
    Weights weightsSS{1, 40, 59, 0, 0};
    Weights weightsWS{4, 66, 0, 30, 0};
    bool fitToClef = true;
    int octaveShift = 0;
};
