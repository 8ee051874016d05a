#include "forms/admin/courses/admin_courses_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "widget/admin/admin_ids.h"
#include "widget/controls/button_group.h"
#include "widget/helpers/widget_refresh_guard.h"

#include "ui_admin_courses_page.h"

#include <QtCore/QDateTime>
#include <QtWidgets/QCheckBox>

// Control states and bulk options.

namespace {

using TCourseTypeEnumNS::TCourseType;

bool isTestType(const TCourse &course)
{
    return course.COURSE_TYPE == TCourseType::ctTest;
}

// Assigned: the shown course with a checked class, or another course with class links.
bool isAssigned(const TCourse &course, int shownCourseNum, int checkedClasses)
{
    return course.COURSE_NUM == shownCourseNum ? checkedClasses > 0 : !course.classNums.isEmpty();
}

} // namespace

void TAdminCoursesPage::updateCourseControls(const QSharedPointer<TCourse> &course, bool &hasResults)
{
    TWidgetRefreshGuard guard(this);
    const TProgramSettings *settings = TProgramSettings::instance();
    const bool several = selectedCourseNums.size() > 1;
    const bool shown = !course.isNull();
    const bool notLessons = shown && course->COURSE_TYPE != TCourseType::ctLessons;
    const bool isTest = shown && course->COURSE_TYPE == TCourseType::ctTest;
    const bool isLessons = shown && course->COURSE_TYPE == TCourseType::ctLessons;
    const bool teacher = hasAccess(int(TUserAccessLevel::Teacher));
    const bool admin = hasAccess(int(TUserAccessLevel::Admin));
    const bool editable = isEditable(course);
    const bool deletable = allTopicsApp || (shown && course->CAN_DELETE);
    const bool hasEntries = shown && course->entryCount() > 0;
    hasResults = shown && coursesWithResults.contains(course->COURSE_NUM);
    const bool attemptsShown = !settings->mLtiSession || settings->mLtiLaunch.attemptLimits();
    const bool browserContent = settings->canUseBrowserContent();

    ui->rbScoreDisplayQuestionDetailedFull->hide();
    ui->rbScoreDisplayQuestionQtyDetailedFull->hide();

    if (shown || selectedCourseNums.isEmpty()) {
        ui->frameBulkEditGroup->hide();
        ui->courseDetails->show();
        for (QWidget *widget : {static_cast<QWidget *>(ui->labelGroup), static_cast<QWidget *>(ui->groupName),
                                static_cast<QWidget *>(ui->courseAllowResume),
                                static_cast<QWidget *>(ui->courseResultsShowEnd),
                                static_cast<QWidget *>(ui->courseResultsUserView),
                                static_cast<QWidget *>(ui->entriesUserView), static_cast<QWidget *>(ui->adminHidden),
                                static_cast<QWidget *>(ui->groupResults)})
            widget->setVisible(notLessons);
        // The time rows belong to the tests page's mode; there they follow the shown course.
        const bool timeRows = pageId() == ADMIN_COURSE_TEST;
        ui->labelTimeslots->setVisible(timeRows && notLessons);
        ui->groupTimeslots->setVisible(timeRows && notLessons);
        for (QAction *action : {ui->actionSelectAllClasses, ui->actionSelectNoClasses, ui->actionDisableClassCourses,
                                ui->actionDisableAllClassCourses})
            action->setVisible(notLessons);
        for (QWidget *widget : {static_cast<QWidget *>(ui->courseNumAttempts),
                                static_cast<QWidget *>(ui->labelAttempts), static_cast<QWidget *>(ui->labelAttemptsMax)})
            widget->setVisible(notLessons && attemptsShown);
        ui->labelPlatform->setVisible(notLessons && browserContent);
        ui->groupPlatform->setVisible(notLessons && browserContent);
        for (QWidget *widget :
             {static_cast<QWidget *>(ui->courseFeedback), static_cast<QWidget *>(ui->testAllowTempoChange),
              static_cast<QWidget *>(ui->lockWhenImported), static_cast<QWidget *>(ui->labelTimeLimitInfo),
              static_cast<QWidget *>(ui->btnTimeLimit), static_cast<QWidget *>(ui->allowQuestionReview),
              static_cast<QWidget *>(ui->testShowNavigator), static_cast<QWidget *>(ui->testShowScore),
              static_cast<QWidget *>(ui->courseAttemptUserView)})
            widget->setVisible(isTest);
        ui->labelTimeLimit->setVisible(timeRows && isTest);
        ui->groupTimeLimit->setVisible(timeRows && isTest);
        ui->labelLessonTopic->setVisible(isLessons);
        ui->comboLessonTopic->setVisible(isLessons);
        ui->btnMiscCourseClassesMenu->setEnabled(notLessons);
    } else {
        ui->frameBulkEditGroup->show();
        ui->frameBulkEditGroup->setEnabled(groupNodeEditable);
        ui->courseDetails->hide();
        ui->btnMiscCourseClassesMenu->setEnabled(false);
        ui->classList->uncheckAll();
    }

    if (pageId() == ADMIN_COURSE_TEST || isTest) {
        ui->courseAllowResume->setText(tr("Allow test to be resumed later"));
        ui->btnDeleteCourse->setToolTip(several ? tr("Delete Tests") : tr("Delete Test"));
    } else {
        ui->courseAllowResume->setText(tr("Allow course to be resumed later"));
        ui->btnDeleteCourse->setToolTip(several ? tr("Delete Courses") : tr("Delete Course"));
    }

    ui->courseDetails->setEnabled(shown);
    ui->actionResClearCourseAll->setEnabled(shown && admin);
    ui->btnSettingsCourse->setEnabled(shown && teacher);
    ui->actionNewCourse->setEnabled(!several && teacher);
    ui->actionImportCourse->setEnabled(!several && teacher);
    ui->btnDeleteCourse->setEnabled(teacher && (several || deletable));
    ui->btnCopyCourse->setEnabled(editable && !several);
    ui->actionExportCourse->setEnabled(editable && !several);
    ui->btnEditEntries->setEnabled(editable && !several);
    ui->btnRunCourse->setEnabled(shown && !several);
    for (QWidget *widget : {static_cast<QWidget *>(ui->courseName), static_cast<QWidget *>(ui->courseCopyright),
                            static_cast<QWidget *>(ui->courseDesc), static_cast<QWidget *>(ui->groupName),
                            static_cast<QWidget *>(ui->externalId), static_cast<QWidget *>(ui->lockWhenImported),
                            static_cast<QWidget *>(ui->groupPlatform)})
        widget->setEnabled(deletable && editable && !several);
    for (QWidget *widget :
         {static_cast<QWidget *>(ui->courseAllowResume), static_cast<QWidget *>(ui->courseMustResume),
          static_cast<QWidget *>(ui->courseResultsShowEnd), static_cast<QWidget *>(ui->courseResultsUserView),
          static_cast<QWidget *>(ui->courseAttemptUserView), static_cast<QWidget *>(ui->courseFeedback),
          static_cast<QWidget *>(ui->testShowScore), static_cast<QWidget *>(ui->showEntryNumber),
          static_cast<QWidget *>(ui->rbScoreDisplayQuestionDetailedFull),
          static_cast<QWidget *>(ui->rbScoreDisplayQuestionQtyDetailedFull),
          static_cast<QWidget *>(ui->testAllowTempoChange), static_cast<QWidget *>(ui->platformAny),
          static_cast<QWidget *>(ui->platformDesktop), static_cast<QWidget *>(ui->courseNumAttempts)})
        widget->setEnabled(editable);
    updateEntriesViewOptions(course, shown && course->ALLOW_QUESTION_REVIEW);
    ui->allowQuestionReview->setEnabled(deletable && editable && !several && !hasResults);
    for (QWidget *widget : {static_cast<QWidget *>(ui->btnTimeslots), static_cast<QWidget *>(ui->labelTimeslotStatus),
                            static_cast<QWidget *>(ui->btnTimeLimit), static_cast<QWidget *>(ui->labelTimeLimitInfo)})
        widget->setEnabled(editable && !several);
    ui->groupCourseType->setEnabled(!hasEntries && !several);
    ui->comboApplication->setEnabled(!several);
    ui->comboLessonTopic->setEnabled(!several);
    ui->classList->setEnabled(shown && !selectedCourseNums.isEmpty() && !several);
    for (QAction *action : {ui->actionSelectAllClasses, ui->actionSelectNoClasses, ui->actionDisableClassCourses,
                            ui->actionDisableAllClassCourses})
        action->setEnabled(!several);

    updateLti(course);
}

