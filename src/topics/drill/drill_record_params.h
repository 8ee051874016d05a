/*
 * Groups the settings of a recording question as a comparable value that Qt can read and write by
 * name; by default nothing is played and all three permissions are off.
 */
#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// Parameters of a recording question.
class TDrill::RecordParams
{
    Q_GADGET
    Q_PROPERTY(TDrill::RecordParams::DrillType drillType MEMBER drillType)
    Q_PROPERTY(bool allowReview MEMBER allowReview)
    Q_PROPERTY(bool allowPlayBeforeRecording MEMBER allowPlayBeforeRecording)
    Q_PROPERTY(bool playMetronomeWhileRecording MEMBER playMetronomeWhileRecording)

public:
    // The values run on from 0, so a new entry in the middle would renumber those after it.
    enum class DrillType {
        NoPlay = 0,
        DuringPlay,
        AfterPlay
    };
    Q_ENUM(DrillType)

    friend bool operator==(const RecordParams &a, const RecordParams &b) = default;

    DrillType drillType = DrillType::NoPlay;
    bool allowReview = false;
    bool allowPlayBeforeRecording = false;
    bool playMetronomeWhileRecording = false;
};

Q_DECLARE_METATYPE(TDrill::RecordParams)
