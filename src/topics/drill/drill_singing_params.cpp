#include "topics/drill/drill_singing_params.h"

#include "core/drill_settings.h"

TDrill::SingingParams::SingingParams()
    : delayAfterStopMsecs(TDrillSettings::current().delayAfterStopMsecs)
{
}
