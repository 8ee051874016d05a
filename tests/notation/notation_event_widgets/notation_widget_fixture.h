#pragma once

#include "../notation_voice/voice_text.h"

#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/system/notation_system.h"
#include "notation/widget/notation_widget.h"

#include <QtCore/QList>
#include <QtCore/QStringList>

// Notation widgets for the event-widget and editor tests: parts filled from voice texts
// (see voice_text.h), one list of bar texts per part, shown offscreen and laid out.

inline void notationFill(TNotation &notation, const QList<QStringList> &parts)
{
    for (const QStringList &bars : parts) {
        TNotationPart *part = notation.PartAdd(-1);
        for (int b = 0; b < bars.size(); ++b)
            voiceFromText(*part->Measure(b)->Voice(0), bars.at(b));
    }
    notation.PartsMeasuresEqualize();
    notation.resize(900, 400);
    notation.show();
    notation.Relayout();
}

inline TNotationEvent *eventOf(const TNotation &notation, int part, int bar, int voice, int event)
{
    return notation.BarAt(bar)->Measure(part)->VoiceAt(voice)->Event(event);
}

// The x of an event in score units from the left of its system.
inline int eventX(const TNotation &notation, int part, int bar, int voice, int event)
{
    const TNotationEvent *e = eventOf(notation, part, bar, voice, event);
    return notation.BarAt(bar)->x + e->division->x + e->x;
}

// The left and right edges of an event's noteheads (or rest), in score units.
inline int eventLeft(const TNotation &notation, int part, int bar, int voice, int event)
{
    return eventX(notation, part, bar, voice, event) + eventOf(notation, part, bar, voice, event)->LeftEdge(true, false);
}

inline int eventRight(const TNotation &notation, int part, int bar, int voice, int event)
{
    return eventX(notation, part, bar, voice, event) + eventOf(notation, part, bar, voice, event)->RightEdge(true, false);
}
