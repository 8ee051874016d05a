#include "topics/drill/drill_unheard_question.h"

#include "sound/audio/audio_system.h"

bool TDrillUnheardQuestion::heard(Sound sound)
{
    const TAudioSystem *audio = TAudioSystem::instance();
    return sound == Sound::Recording ? audio->wavePlaybackHeard() : audio->midiPlaybackHeard();
}

QString TDrillUnheardQuestion::text()
{
    return tr("No sound output: this question is only heard, and it cannot be played here, so it takes no answer "
              "and is not marked.");
}