void TAdminCoursesPage::checkboxes_clicked(int type)
{
    auto *box = qobject_cast<QCheckBox *>(optionButtons->button(type));
    if (!box || showingCourse || box->checkState() == Qt::PartiallyChecked)
        return;
    box->setTristate(false);
    const bool checked = box->checkState() == Qt::Checked;
    if (type == OptionEntriesUserView && checked)
        ui->testShowNavigator->setChecked(true);
    if (type == OptionAdminHidden && selectedCourseNums.size() == 1) {
        setAdminHiddenMessage(findCourse(selectedCourseNums.constFirst()));
        return;
    }
    TAppSession *appSession = session();
    if (selectedCourseNums.size() < 2 || !appSession || !appSession->courses())
        return;
    // The options are written at once for every selected course: only where the boxes
    // may be changed.
    if (!isEditable(findCourse(shownCourseNum)))
        return;

    const TCourseList chosen = appSession->courses()->subset(selectedCourseNums);
    if (type == OptionAdminHidden && checked) {
        const QDateTime now = QDateTime::currentDateTime();
        const int checkedClasses = ui->classList->checkedCount();
        bool blocked = false;
        bool assigned = false;
        for (const TCoursePtr &course : chosen) {
            blocked = blocked || course->timeslots.hasCurrentOrLaterSlot(now);
            assigned = assigned || isAssigned(*course, shownCourseNum, checkedClasses);
        }
        const QString title = tr("Hide multiple tests or courses");
        if (blocked) {
            warningTitled(title, tr("At least one selected test or course has active or future time slots, and "
                                    "cannot be hidden."));
            return;
        }
        if (assigned
            && !askYesNoTitled(title, tr("At least one selected test or course is assigned to Classes and will still "
                                         "be accessible to students.  Continue?"),
                               QMessageBox::No))
            return;
    }
    for (const TCoursePtr &course : chosen) {
        course->setOptionFlag(type, checked);
        if (type == OptionEntriesUserView && checked)
            course->setOptionFlag(OptionShowNavigator, true);
    }
    saveModifiedCourses();
    if (type == OptionAdminHidden)
        setCurrentAdminHiddenMessage();
}

