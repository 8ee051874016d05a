#include "content/music/sca_deg.h"

TScaDeg::TScaDeg(int scaleDegree, int accidental)
    : scaleDegree(scaleDegree)
    , accidental(accidental)
{
}

TScaDeg::~TScaDeg() = default;
