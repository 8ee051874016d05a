/*
 * Copies a modulation level into the page's controls with showLevel and back with saveLevel. The
 * check boxes for the modulations are held in a list whose positions are the level's flag indexes,
 * so both directions are simple loops. The edits reach the level only when saveLevel runs.
 */
#include "topics/z_mod/z_mod_level_editor.h"

#include "topics/z_mod/z_mod_level.h"

#include "ui_z_mod_level_editor.h"

#include <QtWidgets/QCheckBox>
#include <QtWidgets/QStyle>

namespace {

// Removing and reapplying the style makes the widget take up style rules that depend on its
// current properties.
void repolish(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
}

} // namespace

TZModLevelEditor::TZModLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZModEditForm>())
{
    ui->setupUi(this);
    // The order must follow ModulationColumns in the level; a box out of place would edit another
    // modulation's flag. The list can be filled only after setupUi has created the boxes.
    mTypeBoxes = {ui->maj_maj_sub, ui->maj_maj_dom, ui->maj_rel_min, ui->maj_min_sup, ui->min_min_dom,
                  ui->min_min_sub, ui->min_maj_ton, ui->min_rel_maj, ui->min_maj_nat};
    repolish(ui->btnModSelect);
    repolish(ui->btnModClear);
}

TZModLevelEditor::~TZModLevelEditor() = default;

void TZModLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZModLevel *TZModLevelEditor::modLevel() const
{
    // Null when there is no level or it is of another class, which showLevel and saveLevel treat
    // as nothing to do.
    return qobject_cast<TZModLevel *>(level());
}

// Qt connects this slot to btnModSelect by its name, so renaming either one alone breaks the
// button. Disabled boxes keep their state.
void TZModLevelEditor::on_btnModSelect_clicked()
{
    for (QCheckBox *box : std::as_const(mTypeBoxes)) {
        if (box->isEnabled())
            box->setChecked(true);
    }
}

void TZModLevelEditor::on_btnModClear_clicked()
{
    for (QCheckBox *box : std::as_const(mTypeBoxes)) {
        if (box->isEnabled())
            box->setChecked(false);
    }
}

void TZModLevelEditor::showLevel()
{
    const TZModLevel *current = modLevel();
    if (!current)
        return;
    for (int i = 0; i < mTypeBoxes.size(); ++i)
        mTypeBoxes.at(i)->setChecked(current->modulationTypes[std::size_t(i)]);
    ui->ask_modtype->setChecked(current->questionTypes[0]);
    ui->ask_finalkey->setChecked(current->questionTypes[1]);
    // The list position is the count itself, so entry 3 has to stand for three sharps and entry 0
    // for none; saveLevel relies on the same rule.
    ui->SharpList->setCurrentIndex(current->sharps);
    ui->FlatList->setCurrentIndex(current->flats);
    ui->show_key_sig->setChecked(current->showKeySignature);
}

void TZModLevelEditor::saveLevel()
{
    TZModLevel *current = modLevel();
    if (!current)
        return;
    for (int i = 0; i < mTypeBoxes.size(); ++i)
        current->modulationTypes[std::size_t(i)] = mTypeBoxes.at(i)->isChecked();
    current->questionTypes[0] = ui->ask_modtype->isChecked();
    current->questionTypes[1] = ui->ask_finalkey->isChecked();
    current->sharps = ui->SharpList->currentIndex();
    current->flats = ui->FlatList->currentIndex();
    current->showKeySignature = ui->show_key_sig->isChecked();
    // Set on every save, whether or not a value differs from before.
    current->valuesModified = true;
}
