/*
 * Opens the MIDI output, the MIDI input and the microphone named in the settings, follows devices
 * that come and go, and readies the synthesizer on a worker thread. The open methods share one
 * path: close that side of the hub, pick a device by name, attach it, open it, then read the hub's
 * error text, where empty means success. Output trouble goes out as a signal, while input trouble
 * is told in boxes. The waits handle events as they run, so slots of this same object can be
 * entered in the middle of one.
 */
#include "sound/audio/audio_system.h"

#include "sound/midi/devices/midi_input.h"
#include "sound/midi/devices/midi_output.h"
#include "sound/midi/devices/midi_system.h"
#include "sound/midi/hub/midi_hub.h"
#include "sound/midi/player/midi_play.h"
#include "sound/midi/smf.h"
#include "sound/midi/timer/steady_clock.h"
#include "sound/wave/wave_input.h"
#include "sound/wave/wave_output.h"
#include "sound/wave/wave_system.h"
#include "widget/message/message_routines.h"
#include "widget/progress/long_running_task.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QLoggingCategory>
#include <QtCore/QThreadPool>

#include <algorithm>

// The device side of the audio system: opening the devices the settings name, following
// devices that come and go, the microphone, the application's activation and the
// background start of the MIDI system.

Q_DECLARE_LOGGING_CATEGORY(lcAudioSystem)

namespace {

// Between passes of a nested wait the thread rests this long on the clock, so that a wait
// does not spin while no event comes.
constexpr qint64 RestNsecs = 1000000;

// Handles the GUI thread's events, at most passMsecs per pass, until done() or the clock
// reaches the deadline (negative: no deadline).
template<typename Done>
void waitWithEvents(TSteadyClock &clock, QEventLoop::ProcessEventsFlags flags, int passMsecs, qint64 deadlineNsecs,
                    Done done)
{
    // The condition is tested before the deadline, so one that already holds returns without
    // handling an event.
    while (!done()) {
        if (deadlineNsecs >= 0 && clock.nowNsecs() >= deadlineNsecs)
            return;
        // The deadline does not shorten a pass: with 10 ms left and passMsecs 100, a steady stream
        // of events can overrun it by about 90 ms.
        QCoreApplication::processEvents(flags, passMsecs);
        if (done())
            return;
        // The rest is cut at the deadline: with 0.4 ms left the thread sleeps 0.4 ms, not the full
        // 1 ms.
        qint64 until = clock.nowNsecs() + RestNsecs;
        if (deadlineNsecs >= 0)
            until = std::min(until, deadlineNsecs);
        clock.sleepUntil(until);
    }
}

// indexOf gives -1 for an unknown name, which max turns into 0: in the list A, B the name B gives
// 1 and C gives 0. The list must not be empty, since 0 would then index nothing; the callers check
// that first.
int indexOrFirst(const QStringList &names, const QString &name)
{
    return std::max(0, int(names.indexOf(name)));
}

void warn(QWidget *parent, const QString &title, const QString &text)
{
    IMessageRoutines::warningBox(parent, title, text);
}

} // namespace

void TAudioSystem::startMidiSystem()
{
    if (mMidiStartLaunched)
        return;
    mMidiStartLaunched = true;
    // Created here, on the GUI thread; the worker only readies the synthesizer.
    TMidiSystem *system = TMidiSystem::instance();
    // The worker writes mMidiStartResult without a lock. The methods below read it only once the
    // future has finished, and a new reader must keep to that.
    mMidiStartFuture = QtConcurrent::run(QThreadPool::globalInstance(),
                                         [this, system] { return system->prepareSynthesizer(mMidiStartResult); });
}

std::optional<TTaskResult> TAudioSystem::midiSystemStartResult() const
{
    // The launched flag has to be asked as well, because a default-constructed QFuture already
    // counts as finished.
    if (!mMidiStartLaunched || !mMidiStartFuture.isFinished())
        return std::nullopt;
    return mMidiStartResult;
}

std::optional<TTaskResult> TAudioSystem::waitForMidiSystemStart()
{
    if (!mMidiStartLaunched)
        return std::nullopt;
    // No events are handled during this wait, so the calling thread stands still; waitForSoundFont
    // is the wait that keeps the window alive.
    mMidiStartFuture.waitForFinished();
    return mMidiStartResult;
}

