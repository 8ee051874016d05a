/*
 * Shows test attempts by grading status and lets a grader filter them, then grade, reopen, submit
 * or exclude the checked ones. The filters cascade: checked classes decide the users, users and
 * status decide the test tree, and the tree's selection decides the rows, so most refreshes end in
 * populateTasks. Tasks are read one status at a time into taskCache, and loadedStatuses tells
 * which of those lists are current. A status change is made in the cache first, then written to
 * the database, and a failed write is undone by a full reload. The slots share the updating flag,
 * which makes them ignore signals raised while the page fills its own widgets.
 */
#include "forms/admin/pages/admin_grading_page.h"

#include "application/i18n/i18n_system.h"
#include "application/session/app_session.h"
#include "application/settings/program_settings.h"
#include "content/course/course_enums.h"
#include "content/course/grading_events.h"
#include "content/course/records/course.h"
#include "content/course/records/course_filter.h"
#include "content/users/user.h"
#include "core/guards/duration_logger.h"
#include "core/guards/override_cursor.h"
#include "core/record_numbers.h"
#include "core/task_result.h"
#include "forms/admin/pages/admin_grading_editor.h"
#include "widget/admin/admin_ids.h"
#include "widget/admin/admin_page_factory.h"
#include "widget/delegates/centered_check_box.h"
#include "widget/delegates/size_hint_cache_delegate.h"
#include "widget/forms/dpi_scale.h"
#include "widget/forms/form_properties.h"
#include "widget/progress/long_running_task.h"

#include "ui_admin_grading_page.h"

#include <QtCore/QEvent>
#include <QtCore/QLoggingCategory>
#include <QtCore/QMetaEnum>
#include <QtCore/QSignalBlocker>
#include <QtCore/QTimer>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QMenu>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <stdexcept>

Q_LOGGING_CATEGORY(lcGradingPage, "kd.admin.grading_page")

namespace {

using TCourseGrading::GradingStatus;
using TCourseGrading::GradingTask;

// The order fixes the positions in the label list of setupTaskList, so a new column needs a label
// at the same place there. ColCount is the number of real columns, here 9.
enum Column { ColCheck, ColUser, ColTest, ColAttempt, ColStatus, ColDate, ColGrader, ColGraded, ColPercent, ColCount };

// Both data roles sit on the item in ColCheck: Qt::UserRole holds a copy of the row's GradingTask,
// LatestRole whether it is the latest attempt. Code that acts on a row has to read them from that
// column.
constexpr int LatestRole = Qt::UserRole + 1;
// Item types of the test tree. A heading has the value -1 and "All" has 0, so for a non-zero value
// it is the type that tells populateTasks whether one test or a whole group is selected.
constexpr int TestHeadingType = 0;
constexpr int TestItemType = 1;
// Passed to the grading editor; on_btnGrade_clicked picks the mode from the status list that is
// showing, not from the single tasks.
constexpr int GradeMode = 0;
constexpr int RegradeMode = 1;
constexpr int ViewOnlyMode = 2;

// Builds the page only for a session that is a TAppSession. Any other session gives null, so a
// caller must be ready to receive no page.
class TAdminGradingPageFactory : public TAdminPageFactory
{
public:
    using TAdminPageFactory::TAdminPageFactory;

    TAdminPage *createPage(TAdminSession *session, QWidget *parent) override
    {
        auto *appSession = qobject_cast<TAppSession *>(session);
        return appSession ? new TAdminGradingPage(pageId(), appSession, parent) : nullptr;
    }
};

// Constructed during static initialisation, before main runs. QT_TRANSLATE_NOOP therefore only
// marks the title for the translators; the text stored here is still the source text.
TAdminGradingPageFactory TAdminGradingPageADMIN_GRADING(ADMIN_GRADING, QStringLiteral("grading"),
                                                        QT_TRANSLATE_NOOP("TAdminPage", "Grading"));

// A cell whose alignment the item holds itself, until one is set, rather than as one more
// stored value: a table of thousands of rows is filled without that value for each cell.
class TAlignedItem : public QTableWidgetItem
{
public:
    TAlignedItem(const QString &text, Qt::Alignment alignment)
        : QTableWidgetItem(text)
        , mAlignment(alignment)
    {
    }

    // Without this override a clone would be a plain QTableWidgetItem and would lose mAlignment.
    QTableWidgetItem *clone() const override { return new TAlignedItem(*this); }

    QVariant data(int role) const override
    {
        if (role != Qt::TextAlignmentRole)
            return QTableWidgetItem::data(role);
        const QVariant value = QTableWidgetItem::data(role);
        return value.isValid() ? value : QVariant(int(mAlignment));
    }

private:
    Qt::Alignment mAlignment;
};

QTableWidgetItem *centredItem(const QString &text, Qt::Alignment alignment = Qt::AlignCenter)
{
    return new TAlignedItem(text, alignment);
}

// Returns a pointer into the list itself, so that the caller can change the cached entry in place.
// It holds only until the list is next resized or detached. The task passed in must be the state
// before the change, or the comparison finds nothing.
GradingTask *firstEqual(QList<GradingTask> &tasks, const GradingTask &task)
{
    for (GradingTask &cached : tasks) {
        if (cached == task)
            return &cached;
    }
    return nullptr;
}

} // namespace

// Shows only the day but keeps the full date and time for sorting. Two attempts of one day, at
// 09:00 and 15:00, look the same in the cell and still sort in the order they happened.
TAdminGradingPage::DateItem::DateItem(const QDateTime &dateTime)
    : QTableWidgetItem(QTableWidgetItem::UserType)
    , mDateTime(dateTime)
{
    // Stored as a QDate, not as text, so the view formats it for the locale. An invalid date and
    // time gives an invalid QDate, which leaves the cell blank.
    setData(Qt::DisplayRole, dateTime.date());
}

// The copy constructor of QTableWidgetItem does not carry type() over, so a clone no longer
// reports UserType. Sorting still accepts it, because operator< goes by dynamic_cast and not by
// type().
QTableWidgetItem *TAdminGradingPage::DateItem::clone() const
{
    return new DateItem(*this);
}

