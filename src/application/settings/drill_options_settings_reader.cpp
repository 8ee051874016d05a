// Chord labels of drills follow the "Chord Progressions" setting, which the drill options
// cannot see; the settings hand it over through a reader installed when the application
// object is created.

#include "application/settings/program_settings.h"
#include "content/drill_options.h"

#include <QtCore/QCoreApplication>

namespace {

// The setting is on for letters (I, Ib) and off for figured bass (I, I6).
bool readFiguredBass()
{
    return !TProgramSettings::instance()->mLangChopro;
}

void installDrillOptionsSettingsReader()
{
    TDrillOptions::setFiguredBassReader(&readFiguredBass);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installDrillOptionsSettingsReader)
