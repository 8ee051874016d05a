#include "topics/drill/drill_singing_params.h"

namespace {

// The factory value of the program setting "program/delay_after_stop_msecs".
constexpr int DefaultDelayAfterStopMsecs = 1000;

} // namespace

TDrill::SingingParams::SingingParams()
    : delayAfterStopMsecs(DefaultDelayAfterStopMsecs)
{
}
