/*
 * Holds a device's name and owns its volume control, whose level reads 1.0 without one.
 */
#include "sound/wave/wave_input.h"

#include "sound/wave/volume_control.h"

TWaveInput::TWaveInput(const QString &name)
    : mName(name)
{
    setObjectName(QStringLiteral("TWaveInput"));
}

TWaveInput::~TWaveInput()
{
    delete mVolumeControl;
}

float TWaveInput::inputLevel()
{
    return mVolumeControl ? mVolumeControl->volume() : 1.0f;
}
