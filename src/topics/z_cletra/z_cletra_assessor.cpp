/*
 * Marks an answer from the stored question data, without needing the drill object that made the
 * question. assessAnswer sets up the section groups, has storedDataValid check the stored choices
 * for the question type, and only then indexes into them. The answer itself is checked separately,
 * so bad stored data and a bad answer give different error types.
 */
#include "topics/z_cletra/z_cletra_assessor.h"

#include "core/task_result.h"
#include "notation/part/notation_part.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"
#include "topics/drill/drill_written_staff.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

#include <algorithm>

namespace {

constexpr int NotateType = 0;
constexpr int ChoiceType = 1;
constexpr int AnswerParts = 2;

using Group = TDrill::FeedbackSectionGroup;
using Section = TDrill::FeedbackSection;

// The section shares the score with the stored choice and does not copy it, so a later change to
// one would show in the other.
QSharedPointer<Section> sectionOf(const QSharedPointer<TNotationScore> &notation)
{
    auto section = QSharedPointer<Section>::create();
    section->notation = notation;
    return section;
}

} // namespace

TZCleTraAssessor::TZCleTraAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZCleTraAssessor::~TZCleTraAssessor() = default;

bool TZCleTraAssessor::storedDataValid() const
{
    const QSharedPointer<TDrill::Choices> list = choices();
    switch (questionType()) {
    case NotateType:
        return list && !list->list.isEmpty() && list->list.first().notation
            && list->list.first().notation->PartCount() > 0;
    case ChoiceType:
        if (!list || choice() < 0 || choice() >= list->list.size())
            return false;
        // The range test above has already refused an empty list, for which all_of would be true.
        return std::all_of(list->list.cbegin(), list->list.cend(),
                           [](const TDrill::Choice &c) { return bool(c.notation); });
    // Other question types need no stored choices; assessAnswer accepts them without adding a
    // section.
    default:
        return true;
    }
}

bool TZCleTraAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback,
                                    TTaskResult &result)
{
    appendAnswerSectionGroups(feedback);
    // The references are taken after the groups were appended, as growing the list later could
    // leave them dangling.
    Group &question = feedback.sectionGroups[0];
    Group &correctAnswer = feedback.sectionGroups[1];
    Group &yourAnswer = feedback.sectionGroups[2];

    if (!storedDataValid()) {
        result.setError(tr("Invalid answer data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    // choices() can still be null here for a question type that storedDataValid lets through,
    // hence the empty list.
    const QList<TDrill::Choice> stored = choices() ? choices()->list : QList<TDrill::Choice>();
    switch (questionType()) {
    case ChoiceType: {
        if (answer.choice < 0 || answer.choice >= stored.size()) {
            result.setError(QStringLiteral("assessAnswer: No answer selected, or invalid index."),
                            TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        feedback.correct = answer.choice == choice();
        question.sections.append(sectionOf(notation()));
        correctAnswer.sections.append(sectionOf(stored.at(choice()).notation));
        // The student's staff is added only when it differs from the correct one. With choice 1
        // correct, answer 2 fills both groups, while answer 1 leaves the last group empty.
        if (!feedback.correct)
            yourAnswer.sections.append(sectionOf(stored.at(answer.choice).notation));
        break;
    }
    case NotateType: {
        // A written answer comes as the whole score, the question staff and the entry staff, so it
        // must have two parts.
        if (!answer.notation || answer.notation->PartCount() != AnswerParts) {
            result.setError(QStringLiteral("assessAnswer: Answer notation is invalid."),
                            TErrorTypeNS::etInvalidUserAnswer);
            return false;
        }
        const QSharedPointer<TNotationScore> expected = stored.first().notation;
        question.sections.append(sectionOf(notation()));
        correctAnswer.sections.append(sectionOf(expected));
        const QSharedPointer<TNotationScore> entered = writtenStaffOf(*answer.notation);
        // feedback.correct is not set in this branch: feedback is handed to assessWrittenStaff,
        // whose result decides here whether the entered staff is shown.
        if (!assessWrittenStaff(*entered, *expected, feedback))
            yourAnswer.sections.append(sectionOf(entered));
        break;
    }
    default:
        break;
    }
    return true;
}

namespace {

void registerCleTraAssessor()
{
    qRegisterMetaType<TZCleTraAssessor>();
}

} // namespace

// The registration runs while the QCoreApplication is being constructed, so a lookup by type name
// has to come after that.
Q_COREAPP_STARTUP_FUNCTION(registerCleTraAssessor)
