/*
 * Sets up the staff that shows a question's notes and makes the sequences and score copies they
 * are played from. Lookups check the counts before indexing, so an empty score gives null or no
 * change. Both playing helpers take const input and change only their own copy of it.
 */
#include "topics/drill/drill_notes.h"

#include "content/music/key.h"
#include "notation/measure/notation_measure.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/symbols/notation_note.h"
#include "notation/voice/notation_voice.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/widget/notation_widget.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/smf.h"

namespace TDrillNotes {

// Entries that are not notes are passed over, so the result need not come from the first entry.
TPitch firstPitch(const TMidiPlayList &notes)
{
    for (const TMidiPlayNote &note : notes) {
        if (note.isNote())
            return note.pitch();
    }
    return TPitch();
}

TNotationPart *addStaff(TNotationScore *score, int clef, bool showKey, const TKey &key)
{
    score->defaultClefValue = clef;
    score->timeSigDraw = false;
    if (showKey)
        score->KeySet(key);
    TNotationPart *part = score->PartAdd(-1);
    part->ClefSet(clef);
    part->MeasureAdd(-1);
    // Applied after MeasureAdd, so the part already has its measure when it gets the signature.
    if (showKey)
        part->KeySigApply(key.keySignature, -1);
    return part;
}

TNotationMeasure *firstMeasure(TNotation *notation)
{
    TNotationPart *part = notation->PartCount() > 0 ? notation->Part(0) : nullptr;
    return part && part->MeasureCount() > 0 ? part->MeasureAt(0) : nullptr;
}

void markFirstNoteGiven(TNotationMeasure *measure)
{
    // The measure is used without a null test, so a result of firstMeasure must be checked before
    // it is passed here; the overload for a part checks for itself.
    TNotationVoice *voice = measure->VoiceAt(0);
    // Later events are not searched: when event 0 holds no notes, nothing is marked.
    if (voice && voice->Count() > 0 && voice->Event(0)->NoteCount() > 0)
        voice->Event(0)->Note(0)->editable = false;
}

void markFirstNoteGiven(TNotationPart *part)
{
    if (!part || part->MeasureCount() == 0)
        return;
    markFirstNoteGiven(part->MeasureAt(0));
}

QSharedPointer<TSMF> chordSmf(const TMidiPlayList &notes)
{
    TMidiPlayList played = notes.toBlockChord();
    played.applyChordPlayStyle(ArpeggioThenBlock);
    auto smf = QSharedPointer<TSMF>::create();
    smf->setPlayList(played, 0);
    return smf;
}

QSharedPointer<TNotationScore> playableCopy(const TNotationScore &score, const TMidiPlayList *notes)
{
    QSharedPointer<TNotationScore> copy(score.Clone(true, false, true));
    if (notes && copy->PartCount() > 0) {
        copy->Part(0)->PlayNotesLoad(*notes, copy.get(), 0, TNotationStemDirectionNS::StemEither, true);
        // The layout is redone because the loaded notes have replaced what the clone was laid out
        // for.
        copy->Relayout();
    }
    copy->MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
    return copy;
}

} // namespace TDrillNotes
