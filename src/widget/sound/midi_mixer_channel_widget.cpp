/*
 * Builds a mixer strip in two rows, the name above and the mute button, slider and number below.
 * Slider moves arrive through a slot connected by name, which refreshes the number and passes the
 * value on with the strip's index. The mute button is only created here; its clicks are left to
 * the owner.
 */
#include "widget/sound/midi_mixer_channel_widget.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>
#include <QtWidgets/QToolButton>
#include <QtWidgets/QVBoxLayout>

TMidiMixerChannelWidget::TMidiMixerChannelWidget(int index, QWidget *parent)
    : QFrame(parent)
    , mIndex(index)
{
    setObjectName(QStringLiteral("MidiMixerChannel"));
    resize(130, 34);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *column = new QVBoxLayout(this);
    column->setObjectName(QStringLiteral("verticalLayout"));
    column->setContentsMargins(0, 0, 0, 0);

    auto *upper = new QWidget(this);
    upper->setObjectName(QStringLiteral("upper"));
    auto *upperRow = new QHBoxLayout(upper);
    upperRow->setObjectName(QStringLiteral("horizontalLayout"));
    upperRow->setContentsMargins(0, 0, 0, 0);
    mName = new QLabel(QStringLiteral("Part 1 : Voice 1"), upper);
    mName->setObjectName(QStringLiteral("name"));
    upperRow->addWidget(mName);

    auto *lower = new QWidget(this);
    lower->setObjectName(QStringLiteral("lower"));
    auto *lowerRow = new QHBoxLayout(lower);
    lowerRow->setObjectName(QStringLiteral("horizontalLayout_2"));
    lowerRow->setContentsMargins(0, 0, 0, 0);
    mMute = new QToolButton(lower);
    mMute->setObjectName(QStringLiteral("mute"));
    QFont bold = mMute->font();
    bold.setBold(true);
    mMute->setFont(bold);
    mMute->setCheckable(true);
    mMute->setText(QStringLiteral("M"));
    mVolume = new QSlider(Qt::Horizontal, lower);
    mVolume->setObjectName(QStringLiteral("volume"));
    mVolume->setMaximum(127);
    mVolumeText = new QLabel(QStringLiteral("100"), lower);
    mVolumeText->setObjectName(QStringLiteral("volumeText"));
    // Only the horizontal policy is fixed, so the label does not take width from the slider; the
    // vertical policy is kept.
    mVolumeText->setSizePolicy(QSizePolicy::Fixed, mVolumeText->sizePolicy().verticalPolicy());
    lowerRow->addWidget(mMute);
    lowerRow->addWidget(mVolume);
    lowerRow->addWidget(mVolumeText);

    column->addWidget(upper);
    column->addWidget(lower);
    // Connects the slider to on_volume_valueChanged by its object name "volume". The children must
    // exist and be named by now, and renaming either the slider or the slot breaks the link
    // without a compile error.
    QMetaObject::connectSlotsByName(this);
}

void TMidiMixerChannelWidget::on_volume_valueChanged(int value)
{
    mVolumeText->setText(QString::number(value));
    // The number follows every change, but changes made while mUpdating is set are not reported.
    if (!mUpdating)
        emit volumeChanged(mIndex, value);
}
