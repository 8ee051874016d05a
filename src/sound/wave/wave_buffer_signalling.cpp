/*
 * Passes a stream of sample blocks from stage to stage through Qt signals. connectTo() ties the
 * source's three signals to this stage's slots, which call the virtual handlers; the handlers here
 * send everything on unchanged, and a subclass overrides them to do its own work. A stage keeps at
 * most one upstream source at a time.
 */
#include "sound/wave/wave_buffer_signalling.h"

#include "sound/media/audio_logging_p.h"

void registerWaveMetaTypes()
{
    // Queued deliveries between threads need these types known to Qt; registering one again is
    // harmless, so each constructor may do it.
    qRegisterMetaType<TWaveMono>("TWaveMono");
    qRegisterMetaType<TFloat32Vect>("TFloat32Vect");
    qRegisterMetaType<int64_t>("int64_t");
}

TWaveBufferSignalling::TWaveBufferSignalling(QObject *parent)
    : QObject(parent)
{
    registerWaveMetaTypes();
}

void TWaveBufferSignalling::changeConnections(QObject *source, bool connecting)
{
    auto *stage = qobject_cast<TWaveBufferSignalling *>(source);
    if (!stage)
        return;
    if (connecting) {
        connect(stage, &TWaveBufferSignalling::bufferingStarted, this, &TWaveBufferSignalling::onBufferingStarted);
        connect(stage, &TWaveBufferSignalling::bufferingFinished, this, &TWaveBufferSignalling::onBufferingFinished);
        connect(stage, &TWaveBufferSignalling::bufferOut, this, &TWaveBufferSignalling::onBufferIn);
    } else {
        disconnect(stage, &TWaveBufferSignalling::bufferingStarted, this, &TWaveBufferSignalling::onBufferingStarted);
        disconnect(stage, &TWaveBufferSignalling::bufferingFinished, this, &TWaveBufferSignalling::onBufferingFinished);
        disconnect(stage, &TWaveBufferSignalling::bufferOut, this, &TWaveBufferSignalling::onBufferIn);
    }
}

void TWaveBufferSignalling::connectTo(QObject *source)
{
    // Without this, a second call with the same source would deliver each block twice.
    disconnectSink();
    changeConnections(source, true);
    mUpstream = source;
}

void TWaveBufferSignalling::disconnectSink()
{
    // Null as well once the source is destroyed; Qt drops its connections itself.
    if (mUpstream)
        changeConnections(mUpstream.data(), false);
    mUpstream = nullptr;
}

void TWaveBufferSignalling::bufferingStartedIn(int sampleRate, int bufferSize, int bufferStepping)
{
    qCDebug(lcWave) << "TWaveBufferSignalling::onBufferingStarted" << " (" << objectName() << ") " << sampleRate
                    << bufferSize << bufferStepping;
    Q_EMIT bufferingStarted(sampleRate, bufferSize, bufferStepping);
}

void TWaveBufferSignalling::bufferingFinishedIn()
{
    Q_EMIT bufferingFinished();
}

void TWaveBufferSignalling::bufferIn(const TWaveMono &buffer, int64_t bufferStartIndex)
{
    qCDebug(lcWave) << "TWaveBufferSignalling::onBufferIn - " << objectName() << bufferStartIndex;
    Q_EMIT bufferOut(buffer, bufferStartIndex);
}
