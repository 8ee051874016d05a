#pragma once

#include "content/melody/mel_rhythm_frag.h"

#include <memory>
#include <vector>

// The melody rhythm fragments of the content database. One list for the process, filled
// after sign-in on the GUI thread and only read between loads.
class TMel_RhythmFragList : public std::vector<std::unique_ptr<TMel_RhythmFrag>>
{
public:
    static TMel_RhythmFragList &instance();
};
