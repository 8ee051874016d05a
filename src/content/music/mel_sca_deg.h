#pragma once

#include "content/music/interval_name.h"
#include "content/music/sca_deg.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TKey;

// A scale degree in an octave, as the melody generator places notes: octave 5 holds the
// melody's tonic, 4 lies below it and 6 above.
class TMel_ScaDeg : public TScaDeg
{
public:
    static constexpr char trContext[] = "TMel_ScaDeg";

    TMel_ScaDeg(int scaleDegree = 0, int accidental = 0, int octave = 0);

    // The label of the largest interval a melody may leap, by index 0..10 (a major 2nd to
    // an octave); empty for another index.
    static QString degreeText(int index);
    // The first entry with that degree and octave, accidentals ignored; -1 when none.
    static qsizetype indexOf(const QList<TMel_ScaDeg> &degrees, int scaleDegree, int octave);

    // 0 when the other lies higher, 1 when lower, 3 when both are at the same place.
    int directionTo(const TMel_ScaDeg &other) const;
    // "-3" in the octave below the tonic, "+3" above, "3" in the tonic's octave.
    QString displayText() const;
    // The index of the first entry one scale step away, where stepped would go; -1 when none.
    qsizetype findStepNeighbour(const QList<TMel_ScaDeg> &degrees, int tonality, int direction) const;
    TIntervalName intervalTo(const TKey &key, const TMel_ScaDeg &other) const;
    bool sameAs(const TMel_ScaDeg *other) const;
    int semitonesTo(const TKey &key, const TMel_ScaDeg &other) const;
    // One scale step up (direction 0) or down (1) within the tonality's scale; the
    // harmonic minor's 7th degree comes raised. All zero for a degree below 1 or another
    // direction.
    TMel_ScaDeg stepped(int tonality, int direction) const;

    int octave = 0;
};
