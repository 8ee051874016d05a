/*
 * Plays, pauses, stops and converts sound from bytes, extracts and recordings, sending MIDI to one
 * player and PCM to one wave output. createMediaSource recognises the data, playSource opens and
 * positions the source and hands it over, and a TPreparedExtract keeps the bytes and the buffer
 * that the source reads. initWaveSystem picks and connects the wave output on demand; stopWavePlay
 * lets go of it, so the next play chooses afresh. Errors travel in a TTaskResult and reach callers
 * as that result, as a bool or as message text.
 */
#include "sound/audio/audio_system.h"

#include "content/files/content_extract.h"
#include "content/files/content_file_store.h"
#include "core/xml/xml_stream_reader.h"
#include "sound/media/pcm_source.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/midi_source.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/volume_control.h"
#include "sound/media/raw_source.h"
#include "sound/wave/wave_output.h"
#include "sound/wave/wave_recorder.h"
#include "sound/wave/wave_system.h"
#include "widget/message/message_routines.h"
#include "widget/progress/long_running_task.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QFutureWatcher>
#include <QtCore/QLoggingCategory>
#include <QtCore/QStringDecoder>
#include <QtCore/QThreadPool>

Q_LOGGING_CATEGORY(lcAudioSystem, "kd.audio_system")

namespace {

// The bytes a source is recognised by.
constexpr qint64 HeaderBytes = 20;

// The factory lives in a function-local static, so it exists from the first use on and can be
// installed whether or not the audio system has been created.
TAudioSystem::NotationSourceFactory &notationSourceFactory()
{
    static TAudioSystem::NotationSourceFactory factory;
    return factory;
}

TMediaSource *createNotationSource(TTaskResult &result, QIODevice *device, QObject *parent)
{
    const TAudioSystem::NotationSourceFactory &factory = notationSourceFactory();
    if (!factory) {
        // The notation layer installs its source at start-up; a program without it
        // cannot play scores.
        result.setError(QCoreApplication::translate("TAudioSystem", "Notation cannot be played here."),
                        TErrorTypeNS::etGeneralError);
        return nullptr;
    }
    return factory(device, parent);
}

// The name of the first element of the XML document on the device; empty when there is
// none to be read.
QString firstElementName(QIODevice *device)
{
    // Reading moves the device, so the caller has to seek back before a source is made on it.
    TXmlStreamReader reader(device);
    QString publicId;
    if (!reader.readFirstStartElement(QString(), publicId))
        return {};
    return reader.stream.name().toString();
}

// A source reading past its end has played what there was: that is no failure.
void forgiveEndOfData(TTaskResult &result, const char *prefix)
{
    if (result.isOk())
        return;
    qCDebug(lcAudioSystem) << prefix << result.fullMessage();
    // Only the end-of-data error is cleared; other errors stay in the result and reach the caller.
    if (result.errorType() == TErrorTypeNS::etEndOfData)
        result.clear();
}

} // namespace

void TPreparedExtract::reset()
{
    // A source made without a parent belongs to the buffer it reads, and goes before it.
    if (source && source->parent() == &buffer)
        delete source.data();
    source = nullptr;
    // The buffer works directly on the bytes in data, so it is closed before they are cleared. A
    // source with another parent is not deleted here but left to that parent.
    if (buffer.isOpen())
        buffer.close();
    data.clear();
}

bool TPreparedExtract::load(TTaskResult &result, const QByteArray &bytes, QObject *parent)
{
    // This has to come first: QBuffer ignores setBuffer while it is open, so a second load would
    // otherwise go on with the old state.
    reset();
    data = bytes;
    buffer.setBuffer(&data);
    buffer.open(QIODevice::ReadOnly);
    source = TAudioSystem::createMediaSource(result, &buffer, parent ? parent : &buffer);
    return !source.isNull();
}

TAudioSystem *TAudioSystem::instance()
{
    // Created at the first call and never deleted; what must end with the application is shut down
    // by the post routine that the constructor registers.
    static TAudioSystem *system = new TAudioSystem;
    return system;
}

