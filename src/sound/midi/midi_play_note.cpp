/*
 * Keeps the two forms of an entry's pitch, MIDI number and spelled name with octave, in step, and
 * works out its length. Setting a number derives the name; setting a name or pitch derives the
 * number through updateNoteNum(). Lengths are not stored but computed on each call from the code,
 * dots and tuplet counts.
 */
#include "sound/midi/midi_play_note.h"

#include "content/music/note_name.h"

#include <QtCore/QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

void registerPlayNoteType()
{
    qRegisterMetaType<TMidiPlayNote>("TMidiPlayNote");
}

} // namespace

// Runs the registration when the QCoreApplication is created, so the type is known by name before
// queued signals carry it.
Q_COREAPP_STARTUP_FUNCTION(registerPlayNoteType)

TMidiPlayNote::TMidiPlayNote(const TDuration &duration)
    : TDuration(duration)
{
}

bool operator==(const TMidiPlayNote &a, const TMidiPlayNote &b)
{
    // The casts select the comparison of the base class; without them this operator would call
    // itself.
    return static_cast<const TDuration &>(a) == static_cast<const TDuration &>(b) && a.callBack == b.callBack
        && a.channel == b.channel && a.noteNum == b.noteNum && a.noteName == b.noteName && a.octave == b.octave
        && a.tied == b.tied && a.velocity == b.velocity;
}

int TMidiPlayNote::accidental() const
{
    return isNote() ? noteNameAccidental(noteName) : noteNameAccidental(TNoteNameNS::nnNone);
}

// Notes sort after entries that are not notes. By name, the octave decides first and the spelling
// second, so two spellings of one sound differ here but are equal by number.
int TMidiPlayNote::compare(const TMidiPlayNote &other, bool byNumber) const
{
    if (isNote() != other.isNote())
        return isNote() ? 1 : -1;
    if (isRest() && other.isRest())
        return 0;
    const auto order = [](int a, int b) { return a < b ? -1 : a > b ? 1 : 0; };
    if (byNumber)
        return order(noteNum, other.noteNum);
    const int byOctave = order(octave, other.octave);
    return byOctave != 0 ? byOctave : order(int(noteName), int(other.noteName));
}

// Each dot adds half of the previous addition, then the tuplet scales by right over left. A dotted
// quarter is 1/4 + 1/8 = 3/8 of a whole note, and 1/4 inside a 3:2 group. Code 5 is two whole
// notes, and code 0, a chord member, has no length.
double TMidiPlayNote::exactTicks() const
{
    if (callBack || duration == 0)
        return 0.0;
    const double base = duration == 5 ? 2.0 * TicksPerWhole : double(TicksPerWhole) / duration;
    double length = base;
    double addition = base;
    for (int dot = 0; dot < dotted && dot < 31; ++dot) {
        addition /= 2.0;
        length += addition;
    }
    if (tupletBase != -1 && tupletLeft != 0 && tupletRight != 0)
        length = length * tupletRight / tupletLeft;
    return length;
}

// Naturals and entries without a name show no preference and take the default.
bool TMidiPlayNote::isSharpSpelling(bool defaultSharps) const
{
    switch (accidental()) {
    case 0:
    case 1:
        return false;
    case 3:
    case 4:
        return true;
    default:
        return defaultSharps;
    }
}

bool TMidiPlayNote::isTuplet() const
{
    return !callBack && tupletBase != -1 && tupletLeft > 0 && tupletRight > 0;
}

TPitch TMidiPlayNote::pitch() const
{
    return isNote() ? TPitch(noteName, octave, courtesy) : TPitch();
}

void TMidiPlayNote::setNoteNameOctave(TNoteName name, int newOctave, bool courtesyAcc)
{
    noteName = name;
    octave = newOctave;
    courtesy = courtesyAcc;
    rest = name == TNoteNameNS::nnNone;
    updateNoteNum();
}

// A number of 0 or less makes a rest.
void TMidiPlayNote::setNoteNum(int number, bool sharps)
{
    courtesy = false;
    if (number <= 0) {
        noteNum = 0;
        rest = true;
        noteName = TNoteNameNS::nnNone;
        octave = 0;
        return;
    }
    noteNum = number;
    rest = false;
    noteName = midiToNoteName(number, sharps, octave);
}

void TMidiPlayNote::setPitch(const TPitch &pitch)
{
    setNoteNameOctave(pitch.noteName, pitch.octave, pitch.courtesyAcc);
}

// The fraction is cut off, so lengths should be summed with exactTicks(): at 1,024 to the whole
// note a triplet eighth is 85.33 ticks, and three times 85 is 255, not 256.
int TMidiPlayNote::ticks() const
{
    // A tuplet of huge counts makes a length no int holds: it lasts as long as one can.
    return int(std::clamp(exactTicks(), double(std::numeric_limits<int>::min()), double(std::numeric_limits<int>::max())));
}

void TMidiPlayNote::updateNoteNum()
{
    noteNum = rest || noteName == TNoteNameNS::nnNone ? 0 : noteNameToMidi(noteName, octave);
}
