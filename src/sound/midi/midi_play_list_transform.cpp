// Reshaping play lists: octaves and clefs, chord play styles, transpositions and the
// metronome bar.

#include "sound/midi/midi_play_list.h"

#include "content/music/clef_type.h"
#include "content/music/interval.h"
#include "content/music/time_sig_data.h"
#include "sound/midi/midi_play_part.h"

#include <algorithm>
#include <array>

namespace {

// Also ends a fit that would swing for ever: a lone 65 against 60 to 62 goes down to 53, up to 65
// and so on, and after ten steps is back where it began.
constexpr int MaxFitSteps = 10;

// Every sounding note moved by whole octaves; the caller has checked the limits.
void moveOctaves(TMidiPlayList &list, int octaves)
{
    for (TMidiPlayNote &note : list) {
        if (note.isNote()) {
            note.noteNum += 12 * octaves;
            note.octave += octaves;
        }
    }
}

// Counts as if the list were moved by shift semitones, without moving it, so a step can be tried
// before it is made. Both limits belong to the range.
int countOutside(const TMidiPlayList &list, int shift, int low, int high)
{
    return int(std::count_if(list.cbegin(), list.cend(), [=](const TMidiPlayNote &note) {
        return note.isNote() && (note.noteNum + shift < low || note.noteNum + shift > high);
    }));
}

// A clef without a range counts nothing as outside, whatever the shift.
int countOutsideClef(const TMidiPlayList &list, int shift, int clef)
{
    const auto range = clefMidiRange(clef);
    return range ? countOutside(list, shift, range->first, range->second) : 0;
}

// The index of the entry that carries a chord's length: the last one that is not a marker.
qsizetype lastSoundingIndex(const TMidiPlayList &list)
{
    for (qsizetype i = list.size() - 1; i >= 0; --i) {
        if (!list.at(i).callBack)
            return i;
    }
    return -1;
}

void setAllCodes(TMidiPlayList &list, int code)
{
    for (TMidiPlayNote &note : list) {
        if (!note.callBack)
            note.duration = code;
    }
}

// Code 0 has no ticks, so the members take no time of their own and the last entry that is not a
// marker holds the whole length: three notes with code 2 become 0, 0, 2. The zeros must go in
// first, or they would wipe out that length.
void makeChord(TMidiPlayList &list, int code)
{
    setAllCodes(list, 0);
    const qsizetype last = lastSoundingIndex(list);
    if (last >= 0)
        list[last].duration = code;
}

// The pitch at the interval; a note the interval cannot spell keeps its sound, spelled
// from its new MIDI number.
void moveByInterval(TMidiPlayNote &note, int interval, int direction)
{
    const TPitch moved = pitchAtInterval(note.pitch(), interval, direction);
    if (!moved.isNone()) {
        note.setPitch(moved);
        return;
    }
    const int semitones = intervalSemitones(interval);
    // The spelling is read from the note before setNoteNum replaces its name, so a flat note stays
    // on the flat side and a natural one takes sharps.
    note.setNoteNum(note.noteNum + (direction == TDirectionNS::dirDown ? -semitones : semitones),
                    note.isSharpSpelling(true));
}

} // namespace

// The table is indexed by the clef code, so its order must follow the order of those codes. A code
// outside 0 to 3 gives 0.
int clefMiddleLineNote(int clef)
{
    static constexpr std::array<int, 4> MiddleLines = { 71, 50, 60, 57 };
    return clef >= 0 && clef < int(MiddleLines.size()) ? MiddleLines[clef] : 0;
}

// Builds both forms from the present entries before clear() empties the list: the block chord
// sounds with code 2 on its last entry, the arpeggio with code 4 on each one. Only the codes are
// replaced, so dots stay as they were.
void TMidiPlayList::applyChordPlayStyle(int style)
{
    TMidiPlayList block = *this;
    makeChord(block, 2);
    TMidiPlayList arpeggio = *this;
    setAllCodes(arpeggio, 4);
    TMidiPlayList separator;
    separator.addNote(TNoteNameNS::nnNone, 5, 4, true);

    clear();
    switch (style) {
    case 0:
        append(block);
        break;
    case 1:
        append(arpeggio);
        break;
    case 2:
        append(arpeggio + separator + block);
        break;
    case 3:
        append(block + separator + arpeggio);
        break;
    case 4:
        append(block + separator + arpeggio + separator + block);
        break;
    case 5:
        append(arpeggio + separator + block + separator + arpeggio);
        break;
    default:
        break;
    }
}

