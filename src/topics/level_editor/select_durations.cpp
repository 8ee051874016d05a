/*
 * Maps a list of offered durations onto a fixed grid of table items and reads the ticked ones
 * back. The constructor creates every item once; setDurations then turns the cells of offered
 * values into check boxes and stores in each, under Qt::UserRole, the value's index in mOffered.
 * That index is the link back from a cell to its duration for selectedDurations and for the
 * companion rule. Ticks made by mouse, by header double click or by setDurations all arrive at
 * on_Durations_cellChanged, which ticks the companion. While mUpdating is set, that handler does
 * nothing.
 */
#include "topics/level_editor/select_durations.h"

#include "topics/level_editor/durations_header.h"
#include "widget/delegates/centered_check_box.h"

#include "ui_select_durations.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QStyle>

namespace {

constexpr int MaxDots = 2;
// Rows 0 to 2 hold notes by number of dots; the rests repeat that order from here, so a rest's row
// is its dot count plus 3.
constexpr int FirstRestRow = 3;
// Stored in cells without an offered value; being negative, it fails the index checks made before
// mOffered is read.
constexpr int NoOffer = -1;
const QSize HeaderItemSize(50, 42);
constexpr int RowHeightReduction = 6;

} // namespace

TSelectDurations::TSelectDurations(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::select_durations>())
{
    // setupUi connects on_Durations_cellChanged by its name, so filling the grid below would
    // already call the handler; the flag keeps it quiet until the items are complete.
    mUpdating = true;
    ui->setupUi(this);
    QTableWidget *grid = ui->Durations;
    // Qt has no public accessor for the table's corner button, so it is searched by its internal
    // class name. If none is found the pointer stays null and just the double click for the whole
    // grid is lost.
    for (QAbstractButton *button : grid->findChildren<QAbstractButton *>()) {
        if (button->inherits("QTableCornerButton")) {
            mCornerButton = button;
            break;
        }
    }
    auto *delegate = new TCenteredCheckBox(grid);
    for (int column = 0; column < ColumnCount; ++column)
        grid->setItemDelegateForColumn(column, delegate);
    ui->Durations->setAdjustDefaultRowSize(false);
    grid->verticalHeader()->setDefaultSectionSize(
        grid->style()->pixelMetric(QStyle::PM_HeaderDefaultSectionSizeVertical, nullptr, grid) - RowHeightReduction);
    // The form's own setting of the first rest row is the starting value; setShowRests at the end
    // applies it to all the rest rows.
    mShowRests = !grid->isRowHidden(FirstRestRow);
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            // setDurations uses these items without a null check, so every cell must get one here.
            auto *item = new QTableWidgetItem;
            item->setFlags(Qt::NoItemFlags);
            item->setData(Qt::UserRole, NoOffer);
            grid->setItem(row, column, item);
        }
    }
    auto *header = new TDurationsHeader(grid);
    // This replaces the header the table came with, so size hints, resize mode and the
    // double-click connection must follow it; set earlier, they would be lost with the old header.
    grid->setHorizontalHeader(header);
    for (int column = 0; column < ColumnCount; ++column) {
        if (QTableWidgetItem *item = grid->horizontalHeaderItem(column))
            item->setSizeHint(HeaderItemSize);
    }
    header->setDefaultAlignment(Qt::AlignTop | Qt::AlignHCenter);
    header->setSectionResizeMode(QHeaderView::Stretch);
    mUpdating = false;
    connect(header, &QHeaderView::sectionDoubleClicked, this, &TSelectDurations::onColDoubleClicked);
    connect(grid->verticalHeader(), &QHeaderView::sectionDoubleClicked, this, &TSelectDurations::onRowDoubleClicked);
    if (mCornerButton)
        mCornerButton->installEventFilter(this);
    // Mouse events of an item view arrive at its viewport, not at the table itself, hence the
    // filter there.
    grid->viewport()->installEventFilter(this);
    setShowRests(mShowRests);
}

TSelectDurations::~TSelectDurations() = default;

bool TSelectDurations::cellOf(const TDuration &duration, int &row, int &column) const
{
    // The outputs count just when the result is true: a failure here leaves both untouched, while
    // one further down has already changed column.
    if (duration.dotted < 0 || duration.dotted > MaxDots || (duration.rest && !mShowRests))
        return false;
    // The shift by one gives index -1 the first column. A dotted rest of index 2, for example,
    // lands in column 3 and row 1 + 3 = 4.
    column = duration.noteValueIndex() + 1;
    if (column < 0 || column >= ColumnCount)
        return false;
    row = duration.dotted + (duration.rest ? FirstRestRow : 0);
    return true;
}

QTableWidgetItem *TSelectDurations::checkableItem(int row, int column) const
{
    QTableWidgetItem *item = ui->Durations->item(row, column);
    // Cells without an offer have no item flags, so callers get null for them and need no separate
    // test for offered values.
    return item && item->flags().testFlag(Qt::ItemIsUserCheckable) ? item : nullptr;
}

void TSelectDurations::setDurations(const TDurationList &offered, const TDurationList &selected)
{
    mOffered = offered;
    QTableWidget *grid = ui->Durations;
    // Resetting flags and data emits change signals too; they must not run the companion rule
    // while the grid is half mapped.
    mUpdating = true;
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            QTableWidgetItem *item = grid->item(row, column);
            item->setFlags(Qt::NoItemFlags);
            item->setData(Qt::CheckStateRole, QVariant());
            item->setData(Qt::UserRole, NoOffer);
        }
    }
    int row = 0;
    int column = 0;
    for (int i = 0; i < mOffered.size(); ++i) {
        if (!cellOf(mOffered.at(i), row, column))
            continue;
        QTableWidgetItem *item = grid->item(row, column);
        item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        item->setCheckState(Qt::Unchecked);
        // If two offered values fall on the same cell, the later index replaces the earlier one.
        item->setData(Qt::UserRole, i);
    }
    mUpdating = false;
    // Through the change handler, so that the companions come up ticked too.
    for (const TDuration &duration : selected) {
        // Selected values are matched by cell and not by list position, so they need not be the
        // same entries as those offered.
        if (!cellOf(duration, row, column))
            continue;
        if (QTableWidgetItem *item = checkableItem(row, column))
            item->setCheckState(Qt::Checked);
    }
}

