#pragma once

#include "content/music/note_name.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/midi_play_list.h"
#include "../duration_words.h"

#include <QtCore/QString>

// "4. E5", "8r" for the one note or rest of a staff's first voice; "" for an empty staff,
// "?" for more than one event.
inline QString noteValueStaffText(const TNotationScore *score)
{
    if (!score || score->PartCount() < 1 || score->Part(0)->MeasureCount() < 1)
        return {};
    const TNotationMeasure *measure = score->Part(0)->MeasureAt(0);
    if (measure->VoiceCount() < 1 || measure->VoiceAt(0)->Count() == 0)
        return {};
    if (measure->VoiceCount() > 1 || measure->VoiceAt(0)->Count() > 1)
        return QStringLiteral("?");
    // The play list pads the bar with rests after the one event.
    TMidiPlayList notes;
    score->Part(0)->PlayNotesGet(notes, 0);
    const TMidiPlayNote note = notes.first();
    const QString value = durationWord(TDuration(note.duration, note.dotted, note.rest));
    return note.rest ? value : value + u' ' + noteNameQString(note.noteName) + QString::number(note.octave);
}

// The same for a play note.
inline QString noteValueText(const TMidiPlayNote &note)
{
    const QString value = durationWord(TDuration(note.duration, note.dotted, note.rest));
    return note.rest ? value : value + u' ' + noteNameQString(note.noteName) + QString::number(note.octave);
}
