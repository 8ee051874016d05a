/*
 * Moves the instrument choice between the level and the selector. The offered list is filled once
 * on construction; showLevel gives it to the selector with the level's own instruments, and
 * saveLevel writes the selection back into the level.
 */
#include "topics/z_insrec/z_insrec_level_editor.h"

#include "content/reference/instrument_data.h"
#include "topics/level_editor/level_editor_instrument.h"
#include "topics/z_insrec/z_insrec_level.h"

#include "ui_z_insrec_level_editor.h"

#include <QtCore/QCoreApplication>

TZInsRecLevelEditor::TZInsRecLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZInsRecEditForm>())
{
    ui->setupUi(this);
    TInstrumentData::instance().instruments.withSounds(mOffered);
}

TZInsRecLevelEditor::~TZInsRecLevelEditor() = default;

void TZInsRecLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
    // The tab is found through its page, so the title does not depend on tab order.
    setTabText(indexOf(ui->customPage), QCoreApplication::translate("TZInsRecEditForm", "Custom Level"));
}

TLevelEditorInstrument *TZInsRecLevelEditor::instrumentSelector() const
{
    return ui->selectInstruments;
}

TZInsRecLevel *TZInsRecLevelEditor::recognitionLevel() const
{
    // Null when there is no level or it is of another type; showing and saving then do nothing.
    return qobject_cast<TZInsRecLevel *>(level());
}

void TZInsRecLevelEditor::showLevel()
{
    if (const TZInsRecLevel *current = recognitionLevel())
        ui->selectInstruments->setInstruments(mOffered, current->instruments.instruments);
}

void TZInsRecLevelEditor::saveLevel()
{
    TZInsRecLevel *current = recognitionLevel();
    if (!current)
        return;
    ui->selectInstruments->selectedInstruments(current->instruments.instruments);
    // Set on every save, even when the selection is unchanged.
    current->childrenModified = true;
}
