/*
 * Builds the staffs that show an enharmonic question, its right spellings and a wrong answer. The
 * notes of each staff are first gathered in a play list, which addStaff loads into a new part;
 * parts are therefore numbered in the order of the calls. enharmonicSpellingAllowed applies the
 * level's two switches and here filters the spellings of the second question type. The score is
 * laid out once, after the last part is in.
 */
#include "topics/z_enhnot/z_enhnot_score.h"

#include "notation/measure/notation_measure.h"
#include "notation/model/notation_enums.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "notation/symbols/notation_event.h"
#include "notation/voice/notation_voice.h"
#include "sound/midi/midi_play_list.h"

#include <QtCore/QCoreApplication>

namespace {

// These indexes are one below the accidental numbers that TZEnhNotLevel::noteColumn takes, where
// double flat is 1 and double sharp 5.
constexpr int DoubleFlatIndex = 0;
constexpr int DoubleSharpIndex = 4;
// The opposite signs move the two half notes of one staff away from each other.
constexpr int FirstSpellingOffset = -65;
constexpr int SecondSpellingOffset = 40;

// The context must be the one given to QT_TRANSLATE_NOOP in the calls below. Under another context
// the lookup finds nothing and returns the source text untranslated.
QString label(const char *text)
{
    return QCoreApplication::translate("TZEnhNotDrill", text);
}

// Returns the new part so that the caller can still shift its notes. An empty name leaves the part
// without a label, as for the staff of spellings in the second question type.
TNotationPart *addStaff(TNotationScore &score, const TMidiPlayList &notes, const QString &name)
{
    TNotationPart *part = score.PartAdd(-1);
    part->ClefSet(score.defaultClefValue);
    part->PlayNotesLoad(notes, nullptr, 0, TNotationStemDirectionNS::StemEither, true);
    if (!name.isEmpty()) {
        part->partName = name;
        part->partNameFont = TNotationFontRoleNS::FontPartLabel;
    }
    return part;
}

// A none pitch gives an empty list rather than an error, so a student who gave no note still gets
// a labelled "Your answer" staff.
TMidiPlayList noteOf(const TPitch &pitch, int code)
{
    TMidiPlayList notes;
    if (!pitch.isNone())
        notes.addPitch(pitch, code);
    return notes;
}

} // namespace

bool enharmonicSpellingAllowed(TNoteName spelling, TNoteName questionNote, bool allowDoubleFlats,
                               bool allowDoubleSharps)
{
    if (spelling == TNoteNameNS::nnNone)
        return false;
    // Such a note has no other spelling than double flats and double sharps: D is only C double
    // sharp or E double flat. The switches are passed over here, since with both off no answer
    // would be left.
    if (noteNameHasOnlyDoubleEnharmonics(questionNote))
        return true;
    // For the question note C with double flats off, D double flat is refused, while B sharp has
    // neither index and passes.
    const int accidental = noteNameAccidental(spelling);
    if (accidental == DoubleSharpIndex && !allowDoubleSharps)
        return false;
    return !(accidental == DoubleFlatIndex && !allowDoubleFlats);
}

void buildEnharmonicScore(TNotationScore &score, int questionType, const TPitch &questionPitch, bool allowDoubleFlats,
                          bool allowDoubleSharps, bool correct, TNoteName answerNote, TNoteName chosenNote,
                          const TPitch &enteredPitch)
{
    if (score.BarCount() == 0)
        score.BarAdd(0);
    if (questionType == EnhNotChooseType) {
        addStaff(score, noteOf(questionPitch, EnhNotWholeNoteCode), label(QT_TRANSLATE_NOOP("TZEnhNotDrill", "Question")));
        // The answer is only a note name without an octave, so its pitch is derived from the
        // question's.
        addStaff(score, noteOf(TPitch::nearestWithName(questionPitch, answerNote), EnhNotWholeNoteCode), label(QT_TRANSLATE_NOOP("TZEnhNotDrill", "Answer")));
        if (!correct) {
            const TPitch chosen =
                chosenNote == TNoteNameNS::nnNone ? TPitch() : TPitch::nearestWithName(questionPitch, chosenNote);
            addStaff(score, noteOf(chosen, EnhNotWholeNoteCode), label(QT_TRANSLATE_NOOP("TZEnhNotDrill", "Your answer")));
        }
    } else if (questionType == EnhNotEnterType) {
        // The student may write the note in another octave than the question's. The question note
        // is then moved to where the student wrote, and the spellings below follow it, so that the
        // staffs can be compared.
        const TPitch q =
            enteredPitch.isNone() ? questionPitch : TPitch::nearestWithName(enteredPitch, questionPitch.noteName);
        addStaff(score, noteOf(q, EnhNotWholeNoteCode), label(QT_TRANSLATE_NOOP("TZEnhNotDrill", "Question")));
        const int midi = q.midiNote();
        QList<TPitch> kept;
        const auto [first, second] = enharmonicSpellings(q.noteName);
        for (const TNoteName spelling : {first, second}) {
            // A note can have fewer than two other spellings; G sharp has only A flat. The unused
            // place holds nnNone.
            if (spelling == TNoteNameNS::nnNone)
                continue;
            // The spelling the student entered stays in even if the level's switches rule it out;
            // the others must pass them.
            if (spelling != enteredPitch.noteName
                && !enharmonicSpellingAllowed(spelling, questionPitch.noteName, allowDoubleFlats, allowDoubleSharps))
                continue;
            // The octave is worked out for each spelling, because notes that sound alike can be
            // written in different octaves: the B sharp that sounds like a C belongs to the octave
            // below.
            kept.append(TPitch(spelling, NotenumOctave2(midi, spelling)));
        }
        TMidiPlayList spellings;
        // Two half notes last as long as one whole note, so the staff has the same length with one
        // spelling or two.
        for (const TPitch &pitch : std::as_const(kept))
            spellings.addPitch(pitch, kept.size() == 2 ? EnhNotHalfNoteCode : EnhNotWholeNoteCode);
        TNotationPart *answers = addStaff(score, spellings, QString());
        if (kept.size() == 2 && answers->MeasureCount() > 0 && answers->MeasureAt(0)->VoiceCount() > 0) {
            TNotationVoice *voice = answers->MeasureAt(0)->VoiceAt(0);
            // Both events are indexed below, so the voice must hold exactly the two notes just
            // loaded.
            if (voice->Count() == 2) {
                voice->Event(0)->offsetXSpecial = FirstSpellingOffset;
                voice->Event(1)->offsetXSpecial = SecondSpellingOffset;
            }
        }
        if (!correct)
            addStaff(score, noteOf(enteredPitch, EnhNotWholeNoteCode), label(QT_TRANSLATE_NOOP("TZEnhNotDrill", "Your answer")));
    }
    // Comes last so that one layout takes in the parts and the offsets. With a question type other
    // than these two it is reached without a part having been added.
    score.Relayout();
}
