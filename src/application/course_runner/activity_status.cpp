/*
 * Copies a drill's settings into the toolbar's controller flags and leaves the texts and other
 * flags alone.
 */
#include "application/course_runner/activity_status.h"

#include "content/topics/topic.h"
#include "topics/drill/drill.h"

void TActivityStatus::setDrillControllers(const TDrill &drill)
{
    showTempo = drill.tempoAdjustable;
    tempoEnabled = drill.tempoAdjustable;
    showMetronome = drill.userMayChangeMetronome;
    metronomeOn = drill.useMetronome;
    // A drill without a topic counts as not singing.
    showSpeaker = !drill.topic || !drill.topic->singing;
    showMixer = drill.isMixerAvailable();
}
