#pragma once

// Answers to chord progression questions as a student gives them: the answer rows of a level,
// the chord boxes filled in, and the voices written in with the generated notes.

#include "notation/bar/widgets/notation_bar_chord.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/midi_play_list.h"
#include "topics/chopro/chopro_drill.h"
#include "topics/chopro/chopro_level.h"

#include <QtCore/QList>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

// Rows from the bass up as letters: E enter, S show, H hide, R show or hide at random.
inline void setRows(TChoProLevel &level, const QString &rows)
{
    for (int row = 0; row < TChoProLevel::RowCount; ++row) {
        const QChar c = rows.at(row);
        level.voiceOptions[size_t(row)] = {c == u'E', c == u'S' || c == u'R', c == u'H' || c == u'R'};
    }
}

inline QList<int> chordNumbers(TNotationScore &score)
{
    QList<int> numbers;
    for (const TNotationBarChord *chord : score.BarChordList(false, -1))
        numbers.append(chord->chordNum);
    return numbers;
}

// The student's score with the chord boxes filled from the expected score; with wrong set the
// last box holds another chord.
inline QSharedPointer<TNotationScore> answered(const TNotationScore &question, TNotationScore &expected, bool wrong)
{
    QSharedPointer<TNotationScore> answer(question.Clone(true, false, true));
    const QList<int> right = chordNumbers(expected);
    const QList<TNotationBarChord *> boxes = answer->BarChordList(false, -1);
    for (qsizetype i = 0; i < boxes.size() && i < right.size(); ++i)
        boxes.at(i)->chordNum = right.at(i);
    if (wrong && !boxes.isEmpty())
        boxes.constLast()->chordNum = boxes.constLast()->chordNum == 16 ? 4 : 16;
    return answer;
}

// The pitches of the notes of a list, rests and markers left out.
inline QList<int> pitches(const TMidiPlayList &notes)
{
    QList<int> list;
    for (const TMidiPlayNote &note : notes) {
        if (note.isNote())
            list.append(note.noteNum);
    }
    return list;
}

// The notes a student enters for a voice row: the generated ones, with the last a tone
// higher when wrong.
inline TMidiPlayList enteredNotes(const TChoProDrill &drill, int row, bool wrong)
{
    TMidiPlayList notes;
    drill.generator.appendVoiceNotes(notes, row);
    for (qsizetype i = notes.size() - 1; wrong && i >= 0; --i) {
        if (notes.at(i).isNote()) {
            notes[i].setNoteNum(notes.at(i).noteNum + 2, true);
            break;
        }
    }
    return notes;
}

// The student's score with every entered voice written in on the staff that holds it (the
// only staff when the question shows one); wrongRow's voice ends on a wrong note.
inline void enterVoices(const TChoProDrill &drill, TNotationScore &answer, int wrongRow)
{
    for (int row = vrBass; row <= vrSoprano; ++row) {
        if (drill.voiceActions[size_t(row)] != vaEnter)
            continue;
        const TChoProDrill::StaffPosition place = TChoProDrill::voiceStaffPosition(row);
        TNotationPart *part = answer.Part(answer.PartCount() == 1 ? 0 : place.staff);
        part->PlayNotesLoadMeter(enteredNotes(drill, row, row == wrongRow), drill.playParts.timeSig, place.voice,
                                 place.stemDir, false);
        if (drill.displayFirstNote)
            part->MeasureAt(0)->VoiceAt(place.voice)->Event(0)->editable = false;
    }
    answer.Relayout();
}

