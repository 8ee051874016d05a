#pragma once

#include "sound/audio/audio_system.h"
#include "sound/midi/devices/midi_output_recorder.h"
#include "sound/midi/devices/midi_system_null.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/wave_system_null.h"

#include "jumping_clock.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QStringList>

#include <memory>

// The devices a test gives the sound settings: MIDI ports that record what they are sent
// on a clock only the test moves, one of them the built-in synthesizer, scripted MIDI
// inputs, and wave devices that come, go and are renamed when the test says.
class TScriptedMidiSystem : public TMidiSystemNull
{
public:
    class TSynthesizerRecorder : public TMidiOutputRecorder
    {
    public:
        using TMidiOutputRecorder::TMidiOutputRecorder;
        bool isSynthesizer() const override { return true; }
    };

    static inline const QString SynthesizerName = QStringLiteral("Built-in synthesizer");

    TScriptedMidiSystem(const QStringList &inputs, const QStringList &ports, TSteadyClock *clock)
        : TMidiSystemNull(inputs, {})
    {
        mOutputs.append(new TSynthesizerRecorder(SynthesizerName, clock));
        for (const QString &port : ports)
            mOutputs.append(new TMidiOutputRecorder(port, clock));
    }

    TMidiOutputRecorder *recorder(int index) const { return static_cast<TMidiOutputRecorder *>(mOutputs.at(index)); }
};

// The script in place in the audio system while it lives; the hub is a fresh one, the
// audio system's waits pass at once and the General MIDI reset is not played.
class TSoundDevicesScript
{
public:
    TSoundDevicesScript(const QStringList &midiInputs, const QStringList &midiPorts, const QStringList &waveOutputs,
                        const QStringList &waveInputs = {})
        : midi(new TScriptedMidiSystem(midiInputs, midiPorts, &clock))
        , waves(waveInputs, waveOutputs)
    {
        TMidiSystem::install(midi);
        TAudioSystem *audio = TAudioSystem::instance();
        audio->setClock(&audioClock);
        audio->setMidiHub(new TMidiHub);
        audio->setWaveSystem(&waves);
        audio->midiPlay()->setClock(&clock);
        audio->settings().midiGmReset = false;
    }

    ~TSoundDevicesScript()
    {
        TAudioSystem *audio = TAudioSystem::instance();
        audio->stopAll();
        audio->midiPlay()->setOutput(nullptr);
        audio->midiPlay()->setClock(nullptr);
        audio->setWaveSystem(nullptr);
        audio->setMidiHub(nullptr);
        audio->setClock(nullptr);
        TMidiSystem::install(new TMidiSystemNull({}, {}));
    }

    TSoundDevicesScript(const TSoundDevicesScript &) = delete;
    TSoundDevicesScript &operator=(const TSoundDevicesScript &) = delete;

    // Moves the player's clock until what it plays has ended (a minute at most); false when
    // it still plays.
    bool playToEnd()
    {
        TMidiPlay *player = TAudioSystem::instance()->midiPlay();
        for (int step = 0; step < 6000 && player->isPlaying(); ++step) {
            clock.advanceMsecs(10);
            QCoreApplication::processEvents();
        }
        return !player->isPlaying();
    }

    TManualSteadyClock clock;
    TJumpingClock audioClock;
    TScriptedMidiSystem *midi;
    TWaveSystemNull waves;
};
