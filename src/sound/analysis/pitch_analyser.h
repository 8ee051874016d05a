#pragma once

#include "sound/analysis/pitch_event_flagger.h"
#include "sound/analysis/wave_analyser_base.h"

// Finds the pitch of a sung or played note in blocks of 4096 samples stepping by 2048 and
// reports per block the level, the pitch and the note changes. Runs on a thread of its own.
class CPitchAnalyser : public TBufferedWaveAnalyser
{
    Q_OBJECT

public:
    explicit CPitchAnalyser(QObject *parent = nullptr);

    // Safe from any thread; a length of 0 ms stops repeating held notes.
    void setExpectedNote(int note, int lengthMs);
    CPitchEventHandler &handler() { return mHandler; }

Q_SIGNALS:
    void noteChanged(int time, int note, bool pNoteOn);
    void pitchDetected(int time, int noteNum, Float32 noteError, Float32 confidence);
    void soundDetected(int time, Float32 soundDB, Float32 smoothDB);
    // Declared for receivers that match the expected note; not emitted.
    void expectedNoteDetected(int time, int note);

protected Q_SLOTS:
    void startProcessing() override;
    void processBuffer(TFloat32Vect buffer, Int32 bufferStartIndex) override;
    void finishProcessing() override;

private:
    CPitchEventFlagger mFlagger;
    CPitchEventHandler mHandler;
};
