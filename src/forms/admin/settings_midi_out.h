#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class formSettingsMIDIOut;
}

// The MIDI output: the device that plays the program's MIDI, its master volume, the
// General MIDI reset when the output first opens, and a short test. Choices go straight
// into the program settings (and the audio system's copy); the host fills the list,
// reopens the output after another device is chosen and saves.
class TSettingsMIDIOut : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool gmResetVisible READ gmResetVisible WRITE setGmResetVisible)

public:
    explicit TSettingsMIDIOut(QWidget *parent = nullptr);
    ~TSettingsMIDIOut() override;

    // None of these runs a control handler. The names are those of the MIDI system's
    // outputs, in their order.
    void setDeviceNames(const QStringList &names);
    // Selects the device (letter case ignored), else the first, stores the name of the
    // entry selected and shows the volume last stored for the name asked for.
    int setDeviceName(const QString &name);
    void setVolumeValue(int value);
    void setGMReset(bool on);
    bool gmResetVisible() const;
    void setGmResetVisible(bool visible);

Q_SIGNALS:
    void midiOutputDeviceList_currentIndexChanged(int index);
    // For hosts with a switch of their own; nothing on this page emits it.
    void useMIDIOutput_clicked(bool value);

public Q_SLOTS:
    void on_midiOutputDeviceList_currentIndexChanged(int index);
    void on_btnPlayMidiTest_clicked();
    void on_cbPlayGMReset_clicked();
    void on_volume_valueChanged(int value);

private:
    // The volume is a system-exclusive message, which not every output takes.
    void showVolumeFor(int index);
    void storeDeviceName(const QString &name);

    std::unique_ptr<Ui::formSettingsMIDIOut> ui;
    bool mUpdating = true;
};
