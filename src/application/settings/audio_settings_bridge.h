#pragma once

class TProgramSettings;
struct TAudioSettings;

// The audio system keeps its own copy of the sound settings, since it cannot see the
// program settings. The program hands them over once they are read, and takes back
// what the audio system changes while it runs (the devices it follows, the volumes it
// stores per device, the MIDI input it gave up, whether the synthesizer plays) before
// the settings are saved.
void audioSettingsFromProgram(const TProgramSettings &settings, TAudioSettings &audio);
void audioSettingsToProgram(const TAudioSettings &audio, TProgramSettings &settings);
