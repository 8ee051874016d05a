/*
 * Plays queued MIDI events in time with a timer thread. A play list, a file or a metronome bar is
 * put into the queue under the lock, then playStart opens the output and lets the timer run. From
 * there waitComplete is the timed pass: it turns elapsed time into ticks, sends what is due and
 * returns the wait until the next event. Pausing, resuming and tempo changes work by moving the
 * tick offset from which elapsed time is counted. The lock has to be recursive, because methods
 * that hold it call others that take it again.
 */
#include "sound/midi/player/midi_play.h"

#include "content/music/time_sig_data.h"
#include "sound/midi/devices/midi_output.h"
#include "sound/midi/devices/midi_system.h"
#include "sound/midi/midi_logging_p.h"
#include "sound/midi/midi_message.h"
#include "sound/midi/midi_play_list.h"
#include "sound/midi/midi_source.h"
#include "sound/midi/smf_metre_p.h"
#include "sound/midi/timer/hi_res_timer.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MetronomeTrack = TSMF::MetronomeTrack;
constexpr int CountInTrack = TSMF::CountInTrack;
constexpr int DefaultTimeSig = 8; // 4/4

TSmfMetre metreOf(int timeSig)
{
    TSmfMetre metre;
    TSmfMetre::find(timeSig, metre);
    return metre;
}

} // namespace

TMidiPlay::TMidiPlay(QObject *parent, TMidiOutput *output, TSteadyClock *clock)
    : QObject(parent)
    , mClock(clock)
{
    if (!output) {
        const QList<TMidiOutput *> &outputs = TMidiSystem::instance()->outputs();
        output = outputs.isEmpty() ? nullptr : outputs.constFirst();
    }
    mOutput = output;
    setTempoBeat(DefaultTempo);
    computeTiming();
}

TMidiPlay::~TMidiPlay()
{
    // The thread is joined outside the lock: a pass under way may still need it.
    if (mTimer)
        mTimer->stopThread();
}

void TMidiPlay::shutdown()
{
    if (isPlaying())
        playStop();
    if (mTimer)
        mTimer->stopThread();
}

void TMidiPlay::setClock(TSteadyClock *clock)
{
    playStop();
    // The thread is joined outside the lock: a pass under way may still need it.
    const bool hadTimer = mTimer != nullptr;
    // The timer was built with the old clock and cannot be kept. It is built again only if there
    // was one, otherwise ensureTimer makes it on first need.
    if (mTimer) {
        mTimer->stopThread();
        delete mTimer;
        mTimer = nullptr;
    }
    mClock = clock;
    if (hadTimer)
        ensureTimer();
}

void TMidiPlay::setWarningHandler(std::function<void(const QString &, const QString &)> handler)
{
    mWarningHandler = std::move(handler);
}

void TMidiPlay::warn(const QString &text)
{
    qCWarning(lcMidiPlayPlay).noquote() << "!!! Warning:" << text;
    if (mWarningHandler)
        mWarningHandler(tr("MIDI Player"), text);
}

void TMidiPlay::ensureTimer()
{
    if (mTimer)
        return;
    mTimer = new THiResTimer(this, mClock);
    mTimer->setObjectName(QStringLiteral("MidiplayTimer"));
    mTimer->startThread(this);
}

void TMidiPlay::setRunning(bool running)
{
    if (mTimer)
        mTimer->setRunning(running);
}

QString TMidiPlay::setOpen(bool open)
{
    std::lock_guard lock(mLock);
    qCDebug(lcMidiPlay) << "setOpen" << open << "queue count" << mQueue.eventCount();
    // Having no output counts as success here; playStart deals with that case itself.
    if (!mOutput)
        return QString();
    if (!open) {
        pauseLocked();
        mOutput->close();
        return QString();
    }
    ensureTimer();
    const QString error = mOutput->open();
    // setVolume only stores its value while the output is closed, so the stored volume has to be
    // sent after each opening.
    if (error.isEmpty())
        mOutput->setMasterVolume(mVolume);
    return error;
}

