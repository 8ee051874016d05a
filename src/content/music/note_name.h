#pragma once

#include <QtCore/QObject>

// Spelled note names: five spellings per letter (double flat, flat, natural, sharp,
// double sharp) in letter order from C, so a name's accidental is its value modulo 5.
// nnNone stands for no note (a rest or an empty slot).
namespace TNoteNameNS {
Q_NAMESPACE

enum TNoteName {
    nnCflfl = 0,
    nnCfl,
    nnC,
    nnCsh,
    nnCshsh,
    nnDflfl,
    nnDfl,
    nnD,
    nnDsh,
    nnDshsh,
    nnEflfl,
    nnEfl,
    nnE,
    nnEsh,
    nnEshsh,
    nnFflfl,
    nnFfl,
    nnF,
    nnFsh,
    nnFshsh,
    nnGflfl,
    nnGfl,
    nnG,
    nnGsh,
    nnGshsh,
    nnAflfl,
    nnAfl,
    nnA,
    nnAsh,
    nnAshsh,
    nnBflfl,
    nnBfl,
    nnB,
    nnBsh,
    nnBshsh,
    nnNone = 35
};
Q_ENUM_NS(TNoteName)

} // namespace TNoteNameNS

using TNoteNameNS::TNoteName;
