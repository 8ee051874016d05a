/*
 * Fills the course tree of the admin page and handles its selection, the class list and the
 * delayed name and group edits. refreshCourseList is the centre: it takes the filter from
 * buildCourseFilter and the order from sortedCourses, builds group and course rows, then picks the
 * current row. Callers steer that pick beforehand through refreshCourseNum and refreshGroupName,
 * which the refresh uses up. showingCourse is set while code rather than the user changes the
 * lists.
 */
#include "forms/admin/courses/admin_courses_page.h"

#include "application/i18n/i18n_system.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/records/course.h"
#include "content/course/records/course_list.h"
#include "content/lti/lti_task.h"
#include "content/lti/lti_task_list.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "core/text/thread_collator.h"
#include "database/sql/sql_query.h"

#include "ui_admin_courses_page.h"

#include <QtCore/QCollatorSortKey>
#include <QtCore/QScopeGuard>
#include <QtGui/QBrush>

#include <algorithm>
#include <optional>

namespace {

// The order of the tree, with the collator's keys made once per course.
struct TCourseSortEntry
{
    TCoursePtr course;
    QCollatorSortKey groupKey;
    QCollatorSortKey nameKey;
    QString sortKey;
};

} // namespace

// Carries a group's new name into a course name that begins with the old one. From "Piano" to
// "Keys", the name "Piano" becomes "Keys" and "Piano 2" becomes "Keys 2", while "Pianola" stays as
// it is because a space must follow the group name. An empty old group changes nothing.
QString TAdminCoursesPage::renamedForGroup(const QString &name, const QString &oldGroup, const QString &newGroup)
{
    if (oldGroup.isEmpty())
        return name;
    if (name == oldGroup)
        return newGroup;
    if (name.startsWith(oldGroup + QLatin1Char(' ')))
        return newGroup + name.mid(oldGroup.size());
    return name;
}

TCourseFilter TAdminCoursesPage::buildCourseFilter() const
{
    TCourseFilter filter;
    filter.showCourses = ui->cbFilterCourse->isChecked();
    filter.showTests = ui->cbFilterTest->isChecked();
    filter.showLessons = ui->cbFilterLessons->isChecked();
    filter.builtInMode = courseOriginFilter;
    // A disabled action counts as off even when it is still checked.
    filter.allCountries = ui->actionShowAllCountries->isEnabled() && ui->actionShowAllCountries->isChecked();
    filter.hideDeprecated = !ui->actionShowLegacyCourses->isChecked();
    filter.hideAdminHidden = !ui->actionShowHiddenCourses->isChecked();
    filter.hideBrowserOnly = true;
    const int appNum = TProgramSettings::instance()->appNum();
    filter.hideHidden = appNum != 0 && appNum != 3;
    if (const TAppSession *appSession = session())
        filter.country = appSession->systemIso();
    return filter;
}

TCourseList TAdminCoursesPage::sortedCourses() const
{
    const TAppSession *appSession = session();
    if (!appSession || !appSession->courses())
        return {};
    const TCourseList &courses = *appSession->courses();
    const QCollator collator = threadCollatorWithCase(Qt::CaseInsensitive);
    QList<TCourseSortEntry> entries;
    entries.reserve(courses.size());
    for (const TCoursePtr &course : courses) {
        entries.append({course, collator.sortKey(course->GROUP_NAME.text()), collator.sortKey(course->COURSE_NAME.text()),
                        course->SORT_KEY});
    }
    // Each test decides only when those before it tie. Comparing groups early brings the courses
    // of a group together, which refreshCourseList needs since it opens a new group row when the
    // group text changes. The closing comparison by COURSE_NUM fixes the order of courses with
    // equal texts, as std::sort is not stable.
    const auto order = [](const TCourseSortEntry &a, const TCourseSortEntry &b) {
        if (a.course->inCustomGroup != b.course->inCustomGroup)
            return a.course->inCustomGroup;
        if (const int c = a.groupKey.compare(b.groupKey))
            return c < 0;
        const bool aBuiltIn = isBuiltInNum(a.course->COURSE_NUM);
        if (aBuiltIn != isBuiltInNum(b.course->COURSE_NUM))
            return aBuiltIn;
        if (const int c = a.sortKey.compare(b.sortKey, Qt::CaseInsensitive))
            return c < 0;
        if (const int c = a.nameKey.compare(b.nameKey))
            return c < 0;
        return a.course->COURSE_NUM < b.course->COURSE_NUM;
    };
    std::sort(entries.begin(), entries.end(), order);
    TCourseList sorted;
    sorted.reserve(entries.size());
    for (const TCourseSortEntry &entry : std::as_const(entries))
        sorted.append(entry.course);
    return sorted;
}

