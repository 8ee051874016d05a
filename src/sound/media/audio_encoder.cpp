/*
 * Runs a subclass's encodeStream, turns a thrown task result into a false return, and passes on
 * the source's progress meanwhile.
 */
#include "sound/media/audio_encoder.h"

#include "sound/media/pcm_source.h"

TAudioEncoder::TAudioEncoder(QIODevice *output, TPcmSource *source)
    : mOutput(output)
    , mSource(source)
{
}

bool TAudioEncoder::encode(TTaskResult &result)
{
    mFinished = false;
    bool ok = true;
    const QMetaObject::Connection forwarding = connect(mSource, &TPcmSource::readProgress, this, &TAudioEncoder::progress);
    try {
        encodeStream();
        result.clear();
    } catch (const TTaskResult &thrown) {
        result = thrown;
        ok = false;
    }
    // Otherwise a second encode would report each reading step twice.
    disconnect(forwarding);
    mFinished = true;
    Q_EMIT progress(100);
    return ok;
}
