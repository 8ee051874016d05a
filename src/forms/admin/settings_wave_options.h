#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>

class TButtonGroup;

namespace Ui {
class formSettingsWaveOptions;
}

// The sound (wave) output: the device sound files play on, its volume, a speaker test,
// switching to newly connected devices, and the four sound effects with the school's
// permission for students to override them. Choices go straight into the program
// settings (and the audio system's copy); the hosts follow the devices and save.
class TSettingsWaveOptions : public QWidget
{
    Q_OBJECT

public:
    explicit TSettingsWaveOptions(QWidget *parent = nullptr);
    ~TSettingsWaveOptions() override;

    // None of these runs a control handler. Without names the page says that the computer
    // has no sound device.
    void setDeviceNames(const QStringList &names);
    // Whether the device list holds a device.
    bool hasDevices() const;
    // Selects the device (letter case ignored), else the system's default, else the first,
    // makes it the current output device and shows its volume; returns its index.
    int setDeviceName(const QString &name);
    void renameDevice(const QString &oldName, const QString &newName);
    void showSettings();
    void setSoundChoicesVisible(bool visible);
    void setOverrideOptionVisible(bool visible);
    void retranslate();

public Q_SLOTS:
    void on_btnPlayWaveOut_clicked();
    void on_comboWaveOut_currentTextChanged(const QString &text);
    void on_cloudCanChangeSounds_clicked();
    void on_autoSwitch_clicked();
    void on_volumeSlider_valueChanged(int value);
    void playSounds_buttonClicked(int id);
    // A volume the output reports (from the system mixer, say): shown, not stored.
    void waveOutVolumeChangedEvent(int value);

private:
    void setCurrentDevice(const QString &name);
    void showVolume();

    std::unique_ptr<Ui::formSettingsWaveOptions> ui;
    TButtonGroup *mSoundButtons = nullptr;
    bool mUpdating = true;
};