void TAudioSystem::waitForSoundFont(QWidget *parent)
{
    // A start that is already over returns here whatever its outcome. The error box below follows
    // only a wait made in this call.
    if (!mMidiStartLaunched || mMidiStartFuture.isFinished())
        return;
    qCDebug(lcAudioSystem) << "Waiting for soundfont to finish loading";
    {
        // The inner block ends the progress display before an error box can appear.
        TLongRunningTask task(parent, tr("Loading Sounds"), true, 0);
        // User input is held back, so no click can start something that needs the sounds still
        // loading. There is no deadline: the wait lasts as long as the start does.
        waitWithEvents(*mClock, QEventLoop::ExcludeUserInputEvents, 200, -1,
                       [this] { return mMidiStartFuture.isFinished(); });
    }
    if (!mMidiStartResult.isOk())
        IMessageRoutines::showErrorBox(parent, tr("Error"), tr("The sound font could not be loaded."),
                                       mMidiStartResult, true);
}

void TAudioSystem::openMidiDevices(QWidget *parent)
{
    // Set whatever the outcome of the openings; restoreAfterActivation does nothing until it is
    // set.
    mDevicesOpened = true;
    if (mMidiHub)
        mMidiHub->setEnabled(true);
    // The set-up wizard, the start-up and the microphone set-up each open the devices: a
    // MIDI output that cannot open is told once a run (openMidiOutput), the program going on
    // silent.
    openMidiOutput();
    // The results are not looked at: a device that fails does not keep the next from being tried.
    openMidiInput(parent);
    if (mSettings.appUsesWaveIn)
        openWaveInput(parent);
}

QString TAudioSystem::midiOutputProblem() const
{
    return mMidiOutputProblem;
}

bool TAudioSystem::midiPlaybackHeard() const
{
    // The problem text is empty before the first openMidiOutput too; until then the answer rests
    // on the player alone.
    return mMidiPlay->midiOutput() && !mMidiPlay->isSilent() && mMidiOutputProblem.isEmpty();
}

bool TAudioSystem::wavePlaybackHeard() const
{
    return mWaveSystem && !mWaveSystem->outputDeviceNames().isEmpty();
}

void TAudioSystem::tellMidiOutputProblem(const QString &problem)
{
    // Worked out before the old text is overwritten. For the calls "X", "X", "", "Y" the signals
    // are "X", nothing, an empty text that clears the notice, and nothing again, because the told
    // flag stays set; midiOutputProblem still returns "Y".
    const bool mended = problem.isEmpty() && !mMidiOutputProblem.isEmpty();
    mMidiOutputProblem = problem;
    // A notice shown goes once the output opens after all.
    if (mended && mMidiOutputFailureTold)
        Q_EMIT soundNotice(QString());
    if (problem.isEmpty() || mMidiOutputFailureTold)
        return;
    mMidiOutputFailureTold = true;
    qCInfo(lcAudioSystem).noquote() << "MIDI output:" << problem;
    Q_EMIT soundNotice(problem);
}

bool TAudioSystem::openMidiOutput()
{
    if (!mMidiHub)
        return false;
    mMidiHub->setMidiOutOpen(false);
    TMidiSystem *system = TMidiSystem::instance();
    const QStringList names = system->outputDeviceNames();
    // Both cases leave the hub without a player. The empty text passed for a switched-off output
    // also clears a problem kept from an earlier opening.
    if (!mSettings.midiOutput || names.isEmpty()) {
        mMidiHub->setMidiPlay(nullptr);
        // Switched off in the settings is a choice, not a problem to tell.
        tellMidiOutputProblem(mSettings.midiOutput ? tr("No sound output device: music is not heard this session.")
                                                   : QString());
        return false;
    }
    const int index = indexOrFirst(names, mSettings.midiOutputDevice);
    mMidiPlay->setOutputIndex(index);
    const auto volume = mSettings.midiMasterVolumes.constFind(names.at(index));
    // Volumes are kept by device name; a device without an entry leaves the player's volume as it
    // is.
    if (volume != mSettings.midiMasterVolumes.constEnd())
        mMidiPlay->setVolume(volume.value());
    mMidiHub->setMidiPlay(mMidiPlay);
    const TMidiOutput *output = mMidiPlay->midiOutput();
    // Written before the opening, so it tells which kind of output was chosen, not whether it
    // opened.
    mSettings.synthesizerActive = output && output->isSynthesizer();
    mMidiHub->setMidiOutOpen(true);
    const bool ok = mMidiHub->midiOutError().isEmpty();

    // This narrower case must come before the general failure, which would otherwise blame another
    // program for a missing device.
    if (!ok && output && output->isSynthesizer() && mWaveSystem && mWaveSystem->outputDeviceNames().isEmpty()) {
        // The synthesizer plays through the computer's sound device, and there is none: no
        // other program holds it, and Sound says the same beside its empty device list.
        tellMidiOutputProblem(tr("No sound device was found on this computer: music is not heard this session."));
    } else if (!ok) {
        tellMidiOutputProblem(tr("The sound output could not be opened (%1): music is not heard this session. "
                                 "Another program may be using it; the devices are chosen in Settings, Sound.")
                                  .arg(mMidiHub->midiOutError()));
    } else if (!mSettings.midiGmReset || mGmResetDone) {
        tellMidiOutputProblem(QString());
        sleepMsecs(200);
    } else {
        tellMidiOutputProblem(QString());
        // Set before the file is loaded, so a failed load is not tried again at the next opening.
        // Such a failure is only logged and does not change the result.
        mGmResetDone = true;
        TSMF reset(true);
        const QString error = reset.loadFromResource(QStringLiteral("gmsetup.mid"), -1);
        if (error.isEmpty()) {
            reset.setAllChannelVolumes(100);
            mMidiPlay->playSMF(reset, false, true, 0);
        } else {
            qCDebug(lcAudioSystem) << "*** General MIDI reset not loaded:" << error;
        }
    }
    return ok;
}

