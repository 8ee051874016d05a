#pragma once

#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_colors.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"

#include <QtCore/QList>

// The indexes of a staff's events of voice 1, in order across its bars, drawn in the colour
// that marks a wrong answer: the event's own colour or that of one of its highlighted notes.
inline QList<int> eventsDrawnAsWrong(const TNotationPart &part)
{
    const QColor wrong = notationNormalColor();
    QList<int> marked;
    int index = 0;
    for (int m = 0; m < part.MeasureCount(); ++m) {
        const TNotationMeasure *measure = part.MeasureAt(m);
        if (measure->VoiceCount() == 0)
            continue;
        const TNotationVoice *voice = measure->VoiceAt(0);
        for (int e = 0; e < voice->Count(); ++e, ++index) {
            const TNotationEvent *event = voice->Event(e);
            bool red = event->color == wrong;
            for (int n = 0; !red && n < event->NoteCount(); ++n)
                red = event->NoteAt(n)->highlighted && event->NoteAt(n)->color == wrong;
            if (red)
                marked.append(index);
        }
    }
    return marked;
}
