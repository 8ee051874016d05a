#pragma once

#include "content/music/pitch.h"

#include <QtCore/QList>
#include <QtCore/QMetaType>
#include <QtCore/QString>

// An ordered list of pitches, known to the type system by its own name "TPitchList".
class TPitchList : public QList<TPitch>
{
public:
    TPitchList() = default;
    TPitchList(const QList<TPitch> &pitches);

    // Removes the first pitch with the same note name and octave (courtesy accidentals
    // are not compared); true when one was removed.
    bool removePitch(const TPitch &pitch);
    // The pitches' texts joined with ",".
    QString toString() const;
};

Q_DECLARE_METATYPE(TPitchList)
