/*
 * Supplies the destructor and the do-nothing defaults for instruments without spelled names.
 */
#include "sound/midi/hub/screen_instrument.h"

TScreenInstrument::~TScreenInstrument() = default;

void TScreenInstrument::setExpectedSpellings(const TSpellingMap &)
{
}

void TScreenInstrument::setTreatAsSharp(bool)
{
}
