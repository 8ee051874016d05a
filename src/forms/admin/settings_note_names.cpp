/*
 * Shows the two naming choices and writes both back through storeSettings() whenever either one is
 * changed. The radio buttons answer only to clicks, so setting them from code stores nothing,
 * while the German notation box also stores when code toggles it. The program language limits the
 * choice, so it is looked at again after each retranslation.
 */
#include "forms/admin/settings_note_names.h"

#include "ui_settings_note_names.h"

#include "application/settings/program_settings.h"
#include "content/content_settings.h"

TSettingsNoteNames::TSettingsNoteNames(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSettingsNoteNames>())
{
    ui->setupUi(this);
    updateLanguageState();
}

TSettingsNoteNames::~TSettingsNoteNames() = default;

void TSettingsNoteNames::showNameStyle(int style)
{
    if (style == 1 || TProgramSettings::instance()->isGermanLanguage())
        ui->rhythm_us->setChecked(true);
    else
        ui->rhythm_uk->setChecked(true);
}

void TSettingsNoteNames::setGermanNotation(bool value)
{
    // A changed value runs storeSettings(), which also stores whichever radio button is checked at
    // that moment.
    ui->germanNotation->setChecked(value);
}

void TSettingsNoteNames::retranslate()
{
    ui->retranslateUi(this);
    updateLanguageState();
}

// German has no British note-value names to offer.
void TSettingsNoteNames::updateLanguageState()
{
    const bool german = TProgramSettings::instance()->isGermanLanguage();
    ui->rhythm_us->setEnabled(!german);
    ui->rhythm_uk->setVisible(!german);
    // This only changes the display: the stored style stays, and showNameStyle() brings it back
    // once the language is no longer German.
    if (german)
        ui->rhythm_us->setChecked(true);
}

void TSettingsNoteNames::on_rhythm_us_clicked()
{
    storeSettings();
}

void TSettingsNoteNames::on_rhythm_uk_clicked()
{
    storeSettings();
}

void TSettingsNoteNames::on_germanNotation_toggled(bool)
{
    storeSettings();
}

void TSettingsNoteNames::storeSettings()
{
    TProgramSettings *settings = TProgramSettings::instance();
    const int rhythm = ui->rhythm_us->isChecked() ? 1 : 0;
    if (settings->mLangRhythm != rhythm) {
        settings->mLangRhythm = rhythm;
        settings->mChanged = true;
    }
    // Copied even when the setting is unchanged, so the content code follows the button in any
    // case.
    TContentSettings::instance().americanRhythmNames = rhythm != 0;
    const bool german = ui->germanNotation->isChecked();
    if (settings->mLangGermanNotation != german) {
        settings->mLangGermanNotation = german;
        settings->mChanged = true;
    }
}
