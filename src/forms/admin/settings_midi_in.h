#pragma once

#include <QtCore/QStringList>
#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class formSettingsMIDIIn;
}

// The MIDI keyboard input: whether it is used, which device, a light for incoming notes
// and MIDI through. Choices go straight into the program settings (and the audio system's
// copy of them); the host fills the list, feeds the light, reopens the input and saves.
class TSettingsMIDIIn : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool midiThroughVisible READ midiThroughVisible WRITE setMidiThroughVisible)
    Q_PROPERTY(bool allowMIDIInVisible READ allowMIDIInVisible WRITE setAllowMIDIInVisible)

public:
    explicit TSettingsMIDIIn(QWidget *parent = nullptr);
    ~TSettingsMIDIIn() override;

    // None of these runs a control handler, except setInputEnabled.
    void setDeviceNames(const QStringList &names);
    int deviceCount() const;
    // Selects the configured device (letter case ignored), else the first, and stores the
    // name of the entry selected; returns its index.
    int selectConfiguredDevice();
    void setInputEnabled(bool on);
    void setInputBoxEnabled(bool on);
    bool midiThroughVisible() const;
    void setMidiThroughVisible(bool visible);
    void setMidiThrough(bool on);
    bool allowMIDIInVisible() const;
    void setAllowMIDIInVisible(bool visible);
    void showActivity(bool on);

Q_SIGNALS:
    void useMIDIInput_clicked(bool value);
    void midiInputDeviceList_currentTextChanged(const QString &text);

public Q_SLOTS:
    void on_cbUseMIDIInput_clicked();
    void on_lbMidiInputDeviceList_currentTextChanged(const QString &text);
    void on_cbUseMidiThrough_clicked();

private:
    std::unique_ptr<Ui::formSettingsMIDIIn> ui;
    bool mUpdating = true;
};