TAudioSystem::TAudioSystem()
    : mMidiPlay(new TMidiPlay(this))
    , mClock(&TSteadyClock::system())
{
    mMidiPlay->setObjectName(QStringLiteral("midiplay"));
    setMidiHub(new TMidiHub);
    mMidiPlay->setOpenPolicy([this] { return midiOutputWanted(); });
    // The player's timer thread ends with the application object, before the process
    // takes down what it uses.
    qAddPostRoutine([] { TAudioSystem::instance()->midiPlay()->shutdown(); });
    mWaveSystem = TWaveSystem::instance();
    connectWaveSystem();
    mMidiPlay->setTempoTimeSig(90, 8);
}

// Takes ownership: the previous hub is deleted and the new one becomes a child of this object.
// Null is accepted and leaves the system without a hub, which the users of mMidiHub here test for.
void TAudioSystem::setMidiHub(TMidiHub *hub)
{
    if (hub == mMidiHub)
        return;
    delete mMidiHub;
    mMidiHub = hub;
    if (hub) {
        hub->setParent(this);
        hub->setObjectName(QStringLiteral("MidiHub"));
        hub->setMicInputPolicy([this] { return mSettings.appUsesWaveIn; });
    }
}

void TAudioSystem::setWaveSystem(TWaveSystem *system)
{
    if (system == mWaveSystem)
        return;
    // The current output came from the old system, so it is stopped and let go before the systems
    // are exchanged. Neither system is deleted here.
    stopWavePlay();
    if (mWaveSystem)
        disconnect(mWaveSystem, nullptr, this, nullptr);
    mWaveSystem = system;
    connectWaveSystem();
}

void TAudioSystem::connectWaveSystem()
{
    if (!mWaveSystem)
        return;
    connect(mWaveSystem, &TWaveSystem::waveOutDeviceChanged, this, &TAudioSystem::waveOutDeviceChanged);
    connect(mWaveSystem, &TWaveSystem::waveInDeviceChanged, this, &TAudioSystem::waveInDeviceChanged);
    connect(mWaveSystem, &TWaveSystem::audioHardwareNameChanged, this, &TAudioSystem::waveDeviceNameChanged);
}

void TAudioSystem::setClock(TSteadyClock *clock)
{
    // Null goes back to the system clock, so mClock can be used without a test. The clock is not
    // owned and has to outlive its use here.
    mClock = clock ? clock : &TSteadyClock::system();
}

void TAudioSystem::setNotationSourceFactory(NotationSourceFactory factory)
{
    notationSourceFactory() = std::move(factory);
}

bool TAudioSystem::midiOutputWanted() const
{
    // Until the devices of the settings are opened nothing has decided against an output.
    if (!mDevicesOpened || !mMidiHub)
        return true;
    return mMidiHub->isEnabled() && mMidiHub->midiOutOpen();
}

// Recognises the data by its first bytes and makes the matching source. The order matters: PCM is
// tried first, then the fixed signatures, then PCM again with the last argument true, and last XML
// by its root element. Null comes back with an error in the result when nothing matches.
TMediaSource *TAudioSystem::createMediaSource(TTaskResult &result, QIODevice *device, QObject *parent)
{
    // The data may begin anywhere on the device, so every new attempt goes back to this position
    // and not to 0.
    const qint64 start = device->pos();
    const QByteArray header = device->read(HeaderBytes);
    device->seek(start);

    if (TPcmSource *source = TPcmSource::create(device, parent, false))
        return source;
    device->seek(start);

    if (header.startsWith("KDML") || header.startsWith(QByteArrayLiteral("\x50\x4b\x03\x04")))
        return createNotationSource(result, device, parent);
    if (header.startsWith("MThd"))
        return new TMidiSource(device, parent);

    if (TPcmSource *source = TPcmSource::create(device, parent, true))
        return source;
    device->seek(start);

    // Without an expected first character only a byte order mark is detected; anything else is
    // read as Latin-1. In UTF-16 the 20 bytes hold the mark and nine characters, still enough to
    // find "<?xml" at the start.
    auto encoding = QStringConverter::encodingForData(header);
    QStringDecoder decoder(encoding.value_or(QStringConverter::Latin1));
    const QString text = decoder.decode(header);
    if (text.contains(QLatin1String("<?xml"))) {
        const QString root = firstElementName(device);
        device->seek(start);
        if (root == QLatin1String("notation") || root == QLatin1String("score-partwise"))
            return createNotationSource(result, device, parent);
    }

    // XML with another root element ends here too. The message shows the header in hex, so data
    // starting with "abc" is reported as 616263.
    result.setError(QCoreApplication::translate("TAudioSystem", "Unknown sound data starting with %1.")
                        .arg(QString::fromLatin1(header.toHex())),
                    TErrorTypeNS::etGeneralError);
    return nullptr;
}

