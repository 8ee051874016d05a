#pragma once

#include <QtCore/QObject>

class TMidiPlay;

// The one audio object of the process, created on first use and never destroyed. It owns
// the MIDI player.
class TAudioSystem : public QObject
{
    Q_OBJECT

public:
    static TAudioSystem *instance();

    TMidiPlay *midiPlay() const { return mMidiPlay; }
    // Whether the MIDI output is meant to be open (the hub enabled and the output wished
    // open); the player opens a closed output on play only then.
    bool midiOutputWanted() const { return true; }
    // Stops the sound of a wave output; there is none to stop yet.
    void stopWavePlay() {}

private:
    TAudioSystem();

    TMidiPlay *mMidiPlay;
};
