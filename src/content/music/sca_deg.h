#pragma once

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// A scale degree (1 tonic .. 7 leading note, 0 none) with its chromatic alteration
// (-1 lowered, 0 diatonic, 1 raised). Melody and harmony degrees derive from it.
class TScaDeg
{
    Q_GADGET
    Q_PROPERTY(int scaleDegree MEMBER scaleDegree)
    Q_PROPERTY(int accidental MEMBER accidental)

public:
    TScaDeg(int scaleDegree = 0, int accidental = 0);
    TScaDeg(const TScaDeg &) = default;
    TScaDeg &operator=(const TScaDeg &) = default;
    virtual ~TScaDeg();

    friend bool operator==(const TScaDeg &a, const TScaDeg &b)
    {
        return a.scaleDegree == b.scaleDegree && a.accidental == b.accidental;
    }

    int scaleDegree = 0;
    int accidental = 0;
};

Q_DECLARE_METATYPE(TScaDeg)