// The common way into playing for blobs, extracts and recordings. The source is opened and
// positioned first, and its class then decides between the MIDI player and the wave output. The
// source is not deleted here, so the caller must keep it alive as long as the play needs it.
bool TAudioSystem::playSource(TMediaSource *source, TTaskResult &result, int *durationMs, bool onSecondary,
                              float volume, bool prepareOnly)
{
    if (!source->open(&result))
        return false;
    // The length is asked for only after a successful open; when the open fails the caller's
    // variable keeps its value.
    if (durationMs)
        *durationMs = source->durationMsecs();
    if (!source->seek(&result))
        return false;

    auto *pcm = qobject_cast<TPcmSource *>(source);
    // MIDI is handed over before the wave output is touched, so it plays on a machine without any
    // wave device.
    if (!pcm) {
        if (auto *midi = qobject_cast<TMidiSource *>(source))
            return mMidiPlay->playPrepared(midi, result, true);
        return true;
    }

    if (!initWaveSystem(result))
        return false;
    // Set again before each wave play, so a changed fade setting counts from the next play on.
    mWaveOutput->setFadeUp(mSettings.waveFadeupStart, mSettings.waveFadeupMs);
    if (onSecondary)
        return mWaveOutput->playOnSecondary(pcm, result, volume);
    return mWaveOutput->play(pcm, result, volume, prepareOnly);
}

QString TAudioSystem::playBlob(const QByteArray &data, int *durationMs, bool onSecondary, float volume)
{
    if (data.isEmpty())
        return tr("Sound data is empty.");
    // The play under way is ended first, because the assignment to mPreparedExtract drops this
    // object's hold on the buffer that an earlier blob or extract is read from.
    stopWavePlay();

    TTaskResult result;
    mPreparedExtract = QSharedPointer<TPreparedExtract>::create();
    // With this object as parent the source is not deleted by TPreparedExtract::reset; mBlobSource
    // tracks it and releaseBlobSource disposes of it.
    if (mPreparedExtract->load(result, data, this)) {
        mBlobSource = mPreparedExtract->source;
        playSource(mBlobSource, result, durationMs, onSecondary, volume, false);
        // The MIDI player keeps its own copy of the file; a wave play holds its source
        // until it ends.
        if (!result.isOk() || !qobject_cast<TPcmSource *>(mBlobSource))
            releaseBlobSource();
    }
    forgiveEndOfData(result, "*** playBlob:");
    return result.fullMessage();
}

QString TAudioSystem::playPCM(TMediaSource *source, bool onSecondary, float volume)
{
    // The source stays the caller's: it is not put into mBlobSource and so is not released at the
    // end of the play. A null source plays nothing and gives an empty message.
    TTaskResult result;
    if (source)
        playSource(source, result, nullptr, onSecondary, volume, false);
    forgiveEndOfData(result, "*** playPCM:");
    return result.fullMessage();
}

