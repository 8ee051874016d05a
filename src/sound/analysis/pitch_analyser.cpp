/*
 * Feeds each sample block to the pitch engine and turns what it finds into Qt signals. The
 * engine's sink is the flagger, so events are only stored during analyseBlock() and emitted after
 * it returns: sound, then pitch, then the notes in their order. startProcessing() has to configure
 * the engine before the first block.
 */
#include "sound/analysis/pitch_analyser.h"

CPitchAnalyser::CPitchAnalyser(QObject *parent)
    : TBufferedWaveAnalyser(parent)
{
    setObjectName(QStringLiteral("CPitchAnalyser"));
    setBufferBlocks(4096, 2048);
    mSampleRate = 44100;
    mBufferSize = 4096;
    mHandler.setSink(&mFlagger);
}

void CPitchAnalyser::setExpectedNote(int note, int lengthMs)
{
    mHandler.setExpectedNote(note, lengthMs);
}

void CPitchAnalyser::startProcessing()
{
    mHandler.start(mSampleRate);
}

void CPitchAnalyser::processBuffer(TFloat32Vect buffer, Int32 bufferStartIndex)
{
    mHandler.analyseBlock(buffer, bufferStartIndex);
    if (mFlagger.mSound.flag) {
        mFlagger.mSound.flag = false;
        Q_EMIT soundDetected(mFlagger.mSound.time, mFlagger.mSound.level, mFlagger.mSound.smoothedLevel);
    }
    if (mFlagger.mPitch.flag) {
        mFlagger.mPitch.flag = false;
        Q_EMIT pitchDetected(mFlagger.mPitch.time, mFlagger.mPitch.note, mFlagger.mPitch.error, mFlagger.mPitch.confidence);
    }
    // Taking the list out also empties it, so no note is emitted again with the next block.
    const QList<CPitchEventFlagger::TNote> notes = std::exchange(mFlagger.mNotes, {});
    for (const CPitchEventFlagger::TNote &note : notes)
        Q_EMIT noteChanged(note.time, note.note, note.on);
}

void CPitchAnalyser::finishProcessing()
{
    mHandler.finish();
    setProcessingFinished(0);
}
