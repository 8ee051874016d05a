/*
 * Judges a stored knowledge question by comparing the answer's choice index with the right one,
 * then builds the captions from the stored texts. When the stored choices cannot be obtained it
 * returns false and leaves the feedback untouched.
 */
#include "topics/knowledge/knowledge_assessor.h"

#include "core/task_result.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_stored_choice.h"
#include "topics/drill/drill_user_answer.h"

TKnowledgeAssessor::TKnowledgeAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TKnowledgeAssessor::~TKnowledgeAssessor() = default;

bool TKnowledgeAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                      TTaskResult &result)
{
    const QSharedPointer<TDrill::Choices> stored = storedChoicesFor(*this, answer, result);
    if (!stored)
        return false;
    feedback.correct = answer.choice == choice();
    // The two-argument arg fills both places in one pass, so a "%2" inside the asked text is not
    // replaced.
    feedback.questionCaption =
        questionCaptionTemplate().arg(text().toHtmlEscaped(), stored->list.at(choice()).text.toHtmlEscaped());
    if (!feedback.correct)
        feedback.answerCaption = answerCaptionTemplate().arg(stored->list.at(answer.choice).text.toHtmlEscaped());
    return true;
}
