#include "content/music/scale_table.h"

#include "content/music/tonality.h"

using namespace TNoteNameNS;
using namespace TTonalityNS;

namespace {

// [tonality 1..5][flats, sharps][count 0..7]
using Tables = std::array<std::array<std::array<TScaleRow, 8>, 2>, 5>;

// The major scale with `count` sharps or flats: its tonic moves a fifth up (sharps) or
// down (flats) per accidental, and its notes are the letters from the tonic with the key
// signature's accidentals applied, sharps added in the order F C G D A E B.
TScaleRow majorScale(bool sharps, int count)
{
    static constexpr int sharpOrder[7] = {3, 0, 4, 1, 5, 2, 6};
    static constexpr int flatOrder[7] = {6, 2, 5, 1, 4, 0, 3};
    const int tonicLetter = sharps ? (4 * count) % 7 : (3 * count) % 7;
    TScaleRow row;
    for (int degree = 0; degree < 7; ++degree) {
        const int letter = (tonicLetter + degree) % 7;
        int accidental = 2;
        for (int i = 0; i < count; ++i) {
            if ((sharps ? sharpOrder : flatOrder)[i] == letter)
                accidental = sharps ? 3 : 1;
        }
        row[degree] = TNoteName(letter * 5 + accidental);
    }
    return row;
}

Tables buildTables()
{
    Tables tables;
    for (int side = 0; side < 2; ++side) {
        for (int count = 0; count < 8; ++count) {
            const TScaleRow major = majorScale(side == 1, count);
            // The relative minor reads the major scale from its 6th degree.
            TScaleRow natural;
            for (int degree = 0; degree < 7; ++degree)
                natural[degree] = major[(degree + 5) % 7];
            TScaleRow harmonic = natural;
            harmonic[6] = TNoteName(harmonic[6] + 1);
            const TScaleRow minorPentatonic = {natural[0], natural[2], natural[3], natural[4], natural[6],
                                               nnNone,     nnNone};
            const TScaleRow majorPentatonic = {major[0], major[1], major[2], major[4], major[5], nnNone, nnNone};
            tables[tonMajor - 1][side][count] = major;
            tables[tonHarmonicMinor - 1][side][count] = harmonic;
            tables[tonMelodicMinor - 1][side][count] = natural;
            tables[tonMinorPentatonic - 1][side][count] = minorPentatonic;
            tables[tonMajorPentatonic - 1][side][count] = majorPentatonic;
        }
    }
    return tables;
}

} // namespace

const TScaleRow &scaleRow(int tonality, bool sharps, int accidentals)
{
    static const Tables tables = buildTables();
    static const TScaleRow noNotes = {nnNone, nnNone, nnNone, nnNone, nnNone, nnNone, nnNone};
    if (accidentals < 0 || accidentals > 7)
        return noNotes;
    if (tonality < tonMajor || tonality > KeyTonalityMax)
        tonality = tonMajor;
    return tables[tonality - 1][sharps ? 1 : 0][accidentals];
}
