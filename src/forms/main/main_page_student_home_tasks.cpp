#include "forms/main/main_page_student_home.h"

#include "application/i18n/i18n_system.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/course_enums.h"
#include "content/course/records/course_priority_item.h"
#include "content/course/status_texts.h"
#include "core/clock.h"
#include "core/guards/bool_guard.h"
#include "core/task_result.h"
#include "ui_main_page_student_home.h"

#include <QtWidgets/QTreeWidgetItem>

#include <algorithm>

// Which course or test goes into which group of the task tree, and the details, progress
// and grading panels of the chosen one.

// The item types one kind of task (courses or tests) uses in the four groups.
struct TMainPageStudentHome::TaskRowTypes
{
    int priorityGroup;
    int priorityRow;
    int upcomingGroup;
    int upcomingRow;
    int customGroup;
    int tasksGroup;
    int groupRow;
    int row;
    int resultsCustomGroup;
    int resultsGroup;
    int resultsGroupRow;
    int resultsRow;
};

namespace {

// "12.5" shows as "12%"; a text without a point shows nothing.
QString wholePercent(const QString &text)
{
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    return point < 0 ? QString() : text.left(point) + QLatin1Char('%');
}

} // namespace

bool TMainPageStudentHome::lmsHasOwnTasks() const
{
    return TProgramSettings::instance()->mLtiSession && mSession->ltiLaunch().lmsHasTasks();
}

void TMainPageStudentHome::fillCourseTasks()
{
    static constexpr TaskRowTypes types{hiPriorityCourses,      hiPriorityCourse,     hiUpcomingCourses,
                                        hiUpcomingCourse,       hiCustomCourses,      hiCourses,
                                        hiCourseGroup,          hiCourse,             hiResultsCustomCourses,
                                        hiResultsCourses,       hiResultsCourseGroup, hiResultsCourse};
    fillTasks(courses, onDemandCourses, types);
}

void TMainPageStudentHome::fillTestTasks()
{
    static constexpr TaskRowTypes types{hiPriorityTests,      hiPriorityTest,     hiUpcomingTests,
                                        hiUpcomingTest,       hiCustomTests,      hiTests,
                                        hiTestGroup,          hiTest,             hiResultsCustomTests,
                                        hiResultsTests,       hiResultsTestGroup, hiResultsTest};
    fillTasks(tests, onDemandTests, types);
}

void TMainPageStudentHome::fillTasks(const TCourseList &list, const QSet<int> &onDemand, const TaskRowTypes &types)
{
    TBoolGuard busy(&constructing);
    const QDateTime now = TClock::now();
    const bool notEnglish = Ti18nSystem::isNotEnglish();

    // Due now or opening later: the courses with a slot that has not ended.
    QList<TCoursePriorityItem> priority;
    QList<TCoursePriorityItem> upcoming;
    QSet<int> candidateNums;
    if (!lmsHasOwnTasks()) {
        for (const TCoursePtr &course : list) {
            if (onDemand.contains(course->COURSE_NUM) || course->timeslots.isEmpty()
                || (notEnglish && course->missingTranslation()))
                continue;
            TCoursePriorityItem item;
            item.openNow = course->timeslots.isOpenAt(now, item.slotStart, item.slotEnd, item.lastSlotEnd);
            if (!item.slotStart.isValid())
                continue;
            item.allAttemptsCompleted = !course->attemptAvailable();
            item.notAttempted = course->userAttempts.isEmpty();
            item.lastAttemptOpen = course->lastAttemptOpen();
            item.courseNum = course->COURSE_NUM;
            item.name = course->COURSE_NAME.text();
            (now < item.slotStart ? upcoming : priority).append(item);
            candidateNums.insert(item.courseNum);
        }
    }
    const auto order = TCoursePriorityItem::lessThan();
    std::sort(priority.begin(), priority.end(), order);
    std::sort(upcoming.begin(), upcoming.end(), order);

    // The rows of this kind go before they are built again; none of their items survives.
    for (const int type : {types.priorityRow, types.upcomingRow, types.groupRow, types.row, types.resultsGroupRow,
                           types.resultsRow})
        typeItems[size_t(type)] = nullptr;

    clearGroup(types.priorityGroup);
    typeItem(types.priorityGroup)->setHidden(priority.isEmpty());
    for (const TCoursePriorityItem &item : std::as_const(priority)) {
        QTreeWidgetItem *row =
            addTaskItem(types.priorityRow, item.dueText(), item.courseNum, types.priorityGroup, QString());
        if (item.needsAction())
            row->setIcon(1, alarmIcon);
        else
            row->setData(0, roleDimmed, item.allAttemptsCompleted);
    }
    typeItem(hiPriority)->setHidden(typeItem(hiPriorityCourses)->isHidden() && typeItem(hiPriorityTests)->isHidden());

    clearGroup(types.upcomingGroup);
    typeItem(types.upcomingGroup)->setHidden(upcoming.isEmpty());
    for (const TCoursePriorityItem &item : std::as_const(upcoming)) {
        QTreeWidgetItem *row =
            addTaskItem(types.upcomingRow, item.startsText(), item.courseNum, types.upcomingGroup, QString());
        row->setData(0, roleDimmed, true);
    }
    typeItem(hiUpcoming)->setHidden(typeItem(hiUpcomingCourses)->isHidden() && typeItem(hiUpcomingTests)->isHidden());

    const bool legacy = ui->actionShowLegacyTasks->isChecked();
    const auto hiddenAsLegacy = [legacy](const TCoursePtr &course) { return course->IS_DEPRECATED && !legacy; };

    clearGroup(types.customGroup);
    typeItem(types.customGroup)->setHidden(true);
    clearGroup(types.tasksGroup);
    QList<TCoursePtr> taskRows;
    for (const TCoursePtr &course : list) {
        if (onDemand.contains(course->COURSE_NUM) || candidateNums.contains(course->COURSE_NUM)
            || (notEnglish && course->missingTranslation()) || hiddenAsLegacy(course))
            continue;
        taskRows.append(course);
    }
    placeTaskRows(taskRows, types.customGroup, types.tasksGroup, types.groupRow, types.row);

    clearGroup(types.resultsCustomGroup);
    typeItem(types.resultsCustomGroup)->setHidden(true);
    clearGroup(types.resultsGroup);
    QList<TCoursePtr> resultRows;
    for (const TCoursePtr &course : list) {
        if (!hiddenAsLegacy(course) && !course->userAttempts.isEmpty())
            resultRows.append(course);
    }
    placeTaskRows(resultRows, types.resultsCustomGroup, types.resultsGroup, types.resultsGroupRow, types.resultsRow);

    if (reloadCount == 1 && typeItem(types.customGroup)->isHidden())
        typeItem(types.tasksGroup)->setExpanded(true);
}

