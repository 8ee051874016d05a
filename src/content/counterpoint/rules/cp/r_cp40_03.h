/*
 * Declares a rule whose whole behaviour comes from its constructor arguments and base.
 */
#pragma once

#include "content/counterpoint/rules/beat_pair_rule.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP40.03 "Parallel 8ve".
class R_CP40_03 : public BeatPairRule
{
    Q_DECLARE_TR_FUNCTIONS(R_CP40_03)

public:
    R_CP40_03();
};

} // namespace TCounterpoint