void TAdminCoursesPage::refreshCourseList(bool reshowCourse)
{
    // A course asked for by the caller comes first, then the one on show, and only then the course
    // of the LTI task, for which refreshLtiTask must have run. Zero means that none is asked for.
    if (refreshCourseNum == 0)
        refreshCourseNum = shownCourseNum;
    showingCourse = true;
    refreshLtiTask();
    if (refreshCourseNum == 0)
        refreshCourseNum = ltiTaskCourseNum;
    qCDebug(lcAdminCoursesPage) << "refreshCourseList: showingCourse" << showingCourse << "refreshCourseNum"
                                << refreshCourseNum << "refreshGroupName" << refreshGroupName;

    const TCourseFilter filter = buildCourseFilter();
    ui->courseList->clear();
    const TCourseList sorted = sortedCourses();
    const bool english = Ti18nSystem::instance()->languageCode().startsWith(QStringLiteral("en"));

    QTreeWidgetItem *groupRow = nullptr;
    QTreeWidgetItem *selectRow = nullptr;
    std::optional<bool> previousCustomGroup;
    for (const TCoursePtr &course : sorted) {
        if (!course->matchesFilter(filter) || (!english && course->missingTranslation()))
            continue;
        QTreeWidgetItem *row = nullptr;
        const QString groupText = course->GROUP_NAME.text();
        if (groupText.isEmpty()) {
            row = new QTreeWidgetItem(ui->courseList, 0);
            row->setText(0, course->COURSE_NAME.text());
        } else {
            // Group rows come from comparing neighbours in the sorted list. The custom flag is
            // compared too, so a custom group and another group both called "Piano" get a row
            // each.
            if (!groupRow || previousCustomGroup != course->inCustomGroup || groupRow->text(0) != groupText) {
                groupRow = new QTreeWidgetItem(ui->courseList, 0);
                groupRow->setText(0, groupText);
                groupRow->setData(0, Qt::UserRole, 0);
                // The name is cleared at the first match, so a second group row with the same text
                // cannot take the selection.
                if (!refreshGroupName.isEmpty() && groupText == refreshGroupName) {
                    selectRow = groupRow;
                    refreshGroupName.clear();
                }
            }
            row = new QTreeWidgetItem(groupRow, 0);
            row->setText(0, course->nameText());
        }
        row->setData(0, Qt::UserRole, course->COURSE_NUM);
        if (ltiTaskCourseNum > 0 && course->COURSE_NUM == ltiTaskCourseNum) {
            row->setText(0, row->text(0) + attachedSuffix);
            row->setForeground(0, QBrush(Qt::red));
        }
        // The first row serves as fallback until the wanted course or group turns up. If both turn
        // up, the one met later wins.
        if (!selectRow || course->COURSE_NUM == refreshCourseNum)
            selectRow = row;
        previousCustomGroup = course->inCustomGroup;
    }
    if (selectRow) {
        if (selectRow->parent())
            selectRow->parent()->setExpanded(true);
        else
            selectRow->setExpanded(true);
        ui->courseList->setCurrentItem(selectRow);
    }
    showingCourse = false;
    refreshCourseNum = 0;
    refreshGroupName.clear();
    if (reshowCourse)
        showCourse();

    const TProgramSettings *settings = TProgramSettings::instance();
    if (settings->mLtiSession && settings->mLtiLaunch.lmsHasTasks()) {
        ui->ltiTaskList->refresh();
        showLtiAttachment(findCourse(ltiTaskCourseNum));
    }
}

// Finds the task attached to the resource link of the LTI launch. Both results are reset first, so
// each early return means that there is no task; a global resource is not looked up at all.
void TAdminCoursesPage::refreshLtiTask()
{
    ltiTaskCourseNum = 0;
    currentLtiTask.reset();
    const TProgramSettings *settings = TProgramSettings::instance();
    const TLtiLaunch &launch = settings->mLtiLaunch;
    if (!launch.isValid() || launch.resourceGlobal())
        return;
    const QSharedPointer<TLtiTaskList> tasks = TLtiTaskList::instance();
    if (!tasks)
        return;
    currentLtiTask = tasks->findByResourceLinkId(launch.resourceLinkId());
    if (!currentLtiTask)
        return;
    // A test's number lands in the same variable as a course's, because both are matched against
    // COURSE_NUM in the tree. Other task types leave it at 0.
    if (currentLtiTask->taskType() == TLtiTask::ttCourse)
        ltiTaskCourseNum = currentLtiTask->courseNum;
    else if (currentLtiTask->taskType() == TLtiTask::ttTest)
        ltiTaskCourseNum = currentLtiTask->testNum;
}

