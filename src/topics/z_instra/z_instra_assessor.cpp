/*
 * Marks an answer from stored data alone, without the drill that made the question. The three
 * feedback groups are created first, then the stored data is checked, and then the answer is
 * marked by one of two paths: choosing types compare indexes, writing types compare the entered
 * staff with the single expected part. Faulty stored data and an unusable answer end with
 * different error types, and both return false. A wrong answer still returns true, because the
 * return value tells whether marking worked.
 */
#include "topics/z_instra/z_instra_assessor.h"

#include "core/task_result.h"
#include "notation/model/notation_score.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/drill_written_staff.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

namespace {

// The question part and the part the student writes, in the order the drill adds them.
constexpr int AnswerParts = 2;

using Group = TDrill::FeedbackSectionGroup;
using Section = TDrill::FeedbackSection;

QSharedPointer<Section> sectionOf(const QString &caption, const QSharedPointer<TNotationScore> &notation)
{
    auto section = QSharedPointer<Section>::create();
    section->caption = caption;
    section->notation = notation;
    return section;
}

bool isChoiceType(int type)
{
    return type == 0 || type == 1;
}

} // namespace

TZInsTraAssessor::TZInsTraAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZInsTraAssessor::~TZInsTraAssessor() = default;

bool TZInsTraAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                    TTaskResult &result)
{
    // Must come first, as the references below point at the groups it adds.
    appendAnswerSectionGroups(feedback);
    Group &question = feedback.sectionGroups[0];
    Group &correctAnswer = feedback.sectionGroups[1];
    Group &yourAnswer = feedback.sectionGroups[2];
    const int type = questionType();
    // An unknown question type is no error: the three groups stay empty and correct is not set
    // here.
    if (type < 0 || type > 3)
        return true;

    const QSharedPointer<TDrill::Choices> stored = choices();
    if (!stored || stored->list.isEmpty() || !notation()) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    // Every stored part is checked before any is used, so the code below can take a notation and
    // its first part without testing again.
    for (const TDrill::Choice &c : stored->list) {
        if (!c.notation || c.notation->PartCount() < 1) {
            result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
            return false;
        }
    }

    if (isChoiceType(type)) {
        // Index -1, for no selection, is caught here. With three options, 0 to 2 pass.
        if (answer.choice < 0 || answer.choice >= stored->list.size()) {
            result.setError(QStringLiteral("assessAnswer: No answer selected, or invalid index."),
                            TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        if (choice() < 0 || choice() >= stored->list.size()) {
            result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
            return false;
        }
        feedback.correct = answer.choice == choice();
        // Part names are switched off on a clone, so the stored score keeps its own setting; the
        // section caption names the part instead.
        QSharedPointer<TNotationScore> shown(notation()->Clone(true, false, true));
        for (int i = 0; i < shown->PartCount(); ++i)
            shown->Part(i)->partNameDraw = false;
        shown->Relayout();
        question.sections.append(sectionOf(questionCaption, shown));
        correctAnswer.sections.append(sectionOf(correctCaption, stored->list.at(choice()).notation));
        // After a right answer this group stays empty, since it would repeat the correct part.
        if (!feedback.correct)
            yourAnswer.sections.append(sectionOf(QString(), stored->list.at(answer.choice).notation));
        return true;
    }

    if (!answer.notation || answer.notation->PartCount() != AnswerParts) {
        result.setError(QStringLiteral("assessAnswer: Answer notation is invalid."),
                        TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    // Writing types store one choice only, the expected part.
    const QSharedPointer<TNotationScore> expected = stored->list.first().notation;
    question.sections.append(sectionOf(questionCaption, notation()));
    correctAnswer.sections.append(sectionOf(correctCaption, expected));
    const QSharedPointer<TNotationScore> entered = writtenStaffOf(*answer.notation);
    // The name that labelled the staff during entry is removed before it is shown as feedback.
    entered->Part(0)->partName.clear();
    if (!assessWrittenStaff(*entered, *expected, feedback))
        yourAnswer.sections.append(sectionOf(QString(), entered));
    return true;
}

namespace {

void registerInsTraAssessor()
{
    qRegisterMetaType<TZInsTraAssessor>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerInsTraAssessor)
