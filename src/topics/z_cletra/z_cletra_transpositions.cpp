/*
 * Defines the fixed table of clef pairs that the drill, level and editor look up by index. The
 * position of a row is part of the stored data: row 4 belongs to columns TRA_4 and TRA_OCT_4, so
 * reordering rows would change the meaning of saved levels. The header must stay included, since
 * its extern declaration gives this const array external linkage. The labels are only marked for
 * translation here, and changing one also changes the key its translation is found by.
 */
#include "topics/z_cletra/z_cletra_transpositions.h"

#include <QtCore/QtGlobal>

namespace {

// Clef and direction codes for the rows below. Row 4, Alto to Tenor, reads 2, 3 and a minor third
// down; its reverse, row 7, reads 3, 2 and a major third up.
constexpr int Treble = 0;
constexpr int Bass = 1;
constexpr int Alto = 2;
constexpr int Tenor = 3;
constexpr int Up = 0;
constexpr int Down = 1;

} // namespace

// A pair and its reverse share the size of their distractor interval but not always its
// quality; treble-bass uses an eleventh one way and a thirteenth the other.
const std::array<TZCleTraTransposition, CleTraTranspositionCount> cleTraTranspositions{{
    {QT_TRANSLATE_NOOP("TZCleTraEditForm", "Treble - Alto"), Treble, Alto, TIntervalNameNS::intMin7, Down, true},
    {QT_TRANSLATE_NOOP("TZCleTraEditForm", "Treble - Tenor"), Treble, Tenor, TIntervalNameNS::intMaj9, Down, true},
    {QT_TRANSLATE_NOOP("TZCleTraEditForm", "Treble - Bass"), Treble, Bass, TIntervalNameNS::intPer11, Down, false},
    {QT_TRANSLATE_NOOP("TZCleTraEditForm", "Alto - Treble"), Alto, Treble, TIntervalNameNS::intMaj7, Up, true},
    {QT_TRANSLATE_NOOP("TZCleTraEditForm", "Alto- Tenor"), Alto, Tenor, TIntervalNameNS::intMin3, Down, true},
    {QT_TRANSLATE_NOOP("TZCleTraEditForm", "Alto - Bass"), Alto, Bass, TIntervalNameNS::intMin7, Down, true},
    {QT_TRANSLATE_NOOP("TZCleTraEditForm", "Tenor - Treble"), Tenor, Treble, TIntervalNameNS::intMaj9, Up, true},
    {QT_TRANSLATE_NOOP("TZCleTraEditForm", "Tenor - Alto"), Tenor, Alto, TIntervalNameNS::intMaj3, Up, true},
    {QT_TRANSLATE_NOOP("TZCleTraEditForm", "Tenor - Bass"), Tenor, Bass, TIntervalNameNS::intPer5, Down, true},
    {QT_TRANSLATE_NOOP("TZCleTraEditForm", "Bass - Treble"), Bass, Treble, TIntervalNameNS::intMaj13, Up, false},
    {QT_TRANSLATE_NOOP("TZCleTraEditForm", "Bass - Alto"), Bass, Alto, TIntervalNameNS::intMaj7, Up, true},
    {QT_TRANSLATE_NOOP("TZCleTraEditForm", "Bass - Tenor"), Bass, Tenor, TIntervalNameNS::intPer5, Up, true},
}};
