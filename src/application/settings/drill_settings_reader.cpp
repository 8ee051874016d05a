// Drill records take their defaults from the program settings, which the drills cannot
// see; the settings hand them over through a reader installed when the application
// object is created.

#include "application/settings/program_settings.h"
#include "core/drill_settings.h"

#include <QtCore/QCoreApplication>

namespace {

TDrillSettings readProgramSettings()
{
    TDrillSettings values;
    const TProgramSettings *settings = TProgramSettings::instance();
    values.delayAfterStopMsecs = settings->mDelayAfterStopMsecs;
    values.scoreDisplay = settings->mScoreDisplay;
    values.readSuppliedLocally = settings->readBuiltInContentLocally();
    return values;
}

void installDrillSettingsReader()
{
    TDrillSettings::setReader(&readProgramSettings);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDrillSettingsReader)
