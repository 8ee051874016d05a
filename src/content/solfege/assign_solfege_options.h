#pragma once

#include "content/solfege/solfege_options.h"

#include <optional>

// Makes target hold what source holds: the options when source has them (assigned over
// the target's own, or copied into a target that had none), else nothing.
inline void assignSolfegeOptions(std::optional<TSolfegeOptions> &target, const std::optional<TSolfegeOptions> &source)
{
    if (source) {
        if (target)
            *target = *source;
        else
            target.emplace(*source);
    } else {
        target.reset();
    }
}
