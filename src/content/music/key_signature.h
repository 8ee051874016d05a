#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// A key signature: how many accidentals, and whether they are sharps or flats.
class TKeySignature
{
    Q_GADGET
    Q_PROPERTY(int accidentals MEMBER accidentals)
    Q_PROPERTY(bool sharps MEMBER sharps)

public:
    TKeySignature() = default;
    TKeySignature(int accidentals, bool sharps);

    friend bool operator==(const TKeySignature &a, const TKeySignature &b) = default;

    int accidentals = 0; // 0..7
    bool sharps = true;  // false: flats
};

Q_DECLARE_METATYPE(TKeySignature)
