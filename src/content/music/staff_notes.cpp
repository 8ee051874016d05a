/*
 * Relates note names and octaves to lines, spaces and ledger positions of the four clefs, and
 * draws random notes from them. Clef values index both constant tables directly, so the tables
 * must keep the same clef order. Line or space is worked out by letter arithmetic in noteOnLine,
 * while randomStaffNote reads its notes from staffTables. pitchOnLineOrSpaceNear joins the two
 * ideas, searching octaves by line or space and using the clef's MIDI range to settle close cases.
 */
#include "content/music/staff_notes.h"

#include "core/random/random.h"

#include <algorithm>
#include <array>
#include <cstdlib>

using namespace TNoteNameNS;

namespace {

struct StaffNote
{
    TNoteName noteName;
    // Numbered so that middle C, the first ledger line below the treble staff, is in octave 5.
    int octave;
};

// The staff of one clef: lines from the bottom up, spaces likewise, and the ledger
// positions counted outwards from the staff.
struct StaffTable
{
    std::array<StaffNote, 5> lines;
    std::array<StaffNote, 4> spaces;
    // In this and the next three arrays index 0 lies nearest the staff, so limiting the index
    // limits the distance. The treble lines above run from A6 out to G7.
    std::array<StaffNote, 4> aboveLines;
    std::array<StaffNote, 4> aboveSpaces;
    std::array<StaffNote, 4> belowLines;
    std::array<StaffNote, 4> belowSpaces;
};

// Indexed by clef value. The entries are naturals, since an accidental does not change the
// position.
constexpr std::array<StaffTable, 4> staffTables = {{
    // treble
    {{{{nnE, 5}, {nnG, 5}, {nnB, 5}, {nnD, 6}, {nnF, 6}}},
     {{{nnF, 5}, {nnA, 5}, {nnC, 6}, {nnE, 6}}},
     {{{nnA, 6}, {nnC, 7}, {nnE, 7}, {nnG, 7}}},
     {{{nnG, 6}, {nnB, 6}, {nnD, 7}, {nnF, 7}}},
     {{{nnC, 5}, {nnA, 4}, {nnF, 4}, {nnD, 4}}},
     {{{nnD, 5}, {nnB, 4}, {nnG, 4}, {nnE, 4}}}},
    // bass
    {{{{nnG, 3}, {nnB, 3}, {nnD, 4}, {nnF, 4}, {nnA, 4}}},
     {{{nnA, 3}, {nnC, 4}, {nnE, 4}, {nnG, 4}}},
     {{{nnC, 5}, {nnE, 5}, {nnG, 5}, {nnB, 5}}},
     {{{nnB, 4}, {nnD, 5}, {nnF, 5}, {nnA, 5}}},
     {{{nnE, 3}, {nnC, 3}, {nnA, 2}, {nnF, 2}}},
     {{{nnF, 3}, {nnD, 3}, {nnB, 2}, {nnG, 2}}}},
    // alto
    {{{{nnF, 4}, {nnA, 4}, {nnC, 5}, {nnE, 5}, {nnG, 5}}},
     {{{nnG, 4}, {nnB, 4}, {nnD, 5}, {nnF, 5}}},
     {{{nnB, 5}, {nnD, 6}, {nnF, 6}, {nnA, 6}}},
     {{{nnA, 5}, {nnC, 6}, {nnE, 6}, {nnG, 6}}},
     {{{nnD, 4}, {nnB, 3}, {nnG, 3}, {nnE, 3}}},
     {{{nnE, 4}, {nnC, 4}, {nnA, 3}, {nnF, 3}}}},
    // tenor
    {{{{nnD, 4}, {nnF, 4}, {nnA, 4}, {nnC, 5}, {nnE, 5}}},
     {{{nnE, 4}, {nnG, 4}, {nnB, 4}, {nnD, 5}}},
     {{{nnG, 5}, {nnB, 5}, {nnD, 6}, {nnF, 6}}},
     {{{nnF, 5}, {nnA, 5}, {nnC, 6}, {nnE, 6}}},
     {{{nnB, 3}, {nnG, 3}, {nnE, 3}, {nnC, 3}}},
     {{{nnC, 4}, {nnA, 3}, {nnF, 3}, {nnD, 3}}}},
}};

// Three ledger lines beyond the staff, with every accidental of the outermost letters.
constexpr std::array<std::pair<StaffNote, StaffNote>, 4> clefBounds = {{
    {{nnFflfl, 4}, {nnEshsh, 7}},
    {{nnAflfl, 2}, {nnGshsh, 5}},
    {{nnGflfl, 3}, {nnFshsh, 6}},
    {{nnEflfl, 3}, {nnDshsh, 6}},
}};

// Must not exceed the size of the ledger arrays in StaffTable, because randomStaffNote derives its
// indexes from it.
constexpr int maxLedgerPositions = 4;

bool atOrBelow(int octave, int noteName, const StaffNote &bound)
{
    // Compares as written, not by sound. Name numbers rise by letter and then by accidental, so F
    // double flat ranks above E double sharp in the same octave.
    return octave < bound.octave || (octave == bound.octave && noteName <= bound.noteName);
}

bool atOrAbove(int octave, int noteName, const StaffNote &bound)
{
    return octave > bound.octave || (octave == bound.octave && noteName >= bound.noteName);
}

bool inClefMidiRange(int clef, int midiNote)
{
    const auto range = clefMidiRange(clef);
    // Both ends belong to the range, and a clef without a range contains no number.
    return range && midiNote >= range->first && midiNote <= range->second;
}

} // namespace

