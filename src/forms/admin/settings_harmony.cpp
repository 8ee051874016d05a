/*
 * Shows the chord labelling as two radio buttons and stores a click as a flag in the shared
 * program settings, marking them changed only when the flag differs.
 */
#include "forms/admin/settings_harmony.h"

#include "ui_settings_harmony.h"

#include "application/settings/program_settings.h"

TSettingsHarmony::TSettingsHarmony(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSettingsHarmony>())
{
    ui->setupUi(this);
}

TSettingsHarmony::~TSettingsHarmony() = default;

// Another value leaves the buttons as they are.
void TSettingsHarmony::setLabelling(int value)
{
    if (value == 0)
        ui->chopro_figured->setChecked(true);
    else if (value == 1)
        ui->chopro_letters->setChecked(true);
}

void TSettingsHarmony::retranslate()
{
    ui->retranslateUi(this);
}

void TSettingsHarmony::on_chopro_figured_clicked()
{
    storeLabelling();
}

void TSettingsHarmony::on_chopro_letters_clicked()
{
    storeLabelling();
}

void TSettingsHarmony::storeLabelling()
{
    // Figured bass is false and letters true, matching 0 and 1 in setLabelling.
    const bool letters = !ui->chopro_figured->isChecked();
    TProgramSettings *settings = TProgramSettings::instance();
    if (settings->mLangChopro != letters) {
        settings->mLangChopro = letters;
        settings->mChanged = true;
    }
}
