/*
 * Defines the sound code's logging categories, which Qt's logging rules can switch by name.
 */
#include "sound/media/audio_logging_p.h"

Q_LOGGING_CATEGORY(lcWave, "kd.sound.wave")
Q_LOGGING_CATEGORY(lcWaveAlsa, "kd.sound.wave.alsa")
Q_LOGGING_CATEGORY(lcCompressedSource, "kd.sound.wave.mf_source")
Q_LOGGING_CATEGORY(lcOggSource, "kd.sound.wave.ogg_source")
Q_LOGGING_CATEGORY(lcOpusSource, "kd.sound.wave.opus_source")
