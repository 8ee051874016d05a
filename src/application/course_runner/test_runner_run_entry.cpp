// Starting an entry of a test: its attempt and countdown, the drill of a drill entry with its
// questions taken from and stored into the entry's question records, and the page of a
// display entry.

#include "application/course_runner/test_runner.h"

#include "application/course_runner/activity_tool_bar.h"
#include "application/course_runner/course_runner_log.h"
#include "application/course_runner/course_timer.h"
#include "application/course_runner/course_tree.h"
#include "application/course_runner/drill_rulesets.h"
#include "application/course_runner/drill_setup.h"
#include "application/course_runner/question_runner_base.h"
#include "application/session/app_session.h"
#include "content/course/records/course_entry_drill.h"
#include "content/part_writing/part_writing_ruleset_db.h"
#include "content/content_settings.h"
#include "content/topics/class.h"
#include "content/topics/generic_drill.h"
#include "content/topics/generic_drill_assessor.h"
#include "content/topics/topic.h"
#include "content/topics/topic_level.h"
#include "content/topics/topic_manager.h"
#include "core/scaled_value.h"
#include "core/task_result.h"
#include "forms/lesson_viewer.h"
#include "notation/transpose/transpose_stored_options.h"
#include "topics/drill/drill.h"
#include "topics/drill/drill_content_info.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QUuid>

using namespace TCourseEnumsNS;
using TCourseTypeEnumNS::TCourseEntryType;

namespace {

// The drill's view of a question record, and the record taking back what the drill changed.
TDrill::ContentInfo contentInfo(const TCourseRunnerQuestion &record)
{
    // runnerTime is not filled here; copyToEntry sets it just before the score is copied.
    TDrill::ContentInfo info;
    info.id = record.questionNum;
    info.assessor = record.assessor;
    info.question = record.question;
    info.answer = record.answer;
    info.expectedItems = record.complexExpected;
    info.correctItems = record.complexCorrect;
    info.incorrectItems = record.complexIncorrect;
    info.marks = record.complexMarks;
    info.playsUsed = record.playsUsed;
    info.plays2Used = record.plays2Used;
    info.recordsUsed = record.recordsUsed;
    info.state = record.state;
    info.timeSpentMsecs = record.timeSpentMs;
    return info;
}

void takeBack(TCourseRunnerQuestion &record, const TDrill::ContentInfo &info)
{
    // The id, question and assessor are not taken back. They belong to the record, and
    // copyFromEntry sets the last two when a library question is first shown.
    record.answer = info.answer;
    record.complexExpected = info.expectedItems;
    record.complexCorrect = info.correctItems;
    record.complexIncorrect = info.incorrectItems;
    record.complexMarks = info.marks;
    record.playsUsed = info.playsUsed;
    record.plays2Used = info.plays2Used;
    record.recordsUsed = info.recordsUsed;
    record.state = info.state;
    record.timeSpentMs = info.timeSpentMsecs;
}

} // namespace

bool TTestRunnerBase::currentIsDrillEntry() const
{
    return currentEntry && currentEntry->courseEntry && currentEntry->courseEntry->isDrill();
}

TDrill *TTestRunnerBase::currentTestDrill() const
{
    // Null when there is no current drill or it is not a TDrill, so callers have to test the
    // result.
    return qobject_cast<TDrill *>(currentDrill);
}

// Makes curEntryNum the current entry, counts the attempt, sets the entry countdown and opens the
// drill or page. On false the reason is in taskResult, and the caller decides how the test ends.
bool TTestRunnerBase::startEntry()
{
    // Entry numbers start at 1 while the list starts at 0, so 0 and entries.size() + 1 are both
    // refused.
    if (curEntryNum < 1 || curEntryNum > entries.size()) {
        taskResult.setError(tr("Test %1 has no entry %2.").arg(course->COURSE_NAME.text()).arg(curEntryNum),
                            TErrorTypeNS::etClientLogic);
        return false;
    }
    currentEntry = entries.at(curEntryNum - 1);
    highwater = qMax(highwater, curEntryNum);
    // Raised on each start, also when a student returns to the entry by navigation.
    entryAttemptNum = ++currentEntry->entryAttemptNum;
    // Grading walks a stored attempt: its entries keep the time the student spent in them.
    if (!isGrading())
        setStartTime(0);

    const TCourseEntry &entry = *currentEntry->courseEntry;
    const bool drillEntry = entry.isDrill();
    if (mToolBar)
        mToolBar->setQuestionRunner(drillEntry ? questionRunner : nullptr);

    if (courseTimer) {
        if (entry.hasTimeLimit()) {
            // The time left, with the student's allowance applied. An entry with less than a
            // second left is refused, so its countdown never starts already expired.
            const int remaining = currentEntry->remainingSecs(TScaledValue(allowanceTimeLimits));
            if (remaining < 1) {
                taskResult.setError(tr("Attempt to start timed entry %1 that has expired.").arg(curEntryNum),
                                    TErrorTypeNS::etGeneralError);
                return false;
            }
            // Level 0 is the entry countdown and level 1 the whole test, the same numbers
            // countdownExpired receives.
            courseTimer->startTimer(0, remaining, entry.WARNING_TIME_SECS, int(entry.TIMER_ALERT_TYPE));
        } else {
            // Stops a countdown left from the entry before, which would otherwise expire during
            // this untimed one.
            courseTimer->endEntryTimer();
        }
    }
    mDrillResult = 0;

    if (drillEntry)
        return startTestDrill();
    if (entry.ENTRY_TYPE == TCourseEntryType::cetDisplay) {
        updateStatusTexts();
        if (courseTree)
            courseTree->runnerChanged(false);
        const bool shown = showDisplayEntry();
        enableNavigator();
        return shown;
    }
    taskResult.setError(tr("Unexpected test entry type %1.").arg(int(entry.ENTRY_TYPE)), TErrorTypeNS::etGeneralError);
    return false;
}