void TAudioSystem::setMidiOutVolume(int volume, bool store)
{
    TMidiOutput *output = mMidiPlay->midiOutput();
    if (!output)
        return;
    output->setMasterVolume(volume);
    // Without store only the sounding volume changes. With it, openMidiOutput finds the value
    // again under the device's name.
    if (store)
        mSettings.midiMasterVolumes.insert(output->name(), volume);
}

bool TAudioSystem::openMidiInput(QWidget *parent)
{
    if (!mMidiHub)
        return false;
    mMidiHub->setMidiInOpen(false);
    mMidiHub->setMidiThru(mSettings.midiThrough);
    TMidiSystem *system = TMidiSystem::instance();
    const QStringList names = system->inputDeviceNames();
    if (mSettings.midiInput && !names.isEmpty()) {
        // The index found among the names is used on inputs(), so both lists must be in the same
        // order.
        const int index = indexOrFirst(names, mSettings.midiInputDevice);
        mMidiHub->setMidiInput(system->inputs().at(index));
        mMidiHub->setMidiInOpen(true);
        const bool ok = mMidiHub->midiInError().isEmpty();
        // After a failure the input stays attached and the setting stays on, so the next call
        // tries the device again.
        if (!ok) {
            warn(parent, tr("MIDI input"),
                 tr("An error occurred opening the MIDI input device.  MIDI input will be unavailable this "
                    "session.  Another application may be using the device; the devices are chosen in Settings, "
                    "Sound.\n\nThe error message is:\n\n")
                     + mMidiHub->midiInError());
        }
        return ok;
    }
    // Finding no device switches the setting off as well: a device plugged in later is not opened
    // by this method until midiInput is set again.
    mSettings.midiInput = false;
    mMidiHub->setMidiInput(nullptr);
    return false;
}

bool TAudioSystem::openWaveInput(QWidget *parent)
{
    if (!mMidiHub)
        return false;
    mMidiHub->setWaveInOpen(false);
    // The application's use of the microphone is asked here too, because waveInDeviceChanged calls
    // this method without going through openMidiDevices.
    if (!mSettings.appUsesWaveIn || !mSettings.micInput || !mWaveSystem) {
        mMidiHub->setWaveIn(nullptr);
        return false;
    }
    const QStringList names = mWaveSystem->inputDeviceNames();
    if (names.isEmpty()) {
        mMidiHub->setWaveIn(nullptr);
        // The flag is set only when a box is really shown, so a call without a parent does not use
        // up the one warning.
        if (!mNoInputDevicesWarned && parent) {
            mNoInputDevicesWarned = true;
            warn(parent, tr("Sound input"),
                 tr("You don't appear to have any sound recording devices (for microphone input) installed on your "
                    "system.  Some topics will be unavailable this session."));
        }
        return false;
    }
    const int index = indexOrFirst(names, mSettings.micInputDevice);
    mMidiHub->setWaveIn(mWaveSystem->inputs().at(index));
    const auto gain = mSettings.microphoneVolumes.constFind(names.at(index));
    if (gain != mSettings.microphoneVolumes.constEnd())
        mMidiHub->setWaveInputGain(float(gain.value()));

    // A test open; the input stays attached but closed until something opens the microphone.
    mMidiHub->setWaveInOpen(true);
    // Read before the input is detached and closed, and kept for both the box and the result.
    const QString error = mMidiHub->waveInError();
    const bool ok = error.isEmpty();
    if (!ok) {
        if (parent) {
            warn(parent, tr("Sound input"),
                 tr("An error occurred starting the Audio Input Device.  Some topics will be unavailable this "
                    "session.  Please ensure that the microphone device is installed and not in use by another "
                    "application.\n\nThe error message is:\n\n")
                     + error);
        }
        // Detached, the input keeps its reason in the hub until the next attempt.
        mMidiHub->setWaveIn(nullptr);
    }
    mMidiHub->setWaveInOpen(false);
    return ok;
}

