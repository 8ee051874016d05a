/*
 * Mirrors the page's entry tree into the dialog, sorts the possible targets into a course combo
 * and a test combo, and keeps the two in step through the radio buttons. The constructor fills
 * entries and targets first and then runs the handler of the preselected radio button, which
 * enables one combo and works out which entries may be picked. mEntryTypes holds the kind of each
 * tree row under the same index, so tree and list must be rebuilt together. The accessors read the
 * widgets directly, so a caller sees the choice as it stands at that moment.
 */
#include "forms/admin/pages/copy_entries_to_task_form.h"

#include "ui_copy_entries_to_task_form.h"

#include "application/session/app_session.h"
#include "content/course/records/course.h"
#include "content/course/records/course_filter.h"
#include "content/course/records/course_list.h"
#include "core/int_text_list.h"
#include "forms/admin/pages/course_entries_page.h"
#include "widget/forms/dpi_scale.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtCore/QLoggingCategory>

#include <cmath>

namespace {

Q_LOGGING_CATEGORY(lcCopyEntriesToTaskForm, "kd.admin.copy_entries_to_task_form")

using TCourseType = TCourseTypeEnumNS::TCourseType;
using TEntryType = TCourseTypeEnumNS::TCourseEntryType;

// Sizes before scaling: at a scale of 1.5 the constructor sets a minimum of 1200 by 600.
constexpr int CopyFormMinimumWidth = 800;
constexpr int CopyFormMinimumHeight = 400;
// Where the page's tree keeps an entry's number (user role) and kind (the next role).
constexpr int CopyFormValueColumn = 1;
constexpr int CopyFormEntryTypeRole = Qt::UserRole + 1;

// The school's own courses and tests that can receive entries, whatever their countries;
// hidden ones too, as the administration sees them.
TCourseFilter targetFilter()
{
    TCourseFilter filter;
    filter.showCourses = true;
    filter.showTests = true;
    filter.showLessons = false;
    filter.builtInMode = 2;
    filter.allCountries = true;
    filter.hideHidden = false;
    filter.hideDeprecated = true;
    filter.hideAdminHidden = true;
    filter.hideBrowserOnly = true;
    return filter;
}

} // namespace

// Without a course the source is treated as a course, which gives the two-column layout and the
// refusal of lessons and tests when the target is a test.
TCopyEntriesToTaskForm::TCopyEntriesToTaskForm(TAppSession *session, const QSharedPointer<TCourse> &course,
                                               QTreeWidget *entryTree, const QSet<int> *coursesWithResults,
                                               TCourseEntriesPage *page)
    : TKoldarForm(page, defaultDialogFlags)
    , ui(std::make_unique<Ui::CopyEntriesToTaskForm>())
    , mSession(session)
    , mCourse(course)
    , mIsSourceCourse(!course || course->COURSE_TYPE == TCourseType::ctCourse)
    , mEntryTree(entryTree)
{
    ui->setupUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->btnHelp->hide();
    ui->labelOriginalName->setText(mCourse ? mCourse->COURSE_NAME.text() : QString());
    ui->entries->setPage(page);
    loadEntries();
    loadTargets(coursesWithResults);
    // Runs after loadTargets, because that call decides whether radioCourse is enabled. Courses
    // are preselected only for a source course with at least one course to offer; in the remaining
    // cases tests are.
    QRadioButton *initial = mIsSourceCourse && ui->radioCourse->isEnabled() ? ui->radioCourse : ui->radioTest;
    initial->setChecked(true);
    // setChecked does not emit clicked, so the matching handler is called by hand; without it the
    // combos and the entry states would not follow the initial choice.
    if (initial == ui->radioCourse)
        on_radioCourse_clicked();
    else
        on_radioTest_clicked();
    const double scale = dpiScaleForWidget(this);
    setMinimumSize(int(std::lround(CopyFormMinimumWidth * scale)), int(std::lround(CopyFormMinimumHeight * scale)));
}

TCopyEntriesToTaskForm::~TCopyEntriesToTaskForm() = default;

// A null coursesWithResults excludes nothing. Without a session or course list both combos stay
// empty and both radio buttons are disabled, which hasNoTargets then reports.
void TCopyEntriesToTaskForm::loadTargets(const QSet<int> *coursesWithResults)
{
    TIntTextList courses;
    TIntTextList tests;
    const QSharedPointer<TCourseList> list = mSession ? mSession->courses() : QSharedPointer<TCourseList>();
    const int sourceNum = mCourse ? mCourse->COURSE_NUM : 0;
    const TCourseFilter filter = targetFilter();
    for (const TCoursePtr &course : list ? *list : TCourseList()) {
        // The source itself is skipped, so entries cannot be copied back into the task they come
        // from.
        if (!course || course->COURSE_NUM == sourceNum || !course->matchesFilter(filter)
            || (coursesWithResults && coursesWithResults->contains(course->COURSE_NUM)))
            continue;
        (course->COURSE_TYPE == TCourseType::ctCourse ? courses : tests).add(course->COURSE_NUM, course->groupedName());
    }
    courses.sortByText();
    tests.sortByText();
    ui->course->setValueList(courses);
    ui->test->setValueList(tests);
    ui->radioCourse->setEnabled(!courses.isEmpty());
    ui->radioTest->setEnabled(!tests.isEmpty());
    qCDebug(lcCopyEntriesToTaskForm) << "loadTargets: sourceNum" << sourceNum << "courses" << courses.size() << "tests"
                                     << tests.size();
}

