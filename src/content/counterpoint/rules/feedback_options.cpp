/*
 * Gives the base pointers to members that are constructed after it, so its constructor may store
 * but not read them.
 */
#include "content/counterpoint/rules/feedback_options.h"

namespace TCounterpoint {

FeedbackOptions::FeedbackOptions()
    : FeedbackOptionsBase({&scoreInDrill, &errorName, &errorLocation, &errorDetail})
{
}

} // namespace TCounterpoint
