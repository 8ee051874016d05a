#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

// Tonalities of a key. Keys are computed for tonMajor to tonMajorPentatonic only.
// tonMelodicMinor holds the natural minor scale (the relative minor without raised
// notes); users see it as "Minor", never under the name melodic minor.
namespace TTonalityNS {
Q_NAMESPACE

enum TTonality : int {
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

TTonality tonalityFromMinorFlag(bool minor);
// The mode words of MusicXML key elements ("major", "minor", "dorian", ..., "aeolian",
// "ionian", "none"): the tonality of a word, 0 for an unknown one (exact case), and the
// word of a tonality, empty for one without a word.
int tonalityFromModeName(const QString &modeName);
QString tonalityModeName(int tonality);
