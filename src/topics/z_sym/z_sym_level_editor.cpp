/*
 * Fills a selector with all symbols or those of one category and carries the choice between it and
 * the level. Both radio buttons and the combo box lead to fillSymbols(true), which saves the
 * choice into the level, rebuilds the selector and selects the choice again from the level.
 * mLoading mutes these slots while code, not the user, changes the controls.
 */
#include "topics/z_sym/z_sym_level_editor.h"

#include "content/music/duration.h"
#include "content/reference/symbol.h"
#include "core/drill_settings.h"
#include "topics/drill/drill.h"
#include "topics/z_sym/z_sym_level.h"

#include "ui_z_sym_level_editor.h"

#include <cmath>

TZSymLevelEditor::TZSymLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZSymEditForm>())
{
    // setupUi connects the on_ slots by name, so filling the combo box already calls one of them.
    // The flag holds refills back until the single one at the end of the constructor.
    mLoading = true;
    mRhythmUS = TDrillSettings::current().rhythmTerminology == TDuration::American;
    ui->setupUi(this);
    const double scale = uiScale();
    ui->selectAvailable->setMinimumSize(int(std::lround(600 * scale)), int(std::lround(300 * scale)));
    ui->rbSymbolsAll->setChecked(true);
    fillFilter();
    mLoading = false;
    fillSymbols(false);
}

TZSymLevelEditor::~TZSymLevelEditor() = default;

void TZSymLevelEditor::fillFilter()
{
    // The former value is put back instead of false, because the constructor calls this while it
    // is still loading.
    const bool loading = mLoading;
    mLoading = true;
    ui->lbSymbolFilter->clear();
    ui->lbSymbolFilter->addItems(TSymbolData::categoryValues());
    ui->lbSymbolFilter->setCurrentIndex(0);
    mLoading = loading;
}

void TZSymLevelEditor::retranslateUi()
{
    // Clearing the combo box loses its index, so it is kept here and set again on the new texts.
    const int index = ui->lbSymbolFilter->currentIndex();
    const bool loading = mLoading;
    mLoading = true;
    ui->retranslateUi(this);
    ui->lbSymbolFilter->clear();
    ui->lbSymbolFilter->addItems(TSymbolData::categoryValues());
    ui->lbSymbolFilter->setCurrentIndex(index);
    mLoading = loading;
}

TSelectAvailable *TZSymLevelEditor::symbolSelector() const
{
    return ui->selectAvailable;
}

QRadioButton *TZSymLevelEditor::allButton() const
{
    return ui->rbSymbolsAll;
}

QRadioButton *TZSymLevelEditor::filteredButton() const
{
    return ui->rbSymbolFiltered;
}

QComboBox *TZSymLevelEditor::filterBox() const
{
    return ui->lbSymbolFilter;
}

TZSymLevel *TZSymLevelEditor::symbolLevel() const
{
    return qobject_cast<TZSymLevel *>(level());
}

void TZSymLevelEditor::showLevel()
{
    if (const TDrill *current = drill())
        mRhythmUS = current->options.isRhythmUS();
    // Nothing is saved here: the selector may still hold an earlier choice, which would overwrite
    // the symbols of the level to be shown.
    fillSymbols(false);
}

void TZSymLevelEditor::saveLevel()
{
    TZSymLevel *current = symbolLevel();
    if (!current)
        return;
    const QList<int> chosen = ui->selectAvailable->selectedValues();
    // Compared before setSymbols replaces the list, as no difference would be left afterwards.
    // Order counts: 3, 5 differs from 5, 3.
    if (chosen != TSymbolData::nums(current->symbols()))
        current->childrenModified = true;
    current->setSymbols(TSymbolData::instance().fromNums(chosen));
}

void TZSymLevelEditor::fillSymbols(bool save)
{
    TZSymLevel *current = symbolLevel();
    if (save && current)
        saveLevel();
    // The combo index is itself the category, so index 2 lists category 2, and -1 lists them all.
    // This and the chosen numbers are read after the save, so they include the latest picks.
    const int filter = ui->rbSymbolsAll->isChecked() ? -1 : ui->lbSymbolFilter->currentIndex();
    const QList<int> chosen = current ? TSymbolData::nums(current->symbols()) : QList<int>();
    const int terminology = mRhythmUS ? TDuration::American : TDuration::British;
    TSelectAvailable *select = ui->selectAvailable;
    select->clear();
    for (const auto &symbol : std::as_const(TSymbolData::instance().symbols)) {
        // A chosen symbol passes whatever the filter: with filter 1, a chosen symbol of category 3
        // is still added, so the selection restored below finds its entry.
        if (filter != -1 && symbol->category != filter && !chosen.contains(symbol->number))
            continue;
        // The question texts ask "What does this symbol mean?"; the right meaning names it.
        select->addItem(symbol->number, TDuration::expandTags(symbol->correctAnswer(), terminology), false);
    }
    select->sortItems(Qt::AscendingOrder);
    if (current)
        select->setSelectedValues(chosen);
}

void TZSymLevelEditor::on_rbSymbolsAll_clicked()
{
    ui->lbSymbolFilter->setEnabled(false);
    if (!mLoading)
        fillSymbols(true);
}

void TZSymLevelEditor::on_rbSymbolFiltered_clicked()
{
    ui->lbSymbolFilter->setEnabled(true);
    if (!mLoading)
        fillSymbols(true);
}

void TZSymLevelEditor::on_lbSymbolFilter_currentIndexChanged(int)
{
    if (!mLoading)
        fillSymbols(true);
}
