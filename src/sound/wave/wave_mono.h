#pragma once

#include <QtCore/QList>
#include <QtCore/QMetaType>

#include <cstdint>

// A block of mono float samples, nominally within -1.0 to +1.0.
using TWaveMono = QList<float>;
using TFloat32Vect = QList<float>;

// Registers the block types under their names so that blocks travel through queued
// connections; safe to call more than once.
void registerWaveMetaTypes();
