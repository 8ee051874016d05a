/*
 * Builds the form and nothing more: the three click slots have empty bodies, so a choice has no
 * effect beyond the buttons themselves.
 */
#include "forms/admin/settings_scale_degrees.h"

#include "ui_settings_scale_degrees.h"

TSettingsScaleDegrees::TSettingsScaleDegrees(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSettingsScaleDegrees>())
{
    ui->setupUi(this);
}

TSettingsScaleDegrees::~TSettingsScaleDegrees() = default;

void TSettingsScaleDegrees::on_scadeg_alphaName_clicked() {}

void TSettingsScaleDegrees::on_scadeg_ordinalName_clicked() {}

void TSettingsScaleDegrees::on_scadeg_number_clicked() {}