void TMidiPlay::setOutputIndex(int index)
{
    const QList<TMidiOutput *> &outputs = TMidiSystem::instance()->outputs();
    if (index >= 0 && index < outputs.size())
        setOutput(outputs.at(index));
}

void TMidiPlay::setOutput(TMidiOutput *output)
{
    std::lock_guard lock(mLock);
    if (output == mOutput)
        return;
    // Stopping comes before the swap so that the reset and the close reach the old output. The new
    // one is not opened here but by the next playStart.
    stopLocked(true);
    if (mOutput)
        mOutput->close();
    mOutput = output;
}

void TMidiPlay::playNoteString(const QString &text)
{
    TMidiPlayList list;
    list.parseNoteString(text, true);
    playList(list);
}

void TMidiPlay::playList(const TMidiPlayList &list)
{
    {
        std::lock_guard lock(mLock);
        // A paused piece still counts as playing, so a new list is ignored until the old one has
        // been stopped.
        if (isPlaying())
            return;
        queueList(list);
    }
    playStart(0);
}

void TMidiPlay::queueList(const TMidiPlayList &list)
{
    setRunning(false);
    mQueue.reset();
    mQueue.addProgramChange(0, 1, 1, mInstrument);
    mQueue.addPlayList(list, 0, 1, 0);
    mQueue.sortEvents();
    mNotationOffset = 0;
}

void TMidiPlay::playSMF(const TSMF &file, bool useFileMeter, bool withMetronome, int startIndex)
{
    {
        std::lock_guard lock(mLock);
        setRunning(false);
        if (useFileMeter) {
            if (file.timeSig() == TSMF::NoTimeSig)
                qCWarning(lcMidiPlayPlay) << "TMidiPlay.playSMF: No meter set.";
            // The metre is stored before the tempo, because setTempoBeat announces the beat note
            // that belongs to the current time signature.
            mTimeSig = file.timeSig() == TSMF::NoTimeSig ? DefaultTimeSig : file.timeSig();
            setTempoBeat(file.tempo());
        }
        mIgnoreFileMeta = !useFileMeter;
        mQueue.reset();
        mQueue.merge(file, 0, withMetronome);
        // Subtracted from event ticks before they are reported, so the notation receives positions
        // counted from its own start.
        mNotationOffset = file.notationOrigin();
    }
    playStart(startIndex);
}

void TMidiPlay::playStart(int index)
{
    std::unique_lock lock(mLock);
    qCDebug(lcMidiPlayPlay) << "playStart: resumeAt" << index << "FPaused" << mPaused << "mixerChanVols" << mChannelVolumes;
    mSilent = false;
    if (!mOutput && !mKeepTimeWithoutOutput) {
        // Nothing is left queued as if it played.
        stopLocked(true);
        // The warning handler is outside code, so it runs without the lock and cannot hold up a
        // timer pass while it is busy.
        lock.unlock();
        warn(tr("A MIDI device has not been selected."));
        return;
    }
    mPlayIndex = index;
    // A start in the middle skips the events before it, among them program changes and tempos.
    // Index 0 makes the first pass replay them; -1 means there is nothing to replay.
    mResumeIndex = index > 0 ? 0 : -1;
    // A stopped timer is restarted by the first pass that plays, so time counts from that pass and
    // not from this call, however long opening the output takes.
    if (mTimer)
        mTimer->stop();
    // Starting at an event with tick 1024 makes elapsed time begin at 1024, so that event is due
    // at once instead of four whole beats of 256 later.
    mTickOffset = index > 0 && index < mQueue.eventCount() ? mQueue.eventAt(index).tick : 0;
    if (mTempo == 0)
        mTempo = DefaultTempo;
    computeTiming();

    if (!mOutput) {
        qCInfo(lcMidiPlayPlay) << "playStart: no output, the time is kept without sound";
        mSilent = true;
    } else if (!mOutput->isOpen()) {
        // Opened only when the output is meant to be open; otherwise playing stops at
        // once, so the player is never left playing without sound, unless it is to keep
        // the time of what cannot be heard.
        const bool mayOpen = !mMayOpen || mMayOpen();
        QString error = mayOpen ? setOpen(true) : tr("The MIDI output is not open.");
        if (!error.isEmpty()) {
            if (!mKeepTimeWithoutOutput) {
                qCWarning(lcMidiPlayPlay) << "playStart: the output" << mOutput->name()
                                          << "could not be opened:" << error;
                stopLocked(true);
                return;
            }
            qCInfo(lcMidiPlayPlay) << "playStart: the output" << mOutput->name() << "could not be opened:" << error
                                   << "- the time is kept without sound";
            mSilent = true;
        }
    }
    ensureTimer();
    if (!mChannelVolumes.isEmpty())
        applyChannelVolumes();
    setRunning(true);
    Q_EMIT MidiPlayStarted();
}

