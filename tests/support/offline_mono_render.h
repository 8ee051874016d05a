#pragma once

#include "sound/midi/devices/midi_output_fluidsynth.h"

#include <QtCore/QList>

// The software synthesizer played offline: messages are sent at chosen times and the sound
// up to each is rendered and kept as one mono channel.
class TOfflineMonoRender
{
public:
    TOfflineMonoRender() : synth(QStringLiteral("synth"), TSynthesizerSettings()) {}

    // Empty when the synthesizer opened.
    QString open()
    {
        const QString error = synth.openOffline();
        rate = synth.sampleRate();
        return error;
    }
    // Renders the sound up to msecs from the start.
    void renderUntil(double msecs)
    {
        const qsizetype frames = qsizetype(msecs * rate / 1000) - mono.size();
        if (frames <= 0)
            return;
        const QList<float> stereo = synth.renderStereo(int(frames));
        for (qsizetype i = 0; i + 1 < stereo.size(); i += 2)
            mono.append((stereo.at(i) + stereo.at(i + 1)) / 2);
    }
    double renderedMsecs() const { return rate > 0 ? mono.size() * 1000.0 / rate : 0; }

    TMidiOutputFluidsynth synth;
    int rate = 0;
    QList<float> mono;
};
