#include "content/music/pitch_range.h"

#include "content/music/interval.h"
#include "core/random/random.h"

#include <algorithm>
#include <array>

namespace {

using namespace TNoteNameNS;

bool lowNotAboveHigh(const TPitch &low, const TPitch &high)
{
    return low.octave < high.octave || (low.octave == high.octave && low.noteName <= high.noteName);
}

// The pitch classes a spelling can write.
std::array<bool, 12> writablePitchClasses(int spelling)
{
    std::array<bool, 12> writable;
    writable.fill(true);
    if (spelling == 2) {
        for (int pitchClass = 0; pitchClass < 12; ++pitchClass) {
            const TNoteName name = spellingMapNoteName(preferredSpellingMap(), pitchClass, true);
            writable[pitchClass] = plainNoteNames().contains(name);
        }
    }
    return writable;
}

// How many numbers from `from` to `to` (from <= to, both >= 0) have a writable class.
qint64 countWritable(qint64 from, qint64 to, const std::array<bool, 12> &writable)
{
    const qint64 perOctave = std::count(writable.begin(), writable.end(), true);
    const qint64 length = to - from + 1;
    qint64 count = length / 12 * perOctave;
    for (qint64 midi = from + length / 12 * 12; midi <= to; ++midi)
        count += writable[midi % 12] ? 1 : 0;
    return count;
}

// The index-th number from `from` on with a writable class.
qint64 nthWritable(qint64 from, qint64 index, const std::array<bool, 12> &writable)
{
    const qint64 perOctave = std::count(writable.begin(), writable.end(), true);
    qint64 midi = from + index / perOctave * 12;
    qint64 left = index % perOctave;
    while (!writable[midi % 12] || left-- > 0)
        ++midi;
    return midi;
}

} // namespace

TPitchRange::TPitchRange(const TPitch &low, const TPitch &high)
    : low(low)
    , high(high)
{
}

bool operator==(const TPitchRange &a, const TPitchRange &b)
{
    return a.low.noteName == b.low.noteName && a.low.octave == b.low.octave && a.high.noteName == b.high.noteName
        && a.high.octave == b.high.octave;
}

bool TPitchRange::isValid() const
{
    const auto sounds = [](const TPitch &pitch) { return pitch.midiNote() >= 1 && pitch.midiNote() <= 128; };
    return sounds(low) && sounds(high) && lowNotAboveHigh(low, high);
}

TPitch TPitchRange::randomPitch(int reserve, bool fromLow, int spelling, QString *errorText) const
{
    if (low.isNone() || high.isNone()) {
        if (errorText)
            *errorText = QStringLiteral("TPitchRange.randomPitch: the range is empty");
        return TPitch();
    }
    return randomPitchInMidiRange(low.midiNote(), high.midiNote(), reserve, fromLow, spelling, errorText);
}

int TPitchRange::semitones() const
{
    if (lowNotAboveHigh(high, low))
        return 0;
    return high.midiNote() - low.midiNote();
}

void TPitchRange::setPreset(int preset)
{
    static constexpr std::array<std::pair<std::pair<TNoteName, int>, std::pair<TNoteName, int>>, 4> presets = {{
        {{nnG, 3}, {nnE, 5}},
        {{nnC, 4}, {nnA, 5}},
        {{nnG, 4}, {nnF, 6}},
        {{nnC, 5}, {nnA, 6}},
    }};
    if (preset < 0 || preset >= int(presets.size()))
        return;
    low = TPitch(presets[preset].first.first, presets[preset].first.second);
    high = TPitch(presets[preset].second.first, presets[preset].second.second);
}

TIntervalName minimumVocalRangeInterval()
{
    return TIntervalNameNS::intMaj13;
}

int minimumVocalRangeSemitones()
{
    return intervalSemitones(minimumVocalRangeInterval());
}

TPitch randomPitchInMidiRange(int low, int high, int reserve, bool fromLow, int spelling,
                              QString *errorText)
{
    // Every draw is uniform over a run of consecutive numbers: one of the span's numbers
    // from the chosen end, or for a narrow span one within two semitones of that end.
    // Drawing again until a number can be spelled is a uniform draw among those that can,
    // so the draw is made among them at once, and an empty choice is an error rather than
    // a draw that never ends.
    const qint64 span = qint64(high) - low - reserve;
    qint64 first;
    qint64 last;
    if (span < 5) {
        const qint64 end = fromLow ? low : high;
        first = end - 2;
        last = end + 2;
    } else if (fromLow) {
        first = low;
        last = low + span - 1;
    } else {
        first = high - span + 1;
        last = high;
    }
    first = std::max<qint64>(first, 0);
    const std::array<bool, 12> writable = writablePitchClasses(spelling);
    const qint64 count = first <= last ? countWritable(first, last, writable) : 0;
    if (count == 0) {
        if (errorText) {
            *errorText = last < 0 ? QStringLiteral("randomPitchInMidiRange: the range %1 to %2 lies below MIDI 0")
                                        .arg(low)
                                        .arg(high)
                                  : QStringLiteral("randomPitchInMidiRange: no note of the range %1 to %2 "
                                                   "can be spelled")
                                        .arg(low)
                                        .arg(high);
        }
        return TPitch();
    }
    const int midi = int(nthWritable(first, TRandom::randomInt64(count), writable));

    TPitch pitch;
    if (spelling == 2 || spelling == 3)
        pitch.setFromMidi(midi, true, preferredSpellingMap());
    else
        pitch.setMidi(midi, spelling != 1);
    if (errorText)
        errorText->clear();
    return pitch;
}
