#pragma once

#include "sound/audio/audio_system.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_system_null.h"
#include "wave_bytes.h"

#include <QtCore/QStringList>

#include <memory>

// Sound that plays until something stops it: one second of silence on a null wave output
// whose clock only the test moves. A test starts it, does what should stop all sound and
// asks whether it still plays.
class TSoundingWave
{
public:
    TSoundingWave()
        : mSystem(std::make_unique<TWaveSystemNull>(QStringList(), QStringList{QStringLiteral("Speakers")}, &mClock))
    {
        TAudioSystem::instance()->setWaveSystem(mSystem.get());
    }
    TSoundingWave(const TSoundingWave &) = delete;
    TSoundingWave &operator=(const TSoundingWave &) = delete;
    ~TSoundingWave() { TAudioSystem::instance()->stopAll(); }

    // Empty when the sound plays, else why not.
    QString start()
    {
        const QString error = TAudioSystem::instance()->playBlob(silentWaveBytes());
        if (error.isEmpty() && !playing())
            return QStringLiteral("the wave does not play");
        return error;
    }
    bool playing() const { return TAudioSystem::instance()->isWavePlaying(); }

private:
    TManualWaveClock mClock;
    std::unique_ptr<TWaveSystemNull> mSystem;
};