// Picks the allowed clef whose middle line has the smallest summed distance to the notes. A lone
// 60 is 11 away from a middle line of 71 and 10 from one of 50, so the latter wins. On a tie the
// earlier candidate stays, which makes the order of the table matter; a list without notes gets
// the first allowed clef, and ctNone comes back when no clef is allowed.
int TMidiPlayList::bestClef(bool bass, bool tenor, bool alto, bool treble) const
{
    const std::array<std::pair<int, bool>, 4> candidates = { { { TClefTypeNS::ctTreble, treble },
                                                                { TClefTypeNS::ctBass, bass },
                                                                { TClefTypeNS::ctAlto, alto },
                                                                { TClefTypeNS::ctTenor, tenor } } };
    int best = TClefTypeNS::ctNone;
    qint64 bestDistance = 0;
    for (const auto &[clef, allowed] : candidates) {
        if (!allowed)
            continue;
        const int middle = clefMiddleLineNote(clef);
        qint64 distance = 0;
        for (const TMidiPlayNote &note : *this) {
            if (note.isNote())
                distance += std::abs(note.noteNum - middle);
        }
        // The test for ctNone lets the first allowed clef in, as no distance could be below the
        // initial 0.
        if (best == TClefTypeNS::ctNone || distance < bestDistance) {
            best = clef;
            bestDistance = distance;
        }
    }
    return best;
}

int TMidiPlayList::countInClefRange(int clef) const
{
    const auto range = clefMidiRange(clef);
    if (!range)
        return 0;
    return int(std::count_if(cbegin(), cend(), [&range](const TMidiPlayNote &note) {
        return note.isNote() && note.noteNum >= range->first && note.noteNum <= range->second;
    }));
}

int TMidiPlayList::fitToClef(int clef)
{
    const auto range = clefMidiRange(clef);
    return range ? fitToNoteRange(range->first, range->second) : 0;
}

// Moves the whole list by octaves while that brings more notes into the range, and returns the net
// number of octaves, negative for down. With 48 to 72 a lone 90 is outside here and at both
// neighbours, so it goes down to 78, then to 66, and the result is -2.
int TMidiPlayList::fitToNoteRange(int low, int high)
{
    const int all = int(std::count_if(cbegin(), cend(), [](const TMidiPlayNote &note) { return note.isNote(); }));
    int current = countOutside(*this, 0, low, high);
    int up = countOutside(*this, 12, low, high);
    int down = countOutside(*this, -12, low, high);
    int moves = 0;
    for (int step = 0; step < MaxFitSteps && current > 0; ++step) {
        // When each note is outside here and an octave either way, the counts cannot show a
        // direction, yet the range may lie further off, so the search goes on.
        const bool allOutsideAlike = current == all && up == current && down == current;
        if (!(up < current || down < current || allOutsideAlike))
            break;
        // Up is taken only when it beats both staying and going down; if both ways help equally,
        // the list goes down. When up changes nothing, either down is better or all three counts
        // are alike, and then the first entry decides by lying below the range or not.
        bool goUp;
        if (up != current)
            goUp = up < current && up < down;
        else
            goUp = down == current && !isEmpty() && constFirst().noteNum < low;
        // A refused step moves nothing and is not counted.
        if (!(goUp ? octaveUp() : octaveDown()))
            break;
        moves += goUp ? 1 : -1;
        // The counts describe the list before the step, so all three are taken again for the next
        // round.
        current = countOutside(*this, 0, low, high);
        up = countOutside(*this, 12, low, high);
        down = countOutside(*this, -12, low, high);
    }
    return moves;
}

int TMidiPlayList::fitToRange(const TPitch &low, const TPitch &high)
{
    return fitToNoteRange(low.midiNote(), high.midiNote());
}

void TMidiPlayList::makeBlockChord()
{
    makeChord(*this, 1);
}

