/*
 * Both functions work on the caller's drill and keep no state of their own. Attempts are counted
 * through the drill's countAttempt, which adds to drill.counters.
 */
#include "application/course_runner/drill_answer.h"

#include "application/course_runner/question_runner.h"
#include "application/settings/program_settings.h"
#include "content/topics/class.h"
#include "forms/results/retry_form.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_form.h"

namespace DrillAnswer {

bool offerRetry(TDrill &drill, const QSharedPointer<TClass> &cls, TQuestionRunner &questionRunner,
                const QSharedPointer<TCourseEntryDrill> &entry, bool &retryOffered)
{
    // Cleared first so that an early return reads as no offer. It stays false after an accepted
    // retry too; only a declined offer sets it.
    retryOffered = false;
    if (!cls || !cls->retryWrong || !drill.canRetry())
        return false;
    questionRunner.hideControllers();
    if (TRetryForm::ask(&drill, drill.reviewQuestion != nullptr, questionRunner.currentForm())) {
        if (TProgramSettings::instance()->mScoreRetryWrong)
            drill.countAttempt(entry);
        questionRunner.restartCurrentForm();
        return true;
    }
    retryOffered = true;
    return false;
}

TResultCounters countQuestion(TDrill &drill, const QSharedPointer<TCourseEntryDrill> &entry)
{
    // The totals are set aside and zeroed so countAttempt leaves this question's figures alone:
    // with 10 counted before and 1 now, question holds 1 and the drill ends at 11.
    const TResultCounters running = drill.counters;
    drill.counters = TResultCounters();
    drill.countAttempt(entry);
    const TResultCounters question = drill.counters;
    drill.counters = running;
    drill.counters += question;
    return question;
}

} // namespace DrillAnswer