void TMidiPlay::computeTiming()
{
    // The tempo in use is kept apart from the requested one, so that a pass can notice a change.
    // At tempo 120 a beat lasts 60000 / 120 = 500 ms.
    mTempoInUse = mTempo == 0 ? DefaultTempo : mTempo;
    mMsecsPerBeat = 60000.0 / mTempoInUse;
    mTicksPerBeat = metreOf(mTimeSig).beatTicks();
}

int TMidiPlay::waitComplete()
{
    std::lock_guard lock(mLock);
    if (mResumeIndex >= 0) {
        // The replay takes a pass of its own, before the timer is restarted, so the time it needs
        // is not counted as playing time.
        replayStateEvents();
        return MaxPassMsecs;
    }
    if (!mTimer)
        return MaxPassMsecs;
    if (mTimer->isStopped())
        mTimer->restart();
    qCDebug(lcMidiPlay) << "waitComplete: elapsed" << mTimer->elapsedMsecs();
    const int elapsed = elapsedTicks(0);
    const int next = playDueEvents(elapsed);
    // Time already played has to stay counted at the old tempo. After 2000 ms at 500 ms and 256
    // ticks per beat, 1024 becomes the offset, and only time from now on runs at the new tempo.
    // Without this the position would jump.
    if (mTempo != mTempoInUse && isPlaying()) {
        mTickOffset = elapsed;
        computeTiming();
        mTimer->restart();
    }
    int delay = MaxPassMsecs;
    // With 128 ticks to go, 256 ticks per beat and 500 ms per beat, the wait is 250 ms before the
    // cap is applied. The value -1 means no event is waiting.
    if (next != -1)
        delay = mTicksPerBeat > 0 ? std::min<int>(int(next * mMsecsPerBeat / mTicksPerBeat), MaxPassMsecs) : 0;
    qCDebug(lcMidiPlay) << "ticks_elapsed" << elapsed << "play_index" << mPlayIndex << "ticks_to_next" << next << "msecs_delay"
                        << delay;
    return delay;
}

