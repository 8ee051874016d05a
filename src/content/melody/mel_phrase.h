#pragma once

#include <QtCore/QList>
#include <QtCore/QString>

class TMel_Params;

// The phrase shape of a melody before its notes are chosen one by one: the pickup notes of an
// anacrusis with the downbeat they lead to, and the chord plan whose chords give the notes
// at the start and end of each phrase. Failures come back as texts; an empty text is success.
class TMel_Phrase
{
public:
    // Appends the chord plan to the (empty) chord list.
    static void buildChordPlan(TMel_Params &params);
    // The three degrees of the chord on a Roman numeral from I to VII.
    static QString chordNotes(const QString &label, QList<int> &notes);
    // Gives the note at the start (or end) of span spanNumber (counted from 1) a tone of the
    // span's start (or end) chord.
    static QString chooseChordNote(TMel_Params &params, int spanNumber, bool phraseEnd);
    // The notes of the first bar, which holds the anacrusis, and the downbeat after them.
    static QString generate_anacrusis(TMel_Params &params);
};
