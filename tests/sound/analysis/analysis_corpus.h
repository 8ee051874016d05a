#pragma once

#include "sound/wave/wave_mono.h"

#include <QtCore/QJsonObject>
#include <QtCore/QString>

class TWaveBufferSignalling;

// The synthetic signals written at build time by tools/analysis/make_analysis_corpus.py.
struct TCorpusFile
{
    int rate = 0;
    TWaveMono samples;
    QJsonObject truth;
};

TCorpusFile loadCorpusFile(const QString &name);
QString corpusPath(const QString &name);
// The output lines of an aubio tool run on a corpus file, for logging beside our answers
// (a peer, not an oracle). Fails the test under CI when the tool is missing.
QStringList aubioLines(const QStringList &command, const QString &name);
// Runs a stream into the stage: through the null microphone, as fast as it reads, at
// 44.1 kHz (the rate it records at); at other rates from a plain source in buffers of
// 4096 samples. Returns when the run has ended.
void runStream(TWaveBufferSignalling *stage, const TWaveMono &samples, int rate);

// One packed MIDI short message for the synthesizer to render at its time.
struct TSynthEvent
{
    double seconds;
    quint32 message;
};

// Renders the events offline with the synthesizer (mono, at its rate, 44.1 kHz), in their
// order; empty when the synthesizer cannot open.
TWaveMono renderMidi(const QList<TSynthEvent> &events, double totalSeconds, int *rate);

// One percussion hit (General MIDI channel 10) for the synthesizer to render.
struct TDrumHit
{
    double seconds;
    int key;
    int velocity = 100;
};

TWaveMono renderDrums(const QList<TDrumHit> &hits, double totalSeconds, int *rate);
// Resamples by linear interpolation.
TWaveMono resample(const TWaveMono &samples, int from, int to);
