/*
 * Shows a cadence level in the form and writes the form back to it. The two cadence lists are
 * rebuilt from TZCadLevel's texts whenever their switch is clicked, and a row's value is the index
 * that the level stores. Rebuilding loses the ticks, so showLevel sets the switches and the
 * terminology first, then rebuilds the lists, then ticks the stored cadences. The slots for the
 * minor-only cadence and the minor key box keep those two controls in agreement.
 */
#include "topics/z_cad/z_cad_level_editor.h"

#include "content/reference/cadence_terminology.h"
#include "topics/z_cad/z_cad_level.h"
#include "topics/z_cad/z_cad_logging.h"

#include "ui_z_cad_level_editor.h"

#include <QtCore/QMetaEnum>

TZCadLevelEditor::TZCadLevelEditor(QWidget *parent)
    : TLevelEditor(parent)
    , ui(std::make_unique<Ui::TZCadEditForm>())
{
    ui->setupUi(this);
    // setupUi connects the other slots by their on_object_signal names. These three buttons share
    // one slot that is named after another object, so they are connected by hand.
    for (QRadioButton *button : {ui->term_uk, ui->term_us_perf_auth, ui->term_us_auth})
        connect(button, &QRadioButton::clicked, this, &TZCadLevelEditor::on_identifyNames_clicked);
}

TZCadLevelEditor::~TZCadLevelEditor() = default;

TZCadLevel *TZCadLevelEditor::cadenceLevel() const
{
    return qobject_cast<TZCadLevel *>(level());
}

void TZCadLevelEditor::retranslateUi()
{
    ui->retranslateUi(this);
}

// The result 2 also covers the state with no button checked, which showLevel leaves after an
// out-of-range terminology.
int TZCadLevelEditor::selectedTerminology() const
{
    if (ui->term_uk->isChecked())
        return 0;
    if (ui->term_us_perf_auth->isChecked())
        return 1;
    return 2;
}

void TZCadLevelEditor::on_identifyNames_clicked()
{
    const bool on = ui->identifyNames->isChecked();
    ui->terminologyBox->setEnabled(on);
    ui->cadenceNameList->setEnabled(on);
    // Cleared in both cases, so a switched-off list has no rows and no ticks.
    ui->cadenceNameList->clear();
    if (!on)
        return;
    // The tonality argument plays no part when names are asked for.
    const QStringList texts = TZCadLevel::cadenceTextList(true, selectedTerminology(), 0);
    for (int i = 0; i < texts.size(); ++i)
        ui->cadenceNameList->addValue(texts.at(i), i, false);
}

void TZCadLevelEditor::on_identifyNumbers_clicked()
{
    const bool on = ui->identifyNumbers->isChecked();
    ui->cadenceNumList->setEnabled(on);
    ui->cadenceNumList->clear();
    if (!on)
        return;
    // Tonality 0 gives rows with both forms, such as "IV - I (iv - i)"; the terminology is not
    // used for numbers.
    const QStringList texts = TZCadLevel::cadenceTextList(false, 0, 0);
    for (int i = 0; i < texts.size(); ++i)
        ui->cadenceNumList->addValue(texts.at(i), i, false);
}

void TZCadLevelEditor::on_cadenceNumList_itemToggled(int index, bool checked)
{
    // setChecked does not emit clicked, so on_keyMinor_clicked does not run in answer to this.
    if (index == TZCadLevel::MinorOnlyNumber && checked)
        ui->keyMinor->setChecked(true);
}

void TZCadLevelEditor::on_keyMinor_clicked()
{
    // The list is empty while chord numbers are off, so the count has to exceed 7 before row 7 can
    // be touched.
    if (!ui->keyMinor->isChecked() && ui->cadenceNumList->count() > TZCadLevel::MinorOnlyNumber)
        ui->cadenceNumList->setRowChecked(TZCadLevel::MinorOnlyNumber, false);
}

void TZCadLevelEditor::showLevel()
{
    const TZCadLevel *current = cadenceLevel();
    if (!current)
        return;
    ui->keyMajor->setChecked(current->major);
    ui->keyMinor->setChecked(current->minor);
    ui->identifyNames->setChecked(current->cadenceNames);
    ui->identifyNumbers->setChecked(current->cadenceNums);
    ui->play_one->setChecked(current->playMethods[TZCadLevel::PlayOne]);
    ui->play_one_melody->setChecked(current->playMethods[TZCadLevel::PlayOneMelody]);
    ui->play_two_melody->setChecked(current->playMethods[TZCadLevel::PlayTwoMelody]);
    QRadioButton *terms[] = {ui->term_uk, ui->term_us_perf_auth, ui->term_us_auth};
    // The range check guards the index into terms, which has three entries.
    if (current->terminology >= 0 && current->terminology <= 2) {
        terms[current->terminology]->setChecked(true);
    } else {
        const QMetaEnum names = QMetaEnum::fromType<TCadenceTerminologyNS::TCadenceTerminology>();
        // valueToKey returns null for a value without a key, and the plain number is logged in
        // that case.
        qCWarning(lcDrillCadence).noquote() << "ZCadLevelEditor.showLevel: Invalid terminology value"
                                            << (names.valueToKey(current->terminology)
                                                    ? names.valueToKey(current->terminology)
                                                    : QByteArray::number(current->terminology).constData());
        // An auto-exclusive group refuses to uncheck its checked button, so exclusivity is lifted
        // while each button is cleared.
        for (QRadioButton *button : terms) {
            button->setAutoExclusive(false);
            button->setChecked(false);
            button->setAutoExclusive(true);
        }
    }
    // Both calls read the switches and the terminology set above, and setChecked alone does not
    // trigger them through clicked.
    on_identifyNames_clicked();
    on_identifyNumbers_clicked();
    if (current->cadenceNames)
        ui->cadenceNameList->setCheckedValues(current->nameIndexes);
    if (current->cadenceNums)
        ui->cadenceNumList->setCheckedValues(current->numberIndexes);
}

void TZCadLevelEditor::saveLevel()
{
    TZCadLevel *current = cadenceLevel();
    if (!current)
        return;
    current->major = ui->keyMajor->isChecked();
    current->minor = ui->keyMinor->isChecked();
    current->cadenceNames = ui->identifyNames->isChecked();
    current->cadenceNums = ui->identifyNumbers->isChecked();
    current->playMethods[TZCadLevel::PlayOne] = ui->play_one->isChecked();
    current->playMethods[TZCadLevel::PlayOneMelody] = ui->play_one_melody->isChecked();
    current->playMethods[TZCadLevel::PlayTwoMelody] = ui->play_two_melody->isChecked();
    current->terminology = selectedTerminology();
    // A kind of question that is switched off is saved with an empty list.
    current->nameIndexes = current->cadenceNames ? ui->cadenceNameList->checkedValues() : QList<int>();
    current->numberIndexes = current->cadenceNums ? ui->cadenceNumList->checkedValues() : QList<int>();
}
