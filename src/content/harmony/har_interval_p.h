#pragma once

#include "content/music/sca_deg.h"

// An interval above a chord root: the degree of the root's major scale and an alteration
// (1 raised, -1 lowered).
class THar_Interval : public TScaDeg
{
public:
    using TScaDeg::TScaDeg;
};
