#pragma once

#include "content/part_writing/model/containers.h"

#include <QtCore/QTextStream>

namespace TPartWriting {

// A voice identified by where it sits: the index of its part in the score and of the voice
// within the part's measure, both from 0; (-1, -1) has no place yet. Ordered by part, then
// voice.
struct VoiceID
{
    int part = -1;
    int voice = -1;

    // "soprano", "alto", "tenor", "bass" for the four places of the two-staff score, else
    // "{part: p, voice: v}".
    QString toString() const;

    friend bool operator==(const VoiceID &a, const VoiceID &b) = default;
    friend bool operator<(const VoiceID &a, const VoiceID &b)
    {
        return a.part != b.part ? a.part < b.part : a.voice < b.voice;
    }
};

QTextStream &operator<<(QTextStream &stream, const VoiceID &id);

struct VoiceIDPair
{
    VoiceID first;
    VoiceID second;

    // "soprano-alto".
    QString toString() const;

    friend bool operator==(const VoiceIDPair &a, const VoiceIDPair &b) = default;
};

QTextStream &operator<<(QTextStream &stream, const VoiceIDPair &pair);

// Pairs of voices made from a name: "fourpart_voice_pairs" gives the six pairs of the four
// voices (soprano-alto .. tenor-bass); any other name gives none.
class VoiceIDPairs : public List<VoiceIDPair>
{
public:
    explicit VoiceIDPairs(const QString &name);
};

} // namespace TPartWriting
