#pragma once

#include <QtCore/QObject>

// Tonalities of a key. Keys are computed for tonMajor to tonMajorPentatonic only.
namespace TTonalityNS {
Q_NAMESPACE

enum TTonality {
    tonNone = 0,
    tonMajor,
    tonHarmonicMinor,
    tonMelodicMinor,
    tonMinorPentatonic,
    tonMajorPentatonic,
    tonDorian,
    tonPhrygian,
    tonLydian,
    tonMixolydian,
    tonLocrian,
    tonOther,
    tonNotApplicable,
    NUM_TONALITIES,
    KeyTonalityMax = tonMajorPentatonic,
    tonMinor = tonHarmonicMinor,
    tonAtonal = tonNone
};
Q_ENUM_NS(TTonality)

} // namespace TTonalityNS

using TTonalityNS::TTonality;
