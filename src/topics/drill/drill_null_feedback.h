/*
 * Supplies a feedback value whose hasFeedback and mayRetry are fixed at false and read-only to
 * Qt's property system, while completeness and the entry score stay writable.
 */
#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QMetaType>
#include <QtCore/QObject>

// An assessment with nothing to show and no retry.
class TDrill::NullFeedback
{
    Q_GADGET
    Q_PROPERTY(bool mayRetry READ mayRetry)
    Q_PROPERTY(bool hasFeedback READ hasFeedback)
    Q_PROPERTY(bool answerComplete MEMBER answerComplete)
    Q_PROPERTY(int entryScoreValue MEMBER entryScoreValue)
    Q_PROPERTY(int entryScoreTotal MEMBER entryScoreTotal)

public:
    friend bool operator==(const NullFeedback &a, const NullFeedback &b) = default;

    bool hasFeedback() const { return false; }
    bool mayRetry() const { return false; }

    // Starts as true, so a default object counts as a complete answer.
    bool answerComplete = true;
    int entryScoreValue = -1; // -1 none
    int entryScoreTotal = -1; // -1 none
};

Q_DECLARE_METATYPE(TDrill::NullFeedback)
