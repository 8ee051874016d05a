/*
 * Keeps a tree of entry rows, one editor for the selected drill rows and one for the whole task in
 * step with the course data. An edit goes from the entry editor into each entry listed in
 * editedRows, then into its row, the total and the lower bound of the overall limit. A selection
 * change first writes the editor back to the rows it belonged to, then loads the new current row.
 * The flags loading and updating keep the dialog's own widget changes from being taken for the
 * user's. showCourse must come before any editing, since it supplies the entry list.
 */
#include "forms/admin/course_dialogs/course_time_limit_editor.h"

#include "ui_course_time_limit_editor.h"

#include "application/session/app_session.h"
#include "content/content_settings.h"
#include "content/course/course_time_limit.h"
#include "content/course/records/course.h"
#include "content/course/records/course_entry_list.h"
#include "content/course/time_limit_texts.h"
#include "content/music/duration.h"
#include "core/text/time_text.h"
#include "widget/help/help_system.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHeaderView>

#include <algorithm>

Q_LOGGING_CATEGORY(lcCourseTimeLimitEditor, "kd.admin.course_time_limit_editor")

namespace {

// Both trees use this layout, which lets a column width be passed from one to the other by index.
enum TimerColumn { ColNumber, ColEntry, ColLimit, ColAlert, ColWarning, ColumnCount };

// The longest overall limit the editor offers, unless the entries together need more.
constexpr int MaximumWholeSecs = 5 * 60 * 60;

using TEntryType = TCourseTypeEnumNS::TCourseEntryType;
using TAlertType = TCourseTypeEnumNS::TCourseTimerAlertType;

void setStyleColour(QWidget *widget, const QColor &colour)
{
    widget->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
}

// Brings entries and courses to one shape, so that a single comparison covers limit, warning and
// alert type.
TCourseTimeLimit limitOf(const TCourseEntry &entry)
{
    return {entry.TIME_LIMIT_SECS, entry.WARNING_TIME_SECS, int(entry.TIMER_ALERT_TYPE)};
}

TCourseTimeLimit limitOf(const TCourse &course)
{
    return {course.TIME_LIMIT, course.WARNING_TIME_SECS, int(course.TIMER_ALERT_TYPE)};
}

} // namespace

TCourseTimeLimitEditor::TCourseTimeLimitEditor(TAppSession *session, QWidget *parent)
    : TKoldarForm(parent, defaultDialogFlags)
    , session(session)
    , ui(std::make_unique<Ui::CourseTimeLimitEditor>())
{
    // Set before setupUi, which connects the on_ slots by name, so a signal raised while the form
    // is built is ignored.
    loading = true;
    updating = true;
    ui->setupUi(this);
    ui->labelTestInfo->clear();
    setStyleColour(ui->legendLesson, TCourseEntry::entryTypeColor(TEntryType::cetLesson));
    setStyleColour(ui->legendDrill, TCourseEntry::entryTypeColor(TEntryType::cetDrillLevel));
    setStyleColour(ui->legendDisplay, TCourseEntry::entryTypeColor(TEntryType::cetDisplay));
    setStyleColour(ui->legendTest, TCourseEntry::entryTypeColor(TEntryType::cetTest));
    connect(ui->entry, &TTimeLimitEditor::changed, this, &TCourseTimeLimitEditor::entry_changed);
    // Connected before setupTrees, so that the column fitting there already reaches the summary
    // tree.
    connect(ui->timerTree->header(), &QHeaderView::sectionResized, this,
            &TCourseTimeLimitEditor::entrySectionResized);
    setupTrees();
    setMinimumWidth(800);
    loading = false;
    updating = false;
}

TCourseTimeLimitEditor::~TCourseTimeLimitEditor() = default;

