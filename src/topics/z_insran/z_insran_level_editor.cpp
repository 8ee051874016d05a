/*
 * Copies a level's range switches and instruments into the widgets and back again. showLevel fills
 * the widgets and saveLevel reads them; both get the level from rangeLevel and do nothing without
 * one. The pool of instruments is built once in the constructor and handed to the selector at each
 * showLevel.
 */
#include "topics/z_insran/z_insran_level_editor.h"

#include "content/reference/instrument_data.h"
#include "topics/level_editor/level_editor_instrument.h"
#include "topics/z_insran/z_insran_level.h"

#include "ui_z_insran_level_editor.h"

TZInsRanLevelEditor::TZInsRanLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZInsRanEditForm>())
{
    ui->setupUi(this);
    TInstrumentData::instance().instruments.withRanges(mPool);
}

TZInsRanLevelEditor::~TZInsRanLevelEditor() = default;

void TZInsRanLevelEditor::retranslateUi()
{
    ui->rangeBox->setTitle(tr("Range options"));
    ui->range_comfortable->setText(tr("Comfortable"));
    ui->range_pro->setText(tr("Professional"));
    setTabText(indexOf(ui->customPage), tr("Custom Level"));
}

QCheckBox *TZInsRanLevelEditor::comfortableBox() const
{
    return ui->range_comfortable;
}

QCheckBox *TZInsRanLevelEditor::professionalBox() const
{
    return ui->range_pro;
}

TLevelEditorInstrument *TZInsRanLevelEditor::instrumentSelector() const
{
    return ui->selectInstruments;
}

TZInsRanLevel *TZInsRanLevelEditor::rangeLevel() const
{
    // The cast gives null both when no level is set and when it is of another type, so callers
    // need just one test.
    return qobject_cast<TZInsRanLevel *>(level());
}

void TZInsRanLevelEditor::showLevel()
{
    const TZInsRanLevel *current = rangeLevel();
    if (!current)
        return;
    ui->range_comfortable->setChecked(current->rangeTypes[0]);
    ui->range_pro->setChecked(current->rangeTypes[1]);
    ui->selectInstruments->setInstruments(mPool, current->instruments.instruments);
}

void TZInsRanLevelEditor::saveLevel()
{
    TZInsRanLevel *current = rangeLevel();
    if (!current)
        return;
    current->rangeTypes[0] = ui->range_comfortable->isChecked();
    current->rangeTypes[1] = ui->range_pro->isChecked();
    TInstrumentList chosen;
    ui->selectInstruments->selectedInstruments(chosen);
    // Only a changed selection replaces the list and sets childrenModified. If the level holds 3
    // and 7 and the same two come back, both stay untouched; 3 and 9 would replace the list. The
    // flag is not cleared here, so an earlier change stays marked.
    if (chosen.numbers() != current->instruments.instruments.numbers()) {
        current->instruments.instruments = chosen;
        current->childrenModified = true;
    }
}
