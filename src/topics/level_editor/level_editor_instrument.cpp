/*
 * Moves instruments between the families of the catalogue and a list of chosen ones.
 * setInstruments builds mFamilies from the offered instruments, fills the included list and picks
 * a start row; showGroup then lists that family without what is already included. A row of the
 * group list doubles as an index into mFamilies, so the two must stay in the same order. mFilling
 * keeps row changes made while lists are rebuilt from starting another showGroup.
 * selectedInstruments reads the included list back into catalogue objects.
 */
#include "topics/level_editor/level_editor_instrument.h"

#include "content/reference/instrument_data.h"
#include "widget/forms/dpi_scale.h"

#include "ui_level_editor_instrument.h"

#include <QtCore/QScopedValueRollback>

#include <cmath>

namespace {

// Rounds to the nearest pixel, halves away from zero: a width of 150 at scale 1.25 gives 187.5 and
// so 188. A 0 stays 0, which leaves that direction without a minimum.
QSize scaled(const QSize &size, double scale)
{
    return {int(std::lround(size.width() * scale)), int(std::lround(size.height() * scale))};
}

} // namespace

TLevelEditorInstrument::TLevelEditorInstrument(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formLevelEditorInstrument>())
{
    const QScopedValueRollback guard(mFilling, true);
    ui->setupUi(this);
    const double scale = dpiScaleForDevice(this);
    setMinimumSize(scaled({0, 220}, scale));
    ui->groupList->setMinimumSize(scaled({150, 0}, scale));
    ui->availableList->setMinimumSize(scaled({170, 0}, scale));
    ui->includedList->setMinimumSize(scaled({170, 0}, scale));
    // Both slots ignore the item the signal carries and work on the list's current row, so a
    // double click and the button share one path.
    connect(ui->availableList, &QListWidget::itemDoubleClicked, this, &TLevelEditorInstrument::on_btnInclude_clicked);
    connect(ui->includedList, &QListWidget::itemDoubleClicked, this, &TLevelEditorInstrument::on_btnExclude_clicked);
    updateButtons();
}

TLevelEditorInstrument::~TLevelEditorInstrument() = default;

void TLevelEditorInstrument::on_btnExclude_clicked()
{
    const int row = ui->includedList->currentRow();
    if (row < 0) {
        updateButtons();
        return;
    }
    // takeItem hands the item over to the caller, hence the delete. The refill that follows brings
    // the instrument back into the available list if it belongs to the family shown.
    delete ui->includedList->takeItem(row);
    showGroup(ui->groupList->currentRow());
}

void TLevelEditorInstrument::on_btnInclude_clicked()
{
    const int row = ui->availableList->currentRow();
    if (row >= 0) {
        // The taken item belongs to this method, so its text and number must be read before it is
        // deleted.
        QListWidgetItem *item = ui->availableList->takeItem(row);
        const int number = ui->availableList->itemValue(item);
        ui->includedList->addValue(item->text(), number);
        delete item;
        // The included list decides where the new entry goes, so its row is looked up by number
        // instead of being taken as the last one.
        ui->includedList->setCurrentRow(ui->includedList->rowOfValue(number));
    }
    updateButtons();
}

void TLevelEditorInstrument::on_groupList_currentRowChanged(int row)
{
    if (!mFilling)
        showGroup(row);
}

void TLevelEditorInstrument::selectedInstruments(TInstrumentList &instruments) const
{
    instruments.clear();
    const TInstrumentList &catalogue = TInstrumentData::instance().instruments;
    for (int row = 0; row < ui->includedList->count(); ++row) {
        // A number the catalogue does not know is left out of the result.
        if (QSharedPointer<TInstrument> instrument = catalogue.findByNum(ui->includedList->rowValue(row)))
            instruments.append(instrument);
    }
}

void TLevelEditorInstrument::setInstruments(const TInstrumentList &offered, const TInstrumentList &selected)
{
    // Held as a pointer because removing the empty families later shifts the indices. It outlives
    // the guarded block, as the row is selected after mFilling is released.
    QSharedPointer<TInstrumentGroup> first;
    {
        const QScopedValueRollback guard(mFilling, true);
        ui->groupList->clear();
        ui->availableList->clear();
        ui->includedList->clear();
        mFamilies.clear();
        for (const QSharedPointer<TInstrumentGroup> &group : std::as_const(TInstrumentData::instance().groups)) {
            // New group objects take the name and number, so that appending offered instruments
            // leaves the shared catalogue groups untouched.
            auto family = QSharedPointer<TInstrumentGroup>::create();
            family->number = group->number;
            family->name = group->name;
            mFamilies.append(family);
        }
        for (const QSharedPointer<TInstrument> &instrument : offered) {
            const bool isSelected = selected.indexOfNum(instrument->number) >= 0;
            for (const int groupNum : std::as_const(instrument->groups)) {
                const int index = indexOfGroupNum(mFamilies, groupNum);
                if (index < 0)
                    continue;
                mFamilies.at(index)->instruments.append(instrument);
                // Keeps the earliest family in catalogue order that holds a selected instrument:
                // with selected ones at indices 4 and 2, the page opens on 2.
                if (isSelected && (!first || index < mFamilies.indexOf(first)))
                    first = mFamilies.at(index);
            }
        }
        mFamilies.removeIf([](const QSharedPointer<TInstrumentGroup> &family) { return family->instruments.isEmpty(); });
        for (const QSharedPointer<TInstrumentGroup> &family : std::as_const(mFamilies))
            ui->groupList->addValue(family->name.text(), family->number);
        // Selected instruments are listed even if they are not offered; once excluded, such a one
        // has no family to return to.
        for (const QSharedPointer<TInstrument> &instrument : selected)
            ui->includedList->addValue(instrument->name.text(), instrument->number);
    }
    if (!first && !mFamilies.isEmpty())
        first = mFamilies.constFirst();
    const int row = first ? int(mFamilies.indexOf(first)) : -1;
    // Setting the row that is already current emits no signal, so the family is shown directly.
    // This also covers -1 for no families, which empties the available list.
    if (row == ui->groupList->currentRow()) {
        showGroup(row);
    } else {
        ui->groupList->setCurrentRow(row);
        ui->groupList->scrollToItem(ui->groupList->item(row));
    }
}

void TLevelEditorInstrument::showGroup(int row)
{
    const QScopedValueRollback guard(mFilling, true);
    ui->availableList->clear();
    if (row >= 0 && row < mFamilies.size()) {
        for (const QSharedPointer<TInstrument> &instrument : std::as_const(mFamilies.at(row)->instruments)) {
            if (ui->includedList->rowOfValue(instrument->number) < 0)
                ui->availableList->addValue(instrument->name.text(), instrument->number);
        }
        ui->availableList->setCurrentRow(0);
    }
    updateButtons();
}

void TLevelEditorInstrument::updateButtons()
{
    // The buttons follow the counts, not the current row, which is why both slots check for a row
    // themselves.
    ui->btnInclude->setEnabled(ui->availableList->count() > 0);
    ui->btnExclude->setEnabled(ui->includedList->count() > 0);
}
