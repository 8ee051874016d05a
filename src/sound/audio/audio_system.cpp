#include "sound/audio/audio_system.h"

#include "sound/midi/player/midi_play.h"

TAudioSystem *TAudioSystem::instance()
{
    static TAudioSystem *system = new TAudioSystem;
    return system;
}

TAudioSystem::TAudioSystem()
    : mMidiPlay(new TMidiPlay(this))
{
    mMidiPlay->setOpenPolicy([this] { return midiOutputWanted(); });
}
