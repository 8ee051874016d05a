/*
 * Wraps a check list of two tonalities and turns its events into two separate signals, one for
 * ticks and one for the current item. The updating flag silences tick reports while the class
 * itself changes the list; selection reports are not filtered by it.
 */
#include "topics/level_editor/select_tonalities.h"

#include "content/music/tonality.h"

#include "ui_select_tonalities.h"

#include <QtCore/QScopedValueRollback>

TSelectTonalities::TSelectTonalities(QWidget *parent)
    : QGroupBox(parent)
    , ui(std::make_unique<Ui::select_tonalities>())
{
    // Filling the list may toggle items; the guard keeps that quiet and restores the flag on
    // leaving the constructor.
    const QScopedValueRollback guard(updating, true);
    ui->setupUi(this);
    // Fixed words on purpose: the tonality names of the stored levels.
    ui->tonalities->addValue(QStringLiteral("Major"), TTonalityNS::tonMajor, false, true);
    ui->tonalities->addValue(QStringLiteral("Minor"), TTonalityNS::tonMinor, false, true);
}

TSelectTonalities::~TSelectTonalities() = default;

int TSelectTonalities::currentTonality() const
{
    return qMax(0, ui->tonalities->currentValue(0));
}

int TSelectTonalities::setCurrentTonality(int tonality)
{
    // A tonality that is not in the list gives a negative row, which becomes row 0.
    const int row = qMax(0, ui->tonalities->rowOfValue(tonality));
    ui->tonalities->selectRow(row);
    return row;
}

bool TSelectTonalities::isTonalityChecked(int tonality) const
{
    const int row = ui->tonalities->rowOfValue(tonality);
    return row >= 0 && ui->tonalities->rowChecked(row);
}

void TSelectTonalities::setTonalityChecked(int tonality, bool checked)
{
    const QScopedValueRollback guard(updating, true);
    const int row = ui->tonalities->rowOfValue(tonality);
    if (row >= 0)
        ui->tonalities->setRowChecked(row, checked);
}

void TSelectTonalities::showEvent(QShowEvent *event)
{
    ui->tonalities->setMinimumWidth(ui->tonalities->sizeHintForColumn(0) + 20);
    QGroupBox::showEvent(event);
}

// setupUi connects this slot and the next by their names, so renaming either one, or the list in
// the form, breaks the connection.
void TSelectTonalities::on_tonalities_itemToggled()
{
    if (!updating)
        emit tonalityChecked();
}

void TSelectTonalities::on_tonalities_itemSelected()
{
    emit currentTonalityChanged();
}
