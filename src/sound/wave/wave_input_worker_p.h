#pragma once

#include "sound/wave/wave_mono.h"

#include <QtCore/QObject>

class QTimer;
class TWaveInputStreamed;

// The capture loop of a streamed input, living in the input's capture thread.
class TWaveInputWorker : public QObject
{
    Q_OBJECT

public:
    explicit TWaveInputWorker(TWaveInputStreamed *owner);

public Q_SLOTS:
    QString openDevice(int rate);
    void closeDevice();
    QString startCapture();
    void stopCapture();

private:
    void pump();

    TWaveInputStreamed *mOwner;
    QTimer *mPump = nullptr;
    TWaveMono mBlock;
    QList<qint16> mRaw;
    int64_t mTotalFrames = 0;
};
