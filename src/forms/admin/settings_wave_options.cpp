/*
 * Fills the sound output controls from the program settings and writes the user's choices back at
 * once, both to the settings and, where playback depends on them, to the audio system's own copy.
 * The updating flag ties the methods together: code that sets a control's value raises it first,
 * and the handlers that store a choice return while it is up. The device list has to be filled
 * before a device is selected, because the selection looks the name up in that list. Volume runs
 * both ways: the slider sets it in the audio system, and the audio system's signal moves the
 * slider.
 */
#include "forms/admin/settings_wave_options.h"

#include "ui_settings_wave_options.h"

#include "application/settings/program_settings.h"
#include "sound/audio/audio_system.h"
#include "sound/wave/wave_system.h"
#include "widget/controls/button_group.h"

#include <QtCore/QScopedValueRollback>

// The flag starts out true, so signals raised by the controls while the page is being built store
// nothing; it drops on the last line.
TSettingsWaveOptions::TSettingsWaveOptions(QWidget *parent)
    : QWidget(parent)
    , ui(std::make_unique<Ui::formSettingsWaveOptions>())
{
    ui->setupUi(this);
    mSoundButtons = new TButtonGroup(this);
    // The sounds are switched on and off independently. In an exclusive group, checking one would
    // uncheck the others.
    mSoundButtons->setExclusive(false);
    mSoundButtons->addButton(ui->playStartup, TProgramSettings::ssStartup);
    mSoundButtons->addButton(ui->playClosing, TProgramSettings::ssClosing);
    mSoundButtons->addButton(ui->playCorrect, TProgramSettings::ssCorrect);
    mSoundButtons->addButton(ui->playIncorrect, TProgramSettings::ssIncorrect);
    connect(mSoundButtons, &QButtonGroup::idClicked, this, &TSettingsWaveOptions::playSounds_buttonClicked);
    connect(TAudioSystem::instance(), &TAudioSystem::waveOutVolumeChangedEvent, this,
            &TSettingsWaveOptions::waveOutVolumeChangedEvent);
    setDeviceNames(QStringList());
    mUpdating = false;
}

TSettingsWaveOptions::~TSettingsWaveOptions() = default;

void TSettingsWaveOptions::setDeviceNames(const QStringList &names)
{
    // Clearing and refilling the list changes the current text, which would otherwise be stored as
    // the user's choice. The rollback restores the earlier value instead of writing false, so a
    // nested call, such as showVolume inside setDeviceName, leaves the flag up for its caller.
    QScopedValueRollback updating(mUpdating, true);
    ui->comboWaveOut->clear();
    ui->comboWaveOut->addItems(names);
    // Without a device there is nothing to test or to turn up, and the page says why.
    ui->btnPlayWaveOut->setEnabled(!names.isEmpty());
    ui->volumeSlider->setEnabled(!names.isEmpty());
    ui->noDeviceNotice->setVisible(names.isEmpty());
}

bool TSettingsWaveOptions::hasDevices() const
{
    return ui->comboWaveOut->count() > 0;
}

// A fallback changes only the current device; the user's preference in mWaveOutputDevice is left
// as it is. With an empty list the result is still 0, so hasDevices is what tells the two cases
// apart.
int TSettingsWaveOptions::setDeviceName(const QString &name)
{
    QScopedValueRollback updating(mUpdating, true);
    int index = ui->comboWaveOut->findText(name, Qt::MatchFixedString);
    if (index < 0) {
        const TWaveSystem *system = TAudioSystem::instance()->waveSystem();
        index = system ? system->defaultOutputIndex() : -1;
    }
    // The default index comes from the wave system, not from this list, so it is checked against
    // the count: with two items, an index of 2 becomes 0.
    if (index < 0 || index >= ui->comboWaveOut->count())
        index = 0;
    ui->comboWaveOut->setCurrentIndex(index);
    // Has to come before showVolume, which asks for the volume of the current device.
    setCurrentDevice(ui->comboWaveOut->currentText());
    showVolume();
    return index;
}

void TSettingsWaveOptions::renameDevice(const QString &oldName, const QString &newName)
{
    QScopedValueRollback updating(mUpdating, true);
    const int index = ui->comboWaveOut->findText(oldName, Qt::MatchFixedString);
    if (index >= 0)
        ui->comboWaveOut->setItemText(index, newName);
}

