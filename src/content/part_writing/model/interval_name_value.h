#pragma once

#include "content/music/interval_name.h"
#include "content/part_writing/model/to_string.h"

namespace TPartWriting {

// An interval name of the music-theory layer as a value of the engine.
class IntervalName : public ToString
{
public:
    constexpr IntervalName(TIntervalNameNS::TIntervalName value = TIntervalNameNS::intNone) : value(value) {}

    // The enumeration key without its "int" prefix: "Maj3", "Per5", "None".
    QString toString() const override;

    friend bool operator==(const IntervalName &a, const IntervalName &b) { return a.value == b.value; }
    friend bool operator<(const IntervalName &a, const IntervalName &b) { return a.value < b.value; }

    TIntervalNameNS::TIntervalName value = TIntervalNameNS::intNone;
};

} // namespace TPartWriting
