#include "topics/drill/drill_feedback.h"

#include "content/solfege/solfege_options.h"
#include "notation/part/notation_part.h"

#include <QtCore/QCoreApplication>

namespace {

void applySolfegeTo(const QSharedPointer<TNotationScore> &score, const TSolfegeOptions &options)
{
    if (!score)
        return;
    for (int i = score->PartCount() - 1; i >= 0; --i)
        score->Part(i)->solfegeOptions = options;
    score->Relayout();
}

} // namespace

TDrill::Feedback::Feedback()
    : continueLabel(QCoreApplication::translate("TDrill", "Continue"))
{
}

void TDrill::Feedback::addResultSection(const QSharedPointer<FeedbackSection> &section)
{
    useSectionGroups = true;
    FeedbackSectionGroup group;
    group.kind = inCheckAnswer ? FeedbackSectionGroup::Custom
                 : correct     ? FeedbackSectionGroup::CorrectAnswer
                               : FeedbackSectionGroup::YourAnswer;
    group.sections.append(section);
    sectionGroups.append(group);
}

void TDrill::Feedback::applySolfege(const TSolfegeOptions &options)
{
    if (!useSectionGroups) {
        applySolfegeTo(questionNotation, options);
        applySolfegeTo(answerNotation, options);
        return;
    }
    for (const FeedbackSectionGroup &group : std::as_const(sectionGroups)) {
        for (const QSharedPointer<FeedbackSection> &section : group.sections) {
            if (!section)
                continue;
            applySolfegeTo(section->notation, options);
            applySolfegeTo(section->notation2, options);
        }
    }
}

bool TDrill::Feedback::isQuestionPlayEmpty() const
{
    return questionPlayAudioUrl.isEmpty() && questionPlayMidiUrl.isEmpty() && !questionSMF;
}