QVariant TAdminGradingPage::DateItem::data(int role) const
{
    if (role != Qt::TextAlignmentRole)
        return QTableWidgetItem::data(role);
    const QVariant value = QTableWidgetItem::data(role);
    return value.isValid() ? value : QVariant(int(Qt::AlignCenter));
}

// Sorting the date column compares its items with each other, so each filled cell there must be a
// DateItem. A plain item put into ColDate would end in the exception below as soon as the two were
// compared.
bool TAdminGradingPage::DateItem::operator<(const QTableWidgetItem &other) const
{
    const auto *otherDate = dynamic_cast<const DateItem *>(&other);
    if (!otherDate)
        throw std::runtime_error("comparing with wrong QTableWidgetItem type");
    return mDateTime < otherDate->mDateTime;
}

// Fills the lists in the order in which they depend on each other: classes, then the users of the
// checked classes, then courses and tasks. A failed read reports its error and ends the
// constructor there, before the later lists and the session connections.
TAdminGradingPage::TAdminGradingPage(int formId, TAppSession *appSession, QWidget *parent)
    : TAdminPage(formId, appSession, parent)
    , ui(std::make_unique<Ui::AdminGradingPage>())
    , session(appSession)
    , checkBoxDelegate(new TCenteredCheckBox(this))
    , sizeHintCache(new TSizeHintCacheDelegate(this))
{
    // Besides creating the widgets, setupUi connects the on_<object>_<signal> slots by name.
    // Renaming such a slot or its widget breaks the connection without a compile error.
    ui->setupUi(this);
    const double scale = dpiScaleForDevice(this);
    // Sizes are written for a scale of 1 and multiplied: at a scale of 1.5 the 350 becomes 525
    // pixels.
    ui->filterFrame->setMinimumWidth(int(350 * scale));

    classesMenu = new QMenu(ui->btnMiscClassesMenu);
    classesMenu->addActions({ui->actionSelectAllClasses, ui->actionSelectNoClasses});
    ui->btnMiscClassesMenu->setMenu(classesMenu);
    ui->btnMiscClassesMenu->setPopupMode(QToolButton::InstantPopup);
    usersMenu = new QMenu(ui->btnMiscUsersMenu);
    usersMenu->addActions({ui->actionSelectAllUsers, ui->actionSelectNoUsers});
    ui->btnMiscUsersMenu->setMenu(usersMenu);
    ui->btnMiscUsersMenu->setPopupMode(QToolButton::InstantPopup);
    tasksMenu = new QMenu(ui->btnMiscTasksMenu);
    tasksMenu->addActions({ui->actionRefreshTasks, ui->actionSelectAllTasks, ui->actionSelectNoTasks});
    tasksMenu->addSeparator();
    tasksMenu->addActions({ui->actionRegradeSelected, ui->actionDontGradeSelected, ui->actionSubmitSelected,
                           ui->actionReopenSelected});
    ui->btnMiscTasksMenu->setMenu(tasksMenu);
    ui->btnMiscTasksMenu->setPopupMode(QToolButton::InstantPopup);
    ui->btnMiscTestsMenu->hide();
    ui->selectTests->setAttribute(Qt::WA_MacShowFocusRect, false);
    connect(ui->selectAttempt, &QButtonGroup::idToggled, this, &TAdminGradingPage::selectAttemptToggled);

    // Comes before setupTaskList, which ends by applying the presentation of the selected status
    // and so needs the status list to be filled.
    fillStatusList();
    setupTaskList();
    addButtonImages(this);
    // From here on the slots react to signals. The lists filled below raise the flag again for
    // themselves and put it back afterwards.
    updating = false;

    if (!session->reloadClasses(false)) {
        errorResult(tr("We couldn't read class details."), session->taskResult(), false);
        return;
    }
    refreshClassLists();
    if (!session->reloadUsers(false, 0)) {
        errorResult(tr("We couldn't read user details."), session->taskResult(), false);
        return;
    }
    refreshUserLists();
    if (!session->reloadCourses(false)) {
        errorResult(tr("We couldn't read test and course details."), session->taskResult(), false);
        return;
    }
    // Reads the tasks of the selected status and, through reloadCourses, also the course marks and
    // the test tree, so neither needs a call of its own here.
    loadTasks(false);

    // Connected only after the first fill, so that signals sent by the reloads above do not run
    // the same refreshes a second time.
    connect(session, &TAppSession::classesReloaded, this, &TAdminGradingPage::refreshClassLists);
    connect(session, &TAppSession::coursesReloaded, this, &TAdminGradingPage::reloadCourses);
    connect(session, &TAppSession::usersReloaded, this, &TAdminGradingPage::refreshUserLists);
    connect(session, &TAppSession::courseNameGroupChanged, this, &TAdminGradingPage::refreshCourseLists);
    connect(session, &TAppSession::classRenamed, this, &TAdminGradingPage::classRenamed);
    connect(session, &TAppSession::userRenamed, this, &TAdminGradingPage::userRenamed);
    connect(session, &TAppSession::someResultsCleared, this, &TAdminGradingPage::resultsCleared);
    connect(session, &TAppSession::activityEnded, this, &TAdminGradingPage::resultsCleared);
    connect(ui->actionRefreshTasks, &QAction::triggered, this, qOverload<bool>(&TAdminGradingPage::loadTasks));
    connect(ui->userSearch, &TLineEdit::textEditedDelayed, this, &TAdminGradingPage::refreshUserLists);
}

TAdminGradingPage::~TAdminGradingPage() = default;

// Returns the ColCheck items of the checked rows, from top to bottom. They still belong to the
// table and are deleted when populateTasks empties it, so callers must be done with them before
// they repopulate.
QList<QTableWidgetItem *> TAdminGradingPage::checkedItems() const
{
    QList<QTableWidgetItem *> items;
    for (int row = 0; row < ui->taskList->rowCount(); ++row) {
        // A cell can be without an item after clearContents, which keeps the rows but deletes what
        // is in them.
        QTableWidgetItem *item = ui->taskList->item(row, ColCheck);
        if (item && item->checkState() == Qt::Checked)
            items.append(item);
    }
    return items;
}

