/*
 * Stores the events the engine reports for a block: a newer sound or pitch replaces the older one,
 * while notes queue up.
 */
#include "sound/analysis/pitch_event_flagger.h"

void CPitchEventFlagger::handleSound(int time, float level, float smoothedLevel)
{
    mSound = TSound{true, time, level, smoothedLevel};
}

void CPitchEventFlagger::handleNote(int time, int note, bool on)
{
    mNotes.append(TNote{time, note, on});
}

void CPitchEventFlagger::handlePitch(int time, int note, float error, float confidence)
{
    mPitch = TPitch{true, time, note, error, confidence};
}