void TAdminCoursesPage::reloadCourseList(int selectNum)
{
    // Modified courses are saved first, as the reload reads the records anew. selectNum is stored
    // before the reload and waits for the next refreshCourseList, which this method does not call
    // itself.
    saveModifiedCourses();
    refreshCourseNum = selectNum;
    TAppSession *appSession = session();
    if (!appSession)
        return;
    if (appSession->reloadCourses(true))
        readCoursesWithResults();
    else
        errorResult(tr("We couldn't read course details."), appSession->taskResult());
}

bool TAdminCoursesPage::readCoursesWithResults()
{
    TAppSession *appSession = session();
    if (!appSession)
        return false;
    TSqlQuery query(appSession->database());
    TTaskResult result;
    if (!TCourseList::readHasResults(result, query, coursesWithResults)) {
        errorResult(tr("We couldn't read result details."), result);
        return false;
    }
    return true;
}

void TAdminCoursesPage::reselectCourse()
{
    showingCourse = true;
    ui->courseList->clearSelection();
    // The reset drops the current index as well, without signals, so making the same row current
    // again counts as a change and selects it.
    ui->courseList->selectionModel()->reset();
    if (QTreeWidgetItem *row = ui->courseList->findItem(shownCourseNum, 0))
        ui->courseList->setCurrentItem(row);
    showingCourse = false;
    resetHover(ui->courseList);
}

void TAdminCoursesPage::refreshClassList()
{
    const TAppSession *appSession = session();
    if (!appSession || !appSession->classes())
        return;
    // The former value is put back at the end instead of false, so a caller that already set the
    // flag keeps it set.
    const bool wasShowing = showingCourse;
    showingCourse = true;
    ui->classList->setValueList(appSession->classes()->values(true), 0, 0, true);
    ui->classList->uncheckAll();
    if (const QSharedPointer<TCourse> course = findCourse(shownCourseNum)) {
        ui->classList->setCheckedValueSet(course->classNums);
        const int row = ui->classList->selectFirstChecked();
        if (row >= 0)
            ui->classList->scrollToItem(ui->classList->item(row));
    }
    showingCourse = wasShowing;
}

void TAdminCoursesPage::nameGroupEditTimeout()
{
    if (editTimeoutActive) {
        qCDebug(lcAdminCoursesPage) << "nameGroupEditTimeout recurse ignored";
        return;
    }
    editTimeoutActive = true;
    // The guard clears the flag on each way out. While it is set, a second timeout arriving during
    // the work is dropped, not queued.
    const auto restore = qScopeGuard([this] { editTimeoutActive = false; });
    qCDebug(lcAdminCoursesPage) << "nameGroupEditTimeout: shownCourseNum" << shownCourseNum;
    if (shownCourseNum > 0 && scrapeCourse(false)) {
        refreshCourseNum = shownCourseNum;
        refreshCourseList(false);
        if (TAppSession *appSession = session())
            emit appSession->courseNameGroupChanged();
    }
}

// Moves the courses under the current group row to the group name typed in the bulk field. It does
// nothing while a single course is shown.
void TAdminCoursesPage::bulkGroupEditTimeout()
{
    if (editTimeoutActive) {
        qCDebug(lcAdminCoursesPage) << "bulkGroupEditTimeout recurse ignored";
        return;
    }
    editTimeoutActive = true;
    const auto restore = qScopeGuard([this] { editTimeoutActive = false; });
    qCDebug(lcAdminCoursesPage) << "bulkGroupEditTimeout: shownCourseNum" << shownCourseNum << "groupNodeEditable"
                                << groupNodeEditable;
    if (shownCourseNum > 0 || !groupNodeEditable || !hasAccess(int(TUserAccessLevel::Teacher)))
        return;
    QTreeWidgetItem *current = ui->courseList->currentItem();
    if (!current)
        return;
    const QString newName = ui->bulkEditGroup->text().trimmed();
    if (newName.isEmpty())
        return;
    // The rows decide which courses are changed, so those the filter kept out of the tree keep
    // their group. The old group is read before it is overwritten, since renamedForGroup needs it.
    for (int i = 0; i < current->childCount(); ++i) {
        const QSharedPointer<TCourse> course = findCourse(ui->courseList->itemValue(current->child(i)));
        if (!course || course->GROUP_NAME.text() == newName)
            continue;
        const QString oldGroup = course->GROUP_NAME.text();
        const QString name = course->COURSE_NAME.text();
        const QString renamed = renamedForGroup(name, oldGroup, newName);
        if (renamed != name)
            course->COURSE_NAME.setText(renamed);
        course->GROUP_NAME.setText(newName);
        course->setModified();
        groupNodeEdited = true;
    }
    // The refresh deletes the rows, current included, so it has to wait until the loop is done,
    // and the group is found again by its new name.
    refreshGroupName = newName;
    refreshCourseList(true);
    if (TAppSession *appSession = session())
        emit appSession->courseNameGroupChanged();
}
