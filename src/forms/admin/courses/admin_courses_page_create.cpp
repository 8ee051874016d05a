#include "forms/admin/courses/admin_courses_page.h"

#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "content/topics/class_list.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "database/sql/sql_query.h"
#include "database/sql/sql_transaction.h"
#include "widget/admin/admin_ids.h"
#include "widget/progress/long_running_task.h"

#include "ui_admin_courses_page.h"

#include <QtWidgets/QTreeWidgetItemIterator>

// Creating, copying and deleting courses, and the classes' links.

namespace {

using TCourseTypeEnumNS::TCourseType;

// The row to select once the selected rows are gone: the nearest row at or below the
// current one that is not selected, else the nearest such row above it, else the current
// row's parent.
int rowAfterRemoval(const TTreeWidget *tree)
{
    QTreeWidgetItem *current = tree->currentItem();
    if (!current)
        return 0;
    QList<QTreeWidgetItem *> rows;
    for (QTreeWidgetItemIterator it(const_cast<TTreeWidget *>(tree)); *it; ++it)
        rows.append(*it);
    const qsizetype at = rows.indexOf(current);
    for (qsizetype i = at; i >= 0 && i < rows.size(); ++i) {
        if (!rows.at(i)->isSelected() && !rows.at(i)->isHidden())
            return tree->itemValue(rows.at(i));
    }
    for (qsizetype i = at - 1; i >= 0; --i) {
        if (!rows.at(i)->isSelected() && !rows.at(i)->isHidden())
            return tree->itemValue(rows.at(i));
    }
    return current->parent() ? tree->itemValue(current->parent()) : 0;
}

} // namespace

