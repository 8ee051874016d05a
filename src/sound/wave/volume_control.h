#pragma once

#include <QtCore/QObject>

#include <atomic>

// The level of a wave device, 0.0 to 1.0. volumeLevelChanged reports every change, whoever
// made it.
class TVolumeControl : public QObject
{
    Q_OBJECT

public:
    TVolumeControl() = default;

    virtual void setVolume(float level) = 0;
    virtual float volume() = 0;

Q_SIGNALS:
    void volumeLevelChanged(float newVol);
};

// A gain the program applies to the samples itself, so that no other program's loudness
// and no master level of the desktop change. Safe to read from any thread.
class TVolumeControlGain : public TVolumeControl
{
    Q_OBJECT

public:
    explicit TVolumeControlGain(float level = 1.0f);

    void setVolume(float level) override;
    float volume() override { return mLevel; }

private:
    std::atomic<float> mLevel;
};
