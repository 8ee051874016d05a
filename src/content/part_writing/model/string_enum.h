#pragma once

#include "content/part_writing/model/containers.h"

#include <QtCore/QList>
#include <QtCore/QPair>

namespace TPartWriting {

// The registry of enumeration texts: for each registered type, its numbers and texts.
class TypeMap : public Map<TypeIndex, BiMap<int, QString>>
{
public:
    constexpr TypeMap() = default;

    // "{<type>: {bimap size , f: n, r: n, 0 <-> text, ...}, ...}".
    QString toString() const override;
};

// The one registry of the program. Constant-initialised, so it is ready before any start-up
// registration runs, whatever the order of the sources.
extern constinit TypeMap enumStringRegistry;

// A numbered value that takes its text from the registry, under its own dynamic type.
class StringEnum : public ToString
{
public:
    constexpr StringEnum(int value = 0) : value(value) {}

    // The registry holds a table for the dynamic type, and the table holds the number.
    bool isValid() const;
    // The registered text; "no strings defined for enum <type>" when the type has no table,
    // "invalid enum value <n> for type <type>" when the table lacks the number.
    QString toString() const override;

    friend bool operator==(const StringEnum &a, const StringEnum &b) { return a.value == b.value; }
    friend bool operator<(const StringEnum &a, const StringEnum &b) { return a.value < b.value; }

    int value = 0;
};

// The engine's string enumeration: voice names, kinds of score, degree functions.
class SE : public StringEnum
{
public:
    enum Name : int {
        True = 0,
        False = 1,
        Invalid = 2,
        Upper = 3,
        Lower = 4,
        Soprano = 5,
        Alto = 6,
        Tenor = 7,
        Bass = 8,
        Counterpoint = 9,
        CantusFirmus = 10,
        Satb = 11,
        Instruments = 12,
        CpAbove = 13,
        CpBelow = 14,
        FourPart = 15,
        Tonic = 16,
        Supertonic = 17,
        Mediant = 18,
        SubDominant = 19,
        Dominant = 20,
        SubMediant = 21,
        LeadingTone = 22,
    };

    using StringEnum::StringEnum;
};

// A tag type whose table (0 "forward", 1 "reverse") is registered beside that of SE.
class ForwardReverse
{
};

// Stores the table of the pairs under the type, replacing an earlier table of that type.
void registerEnumStrings(const TypeIndex &type, const QList<QPair<int, QString>> &pairs);

template<typename T>
void registerEnumStrings(const QList<QPair<int, QString>> &pairs)
{
    registerEnumStrings(TypeIndex(typeid(T)), pairs);
}

// Registers the 23 texts of SE, 0 "true" .. 22 "leading_tone".
void registerEnumStrings();
// Registers the table of ForwardReverse.
void registerForwardReverseStrings();

} // namespace TPartWriting