void TAdminCoursesPage::on_actionNewCourse_triggered()
{
    qCDebug(lcAdminCoursesPage) << "actionNewCourse_triggered: courseNum" << shownCourseNum;
    TAppSession *appSession = session();
    if (!appSession || selectedCourseNums.size() > 1 || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    if (!scrapePage())
        return;
    saveModifiedCourses();

    QString group;
    QTreeWidgetItem *row = ui->courseList->currentItem();
    if (row && ui->courseList->selectedItems().size() == 1) {
        if (row->childCount() == 0)
            row = row->parent();
        if (row) {
            for (int i = 0; i < row->childCount(); ++i) {
                if (!isBuiltInNum(ui->courseList->itemValue(row->child(i)))) {
                    group = row->text(0);
                    break;
                }
            }
        }
    } else {
        row = nullptr;
    }

    TCourseType kind = TCourseType::ctCourse;
    QString name;
    QString progress;
    QString question;
    if (ui->cbFilterTest->isChecked()) {
        kind = TCourseType::ctTest;
        name = tr(" < NEW TEST > ");
        progress = tr("Creating new test");
        question = tr("Would you like this test to be assigned to all classes automatically?");
    } else if (ui->cbFilterLessons->isChecked()) {
        kind = TCourseType::ctLessons;
        name = tr(" < NEW LESSON > ");
        progress = tr("Creating new lesson");
    } else {
        name = tr(" < NEW COURSE > ");
        progress = tr("Creating new course");
        question = tr("Would you like this course to be assigned to all classes automatically?");
    }

    const TProgramSettings *settings = TProgramSettings::instance();
    bool assignToAll = false;
    if (settings->mLtiSession && !settings->mLtiLaunch.editTaskClasses())
        assignToAll = true;
    else if (!question.isEmpty())
        assignToAll = askYesNo(question, QMessageBox::No);

    QSharedPointer<TCourse> course;
    {
        TLongRunningTask task(this, progress, true, settings->isCloud() ? 0 : -1);
        course = appSession->newCourse(kind, name, group, assignToAll);
    }
    if (!course) {
        errorResult(tr("Unable to create new item."), appSession->taskResult());
        return;
    }
    if (settings->mLtiSession && settings->mLtiLaunch.lmsHasTasks())
        course->RESULTS_SHOW_END = false;
    // A failed write keeps the new record listed and flagged for the next save.
    if (!saveModifiedCourses())
        return;
    reloadCourseList(course->COURSE_NUM);
    ui->courseName->setFocus();
    ui->courseName->selectAll();
}

void TAdminCoursesPage::on_btnCopyCourse_clicked()
{
    qCDebug(lcAdminCoursesPage) << "btnCopyCourse_clicked: courseNum" << shownCourseNum;
    TAppSession *appSession = session();
    const QSharedPointer<TCourse> course = findCourse(shownCourseNum);
    if (!appSession || !course || selectedCourseNums.size() > 1 || !isEditable(course))
        return;
    if (!scrapePage())
        return;
    saveModifiedCourses();

    const bool test = testWording();
    const QString question =
        test ? tr("Are you sure you wish to make a copy of this test?  Copying may take some time, depending on your "
                  "system performance and how complex the test is.")
             : tr("Are you sure you wish to make a copy of this course?  Copying may take some time, depending on your "
                  "system performance and how complex the course is.");
    if (!askYesNo(question, QMessageBox::Yes))
        return;

    TTaskResult result;
    int newNum = -1;
    {
        TLongRunningTask task(this, test ? tr("Copying test") : tr("Copying course"), true, 0);
        TSqlTransaction transaction(appSession->database());
        newNum = TCourse::copyCourse(result, course->COURSE_NUM, appSession->database());
        if (newNum > 0 && !transaction.commit(result))
            newNum = -1;
    }
    if (newNum > 0) {
        reloadCourseList(newNum);
        return;
    }
    errorResult(test ? tr("Unable to copy test.") : tr("Unable to copy course."), result);
}

void TAdminCoursesPage::on_btnDeleteCourse_clicked()
{
    qCDebug(lcAdminCoursesPage) << "on_btnDeleteCourse_clicked: courseNum" << shownCourseNum;
    TAppSession *appSession = session();
    if (!appSession || !appSession->courses() || selectedCourseNums.isEmpty()
        || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    const int lastNum = selectedCourseNums.constLast();
    const int selectAfter = rowAfterRemoval(ui->courseList);
    if (!readCoursesWithResults())
        return;

    TTaskResult result;
    TSqlQuery ltiCheck(appSession->database());
    if (!ltiCheck.prepare(result, QStringLiteral("select first 1 LTI_RESOURCE_LINK_ID from G_LTI_TASK where "
                                                 "COURSE_NUM = :num1 or TEST_NUM = :num2"))) {
        errorResult(tr("We couldn't prepare lti check."), result);
        return;
    }
    // Whether an LTI task is attached; false with the error shown when the check fails.
    const auto attached = [&](int courseNum, bool &found) {
        ltiCheck.bindInt(QStringLiteral("num1"), courseNum);
        ltiCheck.bindInt(QStringLiteral("num2"), courseNum);
        if (!ltiCheck.exec(result)) {
            errorResult(tr("We couldn't execute lti check."), result);
            return false;
        }
        found = ltiCheck.next();
        return true;
    };

    const bool test = testWording();
    const QString lmsName = TProgramSettings::instance()->mLtiLaunch.lmsName();
    QString progress;
    if (selectedCourseNums.size() == 1) {
        const QSharedPointer<TCourse> course = findCourse(lastNum);
        if (!course)
            return;
        const QString name = course->COURSE_NAME.text();
        if (!course->CAN_DELETE) {
            warning(test ? tr("You are not allowed to delete the test '%1'").arg(name)
                         : tr("You are not allowed to delete the course '%1'").arg(name));
            return;
        }
        bool found = false;
        if (!attached(course->COURSE_NUM, found))
            return;
        if (found) {
            warning(tr("You are not allowed to delete '%1', as it is attached to another %2 task or assessment.")
                        .arg(name, lmsName));
            return;
        }
        if (coursesWithResults.contains(course->COURSE_NUM)) {
            warning(tr("You are not allowed to delete '%1', as it has results.").arg(name) + QLatin1Char('\n')
                    + tr("You can clear the results and try again."));
            return;
        }
        if (!askYesNo((test ? tr("Are you sure you wish to delete this test?\n\n%1")
                            : tr("Are you sure you wish to delete this course?\n\n%1"))
                          .arg(name),
                      QMessageBox::No))
            return;
        if (!askYesNo((test ? tr("Deleting test '%1' will mean that ALL the test entries will also be deleted!\n\nAre "
                                 "you REALLY SURE that you wish to delete this test?")
                            : tr("Deleting course '%1' will mean that ALL the course entries will also be "
                                 "deleted!\n\nAre you REALLY SURE that you wish to delete this course?"))
                          .arg(name),
                      QMessageBox::No))
            return;
        progress = test ? tr("Deleting test '%1'").arg(name) : tr("Deleting course '%1'").arg(name);
    } else {
        const QString title = test ? tr("Delete multiple tests") : tr("Delete multiple courses");
        const QString deselect =
            test ? tr("You can deselect that test, and try again.") : tr("You can deselect that course, and try again.");
        for (const TCoursePtr &course : appSession->courses()->subset(selectedCourseNums)) {
            const QString name = course->COURSE_NAME.text();
            if (!course->CAN_DELETE) {
                warningTitled(title,
                              (test ? tr("You have selected multiple tests to delete, but you may not delete test '%1'.")
                                    : tr("You have selected multiple courses to delete, but you may not delete course "
                                         "'%1'."))
                                      .arg(name)
                                  + QLatin1Char('\n') + deselect);
                return;
            }
            bool found = false;
            if (!attached(course->COURSE_NUM, found))
                return;
            if (found) {
                warningTitled(title,
                              (test ? tr("You have selected multiple tests to delete, but you may not delete test '%1' "
                                         "as it is attached to another %2 task or assessment.")
                                    : tr("You have selected multiple courses to delete, but you may not delete course "
                                         "'%1' as it is attached to another %2 task or assessment."))
                                      .arg(name, lmsName)
                                  + QLatin1Char('\n') + deselect);
                return;
            }
            if (coursesWithResults.contains(course->COURSE_NUM)) {
                warningTitled(title,
                              (test ? tr("You have selected multiple tests to delete, but you may not delete test '%1' "
                                         "as it has results.")
                                    : tr("You have selected multiple courses to delete, but you may not delete course "
                                         "'%1' as it has results."))
                                      .arg(name)
                                  + QLatin1Char('\n') + tr("You can clear the results and try again."));
                return;
            }
        }
        const int count = int(selectedCourseNums.size());
        const QString entries = test ? tr("All entries for these tests will be deleted as well!")
                                     : tr("All entries for these courses will be deleted as well!");
        if (!askYesNoTitled(title,
                            (test ? tr("Are you sure you wish to delete %1 tests?")
                                  : tr("Are you sure you wish to delete %1 courses?"))
                                    .arg(count)
                                + QLatin1Char('\n') + entries,
                            QMessageBox::No))
            return;
        if (!askYesNoTitled(title, tr("Are you REALLY sure you wish to delete them?") + QLatin1Char('\n') + entries,
                            QMessageBox::No))
            return;
        progress = test ? tr("Deleting %1 tests").arg(count) : tr("Deleting %1 courses").arg(count);
    }

    for (const TCoursePtr &course : appSession->courses()->subset(selectedCourseNums))
        course->setDeleted();
    TLongRunningTask task(this, progress, true, 0);
    // A failed write keeps the courses listed with their flags, so that the next save
    // deletes them; a reload would read them back unflagged.
    if (!saveModifiedCourses())
        return;
    reloadCourseList(selectAfter);
}

void TAdminCoursesPage::deleteClassCourses(bool allApplications)
{
    TAppSession *appSession = session();
    if (!appSession || selectedCourseNums.size() > 1 || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    const int classNum = ui->classList->currentValue(0);
    if (classNum <= 0) {
        warning(tr("You need to select a class first."));
        return;
    }
    QString className;
    if (appSession->classes()) {
        if (const TClassPtr found = appSession->classes()->findByNum(classNum))
            className = found->name.text();
    }

    const bool test = pageId() == ADMIN_COURSE_TEST;
    const TProgramSettings *settings = TProgramSettings::instance();
    QString question;
    if (allApplications) {
        question = test ? tr("If you continue, there will be no tests available for the '%1' class - you will have to "
                             "enable them all again.\n\nAre you sure?")
                              .arg(className)
                        : tr("If you continue, there will be no courses available for the '%1' class - you will have "
                             "to enable them all again.\n\nAre you sure?")
                              .arg(className);
    } else {
        question = (test ? tr("If you continue, there will be no %1 tests available for the '%2' class - you will have "
                              "to enable them all again.\n\nAre you sure?")
                         : tr("If you continue, there will be no %1 courses available for the '%2' class - you will "
                              "have to enable them all again.\n\nAre you sure?"))
                       .arg(settings->appName(), className);
    }
    if (!askYesNo(question, QMessageBox::No))
        return;

    const TCourseType courseType = test ? TCourseType::ctTest : TCourseType::ctCourse;
    const QString appFilter =
        allApplications ? QString() : QStringLiteral("and g.app_num = %1").arg(settings->appNum());
    const QString sql = QStringLiteral("DELETE FROM G_COURSE_CLASS c WHERE c.CLASS_NUM = %1 and c.course_num in "
                                       "(select g.course_num\tfrom g_course g\twhere g.course_type = %2\t%3\t)")
                            .arg(classNum)
                            .arg(test ? 1 : 0)
                            .arg(appFilter);
    TTaskResult result;
    TSqlQuery query(appSession->database());
    const bool deleted = query.exec(result, sql);
    if (deleted && appSession->courses())
        appSession->courses()->removeClass(classNum, allApplications ? -1 : settings->appNum(), courseType);

    if (const QSharedPointer<TCourse> course = findCourse(shownCourseNum)) {
        ui->classList->setCheckedValueSet(course->classNums);
        setAdminHiddenMessage(course);
    }
    if (!deleted) {
        errorResult(test ? tr("We couldn't remove the class's tests.") : tr("We couldn't remove the class's courses."),
                    result);
        return;
    }
    emit appSession->courseDetailsChanged();
}

void TAdminCoursesPage::on_actionDisableClassCourses_triggered()
{
    qCDebug(lcAdminCoursesPage) << "on_btnDisableClassCourses_clicked: courseNum" << shownCourseNum << "classNum"
                                << ui->classList->currentValue(0);
    deleteClassCourses(false);
}

void TAdminCoursesPage::on_actionDisableAllClassCourses_triggered()
{
    qCDebug(lcAdminCoursesPage) << "on_btnDisableClassCourses_clicked: courseNum" << shownCourseNum << "classNum"
                                << ui->classList->currentValue(0);
    deleteClassCourses(true);
}
