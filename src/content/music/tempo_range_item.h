#pragma once

#include "database/translated/translated_field.h"

// A named range of tempos (beats per minute), both ends included.
class TTempoRangeItem
{
public:
    int tempoRangeNum = 0;
    TTranslatedField<43> name;
    int sequence = 0;
    int from = 0;
    int to = 0;
};
