#pragma once

#include <QtCore/QObject>

#include <optional>
#include <utility>

// Clefs. ctNone means no clef preference; in a list of transposition clefs
// ctPercussion stands for keeping each part's own clef.
namespace TClefTypeNS {
Q_NAMESPACE

enum TClefType : int {
    ctTreble = 0,
    ctBass,
    ctAlto,
    ctTenor,
    ctNone,
    ctPercussion,
    ClefTypeMax = ctPercussion
};
Q_ENUM_NS(TClefType)

} // namespace TClefTypeNS

using TClefTypeNS::TClefType;

// The MIDI notes (lowest, highest; both included) that sit comfortably on the clef's
// staff, for the treble, bass, alto and tenor clefs; none for other values.
std::optional<std::pair<int, int>> clefMidiRange(int clef);