int TMidiPlay::playDueEvents(int elapsed)
{
    if (!mOutput && !mSilent) {
        stopLocked(true);
        return -1;
    }
    int lastReported = -1;
    int lastNoteOff = -1;
    bool noteOnAtStart = false;
    int result = -1;
    while (true) {
        if (mPlayIndex >= mQueue.eventCount()) {
            if (!mMetronomeLooping || mQueue.eventCount() == 0) {
                stopLocked(false);
                return -1;
            }
            // The metronome queue holds one bar, which is moved on by its own length and played
            // again from the first event. Ticks therefore keep growing along with the elapsed
            // time.
            mQueue.shiftEvents(mLoopLength, 1);
            ++mLoopCount;
            mPlayIndex = 0;
        }
        const TSMF::Event event = mQueue.eventAt(mPlayIndex);
        if (event.tick > elapsed) {
            result = event.tick - elapsed;
            break;
        }
        // The notes of a chord share a tick and are reported once in a pass; metronome clicks and
        // the count-in do not move the notation at all.
        if ((event.type == TSMF::NoteOn || event.type == TSMF::NoteOff) && event.track != MetronomeTrack
            && event.track != CountInTrack && event.tick != lastReported) {
            lastReported = event.tick;
            Q_EMIT NotationCallback(event.tick - mNotationOffset);
        }
        if (event.type == TSMF::NoteOff)
            lastNoteOff = event.tick;
        else if (event.type == TSMF::NoteOn && elapsed == 0)
            noteOnAtStart = true;
        handleEvent(event, EventRole::Playing);
        ++mPlayIndex;
    }
    // One callback is sent per pass, with the tick of the last note end. The very first click has
    // no note end before it and is reported as tick 0.
    if (mMetronomeLooping && (lastNoteOff >= 0 || noteOnAtStart))
        Q_EMIT MidiCallback(lastNoteOff >= 0 ? lastNoteOff : 0, -1);
    return result;
}

void TMidiPlay::handleEvent(const TSMF::Event &event, EventRole role)
{
    // Replaying restores the state of the output and the timing, so notes, callbacks and markers
    // are left out: they would sound or be reported a second time.
    const bool replaying = role == EventRole::Replaying;
    switch (event.type) {
    case TSMF::Sysex:
        if (mOutput)
            mOutput->sendLongMessage(event.data);
        break;
    case TSMF::ChannelVolume:
        // Volumes set by the mixer win over those in the file for as long as any mixer volume is
        // stored.
        if (!mChannelVolumes.isEmpty())
            qCDebug(lcMidiPlay) << (replaying ? "resumeEvents: ignoring channelVolume" : "playEvents: ignoring channelVolume");
        else if (mOutput)
            mOutput->sendShortMessage(event.message);
        break;
    case TSMF::KeySignature:
        break;
    case TSMF::TimeSignature:
        if (!mIgnoreFileMeta)
            mTimeSig = int(event.message);
        break;
    case TSMF::Tempo:
        if (!mIgnoreFileMeta) {
            applyFileTempo(event.message);
            // During playing the recalculation is left to waitComplete, which must move the tick
            // offset along with it. In a replay the timer stands still, so the timing can change
            // directly.
            if (replaying && mTempo != mTempoInUse)
                computeTiming();
        }
        break;
    case TSMF::NoteOff:
    case TSMF::NoteOn:
        if (!replaying && mOutput)
            mOutput->sendShortMessage(event.message);
        break;
    case TSMF::Callback:
        if (!replaying)
            Q_EMIT MidiCallback(event.tick, -1);
        break;
    case TSMF::Marker:
        // The marker's number sits in the second byte of the message: 0x0500 gives 5. Plain
        // callbacks send -1 in its place.
        if (!replaying)
            Q_EMIT MidiCallback(event.tick, int((event.message >> 8) & 0x7F));
        break;
    default:
        if (mOutput)
            mOutput->sendShortMessage(event.message);
        break;
    }
}

void TMidiPlay::applyFileTempo(quint32 microsecondsPerQuarter)
{
    // The file states its tempo in quarters while the player counts beats of the metre, so the
    // result depends on a time signature event having been handled first.
    const int quarters = TSmfMetre::invertTempo(microsecondsPerQuarter);
    setTempoBeat(metreOf(mTimeSig).beatsFromQuarters(quarters));
}

void TMidiPlay::replayStateEvents()
{
    // Stops short of the play index, since that event is still to be played by the next pass.
    for (int index = mResumeIndex; index < mPlayIndex && index < mQueue.eventCount(); ++index)
        handleEvent(mQueue.eventAt(index), EventRole::Replaying);
    mResumeIndex = -1;
}

