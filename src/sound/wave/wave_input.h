#pragma once

#include "sound/wave/wave_buffer_signalling.h"

#include <QtCore/QString>

#include <atomic>

class TVolumeControl;

// A recording device. A run (start to stop) sends bufferingStarted, blocks of samples and
// bufferingFinished, the blocks from the device's capture thread.
class TWaveInput : public TWaveBufferSignalling
{
    Q_OBJECT

public:
    explicit TWaveInput(const QString &name);
    ~TWaveInput() override;

    // Error texts are empty on success.
    virtual QString open() = 0;
    virtual void close() = 0;
    virtual QString start() = 0;
    virtual void stop() = 0;
    // The device has gone: it is never opened or started again.
    virtual void deviceRemoved() = 0;
    virtual QString endpointId() const = 0;

    const QString &name() const { return mName; }
    bool isOpen() const { return mIsOpen; }
    bool isStarted() const { return mIsStarted; }
    int sampleRate() const { return mSampleRate; }
    // The volume control's level, 1.0 without one.
    float inputLevel();
    TVolumeControl *volumeControl() const { return mVolumeControl; }

protected:
    QString mName;
    bool mIsOpen = false;
    std::atomic<bool> mIsStarted{false};
    int mSampleRate = 0;
    TVolumeControl *mVolumeControl = nullptr;
};
