#pragma once

#include "content/part_writing/model/containers.h"
#include "content/part_writing/model/mapped_note.h"
#include "content/part_writing/model/voice_id.h"

namespace TPartWriting {

// The notes of one melodic line or one event, in musical order (not owned).
class Voice : public List<const MappedNote *>
{
public:
    Voice() = default;

    // "[C4, E4]".
    QString toString() const override;

    VoiceID voiceId;
};

// At most one note per voice identity, ordered by voice identity.
class Voicing : public Map<VoiceID, const MappedNote *>
{
public:
    // "{soprano: G4, alto: E4, ...}".
    QString toString() const override;
};

// Every note per voice identity.
class ComplexVoicing : public Map<VoiceID, Voice>
{
public:
    // "{soprano: [G4], ...}".
    QString toString() const override;
};

} // namespace TPartWriting
