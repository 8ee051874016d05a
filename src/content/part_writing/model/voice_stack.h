#pragma once

#include "content/part_writing/model/containers.h"
#include "content/part_writing/model/string_enum.h"

namespace TPartWriting {

// A place in the score as a value of the engine: part and voice index from 0.
class VoiceIndex : public ToString
{
public:
    VoiceIndex(int part = 0, int voice = 0) : part(part), voice(voice) {}

    // "{p v}".
    QString toString() const override;

    int part = 0;
    int voice = 0;
};

// A named voice and its place.
class VoiceNameIndex : public ToString
{
public:
    VoiceNameIndex(SE name = SE(), VoiceIndex index = VoiceIndex()) : name(name), index(index) {}

    // "soprano: {0 0}".
    QString toString() const override;

    SE name;
    VoiceIndex index;
};

// The named places of one kind of score, highest voice first.
class VoiceStack : public List<VoiceNameIndex>
{
public:
    VoiceStack() = default;
    VoiceStack(std::initializer_list<VoiceNameIndex> entries);
};

} // namespace TPartWriting
