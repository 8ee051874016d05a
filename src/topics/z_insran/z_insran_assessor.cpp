/*
 * Compares the bar selected in the answer's score with the stored correct index. The stored
 * question is checked first and the answer second, so that the indexing below stays within the
 * list, and feedback is written only after both have passed.
 */
#include "topics/z_insran/z_insran_assessor.h"

#include "core/task_result.h"
#include "core/text/text_helpers.h"
#include "topics/drill/drill_choice.h"
#include "topics/drill/drill_choices.h"
#include "topics/drill/drill_feedback.h"
#include "topics/drill/drill_user_answer.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QMetaType>

TZInsRanAssessor::TZInsRanAssessor(QObject *parent)
    : TDrillAssessor(parent)
{
}

TZInsRanAssessor::~TZInsRanAssessor() = default;

bool TZInsRanAssessor::assessAnswer(const TDrill::UserAnswer &answer, TDrill::Feedback &feedback, TTaskResult &result)
{
    const QSharedPointer<TDrill::Choices> stored = choices();
    if (!stored || choice() < 0 || choice() >= stored->list.size()) {
        result.setError(tr("Invalid assessor data"), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (!answer.notation) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    // Pairs of part and bar index; the first pair names the chosen bar.
    const QList<int> selected = parseIntList(answer.notation->librarySelectedMeasures);
    // With four choices, the pair 1,2 names the third bar, whichever part it was selected in, and
    // 1,4 is refused. Later pairs are ignored.
    if (selected.size() < 2 || selected.at(1) < 0 || selected.at(1) >= stored->list.size()) {
        result.setError(tr("Invalid user answer"), TErrorTypeNS::etInvalidUserAnswer);
        return false;
    }
    const int chosen = selected.at(1);
    feedback.correct = chosen == choice();
    const TDrill::Choice &right = stored->list.at(choice());
    feedback.questionNotation = right.notation;
    feedback.questionSMF = right.smf;
    // The right bar is given in either case; the chosen one is added only when it differs.
    if (!feedback.correct) {
        const TDrill::Choice &wrong = stored->list.at(chosen);
        feedback.answerNotation = wrong.notation;
        feedback.answerSMF = wrong.smf;
    }
    // True means that the answer could be assessed, not that it was right: feedback.correct tells
    // that.
    return true;
}

namespace {

void registerInstrumentRangeAssessor()
{
    qRegisterMetaType<TZInsRanAssessor>();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(registerInstrumentRangeAssessor)
