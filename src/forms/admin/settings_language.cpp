/*
 * Lists the program's languages and switches the running program when the user picks one. Filling
 * and selecting in code raise the same index signal as a user's choice, so mSuppress marks those
 * changes and stops the slot before it switches. The German notation signal is sent in both cases.
 */
#include "forms/admin/settings_language.h"

#include "ui_settings_language.h"

#include "application/i18n/i18n_system.h"
#include "application/settings/program_settings.h"
#include "widget/forms/dpi_scale.h"
#include "widget/message/message_routines.h"

#include <cmath>
#include <utility>

TSettingsLanguage::TSettingsLanguage(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSettingsLanguage>())
{
    ui->setupUi(this);
    ui->comboLanguage->setMinimumSize(int(std::lround(150 * dpiScaleForDevice(this))), 0);
}

TSettingsLanguage::~TSettingsLanguage() = default;

void TSettingsLanguage::fillLanguages()
{
    mSuppress = true;
    Ti18nSystem::instance()->fillLanguageCombo(ui->comboLanguage);
    mSuppress = false;
}

int TSettingsLanguage::findLanguage(const QString &code) const
{
    for (int i = 0; i < ui->comboLanguage->count(); ++i)
        if (ui->comboLanguage->itemData(i).toString() == code)
            return i;
    return -1;
}

void TSettingsLanguage::setLanguageCode(const QString &code)
{
    mSuppress = true;
    selectWithoutSwitching(code);
    mSuppress = false;
}

void TSettingsLanguage::selectWithoutSwitching(const QString &code)
{
    int index = findLanguage(code);
    if (index < 0)
        index = findLanguage(DEFAULT_LANG_CODE);
    // In an empty list, index 0 selects nothing, and currentCode() then answers with the default
    // code.
    if (index < 0)
        index = 0;
    ui->comboLanguage->setCurrentIndex(index);
}

QString TSettingsLanguage::currentCode() const
{
    if (ui->comboLanguage->currentIndex() < 0)
        return DEFAULT_LANG_CODE;
    return ui->comboLanguage->currentData().toString();
}

// Runs for every change of the entry, also while the page fills or selects: the German
// notation follows the entry shown, while only the user's choice switches the language.
void TSettingsLanguage::on_comboLanguage_currentIndexChanged(int)
{
    const QString code = currentCode();
    // Moving between two German entries emits false and then true.
    if (mGerman)
        Q_EMIT setGermanNotation(false);
    mGerman = TProgramSettings::isGermanLanguageCode(code);
    if (mGerman)
        Q_EMIT setGermanNotation(true);
    if (mSuppress)
        return;

    TProgramSettings *settings = TProgramSettings::instance();
    if (code == settings->mLangCurrent)
        return;
    // Set before the switch, so that a retranslateUi run during it, which selects mLangCurrent,
    // finds the new code. The old one is kept for a failed load.
    const QString previous = std::exchange(settings->mLangCurrent, code);
    if (Ti18nSystem::instance()->changeLanguage(code, true, settings->appName())) {
        settings->mChanged = true;
        return;
    }

    IMessageRoutines::errorBox(parentWidget(), tr("Language"),
                               tr("Cannot load the language file for: %1").arg(code) + QStringLiteral("\n\n")
                                   + tr("The language will not change."),
                               false);
    settings->mLangCurrent = previous;
    // If the previous code is not in the list, a fallback entry is selected; suppression keeps
    // that from starting another switch.
    mSuppress = true;
    selectWithoutSwitching(previous);
    mSuppress = false;
}
