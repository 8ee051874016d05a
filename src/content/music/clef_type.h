#pragma once

#include <QtCore/QObject>

// Clefs. ctNone means no clef preference; in a list of transposition clefs
// ctPercussion stands for keeping each part's own clef.
namespace TClefTypeNS {
Q_NAMESPACE

enum TClefType {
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
