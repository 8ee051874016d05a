/*
 * Decides whether an answer pitch matches a question pitch, by spelling or by sound, and converts
 * a pitch to note numbers, diatonic steps and staff positions. The comparison context is shared
 * state: the first comparison that needs an octave displacement stores it there and later ones are
 * held to it, so one context must serve a whole assessment and the order of comparisons matters.
 * The list methods search linearly and return on the first hit.
 */
#include "notation/symbols/notation_pitch.h"

#include "content/music/note_name.h"
#include "notation/model/notation_compare_context.h"
#include "notation/model/notation_staff_position.h"

#include <QtCore/QDebug>

#include <cmath>

bool TNotationPitch::Compare(const TNotationPitch &question, TNotationCompareContext &context) const
{
    // With octavesAssess off, both modes below demand the exact octave. With it on, the octave is
    // either ignored, which is this case, or may differ by one constant shift.
    const bool octaveFree = context.octavesAssess
                            && (!context.octavesSameStructure || context.octavesUseIntervals);
    if (!context.enharmonic) {
        if (!context.octavesAssess)
            return noteName == question.noteName && octave == question.octave;
        if (octaveFree)
            return noteName == question.noteName;
        // The shift is taken before the names are compared, so a pair that fails still fixes it.
        // An answer in octave 4 against a question in 5 stores -1; a later question in octave 6
        // then needs an answer in 5.
        if (!context.octaveDiffKnown) {
            context.octaveDiff = octave - question.octave;
            context.octaveDiffKnown = true;
            qDebug() << "Pitch.Compare: strict octaveDiff" << context.octaveDiff;
        }
        return noteName == question.noteName && octave == question.octave + context.octaveDiff;
    }
    const int a = NoteNum();
    const int q = question.NoteNum();
    if (!context.octavesAssess)
        return a == q;
    if (octaveFree)
        return a % 12 == q % 12;
    if (!context.octaveDiffKnown) {
        // Taken from note numbers because enharmonic spellings such as B sharp and C carry
        // different octave numbers. Answer 59 against question 72 gives -13 / 12, rounded to -1;
        // the test below then compares 59 with 60 and fails.
        context.octaveDiff = int(std::round(double(a - q) / 12.0));
        context.octaveDiffKnown = true;
        qDebug() << "Pitch.Compare: enharmonic octaveDiff" << context.octaveDiff << "answer" << a << "question" << q;
    }
    return a == q + 12 * context.octaveDiff;
}

void TNotationPitch::CopyFrom(const TNotationPitch &other)
{
    color = other.color;
    highlighted = other.highlighted;
    noteName = other.noteName;
    octave = other.octave;
    staffPosition = other.staffPosition;
}

int TNotationPitch::DiatonicStep() const
{
    // Counts letters, seven to the octave, so accidentals make no difference.
    return octave * 7 + noteNameLetter(noteName);
}

bool TNotationPitch::IsInSpace() const
{
    // Lines lie at multiples of 10. The remainder of a negative position is negative, but still
    // non-zero in a space.
    return staffPosition % 10 != 0;
}

int TNotationPitch::NoteNum() const
{
    if (noteName == TNoteNameNS::nnNone)
        return 0;
    return noteNameToMidi(noteName, octave);
}

TPitch TNotationPitch::Pitch() const
{
    return TPitch(TNoteName(noteName), octave, false);
}

void TNotationPitch::PitchSet(const TPitch &pitch)
{
    noteName = pitch.noteName;
    octave = pitch.octave;
}

void TNotationPitch::StaffPositionSet(int clef, bool unpitched)
{
    staffPosition = unpitched ? 0 : ::staffPosition(noteName, octave, false, TClefType(clef), 0);
}

bool TNotationPitchList::CompareAny(const TNotationPitch &question, TNotationCompareContext &context) const
{
    // An item that does not match may still fix the context's octave displacement for those after
    // it.
    for (int i = 0; i < Count(); ++i) {
        if (Item(i)->Compare(question, context))
            return true;
    }
    return false;
}

int TNotationPitchList::IndexOf(int noteName, int octave) const
{
    for (int i = 0; i < Count(); ++i) {
        if (Item(i)->noteName == noteName && Item(i)->octave == octave)
            return i;
    }
    return -1;
}

int TNotationPitchList::IndexOfLetter(int noteName, int octave) const
{
    const int letter = noteNameLetter(noteName);
    for (int i = 0; i < Count(); ++i) {
        if (noteNameLetter(Item(i)->noteName) == letter && Item(i)->octave == octave)
            return i;
    }
    return -1;
}
