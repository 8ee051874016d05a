/*
 * Gives the defaults of a source: no metadata, an encode that succeeds without writing, and play
 * and beat ranges stored as given, unchecked.
 */
#include "sound/media/media_source.h"

#include "core/task_result.h"

TMediaSource::TMediaSource(QIODevice *device, QObject *parent)
    : QObject(parent)
    , mDevice(device)
{
}

bool TMediaSource::metadataText(int, QString *out)
{
    if (out)
        out->clear();
    return false;
}

bool TMediaSource::metadataInt(int, int *out)
{
    if (out)
        *out = 0;
    return false;
}

bool TMediaSource::encode(QIODevice *, TTaskResult *result)
{
    if (result)
        result->clear();
    return true;
}

// TPcmSource converts these to frames in applyPlayRange, so they must be set before open.
void TMediaSource::setPlayRange(int startMs, int endMs)
{
    mStartPos = startMs;
    mEndPos = endMs;
}

void TMediaSource::setBeatRange(int startBeat, int endAfterBeat)
{
    mStartBeat = startBeat;
    mEndAfterBeat = endAfterBeat;
}
