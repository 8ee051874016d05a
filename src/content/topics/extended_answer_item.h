#pragma once

#include "content/library/question_choice.h"

#include <QtCore/QList>
#include <QtCore/QString>

// The outcome of one extended-choice question, for the result frame: its texts and, per
// answer spot, the accepted choices and the wrong one the student chose.
struct TExtendedAnswerItem
{
    struct Answer
    {
        // Copies of the accepted library choices; the chosen one first when it was right.
        QList<TQuestionChoicePtr> accepted;
        // A copy of the chosen choice when it was wrong, else null.
        TQuestionChoicePtr wrong;
    };

    // Every answer of the question was right.
    bool allRight = true;
    QString questionText;
    // The accepted choices of each answer, answers separated by the question's delimiter.
    QString correctText;
    // The chosen choice of each answer, separated the same way.
    QString answerText;
    QList<Answer> answers;
};