// Prepares the drill, gives it the entry's counters and shows the question at the current
// position. resetOnStart decides whether earlier progress survives: after a resume it is false, so
// the first start keeps the restored counts, and in a test without review later starts reset them.
bool TTestRunnerBase::startTestDrill()
{
    if (lessonViewer)
        lessonViewer->hide();
    TDrill *drill = prepareEntryDrill(true);
    if (!drill)
        return false;
    // Restored progress is used once; a test without review starts its entries afresh
    // from then on, a test with review keeps its answers for the review.
    if (currentEntry->resetOnStart)
        currentEntry->resetQuestionCount();
    else
        currentEntry->resetOnStart = !isReviewableTest();

    // The counters go in before questionPosition is asked, because without review it reads the
    // position from them.
    drill->counters = currentEntry->counters;
    questionRunner->setDrill(drill);
    // The toolbar counts this entry's question from the start, also when it cannot be shown.
    questionNumber = questionPosition(*drill) + 1;
    updateStatusTexts();
    // A test with review gets this call from copyFromEntry instead.
    if (!isReviewableTest() && courseTree)
        courseTree->runnerChanged(false);
    return copyFromEntry();
}

// The position counts from 0. Without review, 3 attempted questions give position 3, the fourth
// question, shown to the student as 4.
int TTestRunnerBase::questionPosition(const TDrill &drill) const
{
    return isReviewableTest() ? questionIndex : drill.counters.att;
}

// Puts the question at the current position on screen. When reviewing or grading, the stored
// record goes to the drill; otherwise the drill gets null and no earlier answer.
bool TTestRunnerBase::copyFromEntry()
{
    TDrill *drill = currentTestDrill();
    if (!drill) {
        taskResult.setError(tr("Test %1, entry %2 has no drill.").arg(course->COURSE_NAME.text()).arg(curEntryNum),
                            TErrorTypeNS::etClientLogic);
        return false;
    }
    const bool reviewable = isReviewableTest();
    const int position = questionPosition(*drill);
    questionNumber = position + 1;

    TCourseRunnerQuestion *record = nullptr;
    if (reviewable || isGrading()) {
        if (courseTree)
            courseTree->runnerChanged(false);
        if (questionIndex >= 0 && questionIndex < currentEntry->questions.size()) {
            qCDebug(lcCourseRunnerBase) << "TestRunnerBase:  Copying from curEntryNum" << curEntryNum << "questionIndex"
                                        << questionIndex;
            record = currentEntry->questions.at(questionIndex).data();
        }
    }
    if (record) {
        TDrill::ContentInfo info = contentInfo(*record);
        drill->copyFromReviewQuestion(&info);
    } else {
        drill->copyFromReviewQuestion(nullptr);
    }
    // Start of the time on screen, which copyToEntry hands to the drill when it stores the answer.
    mQuestionShownAt = QDateTime::currentDateTime();

    if (!questionRunner->startQuestion(taskResult))
        return false;
    // Stays set until copyToEntry stores the answer; storeOpenQuestion relies on it when time runs
    // out.
    mQuestionOpen = true;
    updateStatusTexts();

    if (position >= 0 && position < currentEntry->questions.size()) {
        // The first showing sets the start time, and coming back to the question keeps it.
        TCourseRunnerQuestion &shown = *currentEntry->questions.at(position);
        if (shown.startTime.isNull())
            shown.startTime = mQuestionShownAt;
        // A library question keeps what was asked with its record. Grading shows stored
        // questions only and asks nothing new.
        if (!isGrading() && shown.questionNum > 0 && !shown.question) {
            // Filled as local objects and attached to the record only after getQuestion succeeds,
            // so a failure leaves the record without a half-filled question.
            auto question = QSharedPointer<TDrill::Question>::create();
            auto assessor = QSharedPointer<TGenericDrillAssessor>::create();
            const TCourseEntryDrillPtr settings = currentEntry->courseEntry->drill();
            if (!drill->getQuestion(*question, *assessor, taskResult, position + 1,
                                    settings ? settings->LEVEL_DEF_NUM : 0, showAnswers(), curEntryNum,
                                    QUuid::createUuid()))
                return false;
            shown.question = question;
            shown.assessor = assessor;
        }
    }
    enableNavigator();
    return true;
}

