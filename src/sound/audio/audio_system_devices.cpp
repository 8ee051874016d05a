#include "sound/audio/audio_system.h"

// The device side of the audio system: opening the devices the settings name, following
// devices that come and go, the microphone and the background start of the MIDI system.
// Until it is filled in every operation reports that nothing could be opened.

void TAudioSystem::startMidiSystem() {}

std::optional<TTaskResult> TAudioSystem::midiSystemStartResult() const
{
    return std::nullopt;
}

void TAudioSystem::waitForSoundFont(QWidget *) {}

void TAudioSystem::openMidiDevices(QWidget *)
{
    mDevicesOpened = true;
}

bool TAudioSystem::openMidiOutput(QWidget *)
{
    return false;
}

bool TAudioSystem::openMidiInput(QWidget *)
{
    return false;
}

void TAudioSystem::setMidiOutVolume(int, bool) {}

bool TAudioSystem::openWaveInput(QWidget *)
{
    return false;
}

bool TAudioSystem::openMicrophone(QWidget *, bool)
{
    return false;
}

void TAudioSystem::startWaveRecording(bool) {}

void TAudioSystem::stopWaveInRecording(bool) {}

void TAudioSystem::shutdownAudio() {}

void TAudioSystem::suspendForDeactivation() {}

void TAudioSystem::restoreAfterActivation(QWidget *) {}

void TAudioSystem::waveOutDeviceChanged(QString, bool) {}

void TAudioSystem::waveInDeviceChanged(QString, bool) {}

void TAudioSystem::waveDeviceNameChanged(bool, QString, QString) {}

void TAudioSystem::noteOff(TNoteNameNS::TNoteName, int)
{
    mDelayedStopPending = false;
}
