#pragma once

#include "content/music/mel_sca_deg.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The scale degrees, in which octaves, that a melody of one tonality may use, as a row of
// c_melody_noteset with its rows of c_melody_noteset_scadeg.
class TMel_NoteSet
{
public:
    void appendDegree(const TMel_ScaDeg &degree);
    // The first degree with that number in that octave, whatever its accidental; null
    // when the set has none.
    const TMel_ScaDeg *find(int scaleDegree, int octave) const;
    bool hasDegree(int scaleDegree, int octave) const { return find(scaleDegree, octave) != nullptr; }

    int tonality = 0;
    int noteSetNum = 0;
    // In the order read: by octave, then degree.
    QList<TMel_ScaDeg> degrees;
    // The degrees as shown to teachers, each after a blank: " 1 3 5 +1".
    QString text;
};
