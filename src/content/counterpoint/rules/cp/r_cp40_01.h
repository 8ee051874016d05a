/*
 * Declares a rule that adds just a constructor and leaves the checking to its base.
 */
#pragma once

#include "content/counterpoint/rules/beat_pair_rule.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP40.01 "Parallel Unison".
class R_CP40_01 : public BeatPairRule
{
    Q_DECLARE_TR_FUNCTIONS(R_CP40_01)

public:
    R_CP40_01();
};

} // namespace TCounterpoint
