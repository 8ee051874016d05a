#pragma once

#include "sound/wave/wave_input_streamed.h"

#include <QtCore/QList>
#include <QtCore/QMutex>
#include <QtCore/QPointer>

#include <functional>

class TPcmSource;
class TWaveClock;

// A recording device fed by the program: samples, the first channel of a PCM source (a WAV
// file, say) or a generator, delivered at the pace of a clock (without one, as fast as read).
// Its level is a gain the program applies, as on a sound card without a mixer.
class TWaveInputNull : public TWaveInputStreamed
{
    Q_OBJECT

public:
    TWaveInputNull(const QString &name, TWaveClock *clock);
    ~TWaveInputNull() override;

    QString endpointId() const override { return QStringLiteral("null:") + mName; }
    void setSamples(const QList<float> &samples);
    // The source is opened and positioned when recording starts; it must outlive the run.
    void setSource(TPcmSource *source);
    void setGenerator(std::function<float(qint64 index)> generator);
    // A device that refuses to open gives this reason; empty opens.
    void setOpenError(const QString &error) { mOpenError = error; }

protected:
    float captureGain() override;
    QString deviceOpen(int rate, int *channels) override;
    void deviceClose() override {}
    QString deviceStart() override;
    void deviceStop() override {}
    qint64 deviceRead(qint16 *samples, qint64 maxFrames) override;

private:
    TWaveClock *mClock;
    QMutex mMutex;
    QList<float> mSamples;
    QPointer<TPcmSource> mSource;
    std::function<float(qint64)> mGenerator;
    qint64 mDelivered = 0;
    qint64 mStartNanoseconds = 0;
    bool mSourceEnded = false;
    QString mOpenError;
};
