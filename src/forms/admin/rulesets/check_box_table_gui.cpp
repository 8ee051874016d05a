/*
 * Shows an on/off grid option in a table view and reads it back. load turns the grid into model
 * items, and store rebuilds a grid from the items, telling switches from plain text by whether an
 * item is checkable. The hidden title row and selector column stay in the model, so they survive
 * the round trip. setEnabled only records a flag that the next load applies.
 */
#include "forms/admin/rulesets/check_box_table_gui.h"

#include "content/part_writing/rules/options/check_box_table_option.h"
#include "widget/delegates/centered_check_box.h"

#include <QtGui/QStandardItemModel>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTableView>

#include <utility>

namespace TPartWriting {

// The model has no parent and is freed only by this object. The delegate is also a child of the
// view, so this object must go before the view does, or the delegate would be deleted twice.
CheckBoxTableGui::CheckBoxTableGui(CheckBoxTableOption *boundOption, QTableView *boundView)
    : option(boundOption)
    , tableView(boundView)
    , model(new QStandardItemModel)
    , delegate(new TCenteredCheckBox(boundView))
{
    tableView->setModel(model);
    tableView->verticalHeader()->hide();
    tableView->setAlternatingRowColors(true);
    tableView->setItemDelegate(delegate);
}

// Ownership moves with the two pointers, and nulling them in the source keeps its destructor from
// freeing them. The source must not be loaded or stored afterwards, as both use the model
// unchecked.
CheckBoxTableGui::CheckBoxTableGui(CheckBoxTableGui &&other) noexcept
    : option(other.option)
    , tableView(other.tableView)
    , model(std::exchange(other.model, nullptr))
    , delegate(std::exchange(other.delegate, nullptr))
    , itemsEnabled(other.itemsEnabled)
{
}

CheckBoxTableGui &CheckBoxTableGui::operator=(CheckBoxTableGui &&other) noexcept
{
    // Without this test a self-move would delete the model and delegate it is about to keep.
    if (this == &other)
        return *this;
    delete delegate;
    delete model;
    option = other.option;
    tableView = other.tableView;
    model = std::exchange(other.model, nullptr);
    delegate = std::exchange(other.delegate, nullptr);
    itemsEnabled = other.itemsEnabled;
    return *this;
}

CheckBoxTableGui::~CheckBoxTableGui()
{
    delete delegate;
    delete model;
}

void CheckBoxTableGui::load()
{
    model->clear();
    if (!option)
        return;
    const CheckBoxGrid &grid = option->grid;
    if (grid.cells.isEmpty() || grid.rows <= 0 || grid.columns <= 0)
        return;
    // The first row of cells serves as header labels and is also added as row 0 below. A grid of 3
    // rows and 4 columns gives 4 labels and 3 model rows, of which 2 stay visible.
    model->setHorizontalHeaderLabels(grid.cells.mid(0, grid.columns));
    for (int row = 0; row < grid.rows; ++row) {
        QList<QStandardItem *> items;
        for (int column = 0; column < grid.columns; ++column) {
            const QString cell = grid.cell(row, column);
            auto *item = new QStandardItem;
            item->setData(QVariant::fromValue(Qt::Alignment(Qt::AlignCenter)), Qt::TextAlignmentRole);
            if (cell == CheckBoxOption::onText() || cell == CheckBoxOption::offText()) {
                item->setCheckable(true);
                item->setCheckState(cell == CheckBoxOption::onText() ? Qt::Checked : Qt::Unchecked);
                item->setEnabled(itemsEnabled);
            } else {
                item->setText(cell);
            }
            items.append(item);
        }
        model->appendRow(items);
    }
    tableView->verticalScrollBar()->hide();
    tableView->resizeColumnsToContents();
    tableView->horizontalHeader()->setStretchLastSection(true);
    // Hiding comes after the rows are appended, because the view can only hide sections that
    // exist.
    tableView->setRowHidden(0, true);
    tableView->setColumnHidden(0, true);
    // The minimum height covers the header, the scroll bar and the visible rows, so the table fits
    // without vertical scrolling.
    int height = tableView->horizontalScrollBar()->height() + tableView->horizontalHeader()->height();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (!tableView->isRowHidden(row))
            height += tableView->rowHeight(row);
    }
    tableView->setMinimumHeight(height);
}

void CheckBoxTableGui::store()
{
    CheckBoxGrid table;
    for (int row = 0; row < model->rowCount(); ++row) {
        const int columns = model->columnCount();
        for (int column = 0; column < columns; ++column) {
            const QStandardItem *item = model->item(row, column);
            if (item && item->isCheckable())
                table.cells.append(item->checkState() == Qt::Checked ? CheckBoxOption::onText()
                                                                     : CheckBoxOption::offText());
            else
                table.cells.append(item ? item->text() : QString());
        }
        ++table.rows;
        table.columns = columns;
    }
    if (!option)
        return;
    // An empty model, as load leaves it for an empty grid, stores the default grid instead of an
    // empty one.
    if (!table.cells.isEmpty() && table.rows > 0 && table.columns > 0)
        option->grid = table;
    else
        option->grid = option->defaultGrid;
}

void CheckBoxTableGui::setEnabled(bool on)
{
    itemsEnabled = on;
}

} // namespace TPartWriting