// Builds one bar and repeats it. The grouping is a flat list of pairs, a length code and its dots,
// so 4, 1, 8, 0 gives a dotted quarter and an eighth. An empty or odd list cannot be paired and
// falls back to plain beats, as mode 0 does.
TMidiPlayList TMidiPlayList::metronomeBar(const TMetronomeOptions &settings, int timeSig, int bars, const QString &grouping)
{
    const TTimeSigItem &item = TTimeSigData::timeSig(timeSig);
    const int mode = int(settings.typeFor(timeSig));
    QList<int> groups;
    if (!item.beatNotesFor(groups, grouping))
        groups.clear();

    TMidiPlayList bar;
    if (mode == 0 || groups.isEmpty() || groups.size() % 2 != 0) {
        bar.addNoteNum(settings.start, item.beatType, 0, false);
        for (int beat = 1; beat < item.beatCount; ++beat)
            bar.addNoteNum(settings.beat, item.beatType, 0, false);
    } else if (mode == 1 || mode == 2) {
        for (qsizetype i = 0; i + 1 < groups.size(); i += 2) {
            // The first group has the start sound; later ones have the beat sound in mode 1 and
            // number 0, which is silent, in mode 2.
            const int number = i == 0 ? settings.start : mode == 1 ? settings.beat : 0;
            bar.addNoteNum(number, groups.at(i), groups.at(i + 1), false);
        }
    }
    for (TMidiPlayNote &note : bar)
        note.channel = TMidiPlayPart::PercussionChannel;

    TMidiPlayList clicks;
    for (int i = 0; i < bars; ++i)
        clicks.append(bar);
    return clicks;
}

// Takes a single step, down when both ways leave equally many notes outside. A refused step leaves
// the list as it is.
void TMidiPlayList::moveTowardsClef(int clef)
{
    if (countOutsideClef(*this, 12, clef) < countOutsideClef(*this, -12, clef))
        octaveUp();
    else
        octaveDown();
}

// All or nothing: one note too low blocks the step for the whole list, so the intervals between
// the notes never change.
bool TMidiPlayList::octaveDown()
{
    const bool blocked = std::any_of(cbegin(), cend(), [](const TMidiPlayNote &note) {
        return note.isNote() && note.noteNum < LowestOctaveDownNote;
    });
    if (blocked)
        return false;
    moveOctaves(*this, -1);
    return true;
}

bool TMidiPlayList::octaveUp()
{
    const bool blocked = std::any_of(cbegin(), cend(), [](const TMidiPlayNote &note) {
        return note.isNote() && note.noteNum > HighestOctaveUpNote;
    });
    if (blocked)
        return false;
    moveOctaves(*this, 1);
    return true;
}

// The order matters only for melodic play; a chord ignores keepOrder.
void TMidiPlayList::setPlayStyle(bool melodic, bool keepOrder, int code)
{
    if (!melodic) {
        makeChord(*this, code);
        return;
    }
    if (!keepOrder)
        reverse();
    setAllCodes(*this, code);
}

// Steps singly so that each one is checked against the limits. The list goes as far as it can, and
// once a step is refused the remaining ones are too.
void TMidiPlayList::shiftOctaves(int octaves)
{
    for (int i = 0; i < std::abs(octaves); ++i) {
        if (octaves < 0)
            octaveDown();
        else
            octaveUp();
    }
}

TMidiPlayList TMidiPlayList::toBlockChord() const
{
    TMidiPlayList chord = *this;
    chord.makeBlockChord();
    return chord;
}

void TMidiPlayList::transposeByInterval(TIntervalName interval, int direction)
{
    if (interval == TIntervalNameNS::intUnison || interval == TIntervalNameNS::intNone)
        return;
    for (TMidiPlayNote &note : *this) {
        if (note.isNote())
            moveByInterval(note, interval, direction);
    }
}

// Moves the list so that its first note lands on the target, and returns the name that C gets by
// the same interval, or C when no interval is applied.
TNoteName TMidiPlayList::transposeToStartPitch(const TPitch &target)
{
    const int first = firstNoteIndex();
    if (target.midiNote() == 0 || first < 0)
        return TNoteNameNS::nnC;

    // Brings the first note within an octave of the target before the interval is taken: 85
    // against 60 goes to 73, then 61. The note is read anew on each pass because octaveDown()
    // changes it, and a refused step must break the loop or it would never end.
    while (at(first).noteNum - target.midiNote() >= 12) {
        if (!octaveDown())
            break;
    }
    while (target.midiNote() - at(first).noteNum >= 12) {
        if (!octaveUp())
            break;
    }

    // Taken once, before the loop below changes the first note, so that every note moves by the
    // same interval.
    const TTranspositionInterval move = intervalWithDirection(at(first).pitch(), target);
    if (move.interval == TIntervalNameNS::intUnison || move.interval == TIntervalNameNS::intNone
        || move.direction == TDirectionNS::dirStationary)
        return TNoteNameNS::nnC;
    for (TMidiPlayNote &note : *this) {
        if (note.isNote())
            moveByInterval(note, move.interval, move.direction);
    }
    return pitchAtInterval(TPitch(TNoteNameNS::nnC, 5), move.interval, move.direction).noteName;
}
