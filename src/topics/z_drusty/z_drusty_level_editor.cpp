/*
 * Shows a drum style level as one check box per style plus the accuracy, and writes both back on
 * save. Index n links the box, its label and the level's style. The boxes are looked up once in
 * the constructor and reused by the other methods.
 */
#include "topics/z_drusty/z_drusty_level_editor.h"

#include "topics/z_drusty/z_drusty_level.h"
#include "ui_z_drusty_level_editor.h"

#include <cmath>

TZDruStyLevelEditor::TZDruStyLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZDruStyEditForm>())
{
    ui->setupUi(this);
    // Boxes are found by object name, boxStyle0 upwards, and have to be known before retranslateUi
    // labels them.
    for (int n = 0; n < TDrumFile::styleCount; ++n)
        mBoxes[n] = ui->customPage->findChild<QCheckBox *>(QStringLiteral("boxStyle%1").arg(n));
    retranslateUi();
    ui->customPage->setMinimumWidth(int(std::lround(500 * uiScale())));
}

TZDruStyLevelEditor::~TZDruStyLevelEditor() = default;

void TZDruStyLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
    // The style names come from TDrumFile, so they are set again after the generated texts.
    for (int n = 0; n < TDrumFile::styleCount; ++n) {
        if (mBoxes[n])
            mBoxes[n]->setText(TDrumFile::styleNameOf(n));
    }
}

TZDruStyLevel *TZDruStyLevelEditor::styleLevel() const
{
    return qobject_cast<TZDruStyLevel *>(level());
}

void TZDruStyLevelEditor::showLevel()
{
    const TZDruStyLevel *current = styleLevel();
    if (!current)
        return;
    for (int n = 0; n < TDrumFile::styleCount; ++n)
        mBoxes[n]->setChecked(current->styles[n]);
    ui->selectRhythmAccuracy->setAccuracy(current->accuracy);
}

void TZDruStyLevelEditor::saveLevel()
{
    TZDruStyLevel *current = styleLevel();
    if (!current)
        return;
    for (int n = 0; n < TDrumFile::styleCount; ++n)
        current->styles[n] = mBoxes[n]->isChecked();
    current->accuracy = ui->selectRhythmAccuracy->accuracy();
    current->valuesModified = true;
}

// Disabled boxes keep their state, whichever button was pressed.
void TZDruStyLevelEditor::setEnabledBoxes(bool checked)
{
    for (QCheckBox *box : mBoxes) {
        if (box && box->isEnabled())
            box->setChecked(checked);
    }
}

void TZDruStyLevelEditor::on_btnAllSelect_clicked()
{
    setEnabledBoxes(true);
}

void TZDruStyLevelEditor::on_btnAllClear_clicked()
{
    setEnabledBoxes(false);
}
