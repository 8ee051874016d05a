#pragma once

#include "widget/drill/tapping.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

namespace Tapping {

// The tapping parameters of a question.
class Options
{
    Q_GADGET
    Q_PROPERTY(bool saveRightSeparate MEMBER saveRightSeparate)
    Q_PROPERTY(bool bothHands MEMBER bothHands)
    Q_PROPERTY(int tempo MEMBER tempo)
    Q_PROPERTY(int allowedErrorTicks MEMBER allowedErrorTicks)
    Q_PROPERTY(int anacrusisTicks MEMBER anacrusisTicks)
    Q_PROPERTY(int firstTapTicksAdjust MEMBER firstTapTicksAdjust)
    Q_PROPERTY(int firstTapTicksFactor MEMBER firstTapTicksFactor)
    Q_PROPERTY(int ticksPerBar MEMBER ticksPerBar)
    Q_PROPERTY(int ticksPerPulse MEMBER ticksPerPulse)
    Q_PROPERTY(int shortestNoteTicks MEMBER shortestNoteTicks)
    Q_PROPERTY(int stopDelayTicks MEMBER stopDelayTicks)
    Q_PROPERTY(int expectedTicks MEMBER expectedTicks)
    Q_PROPERTY(Tapping::DrillType libraryDrillType MEMBER libraryDrillType)
    Q_PROPERTY(bool usingMetronome MEMBER usingMetronome)
    Q_PROPERTY(int drumNumberLeft MEMBER drumNumberLeft)
    Q_PROPERTY(int drumNumberRight MEMBER drumNumberRight)

public:
    friend bool operator==(const Options &a, const Options &b) = default;

    bool saveRightSeparate = false; // the right hand's taps are kept apart
    bool bothHands = false;
    int tempo = 90;
    int allowedErrorTicks = 0; // how far from its time a tap still counts as on time
    int anacrusisTicks = 0;
    int firstTapTicksAdjust = 0;
    int firstTapTicksFactor = 0;
    int ticksPerBar = 0;
    int ticksPerPulse = 0;
    int shortestNoteTicks = 0;
    int stopDelayTicks = 0; // silence after the last tap that ends the recording
    int expectedTicks = 0;  // length of the tapping; 0 no fixed end
    DrillType libraryDrillType = drillNotSet;
    bool usingMetronome = true;
    int drumNumberLeft = 0;  // General MIDI percussion key of left-hand taps
    int drumNumberRight = 0; // the same for the right hand; 0 not set
};

} // namespace Tapping

Q_DECLARE_METATYPE(Tapping::Options)
