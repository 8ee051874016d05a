#pragma once

#include "topics/drill/drill_content_info.h"

#include <QtCore/QSharedPointer>

// The result record of one drill question of an entry attempt: which question was asked,
// how it was marked and how far the student got with it.
class TCourseRunnerQuestion
{
public:
    // 1-based position of the question in its entry.
    int drillQuestionNum = 0;
    // The library question asked; 0 for a question the topic generates itself.
    int questionNum = 0;
    int complexExpected = 0;
    int complexCorrect = 0;
    int complexIncorrect = 0;
    int complexMarks = 0;
    TDrill::ContentInfo::QuestionState state = TDrill::ContentInfo::qsNotAttempted;
};

using TCourseRunnerQuestionPtr = QSharedPointer<TCourseRunnerQuestion>;
