/*
 * Decides what follows a finished entry: going on, repeating, reviewing lessons or quitting.
 * Drills are judged by score band and tests by whether they were passed, while lessons and
 * displays go on without a question. A dialog is shown only where the outcome leaves something to
 * choose or a repeat is needed, and its answer becomes the returned action. For lessons, displays
 * and tests the counters are also written here, as a single step of the course.
 */
#include "application/course_runner/course_runner_entry.h"

#include "application/course_runner/course_drill_action_form.h"
#include "application/course_runner/test_runner.h"

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;

namespace {

// What the drill settings allow in one score band.
struct BandChoices
{
    // The order of these fields matters, because bandChoices fills them by position.
    bool repeat = false;
    bool lessons = false;
    bool canContinue = false;
};

// Any band other than the two named takes the forward settings.
BandChoices bandChoices(const TCourseEntryDrill &settings, int band)
{
    switch (band) {
    case TCourseRunnerEntry::BandBackward:
        return {settings.PERC_B_REPEAT, settings.PERC_B_LESSONS, settings.PERC_B_CONTINUE};
    case TCourseRunnerEntry::BandStationary:
        return {settings.PERC_S_REPEAT, settings.PERC_S_LESSONS, settings.PERC_S_CONTINUE};
    default:
        return {settings.PERC_F_REPEAT, settings.PERC_F_LESSONS, settings.PERC_F_CONTINUE};
    }
}

// The two blanks go only between sentences, so a text that is still empty does not begin with
// them.
void appendSentence(QString &text, const QString &sentence)
{
    if (!text.isEmpty())
        text += QStringLiteral("  ");
    text += sentence;
}

} // namespace

TCourseDrillAction TCourseRunnerEntry::entryFeedback(int reviewEntryNum, QWidget *parent)
{
    if (courseEntry->isDrill())
        return passFeedback(reviewEntryNum, parent);
    switch (courseEntry->ENTRY_TYPE) {
    case TCourseEntryType::cetLesson:
    case TCourseEntryType::cetDisplay:
        // A page that was shown counts as one step attempted and correct, 1 of 1.
        counters.att = 1;
        counters.cor = 1;
        return cdaContinue;
    case TCourseEntryType::cetTest:
        return repeatFeedback(reviewEntryNum, parent);
    default:
        return cdaContinue;
    }
}

TCourseDrillAction TCourseRunnerEntry::passFeedback(int reviewEntryNum, QWidget *parent)
{
    // Quitting comes before any score: a student who left is not asked to repeat or continue.
    if (entryResult(false, true) == cerUserQuit)
        return cdaUserQuit;
    const TCourseEntryDrillPtr settings = courseEntry->drill();
    if (!settings || !settings->USE_ASSESSMENT_PERCENTAGES)
        return cdaContinue;

    // The negative percent makes entryPassResult work out the score from the counters.
    const int band = entryPassResult(-1);
    BandChoices choices = bandChoices(*settings, band);
    const bool canReview = reviewEntryNum > 0;
    // In the forward band a dialog needs a real choice. Lessons that are allowed but have no entry
    // to review do not count as one.
    if (band == BandForward && !choices.repeat && (!choices.lessons || !canReview))
        return cdaContinue;
    // A band that offers only the lessons, with no lesson to review, would leave the
    // dialog without a button: the student repeats the drill.
    if (!choices.repeat && !choices.canContinue && !canReview)
        choices.repeat = true;

    const QString score = scoreText(counters, settings->PERC_FORWARD);
    const QString forward = QString::number(settings->PERC_FORWARD);
    QString heading;
    QString text;
    if (band == BandForward) {
        heading = tr("Well done!");
        // Both values go into one arg call, so a percent sign within the score text is not read as
        // a place marker.
        text = tr("You scored %1 and achieved the %2% pass mark!").arg(score, forward);
        if (choices.repeat)
            appendSentence(text, tr("You may repeat the drill for extra practice."));
    } else if (choices.repeat) {
        if (choices.canContinue) {
            text = tr("You scored %1.  You can continue but we recommend that you repeat these questions.").arg(score);
        } else {
            // Without the right to continue, the text names the mark still to be reached. Only the
            // lowest band adds a heading; the middle one leaves it empty.
            text = tr("You scored %1 but you needed to score at least %2% to move on!").arg(score, forward);
            if (band == BandBackward)
                heading = tr("Keep trying!");
        }
    } else if (choices.canContinue) {
        text = tr("You scored %1 and can now move on.").arg(score);
    }
    if (canReview)
        appendSentence(text, tr("You may also review the lessons."));

    // A choice that is not offered is passed as an empty label. The form's answer is cast straight
    // to the action, so its values must match the enum.
    return TCourseDrillAction(TCourseDrillActionForm::ask(heading, text,
                                                          choices.canContinue ? tr("Continue") : QString(),
                                                          choices.repeat ? tr("Repeat drill") : QString(),
                                                          canReview ? tr("Review lessons") : QString(), parent));
}

TCourseDrillAction TCourseRunnerEntry::repeatFeedback(int reviewEntryNum, QWidget *parent)
{
    // Without a runner no test was taken, so there is no result to judge and the entry ends as a
    // quit.
    if (!testRunner)
        return cdaUserQuit;
    const TCourseEntryResult result = entryResult(false, true);
    if (result == cerUserQuit) {
        // After a quit the test counts as not attempted, rather than as failed.
        counters.att = 0;
        counters.cor = 0;
        return cdaUserQuit;
    }
    // The course sees the whole test as one step, however many questions it asked: 1 of 1 when
    // passed, 0 of 1 when failed.
    counters.att = 1;
    if (result == cerCompletedAndPassed) {
        counters.cor = 1;
        return cdaContinue;
    }
    counters.cor = 0;
    // A failed test that need not be passed lets the student go on, but the 0 correct set above
    // stays.
    if (!courseEntry->TEST_PASS_REQUIRED)
        return cdaContinue;

    // The test is failed and must be passed: there is no way on but to try it again.
    QString text;
    // The score is told only if the test shows its results at the end; otherwise the student
    // learns just that it was not enough.
    if (testRunner->course && testRunner->course->RESULTS_SHOW_END) {
        // The score comes from the test's own drill entries, since this entry's counters hold only
        // the single step.
        const QString score = scoreText(testRunner->drillEntryCounters(), courseEntry->TEST_PASS_PERCENTAGE);
        text = tr("You scored %1 but you needed to score %2% to move on!")
                   .arg(score, QString::number(courseEntry->TEST_PASS_PERCENTAGE));
    } else {
        text = tr("You did not score well enough to continue!");
    }
    const bool canReview = reviewEntryNum > 0;
    if (canReview)
        appendSentence(text, tr("You may review the lessons."));
    return TCourseDrillAction(TCourseDrillActionForm::ask(tr("Keep trying!"), text, QString(), tr("Repeat test"),
                                                          canReview ? tr("Review lessons") : QString(), parent));
}
