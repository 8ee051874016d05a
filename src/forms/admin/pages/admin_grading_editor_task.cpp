// The attempt the grading editor holds: loading a task, the question list and its filter,
// storing the shown question's grade and saving the attempt's grading.

#include "forms/admin/pages/admin_grading_editor.h"

#include "application/course_runner/test_grading_runner.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/course_enums.h"
#include "content/course/date_time_format.h"
#include "content/course/grading_events.h"
#include "content/course/records/course_entry_drill.h"
#include "content/users/user.h"
#include "core/task_result.h"
#include "core/user_access_level.h"
#include "widget/progress/long_running_task.h"

#include "ui_admin_grading_editor.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaEnum>

Q_LOGGING_CATEGORY(lcGradingEditor, "kd.admin.grading_editor")

using namespace TCourseEnumsNS;

// The state of the previous attempt is cleared before anything is read, and mTaskLoaded turns true
// once both the entries and the grades are there. Storing, saving and the summary check that flag,
// so a failure halfway leaves nothing that could be written under the wrong attempt.
bool TAdminGradingEditor::setupNextTask()
{
    const TLongRunningTask progress(this, tr("Loading task"), true, 0);
    // At the last task, or with an empty list, nothing is touched and the attempt on screen stays
    // as it is.
    if (mTaskIndex + 1 >= mTasks->size())
        return false;
    ++mTaskIndex;
    // Until this task has loaded nothing on screen may be stored or saved under it.
    mTaskLoaded = false;
    mModified = false;
    mAllQuestions.clear();
    mShownQuestions.clear();
    mCurrent = -1;
    const TCourseGrading::GradingTask &task = mTasks->at(mTaskIndex);
    qCDebug(lcGradingEditor) << "loading task" << mTaskIndex << "user" << task.userNum << "test" << task.testNum
                             << "attempt" << task.courseAttemptNum;

    // Shared ending of both failures: the window is emptied before the error is told, and the
    // index stays on the failed task so that the Next button can still lead past it.
    const auto failed = [this](const QString &title, const QString &text, const TTaskResult &result) {
        showEmptyState();
        ui->btnSummary->setEnabled(false);
        updateNextTaskButton();
        errorResultTitled(title, text, result, false);
        return false;
    };
    // The runner may report failure through its return value or through its result, so both are
    // checked.
    if (!mTestRunner->loadForGrading(task.userNum, task.testNum, task.courseAttemptNum) || !mTestRunner->taskResult.isOk())
        return failed(tr("Error reading entries"), tr("An error occurred reading the entries for this test."),
                      mTestRunner->taskResult);
    TTaskResult result;
    // A student's review never reads the teacher's private comments.
    if (!mGrades.readDB(result, mSession->database(), task.courseUserNum, task.courseAttemptNum,
                        mMode != gemStudentReview))
        return failed(tr("Error reading grades"), tr("An error occurred reading the grades for this test."), result);

    // Entries are numbered from 1 while the list starts at 0, so entry 3 is read at position 2.
    // The grades are keyed by the number, not by the position.
    for (int entryNum = 1; entryNum <= mTestRunner->entries.size(); ++entryNum) {
        const TCourseEntryPtr entry = mTestRunner->entries.at(entryNum - 1)->courseEntry;
        const TCourseEntryDrillPtr drill = entry && entry->isDrill() ? entry->drill() : TCourseEntryDrillPtr();
        // Entries that are not drills, or that have no questions, add nothing to the list but keep
        // their number.
        if (!drill || drill->QUESTIONS <= 0)
            continue;
        // An entry may have been tried several times; the last attempt at it is the one graded.
        // value() yields an empty set where nothing is recorded and, unlike the index operator,
        // adds no key to the grades.
        const TCourseGrading::QuestionGrades questions =
            mGrades.grades.value(entryNum).value(mGrades.lastEntryAttempts.value(entryNum));
        for (int questionNum = 1; questionNum <= drill->QUESTIONS; ++questionNum) {
            TGradingQuestionRef ref;
            ref.entryNum = entryNum;
            ref.questionNum = questionNum;
            // The state is taken once, at loading. A mark stored later does not change it, so a
            // question graded in this visit stays under the same filter and stays open for
            // changes.
            ref.state = TGradingAttemptModel::questionState(questions.value(questionNum), ref.attempted);
            mAllQuestions.append(ref);
        }
    }
    // The position is -1 here, so the filter starts on the first question that passes.
    applyFilter();
    // One time and one grader serve the whole visit: storeCurrentGrade() stamps them on each row
    // it writes. Without a current user the grader is 0.
    mGrades.gradingTime = QDateTime::currentDateTime();
    mGrades.gradingUserNum = mSession->currentUser() ? mSession->currentUser()->userNum : 0;
    // Set before the calls below, because showTaskHeader() returns at once and showQuestion()
    // shows the empty state while it is false.
    mTaskLoaded = true;
    showTaskHeader();
    ui->btnSummary->setEnabled(true);
    showQuestion();
    updateNextTaskButton();
    if (gradingAllowed() && TProgramSettings::instance()->isCloud()) {
        TTaskResult sent; // a grader opening an attempt is news, not a condition of grading it
        sendGradingEvent(sent, 1);
    }
    return false;
}

