/*
 * Works out everything about a motion once, in the constructor, and the methods only read the
 * stored results. Direction comes from the MIDI note numbers, while the interval comes from the
 * spelled names and octaves. An invalid pair keeps the default sizes and counts as holding, so
 * isValid has to be checked before holds is trusted.
 */
#include "content/part_writing/model/note_interval.h"

#include "content/music/interval.h"
#include "content/part_writing/model/text_helpers.h"
#include "notation/symbols/notation_note.h"

namespace TPartWriting {

NoteInterval::NoteInterval(TNotationNote *from, TNotationNote *to) : from(from), to(to), pair{from, to}
{
    isValid = from && to;
    if (isValid) {
        const int fromNumber = from->NoteNum();
        const int toNumber = to->NoteNum();
        direction = toNumber == fromNumber ? 0 : (toNumber < fromNumber ? -1 : 1);
    }
    descends = direction == -1;
    holds = direction == 0;
    ascends = direction == 1;
    if (!isValid)
        return;

    const TNotationNote *lower = direction == 1 ? from : to;
    const TNotationNote *upper = direction == 1 ? to : from;
    const int lowerOctave = lower->octave;
    int upperOctave = upper->octave;
    // Taken before the octave reduction below, which changes upperOctave.
    spanSteps = letterStepsBetween(lower->noteName, upper->noteName, lowerOctave, upperOctave);
    // Named within two octaves and a fifteenth of the lower note.
    if (upperOctave - lowerOctave >= 3)
        upperOctave = lowerOctave + 2;
    // From C in octave 3 to G in octave 6 the upper octave first becomes 5, giving 18 letter
    // steps, then 4, giving 11.
    if (letterStepsBetween(lower->noteName, upper->noteName, lowerOctave, upperOctave) > 14)
        --upperOctave;
    interval = intervalBetween(lower->noteName, upper->noteName, lowerOctave, upperOctave, false);
    simpleInterval = intervalToSimple(interval);
    if (interval != TIntervalNameNS::intNone) {
        steps = intervalSteps(interval);
        semitones = intervalSemitones(interval);
    }
    // An unnamed interval leaves steps and semitones at -1, so these flags all stay false.
    byStep = steps == 1;
    byLeap = steps > 1;
    bySemitone = semitones == 1;
    byThird = steps == 2;
    byTenth = steps == 9;
}

bool NoteInterval::sameSizeAs(TIntervalName x) const
{
    // A major tenth matches a major third.
    return intervalSemitones(simpleInterval) == intervalSemitones(x);
}

bool NoteInterval::isContraryTo(int otherDirection) const
{
    return direction != 0 && otherDirection != 0 && direction != otherDirection;
}

QString NoteInterval::toString() const
{
    const QString motion = direction == -1 ? QStringLiteral("Desc") : (direction == 1 ? QStringLiteral("Asc") : QString());
    return QStringLiteral("%1%2").arg(motion, intervalNameKey(interval));
}

} // namespace TPartWriting
