#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QObject>

// The progress that a test keeps for one of its questions. It has no JSON form of its
// own; its state travels by key name.
class TDrill::ContentInfo
{
    Q_GADGET

public:
    enum QuestionState {
        qsNotAttempted = 0,
        qsAttempted,
        qsCompleted,
        questionStateMax = qsCompleted
    };
    Q_ENUM(QuestionState)

    QuestionState state = qsNotAttempted;
};