bool TAudioSystem::openMicrophone(QWidget *parent, bool closeMidiInput)
{
    if (!mMidiHub)
        return false;
    // The MIDI input is not reopened here, not even when the microphone then fails; that is left
    // to the caller.
    if (closeMidiInput)
        mMidiHub->setMidiInOpen(false);
    // Capturing is switched off before the opening, so nothing is recorded until
    // startWaveRecording.
    mMidiHub->setWaveInRecording(false);
    mMidiHub->setWaveInOpen(true);
    const QString error = mMidiHub->waveInError();
    // No input attached (none on the machine, or a program that records none): nothing
    // would be recorded, which is said where the recording was asked for, not as success.
    mMicrophoneProblem.clear();
    // An empty error text alone does not prove success: with no input attached there is nothing
    // that could fail. The input and its open state are therefore asked as well.
    if (error.isEmpty() && (!mMidiHub->waveInput() || !mMidiHub->waveInOpen())) {
        mMicrophoneProblem = tr("No microphone: nothing can be recorded on this computer.");
        qCDebug(lcAudioSystem) << "*** No microphone to open";
        return false;
    }
    if (error.isEmpty())
        return true;
    mMidiHub->setWaveInOpen(false);
    qCDebug(lcAudioSystem) << "*** Unable to open microphone" << error;
    IMessageRoutines::errorBox(parent, QStringLiteral("Unable to open microphone"), error);
    return false;
}

void TAudioSystem::startWaveRecording(bool keepSamples)
{
    if (!mMidiHub)
        return;
    // Set first, so that the choice already holds for the first samples. The input is not opened
    // here; openMicrophone has to come before.
    mMidiHub->setKeepRecording(keepSamples);
    mMidiHub->setWaveInRecording(true);
}

void TAudioSystem::stopWaveInRecording(bool delayed)
{
    if (delayed) {
        qCDebug(lcAudioSystem) << "stopWaveInRecording - delaying stop";
        // Must be set before the wait, whose events may bring the noteOff that clears it.
        mDelayedStopPending = true;
        // The last sung note is still being heard: a note-off ends the wait early.
        const qint64 deadline = mClock->nowNsecs() + qint64(mSettings.delayAfterStopMsecs) * 1000000;
        // The delay is widened before it is multiplied: 3000 ms are 3,000,000,000 ns, more than a
        // 32-bit int holds. A delay of 0 ends at the first look at the clock.
        waitWithEvents(*mClock, QEventLoop::AllEvents, 100, deadline, [this] { return !mDelayedStopPending; });
    } else {
        qCDebug(lcAudioSystem) << "stopWaveInRecording - NOT delaying stop";
    }
    // Asked only after the wait, since an event handled meanwhile may have replaced the hub.
    if (mMidiHub)
        mMidiHub->setWaveInRecording(false);
}

void TAudioSystem::shutdownAudio()
{
    mMidiPlay->allNotesOff();
    if (mMidiHub) {
        mMidiHub->setMidiInOpen(false);
        mMidiHub->setEnabled(false);
    }
    if (mWaveOutput)
        mWaveOutput->pause(true);
}

void TAudioSystem::suspendForDeactivation()
{
    // Has to be read before shutdownAudio, which pauses the wave output itself. It is also true
    // when nothing was playing, so restoreAfterActivation asks isPaused as well.
    mResumeOnActivate = !(mMidiPlay->isPaused() || (mWaveOutput && mWaveOutput->isPaused()));
    shutdownAudio();
}

