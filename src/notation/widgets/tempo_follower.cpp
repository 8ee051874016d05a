#include "notation/widgets/tempo_follower_p.h"

#include "notation/widgets/notation_duration_picker.h"
#include "sound/audio/audio_system.h"
#include "sound/midi/player/midi_play.h"

#include <QtCore/QCoreApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QSlider>

TTempoFollower::TTempoFollower(QSlider *slider, QLabel *text, TNotationDuration *beatNote, const char *textContext,
                               QObject *parent)
    : QObject(parent)
    , mSlider(slider)
    , mText(text)
    , mBeatNote(beatNote)
    , mTextContext(textContext)
{
    mUpdating = true;
    mSlider->setRange(TMidiPlay::MinTempo, TMidiPlay::MaxTempo);
    connect(mSlider, &QSlider::valueChanged, this, &TTempoFollower::sliderMoved);
    connect(TAudioSystem::instance()->midiPlay(), &TMidiPlay::TempoChanged, this, &TTempoFollower::midiTempoChanged);
    mUpdating = false;
}

void TTempoFollower::sliderMoved(int value)
{
    if (mUpdating)
        return;
    Q_EMIT userSetTempo(value);
    TAudioSystem::instance()->midiPlay()->setTempo(value);
}

void TTempoFollower::midiTempoChanged(int tempo, int duration, int dotCount)
{
    mUpdating = true;
    mSlider->setValue(tempo);
    mUpdating = false;
    mText->setText(QCoreApplication::translate(mTextContext, "= %1").arg(tempo));
    mBeatNote->setDuration(duration, dotCount, false);
}
