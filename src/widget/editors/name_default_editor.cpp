/*
 * Runs a two-column table in which rows are ticked as included and one included row is marked as
 * the default. setNames builds the rows, showValues displays the first record, and mergeValues
 * adds each further record, turning disagreements into partial ticks. scrapeValues then applies
 * the table to a record and leaves partly ticked rows as that record had them. A user's click
 * passes through myItemChanged, which settles the default again and emits detailsChanged. The
 * shared updating flag keeps changes made by the code itself out of that path.
 */
#include "widget/editors/name_default_editor.h"

#include "core/int_text_list.h"
#include "widget/delegates/centered_check_box.h"
#include "widget/forms/dpi_scale.h"
#include "widget/helpers/widget_refresh_guard.h"

#include <QtCore/QScopedValueRollback>
#include <QtWidgets/QHeaderView>

namespace {

constexpr int NameColumn = 0;
constexpr int DefaultColumn = 1;
// Selectable, user-checkable and enabled, and nothing else, when the table is filled.
constexpr Qt::ItemFlags CellFlags = Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled;
// Width before scaling: at a scale of 1.5 the column becomes 120 wide.
constexpr int DefaultColumnWidth = 80;

} // namespace

// The table is the delegate's parent and so deletes it; setItemDelegate alone takes no ownership.
TNameDefaultEditor::TNameDefaultEditor(QWidget *parent)
    : TTableWidget(parent)
    , delegate(new TCenteredCheckBox(this))
{
    setItemDelegate(delegate);
    setNames(TIntTextList(), QStringLiteral("Name"));
    connect(this, &QTableWidget::itemChanged, this, &TNameDefaultEditor::myItemChanged);
}

Qt::CheckState TNameDefaultEditor::state(int row, int column) const
{
    return cellCheckState(row, column);
}

// A missing cell is ignored. Changing a state fires itemChanged, so callers in this class set
// updating first.
void TNameDefaultEditor::setState(int row, int column, Qt::CheckState state)
{
    if (QTableWidgetItem *cell = item(row, column))
        cell->setCheckState(state);
}

void TNameDefaultEditor::setTristate(int row, int column, bool on)
{
    setCellFlags(row, column, Qt::ItemIsAutoTristate, on);
}

// Ties the default box to inclusion: a row that isn't included can't be chosen as the default.
void TNameDefaultEditor::setDefaultCheckable(int row, bool on)
{
    setCellCheckEnabled(row, DefaultColumn, on);
}

void TNameDefaultEditor::setNames(const TIntTextList &names, const QString &header)
{
    // Filling the cells fires itemChanged for the new items; without the guard each would be
    // handled as a user's edit.
    QScopedValueRollback<bool> guardUpdating(updating, true);
    TWidgetRefreshGuard refresh(this);

    clear();
    setColumnCount(2);
    setHorizontalHeaderLabels({header, tr("Primary")});
    setAlternatingRowColors(true);
    setTabKeyNavigation(false);
    setItemDelegate(delegate);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setStretchLastSection(false);
    horizontalHeader()->setSectionResizeMode(NameColumn, QHeaderView::Stretch);
    horizontalHeader()->setSectionResizeMode(DefaultColumn, QHeaderView::Fixed);
    setColumnWidth(DefaultColumn, int(DefaultColumnWidth * dpiScaleForDevice(this)));
    verticalHeader()->hide();

    setRowCount(int(names.size()));
    for (int row = 0; row < names.size(); ++row) {
        // The number is stored with the name cell, and later calls find a row's value there, so
        // rows are matched by value and not by position or text.
        setCell(row, NameColumn, names.at(row).text, names.at(row).value)->setFlags(CellFlags);
        // No display text at all, so that the delegate centres the box in the cell.
        auto *marker = new QTableWidgetItem;
        marker->setData(Qt::UserRole, 0);
        marker->setFlags(CellFlags);
        setItem(row, DefaultColumn, marker);
    }
    resizeRowsToContents();
}

// Replaces whatever was shown before. A null set counts as empty, and a default that isn't among
// the values is not marked.
void TNameDefaultEditor::showValues(const QSet<int> *values, int defaultValue)
{
    TWidgetRefreshGuard refresh(this);
    QScopedValueRollback<bool> guardUpdating(updating, true);
    for (int row = 0; row < rowCount(); ++row) {
        const int value = cellValue(row, NameColumn);
        const bool included = values && values->contains(value);
        // Removes the tristate flag that an earlier merge may have left on the row.
        setTristate(row, NameColumn, false);
        setState(row, NameColumn, included ? Qt::Checked : Qt::Unchecked);
        setDefaultCheckable(row, included);
        if (included)
            setState(row, DefaultColumn, value == defaultValue ? Qt::Checked : Qt::Unchecked);
    }
}

// Needs showValues for the first record beforehand. Example: {1, 2} with default 1 is shown, then
// {2, 3} with default 2 is merged. Rows 1 and 3 become partly ticked and row 2 stays ticked; the
// default boxes of rows 1 and 2 become partial, and that of row 3 stays empty.
void TNameDefaultEditor::mergeValues(const QSet<int> *values, int defaultValue)
{
    TWidgetRefreshGuard refresh(this);
    QScopedValueRollback<bool> guardUpdating(updating, true);
    for (int row = 0; row < rowCount(); ++row) {
        const int value = cellValue(row, NameColumn);
        const bool inNew = values && values->contains(value);
        Qt::CheckState shown = state(row, NameColumn);
        // No record so far includes this row, so there is nothing to mark.
        if (!inNew && shown == Qt::Unchecked) {
            setDefaultCheckable(row, false);
            continue;
        }
        if ((inNew && shown == Qt::Unchecked) || (!inNew && shown == Qt::Checked)) {
            // The records disagree on this row for the first time.
            setTristate(row, NameColumn, true);
            setState(row, NameColumn, Qt::PartiallyChecked);
            shown = Qt::PartiallyChecked;
        }
        setDefaultCheckable(row, true);

        const Qt::CheckState before = state(row, DefaultColumn);
        Qt::CheckState mark = before;
        // A full mark survives only if this record has the same default; a partial mark stays
        // partial whatever follows.
        if (inNew && value == defaultValue) {
            if (mark == Qt::Unchecked)
                mark = Qt::PartiallyChecked;
        } else if (mark == Qt::Checked) {
            mark = Qt::PartiallyChecked;
        }
        if (mark != before)
            setTristate(row, DefaultColumn, true);
        // A row just become partly included shows an unticked default box.
        if (mark != before || shown == Qt::PartiallyChecked)
            setState(row, DefaultColumn, mark);
    }
}