void TMidiPlay::playStopped(bool aborted)
{
    std::lock_guard lock(mLock);
    stopLocked(aborted);
}

// Expects the caller to hold the lock. Emptying the queue is what makes isPlaying false, and the
// signal goes out last so that a directly connected listener already finds the player stopped.
void TMidiPlay::stopLocked(bool aborted)
{
    qCDebug(lcMidiPlayPlay) << "playStopped: aborted" << aborted;
    setRunning(false);
    if (mOutput) {
        if (aborted)
            mOutput->reset();
        else
            mOutput->allNotesOff();
    }
    // The notation widget is forgotten at each stop, so it has to be set again before the next
    // piece that should show its position.
    disconnectNotation();
    mQueue.reset();
    mPlayIndex = 0;
    mMetronomeLooping = false;
    mPaused = false;
    mResumeIndex = -1;
    Q_EMIT MidiPlayStopped(aborted);
}

bool TMidiPlay::isPlaying() const
{
    std::lock_guard lock(mLock);
    return mPlayIndex >= 0 && mPlayIndex < mQueue.eventCount();
}

bool TMidiPlay::isPaused() const
{
    std::lock_guard lock(mLock);
    return isPlaying() && mPaused;
}

bool TMidiPlay::playPause()
{
    std::lock_guard lock(mLock);
    pauseLocked();
    return true;
}

void TMidiPlay::pauseLocked()
{
    qCDebug(lcMidiPlayPlay) << "playPause";
    setRunning(false);
    // The offset is read before the timer stops, because elapsedTicks answers 0 for a stopped
    // timer. For the same reason a second pause must not read it again: the position would be
    // lost.
    if (!mPaused) {
        mPaused = true;
        mTickOffset = elapsedTicks(0);
        if (mTimer)
            mTimer->stop();
    }
    allNotesOff();
}

bool TMidiPlay::playResume()
{
    std::lock_guard lock(mLock);
    qCDebug(lcMidiPlayPlay) << "playResume";
    if (mQueue.eventCount() == 0)
        return false;
    mPaused = false;
    // The output may have been closed and opened since the pause, so the state events are sent
    // again from the first one. Time then goes on from the offset saved by pauseLocked.
    mResumeIndex = 0;
    setRunning(true);
    return true;
}

void TMidiPlay::setKeepTimeWithoutOutput(bool keep)
{
    std::lock_guard lock(mLock);
    mKeepTimeWithoutOutput = keep;
}

bool TMidiPlay::keepsTimeWithoutOutput() const
{
    std::lock_guard lock(mLock);
    return mKeepTimeWithoutOutput;
}

bool TMidiPlay::isSilent() const
{
    std::lock_guard lock(mLock);
    return isPlaying() && mSilent;
}

void TMidiPlay::metroStart(const TMetronomeOptions &settings, const QString &grouping)
{
    {
        std::lock_guard lock(mLock);
        qCDebug(lcMidiPlayPlay) << "metroStart";
        if (isPlaying())
            return;
        mMetronomeLooping = true;
        mLoopCount = 0;
        mLoopLength = 0;
        queueList(TMidiPlayList::metronomeBar(settings, mTimeSig, 1, grouping));
    }
    playStart(0);
    std::lock_guard lock(mLock);
    // The tick of the last event is the length of the bar, by which playDueEvents moves the queue
    // for each repeat.
    mLoopLength = mQueue.lastEventTick();
}

void TMidiPlay::metroStop()
{
    std::lock_guard lock(mLock);
    qCDebug(lcMidiPlayPlay) << "metroStop";
    mMetronomeLooping = false;
    stopLocked(false);
}

