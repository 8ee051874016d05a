/*
 * Turns the state of a course entry into a result code, a pass band and a score text. entryResult
 * lets an expiry outrank everything else and then judges by entry type: drills by their questions,
 * counters or last action, lessons and displays by having been attempted, tests by their runner.
 * entryPassResult supplies the band wherever a score decides between passed and failed.
 */
#include "application/course_runner/course_runner_entry.h"

#include "application/course_runner/course_runner_entry_logging_p.h"
#include "application/course_runner/test_runner.h"

#include <QtCore/QMetaEnum>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;

namespace {

// At or above the mark, where a percentage that differs only by rounding counts as equal.
bool reaches(double percent, double mark)
{
    return percent > mark || qFuzzyCompare(percent, mark);
}

// finishEntry replaces cdaContinue with cdaCourseFinished on the last entry, so both have to count
// as going on.
bool isContinueAction(int action)
{
    return action == cdaContinue || action == cdaCourseFinished;
}

// A test entry whose test has no runner: what the student chose at its end.
TCourseEntryResult resultByLastAction(int lastDrillAction)
{
    if (isContinueAction(lastDrillAction))
        return cerCompletedAndPassed;
    return lastDrillAction == cdaRepeatDrill ? cerCompletedButFailed : cerUserQuit;
}

// A test entry with its runner: the test's own result, as far as it belongs to this start
// of the entry.
TCourseEntryResult testEntryResult(const TCourseRunnerEntry &entry)
{
    // A runner on another attempt than the entry holds a result from a different start, which
    // can't pass this one: entry on attempt 2, runner still on 1, gives cerCompletedButFailed.
    if (entry.testRunner->attemptNum == 0 || entry.testRunner->attemptNum != entry.entryAttemptNum)
        return cerCompletedButFailed;
    switch (const TCourseEntryResult result = entry.testRunner->courseResult()) {
    case cerCompletedAndPassed:
        return entry.entryPassResult(-1) == TCourseRunnerEntry::BandForward ? cerCompletedAndPassed : cerCompletedButFailed;
    // The test is a course of its own inside this entry, so the end of its course time is an
    // expiry of the entry, not of the outer course.
    case cerCourseExpired:
        return cerEntryExpired;
    case cerEntryExpired:
        return cerCompletedButFailed;
    default:
        return result;
    }
}

} // namespace

TCourseEntryResult TCourseRunnerEntry::entryResult(bool requireAllCompleted, bool byLastAction) const
{
    // Checked before any score, so a caller that wants the score judged after an expiry must
    // change lastDrillAction first.
    if (lastDrillAction == cdaCourseExpired || lastDrillAction == cdaEntryExpired) {
        const TCourseEntryResult result = lastDrillAction == cdaCourseExpired ? cerCourseExpired : cerEntryExpired;
        qCDebug(lcCourseRunnerEntry) << "entryResult: Entry" << courseEntry->ENTRY_NUM << counters.debugText()
                                     << "result = " << QMetaEnum::fromType<TCourseEntryResult>().valueToKey(result);
        return result;
    }

    if (courseEntry->isDrill()) {
        // The score plays no part here, and an empty question list passes.
        if (requireAllCompleted) {
            for (const TCourseRunnerQuestionPtr &question : questions) {
                if (question->state != TDrill::ContentInfo::qsCompleted)
                    return cerUserQuit;
            }
            return cerCompletedAndPassed;
        }
        // The zero check matters when drillQ is 0: 0 < 0 is false and would let an unattempted
        // drill through as completed.
        if (counters.att == 0 || counters.att < counters.drillQ)
            return cerUserQuit;
        const bool passed = byLastAction ? isContinueAction(lastDrillAction) : entryPassResult(-1) == BandForward;
        return passed ? cerCompletedAndPassed : cerCompletedButFailed;
    }

    switch (courseEntry->ENTRY_TYPE) {
    case TCourseEntryType::cetLesson:
    case TCourseEntryType::cetDisplay:
        return counters.att != 0 ? cerCompletedAndPassed : cerUserQuit;
    case TCourseEntryType::cetTest:
        return testRunner ? testEntryResult(*this) : resultByLastAction(lastDrillAction);
    default:
        return cerUserQuit;
    }
}

// percent is read only for tests with a required pass mark; a negative value asks for the test
// runner's own score.
int TCourseRunnerEntry::entryPassResult(float percent) const
{
    const TCourseEntryDrillPtr settings = courseEntry->drill();
    if (settings && settings->USE_ASSESSMENT_PERCENTAGES) {
        const double exact = counters.complexPercentExact();
        // Backward is tested before forward, so with both marks at 50 a score of exactly 50 gives
        // BandBackward.
        if (exact < settings->PERC_BACKWARD || qFuzzyCompare(exact, double(settings->PERC_BACKWARD)))
            return BandBackward;
        if (reaches(exact, settings->PERC_FORWARD))
            return BandForward;
        return BandStationary;
    }
    if (courseEntry->ENTRY_TYPE == TCourseEntryType::cetTest && courseEntry->TEST_PASS_REQUIRED) {
        double exact = percent;
        if (percent < 0 && testRunner)
            exact = testRunner->drillEntryCounters().complexPercentExact();
        if (reaches(exact, courseEntry->TEST_PASS_PERCENTAGE))
            return BandForward;
        // With 3 attempts allowed, the third lets the student move on even at 40 against a mark of
        // 70.
        if (courseEntry->TEST_USE_MAX_ATTEMPTS && entryAttemptNum >= courseEntry->TEST_MAX_ATTEMPTS)
            return BandForward;
        return BandBackward;
    }
    return BandForward;
}

QString TCourseRunnerEntry::scoreText(const TResultCounters &counters, int passPercent)
{
    // A score just below the pass mark would round to it: then the decimals show it fell short.
    const QString percent = counters.complexPercent() == passPercent
        ? QString::number(counters.complexPercentExact(), 'f', 2)
        : QString::number(counters.complexPercent());
    return tr("%3% (%1 out of %2)")
        .arg(QString::number(counters.cxcor), QString::number(counters.complexTotal()), percent);
}