// The summary tree has no rows: its header serves as the total line below the timer tree, with the
// sum in ColLimit. Its height is therefore fixed to little more than one line of text.
void TCourseTimeLimitEditor::setupTrees()
{
    for (TTreeWidget *tree : {ui->timerTree, ui->timerSummary}) {
        tree->setColumnCount(ColumnCount);
        QHeaderView *header = tree->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(ColNumber, QHeaderView::Fixed);
        header->setSectionResizeMode(ColEntry, QHeaderView::Stretch);
        for (int column : {ColLimit, ColAlert, ColWarning})
            header->setSectionResizeMode(column, QHeaderView::Fixed);
        tree->setColumnWidth(ColNumber, 30);
        tree->setColumnWidth(ColLimit, 60);
        tree->setColumnWidth(ColAlert, 120);
        tree->setColumnWidth(ColWarning, 60);
    }
    setHeaderTexts();
    QTreeWidgetItem *header = ui->timerTree->headerItem();
    header->setSizeHint(ColEntry, QSize(200, 24));
    for (int column = 0; column < ColumnCount; ++column)
        header->setTextAlignment(column, column == ColWarning ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
    QTreeWidgetItem *summary = ui->timerSummary->headerItem();
    summary->setTextAlignment(ColLimit, Qt::AlignRight | Qt::AlignVCenter);
    ui->timerSummary->setFixedHeight(ui->timerSummary->fontMetrics().height() + 15);
    // Done last, when the header texts are set; each new width is carried over to the summary by
    // entrySectionResized.
    for (int column : {ColLimit, ColAlert, ColWarning})
        ui->timerTree->fitColumnToHeader(column);
}

void TCourseTimeLimitEditor::setHeaderTexts()
{
    QTreeWidgetItem *header = ui->timerTree->headerItem();
    header->setText(ColNumber, tr("#"));
    header->setText(ColEntry, tr("Entry"));
    header->setText(ColLimit, tr("Time Limit"));
    header->setText(ColAlert, tr("Alert Type"));
    header->setText(ColWarning, tr("Warning"));
    // The total row names its one figure; its other columns stay empty, not numbered.
    QTreeWidgetItem *summary = ui->timerSummary->headerItem();
    for (int column : {ColNumber, ColAlert, ColWarning})
        summary->setText(column, QString());
    summary->setText(ColEntry, tr("Total entry limit"));
}

// Rebuilds the rows and opens the first drill, as other entries cannot be edited. With no drill in
// the list, firstDrill stays -1 and showEntry disables the entry editor.
void TCourseTimeLimitEditor::showCourse(const QSharedPointer<TCourse> &course, TCourseEntryList &entryList)
{
    // Selecting the first drill below raises itemSelectionChanged. Without this flag the slot
    // would run in the middle of loading.
    loading = true;
    entries = &entryList;
    // These row numbers belong to the list shown before; kept, they would point into the new one.
    editedRows.clear();
    courseName = course->COURSE_NAME.text();
    ui->windowCaption->setText(tr("Timers - %1").arg(courseName));
    setWindowTitle(QStringLiteral(" "));
    ui->timerTree->clear();
    ui->legendGroup->setVisible(course->COURSE_TYPE == TCourseTypeEnumNS::TCourseType::ctCourse);

    int firstDrill = -1;
    for (int index = 0; index < entryList.size(); ++index) {
        auto *row = new QTreeWidgetItem(ui->timerTree);
        showEntryRow(index, *entryList.at(index), row);
        if (firstDrill < 0 && entryList.at(index)->isDrill())
            firstDrill = index;
    }
    ui->whole->showLimit(limitOf(*course));
    refreshSummary();
    if (firstDrill >= 0) {
        ui->timerTree->setCurrentItem(ui->timerTree->topLevelItem(firstDrill));
        // The slot is blocked while loading, so the selection is recorded by hand.
        editedRows = selectedRows();
    }
    qCDebug(lcCourseTimeLimitEditor) << "showCourse: courseNum" << course->COURSE_NUM << "entries" << entryList.size()
                                     << "firstDrill" << firstDrill;
    loading = false;
    showEntry(firstDrill);
}

// Fills the row from the entry and blanks figures that have no effect. With a limit of 300, a
// warning time of 60 and alert type None, the limit is shown but the alert and warning columns
// stay empty; with a limit of 0 all three are empty.
void TCourseTimeLimitEditor::showEntryRow(int index, const TCourseEntry &entry, QTreeWidgetItem *row)
{
    const bool drill = entry.isDrill();
    const bool limited = drill && entry.TIME_LIMIT_SECS > 0;
    const bool warns = limited && entry.WARNING_TIME_SECS > 0 && entry.TIMER_ALERT_TYPE != TAlertType::None;
    row->setText(ColNumber, QString::number(index + 1));
    row->setText(ColEntry, TDuration::expandTags(entry.ENTRY_TITLE.text(), TContentSettings::instance().rhythmNaming()));
    row->setText(ColLimit, limited ? formatSecondsHms(entry.TIME_LIMIT_SECS) : QString());
    row->setText(ColAlert, warns ? alertTypeTexts().textOf(int(entry.TIMER_ALERT_TYPE)) : QString());
    row->setText(ColWarning, warns ? formatDuration(entry.WARNING_TIME_SECS, false) : QString());
    row->setTextAlignment(ColNumber, Qt::AlignCenter);
    row->setTextAlignment(ColEntry, Qt::AlignLeft | Qt::AlignVCenter);
    row->setTextAlignment(ColLimit, Qt::AlignRight | Qt::AlignVCenter);
    row->setTextAlignment(ColAlert, Qt::AlignLeft | Qt::AlignVCenter);
    row->setTextAlignment(ColWarning, Qt::AlignRight | Qt::AlignVCenter);
    if (drill) {
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        row->setForeground(ColNumber, entry.color());
        row->setForeground(ColEntry, entry.color());
    } else {
        // Without flags the row cannot be selected, which keeps entries that are not drills out of
        // selectedRows and so out of every edit.
        row->setFlags(Qt::NoItemFlags);
    }
}

// Loads one entry into the editor, or with an index outside the list, such as -1, shows a disabled
// placeholder.
void TCourseTimeLimitEditor::showEntry(int index)
{
    // Stops entry_changed from writing the values being loaded into the rows still listed in
    // editedRows.
    updating = true;
    if (!entries || index < 0 || index >= entries->size()) {
        ui->entry->showLimit(TCourseTimeLimit{0, 60, 0});
        ui->entry->setEnabled(false);
        ui->labelTestInfo->clear();
        // Tells applyToEditedSelection that the editor holds placeholder values, which must not
        // reach any entry.
        showingEntry = false;
    } else {
        const TCourseEntry &entry = *entries->at(index);
        ui->entry->showLimit(limitOf(entry));
        ui->entry->setEnabled(true);
        TCoursePtr test;
        // A drill may refer to a test with a limit of its own, shown for information; the label
        // stays empty when that test is not found.
        if (entry.TEST_NUM != 0 && session && session->courses())
            test = session->courses()->findCourse(entry.TEST_NUM);
        if (test)
            ui->labelTestInfo->setText(tr("Test time limit: %1").arg(test->timeLimitText()));
        else
            ui->labelTestInfo->clear();
        showingEntry = true;
    }
    updating = false;
    refreshSummary();
}

// A limit of 0 means none and stays 0. With entries adding up to 900, a limit of 600 becomes 900,
// while 1200 is kept.
TCourseTimeLimit TCourseTimeLimitEditor::wholeLimit(int total) const
{
    TCourseTimeLimit limit = ui->whole->scrapeLimit();
    if (limit.limitSecs > 0 && limit.limitSecs < total)
        limit.limitSecs = total;
    return limit;
}

void TCourseTimeLimitEditor::refreshSummary()
{
    // The former value is put back at the end instead of false, so a caller that already holds the
    // flag keeps it.
    const bool wasUpdating = updating;
    updating = true;
    const int total = entries ? entries->totalTimeLimit() : 0;
    ui->timerSummary->headerItem()->setText(ColLimit, formatSecondsHms(total));
    // Read before the range changes and shown again afterwards, so the editor ends up with the
    // raised limit.
    const TCourseTimeLimit limit = wholeLimit(total);
    // The range starts at 1 even when no entry has a limit. A total of 900 gives 900 to 18000; a
    // total of 20000 exceeds the usual maximum and gives 20000 to 20000.
    const int minimum = std::max(total, 1);
    ui->whole->setTimeRange(minimum, std::max(MaximumWholeSecs, minimum));
    ui->whole->showLimit(limit);
    updating = wasUpdating;
}

void TCourseTimeLimitEditor::scrapeEntryItem(QTreeWidgetItem *row)
{
    const int index = ui->timerTree->indexOfTopLevelItem(row);
    if (!entries || index < 0 || index >= entries->size())
        return;
    TCourseEntry &entry = *entries->at(index);
    const TCourseTimeLimit limit = ui->entry->scrapeLimit();
    // An entry that already has these values is not marked as modified, though its row is redrawn
    // either way.
    if (!(limitOf(entry) == limit)) {
        entry.TIME_LIMIT_SECS = limit.limitSecs;
        entry.WARNING_TIME_SECS = limit.warningSecs;
        entry.TIMER_ALERT_TYPE = TAlertType(limit.timerAlertType);
        entry.setModified();
    }
    showEntryRow(index, entry, row);
}

// The one path from the entry editor to the entries, used on edits, selection changes, closing and
// scrapeCourse. The total is refreshed even if nothing was written.
void TCourseTimeLimitEditor::applyToEditedSelection()
{
    if (showingEntry) {
        for (int index : std::as_const(editedRows))
            if (QTreeWidgetItem *row = ui->timerTree->topLevelItem(index))
                scrapeEntryItem(row);
    }
    refreshSummary();
}

// Sorted because the tree does not promise to return selected items in row order.
QList<int> TCourseTimeLimitEditor::selectedRows() const
{
    QList<int> rows;
    for (QTreeWidgetItem *item : ui->timerTree->selectedItems())
        rows.append(ui->timerTree->indexOfTopLevelItem(item));
    std::sort(rows.begin(), rows.end());
    return rows;
}

void TCourseTimeLimitEditor::entry_changed()
{
    if (updating)
        return;
    applyToEditedSelection();
}

void TCourseTimeLimitEditor::on_timerTree_itemSelectionChanged()
{
    if (loading)
        return;
    // The signal arrives after the tree has changed its selection, but the editor still holds the
    // values of the former rows. They are written to editedRows before that list is replaced; in
    // the other order they would land in the newly selected rows.
    applyToEditedSelection();
    editedRows = selectedRows();
    const int current = ui->timerTree->indexOfTopLevelItem(ui->timerTree->currentItem());
    qCDebug(lcCourseTimeLimitEditor) << "itemSelectionChanged: rows" << editedRows << "current" << current;
    // The current row can lie outside the selection, for instance after it was deselected with
    // Ctrl. The editor is then disabled, even if other rows remain selected.
    showEntry(editedRows.contains(current) ? current : -1);
}

void TCourseTimeLimitEditor::entrySectionResized(int logicalIndex, int, int newSize)
{
    ui->timerSummary->setColumnWidth(logicalIndex, newSize);
}

void TCourseTimeLimitEditor::scrapeCourse(const QSharedPointer<TCourse> &course)
{
    // Must precede the sum, so that a last edit counts towards the total and the lower bound of
    // the overall limit.
    applyToEditedSelection();
    if (!course)
        return;
    const int total = entries ? entries->totalTimeLimit() : 0;
    course->totalEntryTime = total;
    TCourseTimeLimit limit = wholeLimit(total);
    // A warning cannot be longer than the limit: 900 with a limit of 600 becomes 600, and without
    // a limit it becomes 0.
    limit.warningSecs = std::min(limit.warningSecs, limit.limitSecs);
    // The comparison uses the adjusted values, so a stored limit below the entry total is raised
    // and marks the course even if the user changed nothing.
    if (!(limit == limitOf(*course))) {
        qCDebug(lcCourseTimeLimitEditor) << "scrapeCourse: courseNum" << course->COURSE_NUM << "limit" << limit.limitSecs
                                         << "warning" << limit.warningSecs << "alert" << limit.timerAlertType;
        course->TIME_LIMIT = limit.limitSecs;
        course->WARNING_TIME_SECS = limit.warningSecs;
        course->TIMER_ALERT_TYPE = TAlertType(limit.timerAlertType);
        course->setModified();
    }
}

void TCourseTimeLimitEditor::closeEvent(QCloseEvent *event)
{
    // Stores the editor's values while the widgets still hold them, before the base class handles
    // the close.
    applyToEditedSelection();
    TKoldarForm::closeEvent(event);
}

void TCourseTimeLimitEditor::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(QStringLiteral("admin/test_timelimits.html"), QString());
}

void TCourseTimeLimitEditor::retranslateUi()
{
    // The form's retranslateUi may overwrite texts set at run time, so the test info and the total
    // are saved here and put back below.
    const QString testInfo = ui->labelTestInfo->text();
    const QString total = ui->timerSummary->headerItem()->text(ColLimit);
    ui->retranslateUi(this);
    if (!courseName.isNull())
        ui->windowCaption->setText(tr("Timers - %1").arg(courseName));
    setWindowTitle(QStringLiteral(" "));
    ui->labelTestInfo->setText(testInfo);
    setHeaderTexts();
    // Header texts differ in length between languages, so the columns are fitted again once the
    // new texts are in place.
    for (int column : {ColLimit, ColAlert, ColWarning})
        ui->timerTree->fitColumnToHeader(column);
    ui->timerSummary->headerItem()->setText(ColLimit, total);
    ui->entry->refreshAlertTypes();
    ui->whole->refreshAlertTypes();
}
