/*
 * Fits the course administration page to the mode it was opened in: full editor, courses or tests.
 * setupPageMode runs the one-time part, with captions first, then which filters and fields show,
 * the starting state of the list filters, the button menus and an empty LTI panel. refreshPage is
 * the repeatable part: it renews the texts, the LTI panel and both lists, and leaves menus and
 * filter choices alone. Both go through applyModeCaptions, so the test or course wording is
 * decided in one place.
 */
#include "forms/admin/courses/admin_courses_page.h"

#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "widget/admin/admin_ids.h"

#include "ui_admin_courses_page.h"

#include <QtWidgets/QMenu>
#include <QtWidgets/QToolButton>

void TAdminCoursesPage::applyModeCaptions()
{
    const QString appName = TProgramSettings::instance()->appName();
    const bool tests = testWording();
    // Test wording wins over the page id; the id matters just for telling the full editor from the
    // plain course page.
    setWindowTitle(tests ? tr("Test Administration")
                         : (pageId() == ADMIN_COURSE_FULL ? tr("Course Editor") : tr("Course Administration")));
    ui->labelCourseList->setText(tests ? tr("Tests") : tr("Courses"));
    ui->labelCourseDetails->setText(tests ? tr("Test Details") : tr("Course Details"));
    ui->labelCourseType->setText(tests ? tr("Test type") : tr("Course type:"));
    // Outside test wording the action keeps the text the form gave it, as do the filter actions
    // further down. Switching back from test wording therefore needs retranslateUi first.
    if (tests)
        ui->actionNewCourse->setText(tr("New Test"));
    const QString newTip = tests ? tr("New Test") : tr("New Course");
    ui->actionNewCourse->setToolTip(newTip);
    ui->btnInsertCourse->setToolTip(newTip);
    ui->btnCopyCourse->setToolTip(tests ? tr("Duplicate Test") : tr("Duplicate Course"));
    ui->btnDeleteCourse->setToolTip(tests ? tr("Delete Test") : tr("Delete Course"));
    ui->actionDisableClassCourses->setText(
        (tests ? tr("Disable %1 tests for selected class") : tr("Disable %1 courses for selected class")).arg(appName));
    ui->actionDisableAllClassCourses->setText(tests ? tr("Disable ALL tests for selected class")
                                                    : tr("Disable ALL courses for selected class"));
    ui->btnSettingsCourse->setToolTip(tests ? tr("Test Settings") : tr("Course Settings"));
    ui->btnEditEntries->setToolTip(tr("Edit Entries"));
    ui->btnMiscCourseMenu->setToolTip(tests ? tr("Open Test Menu") : tr("Open Course Menu"));
    ui->btnRunCourse->setToolTip(tests ? tr("Preview Test") : tr("Preview Course"));
    ui->actionResClearCourseAll->setText(tests ? tr("Clear Test Results") : tr("Clear Course Results"));
    if (tests) {
        ui->actionShowKoldarCourses->setText(tr("Show included tests"));
        ui->actionShowCustomCourses->setText(tr("Show custom tests"));
        ui->actionShowAllCountries->setText(tr("Show tests from all countries"));
        ui->actionShowHiddenCourses->setText(tr("Show hidden tests"));
        ui->actionShowLegacyCourses->setText(tr("Show legacy tests"));
        ui->adminHidden->setText(tr("Hide test, exclude from instructor view"));
    }
}