// Both arguments are read as well as written. Values without a row are kept, and defaultValue
// keeps its old content unless a row has both boxes fully ticked. With row 1 partial, row 2 ticked
// and row 3 unticked, {1, 3} becomes {1, 2}.
void TNameDefaultEditor::scrapeValues(QSet<int> &values, int &defaultValue) const
{
    for (int row = 0; row < rowCount(); ++row) {
        const int value = cellValue(row, NameColumn);
        switch (state(row, NameColumn)) {
        case Qt::Unchecked:
            values.remove(value);
            break;
        case Qt::Checked:
            values.insert(value);
            if (state(row, DefaultColumn) == Qt::Checked)
                defaultValue = value;
            break;
        case Qt::PartiallyChecked:
            break;
        }
    }
}

// Leaves exactly this row marked. A partly included row becomes fully included, since a default
// must belong to each record being edited. Other rows keep their inclusion and lose only their
// mark.
void TNameDefaultEditor::makeDefaultRow(int row)
{
    QScopedValueRollback<bool> guardUpdating(updating, true);
    for (int other = 0; other < rowCount(); ++other) {
        if (other == row)
            continue;
        setDefaultCheckable(other, state(other, NameColumn) != Qt::Unchecked);
        setTristate(other, DefaultColumn, false);
        if (state(other, NameColumn) != Qt::Unchecked)
            setState(other, DefaultColumn, Qt::Unchecked);
    }
    setTristate(row, NameColumn, false);
    setState(row, NameColumn, Qt::Checked);
    setDefaultCheckable(row, true);
    setTristate(row, DefaultColumn, false);
    setState(row, DefaultColumn, Qt::Checked);
}

// Prefers a ticked row already marked as default, then the first ticked row, then the first partly
// ticked one; with none of these, nothing changes. Even an existing default goes through
// makeDefaultRow, which clears partial marks left on other rows.
void TNameDefaultEditor::ensureDefaultRow()
{
    // The rollback restores the previous value, so when myItemChanged calls this, updating stays
    // true until the outer guard ends.
    QScopedValueRollback<bool> guardUpdating(updating, true);
    const auto firstRow = [this](auto matches) {
        for (int row = 0; row < rowCount(); ++row) {
            if (matches(row))
                return row;
        }
        return -1;
    };
    int row = firstRow([this](int r) {
        return state(r, NameColumn) == Qt::Checked && state(r, DefaultColumn) == Qt::Checked;
    });
    if (row < 0)
        row = firstRow([this](int r) { return state(r, NameColumn) == Qt::Checked; });
    if (row < 0)
        row = firstRow([this](int r) { return state(r, NameColumn) == Qt::PartiallyChecked; });
    if (row >= 0)
        makeDefaultRow(row);
}

// Changes the text only, so the row's ticks stay, and detailsChanged isn't emitted. Returns the
// row, or -1 if no row has the value.
int TNameDefaultEditor::renameValue(int value, const QString &text)
{
    const int row = rowOfValue(value, NameColumn);
    if (row < 0)
        return -1;
    QScopedValueRollback<bool> guardUpdating(updating, true);
    item(row, NameColumn)->setText(text);
    return row;
}

void TNameDefaultEditor::myItemChanged(QTableWidgetItem *changed)
{
    if (updating || !isEnabled() || !changed)
        return;
    {
        QScopedValueRollback<bool> guardUpdating(updating, true);
        const int row = changed->row();
        if (changed->column() == NameColumn) {
            const Qt::CheckState now = changed->checkState();
            setDefaultCheckable(row, now != Qt::Unchecked);
            if (now == Qt::Checked) {
                // The default of some records, now included for all, becomes the default for all.
                // Otherwise the row starts unmarked and ensureDefaultRow decides.
                if (state(row, DefaultColumn) == Qt::PartiallyChecked)
                    makeDefaultRow(row);
                else
                    setState(row, DefaultColumn, Qt::Unchecked);
            }
            // The user has settled this row, so it no longer carries the flag for disagreeing
            // records.
            setItemFlags(changed, Qt::ItemIsAutoTristate, false);
            ensureDefaultRow();
        } else if (itemCheckable(changed) && changed->checkState() == Qt::Checked) {
            makeDefaultRow(row);
        } else {
            // The default was unticked: the first fully included row takes it.
            ensureDefaultRow();
        }
    }
    // Emitted once per edit, however many cells were adjusted, and after the guard has ended, so
    // that receivers find the table in its final state with updating restored.
    Q_EMIT detailsChanged();
}

void TNameDefaultEditor::showEvent(QShowEvent *event)
{
    // The column has a fixed resize mode, so Qt won't adapt it to a longer translated heading by
    // itself.
    fitColumnToHeader(DefaultColumn);
    TTableWidget::showEvent(event);
}
