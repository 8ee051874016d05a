#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>
#include <QtCore/QString>

// The answer is wrong and may be tried again; there is nothing else to show.
class TDrill::IncorrectNotification
{
    Q_GADGET
    Q_PROPERTY(bool correct MEMBER correct)
    Q_PROPERTY(bool mayRetry READ mayRetry)
    Q_PROPERTY(bool hasFeedback READ hasFeedback)
    Q_PROPERTY(bool answerComplete MEMBER answerComplete)
    Q_PROPERTY(QString retryText MEMBER retryText)

public:
    friend bool operator==(const IncorrectNotification &a, const IncorrectNotification &b) = default;

    bool hasFeedback() const { return false; }
    bool mayRetry() const { return true; }

    bool correct = false;
    bool answerComplete = true;
    QString retryText; // invites another try
};

Q_DECLARE_METATYPE(TDrill::IncorrectNotification)
