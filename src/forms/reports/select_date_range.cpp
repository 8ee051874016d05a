#include "forms/reports/select_date_range.h"

#include "content/date_range.h"
#include "core/int_text_list.h"

#include "ui_select_date_range.h"

#include <QtCore/QSignalBlocker>

TSelectDateRange::TSelectDateRange(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::formSelectDateRange>())
{
    ui->setupUi(this);
    ui->presetRange->setSizeHint(QSize(20, 20));
    ui->presetRange->hide();
    connect(ui->dateStart, &QDateEdit::dateChanged, this, &TSelectDateRange::dateRangeChanged);
    connect(ui->dateFinish, &QDateEdit::dateChanged, this, &TSelectDateRange::dateRangeChanged);
}

TSelectDateRange::~TSelectDateRange() = default;

QDate TSelectDateRange::dateFrom() const
{
    return ui->dateStart->date();
}

QDate TSelectDateRange::dateTo() const
{
    return ui->dateFinish->date();
}

bool TSelectDateRange::isAllDates() const
{
    return presetValue() == TDateRange::srAll;
}

int TSelectDateRange::presetValue() const
{
    const int row = ui->presetRange->currentRow();
    if (row < 0)
        return ui->presetRange->defaultValue();
    return ui->presetRange->cellValue(row, 0);
}

void TSelectDateRange::scrollToPreset()
{
    if (QTableWidgetItem *item = ui->presetRange->currentItem())
        ui->presetRange->scrollToItem(item);
}

void TSelectDateRange::selectPreset(int value)
{
    if (ui->presetRange->rowCount() == 0)
        return;
    const int row = qMax(0, ui->presetRange->rowOfValue(value));
    // Through the selection model: a greyed "All" can still be chosen by the program.
    ui->presetRange->selectionModel()->setCurrentIndex(ui->presetRange->model()->index(row, 0),
                                                       QItemSelectionModel::ClearAndSelect);
}

void TSelectDateRange::setAllDatesAllowed(bool allowed)
{
    const int row = ui->presetRange->rowOfValue(TDateRange::srAll);
    if (row < 0)
        return;
    if (!allowed && ui->presetRange->currentRow() == row && row + 1 < ui->presetRange->rowCount())
        ui->presetRange->setCurrentCell(row + 1, 0);
    ui->presetRange->setCellFlags(row, 0, Qt::ItemIsEnabled, allowed);
}

void TSelectDateRange::setTitleGroup(const QString &title)
{
    setTitle(title);
}

void TSelectDateRange::showPresets()
{
    // The small hint only keeps the hidden list from widening the box.
    ui->presetRange->setSizeHint(QSize());
    ui->presetRange->show();
    {
        const QSignalBlocker blocker(ui->presetRange);
        ui->presetRange->setValueList(TDateRange::standardValues(), presetValue(), -1);
    }
    // The range chosen from the start shows its dates as a chosen one does, not the
    // editors' own empty date; the range itself did not change, so nothing is signalled.
    const int value = presetValue();
    const bool custom = value == TDateRange::srCustom;
    if (!custom) {
        TDateRange::standardDates(value, rangeFrom, rangeTo);
        const QSignalBlocker startBlocker(ui->dateStart);
        const QSignalBlocker finishBlocker(ui->dateFinish);
        ui->dateStart->setDate(rangeFrom);
        ui->dateFinish->setDate(rangeTo);
    }
    ui->dateStart->setEnabled(custom);
    ui->dateFinish->setEnabled(custom);
    ui->lblDateStart->setEnabled(custom);
    ui->lblDateFinish->setEnabled(custom);
}

QString TSelectDateRange::titleGroup() const
{
    return title();
}

void TSelectDateRange::on_presetRange_currentCellChanged()
{
    if (currentPreset == TDateRange::srCustom) {
        customFrom = ui->dateStart->date();
        customTo = ui->dateFinish->date();
    }
    const int value = presetValue();
    if (value == TDateRange::srCustom) {
        if (!customFrom.isValid()) {
            customFrom = ui->dateStart->date();
            customTo = ui->dateFinish->date();
        }
        rangeFrom = customFrom;
        rangeTo = customTo;
    } else {
        TDateRange::standardDates(value, rangeFrom, rangeTo);
    }
    ui->dateStart->setDate(rangeFrom);
    ui->dateFinish->setDate(rangeTo);
    const bool custom = value == TDateRange::srCustom;
    ui->dateStart->setEnabled(custom);
    ui->dateFinish->setEnabled(custom);
    ui->lblDateStart->setEnabled(custom);
    ui->lblDateFinish->setEnabled(custom);
    Q_EMIT dateRangeChanged();
    currentPreset = value;
}
