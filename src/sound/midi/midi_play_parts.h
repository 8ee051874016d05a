#pragma once

#include "content/music/key.h"
#include "content/music/time_sig.h"
#include "sound/midi/midi_play_part.h"

#include <QtCore/QList>

// The parts of a score with what the MIDI file's header takes from them.
class TMidiPlayParts : public QList<TMidiPlayPart>
{
public:
    // Puts every entry of a part with a channel on that channel; a percussion part with
    // an instrument also sounds that drum.
    void applyChannels();
    // True when some part holds an entry that is not a rest.
    bool hasNotes() const;
    // Instrument 1 for every part off the percussion channel.
    void setMelodicInstrumentsDefault();
    // The shortest tied chain of any part; 0 when no part has one.
    int shortestPhraseLength() const;

    // Carried to and from the MIDI file by its conversion of parts.
    int anacrusisTicks = 0;
    int notationStartTicks = 0;
    bool headerFlag = false;
    TKey key;
    int tempo = 0; // 0 keeps the file's
    int timeSig = TTimeSigNS::tsNone;

    // How often the music of these parts was played for the question; the drill form
    // counts its plays here.
    int playCount = 0;
};
