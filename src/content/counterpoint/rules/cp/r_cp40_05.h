/*
 * Declares a rule that adds no check of its own, only a constructor.
 */
#pragma once

#include "content/counterpoint/rules/beat_pair_rule.h"

#include <QtCore/QCoreApplication>

namespace TCounterpoint {

// CP40.05 "Hidden 8ve".
class R_CP40_05 : public BeatPairRule
{
    Q_DECLARE_TR_FUNCTIONS(R_CP40_05)

public:
    R_CP40_05();
};

} // namespace TCounterpoint
