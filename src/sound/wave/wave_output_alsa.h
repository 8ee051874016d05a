#pragma once

#include "sound/wave/wave_output_streamed.h"

struct _snd_pcm;

// A playback device of ALSA, named by its PCM name ("default", "plughw:CARD=…,DEV=…").
// Its level is the program's own gain on what it plays.
class TWaveOutputAlsa : public TWaveOutputStreamed
{
    Q_OBJECT

public:
    TWaveOutputAlsa(const QString &name, const QString &pcmName);
    ~TWaveOutputAlsa() override;

    QString endpointId() const override { return mPcmName; }

protected:
    QString deviceOpen(quint32 rate, int channels) override;
    void deviceClose() override;
    qint64 deviceWritable() override;
    QString deviceWrite(const qint16 *samples, qint64 frames) override;
    qint64 deviceDelay() override;
    bool devicePause(bool paused) override;
    void deviceDrop() override;
    TWaveOutputStreamed *createSecondary() override;

private:
    QString mPcmName;
    _snd_pcm *mPcm = nullptr;
    bool mCanPause = false;
    int mFrameChannels = 1;
};
