// Marking extended-choice and single-line text answers of library questions.

#include "application/i18n/i18n_system.h"
#include "content/library/content_question.h"
#include "content/topics/generic_drill_info.h"
#include "content/topics/generic_drill_info_p.h"
#include "core/task_result.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCollator>

namespace {

using GenericDrillInfo::IncorrectText;

// Takes out plain space characters but leaves tabs and other white space alone, so "C  sharp"
// becomes "Csharp". compareTextSingle runs it over the answer and the candidates alike; stripping
// just one side would make equal texts differ.
QString withoutBlanks(QString text)
{
    return text.remove(QLatin1Char(' '));
}

// The constant false lets each failing check in compareExtendedChoices record its reason and leave
// in a single return statement.
bool extendedError(TTaskResult &result, const QString &message, TErrorTypeNS::TErrorType type)
{
    result.setError(QStringLiteral("assessAnswer/ExtendedChoices: ") + message, type);
    return false;
}

} // namespace

// Marks one selection per answer spot and builds one item per question for display. False means
// the marking stopped with an error in result; items and the two counters may then hold part of
// the work, so use them only after true. Finished items are appended to whatever the caller's list
// already holds, while the counters restart at zero.
bool TGenericDrillInfo::compareExtendedChoices(TTaskResult &result, const QSharedPointer<TContentQuestion> &question,
                                               const TDrill::UserAnswer &answer,
                                               const std::optional<LibraryDrill::AssessorExtendedQuestions> &extended,
                                               QList<TExtendedAnswerItem> &items, int &expected, int &correctCount)
{
    if (!question || !extended || extended->questions.isEmpty())
        return extendedError(result, QStringLiteral("not initialised."), TErrorTypeNS::etGeneralError);

    const QHash<int, TQuestionChoicePtr> byNumber = question->choices.choicesByNumber();
    expected = 0;
    correctCount = 0;
    for (const LibraryDrill::AssessorExtendedQuestion &extendedQuestion : extended->questions) {
        if (extendedQuestion.answers.isEmpty())
            return extendedError(result,
                                 QStringLiteral("Question answers not initialised for question %1.").arg(extendedQuestion.text),
                                 TErrorTypeNS::etGeneralError);
        TExtendedAnswerItem item;
        item.questionText = extendedQuestion.text;
        QStringList chosenTexts;
        for (const LibraryDrill::AssessorExtendedAnswer &spot : extendedQuestion.answers) {
            // Requiring at least one point per spot means that expected is above zero whenever the
            // method returns true.
            if (spot.choiceNums.isEmpty() || spot.correctNums.isEmpty() || spot.score < 1)
                return extendedError(
                    result,
                    QStringLiteral("Answer choiceNums or score not initialised for answerIndex %1.").arg(spot.answerIndex),
                    TErrorTypeNS::etGeneralError);
            // A spot without a recorded selection reads as -1, as does a negative answerIndex, and
            // the range test below then reports both as an invalid user answer.
            const int selection = spot.answerIndex >= 0 ? answer.choiceIndexes.value(spot.answerIndex, -1) : -1;
            if (selection < 0 || selection >= spot.choiceNums.size())
                return extendedError(
                    result,
                    QStringLiteral("No answer selected, or invalid index for answerIndex %1.").arg(spot.answerIndex),
                    TErrorTypeNS::etInvalidUserAnswer);
            TExtendedAnswerItem::Answer entry;
            // The accepted list is built in the order of correctNums, which lets acceptedAt, found
            // in correctNums, index it as well. The entries are copies, separate from the
            // question's own choice objects.
            for (int number : spot.correctNums) {
                const TQuestionChoicePtr choice = byNumber.value(number);
                if (!choice)
                    return extendedError(result,
                                         QStringLiteral("Unknown correct choice number %1 for answerIndex %2.")
                                             .arg(number)
                                             .arg(spot.answerIndex),
                                         TErrorTypeNS::etGeneralError);
                entry.accepted.append(TQuestionChoicePtr::create(*choice));
            }
            // Counted before right or wrong is known. With spots worth 2 and 1 points and the
            // second one wrong, expected ends at 3 and correctCount at 2.
            expected += spot.score;
            // The selection is a position in the list offered, not a choice number: with
            // choiceNums 4, 7, 9 a selection of 1 means choice 7.
            const int chosen = spot.choiceNums.at(selection);
            const qsizetype acceptedAt = spot.correctNums.indexOf(chosen);
            if (acceptedAt >= 0) {
                correctCount += spot.score;
                // Puts the student's own correct choice first, so the text shown starts with it.
                // With correctNums 4, 7 and choice 7 chosen, the order becomes 7, 4.
                entry.accepted.move(acceptedAt, 0);
                chosenTexts.append(entry.accepted.constFirst()->choiceText.text());
            } else {
                // One wrong spot is enough to clear the flag for the whole question.
                item.allRight = false;
                const TQuestionChoicePtr choice = byNumber.value(chosen);
                if (!choice)
                    return extendedError(result,
                                         QStringLiteral("Unknown incorrect choice number %1 for answerIndex %2.")
                                             .arg(chosen)
                                             .arg(spot.answerIndex),
                                         TErrorTypeNS::etGeneralError);
                entry.wrong = TQuestionChoicePtr::create(*choice);
                chosenTexts.append(entry.wrong->choiceText.text());
            }
            item.answers.append(entry);
        }

        // A delimiter of ";" joins the spots as "first; second".
        const QString separator = extendedQuestion.delimiter + QLatin1Char(' ');
        // chosenTexts and item.answers each gain one entry per spot, so position n means the same
        // spot in both.
        for (qsizetype n = 0; n < item.answers.size(); ++n) {
            if (n > 0) {
                item.correctText += separator;
                item.answerText += separator;
            }
            QStringList accepted;
            for (const TQuestionChoicePtr &choice : std::as_const(item.answers.at(n).accepted))
                accepted.append(choice->choiceText.text());
            item.correctText += accepted.join(tr(" or "));
            item.answerText += chosenTexts.at(n);
        }
        items.append(item);
    }
    return true;
}

