#include "application/settings/audio_settings_bridge.h"

#include "application/settings/program_settings.h"
#include "sound/audio/audio_settings.h"

void audioSettingsFromProgram(const TProgramSettings &settings, TAudioSettings &audio)
{
    audio.waveOutputDevice = settings.mWaveOutputDevice;
    audio.currentWaveOutputDevice = settings.mCurrentWaveOutputDevice;
    audio.waveAutoSwitch = settings.mWaveAutoSwitch;
    audio.waveFadeupStart = settings.mWaveFadeupStart;
    audio.waveFadeupMs = settings.mWaveFadeupMs;
    audio.waveExtractAdjustStartZero = settings.mWaveExtractAdjustStartZero;

    audio.midiOutputDevice = settings.mMidiOutputDevice;
    audio.midiInputDevice = settings.mMidiInputDevice;
    audio.midiGmReset = settings.mMidiGmReset;
    audio.midiOutput = settings.mMidiOutput;
    audio.midiInput = settings.mMidiInput;
    audio.midiThrough = settings.mMidiThrough;
    audio.midiOutputForTapping = settings.mMidiOutputForTapping;
    audio.midiOutputLatencyAdjustMsecs = settings.mMidiOutputLatencyAdjust;

    audio.micInputDevice = settings.mMicInputDevice;
    audio.fallbackMicInputDevice = settings.mDefaultMicInputDevice;
    audio.micInput = settings.mMicInput;
    audio.appUsesWaveIn = settings.appUsesWaveIn();
    audio.delayAfterStopMsecs = settings.mDelayAfterStopMsecs;

    audio.soundOutputVolumes = settings.mSoundOutputVolumes;
    audio.midiMasterVolumes = settings.mMidiMasterVolumes;
    audio.microphoneVolumes = settings.mMicrophoneVolumes;
}

void audioSettingsToProgram(const TAudioSettings &audio, TProgramSettings &settings)
{
    settings.mCurrentWaveOutputDevice = audio.currentWaveOutputDevice;
    settings.mMicInputDevice = audio.micInputDevice;
    settings.mMidiInput = audio.midiInput;
    settings.mSoundOutputVolumes = audio.soundOutputVolumes;
    settings.mMidiMasterVolumes = audio.midiMasterVolumes;
    settings.mMicrophoneVolumes = audio.microphoneVolumes;
    settings.mSynthesizerActive = audio.synthesizerActive;
}
