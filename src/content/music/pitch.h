#pragma once

#include "content/music/note_name.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// A spelled note in an octave (octave 5 holds middle C). A pitch whose note name is
// nnNone is no note, whatever its other fields hold.
class TPitch
{
    Q_GADGET
    Q_PROPERTY(TNoteNameNS::TNoteName noteName MEMBER noteName)
    Q_PROPERTY(int octave MEMBER octave)
    Q_PROPERTY(bool courtesyAcc MEMBER courtesyAcc)

public:
    TPitch() = default;
    TPitch(TNoteName noteName, int octave, bool courtesyAcc = false);

    friend bool operator==(const TPitch &a, const TPitch &b) = default;

    TNoteName noteName = TNoteNameNS::nnNone;
    int octave = 0;
    bool courtesyAcc = false; // show the accidental even where it is not needed
};

Q_DECLARE_METATYPE(TPitch)