void TAdminCoursesPage::setupPageMode(int pageId)
{
    // applyModeCaptions asks the member pageId(), which the parameter of the same name hides in
    // this method, so the caller has to pass the page's own id.
    applyModeCaptions();

    const bool full = pageId == ADMIN_COURSE_FULL;
    // The type filter is shown on the full page alone, with all three boxes ticked. On the other
    // pages it is hidden and its boxes act as a fixed filter: ADMIN_COURSE_TEST leaves just
    // cbFilterTest ticked, ADMIN_COURSE_COURSE just cbFilterCourse.
    ui->courseFilterType->setVisible(full);
    ui->cbFilterCourse->setChecked(full || pageId == ADMIN_COURSE_COURSE);
    ui->cbFilterTest->setChecked(full || pageId == ADMIN_COURSE_TEST);
    ui->cbFilterLessons->setChecked(full);
    ui->comboApplication->setVisible(full);
    ui->comboApplication->setEnabled(full);
    ui->labelApplication->setVisible(full);
    ui->labelCourseType->setVisible(full);
    ui->groupCourseType->setVisible(full);
    const bool tests = pageId == ADMIN_COURSE_TEST;
    // The casts give the braced list one element type, without which the loop would not compile
    // for differing widget classes. The full page hides these fields here as well, since its id is
    // not ADMIN_COURSE_TEST.
    for (QWidget *widget : {static_cast<QWidget *>(ui->labelTimeLimit), static_cast<QWidget *>(ui->groupTimeLimit),
                            static_cast<QWidget *>(ui->labelTimeslots), static_cast<QWidget *>(ui->groupTimeslots)})
        widget->setVisible(tests);

    ui->actionShowKoldarCourses->setChecked(true);
    ui->actionShowCustomCourses->setChecked(true);
    ui->actionShowAllCountries->setChecked(false);
    ui->actionShowHiddenCourses->setChecked(false);
    ui->actionShowLegacyCourses->setChecked(false);

    // setMenu does not take ownership, so each menu has the page as its parent and is deleted with
    // it. A second call of this method would build a second set of menus and keep the first until
    // the page goes.
    auto *insertMenu = new QMenu(this);
    insertMenu->addAction(ui->actionNewCourse);
    insertMenu->addAction(ui->actionImportCourse);
    ui->btnInsertCourse->setMenu(insertMenu);
    auto *miscMenu = new QMenu(this);
    miscMenu->setProperty("style", QStringLiteral("checkable"));
    miscMenu->addAction(ui->actionExportCourse);
    miscMenu->addSeparator();
    miscMenu->addAction(ui->actionResClearCourseAll);
    ui->btnMiscCourseMenu->setMenu(miscMenu);
    auto *filterMenu = new QMenu(this);
    filterMenu->setProperty("style", QStringLiteral("checkable"));
    filterMenu->addAction(ui->actionShowKoldarCourses);
    filterMenu->addAction(ui->actionShowCustomCourses);
    filterMenu->addAction(ui->actionShowAllCountries);
    filterMenu->addAction(ui->actionShowHiddenCourses);
    filterMenu->addAction(ui->actionShowLegacyCourses);
    ui->btnFilterCourseMenu->setMenu(filterMenu);
    auto *classesMenu = new QMenu(this);
    classesMenu->addAction(ui->actionSelectAllClasses);
    classesMenu->addAction(ui->actionSelectNoClasses);
    classesMenu->addSeparator();
    classesMenu->addAction(ui->actionDisableClassCourses);
    classesMenu->addAction(ui->actionDisableAllClassCourses);
    ui->btnMiscCourseClassesMenu->setMenu(classesMenu);
    // None of these buttons does anything of its own: a click opens its menu.
    for (QToolButton *button : {ui->btnInsertCourse, ui->btnMiscCourseMenu, ui->btnFilterCourseMenu,
                                ui->btnMiscCourseClassesMenu, ui->btnFilterLtiTasksMenu})
        button->setPopupMode(QToolButton::InstantPopup);

    // A null course stands for nothing being selected yet.
    updateLti(QSharedPointer<TCourse>());
}

void TAdminCoursesPage::refreshPage()
{
    // retranslateUi puts the form's own texts back on every widget, so the mode's captions must be
    // applied after it or a test page would show course wording.
    ui->retranslateUi(this);
    applyModeCaptions();
    setupLtiPanel();
    refreshClassList();
    refreshCourseList(true);
}
