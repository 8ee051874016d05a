/*
 * Declares a rule that adds just a constructor to the shared beat-pair behaviour.
 */
#pragma once

#include "content/counterpoint/rules/beat_pair_rule.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP40.06 "Contrary 5th".
class R_CP40_06 : public BeatPairRule
{
    Q_DECLARE_TR_FUNCTIONS(R_CP40_06)

public:
    R_CP40_06();
};

} // namespace TCounterpoint