void TAudioSystem::restoreAfterActivation(QWidget *parent)
{
    if (!mDevicesOpened || !mMidiHub)
        return;
    // Without a parent (every activation of a window) a device that stays closed is only
    // logged: a box there would open again at each activation, inside whatever dialog is
    // in front.
    const auto tell = [parent](const QString &title, const QString &text) {
        if (parent)
            warn(parent, title, text);
        else
            qCInfo(lcAudioSystem).noquote() << title << "not restored:" << text;
    };
    mMidiHub->setEnabled(true);
    // The open state can stand beside an error text, so both are asked; a side that is not meant
    // to be open is not reported.
    if (mMidiHub->midiOutOpen() && !mMidiHub->midiOutError().isEmpty()) {
        tell(tr("MIDI output"),
             tr("MIDI output could not be restored.  You must exit the application which is using the MIDI ouput "
                "device if you wish to hear MIDI sound.\n\nThe error message is:\n\n")
                 + mMidiHub->midiOutError());
    }
    sleepMsecs(200);
    if (mMidiHub->waveInOpen() && !mMidiHub->waveInError().isEmpty()) {
        tell(tr("Sound input"),
             tr("An error occurred restarting the Audio microphone input.  Some topics will be unavailable this "
                "session.  Please ensure that the microphone device is installed and not in use by another "
                "application.\n\nThe error message is ")
                 + mMidiHub->waveInError());
    }
    if (mMidiHub->midiInOpen() && !mMidiHub->midiInError().isEmpty()) {
        tell(tr("MIDI input"),
             tr("MIDI input could not be restored.  You must exit the application which is using the MIDI input "
                "device if you wish to use MIDI input.\n\nThe error message is ")
                 + mMidiHub->midiInError());
    }
    // A pause made before the suspension leaves mResumeOnActivate false, so playing stays paused
    // on return.
    if (mResumeOnActivate && isPaused()) {
        if (mMidiPlay->isPlaying() && mMidiPlay->isPaused())
            mMidiPlay->playResume();
        else if (mWaveOutput && mWaveOutput->isPlaying())
            mWaveOutput->resume();
    }
}

void TAudioSystem::waveOutDeviceChanged(QString name, bool isAdded)
{
    qCDebug(lcAudioSystem) << "waveOutDeviceChanged - begin processing...  waveInRecording = "
                           << (mMidiHub && mMidiHub->isWaveInputCapturing());
    // An empty name only stops the wave play; the settings and the MIDI outputs are left alone.
    if (name.isEmpty()) {
        stopWavePlay();
        return;
    }
    if (isAdded) {
        if (mSettings.waveAutoSwitch)
            mSettings.currentWaveOutputDevice = name;
    } else if (name == mSettings.currentWaveOutputDevice) {
        // With A as waveOutputDevice and automatic switching on, plugging in B makes B current and
        // removing B brings back A. Removing a device that is not current leaves the choice
        // unchanged.
        mSettings.currentWaveOutputDevice = mSettings.waveOutputDevice;
    }
    // Playing stops before the outputs are refreshed, so the player is not in the middle of a
    // piece when they change.
    mMidiPlay->playStop();
    TMidiSystem::instance()->refreshOutputs();
}

void TAudioSystem::waveInDeviceChanged(QString name, bool isAdded)
{
    qCDebug(lcAudioSystem) << "waveInDeviceChanged - begin processing...  waveInRecording = "
                           << (mMidiHub && mMidiHub->isWaveInputCapturing());
    if (!mMidiHub)
        return;
    if (name.isEmpty()) {
        // The input set is about to change: let go of the device until it is chosen again.
        mWaveInWasOpen = mMidiHub->waveInOpen();
        mMidiHub->setWaveInOpen(false);
        return;
    }
    // An added microphone is taken at once; the automatic switching asked for outputs plays no
    // part here.
    if (isAdded)
        mSettings.micInputDevice = name;
    else if (name == mSettings.micInputDevice)
        mSettings.micInputDevice = mSettings.fallbackMicInputDevice;
    // No parent is passed, so a failure shows no box. The method leaves the input closed, which is
    // why the next line restores the state noted by the earlier call with an empty name.
    openWaveInput(nullptr);
    mMidiHub->setWaveInOpen(mWaveInWasOpen);
    qCDebug(lcAudioSystem) << "restartAfterDeviceChange wasOpen = " << mWaveInWasOpen;
    qCDebug(lcAudioSystem) << "waveInDeviceChanged - now waveInRecording = " << mMidiHub->isWaveInputCapturing();
}

void TAudioSystem::waveDeviceNameChanged(bool isInput, QString oldName, QString newName)
{
    // Without this, the next openWaveInput would not find the old name and would fall back to the
    // first device in the list. Renamed outputs change nothing here.
    if (isInput && oldName == mSettings.micInputDevice)
        mSettings.micInputDevice = newName;
}

void TAudioSystem::noteOff(TNoteNameNS::TNoteName, int)
{
    // Whichever note ends, the wait in stopWaveInRecording ends at its next test of the flag;
    // outside such a wait this has no effect.
    mDelayedStopPending = false;
}
