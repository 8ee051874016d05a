// Drills decide which answer controllers a question offers without seeing the program
// settings; the settings hand them the MIDI input switch through a reader installed when
// the application object is created.

#include "application/settings/program_settings.h"
#include "core/controller_settings.h"

#include <QtCore/QCoreApplication>

namespace {

TControllerSettings readProgramSettings()
{
    TControllerSettings values;
    values.midiInput = TProgramSettings::instance()->mMidiInput;
    return values;
}

void installControllerSettingsReader()
{
    TControllerSettings::setReader(&readProgramSettings);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installControllerSettingsReader)
