/*
 * Works out how a concert part is written for a transposing instrument. The interval keeps the
 * instrument's semitones but takes its letters from the two tonics; the part is then moved by it
 * and by the range's octaves.
 */
#include "topics/z_instra/z_instra_transposition.h"

#include "content/music/interval.h"
#include "content/reference/instrument.h"
#include "sound/midi/midi_play_list.h"

namespace {

constexpr int LettersPerOctave = 7;
constexpr int SpellingsPerLetter = 5;

} // namespace

TIntervalName insTraWrittenInterval(const TInstrumentKeyRange &range, const TKey &concertKey, const TKey &writtenKey)
{
    const int own = range.transposeInterval;
    // None and unison come back unchanged, and a negative value becomes none, so the lookups below
    // get a real interval.
    if (own == TIntervalNameNS::intNone || own == TIntervalNameNS::intUnison || own < 0)
        return TIntervalName(own < 0 ? TIntervalNameNS::intNone : own);
    const TNoteName from = concertKey.tonicNoteName();
    const TNoteName to = writtenKey.tonicNoteName();
    if (writtenKey.keySignature.accidentals < 0 || from == TNoteNameNS::nnNone || to == TNoteNameNS::nnNone)
        return TIntervalName(own);
    // Adding 7 before the remainder keeps the count from going negative when the written letter
    // comes earlier. From C sharp to E flat it gives 2 letters; with a major second's 2 semitones
    // that is a diminished third.
    const int letterSteps = (int(to) / SpellingsPerLetter - int(from) / SpellingsPerLetter + LettersPerOctave)
        % LettersPerOctave;
    // Tonics carry no octave, so whole octaves come from the range's own interval: a major ninth
    // spans 8 steps, which gives 1.
    const int octaves = intervalSteps(own) / LettersPerOctave;
    const int semitones = intervalSemitones(own);
    const int steps = letterSteps + LettersPerOctave * octaves;
    TIntervalName interval = intervalFromStepsAndSemitones(steps, semitones);
    // A respelled tonic on the same letter lies an octave's letters away (B to B flat for
    // a major seventh).
    if (interval == TIntervalNameNS::intNone)
        interval = intervalFromStepsAndSemitones(steps + LettersPerOctave, semitones);
    return interval == TIntervalNameNS::intNone ? TIntervalName(own) : interval;
}

TMidiPlayList insTraWrittenPart(const TMidiPlayList &concert, const TInstrumentKeyRange &range,
                                const TKey &concertKey, const TKey &writtenKey)
{
    TMidiPlayList written = concert;
    written.transposeByInterval(insTraWrittenInterval(range, concertKey, writtenKey), TDirectionNS::dirUp);
    written.shiftOctaves(range.octave);
    return written;
}
