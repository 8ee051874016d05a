/*
 * Builds the small staves on which note reading shows its notes, and holds the rules for naming
 * and classifying those notes. wholeNoteOf turns a pitch into a play list, noteStaff loads that
 * list into a new score, and staffShowing puts a given list into a copy of an existing score.
 */
#include "topics/z_notrea/z_notrea_staff.h"

#include "content/music/note_name.h"
#include "notation/bar/notation_bar.h"
#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"

using namespace TNoteNameNS;

const QList<TNoteName> excludedNoteNames = {nnCfl, nnCflfl, nnEsh, nnEshsh, nnFfl, nnFflfl, nnBsh, nnBshsh};

namespace {

constexpr int NaturalAccidental = 2;
constexpr int WholeNoteCode = 1;

} // namespace

QString noteDisplayName(int noteName)
{
    return noteNameWords(noteName, false);
}

bool isNatural(int noteName)
{
    // The range test comes first, so noteNameAccidental is not called for nnNone or a negative
    // value.
    return noteName >= 0 && noteName < nnNone && noteNameAccidental(noteName) == NaturalAccidental;
}

TMidiPlayList wholeNoteOf(const TPitch &pitch)
{
    TMidiPlayList notes;
    if (!pitch.isNone())
        notes.addPitch(pitch, WholeNoteCode);
    return notes;
}

QSharedPointer<TNotationScore> noteStaff(int clef, const TPitch &pitch)
{
    auto score = QSharedPointer<TNotationScore>::create();
    score->defaultClefValue = clef;
    score->timeSigDraw = false;
    score->barLineTypesAuto = false;
    score->justified = TNotationJustifyNS::JustifySingleMiddle;
    TNotationPart *part = score->PartAdd(0);
    part->ClefSet(clef);
    part->MeasureAdd(0);
    score->BarAdd(0)->barLineType = TBarLineTypeNS::blNone;
    // The part, its measure and the bar are in place before the notes are loaded, and the layout
    // runs last so that it covers them.
    part->PlayNotesLoad(wholeNoteOf(pitch), score.get(), 0, TNotationStemDirectionNS::StemEither, true);
    score->Relayout();
    return score;
}

// The shared pointer takes ownership of the clone, and the score passed in stays unchanged. A
// score without a part or measure is still copied and laid out, but receives no notes.
QSharedPointer<TNotationScore> staffShowing(const TNotationScore &score, const TMidiPlayList &notes)
{
    QSharedPointer<TNotationScore> shown(score.Clone(false, false, true));
    shown->MouseModeSet(TNotationMouseModeNS::SelectToPlay, true);
    if (shown->PartCount() > 0 && shown->Part(0)->MeasureCount() > 0) {
        TNotationMeasure *measure = shown->Part(0)->MeasureAt(0);
        // Clearing first makes the new notes replace the copied ones.
        measure->VoicesClear();
        measure->VoicePlayNotesLoad(notes, 0, TNotationStemDirectionNS::StemEither);
    }
    shown->Relayout();
    return shown;
}
