// What the activity toolbar shows while a test runs.

#include "application/course_runner/test_runner.h"

#include "application/course_runner/activity_status.h"
#include "application/course_runner/activity_tool_bar.h"
#include "content/content_settings.h"
#include "content/course/records/course_entry_drill.h"
#include "content/topics/topic.h"
#include "topics/drill/drill.h"

// Builds the whole status anew from the current entry and hands it over in one call, so nothing
// from the previous entry remains on the toolbar. Without a toolbar or course it does nothing.
void TTestRunnerBase::updateStatusTexts()
{
    if (!mToolBar || !course)
        return;
    TActivityStatus status;
    status.title = course->COURSE_NAME.text();
    status.showTimers = courseTimer != nullptr;
    // Null for a display entry and also for a drill entry whose drill is not there yet; both get
    // the short form without controllers.
    const TDrill *drill = currentIsDrillEntry() ? currentTestDrill() : nullptr;
    if (drill) {
        const int terminology = TContentSettings::instance().rhythmNaming();
        const QString kind = currentEntry->entryKindText(terminology);
        status.subtitle = course->SHOW_ENTRY_NUMBER ? tr("Entry %1 - %2").arg(curEntryNum).arg(kind) : kind;
        if (currentEntry->courseEntry->ENTRY_TYPE == TCourseTypeEnumNS::TCourseEntryType::cetDrillLevel)
            status.subtitleToolTip = currentEntry->entryTitle();
        // questionNumber already counts from 1; startTestDrill and copyFromEntry set it before
        // calling here.
        status.countText = tr("Question: %1 / %2").arg(questionNumber).arg(drill->counters.drillQ);
        // The same rule as for feedback in continueAfterQuestion: only a ctTest course can hide
        // the score. An entry that still needs grading shows none either.
        const bool scoreShown =
            course->COURSE_TYPE != TCourseTypeEnumNS::TCourseType::ctTest || course->TEST_SHOW_SCORE;
        if (scoreShown && !currentEntry->needsGrading) {
            const TCourseEntryDrillPtr settings = currentEntry->courseEntry->drill();
            status.scoreText = tr("Score: %1").arg(
                drill->counters.markedScoreText(settings ? settings->MARKS_PER_QUESTION : 1, false, useStoredMarks));
        }
        status.setDrillControllers(*drill);
        status.tempoEnabled = course->TEST_TEMPO_CHANGE;
    } else {
        if (course->SHOW_ENTRY_NUMBER)
            status.subtitle = tr("Entry %1").arg(curEntryNum);
        status.hideControllers = true;
    }
    mToolBar->setStatus(status);
}
