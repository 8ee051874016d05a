#pragma once

#include "sound/wave/volume_control.h"

#include <QtCore/QString>

class QSocketNotifier;
struct _snd_mixer;
struct _snd_mixer_elem;

// The capture level of a device through its ALSA mixer, followed when the user changes it
// elsewhere (the desktop's mixer).
class TVolumeControlAlsaMixer : public TVolumeControl
{
    Q_OBJECT

public:
    ~TVolumeControlAlsaMixer() override;

    // The control of the mixer of the PCM's card (the sound server's for "default"), or
    // null when it has no capture level.
    static TVolumeControlAlsaMixer *create(const QString &pcmName);
    // The mixer device that belongs to a PCM name: "default" itself, "hw:CARD=x" for a card's devices.
    static QString mixerNameOf(const QString &pcmName);

    void setVolume(float level) override;
    float volume() override;

private:
    TVolumeControlAlsaMixer(_snd_mixer *mixer, _snd_mixer_elem *element);
    void handleEvents();

    _snd_mixer *mMixer;
    _snd_mixer_elem *mElement;
    QList<QSocketNotifier *> mNotifiers;
    float mLastLevel = -1.0f;
};