void TAdminGradingPage::classRenamed(int classNum, const QString &name)
{
    ui->selectClasses->replaceValueName(classNum, name);
}

// The result serves as key of taskCache and loadedStatuses. A status of 0 switches off the status
// test in populateTasks and refreshCourseLists.
int TAdminGradingPage::currentStatus() const
{
    return ui->selectStatus->currentValue(0);
}

// Makes up for a reload that resultsCleared put off while the page was hidden. Spontaneous show
// events come from the window system, for example when a minimised window is restored, and are
// passed over. The short timer lets the page appear before the read starts.
bool TAdminGradingPage::event(QEvent *event)
{
    if (event->type() == QEvent::Show && !event->spontaneous() && reloadPending)
        QTimer::singleShot(100, this, [this] { loadTasks(true); });
    return TAdminPage::event(event);
}

// Also run by refreshPage after a change of language, so it keeps the selected status and falls
// back to "Needs grading" when there is none.
void TAdminGradingPage::fillStatusList()
{
    const TIntTextList statuses{{int(GradingStatus::Needed), tr("Needs grading")},
                                {int(GradingStatus::Graded), tr("Graded")},
                                {int(GradingStatus::AutoGraded), tr("Automatically graded")},
                                {int(GradingStatus::Incomplete), tr("Incomplete")},
                                {int(GradingStatus::Ignore), tr("Don't grade")}};
    // The old value is put back at the end instead of plain false, so that a call nested inside
    // another refresh does not lift the caller's guard too early.
    const bool wasUpdating = std::exchange(updating, true);
    // A change of index would run on_selectStatus_currentIndexChanged, which uses the header items
    // of the table. During construction setupTaskList has not set those up yet.
    const QSignalBlocker blocker(ui->selectStatus);
    ui->selectStatus->setValueList(statuses, ui->selectStatus->currentValue(int(GradingStatus::Needed)));
    updating = wasUpdating;
    ui->actionRegradeSelected->setVisible(false);
    ui->actionSubmitSelected->setVisible(false);
    ui->actionReopenSelected->setVisible(true);
    // populateTasks relies on these ids: 0 shows every attempt, and a different id shows only the
    // latest.
    ui->selectAttempt->setId(ui->selectAttemptAll, 0);
    ui->selectAttempt->setId(ui->selectAttemptLatest, 1);
}

QString TAdminGradingPage::helpUrl() const
{
    return QStringLiteral("/main/grading.html");
}

// With latestAttempts holding 3 for a course user, attempt 3 is the latest and attempt 2 is not. A
// course user without an entry gives -1, which does not match an ordinary attempt number.
bool TAdminGradingPage::isLatestAttempt(const GradingTask &task) const
{
    return latestAttempts.value(task.courseUserNum, -1) == task.courseAttemptNum;
}

// Reads the tasks of the selected status even when they are cached already. With clearAll the
// lists of the other statuses are dropped too, so each is read again when it is next selected.
void TAdminGradingPage::loadTasks(bool clearAll)
{
    reloadPending = false;
    if (clearAll) {
        taskCache.clear();
        loadedStatuses.clear();
    }
    const TDurationLogger timing(QStringLiteral("Loading tasks"), &lcGradingPage());
    const int status = currentStatus();
    qCDebug(lcGradingPage) << "Loading tasks for status"
                           << QMetaEnum::fromType<GradingStatus>().valueToKey(status);
    {
        const TLongRunningTask progress(TProgramSettings::instance()->isCloud(), this, tr("Loading tasks"), true, 0);
        TTaskResult result;
        // Creates an empty list when the status has none yet, so the code that runs after a failed
        // read still finds an entry.
        TaskList &cached = taskCache[status];
        // The latest attempts are read with the tasks, so that a newer attempt in another
        // status is never passed over.
        if (TCourseGrading::getGradingTaskList(result, session->database(), GradingStatus(status),
                                               {TProgramSettings::instance()->appNum()}, {}, cached)
            && TCourseGrading::readLatestAttempts(result, session->database(), latestAttempts)) {
            // Set only when both reads succeed. After a failure the status does not count as
            // loaded, and selecting it again makes another attempt.
            loadedStatuses[status] = true;
        } else {
            errorResult(tr("Test results could not be read."), result, false);
        }
    }
    // Runs after the block so that the progress object is already gone, and also after a failed
    // read, so that the tree and the table match whatever the cache now holds.
    reloadCourses();
}

// Used after a change that can move tasks from the selected status to another one, whose cached
// list does not hold them yet. The keys stay and only their flags drop, so loadedStatuses is not
// empty and on_selectStatus_currentIndexChanged reads the list again.
void TAdminGradingPage::markOtherStatusesStale()
{
    const int status = currentStatus();
    for (auto it = loadedStatuses.begin(); it != loadedStatuses.end(); ++it) {
        if (it.key() != status)
            it.value() = false;
    }
}

// Tells the user why nothing happened, with what as the first sentence of the message. Callers
// must return on false, before they touch the cache.
bool TAdminGradingPage::mayGrade(const QString &what)
{
    // The toolbar offers the page from Grader up; a write is checked again where it is made.
    if (session->userHasAccess(TUserAccessLevel::Grader))
        return true;
    error(what + QLatin1Char(' ') + tr("Grading needs the access of a grader."));
    return false;
}

void TAdminGradingPage::on_actionDontGradeSelected_triggered()
{
    setGradingStatus(int(TCourseEnumsNS::cgsIgnore));
}

void TAdminGradingPage::on_actionRegradeSelected_triggered()
{
    setGradingStatus(int(TCourseEnumsNS::cgsPending));
}

