#pragma once

#include <QtCore/QList>

// The General MIDI programs that a drill with a random instrument chooses from: melodic
// sounds that carry a clear pitch.
const QList<int> &randomMidiInstruments();
// One of them, at random.
int randomMidiInstrument();
