/*
 * Describes the playing of a score with four small value types that build on one another. A
 * request joins a shared score to optional parameters, which in turn hold optional metronome,
 * mixer and aChoCom settings. The response carries the resulting sequence with optional mixer
 * settings. Copies are cheap in their scores and sequences, since these are shared and not
 * duplicated.
 */
#pragma once

#include "content/music/metronome_options.h"
#include "notation/model/notation_score.h"
#include "sound/midi/midi_mixer_params.h"
#include "sound/midi/smf.h"
#include "topics/drill/drill.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>

#include <optional>

// How a score is played, and the request and response that ask for it to be played.

class TDrill::PlayNotationAChoCom
{
    Q_GADGET
    Q_PROPERTY(bool melodic MEMBER melodic)
    Q_PROPERTY(int duration MEMBER duration)

public:
    friend bool operator==(const PlayNotationAChoCom &a, const PlayNotationAChoCom &b) = default;

    bool melodic = false;
    int duration = 1;
};

// Must follow PlayNotationAChoCom, because std::optional stores its value inline and needs the
// complete type.
class TDrill::PlayNotationParams
{
    Q_GADGET
    Q_PROPERTY(std::optional<TMetronomeOptions> metronome MEMBER metronome)
    Q_PROPERTY(std::optional<MidiMixer::Params> mixer MEMBER mixer)
    Q_PROPERTY(std::optional<TDrill::PlayNotationAChoCom> aChoCom MEMBER aChoCom)

public:
    friend bool operator==(const PlayNotationParams &a, const PlayNotationParams &b) = default;

    std::optional<TMetronomeOptions> metronome;
    std::optional<MidiMixer::Params> mixer;
    // Empty is not the same as default: an absent value compares unequal to a present one holding
    // melodic false and duration 1.
    std::optional<PlayNotationAChoCom> aChoCom;
};

class TDrill::PlayNotationRequest
{
    Q_GADGET
    Q_PROPERTY(QSharedPointer<TNotationScore> notation MEMBER notation)
    Q_PROPERTY(std::optional<TDrill::PlayNotationParams> params MEMBER params)

public:
    friend bool operator==(const PlayNotationRequest &a, const PlayNotationRequest &b) = default;

    // Compared by pointer, so requests for two clones of one score are unequal even when the music
    // is identical.
    QSharedPointer<TNotationScore> notation;
    std::optional<PlayNotationParams> params;
};

class TDrill::PlayNotationResponse
{
    Q_GADGET
    Q_PROPERTY(QSharedPointer<TSMF> playSMF MEMBER playSMF)
    Q_PROPERTY(std::optional<MidiMixer::Params> mixerParams MEMBER mixerParams)

public:
    friend bool operator==(const PlayNotationResponse &a, const PlayNotationResponse &b) = default;

    QSharedPointer<TSMF> playSMF;
    std::optional<MidiMixer::Params> mixerParams;
};

Q_DECLARE_METATYPE(TDrill::PlayNotationAChoCom)
Q_DECLARE_METATYPE(TDrill::PlayNotationParams)
Q_DECLARE_METATYPE(TDrill::PlayNotationRequest)
Q_DECLARE_METATYPE(TDrill::PlayNotationResponse)
