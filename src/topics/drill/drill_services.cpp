/*
 * Gives drill forms their default behaviour: the optional steps do nothing, and stopping or
 * changing tempo acts on the one shared audio system.
 */
#include "topics/drill/drill_services.h"

#include "sound/audio/audio_system.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"

TDrillServices::~TDrillServices() = default;

QString TDrillServices::isAnswerComplete()
{
    // Empty means complete, so a form that does not override this accepts any answer.
    return QString();
}

void TDrillServices::playQuestion()
{
}

void TDrillServices::retry()
{
}

void TDrillServices::scrapeDrill()
{
}

void TDrillServices::stopPlaying()
{
    // Stopped first, so a delayed play cannot start after the sound has been silenced.
    playDelayTimer.stop();
    TAudioSystem::instance()->stopAll();
}

void TDrillServices::setQuestionTempo(int tempo)
{
    TMidiPlay *player = TAudioSystem::instance()->midiPlay();
    questionTimeSig = player->timeSig();
    questionTempo = tempo;
    player->setHandSetTempo(true);
    if (TMidiHub *hub = TAudioSystem::instance()->midiHub()) {
        hub->setTempo(questionTempo);
        hub->setTimeSig(questionTimeSig);
    }
    if (rememberTempo) {
        // These are static, so the choice reaches forms created later.
        lastTempo = questionTempo;
        lastTimeSig = questionTimeSig;
    }
}