QSharedPointer<TPreparedExtract> TAudioSystem::prepareExtract(TTaskResult &result,
                                                              QSharedPointer<TContentExtract> extract,
                                                              QWidget *parent, bool prepareWave)
{
    stopWavePlay();

    QByteArray bytes;
    {
        // The task lives only in this block, so it is gone before the data is examined or the wave
        // prepared. The queued connection delivers progress in the task's own thread, and reports
        // still pending when the task is destroyed are discarded.
        TLongRunningTask task(parent, tr("Fetching media"), true, 100);
        if (TContentFileStore *store = TContentFileStore::global())
            connect(store, &TContentFileStore::transferProgress, &task, &TLongRunningTask::setProgressPercent,
                    Qt::QueuedConnection);
        bytes = extract->loadBlob(result);
    }

    if (result.isOk()) {
        mPreparedExtract = QSharedPointer<TPreparedExtract>::create();
        if (mPreparedExtract->load(result, bytes, parent)) {
            TMediaSource *source = mPreparedExtract->source;
            // The ranges are set before any play or preparation, because playSource opens and
            // seeks the source and would otherwise position it without them.
            source->setPlayRange(extract->startPos, extract->endPos);
            source->setBeatRange(extract->startBeat, extract->endAfterBeat);
            if (prepareWave && qobject_cast<TPcmSource *>(source))
                playSource(source, result, nullptr, false, 1.0f, true);
        }
    }
    if (!result.isOk()) {
        qCDebug(lcAudioSystem) << "*** prepareExtract:" << result.fullMessage();
        // After a failure the caller gets null, which playExtract tests before it plays. After
        // success this object keeps a reference of its own, so the buffer outlives the caller's
        // pointer until the next blob or extract replaces it.
        mPreparedExtract.reset();
    }
    return mPreparedExtract;
}

bool TAudioSystem::playPreparedExtract(TTaskResult &result, QSharedPointer<TPreparedExtract> prepared,
                                       bool waveAlreadyPrepared, float volume)
{
    if (prepared) {
        TMediaSource *source = prepared->source;
        auto *pcm = qobject_cast<TPcmSource *>(source);
        // A prepared wave was already opened and positioned by prepareExtract, so it goes straight
        // to the output without another open and seek. If the output has been let go since,
        // nothing is started. A null extract likewise leaves the result as it was.
        if (waveAlreadyPrepared) {
            if (pcm && mWaveOutput)
                mWaveOutput->play(pcm, result, volume, false);
        } else if (source) {
            if (pcm)
                pcm->setAdjustStartToZero(mSettings.waveExtractAdjustStartZero);
            playSource(source, result, nullptr, false, volume, false);
        }
    }
    if (!result.isOk())
        qCDebug(lcAudioSystem) << "*** playPreparedExtract:" << result.fullMessage();
    return result.isOk();
}

QString TAudioSystem::playExtract(QSharedPointer<TContentExtract> extract, QWidget *parent, float volume)
{
    TTaskResult result;
    if (QSharedPointer<TPreparedExtract> prepared = prepareExtract(result, extract, parent, false))
        playPreparedExtract(result, prepared, false, volume);
    return result.fullMessage();
}

bool TAudioSystem::playRecording(QWidget *parent)
{
    const QString title = tr("Unable to play recording");
    TWaveRecorder *recorder = mMidiHub ? mMidiHub->waveRecorder() : nullptr;
    if (!recorder) {
        IMessageRoutines::errorBox(parent, title, QStringLiteral("Cannot open recorder"));
        return false;
    }
    TTaskResult result;
    // A recorder that holds no recording yet plays nothing and shows no box; the method then
    // returns true.
    if (TMediaSource *source = recorder->recording())
        playSource(source, result, nullptr, false, 1.0f, false);
    forgiveEndOfData(result, "*** playPCM:");
    const QString message = result.fullMessage();
    if (!message.isEmpty()) {
        IMessageRoutines::errorBox(parent, title, message);
        return false;
    }
    return true;
}

// Opens the input once and uses it for up to three things: collecting warnings, updating the
// extract and encoding to the output. With a null output nothing is encoded, which serves to read
// the properties only. The source is made and disposed of here; input and output remain the
// caller's.
bool TAudioSystem::convertMedia(QObject *sourceParent, TTaskResult &result, QSharedPointer<TContentExtract> extract,
                                QIODevice *input, QBuffer *output, QWidget *progressParent, bool keepExtract,
                                QStringList *warnings)
{
    TMediaSource *source = createMediaSource(result, input, sourceParent);
    if (!source)
        return result.isOk();

    if (source->open(&result)) {
        if (warnings)
            *warnings = source->warnings();
        if (!keepExtract && extract)
            extract->updateFromMediaSource(*source);
        if (output) {
            TLongRunningTask task(progressParent, tr("Converting media"), true, 0);
            connect(source, &TMediaSource::encodingProgress, &task, &TLongRunningTask::setProgressPercent,
                    Qt::QueuedConnection);
            // The encoder gets a result of its own, merged only on failure, so a good encoding
            // leaves the caller's result alone. Capturing it by reference relies on the loop below
            // not ending before the pool has finished.
            TTaskResult encodeResult;
            QFuture<bool> future = QtConcurrent::run(QThreadPool::globalInstance(), [source, output, &encodeResult] {
                return source->encode(output, &encodeResult);
            });
            // The watcher's report wakes the wait below once the pool has finished.
            QFutureWatcher<bool> watcher;
            watcher.setFuture(future);
            // Waits without freezing the windows: painting and queued progress reports are still
            // handled, while clicks and keys are held back so that the user cannot start something
            // else in the middle of the conversion.
            while (!future.isFinished())
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
            if (!encodeResult.isOk())
                result = encodeResult;
        }
    }
    source->deleteLater();
    return result.isOk();
}

