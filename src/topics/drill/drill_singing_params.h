#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// Parameters of a singing question.
class TDrill::SingingParams
{
    Q_GADGET
    Q_PROPERTY(QString whatToSing MEMBER whatToSing)
    Q_PROPERTY(int numberOfNotes MEMBER numberOfNotes)
    Q_PROPERTY(int rangeTop MEMBER rangeTop)
    Q_PROPERTY(int rangeBottom MEMBER rangeBottom)
    Q_PROPERTY(TDrill::SingingParams::Duplicates duplicates MEMBER duplicates)
    Q_PROPERTY(int startNote MEMBER startNote)
    Q_PROPERTY(bool showProgress MEMBER showProgress)
    Q_PROPERTY(int delayAfterStopMsecs MEMBER delayAfterStopMsecs)

public:
    // Which repeated notes are checked. It has no JSON converter of its own.
    enum class Duplicates {
        NoCheck = 0,
        CheckAny,
        CheckExceptLast,
        CheckFirst
    };
    Q_ENUM(Duplicates)

    SingingParams();

    friend bool operator==(const SingingParams &a, const SingingParams &b) = default;

    QString whatToSing;
    int numberOfNotes = 0;
    int rangeTop = 0;
    int rangeBottom = 0;
    Duplicates duplicates = Duplicates::CheckAny;
    int startNote = 0;
    bool showProgress = true;
    int delayAfterStopMsecs; // wait after the singing stops
};

Q_DECLARE_METATYPE(TDrill::SingingParams)
