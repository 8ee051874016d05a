#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// Which cadences a question wants. Cadence assessors keep it as a property, so the
// property names are part of their stored state.
class TCadenceFilter
{
    Q_GADGET
    Q_PROPERTY(int cadType1 MEMBER cadType1)
    Q_PROPERTY(int cadType2 MEMBER cadType2)
    Q_PROPERTY(int terminology MEMBER terminology)
    Q_PROPERTY(bool useMajor MEMBER useMajor)
    Q_PROPERTY(bool useMelody MEMBER useMelody)
    Q_PROPERTY(bool useNames MEMBER useNames)

public:
    friend bool operator==(const TCadenceFilter &a, const TCadenceFilter &b) = default;

    int cadType1 = 0;
    int cadType2 = 0;
    int terminology = 0; // a TCadenceTerminologyNS::TCadenceTerminology
    bool useMajor = true;
    bool useMelody = false;
    bool useNames = true; // compare cadence type identifiers (true) or chord identifiers
};

Q_DECLARE_METATYPE(TCadenceFilter)
