/*
 * Declares a rule that differs from its base only in what the constructor sets.
 */
#pragma once

#include "content/counterpoint/rules/beat_pair_rule.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP40.04 "Hidden 5th".
class R_CP40_04 : public BeatPairRule
{
    Q_DECLARE_TR_FUNCTIONS(R_CP40_04)

public:
    R_CP40_04();
};

} // namespace TCounterpoint
