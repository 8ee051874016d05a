#pragma once

#include "sound/wave/wave_system.h"

#include <QtCore/QTimer>

// The wave devices of ALSA: "default" (the desktop's sound server where one runs) first
// and preferred, then one plughw device per card and device. The device list is polled
// every two seconds: a device that has gone is marked removed, then the lists are compared.
class TWaveSystemAlsa : public TWaveSystem
{
    Q_OBJECT

public:
    struct Endpoint {
        QString name;
        QString pcmName;
    };

    explicit TWaveSystemAlsa(QObject *parent = nullptr);

    void refreshInputs() override;
    void refreshOutputs() override;
    QStringList enumerateInputNames() override;
    QStringList enumerateOutputNames() override;

    // The devices of one direction from ALSA's device hints, shown names made unique.
    static QList<Endpoint> endpoints(bool input);
    // Looks for devices that came or went; run by the poll timer.
    void pollDevices();

private:
    QTimer mPoll;
    QStringList mLastInputIds;
    QStringList mLastOutputIds;
};
