#pragma once

#include "sound/wave/wave_input_streamed.h"

struct _snd_pcm;

// A recording device of ALSA. Its level is the device's capture level in the ALSA mixer
// (for "default", the sound server's input level), or a gain the program applies when the
// device has no capture control.
class TWaveInputAlsa : public TWaveInputStreamed
{
    Q_OBJECT

public:
    TWaveInputAlsa(const QString &name, const QString &pcmName);
    ~TWaveInputAlsa() override;

    QString endpointId() const override { return mPcmName; }
    float captureGain() override;

protected:
    QString deviceOpen(int rate, int *channels) override;
    void deviceClose() override;
    QString deviceStart() override;
    void deviceStop() override;
    qint64 deviceRead(qint16 *samples, qint64 maxFrames) override;

private:
    QString mPcmName;
    _snd_pcm *mPcm = nullptr;
    bool mProgramGain = true;
};