// Stores the drill's current answer and score in its question record and recounts the entry. True
// means the answer changed; false also covers a missing drill or a position outside the list.
bool TTestRunnerBase::copyToEntry()
{
    TDrill *drill = currentTestDrill();
    if (!drill)
        return false;
    TCourseRunnerEntry &entry = *currentEntry;
    qCDebug(lcCourseRunnerBase) << "TestRunnerBase:  Copying to curEntryNum" << curEntryNum << "questionIndex"
                                << questionIndex << "attempted" << entry.counters.att;
    const bool reviewable = isReviewableTest();
    // Without review this is the count before the present answer, hence the index of the question
    // on screen. The recount below changes it, so the position has to be read first.
    const int position = reviewable ? questionIndex : entry.counters.att;
    if (position < 0 || position >= entry.questions.size())
        return false;
    TCourseRunnerQuestion &record = *entry.questions.at(position);
    mQuestionOpen = false;

    const QSharedPointer<TDrill::UserAnswer> answer = drill->currentAnswerRecord();
    // Without review, a question left by quitting or closing the application does not count as
    // attempted. With review the presence of an answer decides, except in drill level entries,
    // which always count.
    bool attempted = !(mDrillResult == cdaUserQuit || mDrillResult == cdaUserClosedApp);
    if (reviewable)
        attempted = answer || entry.courseEntry->ENTRY_TYPE == TCourseEntryType::cetDrillLevel;
    const bool complete = drill->checkAnswerComplete().isEmpty();

    TDrill::ContentInfo info = contentInfo(record);
    const bool changed = info.setUserAnswer(answer, attempted, complete);

    // The drill's counters are emptied so that they cover this question alone, and resultCounters
    // keeps that result for the feedback. Once the record is updated, the entry is recounted and
    // the drill gets the entry totals back.
    drill->counters = TResultCounters();
    drill->countAttempt(entry.courseEntry->drill());
    info.runnerTime = mQuestionShownAt;
    drill->copyScoreToResult(info);
    // The time on screen counts once, however often the answer is stored.
    mQuestionShownAt = QDateTime::currentDateTime();
    takeBack(record, info);
    resultCounters = drill->counters;
    entry.recountFromQuestions();
    drill->counters = entry.counters;
    return changed;
}

bool TTestRunnerBase::showDisplayEntry()
{
    // Created on first use and kept for later display entries, so the signals are connected once.
    // The queued connections let the viewer finish its own handling before the slots hide it or
    // change its page.
    if (!lessonViewer) {
        lessonViewer = new TLessonViewer(parentWidget, mToolBar);
        connect(lessonViewer, &TLessonViewer::finished, this, &TTestRunnerBase::lessonFinished, Qt::QueuedConnection);
        connect(lessonViewer, &TLessonViewer::nextLesson, this, &TTestRunnerBase::lessonNext, Qt::QueuedConnection);
    }
    const int terminology = TContentSettings::instance().rhythmNaming();
    const TCourseEntry &entry = *currentEntry->courseEntry;
    // The finish wording appears only on the last entry of a test without review; with review the
    // test is submitted separately.
    const QString buttonText =
        isReviewableTest() || curEntryNum < entryCount ? tr("&Next") : tr("&Finish Test");
    lessonViewer->showWithButton(currentEntry->entryKindText(terminology), currentEntry->entryPageUrl(),
                                 entry.DISPLAY_DESC, buttonText, terminology);
    return true;
}

void TTestRunnerBase::enableNavigator()
{
    if (courseTree && courseTree->isVisible() && !courseTree->isEnabled()) {
        // Waiting events run while the tree is still disabled, so clicks made in the meantime have
        // no effect. They may also remove the tree, hence the second test.
        QCoreApplication::processEvents();
        if (courseTree)
            courseTree->setEnabled(true);
    }
}
