#pragma once

#include "content/part_writing/model/containers.h"

namespace TPartWriting {

// A value of the fixed vocabulary of the analysis: truth values and degree functions.
// Numbered apart from SE, which names some of the same words under other numbers.
class S : public ToString
{
public:
    enum Value : int {
        Invalid = 0,
        True = 1,
        False = 2,
        Tonic = 3,
        Supertonic = 4,
        Mediant = 5,
        SubDominant = 6,
        Dominant = 7,
        SubMediant = 8,
        LeadingTone = 9,
        Undefined = 10,
    };

    constexpr S(Value value = Invalid) : value(value) {}

    // The name from sValueNames, else "S::no mapping defined for enum value <n>".
    QString toString() const override;

    friend bool operator==(const S &a, const S &b) { return a.value == b.value; }
    friend bool operator<(const S &a, const S &b) { return a.value < b.value; }

    Value value = Invalid;
};

// The names of the S values, 0 "invalid" .. 10 "undefined".
extern const BiMap<S::Value, QString> sValueNames;

} // namespace TPartWriting
