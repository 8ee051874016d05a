#pragma once

#include <QtCore/QObject>

// Tapping questions: the student taps a rhythm with one hand or two, while it plays,
// after it plays or without hearing it. Times are in ticks, 256 to the quarter note.
namespace Tapping {
Q_NAMESPACE

enum Accuracy {
    accuracyDemi = 0,
    accuracyDottedDemi,
    accuracySemi,
    accuracyDottedSemi,
    accuracyQuaver,
    accuracyHalfSmallest,
    AccuracyMax = accuracyHalfSmallest
};
Q_ENUM_NS(Accuracy)

enum DrillType : int {
    drillNoPlay = 0,
    drillDuringPlay,
    drillAfterPlay,
    drillNotSet,
    drillYPulTap,
    drillZDruSti,
    drillZPolRhy
};
Q_ENUM_NS(DrillType)

enum MetronomeType {
    metronomeNone = 0,
    metronomeBeat,
    metronomeBar
};
Q_ENUM_NS(MetronomeType)

enum TapKey : int {
    tkLeft = 0,
    tkRight
};
Q_ENUM_NS(TapKey)

enum TapResult : int {
    Tap_Unknown = 0,
    Tap_OnTime,
    Tap_WrongSide,
    Tap_Early,
    Tap_Late,
    Tap_Missed,
    Tap_Extra,
    TapResultMax = Tap_Extra
};
Q_ENUM_NS(TapResult)

} // namespace Tapping
