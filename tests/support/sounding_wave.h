#pragma once

#include "sound/audio/audio_system.h"
#include "sound/wave/wave_clock.h"
#include "sound/wave/wave_system_null.h"

#include <QtCore/QByteArray>
#include <QtCore/QDataStream>
#include <QtCore/QIODevice>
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
        const QString error = TAudioSystem::instance()->playBlob(silence());
        if (error.isEmpty() && !playing())
            return QStringLiteral("the wave does not play");
        return error;
    }
    bool playing() const { return TAudioSystem::instance()->isWavePlaying(); }

private:
    static QByteArray silence()
    {
        const quint32 rate = 8000;
        const QByteArray samples(int(rate * 2), '\0');
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setByteOrder(QDataStream::LittleEndian);
        out.writeRawData("RIFF", 4);
        out << quint32(36 + samples.size());
        out.writeRawData("WAVEfmt ", 8);
        out << quint32(16) << quint16(1) << quint16(1) << rate << quint32(rate * 2) << quint16(2) << quint16(16);
        out.writeRawData("data", 4);
        out << quint32(samples.size());
        out.writeRawData(samples.constData(), int(samples.size()));
        return bytes;
    }

    TManualWaveClock mClock;
    std::unique_ptr<TWaveSystemNull> mSystem;
};
