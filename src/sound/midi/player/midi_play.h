#pragma once

#include "content/music/metronome_options.h"
#include "sound/midi/smf.h"
#include "sound/midi/devices/midi_output.h"
#include "sound/midi/timer/timer_callback.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QHash>
#include <QtCore/QObject>
#include <QtCore/QPointer>

#include <functional>
#include <mutex>

class QWidget;
class THiResTimer;
class TMidiPlayList;
class TSteadyClock;
class TMidiSource;
class TTaskResult;

// The program's MIDI player: a queue of timed events (a MIDI file in memory) sent to the
// current output from a timer thread, with progress reported through signals. All calls
// but waitComplete() come from the GUI thread; one lock keeps them and the timer's passes
// apart.
class TMidiPlay : public QObject, public TTimerCallback
{
    Q_OBJECT

public:
    static constexpr int DefaultTempo = 90;
    static constexpr int MinTempo = 20;
    static constexpr int MaxTempo = 360;
    static constexpr int MaxPassMsecs = 100;

    // Without an output the MIDI system's first is taken; without a clock the system's.
    explicit TMidiPlay(QObject *parent = nullptr, TMidiOutput *output = nullptr, TSteadyClock *clock = nullptr);
    ~TMidiPlay() override;

    // Shows the player's warnings (title, text); without one they are only logged.
    void setWarningHandler(std::function<void(const QString &, const QString &)> handler);
    // Whether an output that is not open may be opened when playing starts.
    void setOpenPolicy(std::function<bool()> mayOpen) { mMayOpen = std::move(mayOpen); }
    // Whether playing keeps its time with no output to play on (none, or one that does not
    // open): the events then go nowhere, while the clock, the callbacks and the end of
    // playing come as they would with sound. Without it playing stops at once, as aborted.
    void setKeepTimeWithoutOutput(bool keep);
    bool keepsTimeWithoutOutput() const;
    // Whether what plays now is heard by no output.
    bool isSilent() const;

    QString setOpen(bool open);
    void setOutputIndex(int index);
    // Stops playback as aborted, closes the old output and takes this one (not opened).
    void setOutput(TMidiOutput *output);
    TMidiOutput *midiOutput() const { return mOutput; }

    void playNoteString(const QString &text);
    void playList(const TMidiPlayList &list);
    void playSMF(const TSMF &file, bool useFileMeter, bool withMetronome, int startIndex);
    bool playPrepared(TMidiSource *source, TTaskResult &result, bool useFileMeter);
    void playStart(int index);
    bool playPause();
    bool playResume();
    void playStop() { playStopped(true); }
    void playStopped(bool aborted);
    bool isPlaying() const;
    bool isPaused() const;

    void metroStart(const TMetronomeOptions &settings, const QString &grouping);
    void metroStop();

    void setTempoBeat(int tempo);
    void setTempo(int tempo) { setTempoBeat(tempo); }
    void setTempoTimeSig(int tempo, int timeSig);
    // The same with the caption of the beat that the tempo counts (a dotted crotchet, say).
    void setTempoTimeSig(int tempo, int timeSig, const QString &beatText);
    QString beatText() const;
    // A tempo the user chose stays in force: the tempo and metre events of files played
    // are not followed while it is set.
    void setHandSetTempo(bool set);
    bool handSetTempo() const;
    int tempo() const { return mTempo; }
    int timeSig() const { return mTimeSig; }
    void setInstrument(int program) { mInstrument = program; }
    void setChannelInstruments(int program);
    void setVolume(int volume);
    int volume() const { return mVolume; }
    void allNotesOff();
    void sendNoteOn(int channel, int note);
    void sendNoteOff(int channel, int note);
    void midiSend(quint32 message);

    void clearChannelVolumes();
    void applyChannelVolumes();

    void setNotation(QObject *widget);
    void disconnectNotation();

    int elapsedTicks(int offsetMsecs) const;
    // Where playing stands in the metre in force: the bar from the start (0 first) and the
    // beat of that bar (0 first) at the elapsed ticks, and the beats of a bar; bar -1 while
    // nothing plays.
    struct TBeatPosition
    {
        int bar = -1;
        int beat = 0;
        int beats = 4;
        int ticks = 0;
    };
    TBeatPosition beatPosition() const;
    int msecsToTicks(int msecs) const;
    int ticksToMsecs(int ticks) const;
    static double ticksToMsecsAt(int ticks, int tempo, int timeSig);

    int waitComplete() override;
    // Stops playback and ends the timer thread, for the end of the program.
    void shutdown();
    // Stops playback and runs the timer on another clock (null: the system's). The
    // process-wide player is made on the system clock; tests step it on their own.
    void setClock(TSteadyClock *clock);

    // For tests: the queue and where playing stands.
    int playIndex() const;
    int queueCount() const;
    const TSMF &queue() const { return mQueue; }

public Q_SLOTS:
    void setChannelVolume(int channel, int value);
    void setChannelVolumes(const QHash<int, int> &values);

Q_SIGNALS:
    void MidiPlayStarted();
    void MidiPlayStopped(bool aborted);
    void MidiCallback(int ticks, int value);
    void NotationCallback(int ticks);
    void TempoChanged(int tempo, int duration, int dotCount);

private:
    enum class EventRole { Playing, Replaying };

    // The list on track 1 after a program change to the instrument, from tick 0.
    void queueList(const TMidiPlayList &list);
    void handleEvent(const TSMF::Event &event, EventRole role);
    int playDueEvents(int elapsed);
    void replayStateEvents();
    void setRunning(bool running);
    void computeTiming();
    void applyFileTempo(quint32 microsecondsPerQuarter);
    void ensureTimer();
    void warn(const QString &text);
    void pauseLocked();
    void stopLocked(bool aborted);

    mutable std::recursive_mutex mLock;
    QPointer<TMidiOutput> mOutput;
    QPointer<QObject> mNotation;
    TSteadyClock *mClock = nullptr;
    THiResTimer *mTimer = nullptr;
    TSMF mQueue;
    int mInstrument = 1;
    int mTempo = DefaultTempo;
    int mTimeSig = 8;
    int mVolume = 100;
    int mPlayIndex = 0;
    int mResumeIndex = -1;
    bool mPaused = false;
    int mTickOffset = 0;
    int mTempoInUse = DefaultTempo;
    double mMsecsPerBeat = 60000.0 / DefaultTempo;
    int mTicksPerBeat = 256;
    int mNotationOffset = 0;
    bool mIgnoreFileMeta = false;
    QString mBeatText;
    bool mMetronomeLooping = false;
    int mLoopCount = 0;
    int mLoopLength = 0;
    QHash<int, int> mChannelVolumes;
    std::function<void(const QString &, const QString &)> mWarningHandler;
    std::function<bool()> mMayOpen;
    bool mKeepTimeWithoutOutput = false;
    bool mSilent = false;
};