void TSelectDurations::selectedDurations(TDurationList &out) const
{
    out.clear();
    for (int row = 0; row < RowCount; ++row) {
        for (int column = 0; column < ColumnCount; ++column) {
            const QTableWidgetItem *item = checkableItem(row, column);
            if (!item || item->checkState() != Qt::Checked)
                continue;
            // What is returned is the entry of the offered list, so its partnerIndex still refers
            // to that list.
            const int index = item->data(Qt::UserRole).toInt();
            if (index >= 0 && index < mOffered.size())
                out.append(mOffered.at(index));
        }
    }
}

bool TSelectDurations::showRests() const
{
    return !ui->Durations->isRowHidden(FirstRestRow);
}

void TSelectDurations::setShowRests(bool show)
{
    // cellOf reads this flag, but existing items are left as they are: rests ticked before hiding
    // are still returned by selectedDurations until setDurations runs again.
    mShowRests = show;
    for (int row = FirstRestRow; row < RowCount; ++row)
        ui->Durations->setRowHidden(row, !show);
    adjustSize();
}

void TSelectDurations::toggleCells(const QList<QTableWidgetItem *> &cells)
{
    if (cells.isEmpty())
        return;
    // The state is fixed before the loop, so a mixed row whose first box is ticked ends up all
    // unticked. Ticking runs the change handler for each cell and can therefore tick companions
    // outside the given cells; unticking leaves companions alone.
    const Qt::CheckState state = cells.first()->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked;
    for (QTableWidgetItem *item : cells)
        item->setCheckState(state);
}

void TSelectDurations::onAllDoubleClicked()
{
    QList<QTableWidgetItem *> cells;
    for (int row = 0; row < RowCount; ++row)
        for (int column = 0; column < ColumnCount; ++column)
            if (QTableWidgetItem *item = checkableItem(row, column))
                cells.append(item);
    toggleCells(cells);
}

void TSelectDurations::onColDoubleClicked(int col)
{
    QList<QTableWidgetItem *> cells;
    for (int row = 0; row < RowCount; ++row)
        if (QTableWidgetItem *item = checkableItem(row, col))
            cells.append(item);
    toggleCells(cells);
}

void TSelectDurations::onRowDoubleClicked(int row)
{
    QList<QTableWidgetItem *> cells;
    for (int column = 0; column < ColumnCount; ++column)
        if (QTableWidgetItem *item = checkableItem(row, column))
            cells.append(item);
    toggleCells(cells);
}

void TSelectDurations::on_Durations_cellChanged(int row, int col)
{
    // setCheckState calls back into this slot at once, so this test is what stops the nested call
    // made for the companion below.
    if (mUpdating)
        return;
    const QTableWidgetItem *item = checkableItem(row, col);
    // Unticking ends here, so a companion keeps its tick when the value that brought it in is
    // unticked.
    if (!item || item->checkState() != Qt::Checked)
        return;
    const int index = item->data(Qt::UserRole).toInt();
    if (index < 0 || index >= mOffered.size())
        return;
    const int partner = mOffered.at(index).partnerIndex;
    int partnerRow = 0;
    int partnerColumn = 0;
    // A companion may have no cell of its own, for instance a rest while rests are hidden; the
    // ticked value then simply stands alone.
    if (partner < 0 || partner >= mOffered.size() || !cellOf(mOffered.at(partner), partnerRow, partnerColumn))
        return;
    QTableWidgetItem *partnerItem = checkableItem(partnerRow, partnerColumn);
    if (!partnerItem)
        return;
    // A companion's own companion is not followed.
    mUpdating = true;
    // With A linked to B and B to C, ticking A ticks B and stops there.
    partnerItem->setCheckState(Qt::Checked);
    mUpdating = false;
}

bool TSelectDurations::eventFilter(QObject *watched, QEvent *event)
{
    if (!isEnabled())
        return QWidget::eventFilter(watched, event);
    QTableWidget *grid = ui->Durations;
    if (watched == mCornerButton && event->type() == QEvent::MouseButtonDblClick) {
        onAllDoubleClicked();
        return true;
    }
    if (watched != grid->viewport())
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::MouseButtonPress) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const QTableWidgetItem *item = grid->itemAt(mouse->position().toPoint());
        // This must be noted at the press: the filter runs before the table handles the event, so
        // currentItem is still the earlier cell. By the release the clicked cell would normally be
        // current already.
        mPressOnCurrent = item && item == grid->currentItem() && mouse->button() == Qt::LeftButton;
    } else if (event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        QTableWidgetItem *item = grid->itemAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && item && item->flags().testFlag(Qt::ItemIsUserCheckable)) {
            if (mPressOnCurrent) {
                item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
                // Consuming the release keeps the table from handling the same click as well,
                // which could toggle the box a second time.
                return true;
            }
            // A click that moves to another cell ticks an empty box directly; a box already ticked
            // is left to the table's own handling below.
            if (item->checkState() != Qt::Checked) {
                item->setCheckState(Qt::Checked);
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
