#pragma once

#include "sound/wave/wave_system.h"

class TWaveClock;

// Named devices that play and record nowhere, at the pace of a clock; devices arrive and
// leave when the program says so.
class TWaveSystemNull : public TWaveSystem
{
    Q_OBJECT

public:
    TWaveSystemNull(const QStringList &inputNames, const QStringList &outputNames, TWaveClock *clock = nullptr,
                    QObject *parent = nullptr);

    void refreshInputs() override;
    void refreshOutputs() override;
    QStringList enumerateInputNames() override { return mPresentInputs; }
    QStringList enumerateOutputNames() override { return mPresentOutputs; }

    // A device plugged in: the change is reported as the operating system would.
    void simulateArrival(bool isInput, const QString &name);
    // A device unplugged: its object is marked removed at once, then the change is reported.
    void simulateRemoval(bool isInput, const QString &name);

private:
    QStringList mPresentInputs;
    QStringList mPresentOutputs;
    TWaveClock *mClock;
};
