#pragma once

#include <QtCore/QMap>
#include <QtCore/QString>

// What the audio system takes from the program settings, and the few run-time values it
// changes there (current devices, per-device volumes, the synthesizer flag). The program
// fills it at load and reads the changed values back before it saves.
struct TAudioSettings
{
    // Wave output.
    QString waveOutputDevice;        // configured
    QString currentWaveOutputDevice; // run-time: followed on device events
    bool waveAutoSwitch = true;
    bool waveFadeupStart = false;
    int waveFadeupMs = 100;
    bool waveExtractAdjustStartZero = false;

    // MIDI.
    QString midiOutputDevice;
    QString midiInputDevice;
    bool midiGmReset = true;
    bool midiOutput = true;  // the school's switch
    bool midiInput = true;   // cleared in memory when no input device can be chosen
    bool midiThrough = true;
    // Taps sound as a drum note on the MIDI output rather than as the drum's sample.
    bool midiOutputForTapping = false;
    // Added to the MIDI output's latency when a tap is timed (the tapping delay setting).
    int midiOutputLatencyAdjustMsecs = 0;

    // Microphone.
    QString micInputDevice;      // the current microphone, followed on device events
    QString fallbackMicInputDevice; // not stored; set by the first-run set-up
    bool micInput = true;
    bool appUsesWaveIn = true;
    int delayAfterStopMsecs = 1000;

    // Per-device values: device name to percent or volume.
    QMap<QString, int> soundOutputVolumes;
    QMap<QString, int> midiMasterVolumes;
    QMap<QString, int> microphoneVolumes;

    // Written by the audio system: the MIDI output in use is the software synthesizer.
    bool synthesizerActive = false;
};
