#pragma once

#include "content/rhythm/rhythm_style_item.h"
#include "database/translated/translated_string.h"

#include <memory>
#include <vector>

// One rhythm style: its name and its MIDI files, in the order the database gave them.
class TRhythmStyleList
{
public:
    static constexpr char trContext[] = "TRhythmStyleData";

    std::vector<std::unique_ptr<TRhythmStyleItem>> items;
    TTranslatedString<trContext> name;
};