QList<TClefType> clefChoiceList(bool treble, bool alto, bool tenor, bool bass)
{
    QList<TClefType> clefs;
    if (treble)
        clefs.append(TClefTypeNS::ctTreble);
    if (alto)
        clefs.append(TClefTypeNS::ctAlto);
    if (tenor)
        clefs.append(TClefTypeNS::ctTenor);
    if (bass)
        clefs.append(TClefTypeNS::ctBass);
    return clefs;
}

bool noteInClefRange(int clef, int noteName, int octave)
{
    // Also keeps the table index below within bounds.
    if (clef < 0 || clef >= int(clefBounds.size()))
        return true;
    const auto &[low, high] = clefBounds[clef];
    return atOrAbove(octave, noteName, low) && atOrBelow(octave, noteName, high);
}

bool noteOnLine(int noteName, int octave)
{
    // Name numbers run from 0 to 34, five accidentals for each of seven letters starting at C. E
    // natural is 12, so E5 gives 12 / 5 + 5 = 7, which is odd and therefore a line; F5 gives 3 + 5
    // = 8, a space.
    if (noteName < 0 || noteName > 34)
        return false;
    // Each letter step moves between line and space, and an octave has seven letters.
    return ((noteName / 5 + octave) % 2 + 2) % 2 == 1;
}

bool noteOnSpace(int noteName, int octave)
{
    return !noteOnLine(noteName, octave);
}

// Tries octaves 1 to 9 from the bottom and keeps the best so far. Since a name changes between
// line and space from one octave to the next, the candidates lie two octaves apart.
TPitch pitchOnLineOrSpaceNear(const TPitch &reference, int noteName, bool onLine, bool randomSide, int clef)
{
    if (noteName < 0 || noteName > 34)
        return TPitch();
    // randomSide has no effect when a space was asked for.
    if (onLine && randomSide)
        onLine = TRandom::randomBool();
    const int target = reference.midiNote();
    std::optional<int> bestOctave;
    int bestDistance = 0;
    for (int octave = 1; octave <= 9; ++octave) {
        if (noteOnLine(noteName, octave) != onLine)
            continue;
        const int midi = noteNameToMidi(noteName, octave);
        const int distance = std::abs(midi - target);
        // The strict comparison keeps the lower octave when two are equally far away.
        if (!bestOctave || distance < bestDistance) {
            // The branch after this one lets the clef decide near ties: with the best at 11
            // semitones and the next candidate at 13, the difference of 2 is under 4, so the later
            // one wins if it is in the clef's range and the best is not.
            bestOctave = octave;
            bestDistance = distance;
        } else if (std::abs(distance - bestDistance) < 4 && clef != TClefTypeNS::ctNone
                   && inClefMidiRange(clef, midi)
                   && !inClefMidiRange(clef, noteNameToMidi(noteName, *bestOctave))) {
            bestOctave = octave;
            bestDistance = distance;
        }
    }
    if (!bestOctave)
        return TPitch();
    return TPitch(TNoteName(noteName), *bestOctave);
}

TClefType randomClef(const QList<TClefType> &clefs)
{
    if (clefs.isEmpty())
        return TClefTypeNS::ctNone;
    // The empty case has to be handled first, as there would be no index to draw.
    return clefs.at(TRandom::randomInt(int(clefs.size())));
}

TPitch randomStaffNote(int clef, bool onLine, int positionsAbove, int positionsBelow,
                       TRandom::IGenericRangeGenerator<int> *generator)
{
    if (clef < 0 || clef >= int(staffTables.size()))
        return TPitch();
    TRandom::IGenericRangeGenerator<int> &draw = generator ? *generator : TRandom::defaultGenerator();
    const StaffTable &table = staffTables[clef];
    // There are four ledger positions on either side.
    const int above = std::clamp(positionsAbove, 0, maxLedgerPositions);
    // Negative counts become 0 and large ones 4, which keeps the ledger indexes inside their
    // arrays.
    const int below = std::clamp(positionsBelow, 0, maxLedgerPositions);

    StaffNote note;
    // With no ledger positions allowed the staff is used without a toss; otherwise staff and
    // ledger positions get an even chance.
    if ((above < 1 && below < 1) || TRandom::randomBool()) {
        if (onLine)
            note = table.lines[draw.generate(0, int(table.lines.size()) - 1)];
        else
            note = table.spaces[draw.generate(0, int(table.spaces.size()) - 1)];
    } else {
        // One draw covers both sides, so positions are weighted equally rather than sides. With 2
        // above and 3 below, k of 0 or 1 picks above and k of 2 to 4 picks below at index 0 to 2.
        const int k = draw.generate(0, above + below - 1);
        if (k < above)
            note = (onLine ? table.aboveLines : table.aboveSpaces)[k];
        else
            note = (onLine ? table.belowLines : table.belowSpaces)[k - above];
    }
    return TPitch(note.noteName, note.octave);
}
