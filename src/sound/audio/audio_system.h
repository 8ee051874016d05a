#pragma once

#include <QtCore/QObject>

class TMidiHub;
class TMidiPlay;

// The one audio object of the process, created on first use and never destroyed. It owns
// the MIDI player and the MIDI hub.
class TAudioSystem : public QObject
{
    Q_OBJECT

public:
    static TAudioSystem *instance();

    TMidiPlay *midiPlay() const { return mMidiPlay; }

    // The hub of the notes the student plays; null until one is installed.
    TMidiHub *midiHub() const { return mMidiHub; }
    // Takes the hub over and deletes the one it replaces (tests install a recording hub).
    void setMidiHub(TMidiHub *hub);

    // Whether the MIDI output is meant to be open (the hub enabled and the output wished
    // open); the player opens a closed output on play only then.
    bool midiOutputWanted() const { return true; }
    // Stops the sound of a wave output; there is none to stop yet.
    void stopWavePlay() {}

private:
    TAudioSystem();

    TMidiPlay *mMidiPlay;
    TMidiHub *mMidiHub = nullptr;
};
