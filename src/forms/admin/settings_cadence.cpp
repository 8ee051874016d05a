/*
 * Shows the cadence terms as three radio buttons and stores a click as 0, 1 or 2 in the shared
 * program settings. setCadenceTerms only sets buttons; the click slots all lead to storeCadence,
 * which marks the settings changed when the value differs.
 */
#include "forms/admin/settings_cadence.h"

#include "ui_settings_cadence.h"

#include "application/settings/program_settings.h"

TSettingsCadence::TSettingsCadence(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSettingsCadence>())
{
    ui->setupUi(this);
}

TSettingsCadence::~TSettingsCadence() = default;

void TSettingsCadence::setCadenceTerms(int value)
{
    // An auto-exclusive group cannot be cleared button by button.
    const bool exclusive = ui->cadence_uk->autoExclusive();
    // While the group is exclusive, the checked button refuses to be cleared, so a value such as 7
    // would leave the old choice showing.
    for (QRadioButton *button : {ui->cadence_uk, ui->cadence_us_perf_auth, ui->cadence_us_auth})
        button->setAutoExclusive(false);
    ui->cadence_uk->setChecked(value == 0);
    ui->cadence_us_perf_auth->setChecked(value == 1);
    ui->cadence_us_auth->setChecked(value == 2);
    for (QRadioButton *button : {ui->cadence_uk, ui->cadence_us_perf_auth, ui->cadence_us_auth})
        button->setAutoExclusive(exclusive);
}

void TSettingsCadence::retranslate()
{
    ui->retranslateUi(this);
}

// setupUi connects this slot by its name, so renaming it or the button breaks the link.
void TSettingsCadence::on_cadence_uk_clicked()
{
    storeCadence();
}

void TSettingsCadence::on_cadence_us_perf_auth_clicked()
{
    storeCadence();
}

void TSettingsCadence::on_cadence_us_auth_clicked()
{
    storeCadence();
}

void TSettingsCadence::storeCadence()
{
    const int value = ui->cadence_us_auth->isChecked() ? 2 : ui->cadence_us_perf_auth->isChecked() ? 1 : 0;
    TProgramSettings *settings = TProgramSettings::instance();
    if (settings->mLangCadence != value) {
        settings->mLangCadence = value;
        settings->mChanged = true;
    }
}
