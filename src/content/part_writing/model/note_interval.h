#pragma once

#include "content/music/interval_name.h"

#include <QtCore/QList>
#include <QtCore/QString>

class TNotationNote;

namespace TPartWriting {

// The motion from one notation note to another: its direction and the interval between
// the lower and the upper note, with the sizes the rules compare.
class NoteInterval
{
public:
    NoteInterval(TNotationNote *from = nullptr, TNotationNote *to = nullptr);

    // The simple interval has the semitone size of x (compound and enharmonic intervals
    // compare as their simple form).
    bool sameSizeAs(TIntervalName x) const;
    // Both directions move and differ.
    bool isContraryTo(int otherDirection) const;
    // "Asc" or "Desc" (nothing for a held note) and the interval key: "AscMaj3".
    QString toString() const;

    TNotationNote *from = nullptr;
    TNotationNote *to = nullptr;
    QList<TNotationNote *> pair;
    bool isValid = false;
    // -1 down, 0 same MIDI note, 1 up.
    int direction = 0;
    bool descends = false;
    bool holds = true;
    bool ascends = false;
    TIntervalName interval = TIntervalNameNS::intNone;
    TIntervalName simpleInterval = TIntervalNameNS::intNone;
    int steps = -1;
    bool byStep = false;
    bool byLeap = false;
    int semitones = -1;
    bool bySemitone = false;
    bool byThird = false;
    bool byTenth = false;
    // The letter steps between the two notes at their own octaves, never reduced (a
    // seventeenth gives 16 where steps gives 9); -1 when not valid.
    int spanSteps = -1;
};

} // namespace TPartWriting
