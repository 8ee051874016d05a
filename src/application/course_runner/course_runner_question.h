#pragma once

#include "topics/drill/drill_content_info.h"

#include <QtCore/QByteArray>
#include <QtCore/QDateTime>
#include <QtCore/QSharedPointer>

class TDrillAssessor;
class TTaskResult;

// The result record of one drill question of an entry attempt: which question was asked,
// how it was marked and how far the student got with it. It mirrors one row of
// G_COURSE_RESULT_QUESTION with its automatic (pass 0) marks.
class TCourseRunnerQuestion
{
public:
    // 1-based position of the question in its entry.
    int drillQuestionNum = 0;
    // The library question asked; 0 for a question the topic generates itself.
    int questionNum = 0;
    QSharedPointer<TDrillAssessor> assessor;
    QSharedPointer<TDrill::Question> question;
    QSharedPointer<TDrill::UserAnswer> answer;
    int complexExpected = 0;
    int complexCorrect = 0;
    int complexIncorrect = 0;
    int complexMarks = 0;
    // The question waits for a teacher's marks (AUTO_GRADED 0).
    bool needsGrading = false;
    int playsUsed = 0;
    int plays2Used = 0;
    int recordsUsed = 0;
    TDrill::ContentInfo::QuestionState state = TDrill::ContentInfo::qsNotAttempted;
    QDateTime startTime;
    int timeSpentMs = 0;

    // The stored forms of the question, answer and assessor columns: the object's JSON in
    // binary JSON; an empty array for a missing object. The answer is written with this
    // record's play and recording counts, which the columns hold as the authority.
    QByteArray encodedQuestion() const;
    QByteArray encodedAnswer() const;
    QByteArray encodedAssessor() const;

    // Reads the stored forms back into fresh objects. Bytes that are not binary JSON read as
    // an empty object; a member that cannot be converted fails the read. The decoded answer
    // takes this record's play and recording counts.
    bool decodeQuestion(TTaskResult &result, const QByteArray &bytes);
    bool decodeAnswer(TTaskResult &result, const QByteArray &bytes);
    // The assessor object is made by the caller (its class depends on the stored topic).
    static bool decodeAssessor(TTaskResult &result, const QByteArray &bytes, TDrillAssessor *assessor);
    // The stored assessor's topic number, which decides the class to build; 0 when none.
    static int storedAssessorTopicNum(const QByteArray &bytes);
};

using TCourseRunnerQuestionPtr = QSharedPointer<TCourseRunnerQuestion>;
