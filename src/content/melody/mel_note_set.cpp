/*
 * Keeps the degree list and its display text in step, so degrees should be added through
 * appendDegree rather than to the list directly.
 */
#include "content/melody/mel_note_set.h"

void TMel_NoteSet::appendDegree(const TMel_ScaDeg &degree)
{
    degrees.append(degree);
    text += QLatin1Char(' ') + degree.displayText();
}

const TMel_ScaDeg *TMel_NoteSet::find(int scaleDegree, int octave) const
{
    for (const TMel_ScaDeg &degree : degrees) {
        if (degree.scaleDegree == scaleDegree && degree.octave == octave)
            return &degree;
    }
    return nullptr;
}