void TSettingsWaveOptions::showSettings()
{
    QScopedValueRollback updating(mUpdating, true);
    const TProgramSettings *settings = TProgramSettings::instance();
    // The loop covers the ids from ssStartup to ssIncorrect, so a further sound needs an id in
    // that range and a button in the group.
    for (int id = TProgramSettings::ssStartup; id <= TProgramSettings::ssIncorrect; ++id)
        mSoundButtons->setIdChecked(id, settings->soundOption(id));
    ui->cloudCanChangeSounds->setChecked(settings->mCloudCanChangeSounds);
    ui->autoSwitch->setChecked(settings->mWaveAutoSwitch);
}

void TSettingsWaveOptions::setSoundChoicesVisible(bool visible)
{
    ui->waveSoundsGroup->setVisible(visible);
}

void TSettingsWaveOptions::setOverrideOptionVisible(bool visible)
{
    ui->cloudCanChangeSounds->setVisible(visible);
    ui->playSeparator->setVisible(visible);
}

void TSettingsWaveOptions::retranslate()
{
    ui->retranslateUi(this);
}

void TSettingsWaveOptions::setCurrentDevice(const QString &name)
{
    TProgramSettings::instance()->mCurrentWaveOutputDevice = name;
    TAudioSystem::instance()->settings().currentWaveOutputDevice = name;
}

// Asking for the volume moves the audio system's output to the current device.
void TSettingsWaveOptions::showVolume()
{
    QScopedValueRollback updating(mUpdating, true);
    ui->volumeSlider->setValue(TAudioSystem::instance()->waveOutVolume());
}

// Runs whatever the updating flag says.
void TSettingsWaveOptions::on_btnPlayWaveOut_clicked()
{
    const QByteArray sound = TProgramSettings::instance()->getRandomCorrectSound();
    if (!sound.isEmpty())
        TAudioSystem::instance()->playBlob(sound, nullptr, false, 1.0f);
}

void TSettingsWaveOptions::on_comboWaveOut_currentTextChanged(const QString &text)
{
    if (mUpdating)
        return;
    TProgramSettings *settings = TProgramSettings::instance();
    // Only a differing name marks the settings changed. The current device and the volume are
    // refreshed either way, since after a fallback the current device can differ from the
    // preference.
    if (settings->mWaveOutputDevice != text) {
        settings->mWaveOutputDevice = text;
        settings->mChanged = true;
        TAudioSystem::instance()->settings().waveOutputDevice = text;
    }
    setCurrentDevice(text);
    showVolume();
}

void TSettingsWaveOptions::on_cloudCanChangeSounds_clicked()
{
    if (mUpdating)
        return;
    TProgramSettings *settings = TProgramSettings::instance();
    if (settings->mCloudCanChangeSounds != ui->cloudCanChangeSounds->isChecked()) {
        settings->mCloudCanChangeSounds = ui->cloudCanChangeSounds->isChecked();
        settings->mChanged = true;
    }
}

void TSettingsWaveOptions::on_autoSwitch_clicked()
{
    if (mUpdating)
        return;
    TProgramSettings *settings = TProgramSettings::instance();
    if (settings->mWaveAutoSwitch != ui->autoSwitch->isChecked()) {
        settings->mWaveAutoSwitch = ui->autoSwitch->isChecked();
        settings->mChanged = true;
        TAudioSystem::instance()->settings().waveAutoSwitch = settings->mWaveAutoSwitch;
    }
}

void TSettingsWaveOptions::on_volumeSlider_valueChanged(int value)
{
    if (mUpdating)
        return;
    TAudioSystem *audio = TAudioSystem::instance();
    audio->setWaveOutVolume(value, true);
    // Copied after the call above, so that the settings take over the volumes as the audio system
    // now holds them.
    TProgramSettings::instance()->mSoundOutputVolumes = audio->settings().soundOutputVolumes;
}

void TSettingsWaveOptions::playSounds_buttonClicked(int id)
{
    if (mUpdating)
        return;
    TProgramSettings::instance()->setSoundOption(id, mSoundButtons->isIdChecked(id, false));
}

void TSettingsWaveOptions::waveOutVolumeChangedEvent(int value)
{
    if (mUpdating)
        return;
    // Without the flag, moving the slider would send the reported volume back to the audio system
    // as if the user had set it.
    QScopedValueRollback updating(mUpdating, true);
    ui->volumeSlider->setValue(value);
}