void TAdminCoursesPage::setAdminHiddenMessage(const QSharedPointer<TCourse> &course)
{
    if (!course || !ui->adminHidden->isChecked()) {
        ui->adminHiddenMessage->hide();
        return;
    }
    if (course->timeslots.hasCurrentOrLaterSlot(QDateTime::currentDateTime())) {
        ui->adminHidden->setChecked(false);
        ui->adminHiddenMessage->setText(isTestType(*course)
                                            ? tr("The test has active or future time slots, and cannot be hidden.")
                                            : tr("The course has active or future time slots, and cannot be hidden."));
        ui->adminHiddenMessage->show();
        return;
    }
    if (isAssigned(*course, shownCourseNum, ui->classList->checkedCount())) {
        ui->adminHiddenMessage->setText(
            isTestType(*course) ? tr("This test is assigned to Classes and will still be accessible to students.")
                                : tr("This course is assigned to Classes and will still be accessible to students."));
        ui->adminHiddenMessage->show();
        return;
    }
    ui->adminHiddenMessage->hide();
}

void TAdminCoursesPage::on_courseAllowResume_clicked()
{
    QCheckBox *box = ui->courseAllowResume;
    if (showingCourse || box->checkState() == Qt::PartiallyChecked)
        return;
    box->setTristate(false);
    const bool checked = box->checkState() == Qt::Checked;
    const bool editable = isEditable(findCourse(shownCourseNum));
    ui->courseMustResume->setEnabled(editable && checked);
    if (!checked)
        ui->courseMustResume->setChecked(false);

    TAppSession *appSession = session();
    if (selectedCourseNums.size() < 2 || !appSession || !appSession->courses() || !editable)
        return;
    for (const TCoursePtr &course : appSession->courses()->subset(selectedCourseNums)) {
        if (!checked)
            course->setOptionFlag(OptionMustResume, false);
        if (course->RESUME != checked) {
            course->RESUME = checked;
            course->setModified();
        }
    }
    saveModifiedCourses();
}

void TAdminCoursesPage::courseTypeClicked(int id)
{
    Q_UNUSED(id)
    if (showingCourse)
        return;
    const QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    // The type is fixed once a course has entries, and is set on one course at a time.
    if (course && (course->entryCount() > 0 || selectedCourseNums.size() > 1)) {
        courseTypeButtons->setCheckedId(int(course->COURSE_TYPE));
        return;
    }
    scrapePage();
    bool hasResults = false;
    updateCourseControls(findCourse(shownCourseNum), hasResults);
}

void TAdminCoursesPage::courseFilterClicked()
{
    if (filterClickActive)
        return;
    filterClickActive = true;
    if (!scrapePage()) {
        ui->actionShowKoldarCourses->setChecked(courseOriginFilter != OriginCustom);
        ui->actionShowCustomCourses->setChecked(courseOriginFilter != OriginIncluded);
        ui->actionShowAllCountries->setEnabled(courseOriginFilter != OriginCustom);
        filterClickActive = false;
        return;
    }
    if (ui->actionShowCustomCourses->isChecked()) {
        courseOriginFilter = ui->actionShowKoldarCourses->isChecked() ? OriginAll : OriginCustom;
    } else {
        ui->actionShowKoldarCourses->setChecked(true);
        courseOriginFilter = OriginIncluded;
    }
    ui->actionShowAllCountries->setEnabled(courseOriginFilter != OriginCustom);
    reloadCourseList(0);
    filterClickActive = false;
}
