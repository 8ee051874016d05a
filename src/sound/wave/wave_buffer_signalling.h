#pragma once

#include "sound/wave/wave_mono.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>

// A stage of a stream of sample blocks: a run is bufferingStarted, bufferOut with rising
// start indices, then bufferingFinished. Stages are chained through connectTo; a stage in
// another thread receives the stream through queued deliveries, each block a copy.
class TWaveBufferSignalling : public QObject
{
    Q_OBJECT

public:
    explicit TWaveBufferSignalling(QObject *parent = nullptr);

    // Attaches this stage as a sink of the source, leaving its previous source.
    virtual void connectTo(QObject *source);
    virtual void disconnectSink();
    QObject *upstream() const { return mUpstream.data(); }

Q_SIGNALS:
    void bufferingStarted(int sampleRate, int bufferSize = 0, int bufferStepping = 0);
    void bufferingFinished();
    void bufferOut(TWaveMono buffer, int64_t bufferStartIndex = 0);

public Q_SLOTS:
    void onBufferingStarted(int sampleRate, int bufferSize = 0, int bufferStepping = 0)
    {
        bufferingStartedIn(sampleRate, bufferSize, bufferStepping);
    }
    void onBufferingFinished() { bufferingFinishedIn(); }
    void onBufferIn(const TWaveMono &buffer, int64_t bufferStartIndex = 0) { bufferIn(buffer, bufferStartIndex); }

protected:
    // The stream's three calls; the base relays them unchanged.
    virtual void bufferingStartedIn(int sampleRate, int bufferSize, int bufferStepping);
    virtual void bufferingFinishedIn();
    virtual void bufferIn(const TWaveMono &buffer, int64_t bufferStartIndex);

    QPointer<QObject> mUpstream;
    bool mFinished = false;

private:
    void changeConnections(QObject *source, bool connecting);
};
