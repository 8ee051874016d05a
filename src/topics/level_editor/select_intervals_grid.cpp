/*
 * Wraps a table, its title and two buttons, and leaves the table's contents to a controller. Table
 * and header signals go straight to the controller, whose intervalChanged is passed on as this
 * widget's own signal. Both buttons end in setAllChecked.
 */
#include "topics/level_editor/select_intervals_grid.h"

#include "topics/level_editor/select_intervals_grid_controller.h"

#include "ui_select_intervals_grid.h"

#include <QtWidgets/QHeaderView>

TSelectIntervalsGrid::TSelectIntervalsGrid(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::intervals_grid>())
{
    ui->setupUi(this);
    ui->title->hide();
    // The controller makes the table its parent and is deleted with it, so the raw pointer needs
    // no delete here.
    controller = new TSelectIntervalsGridController(ui->grid);
    connect(ui->grid, &QTableWidget::itemChanged, controller, &TSelectIntervalsGridController::on_grid_itemChanged);
    connect(ui->grid, &TTableWidget::resized, controller, &TSelectIntervalsGridController::on_grid_resized);
    connect(ui->grid->horizontalHeader(), &QHeaderView::sectionDoubleClicked, controller,
            &TSelectIntervalsGridController::column_select);
    connect(controller, &TSelectIntervalsGridController::intervalChanged, this,
            &TSelectIntervalsGrid::intervalChanged);
}

TSelectIntervalsGrid::~TSelectIntervalsGrid() = default;

void TSelectIntervalsGrid::showIntervals(const TLevelIntervalGroup &block)
{
    controller->showIntervals(block);
}

void TSelectIntervalsGrid::scrapeIntervals(TLevelIntervalGroup &block)
{
    controller->scrapeIntervals(block);
}

QString TSelectIntervalsGrid::title() const
{
    return ui->title->text();
}

void TSelectIntervalsGrid::setTitle(const QString &title)
{
    ui->title->setText(title);
    // An empty title hides the label, so that it takes no room in the layout.
    ui->title->setHidden(title.isEmpty());
}

void TSelectIntervalsGrid::showEvent(QShowEvent *event)
{
    // Column 0 holds the interval names and stretches over the remaining width, so fitting starts
    // with the first group column.
    for (int column = 1; column < ui->grid->columnCount(); ++column)
        ui->grid->fitColumnToHeader(column);
    QWidget::showEvent(event);
}

void TSelectIntervalsGrid::on_bSelect_clicked()
{
    controller->setAllChecked(true);
}

void TSelectIntervalsGrid::on_bClear_clicked()
{
    controller->setAllChecked(false);
}
