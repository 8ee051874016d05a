/*
 * Fills a pick list from the relation data once, when the form is built, and afterwards only moves
 * chord numbers between that list and the level. showLevel and saveLevel do nothing when the
 * current level is missing or belongs to another topic.
 */
#include "topics/z_choscarel/z_choscarel_level_editor.h"

#include "content/theory_reference/chord_scale_relation.h"
#include "topics/z_choscarel/z_choscarel_level.h"
#include "ui_z_choscarel_level_editor.h"
#include "widget/forms/dpi_scale.h"

#include <cmath>

namespace {

constexpr int JazzNameStyle = 2;

} // namespace

TZChoScaRelLevelEditor::TZChoScaRelLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZChoScaRelEditForm>())
{
    ui->setupUi(this);
    const double scale = dpiScaleForWidget(this);
    ui->selectAvailable->setMinimumSize(int(std::lround(500 * scale)), int(std::lround(220 * scale)));
    ui->selectAvailable->clear();
    // The chord number is the item's value, so selectedValues can go straight to setChordNumbers.
    for (const auto &relation : *TChordScaleRelationData::instance())
        ui->selectAvailable->addItem(relation->chord->chordNum, relation->chord->displayName(JazzNameStyle), false);
}

TZChoScaRelLevelEditor::~TZChoScaRelLevelEditor() = default;

void TZChoScaRelLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

TZChoScaRelLevel *TZChoScaRelLevelEditor::choScaRelLevel() const
{
    return qobject_cast<TZChoScaRelLevel *>(level());
}

void TZChoScaRelLevelEditor::showLevel()
{
    if (const TZChoScaRelLevel *current = choScaRelLevel())
        ui->selectAvailable->setSelectedValues(current->chordNumbers());
}

void TZChoScaRelLevelEditor::saveLevel()
{
    TZChoScaRelLevel *current = choScaRelLevel();
    if (!current)
        return;
    current->setChordNumbers(ui->selectAvailable->selectedValues());
    // Makes check apply its second test as well. It is set on each save, even when the selection
    // is the same as before.
    current->childrenModified = true;
}