void TMainPageStudentHome::placeTaskRows(const QList<TCoursePtr> &list, int customParent, int parent, int groupRowType,
                                         int rowType)
{
    QString lastGroupName;
    bool previousCustom = false;
    for (const TCoursePtr &course : list) {
        const bool custom = course->inCustomGroup;
        const int parentType = custom ? customParent : parent;
        if (custom)
            typeItem(customParent)->setHidden(false);
        const QString groupName = course->GROUP_NAME.text();
        if (groupName.isEmpty()) {
            addTaskItem(rowType, course->COURSE_NAME.text(), course->COURSE_NUM, parentType, QString());
        } else {
            if (custom != previousCustom || groupName != lastGroupName || !typeItem(groupRowType)) {
                addTaskItem(groupRowType, groupName, course->COURSE_NUM, parentType, QString());
                lastGroupName = groupName;
            }
            addTaskItem(rowType, course->nameText(), course->COURSE_NUM, groupRowType, QString());
        }
        previousCustom = custom;
    }
}

void TMainPageStudentHome::showTaskProgress(const TCoursePtr &course, bool assigned)
{
    canStart = false;
    canResume = false;
    const bool isTest = course && course->COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctTest;
    if (course) {
        using TCourseTypeEnumNS::TCourseEntryType;
        bool hasQuestionEntries = false;
        int totalQuestions = 0;
        for (const TCourse::UserEntryInfo &entry : std::as_const(course->userEntryInfos)) {
            totalQuestions += entry.questions;
            const auto type = TCourseEntryType(entry.entryType);
            const bool asksQuestions = type == TCourseEntryType::cetDrillLevel
                || type == TCourseEntryType::cetDrillLibrary || type == TCourseEntryType::cetTest;
            if (asksQuestions
                && (course->COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctCourse || entry.marksPerQuestion > 0))
                hasQuestionEntries = true;
        }
        const auto yesNo = [](bool value) { return value ? tr("Yes") : tr("No"); };
        const int attempts = int(course->userAttempts.size());
        ui->labelTaskHeading->setText(course->COURSE_NAME.text());
        ui->description->setText(course->COURSE_DESC.text());
        ui->entryCount->setText(QString::number(course->entryCount()));
        ui->totalQuestions->setText(QString::number(totalQuestions));
        ui->canResume->setText(yesNo(course->RESUME));
        ui->canReview->setText(yesNo(course->ALLOW_QUESTION_REVIEW));
        ui->timeLimitInfo->setText(course->timeLimitText());
        ui->maxAttempts->setText(QString::number(course->RETAKE));
        ui->remainingAttempts->setText(QString::number(course->RETAKE - attempts));

        if (attempts == 0) {
            ui->labelProgress->hide();
            ui->progressBar->hide();
        } else {
            const TCourse::UserAttempt &last = course->userAttempts.last();
            QString progress = tr("Progress - Attempt %1").arg(attempts);
            int maximum = 0;
            int value = 0;
            if (isTest) {
                progress += QStringLiteral(" - ")
                    + courseAttemptResultText(TCourseEnumsNS::TCourseAttemptResult(last.attemptResult));
                maximum = totalQuestions;
                for (const TCourse::UserEntryResult &entry : last.entryResults) {
                    if (TCourseEntryType(entry.entryType) != TCourseEntryType::cetDisplay)
                        value += entry.attempted;
                }
            } else {
                maximum = course->entryCount();
                for (const TCourse::UserEntryResult &entry : last.entryResults) {
                    if (entry.entryCompleted)
                        value = std::max(value, entry.entryNum);
                }
            }
            ui->labelProgress->setText(progress);
            ui->labelProgress->show();
            ui->progressBar->setRange(0, maximum);
            // A value beyond the range would leave the bar at the previous task's value.
            ui->progressBar->setValue(std::clamp(value, 0, std::max(maximum, 0)));
            ui->progressBar->setVisible(maximum > 0);
        }

        bool slotOpen = true;
        if (course->timeslots.isEmpty() || lmsHasOwnTasks())
            ui->timeslotInfo->setText(TCourseTimeslotList::tr("Always available."));
        else
            ui->timeslotInfo->setText(course->timeslots.availabilityText(TClock::now(), &slotOpen));

        const bool ready = assigned && hasQuestionEntries && slotOpen;
        canResume = ready && course->RESUME && course->lastAttemptOpen();
        canStart = ready && attempts < course->RETAKE && !(course->RESUME && course->MUST_RESUME && canResume);
    } else {
        const QString none = QStringLiteral("-");
        ui->description->clear();
        for (QLabel *label : {ui->entryCount, ui->totalQuestions, ui->canResume, ui->canReview, ui->timeLimitInfo,
                              ui->timeslotInfo, ui->maxAttempts, ui->remainingAttempts})
            label->setText(none);
        ui->labelProgress->hide();
        ui->progressBar->hide();
    }
    ui->canReview->setVisible(isTest);
    ui->labelReview->setVisible(isTest);
    ui->btnStart->setEnabled(canStart);
    ui->btnResume->setEnabled(canResume);
    ui->btnStart->setVisible(bool(course));
    ui->btnResume->setVisible(bool(course));
}

