/*
 * Turns the mixer strips into a lookup by channel and pairs each mode's number with its label.
 */
#include "sound/midi/midi_mixer_params.h"

namespace MidiMixer {

QHash<int, int> Params::channelVolumes() const
{
    QHash<int, int> volumes;
    // When two strips name the same channel, the later one replaces the volume of the earlier.
    for (const Channel &channel : channels)
        volumes.insert(channel.channelNum, channel.volume);
    return volumes;
}

TIntTextList modeList()
{
    return TIntTextList({{int(Params::Mode::NotAvailable), QStringLiteral("Not available")},
                         {int(Params::Mode::NoMute), QStringLiteral("Available")},
                         {int(Params::Mode::SingleMute), QStringLiteral("Can mute one voice")},
                         {int(Params::Mode::MultipleMute), QStringLiteral("Can mute any voice")}});
}

} // namespace MidiMixer