void TMidiPlay::setTempoBeat(int tempo)
{
    std::lock_guard lock(mLock);
    qCDebug(lcMidiPlayPlay) << "setTempoBeat: tempo" << tempo << "time sig" << TTimeSigData::timeSigName(mTimeSig);
    // Zero asks for the default and is not raised to the minimum. The value is only stored here;
    // while music plays, the next pass puts it into effect.
    mTempo = tempo == 0 ? DefaultTempo : std::clamp(tempo, MinTempo, MaxTempo);
    const bool wasRunning = isPlaying() && !mPaused;
    setRunning(false);
    const TSmfMetre metre = metreOf(mTimeSig);
    Q_EMIT TempoChanged(mTempo, metre.beatNoteCode(), metre.beatDots());
    if (wasRunning)
        setRunning(true);
}

void TMidiPlay::setTempoTimeSig(int tempo, int timeSig)
{
    {
        std::lock_guard lock(mLock);
        mTimeSig = timeSig;
    }
    setTempoBeat(tempo);
}

void TMidiPlay::setTempoTimeSig(int tempo, int timeSig, const QString &beatText)
{
    {
        std::lock_guard lock(mLock);
        mBeatText = beatText;
    }
    setTempoTimeSig(tempo, timeSig);
}

QString TMidiPlay::beatText() const
{
    std::lock_guard lock(mLock);
    return mBeatText;
}

void TMidiPlay::setHandSetTempo(bool set)
{
    std::lock_guard lock(mLock);
    mIgnoreFileMeta = set;
}

bool TMidiPlay::handSetTempo() const
{
    std::lock_guard lock(mLock);
    return mIgnoreFileMeta;
}

void TMidiPlay::setChannelInstruments(int program)
{
    for (int channel = 1; channel <= 16; ++channel) {
        // Channel 10 is the percussion channel of General MIDI, where a program does not choose a
        // melodic instrument.
        if (channel != 10)
            midiSend(midiProgramChange(channel, program));
    }
}

void TMidiPlay::setVolume(int volume)
{
    qCDebug(lcMidiPlay) << "setVolume( " << volume;
    mVolume = volume;
    if (mOutput && mOutput->isOpen()) {
        qCDebug(lcMidiPlay) << "setVolume: open" << volume;
        mOutput->setMasterVolume(volume);
    } else {
        qCDebug(lcMidiPlay) << "setVolume: closed" << volume;
    }
}

void TMidiPlay::allNotesOff()
{
    if (!mOutput)
        return;
    for (int channel = 1; channel <= 16; ++channel)
        mOutput->sendShortMessage(midiAllNotesOff(channel));
}

void TMidiPlay::sendNoteOn(int channel, int note)
{
    midiSend(midiNoteOn(channel, note, 80));
}

void TMidiPlay::sendNoteOff(int channel, int note)
{
    midiSend(midiNoteOff(channel, note, 80));
}

void TMidiPlay::midiSend(quint32 message)
{
    if (mOutput)
        mOutput->sendShortMessage(message);
}

void TMidiPlay::setChannelVolume(int channel, int value)
{
    std::lock_guard lock(mLock);
    // A single value does not switch the mixer on: with no stored volumes it is sent once, and a
    // later volume event in the file can replace it.
    if (!mChannelVolumes.isEmpty())
        mChannelVolumes.insert(channel, value);
    qCDebug(lcMidiPlay) << "setChannelVolume: mixerChanVols" << mChannelVolumes;
    midiSend(midiControlChange(channel, 7, value));
}

void TMidiPlay::setChannelVolumes(const QHash<int, int> &values)
{
    std::lock_guard lock(mLock);
    qCDebug(lcMidiPlay) << "setChannelVolumes" << values;
    mChannelVolumes = values;
    // With the output closed the values are only kept, and playStart sends them after opening it.
    if (!mChannelVolumes.isEmpty() && mOutput && mOutput->isOpen())
        applyChannelVolumes();
}

void TMidiPlay::clearChannelVolumes()
{
    std::lock_guard lock(mLock);
    qCDebug(lcMidiPlay) << "clearChannelVolumes";
    mChannelVolumes.clear();
}

