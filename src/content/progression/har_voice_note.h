#pragma once

#include "content/music/sca_deg.h"

// One voice of a chord: its degree (-1 for none), its MIDI pitch (0 for none) and whether
// the degree was prescribed by a sequence's voice leading.
class THar_VoiceNote : public TScaDeg
{
public:
    int pitch = 0;
    bool fixed = false;
};
