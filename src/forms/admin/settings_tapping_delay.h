#pragma once

#include <QtWidgets/QWidget>

#include <memory>

namespace Ui {
class formSettingsTappingDelay;
}

// Calibrates the delay tapping drills add for the time a sound takes to be heard: a
// metronome plays through the MIDI output and the indicator flashes the slider's delay
// after each click, until the user hears and sees them together. What is stored is the
// delay less the latency the output reports of itself, so that another output keeps the
// user's correction. Whether tapping sounds go through MIDI is chosen here too.
class TSettingsTappingDelay : public QWidget
{
    Q_OBJECT

public:
    explicit TSettingsTappingDelay(QWidget *parent = nullptr);
    ~TSettingsTappingDelay() override;

    // Shows the stored values with the start caption; a running calibration is not stopped.
    void showSettings();
    // Ends a running calibration.
    void stopCalibration();
    bool isCalibrating() const;

    // The length of the flash after its delay.
    static constexpr int FlashMsecs = 100;

public Q_SLOTS:
    void on_btnStartStop_clicked();
    void on_btnReset_clicked();
    void on_delay_valueChanged(int value);
    void on_useMIDITapping_clicked();
    void metronomeSlot();
    void flashOn();
    void flashOff();

private:
    // 0 while the player has no output.
    static int outputLatency();
    void startSingleShot(const QString &name, int msecs, void (TSettingsTappingDelay::*slot)());

    std::unique_ptr<Ui::formSettingsTappingDelay> ui;
    QString mStartCaption;
    QString mStopCaption;
    bool mUpdating = true;
};
