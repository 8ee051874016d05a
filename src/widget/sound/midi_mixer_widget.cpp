/*
 * Shows one strip per channel and turns slider moves and mute clicks into volume messages.
 * setParams copies the parameters and matches the strips to them; from then on mParams holds the
 * current volumes and mute states, and both slots update it before they emit. A strip's index, its
 * button's id in the group and its channel's place in mParams are the same number, which the slots
 * rely on.
 */
#include "widget/sound/midi_mixer_widget.h"

#include "widget/controls/button_group.h"
#include "widget/forms/dpi_scale.h"
#include "widget/sound/midi_mixer_channel_widget.h"

#include <QtCore/QLoggingCategory>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

Q_LOGGING_CATEGORY(lcMidiMixer, "kd.widget.midi_mixer")

using MidiMixer::Params;

TMidiMixerWidget::TMidiMixerWidget(QWidget *parent)
    : TToolWindow(parent, Qt::Tool | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , mMuteButtons(new TButtonGroup(this))
    , mLayout(new QVBoxLayout(this))
{
    setWindowTitle(tr("Mixer"));
    connect(mMuteButtons, &QButtonGroup::idClicked, this, &TMidiMixerWidget::muteClicked);
    // A button group is exclusive by default, which would stop the user from unchecking a button.
    // The single-mute rule is kept in muteClicked instead.
    mMuteButtons->setExclusive(false);
    const double scale = parent ? dpiScaleForWidget(parent) : dpiScaleForDevice(nullptr);
    setMinimumSize(qRound(300 * scale), qRound(200 * scale));
    if (parent) {
        // Top right corner of the parent, inset by 20 scaled pixels: at scale 1 a parent 1000 wide
        // gives x = 680.
        const QPoint corner(parent->width() - qRound(20 * scale) - minimumWidth(), qRound(20 * scale));
        move(parent->mapToGlobal(corner));
    }
    hide();
}

void TMidiMixerWidget::setParams(const MidiMixer::Params &params)
{
    mMuteButtons->removeAllButtons();
    // Surplus strips go from the end, so those that remain still match the index they were built
    // with.
    while (mStrips.size() > params.channels.size())
        mStrips.takeLast()->deleteLater();
    mParams = params;

    QString muteText;
    if (params.mode == Params::Mode::SingleMute)
        muteText = tr("Mute one only");
    else if (params.mode == Params::Mode::MultipleMute)
        muteText = tr("Mute");

    for (int i = 0; i < mParams.channels.size(); ++i) {
        if (i >= mStrips.size()) {
            auto *strip = new TMidiMixerChannelWidget(i, this);
            strip->volumeSlider()->setMaximum(120);
            strip->volumeText()->hide();
            strip->show();
            connect(strip, &TMidiMixerChannelWidget::volumeChanged, this, &TMidiMixerWidget::volumeChanged);
            mLayout->addWidget(strip);
            mStrips.append(strip);
        }
        TMidiMixerChannelWidget *strip = mStrips.at(i);
        const MidiMixer::Channel &channel = mParams.channels.at(i);
        // Raising the minimum can move the slider. Without this flag that move would reach
        // volumeChanged and overwrite channel.volume before it is read below.
        strip->setUpdating(true);
        strip->nameLabel()->setText(channel.name);
        strip->volumeSlider()->setMinimum(mParams.minVolume);
        strip->volumeSlider()->setValue(channel.volume);
        QToolButton *mute = strip->muteButton();
        mute->setChecked(channel.muted);
        // An empty text stands for a mode without muting: the button is hidden and stays out of
        // the group.
        mute->setVisible(!muteText.isEmpty());
        mute->setToolTip(muteText);
        if (!muteText.isEmpty())
            mMuteButtons->addButton(mute, i);
        strip->setUpdating(false);
    }
    updateGeometry();
    resize(sizeHint());
}

void TMidiMixerWidget::volumeChanged(int index, int value)
{
    if (index < 0 || index >= mParams.channels.size())
        return;
    MidiMixer::Channel &channel = mParams.channels[index];
    channel.volume = value;
    // A muted channel only remembers the new value. If it is muted at 90 and the slider goes to
    // 60, nothing is sent until unmuting sends 60.
    if (!channel.muted)
        emit changeVolume(channel.channelNum, value);
}

void TMidiMixerWidget::muteClicked(int index)
{
    if (index < 0 || index >= mParams.channels.size())
        return;
    QAbstractButton *button = mMuteButtons->button(index);
    const bool checked = button && button->isChecked();
    qCDebug(lcMidiMixer) << "muteClicked: index" << index << "checked" << checked;
    if (mParams.mode != Params::Mode::SingleMute) {
        MidiMixer::Channel &channel = mParams.channels[index];
        channel.muted = checked;
        emit changeVolume(channel.channelNum, channel.muted ? 0 : channel.volume);
        return;
    }
    const int clickedChannel = mParams.channels.at(index).channelNum;
    for (int j = 0; j < mParams.channels.size(); ++j) {
        MidiMixer::Channel &channel = mParams.channels[j];
        // At most one channel number stays muted, and strips that share it are muted together.
        // Clicking the muted one again leaves checked false, so all are restored.
        channel.muted = channel.channelNum == clickedChannel && checked;
        // Checking a button from code does not emit idClicked, so this does not call the slot
        // again.
        mMuteButtons->setIdChecked(j, channel.muted);
        emit changeVolume(channel.channelNum, channel.muted ? 0 : channel.volume);
    }
}
