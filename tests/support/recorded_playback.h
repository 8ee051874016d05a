#pragma once

#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_system_null.h"

#include <QtCore/QString>
#include <QtCore/QStringList>

// The program's players on test devices: the MIDI player sends to a recording output and
// the wave output is a null one, both on clocks that only the test moves.
class TRecordedPlayback
{
public:
    TRecordedPlayback() = default;
    TRecordedPlayback(const TRecordedPlayback &) = delete;
    TRecordedPlayback &operator=(const TRecordedPlayback &) = delete;

    // Hands the devices to the audio system and opens the MIDI player; empty on success,
    // else the player's error.
    QString attach()
    {
        TAudioSystem *audio = TAudioSystem::instance();
        audio->setWaveSystem(&waves);
        TMidiPlay *player = audio->midiPlay();
        player->setOutput(&output);
        player->setClock(&clock);
        const QString error = player->setOpen(true);
        clock.settle();
        return error;
    }

    // Stops all sound and takes the devices back from the audio system.
    void detach()
    {
        TAudioSystem *audio = TAudioSystem::instance();
        audio->stopAll();
        audio->midiPlay()->setOutput(nullptr);
        audio->midiPlay()->setClock(nullptr);
        audio->setWaveSystem(nullptr);
    }

    TManualSteadyClock clock;
    TMidiOutputRecorder output{QStringLiteral("recorder"), &clock};
    TManualWaveClock waveClock;
    TWaveSystemNull waves{QStringList(), QStringList{QStringLiteral("Speakers")}, &waveClock};
};
