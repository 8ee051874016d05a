/*
 * Ties a slider, a mute button and two labels to a fixed index, and hands them out so that the
 * owner can fill them in directly.
 */
#pragma once

#include <QtWidgets/QFrame>

class QLabel;
class QSlider;
class QToolButton;

// One strip of the MIDI mixer: the voice's name, a mute button and a volume slider.
class TMidiMixerChannelWidget : public QFrame
{
    Q_OBJECT

public:
    TMidiMixerChannelWidget(int index, QWidget *parent = nullptr);

    int index() const { return mIndex; }
    bool isUpdating() const { return mUpdating; }
    // Switch this on around changes made by the program and off afterwards, or later moves by the
    // user go unreported.
    void setUpdating(bool on) { mUpdating = on; }
    QLabel *nameLabel() const { return mName; }
    QToolButton *muteButton() const { return mMute; }
    QSlider *volumeSlider() const { return mVolume; }
    QLabel *volumeText() const { return mVolumeText; }

public Q_SLOTS:
    void on_volume_valueChanged(int value);

Q_SIGNALS:
    void volumeChanged(int index, int value);

private:
    int mIndex;
    bool mUpdating = false;
    QLabel *mName;
    QToolButton *mMute;
    QSlider *mVolume;
    QLabel *mVolumeText;
};
