/*
 * Offers the global guitar symbols for selection and copies the selected numbers between the
 * selector and the level. The selector is filled once, in the constructor, so showLevel only has
 * to set what is selected. Without a level of this topic, showing and saving do nothing.
 */
#include "topics/z_guisym/z_guisym_level_editor.h"

#include "content/reference/guitar_symbol.h"
#include "topics/z_guisym/z_guisym_level.h"

#include "ui_z_guisym_level_editor.h"

#include <cmath>

TZGuiSymLevelEditor::TZGuiSymLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZGuiSymEditForm>())
{
    ui->setupUi(this);
    const double scale = uiScale();
    ui->symbols->setMinimumSize(int(std::lround(500 * scale)), int(std::lround(200 * scale)));
    for (const TGuitarSymbol *symbol : TGuitarSymbolData::instance())
        ui->symbols->addItem(symbol->number, symbol->description, false);
}

TZGuiSymLevelEditor::~TZGuiSymLevelEditor() = default;

void TZGuiSymLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TSelectAvailable *TZGuiSymLevelEditor::symbolSelector() const
{
    return ui->symbols;
}

TZGuiSymLevel *TZGuiSymLevelEditor::symbolLevel() const
{
    return qobject_cast<TZGuiSymLevel *>(level());
}

void TZGuiSymLevelEditor::showLevel()
{
    if (const TZGuiSymLevel *current = symbolLevel())
        ui->symbols->setSelectedValues(current->symbols);
}

void TZGuiSymLevelEditor::saveLevel()
{
    TZGuiSymLevel *current = symbolLevel();
    if (!current)
        return;
    const QList<int> chosen = ui->symbols->selectedValues();
    // The level is marked only if the selection differs, which spares rewriting unchanged rows.
    // Order counts in the comparison: 3, 5 against 5, 3 is a change. The symbols are child rows,
    // hence childrenModified.
    if (chosen != current->symbols) {
        current->symbols = chosen;
        current->childrenModified = true;
    }
}
