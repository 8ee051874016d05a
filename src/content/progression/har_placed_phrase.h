#pragma once

#include "content/progression/har_position.h"

#include <QtCore/QString>

struct THar_DBPhrase;
class THar_DBSequence;

// A phrase of the data set as laid into the progression, with the cadence that ends it.
struct THar_PlacedPhrase
{
    bool endsWithCadence(bool aural) const { return endExercise || (aural ? endPhraseAural : endPhrase); }

    int phraseNum = 0;
    bool endPhrase = false;
    bool endPhraseAural = false;
    bool endExercise = false;
    const THar_DBSequence *cadence = nullptr;
    QString rhythm;
    THar_Position start;
    THar_Position end;
    const THar_DBPhrase *phrase = nullptr;
};
