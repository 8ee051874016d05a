#include "sound/midi/midi_logging_p.h"

Q_LOGGING_CATEGORY(lcSmf, "kd.sound.midi.smf")
// The player's categories show warnings and worse unless debugging is switched on.
Q_LOGGING_CATEGORY(lcMidiPlay, "kd.sound.midi.midiplay", QtWarningMsg)
Q_LOGGING_CATEGORY(lcMidiPlayPlay, "kd.sound.midi.midiplay.play", QtWarningMsg)
Q_LOGGING_CATEGORY(lcMidiDevices, "kd.sound.midi.alsa")
Q_LOGGING_CATEGORY(lcFluidsynth, "kd.sound.midi.fluidsynth")
