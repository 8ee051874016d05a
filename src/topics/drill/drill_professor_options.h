#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// Thresholds of the automatic advice to move up or down a level.
class TDrill::ProfessorOptions
{
    Q_GADGET
    Q_PROPERTY(bool canIgnore MEMBER canIgnore)
    Q_PROPERTY(int percUp MEMBER percUp)
    Q_PROPERTY(int percDown MEMBER percDown)
    Q_PROPERTY(int minAttempted MEMBER minAttempted)

public:
    friend bool operator==(const ProfessorOptions &a, const ProfessorOptions &b) = default;

    bool canIgnore = false;
    int percUp = 80;
    int percDown = 30;
    int minAttempted = 15; // questions attempted before any advice
};

Q_DECLARE_METATYPE(TDrill::ProfessorOptions)
