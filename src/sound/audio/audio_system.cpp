#include "sound/audio/audio_system.h"

#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"

#include <QtCore/QCoreApplication>

TAudioSystem *TAudioSystem::instance()
{
    static TAudioSystem *system = new TAudioSystem;
    return system;
}

TAudioSystem::TAudioSystem()
    : mMidiPlay(new TMidiPlay(this))
{
    mMidiPlay->setOpenPolicy([this] { return midiOutputWanted(); });
    // The player's timer thread ends with the application object, before the process
    // takes down what it uses.
    qAddPostRoutine([] { TAudioSystem::instance()->midiPlay()->shutdown(); });
}

void TAudioSystem::setMidiHub(TMidiHub *hub)
{
    if (hub == mMidiHub)
        return;
    delete mMidiHub;
    mMidiHub = hub;
    if (hub)
        hub->setParent(this);
}
