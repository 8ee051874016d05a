/*
 * Loads a MIDI file from the source's device, narrows it to the play range and answers questions
 * about its key, tempo and metre. A successful open is what makes the length, the start index and
 * the metadata meaningful.
 */
#include "sound/midi/midi_source.h"

#include "core/task_result.h"

bool TMidiSource::open(TTaskResult *result)
{
    if (!mDevice) {
        result->setError(tr("Unable to open midi source for reading."), TErrorTypeNS::etGeneralError);
        return false;
    }
    if (!mDevice->isOpen() && !mDevice->open(QIODevice::ReadOnly)) {
        result->setError(tr("Unable to open midi source for reading."), TErrorTypeNS::etGeneralError);
        return false;
    }
    // Cleared before reading, so a failed read leaves no length or start index from an earlier
    // open.
    mLengthMs = 0;
    mStartIndex = 0;
    const QString error = mSmf.read(mDevice, -1);
    if (!error.isEmpty()) {
        result->setError(error, TErrorTypeNS::etGeneralError);
        return false;
    }
    applyPlayRange();
    return true;
}

void TMidiSource::applyPlayRange()
{
    if (mStartPos > 0 || mEndPos > 0)
        mStartIndex = mSmf.cutToMsecs(mStartPos, mEndPos);
    mLengthMs = mSmf.durationMsecs();
    // A duration of 10000 with a start of 2000 gives 8000; a start at or past the end is not
    // subtracted.
    if (mStartPos > 0 && mStartPos < mLengthMs)
        mLengthMs -= mStartPos;
}

bool TMidiSource::metadataInt(int type, int *out)
{
    *out = 0;
    const TKey &key = mSmf.keySignature();
    switch (type) {
    case MetaKeyTonality:
        *out = key.keyTonality == TTonalityNS::tonNone ? 0 : key.keyTonality == TTonalityNS::tonMajor ? 1 : 2;
        return true;
    // Flats count downwards: three flats give -3, three sharps 3.
    case MetaKeySignature:
        *out = key.keySignature.sharps ? key.keySignature.accidentals : -key.keySignature.accidentals;
        return true;
    case MetaTempo:
        *out = mSmf.tempo();
        return true;
    case MetaTimeSig:
        *out = mSmf.timeSig();
        return true;
    default:
        return false;
    }
}
