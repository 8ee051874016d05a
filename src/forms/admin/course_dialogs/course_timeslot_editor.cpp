/*
 * Lets the user list, add, change and remove the timeslots of one course on a private copy of
 * them. showCourse fills the rows and shows the first slot; from then on an edit in the detail
 * fields runs entry_changed, which writes into the slot at currentIndex and redraws its row. A
 * row's place in the tree is the slot's index in workingSlots, and inserting and deleting keep the
 * two in step. loading mutes the tree's handler and showing mutes entry_changed while the code
 * itself changes the widgets. The owner collects the result with scrapeCourse, which reads the
 * copy and not the fields.
 */
#include "forms/admin/course_dialogs/course_timeslot_editor.h"

#include "ui_course_timeslot_editor.h"

#include "content/course/date_time_format.h"
#include "content/course/records/course.h"
#include "content/reference/time_zone.h"
#include "core/int_text_list.h"
#include "widget/forms/dpi_scale.h"
#include "widget/help/help_system.h"
#include "widget/skin/default_dialog_flags.h"

#include <QtGui/QCloseEvent>
#include <QtWidgets/QHeaderView>

#include <algorithm>
#include <cmath>

Q_LOGGING_CATEGORY(lcCourseTimeslotEditor, "kd.admin.course_timeslot_editor")