// Works on all or nothing: each checked attempt is tested first, and the first that fails is
// reported and ends the action with no attempt changed. The tests form an else-if chain, so a
// message names only the first reason that applies.
void TAdminGradingPage::on_actionReopenSelected_triggered()
{
    const QSharedPointer<TCourseList> courses = session->courses();
    for (QTableWidgetItem *item : checkedItems()) {
        const GradingTask task = item->data(Qt::UserRole).value<GradingTask>();
        const TCoursePtr test = courses ? courses->findCourse(task.testNum) : TCoursePtr();
        const QTableWidgetItem *userItem = ui->taskList->item(item->row(), ColUser);
        const QString user = userItem ? userItem->text() : QString();
        const QString name = test ? test->COURSE_NAME.text() : QString::number(task.testNum);
        const QString start = tr("The selected attempt by %1 of the test %2 cannot be re-opened.").arg(user, name);
        QString reason;
        // Read from the flag stored when the row was filled, so it reflects latestAttempts as of
        // the last populateTasks.
        if (!item->data(LatestRole).toBool())
            reason = tr("Only the last attempt may be re-opened.");
        else if (task.hasManualGrades)
            reason = task.statusClass() == GradingStatus::Needed ? tr("It has already been partly graded.")
                                                                 : tr("It has already been graded.");
        else if (task.attemptResult == int(TCourseEnumsNS::carCourseExpired))
            reason = tr("The time limit was reached.");
        else if (!test || !test->RESUME)
            // A test that has left the course list cannot be checked for resuming.
            reason = tr("The test settings do not allow it to be resumed.");
        if (!reason.isEmpty()) {
            error(start + QLatin1Char(' ') + reason);
            return;
        }
    }
    setAttemptResult(int(TCourseEnumsNS::carIncomplete));
}

void TAdminGradingPage::on_actionSelectAllClasses_triggered()
{
    ui->selectClasses->checkAll();
    refreshUserLists();
}

void TAdminGradingPage::on_actionSelectAllTasks_triggered()
{
    for (int row = 0; row < ui->taskList->rowCount(); ++row)
        ui->taskList->setCellChecked(row, ColCheck, true);
}

void TAdminGradingPage::on_actionSelectAllUsers_triggered()
{
    ui->selectUsers->checkAll();
    populateTasks();
}

void TAdminGradingPage::on_actionSelectNoClasses_triggered()
{
    ui->selectClasses->uncheckAll();
    refreshUserLists();
}

void TAdminGradingPage::on_actionSelectNoTasks_triggered()
{
    for (int row = 0; row < ui->taskList->rowCount(); ++row)
        ui->taskList->setCellChecked(row, ColCheck, false);
}

void TAdminGradingPage::on_actionSelectNoUsers_triggered()
{
    ui->selectUsers->uncheckAll();
    populateTasks();
}

void TAdminGradingPage::on_actionSubmitSelected_triggered()
{
    setAttemptResult(int(TCourseEnumsNS::carSubmittedIncomplete));
}

// Hands copies of the checked tasks to the editor and afterwards carries changed grading statuses
// back into the cache. The page is disabled meanwhile, so the checks and filters cannot change
// under the open editor.
void TAdminGradingPage::on_btnGrade_clicked()
{
    setEnabled(false);
    TaskList work;
    for (QTableWidgetItem *item : checkedItems()) {
        const GradingTask task = item->data(Qt::UserRole).value<GradingTask>();
        qCDebug(lcGradingPage) << "must grade: user" << task.userNum << "test" << task.testNum << "attempt"
                               << task.courseAttemptNum;
        work.append(task);
    }
    const int status = currentStatus();
    int mode = GradeMode;
    if (status == int(GradingStatus::Ignore) || status == int(GradingStatus::Incomplete))
        mode = ViewOnlyMode;
    else if (status == int(GradingStatus::Graded) || status == int(GradingStatus::AutoGraded))
        mode = RegradeMode;
    if (!work.isEmpty()) {
        TTaskResult result;
        TAdminGradingEditor::execEditor(result, session, this, work, mode);
    }
    bool changed = false;
    // An entry is found by course user and attempt number, not by firstEqual, because a graded
    // task no longer equals its cached copy. The comparison relies on the editor having updated
    // the entries of work in place.
    for (const GradingTask &task : std::as_const(work)) {
        for (auto it = taskCache.begin(); it != taskCache.end(); ++it) {
            for (GradingTask &cached : it.value()) {
                if (cached.courseUserNum != task.courseUserNum || cached.courseAttemptNum != task.courseAttemptNum)
                    continue;
                if (cached.gradingStatus != task.gradingStatus) {
                    cached = task;
                    // Only a change in the list on show calls for a refill of the table. A match
                    // in another status list is updated without one.
                    if (it.key() == status)
                        changed = true;
                }
                break;
            }
        }
    }
    if (changed) {
        markOtherStatusesStale();
        populateTasks();
    }
    setEnabled(true);
}

void TAdminGradingPage::on_selectClasses_itemToggled()
{
    if (updating)
        return;
    refreshUserLists();
    refreshCourseLists();
}

