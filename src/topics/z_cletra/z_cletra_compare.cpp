/*
 * Builds the staffs that the drill, its form and the stored question share, so that they load a
 * melody in the same way. cleTraStaffScore lays out its result, but a caller that uses
 * cleTraAddStaff directly must call Relayout once its staffs are added.
 */
#include "topics/z_cletra/z_cletra_compare.h"

#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "sound/midi/midi_play_list.h"

TMidiPlayList cleTraRestsOf(const TMidiPlayList &list)
{
    // The change is made on a copy, because callers still show the melody itself on the question
    // staff.
    TMidiPlayList rests = list;
    rests.setNoteNum(0, true);
    return rests;
}

TNotationPart *cleTraAddStaff(TNotationScore &score, int clef, const TMidiPlayList &notes,
                              const TKeySignature &keySignature)
{
    TNotationPart *part = score.PartAdd(-1);
    part->ClefSet(clef);
    part->PlayNotesLoad(notes, &score, 0, TNotationStemDirectionNS::StemEither, true);
    part->KeySigApply(keySignature, -1);
    return part;
}

QSharedPointer<TNotationScore> cleTraStaffScore(const TNotationScore &settings, int clef, const TMidiPlayList &notes)
{
    QSharedPointer<TNotationScore> score(settings.Clone(false, false, false));
    cleTraAddStaff(*score, clef, notes, settings.KeySigGet());
    score->Relayout();
    return score;
}
