/*
 * Moves a level's two question flags and its instruments between the level object and the
 * controls. showLevel() fills the controls from the level and saveLevel() writes them back; both
 * do nothing when there is no level or it is of another type. The instruments on offer are
 * gathered once, in the constructor.
 */
#include "topics/z_inskey/z_inskey_level_editor.h"

#include "content/reference/instrument_data.h"
#include "topics/z_inskey/z_inskey_level.h"

#include "ui_z_inskey_level_editor.h"

TZInsKeyLevelEditor::TZInsKeyLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZInsKeyEditForm>())
{
    ui->setupUi(this);
    TInstrumentData::instance().instruments.withKeyRanges(mOffered);
}

TZInsKeyLevelEditor::~TZInsKeyLevelEditor() = default;

void TZInsKeyLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
    setTabText(indexOf(ui->customPage), tr("Custom Level"));
}

QCheckBox *TZInsKeyLevelEditor::commonKeyBox() const
{
    return ui->question1;
}

QCheckBox *TZInsKeyLevelEditor::otherKeysBox() const
{
    return ui->question2;
}

TLevelEditorInstrument *TZInsKeyLevelEditor::instrumentPage() const
{
    return ui->selectInstruments;
}

TZInsKeyLevel *TZInsKeyLevelEditor::keyLevel() const
{
    return qobject_cast<TZInsKeyLevel *>(level());
}

void TZInsKeyLevelEditor::showLevel()
{
    const TZInsKeyLevel *current = keyLevel();
    if (!current)
        return;
    ui->question1->setChecked(current->questions.at(0));
    ui->question2->setChecked(current->questions.at(1));
    ui->selectInstruments->setInstruments(mOffered, current->instruments.instruments);
}

void TZInsKeyLevelEditor::saveLevel()
{
    TZInsKeyLevel *current = keyLevel();
    if (!current)
        return;
    current->questions[0] = ui->question1->isChecked();
    current->questions[1] = ui->question2->isChecked();
    TInstrumentList chosen;
    ui->selectInstruments->selectedInstruments(chosen);
    // The lists are compared by instrument numbers and childrenModified is set only on a
    // difference, so an untouched selection does not mark the children as changed. The flag is not
    // cleared here.
    if (chosen.numbers() != current->instruments.instruments.numbers()) {
        current->instruments.instruments = chosen;
        current->childrenModified = true;
    }
}