void TMidiPlay::applyChannelVolumes()
{
    for (auto it = mChannelVolumes.cbegin(); it != mChannelVolumes.cend(); ++it)
        midiSend(midiControlChange(it.key(), 7, it.value()));
}

void TMidiPlay::setNotation(QObject *widget)
{
    if (widget == mNotation)
        return;
    disconnectNotation();
    mNotation = widget;
    // The connection is made by name, so the widget can be any QObject that has a slot
    // PlayPositionChanged(int).
    if (widget)
        connect(this, SIGNAL(NotationCallback(int)), widget, SLOT(PlayPositionChanged(int)));
}

void TMidiPlay::disconnectNotation()
{
    // Sent while the widget is still connected, so that it learns that there is no play position
    // any more.
    Q_EMIT NotationCallback(-1);
    if (mNotation)
        disconnect(this, SIGNAL(NotationCallback(int)), mNotation, SLOT(PlayPositionChanged(int)));
    mNotation = nullptr;
}

int TMidiPlay::elapsedTicks(int offsetMsecs) const
{
    if (!mTimer || mTimer->isStopped() || mMsecsPerBeat <= 0)
        return 0;
    // At 500 ms and 256 ticks per beat, 750 ms are 384 ticks, to which the offset of the start,
    // pause or tempo change is added.
    return int(mTicksPerBeat * (double(mTimer->elapsedMsecs()) - offsetMsecs) / mMsecsPerBeat) + mTickOffset;
}

TMidiPlay::TBeatPosition TMidiPlay::beatPosition() const
{
    std::lock_guard lock(mLock);
    TBeatPosition position;
    const TSmfMetre metre = metreOf(mTimeSig);
    position.beats = std::max(1, metre.barTicks() / std::max(1, metre.beatTicks()));
    // When nothing runs, only the number of beats is filled in, so a display can still draw the
    // bar.
    if (!isPlaying() || !mTimer || mTimer->isStopped())
        return position;
    const int ticks = std::max(0, elapsedTicks(0));
    position.ticks = ticks;
    position.bar = ticks / std::max(1, metre.barTicks());
    // A bar need not hold whole beats. With 640 ticks to the bar and 256 to the beat there are 2
    // beats, and tick 600 would fall in a third; it is counted to the last one, index 1.
    position.beat = std::min(position.beats - 1, ticks % std::max(1, metre.barTicks()) / std::max(1, metre.beatTicks()));
    return position;
}

int TMidiPlay::msecsToTicks(int msecs) const
{
    // A plain length conversion at the tempo in use, without the tick offset.
    return mMsecsPerBeat > 0 ? int(mTicksPerBeat * msecs / mMsecsPerBeat) : 0;
}

int TMidiPlay::ticksToMsecs(int ticks) const
{
    return mTicksPerBeat > 0 ? int(ticks * mMsecsPerBeat / mTicksPerBeat) : 0;
}

double TMidiPlay::ticksToMsecsAt(int ticks, int tempo, int timeSig)
{
    // Depends on its arguments alone and not on the player's tempo: 512 ticks at tempo 120 with
    // 256 ticks per beat are 1000 ms.
    return 60000.0 / (tempo == 0 ? DefaultTempo : tempo) * ticks / metreOf(timeSig).beatTicks();
}

int TMidiPlay::playIndex() const
{
    std::lock_guard lock(mLock);
    return mPlayIndex;
}

int TMidiPlay::queueCount() const
{
    std::lock_guard lock(mLock);
    return mQueue.eventCount();
}

bool TMidiPlay::playPrepared(TMidiSource *source, TTaskResult &, bool useFileMeter)
{
    playSMF(source->smf(), useFileMeter, true, source->startIndex());
    // True says that the file was handed over, not that it sounds; a start that fails is announced
    // by MidiPlayStopped.
    return true;
}
