/*
 * Builds a table from an interval-group block and turns its ticks back into selections. The copy
 * kept in shown gives rows and columns their meaning: row r is allowedIntervals[r] and column c is
 * allowedGroups[c - 1], so scraping relies on the last showIntervals. Changes made by the user
 * each raise intervalChanged, while filling the table and setAllChecked switch updating off and
 * raise it once at the end.
 */
#include "topics/level_editor/select_intervals_grid_controller.h"

#include "content/music/interval.h"
#include "widget/delegates/centered_check_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/value/table_widget.h"

#include <QtCore/QLoggingCategory>
#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QHeaderView>

Q_LOGGING_CATEGORY(lcIntervalsGrid, "kd.topics.intervals_grid")

namespace {

constexpr int GroupColumnWidth = 50;
constexpr int HarmonicColumnWidth = 72;
constexpr int HarmonicGroup = 3;

bool isDescendingGroup(int group)
{
    // In these groups an interval of zero steps gets no check box, see showIntervals.
    return group == 2 || group == 5 || group == 7 || group == 9;
}

} // namespace

TSelectIntervalsGridController::TSelectIntervalsGridController(TTableWidget *grid)
    : QObject(grid)
    , grid(grid)
    , delegate(new TCenteredCheckBox(this))
{
}

bool TSelectIntervalsGridController::isUsable(int row, int column) const
{
    const QTableWidgetItem *cell = grid->item(row, column);
    // The name items in column 0 keep Qt's default flags and would pass this test as well, so
    // callers have to start at column 1.
    return cell && cell->flags().testFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
}

void TSelectIntervalsGridController::showIntervals(const TLevelIntervalGroup &block)
{
    // Each item set or ticked below would otherwise announce a change while the table is still
    // incomplete.
    updating = false;
    grid->clear();
    shown = block;

    const int groupCount = int(shown.allowedGroups.size());
    grid->setColumnCount(groupCount + 1);
    QStringList labels{tr("Interval")};
    for (int group : std::as_const(shown.allowedGroups))
        labels.append(TLevelIntervalGroup::groupName(group));
    grid->setHorizontalHeaderLabels(labels);
    QHeaderView *header = grid->horizontalHeader();
    const double scale = dpiScaleForDevice(grid);
    header->setDefaultSectionSize(qRound(GroupColumnWidth * scale));
    header->setHighlightSections(false);
    // The call without a column sets the mode of all columns, so it must come before the one that
    // lets column 0 stretch.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    const int harmonic = int(shown.allowedGroups.indexOf(HarmonicGroup));
    // Column 0 is taken by the names, so the group at index 2 of allowedGroups sits in column 3.
    if (harmonic >= 0)
        grid->setColumnWidth(harmonic + 1, qRound(HarmonicColumnWidth * scale));
    for (int column = 1; column <= groupCount; ++column)
        grid->setItemDelegateForColumn(column, delegate);
    grid->verticalHeader()->hide();

    grid->setRowCount(int(shown.allowedIntervals.size()));
    for (int row = 0; row < shown.allowedIntervals.size(); ++row) {
        const int interval = shown.allowedIntervals.at(row);
        auto *name = new QTableWidgetItem(intervalShortName(interval));
        name->setData(Qt::UserRole, interval);
        grid->setItem(row, 0, name);
        for (int column = 1; column <= groupCount; ++column) {
            auto *cell = new QTableWidgetItem;
            const int group = shown.allowedGroups.at(column - 1);
            if (isDescendingGroup(group) && intervalSteps(interval) == 0) {
                // Both flags are on by default in a new item and must be removed explicitly;
                // without them isUsable skips the cell in ticking and scraping alike.
                cell->setFlags(cell->flags() & ~(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled));
            } else {
                cell->setFlags(cell->flags() | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
                cell->setCheckState(Qt::Unchecked);
            }
            grid->setItem(row, column, cell);
        }
    }

    for (const TLevelIntervalGroup::Selection &selection : std::as_const(shown.selections)) {
        // indexOf gives -1 for a group the block does not allow, which becomes column 0 and is
        // refused below. A selection listed twice ticks one cell and so comes back once.
        const int column = int(shown.allowedGroups.indexOf(selection.group)) + 1;
        const int row = int(shown.allowedIntervals.indexOf(selection.interval));
        if (column > 0 && row >= 0 && isUsable(row, column))
            grid->item(row, column)->setCheckState(Qt::Checked);
    }
    updating = true;
    emit intervalChanged();
}

void TSelectIntervalsGridController::scrapeIntervals(TLevelIntervalGroup &block)
{
    // The selections are rebuilt in table order, by interval and then by group, whatever order the
    // block had before. The block's allowed lists are not touched.
    shown.selections.clear();
    for (int row = 0; row < grid->rowCount() && row < shown.allowedIntervals.size(); ++row) {
        for (int column = 1; column < grid->columnCount() && column <= shown.allowedGroups.size(); ++column) {
            if (isUsable(row, column) && grid->item(row, column)->checkState() == Qt::Checked)
                shown.selections.append({shown.allowedGroups.at(column - 1), shown.allowedIntervals.at(row)});
        }
    }
    block.selections = shown.selections;
}

void TSelectIntervalsGridController::setAllChecked(bool checked)
{
    {
        // The guard ends with the inner block, so the whole sweep is reported by the one signal
        // after it.
        const QScopedValueRollback guard(updating, false);
        for (int row = 0; row < grid->rowCount(); ++row) {
            for (int column = 1; column < grid->columnCount(); ++column) {
                if (isUsable(row, column))
                    grid->item(row, column)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
            }
        }
    }
    updating = true;
    emit intervalChanged();
}

void TSelectIntervalsGridController::on_grid_itemChanged()
{
    if (updating)
        emit intervalChanged();
}

void TSelectIntervalsGridController::on_grid_resized()
{
}

void TSelectIntervalsGridController::column_select(int column)
{
    if (column <= 0 || column >= grid->columnCount())
        return;
    // The first tickable cell decides, not the first row: in a descending column headed by a
    // unison, the unison is skipped and the next row counts. A column without tickable cells is
    // left unchanged.
    Qt::CheckState state = Qt::Checked;
    for (int row = 0; row < grid->rowCount(); ++row) {
        if (isUsable(row, column)) {
            if (grid->item(row, column)->checkState() == Qt::Checked)
                state = Qt::Unchecked;
            break;
        }
    }
    qCDebug(lcIntervalsGrid) << "onColDoubleClicked: col" << column << "newChecked" << state;
    for (int row = 0; row < grid->rowCount(); ++row) {
        // updating stays on here, so each cell that really changes raises its own intervalChanged,
        // unlike in setAllChecked.
        if (isUsable(row, column))
            grid->item(row, column)->setCheckState(state);
    }
}
