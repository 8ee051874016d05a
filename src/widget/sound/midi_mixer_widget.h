#pragma once

#include "sound/midi/midi_mixer_params.h"
#include "widget/sound/tool_window.h"

#include <QtCore/QHash>
#include <QtCore/QList>

class QVBoxLayout;
class TButtonGroup;
class TMidiMixerChannelWidget;

// The small floating mixer of a played example: one strip per voice with a volume slider
// and, by the mode, a mute button. Moving a slider or muting sends the channel's volume.
class TMidiMixerWidget : public TToolWindow
{
    Q_OBJECT

public:
    explicit TMidiMixerWidget(QWidget *parent = nullptr);

    void setParams(const MidiMixer::Params &params);
    const MidiMixer::Params &params() const { return mParams; }
    QHash<int, int> channelVolumes() const { return mParams.channelVolumes(); }
    const QList<TMidiMixerChannelWidget *> &strips() const { return mStrips; }

public Q_SLOTS:
    void volumeChanged(int index, int value);
    void muteClicked(int index);

Q_SIGNALS:
    void changeVolume(int channelNum, int volume);
    void setChannelVolumes(const QHash<int, int> &values);

private:
    MidiMixer::Params mParams;
    TButtonGroup *mMuteButtons;
    QVBoxLayout *mLayout;
    QList<TMidiMixerChannelWidget *> mStrips;
};
