#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// What the metronome clicks in simple, compound and other time signatures, and the
// percussion keys it sounds (0 for silence).
class TMetronomeOptions
{
    Q_GADGET
    Q_PROPERTY(TMetronomeOptions::Type type_simple MEMBER type_simple)
    Q_PROPERTY(TMetronomeOptions::Type type_compound MEMBER type_compound)
    Q_PROPERTY(TMetronomeOptions::Type type_other MEMBER type_other)
    Q_PROPERTY(int start MEMBER start)
    Q_PROPERTY(int beat MEMBER beat)

public:
    enum class Type {
        EachBeat = 0,
        EachPulse,
        EachBar
    };
    Q_ENUM(Type)

    friend bool operator==(const TMetronomeOptions &a, const TMetronomeOptions &b) = default;

    // What to click in a time signature (by its code): compound, else irregular, else simple.
    Type typeFor(int timeSigCode) const;

    Type type_simple = Type::EachBeat;
    Type type_compound = Type::EachBeat;
    Type type_other = Type::EachBeat;
    int start = 0; // MIDI note of the click on the first beat of a bar
    int beat = 0;  // MIDI note of the clicks on the other beats
};

Q_DECLARE_METATYPE(TMetronomeOptions)
