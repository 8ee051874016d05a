#pragma once

#include "sound/wave/wave_output_streamed.h"

#include <QtCore/QByteArray>
#include <QtCore/QMutex>

class TWaveClock;

// An output that plays nowhere: it keeps a copy of every 16-bit frame it played and hears
// them at the pace of a clock (without one, as fast as they are written).
class TWaveOutputNull : public TWaveOutputStreamed
{
    Q_OBJECT

public:
    TWaveOutputNull(const QString &name, TWaveClock *clock);
    ~TWaveOutputNull() override;

    QString endpointId() const override { return QStringLiteral("null:") + mName; }
    // Everything played so far, interleaved 16-bit little-endian frames.
    QByteArray playedBytes() const;
    void clearPlayed();
    // Whether the device pauses itself; without, the output drops and writes again.
    void setCanPause(bool canPause) { mCanPause = canPause; }
    // A device that refuses to open gives this reason; empty opens.
    void setOpenError(const QString &error) { mOpenError = error; }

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
    qint64 heardLocked() const;
    void rebaseLocked(qint64 frames);

    TWaveClock *mClock;
    mutable QMutex mMutex;
    QByteArray mPlayed;
    quint32 mRate = 44100;
    int mFrameBytes = 2;
    qint64 mWritten = 0;
    qint64 mBaseFrames = 0;
    qint64 mBaseNanoseconds = 0;
    bool mPaused = false;
    std::atomic<bool> mCanPause{true};
    QString mOpenError;
};
