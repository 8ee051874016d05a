/*
 * Declares a rule that relies on its base for everything but its setup.
 */
#pragma once

#include "content/counterpoint/rules/beat_pair_rule.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP40.07 "Contrary 8ve".
class R_CP40_07 : public BeatPairRule
{
    Q_DECLARE_TR_FUNCTIONS(R_CP40_07)

public:
    R_CP40_07();
};

} // namespace TCounterpoint