void TMainPageStudentHome::showGradingStatus(const TCoursePtr &course)
{
    const TTestEntryGrid *grid = ui->courseGrid;
    const QString questionScore = course && course->SCORE_DISPLAY == TScoreDisplayNS::sdQuestionDetailedFull
        ? wholePercent(grid->questionsPercentText)
        : QString();
    const QString detailedScore = wholePercent(grid->detailedPercentText);
    const auto status = TCourseEnumsNS::TCourseGradingStatus(grid->gradingStatus);
    const QString statusText = gradingStatusText(status, true);
    ui->labelTestStatus->setText(status == TCourseEnumsNS::cgsGraded ? statusText : tr("Grading ") + statusText);
    switch (status) {
    case TCourseEnumsNS::cgsAuto:
    case TCourseEnumsNS::cgsGraded:
        ui->lblPercQuestions->setText(questionScore);
        ui->lblPercDetailed->setText(detailedScore);
        ui->frameQuestion->setVisible(!questionScore.isEmpty());
        ui->lblDetailedTitle->setVisible(!questionScore.isEmpty());
        ui->frameDetailed->setVisible(!detailedScore.isEmpty());
        ui->labelTestStatus->setVisible(detailedScore.isEmpty());
        break;
    case TCourseEnumsNS::cgsPending:
    case TCourseEnumsNS::cgsIgnore:
    case TCourseEnumsNS::cgsAppealed:
        ui->frameQuestion->hide();
        ui->frameDetailed->hide();
        ui->labelTestStatus->show();
        break;
    default:
        // A state the page does not know keeps the panel as it was.
        break;
    }
}

void TMainPageStudentHome::practisePageChanged()
{
    if (constructing)
        return;
    TTaskResult result;
    if (!reloadPractiseTopics(result))
        errorResult(tr("Unable to reload topic information."), result);
}

bool TMainPageStudentHome::scrapePage()
{
    TTaskResult result;
    if (!ui->messages->saveViewed(result)) {
        errorResult(tr("Unable to save message details."), result);
        return false;
    }
    return true;
}
