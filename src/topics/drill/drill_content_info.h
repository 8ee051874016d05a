#pragma once

#include "topics/drill/drill.h"

#include <QtCore/QDateTime>
#include <QtCore/QObject>
#include <QtCore/QSharedPointer>
#include <QtCore/QString>

#include <array>

class TDrillAssessor;

// The progress that a test keeps for one of its questions. It has no JSON form of its
// own; its state travels by key name.
class TDrill::ContentInfo
{
    Q_GADGET

public:
    enum QuestionState : int {
        qsNotAttempted = 0,
        qsAttempted,
        qsCompleted,
        questionStateMax = qsCompleted
    };
    Q_ENUM(QuestionState)

    // Stores the answer (shared) and moves the state: with setState to completed or
    // attempted as completed says; without, a completed question whose answer is no
    // longer complete drops back to attempted. True when the answer changed.
    bool setUserAnswer(const QSharedPointer<UserAnswer> &newAnswer, bool setState, bool completed);
    // "correct/total" once items were judged, "later" while the answer waits for marking,
    // empty before any attempt.
    QString scoreText() const;

    // The members without a meaning here are the test runner's own: it fills and reads them.
    int runnerValue = 0;
    int id = 0; // of the question
    QSharedPointer<TDrillAssessor> assessor;
    QSharedPointer<Question> question;
    QSharedPointer<UserAnswer> answer;
    int expectedItems = 0;
    int correctItems = 0;
    int incorrectItems = 0;
    int marks = 0;
    bool evaluateLater = false;
    bool noFeedbackOrScore = false;
    int playsUsed = 0;
    int plays2Used = 0;
    int recordsUsed = 0;
    std::array<int, 2> runnerValues{0, 42};
    QuestionState state = qsNotAttempted;
    QDateTime runnerTime;
    int timeSpentMsecs = 0;
};