namespace {

enum SlotColumn { SlotColNumber, ColStart, ColEnd, SlotColumnCount };

// The stored times are wall-clock readings: built with a fixed time spec they stay valid
// also in the hour a change to summer time skips on this computer.
QDateTime wallClock(const QDate &date, const QTime &time)
{
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

TCourseTimeslotEditor::TCourseTimeslotEditor(QWidget *parent)
    : TKoldarForm(parent, defaultDialogFlags)
    , ui(std::make_unique<Ui::CourseTimeslotEditor>())
{
    // Both flags go up before setupUi, because the widgets can already emit signals while they get
    // their formats and zones.
    loading = true;
    showing = true;
    ui->setupUi(this);
    for (QDateTimeEdit *edit : {static_cast<QDateTimeEdit *>(ui->startDate), static_cast<QDateTimeEdit *>(ui->startTime),
                                static_cast<QDateTimeEdit *>(ui->endDate), static_cast<QDateTimeEdit *>(ui->endTime)}) {
        // The fields use the same time spec as wallClock, so the date and time read back are the
        // ones displayed, without a shift.
        edit->setTimeSpec(Qt::UTC);
        connect(edit, &QDateTimeEdit::dateTimeChanged, this, &TCourseTimeslotEditor::entry_changed);
    }
    ui->startTime->setDisplayFormat(timeFormatNoSeconds());
    ui->endTime->setDisplayFormat(timeFormatNoSeconds());
    // A zone or daylight-saving choice goes into the slot shown like a date does, so that
    // it is kept also when no row was current before the next one is clicked.
    connect(ui->timeZone, &QComboBox::currentIndexChanged, this, &TCourseTimeslotEditor::entry_changed);
    connect(ui->daylightSaving, &QCheckBox::toggled, this, &TCourseTimeslotEditor::entry_changed);
    fillTimeZones();

    const double scale = dpiScaleForWidget(this);
    ui->timeslotTree->setColumnCount(SlotColumnCount);
    QHeaderView *header = ui->timeslotTree->header();
    header->setStretchLastSection(false);
    for (int column = 0; column < SlotColumnCount; ++column)
        header->setSectionResizeMode(column, QHeaderView::Fixed);
    // Widths are meant for scale 1 and rounded down: at scale 1.25 the number column gets 37
    // pixels (37.5 cut) and a date column 250.
    ui->timeslotTree->setColumnWidth(SlotColNumber, int(std::floor(30 * scale)));
    ui->timeslotTree->setColumnWidth(ColStart, int(std::floor(200 * scale)));
    ui->timeslotTree->setColumnWidth(ColEnd, int(std::floor(200 * scale)));
    setHeaderTexts();
    for (int column = 0; column < SlotColumnCount; ++column)
        ui->timeslotTree->headerItem()->setTextAlignment(column, Qt::AlignCenter);
    loading = false;
    showing = false;
}

TCourseTimeslotEditor::~TCourseTimeslotEditor() = default;

void TCourseTimeslotEditor::fillTimeZones()
{
    TIntTextList zones;
    // This entry goes in first because the editor takes combo index 0 as "no zone" and a higher
    // index as a listed one.
    zones.add(0, tr("Use student's local time"));
    zones.append(TTimeZoneList::instance().values());
    ui->timeZone->setValueList(zones);
    ui->timeZone->setCurrentValue(0);
}

void TCourseTimeslotEditor::setHeaderTexts()
{
    headerLabels = {tr("#"), tr("Available from"), tr("Until")};
    ui->timeslotTree->setHeaderLabels(headerLabels);
}

void TCourseTimeslotEditor::showCourse(const QSharedPointer<TCourse> &course)
{
    loading = true;
    courseName = course->COURSE_NAME.text();
    ui->windowCaption->setText(tr("Timeslots - %1").arg(courseName));
    setWindowTitle(QStringLiteral(" "));
    workingSlots = course->timeslots;
    courseType = course->COURSE_TYPE;
    ui->timeslotTree->clear();
    ui->timeslotTree->setHeaderLabels(headerLabels);
    for (int index = 0; index < workingSlots.size(); ++index)
        showTimeslotRow(index + 1, workingSlots.at(index), new QTreeWidgetItem(ui->timeslotTree));
    qCDebug(lcCourseTimeslotEditor) << "showCourse: courseNum" << course->COURSE_NUM << "slots" << workingSlots.size();
    showTimeslot(0);
    loading = false;
}

void TCourseTimeslotEditor::showTimeslotRow(int number, const TCourseTimeslot &slot, QTreeWidgetItem *row)
{
    const QLocale locale;
    row->setText(SlotColNumber, QString::number(number));
    row->setText(ColStart, locale.toString(slot.START_DATE_TIME, dateTimeFormat()));
    row->setText(ColEnd, locale.toString(slot.END_DATE_TIME, dateTimeFormat()));
    row->setTextAlignment(SlotColNumber, Qt::AlignCenter);
    row->setTextAlignment(ColStart, Qt::AlignLeft | Qt::AlignVCenter);
    row->setTextAlignment(ColEnd, Qt::AlignRight | Qt::AlignVCenter);
}

// An index past the end falls back to the last slot, and -1 means no slot. For an empty list index
// 0 becomes 0 - 1 = -1, so the details and the delete button are disabled.
void TCourseTimeslotEditor::showTimeslot(int index)
{
    if (index >= workingSlots.size())
        index = int(workingSlots.size()) - 1;
    const bool valid = index >= 0;
    ui->timeslotDetailsGroup->setEnabled(valid);
    ui->btnDeleteTimeslot->setEnabled(valid);
    // Has to precede the setters: currentIndex is about to name the new slot, and a scrape after
    // the first setter would store its start date together with the end of the slot shown before.
    showing = true;
    currentIndex = index;
    const TCourseTimeslot slot = valid ? workingSlots.at(index) : TCourseTimeslot();
    // Null values leave the edits as they are.
    ui->startDate->setDate(slot.START_DATE_TIME.date());
    ui->startTime->setTime(slot.START_DATE_TIME.time());
    ui->endDate->setDate(slot.END_DATE_TIME.date());
    ui->endTime->setTime(slot.END_DATE_TIME.time());
    ui->timeZone->setCurrentValue(slot.TIME_ZONE_NUM);
    ui->daylightSaving->setChecked(slot.DAYLIGHT_SAVING);
    const bool zone = ui->timeZone->currentIndex() > 0;
    ui->daylightSaving->setEnabled(zone);
    if (!zone)
        ui->daylightSaving->setChecked(false);
    showing = false;
}

// Does nothing while currentIndex is -1 or out of range, so callers need not test for a current
// slot first.
void TCourseTimeslotEditor::scrapeTimeslot()
{
    if (currentIndex < 0 || currentIndex >= workingSlots.size())
        return;
    TCourseTimeslot &slot = workingSlots[currentIndex];
    slot.START_DATE_TIME = wallClock(ui->startDate->date(), ui->startTime->time());
    slot.END_DATE_TIME = wallClock(ui->endDate->date(), ui->endTime->time());
    slot.TIME_ZONE_NUM = ui->timeZone->currentValue(0);
    slot.DAYLIGHT_SAVING = ui->daylightSaving->isChecked();
    if (QTreeWidgetItem *row = ui->timeslotTree->topLevelItem(currentIndex))
        showTimeslotRow(currentIndex + 1, slot, row);
}

void TCourseTimeslotEditor::entry_changed()
{
    if (showing)
        return;
    scrapeTimeslot();
}

void TCourseTimeslotEditor::on_timeZone_currentIndexChanged(int index)
{
    // Unticking the box emits toggled, so for a user's change entry_changed stores the cleared
    // flag along with the zone.
    ui->daylightSaving->setEnabled(index > 0);
    if (index <= 0)
        ui->daylightSaving->setChecked(false);
}

void TCourseTimeslotEditor::on_timeslotTree_currentItemChanged(QTreeWidgetItem *current, QTreeWidgetItem *previous)
{
    if (loading)
        return;
    // The fields still hold the slot at currentIndex here, so it is stored before showTimeslot
    // overwrites them. If current is null, its index is -1 and the details are disabled.
    if (previous)
        scrapeTimeslot();
    showTimeslot(ui->timeslotTree->indexOfTopLevelItem(current));
}

void TCourseTimeslotEditor::on_btnInsertTimeslot_clicked()
{
    // Stored first, because the new slot starts as a copy of the current one and should include
    // what the fields hold.
    scrapeTimeslot();
    TCourseTimeslot slot;
    if (currentIndex >= 0 && currentIndex < workingSlots.size()) {
        slot = workingSlots.at(currentIndex);
    } else {
        // With nothing to copy, the slot runs from today 9:00 to 18:00 seven days later: inserted
        // on a Monday, it ends the following Monday evening.
        const QDate today = QDate::currentDate();
        slot.START_DATE_TIME = wallClock(today, QTime(9, 0));
        slot.END_DATE_TIME = wallClock(today.addDays(7), QTime(18, 0));
    }
    // Moved before setCurrentItem, whose signal scrapes the fields again when another row was
    // current. That scrape then lands in the new slot, which has the same values as the fields.
    currentIndex = int(workingSlots.size());
    workingSlots.append(slot);
    auto *row = new QTreeWidgetItem(ui->timeslotTree);
    showTimeslotRow(currentIndex + 1, slot, row);
    qCDebug(lcCourseTimeslotEditor) << "on_btnInsertTimeslot_clicked: currentIndex" << currentIndex;
    ui->timeslotTree->setCurrentItem(row);
}

void TCourseTimeslotEditor::on_btnDeleteTimeslot_clicked()
{
    if (currentIndex < 0 || currentIndex >= workingSlots.size())
        return;
    // Taking the row out can move the tree's current item. Without the flag its handler would
    // scrape the removed slot's fields into the slot that has just moved up to this index.
    loading = true;
    const int removed = currentIndex;
    workingSlots.removeAt(removed);
    delete ui->timeslotTree->takeTopLevelItem(removed);
    for (int index = removed; index < ui->timeslotTree->topLevelItemCount(); ++index)
        ui->timeslotTree->topLevelItem(index)->setText(SlotColNumber, QString::number(index + 1));
    // The slot that moved up is shown next, or the one before when the last was removed: of 4
    // slots, deleting index 1 shows 1 and deleting index 3 shows 2. Deleting a sole slot gives -1.
    const int next = removed < workingSlots.size() ? removed : removed - 1;
    qCDebug(lcCourseTimeslotEditor) << "on_btnDeleteTimeslot_clicked: removed" << removed << "next" << next;
    loading = false;
    showTimeslot(next);
}

void TCourseTimeslotEditor::on_btnHelp_clicked()
{
    THelpSystem::instance()->showHelp(courseType == TCourseTypeEnumNS::TCourseType::ctTest
                                          ? QStringLiteral("admin/test_timeslots.html")
                                          : QStringLiteral("admin/course_timeslots.html"),
                                      QString());
}

void TCourseTimeslotEditor::closeEvent(QCloseEvent *event)
{
    scrapeTimeslot();
    for (int index = 0; index < workingSlots.size(); ++index) {
        const QString problem = workingSlots.at(index).check(false);
        if (problem.isEmpty())
            continue;
        qCDebug(lcCourseTimeslotEditor) << "closeEvent: slot" << index << problem;
        // The first slot with a problem is made current before the message appears, so its details
        // are on view once the box is closed. The remaining slots are tested at the next attempt
        // to close.
        ui->timeslotTree->setCurrentItem(ui->timeslotTree->topLevelItem(index));
        warningBox(this, tr("Timeslot editor"), problem);
        event->ignore();
        return;
    }
    event->accept();
    TKoldarForm::closeEvent(event);
}

void TCourseTimeslotEditor::showEvent(QShowEvent *event)
{
    TKoldarForm::showEvent(event);
    ui->timeslotTree->fitColumnToHeader(ColStart);
    ui->timeslotTree->fitColumnToHeader(ColEnd);
}

bool TCourseTimeslotEditor::scrapeCourse(const QSharedPointer<TCourse> &course)
{
    if (!course)
        return false;
    // A copy is sorted, as workingSlots has to stay in row order. The stable sort keeps slots that
    // rank equal in the order they had, so their order alone does not make the lists differ.
    TCourseTimeslotList sorted = workingSlots;
    std::stable_sort(sorted.begin(), sorted.end());
    if (sorted == course->timeslots)
        return false;
    course->timeslots = sorted;
    course->timeslotsModified = true;
    qCDebug(lcCourseTimeslotEditor) << "scrapeCourse: courseNum" << course->COURSE_NUM << "slots" << sorted.size();
    return true;
}

void TCourseTimeslotEditor::retranslateUi()
{
    // Puts the form's own texts back, so the title, the caption with the course name and the
    // header labels are set again after it.
    ui->retranslateUi(this);
    setWindowTitle(QStringLiteral(" "));
    if (!courseName.isNull())
        ui->windowCaption->setText(tr("Timeslots - %1").arg(courseName));
    setHeaderTexts();
    // Renamed in place. Refilling the combo through fillTimeZones would select value 0, and
    // entry_changed would store that in the slot shown.
    ui->timeZone->replaceValueName(0, tr("Use student's local time"));
}