void TAudioSystem::stopAll()
{
    // An explicit stop cancels a pending resume, so a later activation does not bring the sound
    // back.
    mResumeOnActivate = false;
    if (mStopAllStopsInputs && mMidiHub) {
        mMidiHub->stopInputs();
        mMidiHub->setClapDetection(false);
    }
    mMidiPlay->playStop();
    stopWavePlay();
}

// Stops the wave output and lets go of it, then releases the blob source. It may be called with
// nothing playing; wavePlayStopped is sent whenever an output was held, even an idle one.
void TAudioSystem::stopWavePlay()
{
    mResumeOnActivate = false;
    if (mWaveOutput) {
        qCDebug(lcAudioSystem) << "aborting...";
        // The output reports the stop of a play under way at once; the one report of the
        // stop is the one below.
        mStoppingWave = true;
        mWaveOutput->stop(true);
        mStoppingWave = false;
        // Sent while mWaveOutput is still set, so a receiver that asks about the play sees the
        // stopped output.
        Q_EMIT wavePlayStopped(true);
        disconnectWaveOutput();
        // Only the pointer is cleared; the output object stays with the wave system, and
        // initWaveSystem selects and connects one again when needed.
        mWaveOutput = nullptr;
    }
    // Released last, once the output has been stopped and no longer reads from it.
    releaseBlobSource();
}

void TAudioSystem::disconnectWaveOutput()
{
    // Needs a non-null mWaveOutput. It undoes exactly the connections made in initWaveSystem; one
    // left behind would deliver each signal twice after the same output is selected again.
    disconnect(mWaveOutput, &TWaveOutput::playProgress, this, &TAudioSystem::wavePlayProgressSlot);
    if (TVolumeControl *control = mWaveOutput->volumeControl())
        disconnect(control, &TVolumeControl::volumeLevelChanged, this, &TAudioSystem::waveOutVolumeChangedSlot);
}

void TAudioSystem::releaseBlobSource()
{
    // This can run inside a progress signal of the play that used the source, so the deletion is
    // left to the event loop.
    if (mBlobSource)
        mBlobSource->deleteLater();
    mBlobSource = nullptr;
}

void TAudioSystem::resetTempo()
{
    mMidiPlay->setTempoTimeSig(90, 8);
}

bool TAudioSystem::pausePlay()
{
    // MIDI has precedence: while the player is playing the wave output is not paused, even if both
    // sound.
    if (mMidiPlay->isPlaying())
        return mMidiPlay->playPause();
    if (isWavePlaying())
        return mWaveOutput->pause(true);
    return false;
}

bool TAudioSystem::resumePlay()
{
    // A MIDI play that is not paused does not block the way; the call then goes on to the wave
    // output.
    if (mMidiPlay->isPlaying() && mMidiPlay->isPaused())
        return mMidiPlay->playResume();
    if (isWavePlaying())
        return mWaveOutput->resume();
    return false;
}

bool TAudioSystem::isPlaying() const
{
    return mMidiPlay->isPlaying() || isWavePlaying();
}

bool TAudioSystem::isPaused() const
{
    return mMidiPlay->isPaused() || (mWaveOutput && mWaveOutput->isPaused());
}

bool TAudioSystem::isWavePlaying() const
{
    return mWaveOutput && mWaveOutput->isPlaying();
}