void TAdminGradingEditor::showTaskHeader()
{
    if (!mTaskLoaded)
        return;
    const TCourseGrading::GradingTask &task = mTasks->at(mTaskIndex);
    ui->currentTest->setText(mTestRunner->course->COURSE_NAME.text());
    ui->totalQuestions->setText(tr("(%1 questions, %2 marks)")
                                    .arg(mTestRunner->course->totalDrillQuestions())
                                    .arg(mTestRunner->course->entries.totalMarks()));
    // An attempt without a submission time shows its number alone, as in "(attempt 2)".
    ui->currentAttempt->setText(task.testSubmitted.isNull()
                                    ? tr("(attempt %1)").arg(task.courseAttemptNum)
                                    : tr("(attempt %1, %2)")
                                          .arg(task.courseAttemptNum)
                                          .arg(QLocale().toString(task.testSubmitted, dateTimeFormat())));
    ui->currentUser->setText(userName(task.userNum));
}

void TAdminGradingEditor::updateNextTaskButton()
{
    // The index counts from 0 and the button names the next task counted from 1, hence the + 2: on
    // the first of 5 tasks it reads 2 / 5. On the last one, index 4, 5 < 5 is false and the button
    // is disabled.
    const bool further = mTaskIndex + 1 < mTasks->size();
    ui->btnNextTask->setEnabled(further);
    ui->btnNextTask->setText(further ? tr("Next &test (%1 / %2)").arg(mTaskIndex + 2).arg(mTasks->size())
                                     : tr("Next &test"));
}

void TAdminGradingEditor::applyFilter()
{
    // The question on display is remembered by entry and question number, since its position
    // changes with the filter.
    int entryNum = -1;
    int questionNum = -1;
    if (mCurrent >= 0 && mCurrent < mShownQuestions.size()) {
        entryNum = mShownQuestions.at(mCurrent).entryNum;
        questionNum = mShownQuestions.at(mCurrent).questionNum;
    }
    // The array is indexed by the state of a question, so its order must match the values of that
    // enumeration. A new state needs an action here too.
    const QAction *actions[] = {ui->actionShowNeedingGrading, ui->actionShowGraded, ui->actionShowAutoGraded,
                                ui->actionShowUnattempted};
    mShownQuestions.clear();
    mCurrent = -1;
    for (const TGradingQuestionRef &ref : std::as_const(mAllQuestions)) {
        if (!actions[ref.state]->isChecked())
            continue;
        // The new position is the count of questions accepted so far: a question that was fifth
        // and loses two before it lands at position 2.
        if (ref.entryNum == entryNum && ref.questionNum == questionNum)
            mCurrent = int(mShownQuestions.size());
        mShownQuestions.append(ref);
    }
    // When the question on display was filtered out, the first one left takes its place. With none
    // left the position stays -1, which showQuestion() takes as the empty state.
    if (mCurrent < 0 && !mShownQuestions.isEmpty())
        mCurrent = 0;
}

int TAdminGradingEditor::marksPerQuestion(int entryNum) const
{
    // An entry number out of range gives 0 marks, as does an entry without a drill.
    if (entryNum < 1 || entryNum > mTestRunner->entries.size())
        return 0;
    const TCourseEntryPtr entry = mTestRunner->entries.at(entryNum - 1)->courseEntry;
    const TCourseEntryDrillPtr drill = entry ? entry->drill() : TCourseEntryDrillPtr();
    return drill ? drill->MARKS_PER_QUESTION : 0;
}

// The rows are those of the question the test runner stands on, not of mCurrent, so the runner
// must have been moved first. Its question index starts at 0 and the grades are keyed from 1,
// hence the + 1.
QList<TCourseQuestionGrade> TAdminGradingEditor::currentRows() const
{
    const int entryNum = mTestRunner->curEntryNum;
    return TGradingAttemptModel::rowsNewestFirst(mGrades.grades.value(entryNum)
                                                     .value(mGrades.lastEntryAttempts.value(entryNum))
                                                     .value(mTestRunner->questionIndex + 1));
}

void TAdminGradingEditor::storeCurrentGrade()
{
    // A question that was merely looked at leaves no row behind: without a change by the user, a
    // loaded task, a writing mode and a shown question, nothing is stored.
    if (!mModified || !mTaskLoaded || !gradingAllowed() || mCurrent < 0)
        return;
    const int entryNum = mTestRunner->curEntryNum;
    TCourseGrading::GradingGrades &rows =
        mGrades.grades[entryNum][mGrades.lastEntryAttempts.value(entryNum)][mTestRunner->questionIndex + 1];
    // All changes of this visit share one grading number, so coming back to a question overwrites
    // its row instead of adding another. Rows of earlier gradings are left alone and remain as
    // history.
    TCourseQuestionGrade &row = rows[mGrades.gradingNum];
    row.grading_num = mGrades.gradingNum;
    row.date = mGrades.gradingTime;
    row.user_num = mGrades.gradingUserNum;
    row.remarks = ui->remarks->toPlainText();
    row.private_remarks = ui->privateRemarks->toPlainText();
    // Whether the question was answered is not the grader's to decide, so it is copied from row 0,
    // the automatic grading.
    row.answered = rows.value(0).answered;
    TGradingAttemptModel::applyMarks(row, ui->newMarks->value(), marksPerQuestion(entryNum));
    // mModified speaks for the question on screen and mGrades.modified for the whole attempt; the
    // second is what makes saveGrades() write.
    mModified = false;
    mGrades.modified = true;
}