// The returned text has three meanings: empty for a right answer, IncorrectText for a wrong one,
// and anything else for an answer that could not be judged. In that last case the output
// parameters are left as they were.
QString TGenericDrillInfo::compareTextSingle(const QSharedPointer<TContentQuestion> &question, const QString &answerText,
                                             const std::optional<LibraryDrill::AssessorTextSingle> &options,
                                             QStringList &allowed, TDrill::Feedback &feedback, int &expected,
                                             int &incorrect, int &correctCount)
{
    if (!question || question->assessType != TContentQuestion::AssessAuto || !options)
        return QStringLiteral("Unexpected automatic assessment for text single line.");
    QString answer = answerText.trimmed();
    if (answer.isEmpty())
        return QStringLiteral("Empty trimmed answer for text single line.");
    // A trimmed, non-empty answer begins with a character that is not white space, so this step
    // cannot empty it.
    if (options->stripInternal)
        answer = withoutBlanks(answer);

    const QCollator collator =
        Ti18nSystem::instance()->collatorWithCase(options->caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive);
    // One accepted answer per line. The caller gets the lines as they were entered; trimming and
    // blank removal below work on a copy.
    allowed = options->allowed.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    bool right = false;
    for (const QString &text : std::as_const(allowed)) {
        QString candidate = text.trimmed();
        if (options->stripInternal)
            candidate = withoutBlanks(candidate);
        if (collator.compare(candidate, answer) == 0) {
            right = true;
            break;
        }
    }
    // The whole line counts as one item, so expected is 1 and exactly one of correctCount and
    // incorrect is 1.
    expected = 1;
    correctCount = right ? 1 : 0;
    incorrect = expected - correctCount;
    feedback.correct = right;
    return right ? QString() : IncorrectText;
}

// Passes the engine's state to compareTextSingle and hands its outcome on unchanged. The accepted
// answers land in state.correctAnswers.
QString TGenericDrillInfo::assessTextSingle()
{
    // Stays empty when the question has no single-line text option, which compareTextSingle
    // reports instead of marking.
    std::optional<LibraryDrill::AssessorTextSingle> options;
    if (state.textOptions.textSingleLine) {
        options.emplace();
        options->allowed = state.textOptions.textSingleAssessList;
        options->caseInsensitive = state.textOptions.textSingleCaseInsensitive;
        options->stripInternal = state.textOptions.textSingleStripInt;
    }
    TDrill::Feedback feedback;
    int expected = 0;
    int incorrect = 0;
    int correctCount = 0;
    // No answer record is treated like an empty answer and ends in the empty-answer message.
    const QString text = answerRecord ? answerRecord->text : QString();
    const QString outcome = compareTextSingle(state.question, text, options, state.correctAnswers, feedback, expected,
                                              incorrect, correctCount);
    // Scores are passed to the drill just for judged answers, right or wrong. For the other
    // messages the counters are still zero and would record a result that was never reached.
    if ((outcome.isEmpty() || outcome == IncorrectText) && drill)
        drill->setComplexResult(expected, incorrect, correctCount);
    return outcome;
}