// Makes mWaveOutput the output named in the settings, or keeps it when the name already matches.
// Afterwards either true is returned and the pointer is valid, or false and the result holds the
// reason.
bool TAudioSystem::initWaveSystem(TTaskResult &result)
{
    if (mWaveOutput) {
        // Compared at each wave play, so a device changed in the settings is taken up at the next
        // one; the old output is stopped first.
        if (mWaveOutput->name() == mSettings.currentWaveOutputDevice)
            return true;
        stopWavePlay();
    }
    if (!mWaveSystem) {
        result.setError(tr("Unable to initialise wave system."), TErrorTypeNS::etGeneralError);
        return false;
    }
    const QStringList names = mWaveSystem->outputDeviceNames();
    if (names.isEmpty()) {
        result.setError(tr("Error: No output devices."), TErrorTypeNS::etGeneralError);
        return false;
    }
    // A device that is no longer present falls back to the system default, and to the first output
    // when the default index is negative.
    int index = names.indexOf(mSettings.currentWaveOutputDevice);
    if (index < 0)
        index = qMax(0, mWaveSystem->defaultOutputIndex());
    // value() gives null for an index outside the list, which the next test turns into an error.
    mWaveOutput = mWaveSystem->outputs().value(index);
    if (!mWaveOutput) {
        result.setError(tr("Internal error: Wave output device is NULL."), TErrorTypeNS::etGeneralError);
        return false;
    }
    connect(mWaveOutput, &TWaveOutput::playProgress, this, &TAudioSystem::wavePlayProgressSlot);
    if (TVolumeControl *control = mWaveOutput->volumeControl())
        connect(control, &TVolumeControl::volumeLevelChanged, this, &TAudioSystem::waveOutVolumeChangedSlot);
    return true;
}

QString TAudioSystem::openWaveOutput()
{
    TTaskResult result;
    if (initWaveSystem(result))
        mWaveOutput->prepareSecondary();
    return result.fullMessage();
}

int TAudioSystem::waveOutVolume()
{
    // Asking for the volume may itself select an output, and with it stop a play on a device that
    // is no longer the current one. A failure is not reported; the volume then reads as 0.
    if (!mWaveOutput || mWaveOutput->name() != mSettings.currentWaveOutputDevice) {
        TTaskResult ignored;
        initWaveSystem(ignored);
    }
    return mWaveOutput ? int(mWaveOutput->volume() * 100) : 0;
}

void TAudioSystem::setWaveOutVolume(int percent, bool store)
{
    if (!mWaveOutput)
        return;
    // Percent becomes a factor, 50 giving 0.5. Without an output the method has already returned,
    // so nothing is stored either.
    mWaveOutput->setVolume(float(percent / 100.0));
    if (store)
        mSettings.soundOutputVolumes.insert(mWaveOutput->name(), percent);
}

TMediaSource *TAudioSystem::recording() const
{
    TWaveRecorder *recorder = mMidiHub ? mMidiHub->waveRecorder() : nullptr;
    return recorder ? recorder->recording() : nullptr;
}

void TAudioSystem::wavePlayProgressSlot(uint msecsElapsed, int progressType)
{
    // The report is passed on before any clean-up, so a receiver may already have started the next
    // play when the lines below run.
    Q_EMIT wavePlayProgress(msecsElapsed, progressType);
    if (progressType == TWaveOutput::ptFinished || progressType == TWaveOutput::ptStopped) {
        // A report that arrives after the next play has started must not take its source.
        if (!isWavePlaying())
            releaseBlobSource();
        // A play that ran to its end reports false and a stopped one true. During stopWavePlay the
        // signal is held back here, or listeners would get it twice.
        if (!mStoppingWave)
            Q_EMIT wavePlayStopped(progressType == TWaveOutput::ptStopped);
    }
}

void TAudioSystem::waveOutVolumeChangedSlot(float val)
{
    Q_EMIT waveOutVolumeChangedEvent(int(val * 100));
}

void TAudioSystem::sleepMsecs(int msecs)
{
    // Blocks the calling thread. The widening comes before the multiplication, since an int would
    // overflow above 2147 ms; 200 ms become 200000000 ns.
    mClock->sleepUntil(mClock->nowNsecs() + qint64(msecs) * 1000000);
}
