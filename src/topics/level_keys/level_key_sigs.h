#pragma once

#include "content/music/key_list.h"
#include "content/music/key_signature.h"
#include "content/music/tonality.h"
#include "core/random/decaying_sequence_distribution.h"
#include "core/random/range_generator_impl.h"

#include <QtCore/QtGlobal>

#include <array>

class TSqlQuery;

// The key signatures a level's questions may use, kept as sixteen flags in the level row
// (KEY_SHARP_0 to KEY_SHARP_7, KEY_FLAT_0 to KEY_FLAT_7), and whether the question shows
// its signature. Both KEY_SHARP_0 and KEY_FLAT_0 stand for the signature without
// accidentals: either selects it. A new level offers that signature only, shown.
class TLevelKeySigs
{
public:
    static constexpr int MaxAccidentals = 7;

    // Binds the level row's columns by name, the flags as 0 and 1.
    void bindValues(TSqlQuery &query) const;
    // Reads the same columns of the current row; a flag counts as set when it is not 0.
    void readValues(TSqlQuery &query);

    // The number of signatures selected (0 to 15); the one without accidentals counts once.
    int count() const;
    // The selected signatures with the tonality, in the order no accidentals, 1 sharp,
    // 1 flat, 2 sharps, 2 flats, ..., 7 sharps, 7 flats.
    TKeyList selectionGenerator(TTonality tonality) const;
    // A selected signature for the next question, seldom the one chosen for the question
    // before; no accidentals when nothing is selected. A signature without accidentals
    // always comes with sharps set.
    TKeySignature chooseKeySig() const;

    // Index 0 of both arrays is the signature without accidentals, index n n sharps or flats.
    std::array<bool, MaxAccidentals + 1> sharps{true, false, false, false, false, false, false, false};
    std::array<bool, MaxAccidentals + 1> flats{true, false, false, false, false, false, false, false};
    bool showKeySignature = true;

private:
    // Remembers the last draw for the life of the level, so that the choice avoids repeats.
    mutable TRandom::RangeGeneratorImpl<TRandom::decaying_sequence_distribution<qint64>> mChoice;
};
