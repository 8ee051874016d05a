#pragma once

#include "content/part_writing/rules/feedback_options.h"

namespace TCounterpoint {

// What the student is shown after a counterpoint drill, stored under "feedback".
class FeedbackOptions : public TPartWriting::FeedbackOptionsBase
{
public:
    FeedbackOptions();

    TPartWriting::CheckBoxOption scoreInDrill{QStringLiteral("score_in_drill: Score in drill [default: on]")};
    TPartWriting::CheckBoxOption errorName{QStringLiteral("error_name: Error name [default: on]")};
    TPartWriting::CheckBoxOption errorLocation{QStringLiteral("error_location: Error location [default: on]")};
    TPartWriting::CheckBoxOption errorDetail{QStringLiteral("error_detail: Error detail [default: on]")};
};

} // namespace TCounterpoint