// Adapts actions, headers, columns and sort order to the status, then shows its tasks from the
// cache or reads them. setupTaskList calls it directly as well, to apply the presentation without
// a change of index.
void TAdminGradingPage::on_selectStatus_currentIndexChanged(int index)
{
    Q_UNUSED(index)
    const int status = currentStatus();
    struct Presentation
    {
        bool regrade, dontGrade, submit, reopen;
        const char *grade;
        const char *gradeTip;
        const char *dateHeader;
        const char *graderHeader; // null: columns 6 and 7 hidden
        const char *gradedHeader;
        bool percentShown;
        int sortColumn;
        Qt::SortOrder order;
    };
    // The texts are only marked with QT_TR_NOOP here and translated by tr where they are set, so
    // each call uses the language of that moment.
    Presentation p{};
    switch (GradingStatus(status)) {
    case GradingStatus::Needed:
        p = {false, true, false, true, QT_TR_NOOP("Grade"), QT_TR_NOOP("Grade the selected tasks"),
             QT_TR_NOOP("Submitted"), nullptr, nullptr, false, ColDate, Qt::AscendingOrder};
        break;
    case GradingStatus::Graded:
        p = {true, false, false, true, QT_TR_NOOP("Review"), QT_TR_NOOP("Review the selected tasks"),
             QT_TR_NOOP("Submitted"), QT_TR_NOOP("Graded By"), QT_TR_NOOP("Graded"), true, ColGraded,
             Qt::DescendingOrder};
        break;
    case GradingStatus::AutoGraded:
        p = {true, false, false, true, QT_TR_NOOP("Review"), QT_TR_NOOP("Review the selected tasks"),
             QT_TR_NOOP("Submitted"), nullptr, nullptr, true, ColDate, Qt::DescendingOrder};
        break;
    case GradingStatus::Ignore:
        p = {true, false, false, true, QT_TR_NOOP("Review"), QT_TR_NOOP("Review the selected tasks"),
             QT_TR_NOOP("Submitted"), QT_TR_NOOP("Set By"), QT_TR_NOOP("Set"), false, ColGraded, Qt::DescendingOrder};
        break;
    case GradingStatus::Incomplete:
        p = {false, true, true, false, QT_TR_NOOP("View"), QT_TR_NOOP("View the selected tasks"),
             QT_TR_NOOP("Last Result"), nullptr, nullptr, false, ColDate, Qt::DescendingOrder};
        break;
    default:
        return;
    }
    ui->actionRegradeSelected->setVisible(p.regrade);
    ui->actionDontGradeSelected->setVisible(p.dontGrade);
    ui->actionSubmitSelected->setVisible(p.submit);
    ui->actionReopenSelected->setVisible(p.reopen);
    ui->btnGrade->setText(tr(p.grade));
    ui->btnGrade->setToolTip(tr(p.gradeTip));
    ui->taskList->horizontalHeaderItem(ColDate)->setText(tr(p.dateHeader));
    ui->taskList->horizontalHeaderItem(ColGrader)->setText(p.graderHeader ? tr(p.graderHeader) : QString());
    ui->taskList->horizontalHeaderItem(ColGraded)->setText(p.gradedHeader ? tr(p.gradedHeader) : QString());
    ui->taskList->setColumnHidden(ColGrader, !p.graderHeader);
    ui->taskList->setColumnHidden(ColGraded, !p.graderHeader);
    ui->taskList->setColumnHidden(ColPercent, !p.percentShown);
    // The header keeps this choice, and populateTasks sorts by it when it switches sorting back
    // on. Needed lists the oldest submission first, the other statuses the newest first.
    ui->taskList->horizontalHeader()->setSortIndicator(p.sortColumn, p.order);

    // Nothing has been read yet, as during construction, when setupTaskList gets here before users
    // and classes are loaded. The first loadTasks call comes later from the constructor.
    if (loadedStatuses.isEmpty())
        return;
    if (loadedStatuses.value(status, false)) {
        refreshCourseLists();
    } else {
        // Empties the cells so that the tasks of the previous status do not stay on show under the
        // new headers while the read runs.
        ui->taskList->clearContents();
        loadTasks(false);
    }
}

void TAdminGradingPage::on_selectTests_currentItemChanged()
{
    if (!updating)
        populateTasks();
}

void TAdminGradingPage::on_selectUsers_itemToggled()
{
    if (!updating)
        refreshCourseLists();
}

// Keeps checkedCount in step with the boxes so that the rows need not be counted on each click.
// Checking two rows gives 2 and enables the buttons; unchecking both gives 0 and disables them.
// Other data written to a ColCheck item while updating is false would also arrive here and upset
// the count.
void TAdminGradingPage::on_taskList_itemChanged(QTableWidgetItem *item)
{
    if (updating || !item || item->tableWidget() != ui->taskList || item->column() != ColCheck)
        return;
    checkedCount += item->checkState() == Qt::Checked ? 1 : -1;
    const bool any = checkedCount > 0;
    for (QAction *action : {ui->actionRegradeSelected, ui->actionDontGradeSelected, ui->actionSubmitSelected})
        action->setEnabled(any);
    ui->btnGrade->setEnabled(any);
}