bool TAdminGradingEditor::sendGradingEvent(TTaskResult &result, int status)
{
    const TCourseGrading::GradingTask &task = mTasks->at(mTaskIndex);
    TGradingEvent event;
    event.reporter_token = mSession->loginToken();
    event.course_user_num = task.courseUserNum;
    event.course_attempt_num = task.courseAttemptNum;
    event.status = status;
    qCDebug(lcGradingEditor) << "grading event" << status << "attempt" << task.courseUserNum << task.courseAttemptNum;
    return mSession->recordEvent(result, &event);
}

bool TAdminGradingEditor::saveGrades(TTaskResult &result)
{
    if (!gradingAllowed() || !mTaskLoaded)
        return result.isOk();
    // This is a reference into the opener's list, so the status set below reaches the opener.
    TCourseGrading::GradingTask &task = (*mTasks)[mTaskIndex];
    const int newStatus = mGrades.computedGradingStatus();
    qCDebug(lcGradingEditor).noquote()
        << "New status:" << QMetaEnum::fromType<TCourseGradingStatus>().valueToKey(newStatus);
    // The computed status can differ from the listed one even when no grade was touched, and that
    // alone is a reason to write.
    if (newStatus != task.gradingStatus)
        mGrades.modified = true;
    const bool changed = mGrades.modified;
    // Worked out before the task takes its new status, as the old one is needed: graded before and
    // after a change is a regrade, pending before and graded now is a first grading.
    const bool regraded = changed && newStatus == cgsGraded && task.gradingStatus == cgsGraded;
    if (changed) {
        // The window is offered from Grader up; the write is checked again where it is made.
        if (!mSession->userHasAccess(TUserAccessLevel::Grader)) {
            result.setError(tr("Grading needs the access of a grader."), TErrorTypeNS::etGeneralError);
            return false;
        }
        // Set ahead of writeDB() so that the new status is part of what is written. If the write
        // fails, the method returns before the task takes that status.
        mGrades.gradingStatus = newStatus;
        if (!mGrades.writeDB(result, mSession->database()))
            return false;
    }
    task.gradingStatus = newStatus;
    const bool cloud = TProgramSettings::instance()->isCloud();
    // The student is told when grading is complete and the course lets users see results; a test
    // still pending sends no notice.
    if (changed && newStatus == cgsGraded && mTestRunner->course->RESULTS_USER_VIEW)
        notifyStudent(result, regraded);
    if (changed) {
        if (cloud)
            sendGradingEvent(result, 0);
        if (newStatus == cgsGraded)
            information(tr("The graded test has been submitted."));
        else if (newStatus == cgsPending)
            information(tr("You have not yet finished grading this test. Your work has been saved, but results will "
                           "not be submitted until grading is complete."));
    }
    // In the cloud this event is sent whether or not anything changed, unlike the one with status
    // 0 above.
    if (cloud)
        sendGradingEvent(result, 2);
    return result.isOk();
}

void TAdminGradingEditor::notifyStudent(TTaskResult &result, bool regraded)
{
    const TCourseGrading::GradingTask &task = mTasks->at(mTaskIndex);
    const int graderNum = mSession->currentUser() ? mSession->currentUser()->userNum : 0;
    mSession->notifyTestGraded(result, regraded, task.userNum, userName(task.userNum), userName(graderNum),
                               mTestRunner->course->COURSE_NAME.text());
}

QString TAdminGradingEditor::userName(int userNum)
{
    // Names are looked up in three steps: those already found, the session's user list, then the
    // database. The history asks for a grader on each row, so the cache spares repeated reads.
    const auto cached = mUserNames.constFind(userNum);
    if (cached != mUserNames.cend())
        return *cached;
    QString name;
    if (const TUserPtr listed = mSession->users().findUser(userNum)) {
        name = listed->formattedName(false, true);
    } else {
        // The progress display covers the database read alone and ends with this block.
        const TLongRunningTask progress(this, tr("Loading user"), true, 0);
        TUser user;
        user.userNum = userNum;
        TTaskResult result;
        if (user.readUser(result, mSession->database(), TUser::loUser))
            name = user.formattedName(false, false);
    }
    // A user who could not be read is looked up again next time.
    if (!name.isEmpty())
        mUserNames.insert(userNum, name);
    return name;
}
