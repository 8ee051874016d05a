#include "sound/analysis/wave_analyser.h"

#include "sound/media/audio_logging_p.h"

TWaveAnalyser::TWaveAnalyser(QObject *parent)
    : TWaveAnalyserBase(parent)
    , pitchThread(new QThread)
    , rhythmThread(new QThread)
{
    setObjectName(QStringLiteral("TWaveAnalyser"));
    addChild(&pitchAnalyser, true, true);
    addChild(&rhythmAnalyser, true, true);
    addChild(&clapDetector, true, true);
    clapDetector.setEnabled(false);
    rhythmAnalyser.setEnabled(false);

    pitchAnalyser.moveToThread(pitchThread);
    rhythmAnalyser.moveToThread(rhythmThread);
    rhythmThread->start(QThread::InheritPriority);
    pitchThread->start(QThread::InheritPriority);

    connect(&rhythmAnalyser, &CRhythmAnalyser::rhythmEvent, this, &TWaveAnalyser::rhythmEvent);
    connect(&pitchAnalyser, &CPitchAnalyser::noteChanged, this, &TWaveAnalyser::noteChanged);
    connect(&pitchAnalyser, &CPitchAnalyser::pitchDetected, this, &TWaveAnalyser::pitchDetected);
    connect(&pitchAnalyser, &CPitchAnalyser::soundDetected, this, &TWaveAnalyser::soundDetected);
    connect(&clapDetector, &CClapAlg::clapEvent, this, &TWaveAnalyser::clapEvent);
}

TWaveAnalyser::~TWaveAnalyser()
{
    rhythmThread->quit();
    pitchThread->quit();
    rhythmThread->wait();
    pitchThread->wait();
    delete rhythmThread;
    delete pitchThread;
}

void TWaveAnalyser::bufferingStartedIn(int sampleRate, int bufferSize, int bufferStepping)
{
    resetFinishState();
    mTotalSamples = 0;
    Q_EMIT bufferingStarted(sampleRate, bufferSize, bufferStepping);
}

void TWaveAnalyser::bufferIn(const TWaveMono &buffer, int64_t)
{
    if (mFinished) {
        qCDebug(lcWave) << "TWaveAnalyser::onBufferIn ** after mFinished **";
        return;
    }
    Q_EMIT bufferOut(buffer, mTotalSamples);
    mTotalSamples += buffer.size();
}