// A click anywhere in a row toggles its box. ColCheck is left out because a click there already
// toggles the box, and a second toggle would cancel the first.
void TAdminGradingPage::on_taskList_itemClicked(QTableWidgetItem *item)
{
    if (updating || !item || item->column() == ColCheck)
        return;
    QTableWidgetItem *check = ui->taskList->item(item->row(), ColCheck);
    if (check)
        check->setCheckState(check->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

// Rebuilds the table from taskCache without reading the database. Rows must pass the test, user,
// status and attempt filters. Checks are not kept, so the count and the buttons start again from
// nothing checked.
void TAdminGradingPage::populateTasks()
{
    const TDurationLogger timing(QStringLiteral("Populating tasks"), &lcGradingPage());
    qCDebug(lcGradingPage) << "Populating tasks";
    const TOverrideCursor cursor(Qt::WaitCursor);
    const bool wasUpdating = std::exchange(updating, true);

    const QSet<int> users = ui->selectUsers->checkedValueSet();
    // Stays unset only for a heading without children, in which case the loop below shows no rows.
    std::optional<QSet<int>> tests;
    QTreeWidgetItem *current = ui->selectTests->currentItem();
    const int testValue = ui->selectTests->currentValue(0);
    if (current && testValue != 0 && current->type() != TestHeadingType) {
        tests = QSet<int>{testValue};
    } else if (current && testValue != 0) {
        if (current->childCount() > 0) {
            tests = QSet<int>();
            for (int i = 0; i < current->childCount(); ++i)
                tests->insert(ui->selectTests->itemValueOrDefault(current->child(i), 0));
        }
    } else {
        // "All" means the tests listed in the tree, not all tests in the cache: a task whose test
        // was filtered out of the tree is not shown here either.
        tests = listedTests;
    }

    ui->taskList->setRowCount(0);
    checkedCount = 0;
    ui->btnGrade->setEnabled(false);
    for (QAction *action : {ui->actionRegradeSelected, ui->actionDontGradeSelected, ui->actionSubmitSelected})
        action->setEnabled(false);
    // With no button checked, checkedId gives -1, which counts as latest only.
    const bool latestOnly = ui->selectAttempt->checkedId() != 0;
    const int status = currentStatus();
    // This local copy shares its data with the cache and is const, so the pointers collected in
    // shown stay valid until the function ends.
    const TaskList tasks = taskCache.value(status);
    // With sorting on, a row could move as soon as its sort cell was set, and the remaining cells
    // would land in another row.
    ui->taskList->setSortingEnabled(false);

    // The names of users and tests, looked up once for all rows rather than per row.
    QHash<int, QString> userNames;
    userNames.reserve(userList.size());
    for (const TIntText &user : userList) {
        if (!userNames.contains(user.value))
            userNames.insert(user.value, user.text);
    }
    QHash<int, QString> testNames;
    for (QTreeWidgetItemIterator it(ui->selectTests); *it; ++it) {
        const int test = (*it)->data(0, Qt::UserRole).toInt();
        if ((*it)->type() == TestItemType && !testNames.contains(test))
            testNames.insert(test, (*it)->text(0));
    }

    // The rows to show, found first so that the table grows once rather than in steps.
    struct TShownTask
    {
        const GradingTask *task;
        bool latest;
    };
    QList<TShownTask> shown;
    shown.reserve(tasks.size());
    for (const GradingTask &task : tasks) {
        if (!tests || !tests->contains(task.testNum) || !users.contains(task.userNum))
            continue;
        // A task changed since it was read can still sit in the list of its old status. This test
        // drops its row without a new read.
        if (status != 0 && int(task.statusClass()) != status)
            continue;
        const bool latest = isLatestAttempt(task);
        if (latestOnly && !latest)
            continue;
        shown.append({&task, latest});
    }
    const int filled = int(shown.size());

    // One repaint after the fill instead of one per cell.
    const bool wasPainting = ui->taskList->updatesEnabled();
    ui->taskList->setUpdatesEnabled(false);
    // Done before the model is silenced, because the view has to hear of the new rows.
    ui->taskList->setRowCount(filled);
    {
        // Each cell put in would tell the view of its change; the sort and the row sizing
        // below tell it of the whole table at once, so the model stays quiet meanwhile.
        const QSignalBlocker quiet(ui->taskList->model());
        const Qt::Alignment leftAlign = Qt::AlignLeft | Qt::AlignVCenter;
        for (int row = 0; row < filled; ++row) {
            const GradingTask &task = *shown.at(row).task;
            auto *check = new QTableWidgetItem();
            check->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            check->setCheckState(Qt::Unchecked);
            check->setData(Qt::UserRole, QVariant::fromValue(task));
            check->setData(LatestRole, shown.at(row).latest);
            ui->taskList->setItem(row, ColCheck, check);
            ui->taskList->setItem(row, ColUser, centredItem(userNames.value(task.userNum), leftAlign));
            ui->taskList->setItem(row, ColTest, centredItem(testNames.value(task.testNum), leftAlign));
            ui->taskList->setItem(row, ColAttempt, centredItem(QString::number(task.courseAttemptNum)));
            ui->taskList->setItem(row, ColStatus, centredItem(task.gradingStatusTexts()));
            ui->taskList->setItem(row, ColDate,
                                  new DateItem(task.completed() ? task.testSubmitted : task.attemptLatest));
            ui->taskList->setItem(
                row, ColGrader,
                centredItem(task.gradingUserNum > 0 ? userNames.value(task.gradingUserNum) : QString(), leftAlign));
            auto *graded = centredItem(QString());
            // A QDate, so the column sorts by day and not by text. Without a valid grading time
            // the cell keeps its empty string.
            if (task.gradingTime.isValid())
                graded->setData(Qt::DisplayRole, task.gradingTime.date());
            ui->taskList->setItem(row, ColGraded, graded);
            // A test missing from courseMarks gives a default entry; a total below 1 gives 0.00
            // and avoids a division by zero. Otherwise 37 marks of 40 become 37 * 100.0 / 40 =
            // 92.50.
            const int total = courseMarks.value(task.testNum).marks;
            const double percent = total < 1 ? 0.0 : task.marks * 100.0 / total;
            ui->taskList->setItem(row, ColPercent,
                                  centredItem(QString::number(percent, 'f', 2), Qt::AlignRight | Qt::AlignVCenter));
        }
    }
    qCDebug(lcGradingPage) << "showing" << filled << "tasks" << "out of" << tasks.size();

    // Switching sorting on sorts the table at once, by the column and order that the header
    // indicator holds.
    ui->taskList->setSortingEnabled(true);
    const double scale = dpiScaleForDevice(this);
    // Lives until the function returns, so it covers both the column fitting and the row sizing
    // below.
    const TSizeHintCacheDelegate::TScope sizing(sizeHintCache);
    QHeaderView *header = ui->taskList->horizontalHeader();
    for (int column : {ColUser, ColTest, ColGrader})
        header->setSectionResizeMode(column, QHeaderView::Stretch);
    // A hidden column is fitted when its status shows it, since that refills the table.
    const auto fit = [this](int column, int minimum, int extra) {
        if (!ui->taskList->isColumnHidden(column))
            ui->taskList->fitColumnWidth(column, minimum, extra);
    };
    for (int column : {ColAttempt, ColStatus})
        fit(column, 0, 0);
    for (int column : {ColDate, ColGraded})
        fit(column, 0, int(10 * scale));
    fit(ColPercent, int(50 * scale), 0);
    // Comes after the columns have their widths, because with word wrap the height of a row
    // depends on them.
    ui->taskList->resizeRowsToContents();
    ui->taskList->setUpdatesEnabled(wasPainting);
    updating = wasUpdating;
}

// When all classes were checked, all are checked again after the refill, so a new class joins the
// selection. The state has to be read before setValueList replaces the entries.
void TAdminGradingPage::refreshClassLists()
{
    const TDurationLogger timing(QStringLiteral("Populating classes"), &lcGradingPage());
    qCDebug(lcGradingPage) << "Populating classes";
    const bool allChecked = ui->selectClasses->allChecked();
    const bool wasUpdating = std::exchange(updating, true);
    ui->selectClasses->setValueList(session->classValues());
    if (allChecked)
        ui->selectClasses->checkAll();
    updating = wasUpdating;
}

// Rebuilds the test tree with only those tests that have a task for the checked users in the
// selected status, keeps the selected test where it is still listed, and then fills the table.
void TAdminGradingPage::refreshCourseLists()
{
    const TDurationLogger timing(QStringLiteral("Populating tests"), &lcGradingPage());
    qCDebug(lcGradingPage) << "Populating tests";
    const bool wasUpdating = std::exchange(updating, true);
    TTreeWidget *tree = ui->selectTests;
    const int previous = tree->currentValue(0);
    tree->clear();
    // Selected at the end unless the test chosen before turns up again in the loop.
    QTreeWidgetItem *toSelect = tree->setChildItem(nullptr, 0, tr("All"), 0, TestItemType);

    const QSet<int> users = ui->selectUsers->checkedValueSet();
    TCourseFilter filter;
    filter.showCourses = false;
    filter.showTests = true;
    filter.showLessons = false;
    filter.country = session->systemIso();
    filter.allCountries = true;
    filter.hideDeprecated = true;
    filter.hideBrowserOnly = true;
    filter.hideAdminHidden = false;
    prepareCourseFilter(filter);
    // For a language such as "de", tests without a translation are left out; for "en" or "en_GB"
    // this test is skipped.
    const bool checkTranslation = !Ti18nSystem::instance()->languageCode().startsWith(QLatin1String("en"));

    const int status = currentStatus();
    const TaskList &tasks = taskCache[status];
    listedTests.clear();
    QTreeWidgetItem *heading = nullptr;
    QString headingName;
    bool lastCustom = false;
    // The tests with a task of the chosen users, once for all tests rather than per test.
    QSet<int> testsWithTasks;
    for (const GradingTask &task : tasks) {
        if (users.contains(task.userNum) && (status == 0 || int(task.statusClass()) == status))
            testsWithTasks.insert(task.testNum);
    }
    // Without a course list the tree holds just "All", listedTests stays empty and the table shows
    // no rows.
    const TCourseList courses = session->courses() ? session->courses()->sortedByName() : TCourseList();
    for (const TCoursePtr &course : courses) {
        if (!testsWithTasks.contains(course->COURSE_NUM) || !course->matchesFilter(filter)
            || (checkTranslation && course->missingTranslation()))
            continue;
        listedTests.insert(course->COURSE_NUM);
        const bool custom = !isBuiltInNum(course->COURSE_NUM);
        const QString group = course->GROUP_NAME.text();
        QTreeWidgetItem *item;
        if (group.isEmpty()) {
            item = tree->setChildItem(nullptr, tree->topLevelItemCount(), course->COURSE_NAME.text(),
                                      course->COURSE_NUM, TestItemType);
        } else {
            // A heading is opened whenever the group, or the split between built-in and custom
            // tests, differs from the one before. Sorted groups A, A, B give two headings, while
            // A, B, A would give three.
            if (!heading || custom != lastCustom || group != headingName) {
                heading = tree->setChildItem(nullptr, tree->topLevelItemCount(), group, -1, TestHeadingType);
                headingName = group;
            }
            item = tree->setChildItem(heading, heading->childCount(), course->nameText(), course->COURSE_NUM,
                                      TestItemType);
            item->setText(0, course->COURSE_NAME.text());
        }
        lastCustom = custom;
        if (course->COURSE_NUM == previous)
            toSelect = item;
    }
    if (toSelect->parent())
        toSelect->parent()->setExpanded(true);
    tree->resizeColumnToContents(0);
    // Lowered before the selection is set, because on_selectTests_currentItemChanged has to get
    // through to fill the table. If the item is already current no signal comes, so populateTasks
    // is called directly; either way the table is filled once.
    updating = wasUpdating;
    if (toSelect != tree->currentItem())
        tree->setCurrentItem(toSelect);
    else
        populateTasks();
    tree->expandAll();
}

// Retranslating resets texts set in code, so the status list and the headers are built again.
// setupTaskList ends by refilling the tree and the table once a status has been loaded.
void TAdminGradingPage::refreshPage()
{
    ui->retranslateUi(this);
    fillStatusList();
    setupTaskList();
}

// Lists the users of the checked classes whose name contains the search text, ignoring case. With
// no class checked the list is empty. If all users were checked before, the new ones are all
// checked too.
void TAdminGradingPage::refreshUserLists()
{
    const TDurationLogger timing(QStringLiteral("Populating users"), &lcGradingPage());
    qCDebug(lcGradingPage) << "Populating users";
    const bool wasUpdating = std::exchange(updating, true);
    {
        const TLongRunningTask progress(TProgramSettings::instance()->isCloud(), this, tr("Loading users"), true, 0);
        const bool allChecked = ui->selectUsers->allChecked();
        const QSet<int> classes = ui->selectClasses->checkedValueSet();
        userList.clear();
        if (!classes.isEmpty())
            userList = session->userValues(classes, 0);
        const QString search = ui->userSearch->text();
        if (!search.isEmpty()) {
            TIntTextList found;
            for (const TIntText &entry : std::as_const(userList)) {
                if (entry.text.contains(search, Qt::CaseInsensitive))
                    found.append(entry);
            }
            userList = found;
        }
        ui->selectUsers->setValueList(userList);
        if (allChecked)
            ui->selectUsers->checkAll();
    }
    // Still runs with updating set, and outside the block, so the progress object is gone before
    // the table is filled.
    populateTasks();
    updating = wasUpdating;
}

// The marks have to be read first, because refreshCourseLists leads to populateTasks, which works
// out the percentages from courseMarks. The lists are refreshed even if that read fails.
void TAdminGradingPage::reloadCourses()
{
    TTaskResult result;
    if (!TCourseList::readTotalCourseMarks(result, session->database(), courseMarks))
        errorResult(tr("Courses could not be read."), result, false);
    refreshCourseLists();
}

// A hidden page only notes that its data is out of date, and event reloads it on the next show.
// Several signals in the meantime cost one reload.
void TAdminGradingPage::resultsCleared()
{
    if (isVisible())
        loadTasks(true);
    else
        reloadPending = true;
}

bool TAdminGradingPage::scrapePage()
{
    return true;
}

// Switching between the two buttons toggles both. Acting only on the one that becomes checked
// gives one refresh instead of two.
void TAdminGradingPage::selectAttemptToggled(int id, bool checked)
{
    Q_UNUSED(id)
    if (checked && !updating)
        refreshCourseLists();
}

// Sets the result on the checked attempts, in the cache first and then in the database. If the
// write fails, the cache no longer matches the stored data and is read again in full.
void TAdminGradingPage::setAttemptResult(int attemptResult)
{
    if (!mayGrade(tr("The attempt status could not be changed.")))
        return;
    const bool submittedNow = attemptResult == int(TCourseEnumsNS::carComplete)
                              || attemptResult == int(TCourseEnumsNS::carCourseExpired)
                              || attemptResult == int(TCourseEnumsNS::carSubmittedIncomplete)
                              || attemptResult == int(TCourseEnumsNS::carSubmittedComplete);
    // One time for the whole batch. A result that is not a submission, such as carIncomplete when
    // reopening, gets an invalid time, which clears the earlier submission.
    const QDateTime time = submittedNow ? QDateTime::currentDateTime() : QDateTime();
    TaskList work;
    QList<std::pair<int, GradingTask>> changes; // status list, the entry before the change
    for (QTableWidgetItem *item : checkedItems()) {
        GradingTask task = item->data(Qt::UserRole).value<GradingTask>();
        const GradingTask before = task;
        task.attemptResult = attemptResult;
        task.testSubmitted = time;
        // The same attempt may sit in the lists of several statuses, so each is searched. The
        // search needs before, since task already differs from the cached entry.
        for (auto it = taskCache.begin(); it != taskCache.end(); ++it) {
            if (GradingTask *cached = firstEqual(it.value(), before))
                *cached = task;
        }
        work.append(task);
    }
    TTaskResult result;
    if (!TCourseGrading::updateAttemptResult(result, session->database(), work)) {
        errorResult(tr("The attempt status could not be changed."), result, false);
        loadTasks(true);
        return;
    }
    populateTasks();
    // Only a stored submission is announced: a rolled-back one never happened.
    if (TProgramSettings::instance()->isCloud() && submittedNow) {
        for (const GradingTask &task : std::as_const(work)) {
            TGradingEvent event;
            event.reporter_token = session->loginToken();
            event.course_user_num = task.courseUserNum;
            event.course_attempt_num = task.courseAttemptNum;
            event.status = 0;
            TTaskResult sent;
            session->recordEvent(sent, &event);
        }
    }
}

// Works like setAttemptResult, but changes only the grading status and records the current user
// with it, or 0 if there is none.
void TAdminGradingPage::setGradingStatus(int status)
{
    if (!mayGrade(tr("The attempt status could not be changed.")))
        return;
    TaskList work;
    for (QTableWidgetItem *item : checkedItems()) {
        const GradingTask before = item->data(Qt::UserRole).value<GradingTask>();
        GradingTask task = before;
        task.gradingStatus = status;
        for (auto it = taskCache.begin(); it != taskCache.end(); ++it) {
            if (GradingTask *cached = firstEqual(it.value(), before))
                cached->gradingStatus = status;
        }
        work.append(task);
    }
    TTaskResult result;
    const QSharedPointer<TUser> user = session->currentUser();
    if (!TCourseGrading::updateGradingStatus(result, session->database(), user ? user->userNum : 0, work)) {
        errorResult(tr("The attempt status could not be changed."), result, false);
        loadTasks(true);
        return;
    }
    // The tasks may now belong to another status, whose cached list lacks them, so the other lists
    // are read again when selected. The current one only needs a refill.
    markOtherStatusesStale();
    populateTasks();
}

// Runs at construction and again after a change of language. The labels left empty for the date
// and grader columns depend on the status and are filled by the call at the end.
void TAdminGradingPage::setupTaskList()
{
    const bool wasUpdating = std::exchange(updating, true);
    TTableWidget *table = ui->taskList;
    table->setColumnCount(ColCount);
    const QStringList headers{QString(),      tr("User"),  tr("Test"),   tr("Attempt"), tr("Grading Status"),
                              QString(),      QString(),   QString(),    tr("%")};
    table->setHorizontalHeaderLabels(headers);
    table->setWordWrap(true);
    // The delegate set for ColCheck takes precedence over this one in its column.
    table->setItemDelegate(sizeHintCache);
    table->setItemDelegateForColumn(ColCheck, checkBoxDelegate);
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    for (int column : {ColUser, ColTest, ColGrader})
        table->horizontalHeaderItem(column)->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const double scale = dpiScaleForDevice(this);
    // The cast drops the fraction: at a scale of 1.25 the width is 32, from 32.5.
    table->setColumnWidthMode(ColCheck, int(26 * scale));
    table->horizontalHeader()->setFixedHeight(table->fontMetrics().height() + int(12 * scale));
    updating = wasUpdating;
    // Called with updating back at its old value, so that the refresh it may start is not blocked
    // by this function's own guard.
    on_selectStatus_currentIndexChanged(ui->selectStatus->currentIndex());
}

void TAdminGradingPage::userRenamed(int userNum, const QString &name)
{
    ui->selectUsers->replaceValueName(userNum, name);
}
