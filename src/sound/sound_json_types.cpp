// The sound area's value types in the JSON value registry.

#include "core/json/json_registry.h"
#include "sound/instruments/controller_options.h"
#include "sound/midi/midi_mixer_params.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"

#include <QtCore/QCoreApplication>

namespace {

void registerSoundJsonTypes()
{
    // Play lists travel in variants only, never as JSON.
    qRegisterMetaType<TMidiPlayList>("TMidiPlayList");

    registerJsonConverters<ControllerOptions::NamesOnKeys>();
    registerJsonConverters<MidiMixer::Params::Mode>();
    registerJsonConverters<MidiMixer::Channel>();
    registerJsonConverters<MidiMixer::Params>();
    registerJsonConverters<QList<MidiMixer::Channel>>();
    registerJsonConverters<std::optional<MidiMixer::Params>>();
    registerJsonConverters<QSharedPointer<TSMF>>();
}

} // namespace

// Runs inside the application object's constructor, before any value is converted.
Q_COREAPP_STARTUP_FUNCTION(registerSoundJsonTypes)