void TCopyEntriesToTaskForm::loadEntries()
{
    QTreeWidget *tree = ui->entries;
    // A source test shows one column more than a course. The value column, 1, exists in both
    // layouts.
    const int columns = mIsSourceCourse ? 2 : 3;
    tree->setColumnCount(columns);
    mEntryTypes.clear();
    // mEntryTree is a QPointer and turns null when the page's tree is destroyed; the mirror is
    // then emptied instead of reading a dead widget.
    const int rows = mEntryTree ? mEntryTree->topLevelItemCount() : 0;
    if (mEntryTree) {
        for (int column = 0; column < columns; ++column)
            tree->headerItem()->setText(column, mEntryTree->headerItem()->text(column));
    }
    // Existing rows are reused and only the difference is removed or added: going from 5 source
    // rows to 3 deletes the last two. A selection therefore stays with the row position, not with
    // the entry. takeTopLevelItem hands over ownership, hence the delete.
    while (tree->topLevelItemCount() > rows)
        delete tree->takeTopLevelItem(tree->topLevelItemCount() - 1);
    while (tree->topLevelItemCount() < rows)
        new QTreeWidgetItem(tree);
    for (int row = 0; row < rows; ++row) {
        const QTreeWidgetItem *source = mEntryTree->topLevelItem(row);
        QTreeWidgetItem *item = tree->topLevelItem(row);
        for (int column = 0; column < columns; ++column) {
            item->setText(column, source->text(column));
            item->setForeground(column, source->foreground(column));
        }
        // selectedEntryNums reads the entry number back from this column and role, so both must
        // match what is copied here.
        item->setData(CopyFormValueColumn, Qt::UserRole, source->data(CopyFormValueColumn, Qt::UserRole));
        item->setData(CopyFormValueColumn, CopyFormEntryTypeRole, source->data(CopyFormValueColumn, CopyFormEntryTypeRole));
        // Appended in row order, one per row, because updateEntryStates looks the kind up by row
        // index.
        mEntryTypes.append(source->data(CopyFormValueColumn, CopyFormEntryTypeRole).toInt());
    }
    if (!mIsSourceCourse)
        tree->resizeColumnToContents(0);
    // A reused row may now hold an entry of another kind, so its enabled flag has to be worked out
    // again.
    updateEntryStates();
}

void TCopyEntriesToTaskForm::updateEntryStates()
{
    // Lessons and tests cannot run inside a test.
    const bool intoTest = mIsSourceCourse && ui->radioTest->isChecked();
    for (int row = 0; row < ui->entries->topLevelItemCount(); ++row) {
        QTreeWidgetItem *item = ui->entries->topLevelItem(row);
        const int type = mEntryTypes.value(row, -1);
        const bool refused = intoTest && (type == int(TEntryType::cetLesson) || type == int(TEntryType::cetTest));
        // Disabling an item does not deselect it, and a row left selected would still be returned
        // by selectedEntryNums.
        if (refused)
            item->setSelected(false);
        // Switching back to a course target enables the row again, but the selection dropped above
        // does not come back.
        item->setFlags(refused ? item->flags() & ~Qt::ItemIsEnabled : item->flags() | Qt::ItemIsEnabled);
    }
}

QList<int> TCopyEntriesToTaskForm::selectedEntryNums() const
{
    QList<int> nums;
    for (const QTreeWidgetItem *item : ui->entries->selectedItems())
        nums.append(item->data(CopyFormValueColumn, Qt::UserRole).toInt());
    return nums;
}

int TCopyEntriesToTaskForm::targetTaskNum() const
{
    return ui->radioCourse->isChecked() ? ui->course->currentValue(0) : ui->test->currentValue(0);
}

bool TCopyEntriesToTaskForm::hasNoTargets() const
{
    // The combos are filled only in the constructor, so the answer holds for the life of the
    // dialog and can be asked before it is shown.
    return ui->course->count() == 0 && ui->test->count() == 0;
}

// Accepts only with at least one entry selected and a target number other than 0. Otherwise it
// warns and the dialog stays open with its choices kept.
void TCopyEntriesToTaskForm::on_btnCopy_clicked()
{
    qCDebug(lcCopyEntriesToTaskForm) << "on_btnCopy_clicked: entries" << selectedEntryNums() << "target"
                                     << targetTaskNum();
    if (ui->entries->selectedItems().isEmpty()) {
        warning(tr("You must select at least one entry to be copied."));
        return;
    }
    if (targetTaskNum() == 0) {
        warning(tr("You must select a task to copy to."));
        return;
    }
    accept();
}

// Also called from the constructor. The entry states are refreshed last because they depend on
// which radio button is checked.
void TCopyEntriesToTaskForm::on_radioCourse_clicked()
{
    ui->course->setEnabled(true);
    ui->test->setEnabled(false);
    updateEntryStates();
}

void TCopyEntriesToTaskForm::on_radioTest_clicked()
{
    ui->course->setEnabled(false);
    ui->test->setEnabled(true);
    updateEntryStates();
}

void TCopyEntriesToTaskForm::retranslateUi()
{
    // The generated call can put the form's own texts back, so the title and the course name set
    // in the constructor are applied again after it.
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    ui->labelOriginalName->setText(mCourse ? mCourse->COURSE_NAME.text() : QString());
}
