#pragma once

#include "content/part_writing/model/containers.h"
#include "content/part_writing/model/string_enum.h"
#include "content/part_writing/model/symbol_value.h"
#include "content/part_writing/model/voice_stack.h"

namespace TPartWriting {

// Registers the texts of SE and of ForwardReverse when it is built, at start-up.
class EnumStringsRegistrar
{
public:
    EnumStringsRegistrar();
};

extern const EnumStringsRegistrar enumStringsRegistrar;

// The voice layout of each kind of score (satb, instruments, cpAbove, cpBelow).
extern const Map<SE, VoiceStack> voiceStacks;

// Degree functions and scale-degree numbers: invalid -2, tonic 1 .. leading_tone 7.
extern const BiMap<S, int> scaleDegreeNumbers;

} // namespace TPartWriting
