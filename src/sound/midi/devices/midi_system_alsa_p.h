#pragma once

#include "sound/midi/devices/midi_input.h"
#include "sound/midi/devices/midi_output.h"
#include "sound/midi/devices/midi_system.h"

#include <QtCore/QElapsedTimer>

#include <mutex>
#include <thread>

typedef struct _snd_seq snd_seq_t;
typedef struct snd_midi_event snd_midi_event_t;

class TMidiOutputFluidsynth;

// One sequencer client of the program, named after it, so that keyboards and other
// programs see its ports and can connect to them.
class TAlsaSequencer
{
public:
    explicit TAlsaSequencer(snd_seq_t *handle);
    ~TAlsaSequencer();

    // None when the machine has no sequencer.
    static TAlsaSequencer *open(int streams);
    static QString clientName();

    snd_seq_t *handle() const { return mHandle; }
    int client() const { return mClient; }

private:
    snd_seq_t *mHandle;
    int mClient;
};

// An output to another client's port: our own port is connected to it while open, and
// messages go through the sequencer's MIDI event coder.
class TMidiOutputAlsa : public TMidiOutput
{
    Q_OBJECT

public:
    TMidiOutputAlsa(const QString &name, TAlsaSequencer *sequencer, int client, int port, QObject *parent = nullptr);
    ~TMidiOutputAlsa() override;

    void sendShortMessage(quint32 message) override;
    QString open() override;
    void close() override;
    void reset() override;
    void sendLongMessage(const QByteArray &bytes) override;
    bool acceptsSysex() const override { return true; }
    int latencyMsecs() const override { return 0; }

private:
    void sendBytes(const QByteArray &bytes);

    TAlsaSequencer *mSequencer;
    int mClient;
    int mPort;
    int mOwnPort = -1;
    snd_midi_event_t *mCoder = nullptr;
    std::mutex mSending;
};

// An input from another client's port. While open, a thread waits for the sequencer's
// events (its wait times out, so a stop is seen soon) and takes only those from the
// connected port.
class TMidiInputAlsa : public TMidiInput
{
    Q_OBJECT

public:
    TMidiInputAlsa(const QString &name, int client, int port, QObject *parent = nullptr);
    ~TMidiInputAlsa() override;

    QString open() override;
    void close() override;
    QString startRecording() override;
    void stopRecording() override;

private:
    void run();

    int mClient;
    int mPort;
    TAlsaSequencer *mSequencer = nullptr;
    int mOwnPort = -1;
    std::thread mThread;
    std::atomic<bool> mStop{ false };
    QElapsedTimer mSinceStarted;
};

// The device lists on Linux: the synthesizer first (unless DISABLE_FLUIDSYNTH is set or
// its fonts are missing), then the sequencer's ports.
class TMidiSystemAlsa : public TMidiSystem
{
    Q_OBJECT

public:
    explicit TMidiSystemAlsa(const TSynthesizerSettings &settings, QObject *parent = nullptr);
    ~TMidiSystemAlsa() override;

    void refreshInputs() override;
    void refreshOutputs() override;
    bool prepareSynthesizer(TTaskResult &result) override;

    TMidiOutputFluidsynth *synthesizer() const { return mSynthesizer; }

private:
    TAlsaSequencer *mSequencer = nullptr;
    TMidiOutputFluidsynth *mSynthesizer = nullptr;
};
