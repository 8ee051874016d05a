/*
 * Shows the stored picture choice on two buttons and writes a clicked one back as 1 or 2, with
 * mSuppress keeping showSettings() from storing anything.
 */
#include "forms/admin/settings_pictures.h"

#include "ui_settings_pictures.h"

#include "application/settings/program_settings.h"

TSettingsPictures::TSettingsPictures(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSettingsPictures>())
{
    ui->setupUi(this);
}

TSettingsPictures::~TSettingsPictures() = default;

void TSettingsPictures::showSettings()
{
    mSuppress = true;
    const bool all = TProgramSettings::instance()->mResultPicture == 2;
    ui->pictureTickCross->setChecked(!all);
    ui->pictureAll->setChecked(all);
    mSuppress = false;
}

void TSettingsPictures::on_pictureTickCross_clicked()
{
    storePicture(1);
}

void TSettingsPictures::on_pictureAll_clicked()
{
    storePicture(2);
}

void TSettingsPictures::storePicture(int value)
{
    if (mSuppress)
        return;
    TProgramSettings *settings = TProgramSettings::instance();
    // Clicking the choice already stored leaves mChanged alone. A stored 0 shows as tick and cross
    // but becomes 1 only on a click.
    if (settings->mResultPicture != value) {
        settings->mResultPicture = value;
        settings->mChanged = true;
    }
}
