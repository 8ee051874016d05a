/*
 * Combines a note name with an octave, leaves the name arithmetic to the note name functions and
 * measures distance in MIDI numbers. The two setters write the name and the octave together and
 * keep courtesyAcc, except that a negative number resets the whole pitch.
 */
#include "content/music/pitch.h"

#include "content/music/interval.h"
#include "content/music/note_desc.h"
#include "content/music/transposition_interval.h"

#include <QtCore/QDebug>

namespace {

constexpr int lowestOctave = 1;
constexpr int highestOctave = 9;
constexpr int halfOctave = 6;

} // namespace

TPitch::TPitch(TNoteName noteName, int octave, bool courtesyAcc)
    : noteName(noteName)
    , octave(octave)
    , courtesyAcc(courtesyAcc)
{
}

TPitch TPitch::atInterval(const TTranspositionInterval &interval) const
{
    return spelledPitchAtInterval(*this, interval.interval, interval.direction);
}

TIntervalName TPitch::intervalTo(const TPitch &other, bool absolute) const
{
    return intervalBetween(noteName, other.noteName, octave, other.octave, absolute);
}

// The 0 for no note is also the number of C in octave 0, so only isNone tells them apart.
int TPitch::midiNote() const
{
    return isNone() ? 0 : noteNameToMidi(noteName, octave);
}

TPitch TPitch::nearestWithName(const TPitch &reference, TNoteName noteName)
{
    TPitch candidate(noteName, reference.octave);
    const int target = reference.midiNote();
    // The search starts in the reference's octave. For B near C5 (60), B5 is 71 and 11 away, so it
    // drops to B4, 59. A distance of exactly 6 is left alone.
    while (candidate.midiNote() - target > halfOctave && candidate.octave > lowestOctave)
        --candidate.octave;
    // The octave limit also ends the loop for nnNone, whose number stays 0 whatever the octave.
    while (target - candidate.midiNote() > halfOctave && candidate.octave < highestOctave)
        ++candidate.octave;
    return candidate;
}

TPitch TPitch::nearestWithNameStep(const TPitch &reference, TNoteName noteName)
{
    TPitch candidate(noteName, reference.octave);
    const int difference = candidate.midiNote() - reference.midiNote();
    if (difference > halfOctave && candidate.octave > lowestOctave)
        --candidate.octave;
    else if (difference < -halfOctave && candidate.octave < highestOctave)
        ++candidate.octave;
    return candidate;
}

void TPitch::setFromMidi(int midiNote, bool sharps, const TSpellingMap &map)
{
    if (midiNote < 0) {
        *this = TPitch();
        return;
    }
    noteName = spellingMapNoteName(map, midiNote, sharps);
    // The lookup of the octave answers the octave of middle C for MIDI 0, where C sounds
    // in octave 0.
    octave = midiNote == 0 ? 0 : NotenumOctave2(midiNote, noteName);
    // Converting back catches the 5 that NotenumOctave2 answers for a spelling that does not fit,
    // and also MIDI 0 spelled as B#, which in octave 0 would be 12.
    if (noteNameToMidi(noteName, octave) != midiNote) {
        // A map whose spelling does not sound at the number: the plain spelling does.
        noteName = midiToNoteName(midiNote, sharps, octave);
    }
}

void TPitch::setMidi(int midiNote, bool sharps)
{
    if (midiNote < 0) {
        *this = TPitch();
        return;
    }
    noteName = midiToNoteName(midiNote, sharps, octave);
}

QString TPitch::toString() const
{
    if (isNone())
        return QStringLiteral("None");
    return TNoteDesc::name(noteName) + QString::number(octave);
}

QDebug operator<<(QDebug debug, const TPitch &pitch)
{
    // Restores the caller's spacing on return, since nospace changes the stream itself.
    QDebugStateSaver saver(debug);
    debug.nospace() << "TPitch(" << pitch.noteName << ":" << pitch.octave << ","
                    << (pitch.courtesyAcc ? "true" : "false") << ")";
    return debug;
}
